// Journeys through what the "Data transmission" popup meets while it shows. A box, a question or a
// picker the program opens meanwhile stands above it: judged by what the screen shows where the popup
// lies over them, and by a click there, which must reach the box's button or the picker's preset. Once
// the popup has gone they stand above the program's main window only, not above other programs: judged
// by what the screen shows where a window shown then lies over them.
// Transfers queued one behind the other keep the popup and every lock until the last has ended:
// judged by what the emulator received and holds.
#include "tests/journeys/JourneyRig.h"
#include "tests/journeys/PresetFileJson.h"

#include "app/DisplayDlg.h"
#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/Resource.h"
#include "res/ResourceApp.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePresets.h"
#include "tests/link/LinkHostFixture.h"

#include <QFileInfo>
#include <QWidget>
#include <QWindow>

namespace journey {
namespace {

class TransferPopupJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  static constexpr int kOutput = 0;                         // output 1, the output the page shows at start
  static constexpr int kBand = 0;                           // band 1
  static constexpr int kRecalledGain = kBandGainZero - 10;  // -1.0 dB in stored preset 1

  // Stored preset 1 differs from the live set in the band's gain.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    emulator.Device().SetImage(0, live);
    std::vector<BYTE> one = live;
    Put16(one, OutputBandAt(kOutput, kBand, BAND_GAIN), kRecalledGain);
    emulator.Device().SetImage(1, one);
    emulator.Device().SetPresetName(0, "Evening");
    emulator.Device().SetPresetName(1, "PresetOne");
  }

  std::string Folder() const { return m_dir.path().toStdString(); }
  void Save(const std::string& typed) { ThroughFileMenu("Save As PC Presets File(S)", Folder() + "/" + typed); }
  void Load(const std::string& typed) { ThroughFileMenu("Load PC Presets File(O)", Folder() + "/" + typed); }

