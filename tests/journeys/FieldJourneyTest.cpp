// Journeys through the page fields' keys, the graph's mouse and the values a processor may hold beyond
// what the page's fields show: arrow keys step once per press, a drag whose mouse went elsewhere stops,
// the noise gate typed off stays off, and loading or touching an out-of-range value asks once at most.
#include "tests/journeys/JourneyRig.h"

#include "controls/CFStatic.h"
#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePages.h"
#include "res/ResourceStrips.h"

namespace journey {
namespace {


class FieldJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  static constexpr int kLoadedMaster = 10;  // -50 dB
  static constexpr int kLoadedMix7 = 80;
  static constexpr int kLoadedMix11 = 70;

  // A processor whose master level and mix levels are far from the program's defaults.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> system = emulator.Device().Item(ITEM_SYSTEM_DATA);
    system[SYS_MASTER_VOLUME] = kLoadedMaster;
    system[SYS_MASTER_VOLUME + 1] = 0;
    emulator.Device().SetItem(ITEM_SYSTEM_DATA, system);
    std::vector<BYTE> live = emulator.Device().Image(0);
    live[OutputAt(0, OUT_MIX_A + 5)] = kLoadedMix7 - 1;
    live[OutputAt(0, OUT_MIX_A + 6)] = kLoadedMix7;
    live[OutputAt(0, OUT_MIX_A + 10)] = kLoadedMix11;
    emulator.Device().SetImage(0, live);
  }

  int LiveAt(size_t at) { return Get16(Live(), at); }
  int SystemByte(int at) {
    const std::vector<BYTE> item = Item(ITEM_SYSTEM_DATA);
    return static_cast<size_t>(at) < item.size() ? item[static_cast<size_t>(at)] : -1;
  }
  int MasterLevel() {
    const std::vector<BYTE> item = Item(ITEM_SYSTEM_DATA);
    return item.size() > 1 ? static_cast<int16_t>(item[SYS_MASTER_VOLUME] | (item[SYS_MASTER_VOLUME + 1] << 8)) : -999;
  }
  CWnd* Strip(int output) {
    const std::vector<CWnd*> strips = ChildDialogs(IDD_OUT_STRIP);
    return output < static_cast<int>(strips.size()) ? strips[static_cast<size_t>(output)] : nullptr;
  }
  // Focuses the field with a click and presses Up, Up, Down: one step up in all.
  void UpUpDown(CWnd* field) {
    Click(field);
    for (UINT key : {VK_UP, VK_UP, VK_DOWN}) PressKey(key);
  }
  static std::string OutputWrite() { return "A1 write a=1 p=0 b=" + std::to_string(BLOCK_OUTPUT) + " "; }
  // Moves the windows' clock past several ticks of the graph and the change sender, then waits until
  // the processor has been polled a few times since: whatever those ticks queued has gone out.
  void LetTheLinkCatchUp() {
    GuiTest::AdvanceTimers(5 * GRAPH_NOTIFY_PERIOD_MS);
    WaitForIdleLink();
  }
  // The band's gain once the processor holds what the band's row shows.
  int LiveAfterGraphSettles(int band) {
    LetTheLinkCatchUp();
    const auto shown = [&] { return TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + band)); };
    WaitUntil([&] { return shown() == BandGainText(LiveAt(OutputBandAt(0, band, BAND_GAIN))); }, "the dragged band on the processor");
    return LiveAt(OutputBandAt(0, band, BAND_GAIN));
  }
  static std::string ChangeNoticeWrite() { return "A1 write a=1 p=0 b=9 i=" + std::to_string(ITEM_CHANGE_NOTICE) + " "; }
};

