// Journeys through transfers the link cuts off, a close while one runs, and the speaker roles of the
// output map, judged by what the emulator holds.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/ResourceApp.h"
#include "res/ResourcePages.h"
#include "res/ResourcePresets.h"
#include "res/ResourceStrips.h"
#include "tests/link/LinkHostFixture.h"

#include "platform/gui/Shell.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

namespace journey {
namespace {

// What a recall of stored preset 1 cut off before its reads were taken in begins with.
constexpr const char* kRecallOneCut = "The recall of preset 1 was cut off: the processor may have recalled it";

class TransferJourney : public JourneyTest {
protected:
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    emulator.Device().SetImage(0, live);
    std::vector<BYTE> one = live;
    Put16(one, OutputAt(2, OUT_DELAY), 96);
    emulator.Device().SetImage(1, one);
    emulator.Device().SetPresetName(1, "One");
  }
  BYTE MasterEnable() const { return Item(ITEM_SYSTEM_DATA)[SYS_MASTER_ENABLE]; }
  static std::string OutputWrite(int output) {
    return "A1 write a=1 p=0 b=" + std::to_string(BLOCK_OUTPUT) + " i=" + std::to_string(output) + " ";
  }
  static std::string LastOutputWrite() { return OutputWrite(OUTPUT_CHANNELS - 1); }
  bool AskedToSend() const { return Mentioned("Send the program's settings"); }
  bool Mentioned(const std::string& part) const { return Mentions(part) > 0; }
  size_t Mentions(const std::string& part) const {
    size_t boxes = 0;
    for (const std::string& t : BoxTexts()) boxes += t.find(part) != std::string::npos;
    return boxes;
  }
  // The processor stops answering at one output block request of a preset: the link goes.
  void SilenceAt(int command, int output, int preset) {
    Emu().Faults().Add(OutputBlockSilence(command, output, preset));
  }
  // The processor answers again and the connect button's link reads it back.
  void ReconnectByButton() {
    Emu().Faults().Clear();
    const LogMark back = MarkLog();
    Click(IDC_CONNECT);
    EXPECT_TRUE(WaitForReadBack(back));
  }
  // Recall of stored preset 1 through the RECALL picker.
  // The picker takes no click while the transfer popup is up, so it is closed once the popup is gone.
  void RecallOne() {
    OnNextDialog([this](CDialog& picker) {
      EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
      Click(PRESET_BUTTON_BASE + 1);
      WaitUntil([] { return !TransferShown(); }, "the end of the transfer");
      ClickBoxButton(picker, IDOK);
    });
    Click(IDC_RECALL);
  }
  static bool TransferShown() {
    const CDialog* popup = TopLevelDialog(IDD_DISPLAY);
    return popup && popup->IsWindowVisible();
  }
  // Saves the live set to a preset file through the FILE menu; the dialog hook keeps answering its path.
  std::string SavePresetFile(const char* name) {
    const std::string path = m_dir.path().toStdString() + "/" + name;
    AfxSetFileDialogHook([path](const FileDialogRequest&, CString& chosen) {
      chosen = path.c_str();
      return true;
    });
    ChooseNextMenuItem("Save As PC Presets File(S)");
    Click(IDC_MENU_PRESET);
    return path;
  }
  void LoadPresetFile() {
    ChooseNextMenuItem("Load PC Presets File(O)");
    Click(IDC_MENU_PRESET);
  }
};

// The processor stops answering in the middle of the recall: the link goes with the processor muted.
// The user is told, and the connect button's link gives the master enable back; the recall's own mute
// is no edit of the user's, so nothing is asked.
TEST_F(TransferJourney, ARecallCutOffIsUnmutedByTheNextLinkAndReported) {
  StartProgram(Transport::Hid);
  ResetTimingOverrides();
  ASSERT_EQ(MasterEnable(), 1);
  SilenceAt(CMD_READ, 3, 1);
  RecallOne();
  ASSERT_TRUE(WaitUntil([&] { return Mentioned("Connection failure!") && Mentioned(kRecallOneCut); },
                        "the failure and the cut recall told"));
  EXPECT_EQ(MasterEnable(), 0);

  ReconnectByButton();
  EXPECT_TRUE(WaitUntil([&] { return MasterEnable() == 1; }, "the master enable given back"));
  EXPECT_FALSE(Emu().Device().BracketOpen());
  EXPECT_FALSE(AskedToSend());
}

// The read-back of the link after a cut-off recall is cut off in its turn, after it read the processor's
// master enable (still the recall's mute): the link after that asks nothing either, and gives the
// master enable back.
TEST_F(TransferJourney, ARecallCutOffAndTheReadBackAfterItAskNothingAndAreUnmuted) {
  StartProgram(Transport::Hid);
  ResetTimingOverrides();
  SilenceAt(CMD_READ, 3, 1);
  RecallOne();
  ASSERT_TRUE(WaitUntil([&] { return Mentioned(kRecallOneCut); }, "the cut recall told"));
  const size_t failures = Mentions("Connection failure!");
  Emu().Faults().Clear();
  SilenceAt(CMD_READ, 3, 0);
  Click(IDC_CONNECT);
  ASSERT_TRUE(WaitUntil([&] { return Mentions("Connection failure!") > failures; }, "the read-back cut off"));
  EXPECT_EQ(MasterEnable(), 0);

  ReconnectByButton();
  EXPECT_TRUE(WaitUntil([&] { return MasterEnable() == 1; }, "the master enable given back"));
  EXPECT_FALSE(AskedToSend());
}

// A preset file's load cut off at its fourth output block: the user is told, and the next link closes
// the bracket the cut left open and gives the master enable back (the file's set matches what was
// read before, so nothing is asked).
TEST_F(TransferJourney, AFileLoadCutOffIsUnmutedByTheNextLinkAndReported) {
  StartProgram(Transport::Hid);
  ResetTimingOverrides();
  SavePresetFile("cut.vpsx");
  SilenceAt(CMD_WRITE, 3, 0);
  LoadPresetFile();
  AfxSetFileDialogHook({});
  ASSERT_TRUE(WaitUntil([&] { return Mentioned("may be incomplete"); }, "the cut transfer told"));
  EXPECT_EQ(MasterEnable(), 0);

  ReconnectByButton();
  EXPECT_TRUE(WaitUntil([&] { return MasterEnable() == 1; }, "the master enable given back"));
  EXPECT_TRUE(WaitUntil([&] { return !Emu().Device().BracketOpen(); }, "the bracket the cut left open closed"));
  EXPECT_FALSE(AskedToSend());
}

// Which window the window manager's close goes to: the main window, or the "Data transmission" popup,
// which the window manager gives the focus while it shows.
enum class ClosedWindow { Main, Popup };

class CloseDuringTransferJourney : public TransferJourney, public ::testing::WithParamInterface<ClosedWindow> {};

// The window manager's close while a preset file's set is written: the program ends once the write
// has ended, the whole set reached the processor, and the processor is left unmuted with no write
// bracket open. The close is sent when the processor has taken the write of output 3 (the bracket
// opened, the processor muted), and the processor keeps back its answer to that write until the close
// has been taken in, so the close comes within the write however slowly the machine runs. The popup
// gets it as the window manager sends it, through its window's close.
TEST_P(CloseDuringTransferJourney, ACloseDuringAFileLoadEndsTheProgramAfterIt) {
  constexpr int kHeldOutput = 2;
  const ClosedWindow target = GetParam();
  StartProgram(Transport::Tcp);
  SavePresetFile("close.vpsx");
  HoldReplyTo(CMD_WRITE, BLOCK_OUTPUT, kHeldOutput, 0);
  const size_t mutes = Emu().Device().MuteTimeline().size();
  const LogMark mark = MarkLog();
  const std::string heldWrite = OutputWrite(kHeldOutput);
  const size_t heldWritesBefore = Emu().Log().CountContaining(heldWrite);
  const HWND frame = MainWindow()->GetSafeHwnd();
  CDialog* popup = TopLevelDialog(IDD_DISPLAY);
  ASSERT_NE(popup, nullptr);
  // The waiting thread only says when; the close itself is made on the interface thread, as the window
  // manager's would be, seen there through an atomic the sanitizer can follow.
  std::atomic<int> due{0};  // 1: the write has begun, 98: it never began
  std::thread closer([this, &heldWrite, heldWritesBefore, &due] {
    due.store(Emu().Log().WaitFor(heldWrite, kWaitMs, heldWritesBefore + 1) ? 1 : 98, std::memory_order_release);
  });
  QTimer act;
  act.setInterval(1);
  QObject::connect(&act, &QTimer::timeout, [&] {
    const int when = due.exchange(0, std::memory_order_acquire);
    if (when == 0) return;
    act.stop();
    if (when == 98) QCoreApplication::exit(98);
    else if (target == ClosedWindow::Main) ::PostMessage(frame, WM_CLOSE, 0, 0);
    else if (!popup->IsWindowVisible() || !popup->GetWidget()->windowHandle()) QCoreApplication::exit(97);
    else popup->GetWidget()->windowHandle()->close();
    // What the close posted is handled before the processor answers the held write.
    GuiTest::RunPending();
    LetGoHeld();
  });
  act.start();
  QTimer::singleShot(0, qApp, [this] { LoadPresetFile(); });
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  bound.start(kWaitMs);
  EXPECT_EQ(QCoreApplication::exec(), 0) << "97: the popup was not shown, 98: the write never began, 99: the program hung";
  closer.join();
  AfxSetFileDialogHook({});
  EXPECT_EQ(MainWindow(), nullptr);
  const auto timeline = Emu().Device().MuteTimeline();
  ASSERT_GT(timeline.size(), mutes + 1) << "the write muted and unmuted the processor";
  EXPECT_EQ(timeline.back().enable, 1) << "the write's mute was lifted before the end";
  EXPECT_FALSE(Emu().Device().BracketOpen());
  EXPECT_GT(Requests("A1 write", mark), 8u) << "the file's set was written";
  EXPECT_EQ(Requests(LastOutputWrite(), mark), 1u) << "the set's last block was written";
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseDuringTransferJourney,
                         ::testing::Values(ClosedWindow::Main, ClosedWindow::Popup),
                         [](const ::testing::TestParamInfo<ClosedWindow>& info) {
                           return info.param == ClosedWindow::Main ? "MainWindow" : "TransferPopup";
                         });

// A processor whose outputs hold no roles, in its role items and in its output records alike.
class RolelessJourney : public TransferJourney {
protected:
  void PrepareEmulator(emu::CEmulator& emulator) override {
    TransferJourney::PrepareEmulator(emulator);
    std::vector<BYTE> live = emulator.Device().Image(0);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) live[OutputAt(i, OUT_ROLE)] = 0;
    emulator.Device().SetImage(0, live);
    emulator.Device().SetItem(ITEM_SPK_TYPE_LOW, std::vector<BYTE>(8, 0));
    emulator.Device().SetItem(ITEM_SPK_TYPE_HIGH, std::vector<BYTE>(8, 0));
  }
};

