#include "tests/journeys/JourneyRig.h"

#include "controls/GradientProgressCtrl.h"
#include "model/DataDefine.h"
#include "res/ResourceApp.h"
#include "tests/link/LinkHostFixture.h"

namespace journey {
namespace {

class StartJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {};

// The start connects by itself, asks the version, accepts it without a word and reads the live set
// while the transfer popup's bar runs to its end.
TEST_P(StartJourney, StartsConnectsChecksTheVersionAndReadsTheLiveSetBack) {
  StartProgram(GetParam());
  auto* bar = dynamic_cast<CGradientProgressCtrl*>(ControlIn(TopLevelDialog(IDD_DISPLAY), IDC_DISPLAY_PROGRESS));
  ASSERT_NE(bar, nullptr);
  EXPECT_GT(bar->GetRangeUpper(), 0);
  EXPECT_EQ(bar->GetPos(), bar->GetRangeUpper());
  EXPECT_EQ(Requests(ItemRead(ITEM_VERSION)), 1u);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
    EXPECT_EQ(Requests(BlockRead(BLOCK_OUTPUT, ch)), 1u) << ch;
}

INSTANTIATE_TEST_SUITE_P(Transports, StartJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