// Each field is focused with a click; Up, Up, Down leave one step up on the processor. The master
// level comes from the processor far below its default. Tab from row 6 of the input-mix page passes
// the rows below the page's edge (7 to 10) and reaches row 11, the next one the user sees.
TEST_P(FieldJourney, UpUpDownInAFieldLeavesOneStepUpOnTheProcessor) {
  StartProgram(GetParam());
  UpUpDown(Control(IDC_OUT_BAND_GAIN_EDIT + 7));
  EXPECT_TRUE(WaitUntil([&] { return LiveAt(OutputBandAt(0, 7, BAND_GAIN)) == kBandGainZero + 1; }, "band 8 one step up"));

  UpUpDown(Control(IDC_GAIN_LEVEL_EDIT));
  EXPECT_TRUE(WaitUntil([&] { return MasterLevel() == kLoadedMaster + 1; }, "the master level one step up"));

  Click(IDC_MIX_BUTTON);
  Click(Control(kMixRows[5].edit));
  PressKey(VK_TAB);
  for (UINT key : {VK_UP, VK_UP, VK_DOWN}) PressKey(key);
  EXPECT_TRUE(WaitUntil([&] { return Live()[OutputAt(0, OUT_MIX_A + 10)] == kLoadedMix11 + 1; }, "mix row 11 one step up"));
  EXPECT_EQ(Live()[OutputAt(0, OUT_MIX_A + 5)], kLoadedMix7 - 1) << "row 6 untouched";
  EXPECT_EQ(Live()[OutputAt(0, OUT_MIX_A + 6)], kLoadedMix7) << "row 7, below the page's edge, untouched";
}

// Up pressed twelve times in the master field, then in mix row 11, with no wait between the presses:
// the link sends while the keys still come, and the processor ends on the last step of each.
TEST_P(FieldJourney, KeysPressedInARowInTheMasterAndMixFieldsLeaveTheLastStepOnTheProcessor) {
  constexpr int kPresses = 12;
  StartProgram(GetParam());
  Click(Control(IDC_GAIN_LEVEL_EDIT));
  for (int i = 0; i < kPresses; ++i) PressKey(VK_UP);
  EXPECT_TRUE(WaitUntil([&] { return MasterLevel() == kLoadedMaster + kPresses; }, "the master level twelve steps up"));

  Click(IDC_MIX_BUTTON);
  Click(Control(kMixRows[5].edit));
  PressKey(VK_TAB);
  for (int i = 0; i < kPresses; ++i) PressKey(VK_UP);
  EXPECT_TRUE(WaitUntil([&] { return Live()[OutputAt(0, OUT_MIX_A + 10)] == kLoadedMix11 + kPresses; }, "mix row 11 twelve steps up"));
  EXPECT_EQ(MasterLevel(), kLoadedMaster + kPresses);
}

// A drag on the graph whose release goes elsewhere: either another window takes the mouse while the
// button is held, or the button comes up outside the program and the moves come without it. The drag
// ends there; the pointer then sweeps the graph and nothing more reaches the processor.
TEST_P(FieldJourney, AGraphDragWhoseMouseWentElsewhereSendsNothingMore) {
  StartProgram(GetParam());
  CWnd* graph = Control(IDC_OUT_GRAPH);
  CWnd* other = Control(IDC_GAIN_LEVEL_SLIDER);
  ASSERT_TRUE(graph && other);
  for (const bool captureTaken : {true, false}) {
    const CPoint from = BandHandle(graph, 12);
    const int before = LiveAt(OutputBandAt(0, 12, BAND_GAIN));
    GuiTest::Mouse(graph, WM_MOUSEMOVE, from);
    GuiTest::Mouse(graph, WM_LBUTTONDOWN, from, MK_LBUTTON);
    for (int dy = 10; dy <= 40; dy += 10) GuiTest::Mouse(graph, WM_MOUSEMOVE, CPoint(from.x, from.y - dy), MK_LBUTTON);
    UINT buttons = MK_LBUTTON;
    if (captureTaken) {
      other->SetCapture();
      ReleaseCapture();
    } else {
      buttons = 0;
    }
    const int shownGain = LiveAfterGraphSettles(12);
    EXPECT_GT(shownGain, before) << "the drag raised the band; captureTaken " << captureTaken;
    const std::vector<BYTE> settled = Live();
    const LogMark mark = MarkLog();
    for (int dx = -60; dx <= 60; dx += 20) GuiTest::Mouse(graph, WM_MOUSEMOVE, CPoint(from.x + dx, from.y + 50), buttons);
    LetTheLinkCatchUp();
    EXPECT_EQ(Requests(OutputWrite(), mark), 0u) << "captureTaken " << captureTaken;
    EXPECT_TRUE(Live() == settled) << ImageDiff(Live(), settled);
    EXPECT_EQ(LiveAt(OutputBandAt(0, 12, BAND_GAIN)), shownGain);
    GuiTest::Mouse(graph, WM_LBUTTONUP, from);
  }
}

