#include "platform/gui/GuiTestHarness.h"

#include <gtest/gtest.h>

namespace {

// Starts the window layer once for the whole suite, with window timers on the manual clock.
class GuiEnvironment : public ::testing::Environment {
public:
  void SetUp() override { GuiTest::Init(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

// The system's font configuration library keeps caches it never frees; they are not ours to fix.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
