#include "platform/gui/GuiTestHarness.h"
#include "tests/support/InputReset.h"
#include "res/ResInstall.h"

#include <gtest/gtest.h>

namespace {

// Starts the window layer once for a suite, with window timers on the manual clock and the
// program's resources installed.
class GuiEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    GuiTest::Init();
    ResInstall();
    InstallInputReset();
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
