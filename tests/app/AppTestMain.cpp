#include "platform/gui/GuiTestHarness.h"
#include "res/ResInstall.h"

#include <gtest/gtest.h>

namespace {

// Starts the window layer and the program's resources once for the whole suite.
class AppEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    GuiTest::Init();
    ResInstall();
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