// After the output map's default roles every output record the processor holds names the role its
// role items give that output.
TEST_F(RolelessJourney, TheOutputMapLeavesEachRecordsRoleByteAsTheRoleItems) {
  StartProgram(Transport::Tcp);
  OnNextDialog([](CDialog& prompt) {
    EXPECT_EQ(prompt.GetTemplateId(), IDD_REMAP);
    ClickBoxButton(prompt, IDC_REMAP_DEFAULT);
  });
  Click(IDC_OUTPUT_MAP);
  const auto inStep = [&] {
    const std::vector<BYTE> roles = Item(ITEM_SPK_TYPE_LOW);
    const std::vector<BYTE> live = Live();
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
      if (live[OutputAt(i, OUT_ROLE)] != roles[static_cast<size_t>(i)]) return false;
    return roles != std::vector<BYTE>(roles.size(), 0);
  };
  EXPECT_TRUE(WaitUntil(inStep, "every record's role byte as the role items"));
}


// The processor stops answering while a store writes preset 2: the name is not on the processor (it
// goes after the blocks), the user is told, and no block went outside a bracket (checker at the end).
// A band edited before the store reached the processor's live set, which the store leaves alone: the
// next link asks nothing and the processor keeps the edit.
TEST_F(TransferJourney, AStoreCutOffNamesNothingAndSaysSo) {
  StartProgram(Transport::Hid);
  ResetTimingOverrides();
  const size_t band = OutputBandAt(0, 0, BAND_GAIN);
  TypeInto(IDC_OUT_BAND_GAIN_EDIT, "7");
  ASSERT_TRUE(WaitUntil([&] { return Get16(Live(), band) == kBandGainZero + 70; }, "the edit on the processor"));
  const std::string before = Emu().Device().PresetName(2);
  SilenceAt(CMD_WRITE, 1, 2);
  OnNextDialog([this](CDialog& picker) {
    EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
    Click(PRESET_BUTTON_BASE + 2);
    WaitUntil([&] { return Mentioned("Preset 2 was not stored"); }, "the failed store told");
    ClickBoxButton(picker, IDOK);
  });
  OnNextDialog([this](CDialog& entry) {
    EXPECT_EQ(entry.GetTemplateId(), IDD_SAVE_NAME);
    TypeInto(IDC_SAVE_NAME_EDIT, "Cut", false);
    ClickBoxButton(entry, IDOK);
  });
  Click(IDC_STORE);
  EXPECT_TRUE(Mentioned("Preset 2 was not stored"));
  EXPECT_EQ(Emu().Device().PresetName(2), before);

  ReconnectByButton();
  for (int n = 1; n <= 6; ++n) EXPECT_NE(Emu().Device().PresetName(n), "Cut") << n;
  EXPECT_FALSE(AskedToSend());
  EXPECT_EQ(Get16(Live(), band), kBandGainZero + 70);
}

