/*
 * Drives the master level controls of the running program over each transport and checks the
 * system data item that the emulated processor holds after a typed dB value, a slider drag and two
 * clicks on the mute button.
 */
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "res/ResourcePages.h"

namespace journey {
namespace {

class MasterLevelJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  int MasterLevel() {
    const std::vector<BYTE> item = Item(ITEM_SYSTEM_DATA);
    // The level is two bytes, low byte first, read as a signed 16-bit value; -999 stands for an
    // item with fewer than two bytes.
    return item.size() > 1 ? static_cast<int16_t>(item[SYS_MASTER_VOLUME] | (item[SYS_MASTER_VOLUME + 1] << 8)) : -999;
  }
  int MasterEnable() {
    const std::vector<BYTE> item = Item(ITEM_SYSTEM_DATA);
    return item.size() > SYS_MASTER_ENABLE ? item[SYS_MASTER_ENABLE] : -1;
  }
};

// The field shows the level as dB below the top (level 60 is 0 dB); the slider runs 0 to 66.
TEST_P(MasterLevelJourney, TypedAndDraggedLevelsAndTheMuteButtonReachItemFive) {
  StartProgram(GetParam());
  // Typing "-10" dB gives level 60 − 10 = 50.
  TypeInto(IDC_GAIN_LEVEL_EDIT, "-10");
  EXPECT_TRUE(WaitUntil([&] { return MasterLevel() == 50; }, "level 50 typed"));

  DragSliderTo(Control(IDC_GAIN_LEVEL_SLIDER), 20);
  EXPECT_TRUE(WaitUntil([&] { return MasterLevel() == 20; }, "level 20 dragged"));
  // Level 20 is shown as 20 − 60 = −40 dB.
  EXPECT_EQ(TextOf(Control(IDC_GAIN_LEVEL_EDIT)), "-40dB");

  Click(IDC_GAIN_MUTE);
  EXPECT_TRUE(WaitUntil([&] { return MasterEnable() == 0; }, "muted"));
  Click(IDC_GAIN_MUTE);
  EXPECT_TRUE(WaitUntil([&] { return MasterEnable() == 1; }, "unmuted"));
  // Muting and unmuting change only the enable byte, so the dragged level survives.
  EXPECT_EQ(MasterLevel(), 20);
}

INSTANTIATE_TEST_SUITE_P(Transports, MasterLevelJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
