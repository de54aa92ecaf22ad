// Journeys of commands the user confirms in a dialog while the processor goes away: the dialog keeps
// the message loop turning, so the link's loss is noticed and told while it stands open, and the
// answer comes on no link, or, over USB with the processor plugged back meanwhile, on a new link.
// Judged by what the emulated processor received and holds, by what the picker shows and by the boxes
// the user got.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "res/ResourceApp.h"
#include "res/ResourceDialogs.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePresets.h"
#include "res/ResourceStrips.h"
#include "tests/journeys/PresetFileJson.h"

#include <QFileInfo>

namespace journey {
namespace {

constexpr const char* kLinkFailure = "Connection failure!";
constexpr const char* kNotConnected = "Not connected to device!";

std::string StoredName(int n) { return "Stored " + std::to_string(n); }

class LateAnswerRig : public JourneyTest {
protected:
  static constexpr int kLeftBand = kBandGainZero + 100;  // +10.0 dB on output 0's band 4
  inline static const std::vector<BYTE> kRolesLow = {1, 7, 0, 0, 0, 0, 0, 0};

  // A processor the program has tuned before (its inputs named as the program names them), whose
  // stored presets are named "Stored n" and differ from the live set; outputs 0 and 1 are the front
  // left and right tweeters with different equalisers.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    Put16(live, OutputBandAt(0, 4, BAND_GAIN), kLeftBand);
    SetLiveAndStoredApartInDelay(emulator, live);
    for (int n = 1; n < PRESET_COUNT; ++n) emulator.Device().SetPresetName(n, StoredName(n));
    emulator.Device().SetItem(ITEM_SPK_TYPE_LOW, kRolesLow);
  }

  std::string File(const char* name) const { return m_dir.path().toStdString() + "/" + name; }

  // The picker opened with its title button; inside it, act runs, then the label of preset n is taken
  // and the picker's close button closes it.
  std::string ThroughPicker(int button, int n, const std::function<void()>& act) {
    std::string label;
    OnNextDialog([&](CDialog& picker) {
      EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
      act();
      label = TextOf(Control(PRESET_BUTTON_BASE + n));
      ClickBoxButton(picker, IDOK);
    });
    Click(button);
    return label;
  }

  // FILE, Save All Presets, its file dialog answered with the path; returns once the file is written.
  void SaveWholeMachineFile(const std::string& path) {
    AnswerNextFileDialog(path);
    ChooseNextMenuItem("Save All Presets");
    Click(IDC_MENU_PRESET);
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(QString::fromStdString(path)); }, "the whole-machine file"));
  }
};

class LateAnswerJourney : public LateAnswerRig, public ::testing::WithParamInterface<Transport> {
protected:
  // The button opens a dialog (or a question); inside it, look runs, the processor goes away, and the
  // answer button is clicked. Only the link's failure is told; the next link's question comes, its Yes
  // writes what the answer chose and the processor then holds it (written).
  void AnswerOnNoLinkThenSend(int button, const DialogScript& look, int answer, const std::function<bool()>& written,
                              const std::string& what) {
    StartProgram(GetParam());
    ASSERT_FALSE(written()) << what << " before the answer";
    OnNextDialog([&](CDialog& d) {
      look(d);
      LoseTheProcessor();
      ClickBoxButton(d, answer);
    });
    Click(button);
    ASSERT_EQ(BoxTexts().back(), kLinkFailure) << "nothing told but the link's failure";
    EXPECT_TRUE(ConnectAgainAnswering(IDOK).asked) << "the next link asks to send the program's settings";
    EXPECT_TRUE(WaitUntil([&] { return written() && !Emu().Device().BracketOpen(); }, what));
    EXPECT_FALSE(Holds(BoxTexts(), kNotConnected));
  }

  CWnd* GainField() { return Control(IDC_OUT_BAND_GAIN_EDIT + 1); }  // output 1's band 2, shown at start

  static constexpr int kTypedGain = kBandGainZero + 50;  // +5.0 dB, typed as "5"
};

// RECALL, a right click on preset 4, and the processor goes away while the question is open: Yes on
// no link deletes nothing, the picker keeps the name and the user is told, as without a link before.
TEST_P(LateAnswerJourney, ADeletionAnsweredAfterTheLinkDroppedKeepsTheNameAndSaysSo) {
  StartProgram(GetParam());
  const std::string label = ThroughPicker(IDC_RECALL, 4, [&] {
    OnNextDialog([&](CDialog& question) {
      EXPECT_EQ(BoxText(question), "Are you delete No.4 preset?");
      LoseTheProcessor();
      ClickBoxButton(question, IDOK);
    });
    RightClick(PRESET_BUTTON_BASE + 4);
  });
  EXPECT_EQ(label, StoredName(4)) << "the picker keeps the name";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Are you delete No.4 preset?", kLinkFailure, kNotConnected}));
  ConnectAgain();
  EXPECT_EQ(Emu().Device().PresetName(4), StoredName(4));
}