// The gate's byte holds dBu + 120 from 20 up and 0 for OFF. Each way of typing it off is tried after a
// level, so every case changes the byte.
TEST_P(FieldJourney, TheNoiseGateTypedOffStaysOffOnTheProcessor) {
  StartProgram(GetParam());
  OnNextDialog([this](CDialog& dialog) {
    EXPECT_EQ(dialog.GetTemplateId(), IDD_INPUT_NOISE);
    for (const char* off : {"OFF", "-120", "-130"}) {
      TypeInto(IDC_NOISE_EDIT, "-80");
      EXPECT_TRUE(WaitUntil([&] { return SystemByte(SYS_NOISE_THRESHOLD) == 40; }, "the gate at -80 dBu"));
      TypeInto(IDC_NOISE_EDIT, off);
      EXPECT_TRUE(WaitUntil([&] { return SystemByte(SYS_NOISE_THRESHOLD) == 0; }, std::string("the gate off after ") + off));
      LetTheLinkCatchUp();
      EXPECT_EQ(SystemByte(SYS_NOISE_THRESHOLD), 0) << off;
      EXPECT_EQ(TextOf(Control(IDC_NOISE_EDIT)), "OFF") << off;
    }
    dialog.SendMessage(WM_CLOSE);  // its caption's close button: Enter and Escape do not close it
  });
  ChooseNextMenuItem("Advanced");
  Click(IDC_MENU_SYSTEM);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// Values legal on the processor that the page's fields once refused: a limiter attack below 20 on
// output 1 (the limiter takes 0-206), and a band of output 0 raised beyond the fields' +-12 dB (bands
// go to +-20 dB).
class OutOfRangeJourney : public FieldJourney {
protected:
  static constexpr int kBand = 5;
  static constexpr int kLowAttack = 10;

  void PrepareEmulator(emu::CEmulator& emulator) override {
    FieldJourney::PrepareEmulator(emulator);
    std::vector<BYTE> live = emulator.Device().Image(0);
    Put16(live, OutputAt(1, OUT_LIM_ATTACK), kLowAttack);
    if (m_bandBeyondFields) Put16(live, OutputBandAt(0, kBand, BAND_GAIN), kBandGainZero + 150);
    emulator.Device().SetImage(0, live);
  }

  // Selects the output with a double click on its strip's link-group button, which founds a group of
  // that output alone and selects it (the strip's title selects nothing yet).
  void SelectOutput(int output) {
    DoubleClick(ControlIn(Strip(output), IDC_STRIP_LINK_GROUP));
    WaitUntil([&] { return TextOf(Control(IDC_OUT_TITLE)) == "CH" + std::to_string(output + 1); }, "the page showing the output");
  }

  bool m_bandBeyondFields = false;
};

TEST_P(OutOfRangeJourney, SelectingAnOutputWithALowLimiterAttackAsksNothing) {
  StartProgram(GetParam());
  const LogMark mark = MarkLog();
  SelectOutput(1);
  LetTheLinkCatchUp();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  EXPECT_EQ(Requests(ChangeNoticeWrite(), mark), 0u);
  EXPECT_EQ(Get16(Live(), OutputAt(1, OUT_LIM_ATTACK)), kLowAttack);
}

// The start's load asks about the band once (kept with No); a click on the band's handle asks once
// more, and Yes sends one change notice however long the graph's timer runs on.
TEST_P(OutOfRangeJourney, AClickOnABandBeyondTheFieldsAsksOnceAndYesNotifiesOnce) {
  m_bandBeyondFields = true;
  OnNextDialog([](CDialog& box) { ClickBoxButton(box, IDCANCEL); });
  StartProgram(GetParam());
  ASSERT_EQ(BoxTexts().size(), 1u);
  const LogMark mark = MarkLog();
  CWnd* graph = Control(IDC_OUT_GRAPH);
  const CPoint handle = BandHandle(graph, kBand);
  OnNextDialog([](CDialog& box) { ClickBoxButton(box, IDOK); });
  GuiTest::Mouse(graph, WM_MOUSEMOVE, handle);
  GuiTest::Mouse(graph, WM_LBUTTONDOWN, handle, MK_LBUTTON);
  GuiTest::Mouse(graph, WM_LBUTTONUP, handle);
  for (int i = 0; i < 3; ++i) LetTheLinkCatchUp();
  EXPECT_EQ(BoxTexts().size(), 2u);
  EXPECT_EQ(Requests(ChangeNoticeWrite(), mark), 1u);
}

INSTANTIATE_TEST_SUITE_P(Transports, FieldJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey

namespace journey {
namespace {
INSTANTIATE_TEST_SUITE_P(Transports, OutOfRangeJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });
}  // namespace
}  // namespace journey
