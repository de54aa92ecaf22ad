// Journeys through edits tried while a recall from the RECALL picker reads the stored preset back, with
// the picker closed as the window manager closes it (Alt+F4) meanwhile: the window under the transfer
// takes no edit, the picker closes only once the recall has ended, and a field being typed into as
// the recall ends sends only what the user typed. Judged by what the emulator received and holds.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/ResourceApp.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePresets.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace journey {
namespace {

class RecallEditJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  static constexpr int kOutput = 0;  // output 1, the output the page shows at start
  static constexpr int kBand = 1;    // band 2
  static constexpr int kRecalledGain = kBandGainZero - 10;  // -1.0 dB in stored preset 1
  static constexpr int kTypedGain = kBandGainZero + 50;     // +5.0 dB, typed as "5"

  // Stored preset 1 differs from the live set in the band's gain and in output 3's delay.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    emulator.Device().SetImage(0, live);
    std::vector<BYTE> one = live;
    Put16(one, OutputBandAt(kOutput, kBand, BAND_GAIN), kRecalledGain);
    Put16(one, OutputAt(2, OUT_DELAY), 96);
    emulator.Device().SetImage(1, one);
  }

  CWnd* GainField() { return Control(IDC_OUT_BAND_GAIN_EDIT + kBand); }
  int LiveGain() const { return Get16(Live(), OutputBandAt(kOutput, kBand, BAND_GAIN)); }
  static std::string LastRecallRead() { return BlockRead(BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1); }
  static std::string OutputWrite() { return "A1 write a=1 p=0 b=" + std::to_string(BLOCK_OUTPUT) + " "; }
  static bool TransferShown() {
    const CDialog* popup = TopLevelDialog(IDD_DISPLAY);
    return popup && popup->IsWindowVisible();
  }

  // What a recall with the picker closed by the window manager met.
  struct Recall {
    LogMark mark;                    // the log before the recall
    bool popupShown = false;         // the transfer popup showed while the recall read
    bool pickerGoneEarly = false;    // the picker went while the recall still read the preset
  };

  // Opens the picker with RECALL and clicks stored preset 1. The processor keeps back its answer to the
  // recall's last read, so the recall is still running whatever the machine's pace: the window manager
  // closes the picker then, and act runs at the first moment the user can act again: inside the picker
  // while it stays open, else on the main window once the picker has gone. Only then does the processor
  // answer. Returns when the recall has ended and the link is idle.
  Recall RecallClosingThePicker(const std::function<void()>& act) {
    Recall recall;
    recall.mark = MarkLog();
    bool acted = false;
    const auto actThenAnswer = [&] {
      act();
      acted = true;
      LetGoHeld();
    };
    HoldReplyTo(CMD_READ, BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1);
    OnNextDialog([&](CDialog& picker) {
      EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
      Click(PRESET_BUTTON_BASE + 1);
      WaitUntil([&] { return Requests(LastRecallRead(), recall.mark) > 0; }, "the recall's last read");
      recall.popupShown = TransferShown();
      QWindow* window = picker.GetWidget() ? picker.GetWidget()->windowHandle() : nullptr;
      if (!window) ADD_FAILURE() << "the picker has no window for the window manager to close";
      if (window) window->close();
      GuiTest::RunPending();
      recall.pickerGoneEarly = !picker.IsWindowVisible();
      if (recall.pickerGoneEarly) return;
      actThenAnswer();
      WaitUntil([&] { return !picker.IsWindowVisible(); }, "the picker closed");
    });
    Click(IDC_RECALL);
    if (!acted) actThenAnswer();
    WaitForReadBack(recall.mark, 1);
    WaitForIdleLink();
    return recall;
  }
};

// The window manager's close of the picker while the recall reads the preset back: the picker stays
// until the recall has ended and then closes by itself, and the processor holds the recalled preset
// whole, muted only while it changed.
TEST_P(RecallEditJourney, TheWindowManagersCloseOfThePickerWaitsForTheRecallsEnd) {
  StartProgram(GetParam());
  const size_t muteBefore = Emu().Device().MuteTimeline().size();
  const Recall recall = RecallClosingThePicker([] {});
  EXPECT_TRUE(recall.popupShown) << "no transfer popup while the recall read";
  EXPECT_FALSE(recall.pickerGoneEarly) << "the picker closed while the recall still read the preset";
  EXPECT_TRUE(Live() == Stored(1)) << ImageDiff(Live(), Stored(1));
  EXPECT_FALSE(Emu().Device().BracketOpen());
  std::vector<BYTE> mutes;
  const auto timeline = Emu().Device().MuteTimeline();
  for (size_t i = muteBefore; i < timeline.size(); ++i) mutes.push_back(timeline[i].enable);
  EXPECT_EQ(mutes, (std::vector<BYTE>{0, 1}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// A gain typed into output 1's band 2 and taken with Tab while the recall runs: the window under the
// transfer takes none of it. The field never shows the typed value, nothing is sent, and after the
// recall the field shows what the processor holds: the recalled preset.
TEST_P(RecallEditJourney, AnEditTriedWhileTheRecallReadsBackIsNotTaken) {
  StartProgram(GetParam());
  std::string shownAfterTheTry;
  const Recall recall = RecallClosingThePicker([&] {
    TypeInto(GainField(), "5", false);
    PressKey(VK_TAB);
    shownAfterTheTry = TextOf(GainField());
  });
  EXPECT_NE(shownAfterTheTry, BandGainText(kTypedGain)) << "the field took the edit during the recall";
  EXPECT_EQ(Requests(OutputWrite(), recall.mark), 0u) << "an output was written";
  EXPECT_TRUE(Live() == Stored(1)) << ImageDiff(Live(), Stored(1));
  EXPECT_EQ(TextOf(GainField()), BandGainText(kRecalledGain));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// The gain field emptied while the recall runs, and 5 and Tab typed once it has ended: the processor
// ends with the recalled gain or with the 5 dB the user typed, never with the recalled text and the
// typed digit run together (-1.05 taken as -1.1 dB); everything else is the recalled preset.
TEST_P(RecallEditJourney, AFieldTypedIntoAsTheRecallEndsSendsOnlyWhatTheUserTyped) {
  StartProgram(GetParam());
  RecallClosingThePicker([&] { TypeInto(GainField(), "\b", false); });
  PressKey('5', '5');
  PressKey(VK_TAB);
  WaitForIdleLink();
  const int gain = LiveGain();
  EXPECT_TRUE(gain == kRecalledGain || gain == kTypedGain)
      << "the processor holds " << BandGainText(gain) << " dB, which the user never typed";
  // An edit sent renames the live set, so the name is the processor's own.
  std::vector<BYTE> recalled = Stored(1);
  const std::vector<BYTE> live = Live();
  Put16(recalled, OutputBandAt(kOutput, kBand, BAND_GAIN), gain);
  std::copy_n(live.begin() + IMG_NAME, PRESET_NAME_SIZE, recalled.begin() + IMG_NAME);
  EXPECT_TRUE(live == recalled) << ImageDiff(live, recalled);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Transports, RecallEditJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
