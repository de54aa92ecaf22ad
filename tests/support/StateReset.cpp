// Before every test the program's shared state is put back as a fresh start has it, so no test
// depends on what an earlier one in the same process left behind (the suites also run shuffled).
#include "model/GlobalData.h"
#ifdef TAVRO_RESET_LINK_FLAGS
#include "link/LinkState.h"
#endif

#include <gtest/gtest.h>

namespace {

class StateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    ResetSharedState();
#ifdef TAVRO_RESET_LINK_FLAGS
    ResetLinkFlags();
#endif
  }
};

const bool g_installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateReset);
  return true;
}();

}  // namespace