  CWnd* GainField() { return Control(IDC_OUT_BAND_GAIN_EDIT + kBand); }
  static std::string OutputWrite(int channel = -1) {
    const std::string block = "A1 write a=1 p=0 b=" + std::to_string(BLOCK_OUTPUT) + " ";
    return channel < 0 ? block : block + "i=" + std::to_string(channel) + " ";
  }
  static std::string LastRecallRead() { return BlockRead(BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1); }
  // The processor keeps back its answer to the next write of a file's last output block, and all after
  // it, until LetGoHeld: a user's act then falls within the load however slowly the machine runs.
  void HoldTheLastWrite() { HoldReplyTo(CMD_WRITE, BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 0); }
  // Waits until the processor has been asked to write the last output block this many times since the mark.
  bool WaitForLastWrites(size_t count, LogMark since, const std::string& what) {
    return WaitUntil([&] { return Requests(OutputWrite(OUTPUT_CHANNELS - 1), since) >= count; }, what);
  }
  std::string MachineFile() const { return Folder() + "/machine.vpax"; }
  // FILE, "Save All Presets" into MachineFile(), the processor keeping back its answer to the last
  // stored-preset read; returns once that read has reached it, the popup showing, with the mark taken
  // before the menu.
  LogMark SaveAllHeldAtItsLastRead() {
    HoldReplyTo(CMD_READ, BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, PRESET_COUNT - 1);
    const LogMark mark = MarkLog();
    AnswerNextFileDialog(MachineFile());
    ChooseNextMenuItem("Save All Presets");
    Click(IDC_MENU_PRESET);
    const std::string lastStoredRead = BlockRead(BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, PRESET_COUNT - 1);
    WaitUntil([&] { return Requests(lastStoredRead, mark) > 0; }, "the last stored-preset read");
    EXPECT_TRUE(TransferShown()) << "no transfer popup while the stored presets were read";
    return mark;
  }
  // FILE, "Save All Presets" into control.vpax with nothing else running; returns the live set's name
  // and current preset the file holds, once it is written.
  std::pair<std::string, int> ControlSaveAllNaming() {
    const std::string control = Folder() + "/control.vpax";
    ThroughFileMenu("Save All Presets", control);
    EXPECT_TRUE(WaitUntil([&] { return QFileInfo::exists(QString::fromStdString(control)); }, "the control file"));
    WaitForIdleLink();
    JsonPtr root = ReadPresetJson(control);
    if (!root) return {"<no control file>", -1};
    return {MachineSetName(root.get(), 0), MachineCurrentPreset(root.get())};
  }
  // The file written while the recall's reads were not yet taken in names its live set as the window
  // showed it, as the control written without the recall does: not after the recalled preset.
  void ExpectTheControlsNaming(const std::pair<std::string, int>& control) {
    JsonPtr root = ReadPresetJson(MachineFile());
    ASSERT_TRUE(root) << "the stored presets read were not written";
    EXPECT_EQ(control.first, "Evening");
    EXPECT_EQ(MachineSetName(root.get(), 0), control.first) << "the live set's name";
    EXPECT_EQ(MachineCurrentPreset(root.get()), control.second) << "the current preset";
  }
  // The gain code of the band in set n of a whole-machine file.
  static int MachineBandGain(cJSON* root, int set) {
    const size_t at = BandOffset(kBand) + BAND_GAIN;
    return Get16(MachineOutputByte(root, set, kOutput, at), MachineOutputByte(root, set, kOutput, at + 1));
  }
  static CDialog* Popup() { return TopLevelDialog(IDD_DISPLAY); }
  static bool TransferShown() { return Popup() && Popup()->IsWindowVisible(); }
  // The live set saved as "plain", and as "odd" with a mix level beyond its field, whose load asks the
  // data question.
  static constexpr int kOddOutput = 2, kMixOverMax = 255, kMixMax = 100;
  void SavePlainAndOddFiles() {
    Save("plain");
    JsonPtr root = ReadPresetJson(Folder() + "/plain.vpsx");
    ASSERT_TRUE(root);
    cJSON_SetNumberValue(OutputByte(root.get(), kOddOutput, OUT_MIX_A), kMixOverMax);
    ASSERT_TRUE(WritePresetJson(Folder() + "/odd.vpsx", root.get()));
  }
  // The file loaded with the processor's answer to its last write held; returns once that write has
  // reached the processor, the popup showing, with the mark taken before the load.
  LogMark LoadHeldAtItsLastWrite(const std::string& typed) {
    HoldTheLastWrite();
    const LogMark mark = MarkLog();
    Load(typed);
    WaitForLastWrites(1, mark, "the load's last write");
    EXPECT_TRUE(TransferShown()) << "no transfer popup while the file was written";
    return mark;
  }
  // The program takes in what the link has posted, and the popup makes its next look at the running
  // transfers (its timer's tick), as while a user waits: a transfer's end has then shown on the screen.
  static void LetThePopupLook() {
    GuiTest::RunPending();
    GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
    GuiTest::RunPending();
  }

