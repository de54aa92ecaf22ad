#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "res/ResourceApp.h"
#include "res/ResourcePresets.h"

namespace journey {
namespace {

class PresetJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    emulator.Device().SetImage(0, live);
  }

  // Stored presets 1 and 2 differ from the live set (and from each other) in one output each, so a
  // store or a recall that does not happen shows.
  void FillStoredPresets() {
    std::vector<BYTE> one = Live();
    Put16(one, OutputAt(2, OUT_DELAY), 96);
    Put16(one, OutputAt(3, OUT_GAIN), 550);
    Emu().Device().SetImage(1, one);
    std::vector<BYTE> two = Live();
    Put16(two, OutputAt(5, OUT_DELAY), 480);
    Emu().Device().SetImage(2, two);
  }

  // The transfer popup is on screen; the picker under it takes no click meanwhile.
  static bool TransferShown() {
    const CDialog* popup = TopLevelDialog(IDD_DISPLAY);
    return popup && popup->IsWindowVisible();
  }

  // Opens the picker with its title button and clicks preset n there (the dialog that click opens runs
  // the nested script); whileOpen runs inside the picker after the click, then the picker's close
  // button closes it.
  void ThroughPicker(int button, int n, DialogScript nested, const std::function<void()>& whileOpen) {
    OnNextDialog([this, n, whileOpen](CDialog& picker) {
      EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
      Click(PRESET_BUTTON_BASE + n);
      whileOpen();
      ClickBoxButton(picker, IDOK);
    });
    if (nested) OnNextDialog(std::move(nested));
    Click(button);
  }
};

TEST_P(PresetJourney, StoreAsPresetTwoThenRecallPresetOne) {
  StartProgram(GetParam());
  FillStoredPresets();
  ASSERT_NE(Stored(2), Live());

  const auto nameEntry = [this](CDialog& entry) {
    EXPECT_EQ(entry.GetTemplateId(), IDD_SAVE_NAME);
    TypeInto(IDC_SAVE_NAME_EDIT, "Journey", false);
    ClickBoxButton(entry, IDOK);
  };
  ThroughPicker(IDC_STORE, 2, nameEntry, [this] {
    WaitUntil([&] { return Stored(2) == Live() && !Emu().Device().BracketOpen(); }, "preset 2 stored");
    WaitUntil([] { return !TransferShown(); }, "the end of the transfer");
  });
  EXPECT_EQ(Emu().Device().PresetName(2), "Journey");
  EXPECT_TRUE(Stored(2) == Live()) << ImageDiff(Stored(2), Live());

  const size_t muteBefore = Emu().Device().MuteTimeline().size();
  const LogMark mark = MarkLog();
  ThroughPicker(IDC_RECALL, 1, nullptr, [&] { WaitForReadBack(mark, 1); });
  WaitUntil([&] { return Live() == Stored(1) && !Emu().Device().BracketOpen(); }, "preset 1 recalled");
  EXPECT_TRUE(Live() == Stored(1)) << ImageDiff(Live(), Stored(1));
  std::vector<BYTE> mutes;
  const auto timeline = Emu().Device().MuteTimeline();
  for (size_t i = muteBefore; i < timeline.size(); ++i) mutes.push_back(timeline[i].enable);
  EXPECT_EQ(mutes, (std::vector<BYTE>{0, 1})) << "the recall is muted while the set changes";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// While a recall reads the preset back, the picker under the transfer popup takes no click: a click
// on another preset neither recalls it nor claims that the processor is gone.
TEST_P(PresetJourney, ThePickerTakesNoClickWhileARecallReadsBack) {
  StartProgram(GetParam());
  FillStoredPresets();
  // The processor answers the recall's last read only after the click, so the click falls within the
  // read-back however slowly the machine runs.
  HoldReplyTo(CMD_READ, BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1);
  const LogMark mark = MarkLog();
  ThroughPicker(IDC_RECALL, 1, nullptr, [&] {
    WaitUntil([&] { return Requests(BlockRead(BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1), mark) > 0; }, "the recall's last read");
    EXPECT_TRUE(TransferShown()) << "no transfer popup while the recall read";
    Click(PRESET_BUTTON_BASE + 2);
    LetGoHeld();
    WaitForReadBack(mark, 1);
  });
  WaitUntil([&] { return Live() == Stored(1) && !Emu().Device().BracketOpen(); }, "preset 1 recalled");
  EXPECT_TRUE(Live() == Stored(1)) << ImageDiff(Live(), Stored(1));
  EXPECT_EQ(Requests("A2 read a=1 p=2 ", mark), 0u) << "preset 2 was never read";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Transports, PresetJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

// A processor whose stored preset 1 is named and differs from the live set in one output.
class RecallAfterEditJourney : public PresetJourney {
protected:
  static constexpr const char* kPresetOneName = "Evening";

  void PrepareEmulator(emu::CEmulator& emulator) override {
    PresetJourney::PrepareEmulator(emulator);
    std::vector<BYTE> one = emulator.Device().Image(0);
    Put16(one, OutputAt(2, OUT_DELAY), 96);
    emulator.Device().SetImage(1, one);
    emulator.Device().SetPresetName(1, kPresetOneName);
  }
};

// A band gain typed renames the live set "Custom", and "data changed" stays raised, so the scheduler
// reads the set's name on every turn of the idle link. Stored preset 1 recalled from the picker then
// names the set after the preset: the processor ends holding preset 1 with its name, preset 1 current,
// and no "Custom" is written after the recall began.
TEST_P(RecallAfterEditJourney, ARecallAfterAnEditLeavesThePresetsNameAndThePresetCurrent) {
  StartProgram(GetParam());
  TypeInto(IDC_OUT_BAND_GAIN_EDIT, "7");
  ASSERT_TRUE(WaitForIdleLink());
  ASSERT_EQ(Emu().Device().PresetName(0), "Custom");

  const LogMark mark = MarkLog();
  ThroughPicker(IDC_RECALL, 1, nullptr, [&] { WaitForReadBack(mark, 1); });
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_EQ(Emu().Device().PresetName(0), kPresetOneName);
  EXPECT_EQ(Emu().Device().CurrentPreset(), 1);
  EXPECT_TRUE(Live() == Stored(1)) << ImageDiff(Live(), Stored(1));
  EXPECT_FALSE(Holds(LiveNamesWritten(mark), "Custom")) << "\"Custom\" written after the recall began";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Transports, RecallAfterEditJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