// A processor whose live set was edited ("Custom") while stored preset 1 is its current preset: the
// read-back leaves its live name as it is.
class LiveNameJourney : public TransferJourney {
protected:
  void PrepareEmulator(emu::CEmulator& emulator) override {
    TransferJourney::PrepareEmulator(emulator);
    emulator.Device().SetPresetName(0, "Custom");
    emulator.Device().SetItem(ITEM_CUR_PRESET, {1});
  }
};

TEST_F(LiveNameJourney, AReadBackLeavesTheLiveName) {
  StartProgram(Transport::Tcp);
  EXPECT_TRUE(WaitUntil([&] { return Requests(ItemWrite(ITEM_PRESET_NAME)) > 0; }, "the live name written back"));
  WaitForIdleLink();
  EXPECT_EQ(Emu().Device().PresetName(0), "Custom");
  EXPECT_EQ(Emu().Device().PresetName(1), "One");
}

enum class OfflineEdit { BandGain, MasterMute };

struct OfflineCase {
  const char* name;
  OfflineEdit edit;
  int button;  // IDOK for Yes, IDCANCEL for No
  bool sent;
};

class OfflineEditJourney : public TransferJourney, public ::testing::WithParamInterface<OfflineCase> {
protected:
  void MakeEdit(OfflineEdit edit) {
    if (edit == OfflineEdit::BandGain) TypeInto(IDC_OUT_BAND_GAIN_EDIT, "7");
    else Click(IDC_GAIN_MUTE);
  }
  // Whether the processor holds the edit: a band of some output at +7 dB, or the master muted.
  bool Holds(OfflineEdit edit) const {
    if (edit == OfflineEdit::MasterMute) return MasterEnable() == 0;
    for (int o = 0; o < OUTPUT_CHANNELS; ++o)
      if (Get16(Live(), OutputBandAt(o, 0, BAND_GAIN)) == kBandGainZero + 70) return true;
    return false;
  }
};