// STORE, preset 3, a name typed, and the processor goes away before OK: nothing is stored or named,
// the picker keeps the name and the user is told, as without a link before the name entry.
TEST_P(LateAnswerJourney, AStoreNamedAfterTheLinkDroppedStoresNothingAndSaysSo) {
  StartProgram(GetParam());
  const std::vector<BYTE> three = Stored(3);
  const std::string label = ThroughPicker(IDC_STORE, 3, [&] {
    OnNextDialog([&](CDialog& entry) {
      EXPECT_EQ(entry.GetTemplateId(), IDD_SAVE_NAME);
      TypeInto(IDC_SAVE_NAME_EDIT, "Late", false);
      LoseTheProcessor();
      ClickBoxButton(entry, IDOK);
    });
    Click(PRESET_BUTTON_BASE + 3);
  });
  EXPECT_EQ(label, StoredName(3)) << "the picker keeps the name";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kLinkFailure, kNotConnected}));
  ConnectAgain();
  EXPECT_EQ(Emu().Device().PresetName(3), StoredName(3));
  EXPECT_TRUE(Stored(3) == three) << ImageDiff(Stored(3), three);
  EXPECT_NE(Emu().Device().PresetName(0), "Late");
}

// L/R ("left to right", OK), MAP ("Default") and the output page's "reset all EQ" question, each
// answered after the processor went away while its dialog stood open: what the answer chose is an
// edit made without a link, which the next link asks to send; Yes writes it.
TEST_P(LateAnswerJourney, AnLRCopyConfirmedAfterTheLinkDroppedIsOfferedToTheNextLink) {
  AnswerOnNoLinkThenSend(
      IDC_LR_LINK, [](CDialog& d) { ClickBoxButton(d, IDC_ALL_LINK_LEFT_TO_RIGHT); }, IDOK,
      [&] { return Get16(Live(), OutputBandAt(1, 4, BAND_GAIN)) == kLeftBand; }, "output 1 holding output 0's band");
}

TEST_P(LateAnswerJourney, AnOutputMapChosenAfterTheLinkDroppedIsOfferedToTheNextLink) {
  AnswerOnNoLinkThenSend(
      IDC_OUTPUT_MAP, [](CDialog&) {}, IDC_REMAP_DEFAULT,
      [&] { return Item(ITEM_SPK_TYPE_LOW) == std::vector<BYTE>{6, 12, 15, 18, 22, 23, 0, 0}; }, "item 6 holding the start-up roles");
}

TEST_P(LateAnswerJourney, AnEqualiserResetConfirmedAfterTheLinkDroppedIsOfferedToTheNextLink) {
  AnswerOnNoLinkThenSend(
      IDC_OUT_EQ_RESET, [](CDialog& box) { EXPECT_EQ(BoxText(box), "Whether the reset All EQ?"); }, IDOK,
      [&] { return Get16(Live(), OutputBandAt(0, 4, BAND_GAIN)) == kBandGainZero; }, "output 1's band 5 at 0 dB");
}

// FILE, Save All Presets, and the processor goes away while the file dialog is open: nothing is read
// or written, and the user is told.
TEST_P(LateAnswerJourney, SaveAllPresetsChosenAfterTheLinkDroppedWritesNothingAndSaysSo) {
  StartProgram(GetParam());
  const std::string path = File("machine.vpax");
  AnswerNextFileDialog(path, [this] { LoseTheProcessor(); });
  ChooseNextMenuItem("Save All Presets");
  Click(IDC_MENU_PRESET);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kLinkFailure, kNotConnected}));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
  ConnectAgain();
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
}

