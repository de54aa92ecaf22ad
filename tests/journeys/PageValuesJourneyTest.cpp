// Journeys of what the pages show against what the processor holds: a set with values past the
// fields' ranges (answered Yes and No) leaves no control showing another output's value; keys in the
// master level field, or in an output field the lock page hid, reach no hidden or locked page; an
// output chosen by its speaker-position button is the output the mix page edits. Judged by what the
// emulated processor received and holds.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/ResourceApp.h"
#include "res/ResourceDialogs.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePages.h"
#include "res/ResourceStrips.h"

#include <cstring>
#include <string>
#include <tuple>

namespace journey {
namespace {

constexpr int kOutput = 2;
constexpr int kBand1Freq = 1000;  // output 2's band 2; output 0's is far below
constexpr BYTE kMix2 = 37;        // output 2's source 2; output 0's differs

class PageValuesRig : public JourneyTest {
protected:
  void PrepareEmulator(emu::CEmulator& emulator) override {
    emulator.Device().SetItem(ITEM_SPK_TYPE_LOW, {6, 12, 15, 18, 22, 23, 0, 0});
    std::vector<BYTE> live = emulator.Device().Image(0);
    if (m_outOfRange) {
      Put16(live, OutputBandAt(kOutput, 0, BAND_GAIN), kBandGainZero + 150);  // +15 dB, past the +12 dB field
      live[OutputAt(kOutput, OUT_MIX_A)] = 200;                                // past the mix field's 100
    }
    Put16(live, OutputBandAt(kOutput, 1, BAND_FREQ), kBand1Freq);
    live[OutputAt(kOutput, OUT_MIX_A + 1)] = kMix2;
    live[OutputAt(0, OUT_MIX_A + 1)] = 90;
    if (m_locked) Lock(live);
    emulator.Device().SetImage(0, live);
  }
  // Marks every output of the set locked with the password "a1b2c3".
  static void Lock(std::vector<BYTE>& image) {
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) image[OutputAt(i, OUT_LOCK_MARK)] = '!';
    std::memcpy(image.data() + OutputAt(0, OUT_PASSWORD), "a1b2c3", OUT_PASSWORD_LEN);
  }
  bool LockPageShown() const {
    for (CWnd* page : ChildDialogs(IDD_ENCRYPTION))
      if (page->IsWindowVisible()) return true;
    return false;
  }

  CWnd* Strip(int output) const { return ChildDialogs(IDD_OUT_STRIP).at(static_cast<size_t>(output)); }
  CWnd* MixField(int source) const { return Control(kMixRows[source - 1].edit); }
  bool ShowsOutput(int output) {
    return WaitUntil([&] { return TextOf(Control(IDC_OUT_TITLE)) == "CH" + std::to_string(output + 1); },
                     "the page on output " + std::to_string(output));
  }
  // Whatever the windows queued has gone out once the processor was polled a few times more.
  void LetTheLinkCatchUp() {
    GuiTest::AdvanceTimers(500);
    WaitForIdleLink();
  }
  int MasterLevel() {
    const std::vector<BYTE> item = Item(ITEM_SYSTEM_DATA);
    return item.size() > 1 ? static_cast<int16_t>(item[SYS_MASTER_VOLUME] | (item[SYS_MASTER_VOLUME + 1] << 8)) : -999;
  }
  static std::string OutputWrite() { return "A1 write a=1 p=0 b=" + std::to_string(BLOCK_OUTPUT) + " "; }
  static std::string ChangeNoticeWrite() { return "A1 write a=1 p=0 b=9 i=" + std::to_string(ITEM_CHANGE_NOTICE) + " "; }
  // Output records of two images, without the bytes the program writes by itself.
  static bool SameOutputs(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
    return std::equal(a.begin() + static_cast<long>(OutputAt(0, 0)), a.end(), b.begin() + static_cast<long>(OutputAt(0, 0)));
  }

