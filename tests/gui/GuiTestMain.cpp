#include "platform/gui/GuiTestHarness.h"
#include "tests/support/InputReset.h"

#include <gtest/gtest.h>

namespace {

// Starts the window layer once for the whole suite, with window timers on the manual clock.
class GuiEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    GuiTest::Init();
    InstallInputReset();
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