// FILE, Load All Presets, and the processor goes away while the file dialog is open: the file's
// stored presets could reach no processor, so nothing of the file is taken; the user is told, the
// window keeps the set it showed, and the next link finds the processor's set unchanged.
TEST_P(LateAnswerJourney, LoadAllPresetsChosenAfterTheLinkDroppedLoadsNothingAndSaysSo) {
  StartProgram(GetParam());
  const std::string path = File("machine.vpax");
  SaveWholeMachineFile(path);
  TypeInto(GainField(), "5", false);
  PressKey(VK_TAB);
  ASSERT_TRUE(WaitForIdleLink());
  ASSERT_EQ(Get16(Live(), OutputBandAt(0, 1, BAND_GAIN)), kTypedGain);

  AnswerNextFileDialog(path, [this] { LoseTheProcessor(); });
  ChooseNextMenuItem("Load All Presets");
  Click(IDC_MENU_PRESET);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kLinkFailure, kNotConnected}));
  EXPECT_EQ(TextOf(GainField()), BandGainText(kTypedGain)) << "the window keeps its set";
  ConnectAgain();
  EXPECT_EQ(Get16(Live(), OutputBandAt(0, 1, BAND_GAIN)), kTypedGain);
  EXPECT_EQ(TextOf(GainField()), BandGainText(kTypedGain));
  EXPECT_EQ(BoxTexts().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Transports, LateAnswerJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

// The actions on the processor that the user confirms in a dialog, each answered on a new link: the
// processor was unplugged and plugged back while the dialog stood open, and the program linked to it
// again by the plug and read its set back. Over the network no link opens while a dialog stands open
// (LINK lies under the dialog, and the Wi-Fi watch, having found the module reachable once, does not
// probe it again after the link's loss), so the answers there come on no link: the journeys above and
// the factory reset's own.
enum class Confirmed { Deletion, StoreName, SaveAll, LoadAll, FactoryReset };

struct ReplacedLinkCase {
  const char* name;
  Confirmed action;
  int language;
  std::vector<std::string> boxes;  // every box shown, in order
};

void PrintTo(const ReplacedLinkCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kAskedLinkEnded =
    "The connection this question was asked on has ended: nothing was done. Please try again.";

class ReplacedLinkJourney : public LateAnswerRig, public ::testing::WithParamInterface<ReplacedLinkCase> {
protected:
  // What the processor holds of its stored presets and live set.
  struct Held {
    std::vector<std::string> names;
    std::vector<std::vector<BYTE>> images;
  };
  Held Holding() {
    Held held;
    for (int n = 0; n < PRESET_COUNT; ++n) {
      held.names.push_back(Emu().Device().PresetName(n));
      held.images.push_back(Stored(n));
    }
    return held;
  }

  // The processor is unplugged and plugged back: the program closes the link and tells the user, then
  // links again by the plug and reads the set back.
  void ReplaceTheLink() {
    LoseTheProcessor();
    const LogMark plugged = MarkLog();
    Emu().Hid().Plug();
    ASSERT_TRUE(WaitForReadBack(plugged));
    ASSERT_TRUE(WaitForIdleLink());
  }

  // Opens the action's dialog (a file dialog, a question, a name entry, a confirmation) and, while it
  // stands open, runs meanwhile; then gives the answer that carries the action out.
  void Confirm(Confirmed action, const std::function<void()>& meanwhile) {
    switch (action) {
    case Confirmed::Deletion:
      ThroughPicker(IDC_RECALL, 4, [&] {
        OnNextDialog([&](CDialog& question) {
          meanwhile();
          ClickBoxButton(question, IDOK);
        });
        RightClick(PRESET_BUTTON_BASE + 4);
      });
      return;
    case Confirmed::StoreName:
      ThroughPicker(IDC_STORE, 3, [&] {
        OnNextDialog([&](CDialog& entry) {
          EXPECT_EQ(entry.GetTemplateId(), IDD_SAVE_NAME);
          TypeInto(IDC_SAVE_NAME_EDIT, "Late", false);
          meanwhile();
          ClickBoxButton(entry, IDOK);
        });
        Click(PRESET_BUTTON_BASE + 3);
      });
      return;
    case Confirmed::SaveAll:
    case Confirmed::LoadAll:
      AnswerNextFileDialog(File("machine.vpax"), meanwhile);
      ChooseNextMenuItem(action == Confirmed::SaveAll ? "Save All Presets" : "Load All Presets");
      Click(IDC_MENU_PRESET);
      return;
    case Confirmed::FactoryReset:
      OnNextDialog([&](CDialog& confirm) {
        EXPECT_EQ(confirm.GetTemplateId(), IDD_INIT);
        meanwhile();
        ClickBoxButton(confirm, IDOK);
      });
      ChooseNextMenuItem(g_nLanguage ? "恢复出厂设置" : "Restore factory settings");
      Click(IDC_MENU_SYSTEM);
      return;
    }
  }
};

// The answer is not carried out on the new link: after it the processor receives nothing but status
// polls and holds what it held; the box says that the question's link has ended and nothing was done.
TEST_P(ReplacedLinkJourney, AnAnswerGivenAfterItsLinkWasReplacedDoesNothingAndSaysSo) {
  const ReplacedLinkCase& c = GetParam();
  StartProgram(Transport::Hid, c.language);
  const std::string path = File("machine.vpax");
  if (c.action == Confirmed::LoadAll) SaveWholeMachineFile(path);
  const bool filedBefore = QFileInfo::exists(QString::fromStdString(path));
  const Held before = Holding();
  LogMark answered;
  Confirm(c.action, [&] {
    ReplaceTheLink();
    answered = MarkLog();
  });
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_EQ(BoxTexts(), c.boxes);
  EXPECT_EQ(Requests("A1 write", answered), 0u) << "written after the answer";
  EXPECT_EQ(ReadsBesidesPolls(answered), std::vector<std::string>{}) << "read after the answer";
  const Held after = Holding();
  EXPECT_EQ(after.names, before.names);
  for (int n = 0; n < PRESET_COUNT; ++n)
    EXPECT_TRUE(after.images[n] == before.images[n]) << "preset " << n << ": " << ImageDiff(after.images[n], before.images[n]);
  EXPECT_EQ(QFileInfo::exists(QString::fromStdString(path)), filedBefore) << "the whole-machine file";
  ExpectNoViolation();
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ReplacedLinkJourney,
    ::testing::Values(
        ReplacedLinkCase{"Deletion", Confirmed::Deletion, 0, {"Are you delete No.4 preset?", kLinkFailure, kAskedLinkEnded}},
        ReplacedLinkCase{"StoreName", Confirmed::StoreName, 0, {kLinkFailure, kAskedLinkEnded}},
        ReplacedLinkCase{"SaveAll", Confirmed::SaveAll, 0, {kLinkFailure, kAskedLinkEnded}},
        ReplacedLinkCase{"LoadAll", Confirmed::LoadAll, 0, {kLinkFailure, kAskedLinkEnded}},
        ReplacedLinkCase{"FactoryResetInChinese", Confirmed::FactoryReset, 1,
                         {g_strUsbLinkFailZh.GetString(), "提问时的连接已中断，未执行任何操作。请重新操作。"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The output page's "bypass all EQ" question, begun with the processor unplugged and answered once it
// was plugged in again and the program had read its set back: the switch is carried out on the set
// read back only on Yes, and nothing of it reaches the processor before; the window (as a
// single-preset file saved afterwards holds it) and the processor hold the same equaliser.
class LinkOpenedBypassJourney : public LateAnswerRig, public ::testing::WithParamInterface<int> {
protected:
  // Output 0's equaliser bands as a single-preset file holds them.
  static std::vector<BYTE> FileBands(const std::string& path) {
    std::vector<BYTE> bands;
    JsonPtr root = ReadPresetJson(path);
    if (!root) return bands;
    for (size_t n = 0; n < BandOffset(OUT_BANDS); ++n)
      bands.push_back(static_cast<BYTE>(cJSON_GetNumberValue(OutputByte(root.get(), 0, n))));
    return bands;
  }
  std::vector<BYTE> LiveBands() const {
    const std::vector<BYTE> live = Live();
    return {live.begin() + static_cast<long>(OutputAt(0, 0)), live.begin() + static_cast<long>(OutputAt(0, BandOffset(OUT_BANDS)))};
  }
};

TEST_P(LinkOpenedBypassJourney, TheAnswerActsOnTheSetReadBackAndTheWindowKeepsInStep) {
  const int answer = GetParam();
  StartProgram(Transport::Hid);
  const std::vector<BYTE> own = Live();
  LoseTheProcessor();
  OnNextDialog([&](CDialog& question) {
    EXPECT_EQ(BoxText(question), "Whether ByPass All EQ?");
    const LogMark plugged = MarkLog();
    Emu().Hid().Plug();
    ASSERT_TRUE(WaitUntil(
        [&] {
          const CDialog* popup = TopLevelDialog(IDD_DISPLAY);
          const bool transferred = Requests(BlockRead(BLOCK_OUTPUT, OUTPUT_CHANNELS - 1), plugged) > 0 ||
                                   Requests("A1 write", plugged) > 0;
          return transferred && popup && !popup->IsWindowVisible();
        },
        "the new link's read-back or write of the set"));
    ASSERT_TRUE(WaitForIdleLink());
    EXPECT_TRUE(Live() == own) << "nothing reached the processor before the answer: " << ImageDiff(Live(), own);
    ClickBoxButton(question, answer);
  });
  Click(IDC_OUT_ALL_BYPASS);
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kLinkFailure, "Whether ByPass All EQ?"}));
  EXPECT_EQ(Get16(Live(), OutputBandAt(0, 4, BAND_GAIN)), answer == IDOK ? kBandGainZero : kLeftBand);
  const std::string after = File("after.vpsx");
  AnswerNextFileDialog(after);
  ChooseNextMenuItem("Save As PC Presets File(S)");
  Click(IDC_MENU_PRESET);
  EXPECT_EQ(FileBands(after), LiveBands()) << "the window holds the processor's equaliser";
  ExpectNoViolation();
}

INSTANTIATE_TEST_SUITE_P(Answers, LinkOpenedBypassJourney, ::testing::Values(IDOK, IDCANCEL),
                         [](const auto& info) { return std::string(info.param == IDOK ? "Yes" : "No"); });

}  // namespace
}  // namespace journey
