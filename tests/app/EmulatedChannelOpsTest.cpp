// The lock and the bracketed writes of the main view against the emulated processor, reached through
// their handlers (the lock button is hidden): what the processor holds and its mute timeline.
#include "ChannelViewFixture.h"
#include "app/UnEncryption.h"
#include "dialogs/All_Link_Dlg.h"
#include "res/ResourceDialogs.h"

#include <cstring>

namespace {

class EmulatedChannelOpsTest : public ChannelViewTest {
protected:
  // Waits of the link long enough for a loaded machine: a slow reply must not end the link here.
  void SetUp() override {
    ChannelViewTest::SetUp();
    SetTimingScale(0.5);
  }
  // The worker posts the end of the read-back before it starts its next request, so once the
  // processor has received a request behind the last block's, one more pump has the view load it.
  void ConnectAndReadBack() {
    ConnectWithButton();
    ASSERT_TRUE(PumpViewUntil([&] { return RequestsBehind("A2 read a=1 p=0 b=4 i=7 ") > 0; }));
    GuiTest::RunPending();
    ASSERT_TRUE(g_bSendLive && !g_bBusy);
  }
  // Requests the processor received after the first one that starts with the prefix.
  size_t RequestsBehind(const std::string& prefix) const {
    size_t behind = 0;
    bool seen = false;
    for (const emu::EmuLogEntry& entry : emulator->Log().Entries()) {
      if (entry.dir != emu::EmuDir::In) continue;
      behind += seen;
      seen = seen || entry.text.rfind(prefix, 0) == 0;
    }
    return behind;
  }
  void TearDown() override {
    view->ToggleConnection();
    PassLinkClosePause();
    PumpViewUntil([&] { return g_nLinkType == LINK_NONE; });
    EXPECT_EQ(emulator->ViolationCount(), 0u);
    ChannelViewTest::TearDown();
  }
  std::vector<BYTE> Live() const { return emulator->Device().Image(0); }
  static size_t OutputAt(int output, size_t field) { return IMG_OUTPUT + sizeof(OUTPUT_CHANNEL_RECORD) * output + field; }
  std::vector<BYTE> MuteSince(size_t from) const {
    const auto events = emulator->Device().MuteTimeline();
    std::vector<BYTE> enables;
    for (size_t i = from; i < events.size(); ++i) enables.push_back(events[i].enable);
    return enables;
  }
};

TEST_F(EmulatedChannelOpsTest, ALockReachesPieceThirtySixOfEveryOutput) {
  ConnectAndReadBack();
  OnNextDialog<CUnEncryption>([](CUnEncryption& d) {
    d.m_editPassword.SetWindowText("a1b2c3");
    GuiTest::Click(&d, IDOK);
  });
  view->OnLockButton();
  ASSERT_TRUE(PumpViewUntil([&] {
    const std::vector<BYTE> live = Live();
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
      if (live[OutputAt(i, OUT_LOCK_MARK)] != '!') return false;
    return std::memcmp(live.data() + OutputAt(0, OUT_PASSWORD), "a1b2c3", 6) == 0;
  }));
}

class EmulatedBracketTest : public EmulatedChannelOpsTest, public ::testing::WithParamInterface<int> {};

// The processor hears the master enable cleared before the blocks and set again after them.
TEST_P(EmulatedBracketTest, AResetAndALeftRightCopyLeaveTheMuteTimelineOneZeroOne) {
  std::vector<BYTE> image = emulator->Device().Image(0);
  image[OutputAt(0, BandOffset(9) + BAND_GAIN)] = 0x10;
  image[OutputAt(1, BandOffset(9) + BAND_GAIN)] = 0x20;
  emulator->Device().SetImage(0, image);
  emulator->Device().SetItem(ITEM_SPK_TYPE_LOW, {SPK_FL_TWEETER, SPK_FR_TWEETER, 0, 0, 0, 0, 0, 0});
  ConnectAndReadBack();
  const size_t before = emulator->Device().MuteTimeline().size();
  ASSERT_EQ(emulator->Device().Item(ITEM_SYSTEM_DATA)[SYS_MASTER_ENABLE], 1);
  if (GetParam() == 0) {
    view->ResetOutputEq();
  } else {
    OnNextDialog<CAll_Link_Dlg>([](CAll_Link_Dlg& d) { GuiTest::Click(&d, IDOK); });
    view->OnLRLinkButton();
  }
  ASSERT_TRUE(PumpViewUntil([&] { return MuteSince(before).size() >= 2 && !emulator->Device().BracketOpen(); }));
  EXPECT_EQ(MuteSince(before), (std::vector<BYTE>{0, 1}));
  const std::vector<BYTE> live = Live();
  if (GetParam() == 0) {
    EXPECT_EQ(live[OutputAt(0, BandOffset(9) + BAND_GAIN)], 600 & 0xFF) << "output 0's band 9 reset";
  } else {
    EXPECT_EQ(live[OutputAt(1, BandOffset(9) + BAND_GAIN)], 0x10) << "output 1 took output 0's band 9";
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, EmulatedBracketTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "EqualiserReset" : "LeftRightCopy"; });

}  // namespace