  // The middle of the part of a control that the shown transfer popup lies over, on the screen. Fails
  // when the popup is not shown or lies over none of the control: the case would judge nothing.
  static CPoint UnderThePopup(CWnd* control) {
    CRect rc, cover, both;
    if (control) control->GetWindowRect(&rc);
    if (TransferShown()) Popup()->GetWindowRect(&cover);
    if (!control || !TransferShown() || !both.IntersectRect(rc, cover)) {
      ADD_FAILURE() << "the transfer popup does not lie over control " << (control ? control->GetDlgCtrlID() : -1);
      return rc.CenterPoint();
    }
    return both.CenterPoint();
  }
  // Where the popup lies over the control, the screen shows the control.
  static void ExpectAboveThePopup(CWnd* control, const std::string& what) {
    EXPECT_EQ(WindowFromPoint(UnderThePopup(control)), control) << what << " lies under the transfer popup";
  }
  // A click as the user's pointer gives it, where the control shows on the screen (where the popup lies
  // over it, when it does): it reaches whatever window the screen shows there.
  static void ClickOnScreen(CWnd* control) {
    CRect rc, cover, both;
    control->GetWindowRect(&rc);
    if (TransferShown()) Popup()->GetWindowRect(&cover);
    const CPoint p = TransferShown() && both.IntersectRect(rc, cover) ? both.CenterPoint() : rc.CenterPoint();
    GuiTest::MouseAtScreen(WM_MOUSEMOVE, p);
    GuiTest::MouseAtScreen(WM_LBUTTONDOWN, p, MK_LBUTTON);
    GuiTest::MouseAtScreen(WM_LBUTTONUP, p);
  }
  // The popup has gone, and the dialog of the control stands above the program's main window but not
  // above other programs: a window of another program shown now lies over the control, and the window
  // system was told the dialog is not top-most.
  static void ExpectAboveTheMainWindowOnly(CWnd* control, const std::string& what) {
    ASSERT_TRUE(control) << what;
    EXPECT_FALSE(TransferShown()) << "the transfer popup still shows under " << what;
    CWnd* dialog = control->GetTopLevelParent();
    const QWidget* widget = dialog->GetWidget();
    const QWindow* handle = widget->windowHandle();
    EXPECT_FALSE(widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << what << " is top-most";
    EXPECT_FALSE(handle && handle->flags().testFlag(Qt::WindowStaysOnTopHint))
        << what << " is top-most to the window system";
    CRect rc;
    control->GetWindowRect(&rc);
    EXPECT_EQ(WindowFromPoint(rc.CenterPoint()), control) << what << " does not stand above the main window";
    CRect whole;
    dialog->GetWindowRect(&whole);
    CWnd other;
    ASSERT_TRUE(other.Create("Another program", "", WS_POPUP | WS_VISIBLE, whole, nullptr, 0));
    EXPECT_EQ(WindowFromPoint(rc.CenterPoint()), &other) << "another program's window shown now lies under " << what;
    other.DestroyWindow();
  }
  static void CloseAsTheWindowManagerDoes(CDialog& dialog) {
    QWindow* window = dialog.GetWidget() ? dialog.GetWidget()->windowHandle() : nullptr;
    if (!window) ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << " has no window for the window manager to close";
    if (window) window->close();
    GuiTest::RunPending();
  }
  // What a recall from the RECALL picker, picked while another transfer runs, met.
  struct QueuedRecall {
    bool picked = false;           // the click on stored preset 1 recalled it
    bool pickerGoneEarly = false;  // the picker closed while the recall still read the preset
    std::string shownAfterTheTry;  // the band's field after "9" was typed into it during the recall
  };
  // RECALL while the running transfer's last answer is held, and the recall's last answer held too:
  // stored preset 1 is clicked where the picker shows it above the popup, and the recall's popup
  // comes up over the picker; the window manager closes the picker and the running transfer is let
  // go. Once the recall's last read has gone out (since the mark) and the popup has looked again at
  // the transfers, the picker must still be there (its close waits for the recall's end); an edit is
  // tried while the recall still reads, then the recall is let go. Waits for the recall's end. busy, when
  // given, runs right after the running transfer is let go, before the program takes in anything.
  QueuedRecall RecallBehindTheRunningTransfer(LogMark mark, const std::function<void()>& busy = {}) {
    QueuedRecall recall;
    bool tried = false;
    const auto tryEditThenLetGo = [&] {
      TypeInto(GainField(), "9", false);
      PressKey(VK_TAB);
      recall.shownAfterTheTry = TextOf(GainField());
      tried = true;
      LetGoHeld();
    };
    OnNextDialog([&](CDialog& picker) {
      EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
      CWnd* preset = ControlIn(&picker, PRESET_BUTTON_BASE + 1);
      ExpectAboveThePopup(preset, "stored preset 1 on the picker");
      ClickOnScreen(preset);
      recall.picked = !picker.IsWindowEnabled();
      if (!recall.picked) return picker.EndDialog(IDCANCEL);
      const CWnd* shown = WindowFromPoint(UnderThePopup(preset));
      EXPECT_EQ(shown ? shown->GetTopLevelParent() : nullptr, Popup()) << "the recall's popup does not stand over the picker";
      CloseAsTheWindowManagerDoes(picker);
      LetGoHeld();
      if (busy) busy();
      WaitUntil([&] { return Requests(LastRecallRead(), mark) > 0; }, "the recall's last read after the running transfer");
      LetThePopupLook();
      recall.pickerGoneEarly = !picker.IsWindowVisible();
      if (recall.pickerGoneEarly) return;
      tryEditThenLetGo();
      WaitUntil([&] { return !picker.IsWindowVisible(); }, "the picker closed");
    });
    Click(IDC_RECALL);
    if (!tried) tryEditThenLetGo();
    if (recall.picked) WaitForReadBack(mark, 1);
    return recall;
  }
  // The recall kept the picker and the window locked until its end, so the edit tried was not taken
  // and only the running transfer's output writes (since the mark) reached the processor, which ends
  // with stored preset 1, as the window shows; the window is the user's again: an edit typed now
  // reaches the processor.
  void ExpectTheRecallKeptItsLock(const QueuedRecall& recall, size_t outputWrites, LogMark mark) {
    ASSERT_TRUE(recall.picked) << "the click on stored preset 1 recalled nothing";
    WaitForIdleLink();
    EXPECT_FALSE(recall.pickerGoneEarly) << "the picker closed while the recall still read the preset";
    EXPECT_NE(recall.shownAfterTheTry, BandGainText(kBandGainZero + 90)) << "the field took the edit during the recall";
    EXPECT_EQ(Requests(OutputWrite(), mark), outputWrites) << "an edit was written";
    EXPECT_TRUE(Live() == Stored(1)) << ImageDiff(Live(), Stored(1));
    EXPECT_EQ(TextOf(GainField()), BandGainText(kRecalledGain));
    TypeInto(GainField(), "2", false);
    PressKey(VK_TAB);
    WaitForIdleLink();
    EXPECT_EQ(Get16(Live(), OutputBandAt(kOutput, kBand, BAND_GAIN)), kBandGainZero + 20);
  }

  // Answers the box with a click on the button where the screen shows it, after checking that its text
  // and the button stand above the popup; true when the click answered it.
  static bool AnswerOverThePopup(CDialog& box, const std::string& text, int button) {
    EXPECT_EQ(BoxText(box), text);
    ExpectAboveThePopup(GuiTest::Find(&box, IDC_MSGBOX_TEXT), "the text of \"" + text + "\"");
    ClickOnScreen(GuiTest::Find(&box, button));
    return !box.IsWindowVisible();
  }
};

// A recall from the RECALL picker, cut off by the processor going away: the "Connection failure!" box
// comes while the popup still shows, above it, and a click on its OK answers it. The processor keeps
// back its answer to the recall's read of output 1 until it has gone, so it goes within the recall
// however slowly the machine runs.
TEST_P(TransferPopupJourney, TheLinkFailureBoxOfACutRecallStandsAboveThePopup) {
  StartProgram(GetParam());
  HoldReplyTo(CMD_READ, BLOCK_OUTPUT, 0, 1);
  const LogMark mark = MarkLog();
  bool answered = false;
  OnNextDialog([&](CDialog& picker) {
    Click(PRESET_BUTTON_BASE + 1);
    WaitUntil([&] { return Requests(BlockRead(BLOCK_OUTPUT, 0, 1), mark) > 0; }, "the recall's read of output 1");
    EXPECT_TRUE(TransferShown()) << "no transfer popup while the recall read";
    // Over USB only the protocol's own read wait finds a silent processor: the held answer goes, and
    // the next request finds none.
    if (m_transport == Transport::Tcp) Emu().Tcp().Stop();
    if (m_transport == Transport::Hid) ResetTimingOverrides();
    if (m_transport == Transport::Hid) Emu().Faults().Add(Fault(emu::EmuFaultKind::Silence, -1, -1));
    LetGoHeld();
    WaitUntil([&] { return !BoxTexts().empty(); }, "the failure box");
    GiveRepliesRoom();
    CloseAsTheWindowManagerDoes(picker);
  });
  OnNextDialog([&](CDialog& box) { answered = AnswerOverThePopup(box, "Connection failure!", IDOK); });
  Click(IDC_RECALL);
  EXPECT_TRUE(answered) << "the click on OK did not reach the box";
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts().front(), "Connection failure!");
}