// The link closed with the connect button, an edit made (a band, or the master mute), the link opened
// again: the program asks whether to send its settings; Yes leaves the edit on the processor, No reads
// the processor's set over it and the processor keeps what it held.
TEST_P(OfflineEditJourney, AnEditMadeWithoutALinkIsSentOnlyAfterYes) {
  const OfflineCase& c = GetParam();
  StartProgram(Transport::Hid);
  const std::vector<BYTE> held = Live();
  Click(IDC_CONNECT);
  MakeEdit(c.edit);
  bool asked = false;
  OnNextDialog([&](CDialog& box) {
    asked = IsSendQuestion(box);
    ClickBoxButton(box, c.button);
  });
  const LogMark back = MarkLog();
  Click(IDC_CONNECT);
  ASSERT_TRUE(WaitUntil([&] { return asked; }, "the question"));
  if (c.sent) {
    EXPECT_TRUE(WaitUntil([&] { return Requests(LastOutputWrite(), back) > 0; },
                          "the program's set written"));
    WaitForIdleLink();
    EXPECT_TRUE(Holds(c.edit));
    EXPECT_FALSE(Emu().Device().BracketOpen());
  } else {
    EXPECT_TRUE(WaitForReadBack(back));
    WaitForIdleLink();
    EXPECT_FALSE(Holds(c.edit));
    EXPECT_EQ(MasterEnable(), 1);
    for (int o = 0; o < OUTPUT_CHANNELS; ++o)
      EXPECT_EQ(Get16(Live(), OutputBandAt(o, 0, BAND_GAIN)), Get16(held, OutputBandAt(o, 0, BAND_GAIN))) << o;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OfflineEditJourney,
                         ::testing::Values(OfflineCase{"BandYes", OfflineEdit::BandGain, IDOK, true},
                                           OfflineCase{"BandNo", OfflineEdit::BandGain, IDCANCEL, false},
                                           OfflineCase{"MuteYes", OfflineEdit::MasterMute, IDOK, true},
                                           OfflineCase{"MuteNo", OfflineEdit::MasterMute, IDCANCEL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A processor whose live set is named "LIVE", met by a program that came to hold other settings and
// another name without a link: a preset file loaded with the link closed.
class OfflineFileJourney : public TransferJourney {
protected:
  static constexpr const char* kProcessorName = "LIVE";
  // A band gain typed on output 0's page: the band and the text typed.
  struct BandEdit {
    int band;
    const char* gain;
  };
  void PrepareEmulator(emu::CEmulator& emulator) override {
    TransferJourney::PrepareEmulator(emulator);
    emulator.Device().SetPresetName(0, kProcessorName);
  }
  std::string PathOf(const std::string& file) const { return m_dir.path().toStdString() + "/" + file; }
  // Rows of the input-source list: the one the file holds and the one picked back after its save.
  struct SourceRows {
    const char* file;  // null: the list is left as it is
    const char* after;
  };
  // With the link closed by the connect button: a file named "offline" whose set has output 0's bands
  // at the gains typed (saved under the processor's own name, the name a save gives the live set), the
  // bands set back to 0 dB, and the file loaded.
  std::string LoadFileOffline(std::initializer_list<BandEdit> edits = {{0, "7"}}, SourceRows source = {}) {
    Click(IDC_CONNECT);
    for (const BandEdit& e : edits) TypeInto(IDC_OUT_BAND_GAIN_EDIT + e.band, e.gain);
    if (source.file) ChooseFromDropList(Control(IDC_INPUT_MODE), source.file);
    ThroughFileMenu("Save As PC Presets File(S)", PathOf(kProcessorName));
    for (const BandEdit& e : edits) TypeInto(IDC_OUT_BAND_GAIN_EDIT + e.band, "0");
    if (source.file) ChooseFromDropList(Control(IDC_INPUT_MODE), source.after);
    std::filesystem::copy_file(PathOf(std::string(kProcessorName) + ".vpsx"), PathOf("offline.vpsx"));
    ThroughFileMenu("Load PC Presets File(O)", PathOf("offline"));
    return "offline";
  }
};

enum class OfflineName { FileLoad, StoreCut };

struct OfflineNameCase {
  const char* name;
  OfflineName how;
  int button;          // IDOK for Yes, IDCANCEL for No
  const char* endName; // the live name the processor ends with
};

// The processor's "LIVE" met by a program that came to hold another name without a link: a preset file
// loaded, or a store the lost link cut off before its names went out. Each then holds an edit of a band
// the processor lacks, so the next link asks whether to send the program's set.
class OfflineNameJourney : public OfflineFileJourney, public ::testing::WithParamInterface<OfflineNameCase> {
protected:
  // A store into preset 2 named "Cut" that the processor stops answering at its first speaker-role
  // write, before any name; then, with the link lost, output 0's first band at +7 dB.
  std::string StoreCutOff() {
    ResetTimingOverrides();
    emu::EmuFaultRule silence = Fault(emu::EmuFaultKind::Silence, CMD_WRITE, ITEM_SPK_TYPE_LOW, 1);
    silence.block = BLOCK_SYSTEM;
    Emu().Faults().Add(silence);
    OnNextDialog([this](CDialog& picker) {
      Click(PRESET_BUTTON_BASE + 2);
      WaitUntil([&] { return Mentioned("Preset 2 was not stored"); }, "the failed store told");
      ClickBoxButton(picker, IDOK);
    });
    OnNextDialog([this](CDialog& entry) {
      TypeInto(IDC_SAVE_NAME_EDIT, "Cut", false);
      ClickBoxButton(entry, IDOK);
    });
    Click(IDC_STORE);
    Emu().Faults().Clear();
    TypeInto(IDC_OUT_BAND_GAIN_EDIT, "7");
    return "Cut";
  }
};

// The program's name goes to the processor only with Yes, after the question, as part of the set
// written; before the question is answered (judged with the box still open and the link idle) no live
// name is sent at all, and with No the processor keeps its own name, which nothing overwrites later.
TEST_P(OfflineNameJourney, TheProgramsNameIsSentOnlyAfterYes) {
  const OfflineNameCase& c = GetParam();
  StartProgram(Transport::Hid);
  const std::string offlineName = c.how == OfflineName::FileLoad ? LoadFileOffline() : StoreCutOff();
  ASSERT_EQ(Emu().Device().PresetName(0), kProcessorName);
  const ConnectQuestion met = ConnectAndAnswer(c.button);
  ASSERT_TRUE(met.asked);
  EXPECT_EQ(met.namesWhileOpen, std::vector<std::string>{}) << "live names sent while the question was open";
  const LogMark answered = met.answered;
  if (c.button == IDOK) EXPECT_TRUE(WaitUntil([&] { return Requests(LastOutputWrite(), answered) > 0; }, "the set written"));
  else EXPECT_TRUE(WaitForReadBack(answered));
  WaitForIdleLink();
  EXPECT_EQ(Emu().Device().PresetName(0), c.endName);
  EXPECT_EQ(Holds(LiveNamesWritten(answered), offlineName), c.button == IDOK);
}

INSTANTIATE_TEST_SUITE_P(Cases, OfflineNameJourney,
                         ::testing::Values(OfflineNameCase{"FileLoadYes", OfflineName::FileLoad, IDOK, "offline"},
                                           OfflineNameCase{"FileLoadNo", OfflineName::FileLoad, IDCANCEL, "LIVE"},
                                           OfflineNameCase{"StoreCutYes", OfflineName::StoreCut, IDOK, "Cut"},
                                           OfflineNameCase{"StoreCutNo", OfflineName::StoreCut, IDCANCEL, "LIVE"}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class LinkGoes { WhileAsked, BeforeAsked };

struct StaleCase {
  const char* name;
  Transport transport;
  LinkGoes when;
  int staleButton;  // the answer to the question the lost link left open (IDOK Yes, IDCANCEL No)
  int nextButton;   // the answer to the next link's question
};

// A preset file loaded without a link, differing from the processor's set in two band gains of output
// 0 and in its name; the link that opens on it is lost while its question is on screen or before the
// question comes. The processor is taken away and brought back as a user meets it: over Wi-Fi its
// listener stops and starts again and the connect button opens the next link; over USB it is unplugged
// and plugged in again, which opens the next link by itself.
class StaleQuestionJourney : public OfflineFileJourney {
protected:
  static constexpr int kFirstBand = 0;
  static constexpr int kSecondBand = 7;
  static constexpr int kFirstGain = kBandGainZero + 70;
  static constexpr int kSecondGain = kBandGainZero - 45;
  std::string LoadTwoBandFile(SourceRows source = {}) {
    return LoadFileOffline({{kFirstBand, "7"}, {kSecondBand, "-4.5"}}, source);
  }
  bool HoldsFileBands() const {
    return Get16(Live(), OutputBandAt(0, kFirstBand, BAND_GAIN)) == kFirstGain &&
           Get16(Live(), OutputBandAt(0, kSecondBand, BAND_GAIN)) == kSecondGain;
  }
  // The next read of the system item goes unanswered: over Wi-Fi the module drops the connection and
  // stops listening, over USB the processor leaves the bus.
  void LoseLinkAtTheRead(int item) {
    const emu::EmuFaultKind kind = m_transport == Transport::Tcp ? emu::EmuFaultKind::ListenerDown : emu::EmuFaultKind::Unplug;
    emu::EmuFaultRule rule = Fault(kind, CMD_READ, item, 1);
    rule.block = BLOCK_SYSTEM;
    Emu().Faults().Add(rule);
  }
  void LoseLinkAtTheVersion() { LoseLinkAtTheRead(ITEM_VERSION); }
  void TakeProcessorAway() {
    if (m_transport == Transport::Tcp) Emu().Tcp().Stop();
    else Emu().Hid().Unplug();
  }
  // The failure box came and the link closed (over USB the processor sees its handle closed).
  void WaitForLinkLoss() {
    WaitUntil([&] { return Mentioned("Connection failure!"); }, "the failure box");
    WaitUntil([&] { return g_nLinkType == LINK_NONE && !Emu().Hid().IsOpen(emu::CEmuHidBackend::kDefaultPath); },
              "the link closed");
  }
  void BringProcessorBack() {
    Emu().Faults().Clear();
    if (m_transport == Transport::Tcp) EXPECT_TRUE(Emu().Tcp().Start(m_port));
    else Emu().Hid().Plug();
  }
  // The processor comes back (over Wi-Fi the link is opened with the connect button), the next link's
  // question is answered with the button, and what the answer leads to has ended; false when no
  // question came.
  bool AnswerTheNextLink(int button) {
    bool asked = false;
    LogMark answered;
    OnNextDialog([&](CDialog& box) {
      asked = IsSendQuestion(box);
      answered = MarkLog();
      ClickBoxButton(box, button);
    });
    BringProcessorBack();
    if (m_transport == Transport::Tcp) Click(IDC_CONNECT);
    if (!WaitUntil([&] { return asked; }, "the next link's question")) return false;
    WaitForAnswerDone(button, answered);
    return true;
  }
  size_t Writes(LogMark since) const { return Requests("A1 write", since); }
  size_t BlockReads(LogMark since) const { return Requests(BlockRead(BLOCK_INPUT, 0), since); }
  // Waits for what the answer to a link's question leads to: the program's set written (Yes) or the
  // processor's read back (No), the transfer popup gone and the link idle after it.
  void WaitForAnswerDone(int button, LogMark answered) {
    const auto written = [&] { return Requests(LastOutputWrite(), answered) > 0 && !TransferShown(); };
    if (button == IDOK) WaitUntil(written, "the program's set written");
    else WaitForReadBack(answered);
    WaitForIdleLink();
  }
  // Judges the processor after the answer to the link that asked last: the file's bands and name
  // after Yes, its own set and name after No.
  void ExpectProcessorAfter(int button, const std::vector<BYTE>& held, const std::string& fileName) {
    if (button == IDOK) {
      EXPECT_TRUE(HoldsFileBands()) << ImageDiff(held, Live());
      EXPECT_EQ(Emu().Device().PresetName(0), fileName);
    } else {
      for (int band : {kFirstBand, kSecondBand})
        EXPECT_EQ(Get16(Live(), OutputBandAt(0, band, BAND_GAIN)), Get16(held, OutputBandAt(0, band, BAND_GAIN))) << band;
      EXPECT_EQ(Emu().Device().PresetName(0), kProcessorName);
    }
    EXPECT_FALSE(Emu().Device().BracketOpen());
  }
  WORD m_port = 0;
};

class StaleAnswerJourney : public StaleQuestionJourney, public ::testing::WithParamInterface<StaleCase> {};

// The link goes while the question is open (the user answers it afterwards) or before the question
// comes: nothing of that link reaches the processor, and the next link asks again; its answer alone
// decides what the processor holds.
TEST_P(StaleAnswerJourney, TheNextLinkAsksAgainAndItsAnswerDecides) {
  const StaleCase& c = GetParam();
  StartProgram(c.transport);
  m_port = Emu().TcpPort();
  const std::vector<BYTE> held = Live();
  ASSERT_NE(Get16(held, OutputBandAt(0, kFirstBand, BAND_GAIN)), kFirstGain);
  ASSERT_NE(Get16(held, OutputBandAt(0, kSecondBand, BAND_GAIN)), kSecondGain);
  const LogMark start = MarkLog();
  const std::string fileName = LoadTwoBandFile();
  LogMark stale = MarkLog();
  if (c.when == LinkGoes::WhileAsked) {
    OnNextDialog([&](CDialog& box) {
      EXPECT_TRUE(IsSendQuestion(box));
      TakeProcessorAway();
      WaitForLinkLoss();
      stale = MarkLog();
      ClickBoxButton(box, c.staleButton);
    });
  } else {
    LoseLinkAtTheVersion();
  }
  Click(IDC_CONNECT);
  WaitForLinkLoss();

  bool askedAgain = false;
  size_t writesFromStale = 0;
  LogMark answered;
  OnNextDialog([&](CDialog& box) {
    askedAgain = IsSendQuestion(box);
    writesFromStale = Writes(stale);
    answered = MarkLog();
    ClickBoxButton(box, c.nextButton);
  });
  BringProcessorBack();
  if (c.transport == Transport::Tcp) Click(IDC_CONNECT);
  ASSERT_TRUE(WaitUntil([&] { return askedAgain; }, "the next link's question"));
  EXPECT_EQ(writesFromStale, 0u) << "written after the link that asked was lost";
  WaitForAnswerDone(c.nextButton, answered);
  ExpectProcessorAfter(c.nextButton, held, fileName);
  EXPECT_EQ(Holds(LiveNamesWritten(start), fileName), c.nextButton == IDOK);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaleAnswerJourney,
    ::testing::Values(StaleCase{"WifiLostWhileAskedYesThenYes", Transport::Tcp, LinkGoes::WhileAsked, IDOK, IDOK},
                      StaleCase{"WifiLostWhileAskedNoThenYes", Transport::Tcp, LinkGoes::WhileAsked, IDCANCEL, IDOK},
                      StaleCase{"WifiLostWhileAskedYesThenNo", Transport::Tcp, LinkGoes::WhileAsked, IDOK, IDCANCEL},
                      StaleCase{"WifiLostBeforeAskedThenYes", Transport::Tcp, LinkGoes::BeforeAsked, 0, IDOK},
                      StaleCase{"UsbLostWhileAskedYesThenYes", Transport::Hid, LinkGoes::WhileAsked, IDOK, IDOK},
                      StaleCase{"UsbLostBeforeAskedThenYes", Transport::Hid, LinkGoes::BeforeAsked, 0, IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReplugCase {
  const char* name;
  int nextButton;   // the answer to the question of the link the plug opened, given first
  int staleButton;  // then the answer to the question of the link the unplug closed
};

class ReplugWhileAskedJourney : public StaleQuestionJourney, public ::testing::WithParamInterface<ReplugCase> {};

// The processor is unplugged and plugged in again while the question is on screen: the link the plug
// opens asks its own question, on top. Its answer decides; the answer given afterwards to the first
// question, whose link is gone, sends and reads nothing on the new link.
TEST_P(ReplugWhileAskedJourney, TheAnswerToTheClosedLinkActsOnTheNewOneNeither) {
  const ReplugCase& c = GetParam();
  StartProgram(Transport::Hid);
  const std::vector<BYTE> held = Live();
  const std::string fileName = LoadTwoBandFile();
  bool askedAgain = false;
  bool staleAnswered = false;
  LogMark stale;
  OnNextDialog([&](CDialog& box) {
    EXPECT_TRUE(IsSendQuestion(box));
    TakeProcessorAway();
    WaitForLinkLoss();
    LogMark answered;
    OnNextDialog([&](CDialog& next) {
      askedAgain = IsSendQuestion(next);
      answered = MarkLog();
      ClickBoxButton(next, c.nextButton);
    });
    BringProcessorBack();
    if (WaitUntil([&] { return askedAgain; }, "the question of the link the plug opened"))
      WaitForAnswerDone(c.nextButton, answered);
    stale = MarkLog();
    ClickBoxButton(box, c.staleButton);
    staleAnswered = true;
  });
  Click(IDC_CONNECT);
  ASSERT_TRUE(WaitUntil([&] { return staleAnswered; }, "the first question answered"));
  ASSERT_TRUE(askedAgain);
  WaitForIdleLink();
  EXPECT_EQ(Writes(stale), 0u) << "written for the answer to the closed link";
  EXPECT_EQ(BlockReads(stale), 0u) << "read back for the answer to the closed link";
  ExpectProcessorAfter(c.nextButton, held, fileName);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplugWhileAskedJourney,
                         ::testing::Values(ReplugCase{"NextYesThenStaleNo", IDOK, IDCANCEL},
                                           ReplugCase{"NextNoThenStaleYes", IDCANCEL, IDOK}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LostEditCase {
  const char* name;
  Transport transport;
  int nextButton;  // the answer to the next link's question
};

class LostEditJourney : public StaleQuestionJourney, public ::testing::WithParamInterface<LostEditCase> {
protected:
  // The write of output 0's band piece is not carried out and the link goes with it: over Wi-Fi the
  // module drops the connection and stops listening, over USB the processor leaves the bus.
  void LoseLinkAtTheBandWrite() {
    const emu::EmuFaultKind loss = m_transport == Transport::Tcp ? emu::EmuFaultKind::ListenerDown : emu::EmuFaultKind::Unplug;
    for (emu::EmuFaultKind kind : {emu::EmuFaultKind::Reject, loss}) {
      emu::EmuFaultRule rule = Fault(kind, CMD_WRITE, 0, 1);
      rule.block = BLOCK_OUTPUT;
      rule.preset = 0;
      Emu().Faults().Add(rule);
    }
  }
  // The processor comes back and the next link asks about the edit of output 0's first band; the
  // case's answer leaves the edit on the processor (Yes) or the gain it held (No).
  void ExpectTheNextLinkAsks(WORD heldGain) {
    const LostEditCase& c = GetParam();
    ASSERT_TRUE(AnswerTheNextLink(c.nextButton));
    EXPECT_EQ(Get16(Live(), OutputBandAt(0, kFirstBand, BAND_GAIN)), c.nextButton == IDOK ? kFirstGain : heldGain);
    EXPECT_FALSE(Emu().Device().BracketOpen());
  }
};

// Linked and in step with the processor, a band gain of output 0 is typed; its write never reaches the
// processor's set and the link is lost with it. The program still shows the edit, which the processor
// lacks, so the next link asks: Yes writes the edit with the set, No reads the processor's set back.
TEST_P(LostEditJourney, TheNextLinkAsksAboutAnEditItsLinkDidNotDeliver) {
  const LostEditCase& c = GetParam();
  StartProgram(c.transport);
  m_port = Emu().TcpPort();
  const std::vector<BYTE> held = Live();
  const WORD heldGain = Get16(held, OutputBandAt(0, kFirstBand, BAND_GAIN));
  ASSERT_NE(heldGain, kFirstGain);
  LoseLinkAtTheBandWrite();
  TypeInto(IDC_OUT_BAND_GAIN_EDIT + kFirstBand, "7");
  WaitForLinkLoss();
  ASSERT_EQ(Get16(Live(), OutputBandAt(0, kFirstBand, BAND_GAIN)), heldGain) << "the lost write was carried out";
  ExpectTheNextLinkAsks(heldGain);
}

INSTANTIATE_TEST_SUITE_P(Cases, LostEditJourney,
                         ::testing::Values(LostEditCase{"WifiYes", Transport::Tcp, IDOK},
                                           LostEditCase{"WifiNo", Transport::Tcp, IDCANCEL},
                                           LostEditCase{"UsbYes", Transport::Hid, IDOK}),
                         [](const auto& info) { return std::string(info.param.name); });

class UnansweredPollJourney : public LostEditJourney {
protected:
  // The processor leaves the next status poll unanswered; the worker waits for its answer (the reply
  // waits have room to spare) and takes no edit meanwhile.
  bool WithholdTheNextStatusAnswer() {
    emu::EmuFaultRule rule = Fault(emu::EmuFaultKind::Silence, CMD_READ, ITEM_STATUS, 1);
    rule.block = BLOCK_SYSTEM;
    Emu().Faults().Add(rule);
    return WaitUntil([&] { return Emu().Log().CountContaining("fault: silence") > 0; }, "the status poll left unanswered");
  }
};

// Linked and in step with the processor, a status poll goes unanswered and a band gain of output 0 is
// typed while the worker waits for that answer: the edit is marked in the program's set but never
// framed, and the link is lost before it is. The processor lacks the edit the program shows, so the
// next link asks, and Yes leaves the edit on the processor.
TEST_P(UnansweredPollJourney, AnEditTypedWhileAPollWaitsMakesTheNextLinkAsk) {
  const LostEditCase& c = GetParam();
  StartProgram(c.transport);
  m_port = Emu().TcpPort();
  const WORD heldGain = Get16(Live(), OutputBandAt(0, kFirstBand, BAND_GAIN));
  ASSERT_NE(heldGain, kFirstGain);
  ASSERT_TRUE(WithholdTheNextStatusAnswer());
  const LogMark typed = MarkLog();
  TypeInto(IDC_OUT_BAND_GAIN_EDIT + kFirstBand, "7");
  ASSERT_EQ(Writes(typed), 0u) << "the edit went out while the poll waited";
  TakeProcessorAway();
  WaitForLinkLoss();
  ASSERT_EQ(Get16(Live(), OutputBandAt(0, kFirstBand, BAND_GAIN)), heldGain);
  ExpectTheNextLinkAsks(heldGain);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnansweredPollJourney,
                         ::testing::Values(LostEditCase{"WifiYes", Transport::Tcp, IDOK},
                                           LostEditCase{"UsbYes", Transport::Hid, IDOK}),
                         [](const auto& info) { return std::string(info.param.name); });

class CutReadBackJourney : public StaleQuestionJourney, public ::testing::WithParamInterface<Transport> {};

// A file loaded without a link, the link opened on it and its question answered No; the read-back
// that No starts is lost at its first read, so nothing of the processor's set was read. The file is
// loaded once more: the program's set still differs from the one last in step, so the next link asks,
// and Yes leaves the processor holding the file's bands and name.
TEST_P(CutReadBackJourney, TheNextLinkAsksAfterAReadBackCutAtItsFirstRead) {
  StartProgram(GetParam());
  m_port = Emu().TcpPort();
  const std::vector<BYTE> held = Live();
  const std::string fileName = LoadTwoBandFile();
  LogMark no;
  OnNextDialog([&](CDialog& box) {
    EXPECT_TRUE(IsSendQuestion(box));
    LoseLinkAtTheRead(ITEM_PRESET_NAME);
    no = MarkLog();
    ClickBoxButton(box, IDCANCEL);
  });
  Click(IDC_CONNECT);
  WaitForLinkLoss();
  ASSERT_EQ(BlockReads(no), 0u) << "the read-back went past its first read";
  ThroughFileMenu("Load PC Presets File(O)", PathOf(fileName));
  ASSERT_TRUE(AnswerTheNextLink(IDOK));
  ExpectProcessorAfter(IDOK, held, fileName);
}

INSTANTIATE_TEST_SUITE_P(Transports, CutReadBackJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

enum class OfflineSource { FileLoad, ListPick };

struct SourceCase {
  const char* name;
  OfflineSource how;
  int button;  // IDOK for Yes, IDCANCEL for No
};

// The processor plays Hi.Level at the start; its input source (system item 2) and the row the
// program's input-source list shows.
class SourceJourney : public StaleQuestionJourney {
protected:
  static constexpr BYTE kHiLevel = 1;
  static constexpr BYTE kPhone = 2;
  void PrepareEmulator(emu::CEmulator& emulator) override {
    StaleQuestionJourney::PrepareEmulator(emulator);
    SetProcessorSource(emulator, kHiLevel);
  }
  static void SetProcessorSource(emu::CEmulator& emulator, BYTE source) {
    std::vector<BYTE> item = emulator.Device().Item(ITEM_SOURCE_SET);
    item[SRC_INPUT] = source;
    emulator.Device().SetItem(ITEM_SOURCE_SET, item);
  }
  BYTE ProcessorSource() const { return Item(ITEM_SOURCE_SET)[SRC_INPUT]; }
  std::string ListShown() const { return TextOf(Control(IDC_INPUT_MODE)); }
};

// Without a link the program comes to hold Phone, through a preset file whose bands differ too or
// through a pick in the input-source list. The link opens on it and the processor keeps reporting
// Hi.Level in its status while the question is open.
class ConnectSourceJourney : public SourceJourney, public ::testing::WithParamInterface<SourceCase> {
protected:
  // With the link closed by the connect button: Phone picked in the list, or a file holding Phone and
  // two band gains of output 0 loaded over Hi.Level.
  void PhoneOffline(OfflineSource how) {
    if (how == OfflineSource::FileLoad) {
      LoadTwoBandFile({"Phone", "Hi.Level"});
      EXPECT_EQ(ListShown(), "Phone") << "the loaded file's source is not shown";
      return;
    }
    Click(IDC_CONNECT);
    ChooseFromDropList(Control(IDC_INPUT_MODE), "Phone");
  }
};

// Until the question is answered the processor's reported source changes nothing in the program's set:
// Yes writes Phone (system item 2) with the rest of the set, and the program goes on showing it. No
// reads the processor's Hi.Level back; the program shows it and a set saved then holds it, which a
// later Yes writes over a processor switched to Phone meanwhile.
TEST_P(ConnectSourceJourney, TheSourceHeldWithoutALinkIsWrittenOnlyByYes) {
  const SourceCase& c = GetParam();
  StartProgram(Transport::Hid);
  const std::vector<BYTE> held = Live();
  ASSERT_EQ(ProcessorSource(), kHiLevel);
  PhoneOffline(c.how);
  const ConnectQuestion met = ConnectAndAnswer(c.button);
  ASSERT_TRUE(met.asked);
  WaitForAnswerDone(c.button, met.answered);
  if (c.button == IDOK) {
    EXPECT_EQ(ProcessorSource(), kPhone);
    EXPECT_EQ(ListShown(), "Phone");
    if (c.how == OfflineSource::FileLoad) {
      EXPECT_TRUE(HoldsFileBands()) << ImageDiff(held, Live());
    }
    return;
  }
  EXPECT_EQ(ProcessorSource(), kHiLevel);
  EXPECT_EQ(ListShown(), "Hi.Level");
  ThroughFileMenu("Save As PC Presets File(S)", PathOf("after"));
  Click(IDC_CONNECT);
  SetProcessorSource(Emu(), kPhone);
  ThroughFileMenu("Load PC Presets File(O)", PathOf("after.vpsx"));
  TypeInto(IDC_OUT_BAND_GAIN_EDIT + 3, "2");
  const ConnectQuestion again = ConnectAndAnswer(IDOK);
  ASSERT_TRUE(again.asked);
  WaitForAnswerDone(IDOK, again.answered);
  EXPECT_EQ(ProcessorSource(), kHiLevel) << "the set saved after No holds the file's source";
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectSourceJourney,
                         ::testing::Values(SourceCase{"FileYes", OfflineSource::FileLoad, IDOK},
                                           SourceCase{"ListPickYes", OfflineSource::ListPick, IDOK},
                                           SourceCase{"FileNo", OfflineSource::FileLoad, IDCANCEL}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CutSourceCase {
  const char* name;
  Transport transport;
  int item;        // the system item whose read the processor leaves unanswered
  bool sourceRead;  // the read-back had read the processor's source before the cut
};

class CutReadBackSourceJourney : public SourceJourney, public ::testing::WithParamInterface<CutSourceCase> {
protected:
  static const char* RowOf(BYTE source) { return source == kPhone ? "Phone" : "Hi.Level"; }
  // The program's set is saved to a preset file; the list is picked to the other source (the processor
  // follows), and the file is loaded again, which writes its source over the link.
  BYTE SourceOfASavedFile() {
    const BYTE other = ProcessorSource() == kPhone ? kHiLevel : kPhone;
    ThroughFileMenu("Save As PC Presets File(S)", PathOf("after"));
    ChooseFromDropList(Control(IDC_INPUT_MODE), RowOf(other));
    EXPECT_TRUE(WaitUntil([&] { return ProcessorSource() == other; }, "the other source picked"));
    WaitForIdleLink();
    const LogMark load = MarkLog();
    ThroughFileMenu("Load PC Presets File(O)", PathOf("after.vpsx"));
    WaitUntil([&] { return Requests(LastOutputWrite(), load) > 0 && !TransferShown(); }, "the saved set written");
    WaitForIdleLink();
    return ProcessorSource();
  }
};

// A file holding Phone and two band gains is loaded without a link over a processor playing Hi.Level;
// the link opened on it is answered No, and the processor goes away at one read of the read-back. Cut
// before its read of the source, the program keeps the file's Phone; cut after it, the program holds
// the processor's Hi.Level. Either way the list shows the source the program holds, at the cut and
// after the next link's Yes, that Yes writes it, status polls leave it, and a set saved then holds it.
TEST_P(CutReadBackSourceJourney, TheListShowsTheSourceTheCutLeftAndYesWritesIt) {
  const CutSourceCase& c = GetParam();
  const BYTE held = c.sourceRead ? kHiLevel : kPhone;
  StartProgram(c.transport);
  m_port = Emu().TcpPort();
  ASSERT_EQ(ProcessorSource(), kHiLevel);
  LoadTwoBandFile({"Phone", "Hi.Level"});
  ASSERT_EQ(ListShown(), "Phone") << "the loaded file's source is not shown";
  LogMark no;
  OnNextDialog([&](CDialog& box) {
    EXPECT_TRUE(IsSendQuestion(box));
    LoseLinkAtTheRead(c.item);
    no = MarkLog();
    ClickBoxButton(box, IDCANCEL);
  });
  Click(IDC_CONNECT);
  WaitForLinkLoss();
  ASSERT_EQ(BlockReads(no), 0u) << "the read-back went past its reads of the system items";
  EXPECT_EQ(ListShown(), RowOf(held)) << "after the cut";
  ASSERT_TRUE(AnswerTheNextLink(IDOK));
  EXPECT_TRUE(HoldsFileBands()) << "the file's bands were not written with Yes";
  EXPECT_EQ(ProcessorSource(), held) << "Yes wrote another source than the program held";
  EXPECT_EQ(ListShown(), RowOf(held)) << "after Yes and the status polls behind it";
  EXPECT_EQ(SourceOfASavedFile(), held) << "the set saved after Yes holds another source";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutReadBackSourceJourney,
    ::testing::Values(CutSourceCase{"WifiCutAtTheSource", Transport::Tcp, ITEM_SOURCE_SET, false},
                      CutSourceCase{"WifiCutAtTheSystemData", Transport::Tcp, ITEM_SYSTEM_DATA, true},
                      CutSourceCase{"WifiCutAtTheSpeakerTypes", Transport::Tcp, ITEM_SPK_TYPE_LOW, true},
                      CutSourceCase{"UsbCutAtTheSource", Transport::Hid, ITEM_SOURCE_SET, false},
                      CutSourceCase{"UsbCutAtTheSystemData", Transport::Hid, ITEM_SYSTEM_DATA, true},
                      CutSourceCase{"UsbCutAtTheSpeakerTypes", Transport::Hid, ITEM_SPK_TYPE_LOW, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With the link open, a preset file holding Phone is loaded over a processor playing Hi.Level: the
// processor is switched to Phone with the rest of the file, and the list goes on showing Phone through
// the status polls that follow (none of them, even one answered before the switch, turns it back).
TEST_F(SourceJourney, AFileLoadedWithALinkSwitchesTheProcessorToItsSource) {
  StartProgram(Transport::Hid);
  ASSERT_EQ(ListShown(), "Hi.Level");
  ChooseFromDropList(Control(IDC_INPUT_MODE), "Phone");
  ASSERT_TRUE(WaitUntil([&] { return ProcessorSource() == kPhone; }, "Phone picked"));
  ThroughFileMenu("Save As PC Presets File(S)", PathOf("phone"));
  ChooseFromDropList(Control(IDC_INPUT_MODE), "Hi.Level");
  ASSERT_TRUE(WaitUntil([&] { return ProcessorSource() == kHiLevel; }, "Hi.Level picked back"));
  WaitForIdleLink();

  const LogMark load = MarkLog();
  ThroughFileMenu("Load PC Presets File(O)", PathOf("phone.vpsx"));
  EXPECT_EQ(ListShown(), "Phone") << "the loaded file's source is not shown";
  WaitUntil([&] { return Requests(LastOutputWrite(), load) > 0 && !TransferShown(); }, "the file's set written");
  WaitForIdleLink();
  EXPECT_EQ(ProcessorSource(), kPhone) << "the file's source was not written";
  EXPECT_EQ(ListShown(), "Phone") << "the list turned back to the processor's source";
}

}  // namespace
}  // namespace journey