  bool m_outOfRange = false;
  bool m_locked = false;
};

class PageValuesJourney : public PageValuesRig, public ::testing::WithParamInterface<Transport> {};

// The transport, and whether the question is answered Yes.
class RefusedValuesJourney : public PageValuesRig, public ::testing::WithParamInterface<std::tuple<Transport, bool>> {};

// Output 2 holds a band at +15 dB and a mix level of 200. Chosen on its strip, the page asks once
// (Yes) or once per value (No); then Tab from band 1's frequency and a step, and a step in mix row 2:
// the processor receives output 2's own values stepped, never output 0's.
TEST_P(RefusedValuesJourney, AnOutputWithValuesPastTheFieldsShowsOnlyItsOwnValues) {
  const bool yes = std::get<1>(GetParam());
  m_outOfRange = true;
  StartProgram(std::get<0>(GetParam()));
  const LogMark mark = MarkLog();
  const size_t questions = yes ? 1 : 2;
  const int button = yes ? IDOK : IDCANCEL;
  for (size_t q = 0; q < questions; ++q) OnNextDialog([button](CDialog& box) { ClickBoxButton(box, button); });
  Click(ControlIn(Strip(kOutput), IDC_STRIP_TITLE));
  ASSERT_TRUE(ShowsOutput(kOutput));
  EXPECT_EQ(BoxTexts().size(), questions);

  Click(Control(IDC_OUT_BAND_FREQ_EDIT));
  PressKey(VK_TAB);
  PressKey(VK_UP);
  EXPECT_TRUE(WaitUntil([&] { return Get16(Live(), OutputBandAt(kOutput, 1, BAND_FREQ)) != kBand1Freq; }, "band 2 stepped"));
  const int stepped = Get16(Live(), OutputBandAt(kOutput, 1, BAND_FREQ));
  EXPECT_GT(stepped, kBand1Freq) << "stepped from output 2's own frequency";
  EXPECT_LT(stepped, 2 * kBand1Freq);

  Click(IDC_MIX_BUTTON);
  Click(MixField(2));
  PressKey(VK_UP);
  EXPECT_TRUE(WaitUntil([&] { return Live()[OutputAt(kOutput, OUT_MIX_A + 1)] == kMix2 + 1; }, "mix row 2 of output 2 stepped"));
  LetTheLinkCatchUp();
  EXPECT_EQ(Requests(ChangeNoticeWrite(), mark), yes ? 1u : 0u);
  EXPECT_EQ(Get16(Live(), OutputBandAt(kOutput, 0, BAND_GAIN)), kBandGainZero + 150) << "the processor keeps its value";
}

// With the mix page on screen the output page is hidden: Enter then Up, and Tab then Up, in the
// master level field reach no output (Tab keeps the keys in the field, whose Up steps the level).
TEST_P(PageValuesJourney, TheMasterFieldKeepsItsKeysWhileTheMixPageShows) {
  StartProgram(GetParam());
  Click(IDC_MIX_BUTTON);
  const std::vector<BYTE> before = Live();
  const LogMark mark = MarkLog();
  TypeInto(IDC_GAIN_LEVEL_EDIT, "-20");
  for (int i = 0; i < 3; ++i) PressKey(VK_UP);
  EXPECT_TRUE(WaitUntil([&] { return MasterLevel() == 40; }, "the master level at -20 dB")) << MasterLevel();
  Click(Control(IDC_GAIN_LEVEL_EDIT));
  PressKey(VK_TAB);
  for (int i = 0; i < 3; ++i) PressKey(VK_UP);
  EXPECT_TRUE(WaitUntil([&] { return MasterLevel() == 43; }, "the master level stepped to -17 dB")) << MasterLevel();
  LetTheLinkCatchUp();
  EXPECT_EQ(Requests(OutputWrite(), mark), 0u);
  EXPECT_TRUE(SameOutputs(Live(), before)) << ImageDiff(Live(), before);
}

// A locked set shows the lock page: "-20", Tab, "500", Enter in the master field reach no output.
TEST_P(PageValuesJourney, TheMasterFieldKeepsItsKeysWhileTheLockPageShows) {
  m_locked = true;
  StartProgram(GetParam());
  ASSERT_TRUE(LockPageShown());
  const std::vector<BYTE> before = Live();
  const LogMark mark = MarkLog();
  TypeInto(IDC_GAIN_LEVEL_EDIT, "-20", false);
  PressKey(VK_TAB);
  for (char c : std::string("500")) PressKey(static_cast<UINT>(c), static_cast<UINT>(c));
  PressKey(VK_RETURN);
  LetTheLinkCatchUp();
  EXPECT_EQ(Requests(OutputWrite(), mark), 0u);
  EXPECT_TRUE(SameOutputs(Live(), before)) << ImageDiff(Live(), before);
}

// CH4 on its strip, then CH1 by its speaker-position button, then MIX and 37 typed in row 1: the mix
// page shows and edits output 0.
TEST_P(PageValuesJourney, AnOutputChosenByItsSpeakerButtonIsTheOneTheMixPageEdits) {
  StartProgram(GetParam());
  const BYTE fourth = Live()[OutputAt(3, OUT_MIX_A)];
  Click(ControlIn(Strip(3), IDC_STRIP_TITLE));
  ASSERT_TRUE(ShowsOutput(3));
  Click(IDC_OUT_SPEAKER_FIRST + 8);  // front-left full range, output 0's role
  ASSERT_TRUE(ShowsOutput(0));
  Click(IDC_MIX_BUTTON);
  EXPECT_EQ(TextOf(MixField(2)), "90") << "the mix page shows output 0";
  TypeInto(MixField(1), "37");
  EXPECT_TRUE(WaitUntil([&] { return Live()[OutputAt(0, OUT_MIX_A)] == 37; }, "output 0's mix row 1"));
  LetTheLinkCatchUp();
  EXPECT_EQ(Live()[OutputAt(3, OUT_MIX_A)], fourth) << "output 3 keeps its level";
}

using LockArrivalJourney = PageValuesRig;

// The output page's high-pass field holds the focus while the processor is unplugged; plugged back in,
// it brings a locked set and the lock page takes the output page's place. Up, "500" and Enter typed
// then reach no output: the hidden field gave the focus up.
TEST_F(LockArrivalJourney, KeysTypedAfterTheLockPageHidesTheFocusedFieldReachNoOutput) {
  StartProgram(Transport::Hid);
  Emu().Hid().Unplug();
  ASSERT_TRUE(WaitUntil([&] { return !BoxTexts().empty(); }, "the box of the unplug"));
  std::vector<BYTE> locked = Live();
  Lock(locked);
  Emu().Device().SetImage(0, locked);
  DoubleClick(Control(IDC_OUT_HPF_FREQ_EDIT));
  const LogMark plugged = MarkLog();
  Emu().Hid().Plug();
  ASSERT_TRUE(WaitForReadBack(plugged));
  ASSERT_TRUE(WaitUntil([&] { return LockPageShown(); }, "the lock page"));
  WaitForIdleLink();

  const std::vector<BYTE> before = Live();
  const LogMark typed = MarkLog();
  for (int i = 0; i < 3; ++i) PressKey(VK_UP);
  for (char c : std::string("500")) PressKey(static_cast<UINT>(c), static_cast<UINT>(c));
  PressKey(VK_RETURN);
  LetTheLinkCatchUp();
  EXPECT_EQ(Requests(OutputWrite(), typed), 0u);
  EXPECT_TRUE(SameOutputs(Live(), before)) << ImageDiff(Live(), before);
}

INSTANTIATE_TEST_SUITE_P(Transports, PageValuesJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });
INSTANTIATE_TEST_SUITE_P(TransportsAndAnswers, RefusedValuesJourney,
                         ::testing::Combine(::testing::Values(Transport::Tcp, Transport::Hid), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(TransportName(std::get<0>(info.param))) + (std::get<1>(info.param) ? "Yes" : "No");
                         });

}  // namespace
}  // namespace journey