// A file with a value beyond its field, loaded while another file is written: its question comes while
// the popup shows, above it, and a click on Yes answers it. Both files are written, the second last,
// with the value brought into its field. The processor keeps back its answer to the first file's last
// write until the question has been answered, so the question comes while the first file is written.
TEST_P(TransferPopupJourney, TheQuestionOfAFileLoadedDuringALoadStandsAboveThePopup) {
  StartProgram(GetParam());
  SavePlainAndOddFiles();
  const LogMark mark = LoadHeldAtItsLastWrite("plain");
  bool answered = false;
  OnNextDialog([&](CDialog& box) {
    answered = AnswerOverThePopup(box, "Data exception, do you want to restore the default data?", IDOK);
  });
  Load("odd");
  LetGoHeld();
  EXPECT_TRUE(answered) << "the click on Yes did not reach the question";
  WaitUntil([&] { return Requests(OutputWrite(OUTPUT_CHANNELS - 1), mark) >= 2 && !TransferShown(); },
            "both files written");
  WaitForIdleLink();
  EXPECT_EQ(Live()[OutputAt(kOddOutput, OUT_MIX_A)], kMixMax);
}

// FILE load, and while its writes run, RECALL: the picker opens above the popup and a click on stored
// preset 1 recalls it, whose popup then comes up over the picker; the window manager closes the picker.
// When the load's writes end the recall still reads: the picker stays (its close waits for the recall's
// end) and an edit tried then is not taken. The processor ends with the recalled preset, which the
// window shows, and the window then takes edits again. The processor keeps back its answer to the
// load's last write until the picker has been closed, and its answer to the recall's last read until
// the edit has been tried, so each act falls within its transfer however slowly the machine runs.
TEST_P(TransferPopupJourney, ARecallPickedDuringAFileLoadKeepsTheLockUntilTheRecallHasEnded) {
  StartProgram(GetParam());
  Save("loaded");
  HoldReplyTo(CMD_READ, BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1);
  const LogMark mark = LoadHeldAtItsLastWrite("loaded");
  ASSERT_TRUE(TransferShown());
  const QueuedRecall recall = RecallBehindTheRunningTransfer(mark);
  ExpectTheRecallKeptItsLock(recall, OUTPUT_CHANNELS, mark);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// FILE, "Save All Presets", and while the stored presets are read (the window stays the user's),
// RECALL: the recall waits behind the reads, and the end of the reads (the whole-machine file written)
// leaves the picker and the window locked until the recall has ended. The file names its live set as
// the window showed it (its name and current preset those of a control file written before without the
// recall), not after the preset the recall has not yet read. The processor keeps back its answer to the
// last stored-preset read until the recall has been picked, and its answer to the recall's last read
// until the edit has been tried.
TEST_P(TransferPopupJourney, ARecallPickedDuringSaveAllKeepsTheLockUntilTheRecallHasEnded) {
  StartProgram(GetParam());
  const auto control = ControlSaveAllNaming();
  const LogMark mark = SaveAllHeldAtItsLastRead();
  ASSERT_FALSE(HasFailure());
  // Save All reads stored preset 1 whole as well: the recall's reads are the ones after its own.
  HoldReplyTo(CMD_READ, BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1);
  const QueuedRecall recall = RecallBehindTheRunningTransfer(MarkLog());
  ExpectTheControlsNaming(control);
  ExpectTheRecallKeptItsLock(recall, 0, mark);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// The same on a machine so busy that the link has taken the recall's answer for output 1 (and asked
// for output 2) before the program takes in the end of Save All's reads and writes the file: the file
// holds the live set as the window showed it, under the window's name and current preset, and the
// answer stays what the recall takes in, so the window shows stored preset 1's gain.
TEST_P(TransferPopupJourney, ARecallsAnswerTakenBeforeSaveAllsFileIsWrittenIsWhatTheWindowShows) {
  StartProgram(GetParam());
  const auto control = ControlSaveAllNaming();
  const LogMark mark = SaveAllHeldAtItsLastRead();
  ASSERT_FALSE(HasFailure());
  HoldReplyTo(CMD_READ, BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1);
  const LogMark read = MarkLog();
  const QueuedRecall recall = RecallBehindTheRunningTransfer(read, [&] {
    WaitWithoutPumping(BlockRead(BLOCK_OUTPUT, kOutput + 1, 1), read, "the recall's read after output 1's");
  });
  JsonPtr root = ReadPresetJson(MachineFile());
  ASSERT_TRUE(root) << "the stored presets read were not written";
  EXPECT_EQ(MachineBandGain(root.get(), 0), kBandGainZero) << "the live set is not the one the window showed";
  EXPECT_EQ(MachineBandGain(root.get(), 1), kRecalledGain);
  ExpectTheControlsNaming(control);
  ExpectTheRecallKeptItsLock(recall, 0, mark);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// A picker or a question opened while a file is written stands above the popup; once the load has
// ended and the popup gone, it stands above the main window only, as does the delete question asked
// from the picker then. The processor keeps back its answer to the load's last write until the dialog
// has been judged above the popup, so it opens within the load however slowly the machine runs.
TEST_P(TransferPopupJourney, ADialogOpenedDuringALoadStandsAboveOtherProgramsOnlyWhileThePopupShows) {
  StartProgram(GetParam());
  SavePlainAndOddFiles();
  const auto askToDeleteThenClose = [&](CDialog& picker) {
    bool asked = false;
    OnNextDialog([&](CDialog& question) {
      asked = true;
      ExpectAboveTheMainWindowOnly(GuiTest::Find(&question, IDC_MSGBOX_TEXT), "the delete question");
      ClickBoxButton(question, IDCANCEL);
    });
    RightClick(PRESET_BUTTON_BASE + 1);
    EXPECT_TRUE(asked) << "no delete question";
    CloseAsTheWindowManagerDoes(picker);
  };
  const struct {
    const char* what;
    std::function<void()> open;
    int judged;  // a control of the dialog
    std::function<void(CDialog&)> answer;
  } rows[] = {
      {"RECALL's picker", [&] { Click(IDC_RECALL); }, PRESET_BUTTON_BASE + 1, askToDeleteThenClose},
      {"the data question of a file loaded meanwhile", [&] { Load("odd"); }, IDC_MSGBOX_TEXT,
       [](CDialog& question) { ClickBoxButton(question, IDOK); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    LoadHeldAtItsLastWrite("plain");
    ASSERT_TRUE(TransferShown());
    bool opened = false;
    OnNextDialog([&](CDialog& dialog) {
      opened = true;
      CWnd* judged = ControlIn(&dialog, row.judged);
      ExpectAboveThePopup(judged, row.what);
      LetGoHeld();
      WaitUntil(
          [&] {
            LetThePopupLook();
            return !TransferShown();
          },
          "the popup gone after the load");
      ExpectAboveTheMainWindowOnly(judged, row.what);
      row.answer(dialog);
    });
    row.open();
    EXPECT_TRUE(opened) << "no dialog opened";
    LetGoHeld();
    WaitUntil([&] { return !TransferShown(); }, "the popup gone");
    WaitForIdleLink();
  }
}

// Two files loaded one behind the other: the popup stays until the second has been written, and the
// processor ends with the second. The processor keeps back its answer to the first file's last write
// until the second load is queued, and its answer to the second's last write until the popup has been
// looked at after the first load's end, whatever the machine's pace.
TEST_P(TransferPopupJourney, TwoFileLoadsKeepThePopupUntilTheSecondHasBeenWritten) {
  constexpr int kSecondGain = kBandGainZero + 30;
  StartProgram(GetParam());
  Save("first");
  TypeInto(GainField(), "3");
  WaitForIdleLink();
  Save("second");
  const LogMark mark = MarkLog();
  bool hiddenEarly = false;
  const auto watchThePopupUntil = [&](size_t lastWrites, const std::string& what) {
    WaitUntil(
        [&] {
          hiddenEarly = hiddenEarly || !TransferShown();
          return Requests(OutputWrite(OUTPUT_CHANNELS - 1), mark) >= lastWrites;
        },
        what);
  };
  HoldTheLastWrite();
  Load("first");
  watchThePopupUntil(1, "the first file's last write");
  HoldTheLastWrite();
  Load("second");
  LetGoHeld();
  watchThePopupUntil(2, "the second file's last write");
  LetThePopupLook();
  hiddenEarly = hiddenEarly || !TransferShown();
  LetGoHeld();
  WaitUntil([&] { return !TransferShown(); }, "the popup gone after the second file");
  EXPECT_FALSE(hiddenEarly) << "the popup went while the second file was written";
  WaitForIdleLink();
  EXPECT_EQ(Get16(Live(), OutputBandAt(kOutput, kBand, BAND_GAIN)), kSecondGain);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Transports, TransferPopupJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
