#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "tests/link/LinkHostFixture.h"

namespace journey {
namespace {

class StartJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {};

// The start connects by itself, asks the version, accepts it without a word and reads the live set.
TEST_P(StartJourney, StartsConnectsChecksTheVersionAndReadsTheLiveSetBack) {
  StartProgram(GetParam());
  EXPECT_EQ(Requests(ItemRead(ITEM_VERSION)), 1u);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
    EXPECT_EQ(Requests(BlockRead(BLOCK_OUTPUT, ch)), 1u) << ch;
  ExpectNoViolation();
}

INSTANTIATE_TEST_SUITE_P(Transports, StartJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
