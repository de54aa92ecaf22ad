// Journeys through the program's close. A close asked for while an edit is still on its way to the
// processor (the close button, or the window manager's close of the main window) ends the program only
// once the processor holds the edit; when the processor goes away first, or refuses the edit's write or
// never answers it until the link gives up, a box says the edit may not have reached it before the
// program ends. The window manager's close of a window under a modal dialog is ignored: the
// dialog answered, the program runs on. Judged by what the emulator holds, the boxes shown, and whether
// the program still runs.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/Resource.h"
#include "res/ResourceApp.h"
#include "res/ResourceDialogs.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePresets.h"
#include "res/ResourceStrips.h"
#include "tests/link/LinkHostFixture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace journey {
namespace {

constexpr const char* kLostAtClose =
    "The processor did not confirm the last changes before the connection ended: they may not have reached it. They "
    "are not kept when the program closes.";

// The window manager's close of a window as the toolkit hands it on: through the platform window's close,
// which the toolkit's own filter of windows under a modal dialog lets through, and as a close event sent
// to the window itself.
void CloseAsTheWindowManager(CWnd* wnd) {
  QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
  if (!widget || !widget->windowHandle()) ADD_FAILURE() << "no window for the window manager to close";
  if (!widget || !widget->windowHandle()) return;
  widget->windowHandle()->close();
  QCloseEvent event;
  QCoreApplication::sendEvent(widget, &event);
}

enum class CloseBy { Button, WindowManager };

// What the processor does once the close has been asked for.
enum class Processor {
  Answers,  // answers the poll, then takes the edit
  Goes,     // goes away while the edit waits, the poll unanswered
  Refuses,  // answers the poll, then rejects every write of the edit's output block (and carries none out)
  Silent,   // answers the poll, then answers no write of the edit's output block (carried out or not)
};

struct CloseCase {
  const char* name;
  Transport transport;
  CloseBy by;
  Processor processor;
  size_t writes;  // Refuses and Silent: the writes of the edit's block the link sends before it gives up
};

// Output 1's band 2 is typed to +5 dB just after a status poll went out; the processor keeps back its
// answer to that poll until the close has been asked for, so the edit and the close come while the link
// waits for the answer however slowly the machine runs.
class EditOnItsWayJourney : public JourneyTest {
protected:
  static constexpr int kBand = 1;
  static constexpr int kTypedGain = kBandGainZero + 50;

  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    Put16(live, OutputBandAt(0, kBand, BAND_GAIN), kBandGainZero);
    emulator.Device().SetImage(0, live);
  }

  int LiveGain() const { return Get16(Live(), OutputBandAt(0, kBand, BAND_GAIN)); }
  // A write of output 1's block (the edit's band), whole or in pieces.
  static std::string EditWrite() { return "A1 write a=1 p=0 b=" + std::to_string(BLOCK_OUTPUT) + " i=0 "; }

  // The processor keeps back its answer to the next status poll until LetGoHeld; returns once that poll
  // has reached it.
  bool HoldTheNextPollsAnswer() {
    HoldReplyTo(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS, -1);
    return WaitUntil([&] { return Emu().Log().CountContaining("fault: hold") > 0; }, "the status poll's answer held");
  }

  void TypeTheEdit() {
    TypeInto(Control(IDC_OUT_BAND_GAIN_EDIT + kBand), "5", false);
    PressKey(VK_TAB);
  }

  void AskToClose(CloseBy by) {
    if (by == CloseBy::Button) Click(IDC_CLOSE);
    else CloseAsTheWindowManager(MainWindow());
  }

  // Over the network a silent processor is found only by the socket's receive time-out, which the rig
  // stretches past the hang guard and which a socket takes as it opens: set before the start, a sixth
  // of the guard still outlasts the poll's answer held while the edit is typed and the close asked
  // for, and the link sends the edit twice and gives it up well within the guard.
  void LetTheSocketFindASilentProcessor() {
    OverrideTimingBase(TimingId::TcpRecvTimeout, static_cast<DWORD>(pump::kHangGuardMs / 6 / kTimingScale));
  }

  // Every write of output 1's block is rejected, or left unanswered; the held poll is answered, so the
  // edit goes out and the link gives it up by its own limits. Over USB only the protocol's read wait
  // finds a silent processor: the reply waits go back to it.
  void FailTheEditsWrite(Processor processor) {
    const emu::EmuFaultKind kind = processor == Processor::Refuses ? emu::EmuFaultKind::Reject : emu::EmuFaultKind::Silence;
    emu::EmuFaultRule rule = Fault(kind, CMD_WRITE, 0);
    rule.block = BLOCK_OUTPUT;
    rule.preset = 0;
    Emu().Faults().Add(rule);
    if (processor == Processor::Silent) ResetTimingOverrides();
    LetGoHeld();
  }

  void ActAfterTheClose(Processor processor) {
    switch (processor) {
    case Processor::Answers: LetGoHeld(); break;
    case Processor::Goes: TakeProcessorAway(); break;
    case Processor::Refuses:
    case Processor::Silent: FailTheEditsWrite(processor); break;
    }
  }
};

class CloseWithEditJourney : public EditOnItsWayJourney, public ::testing::WithParamInterface<CloseCase> {};

// The close waits for the edit: the program ends with status 0 and the processor holds +5 dB under the
// name "Custom" the edit gave the live set, with no box. The poll is answered once the close has been
// asked for. When the processor goes away before it has the edit (the poll never answered), or the
// edit's write reaches it and is refused or left unanswered as often as the link sends it, the program
// still ends, after the box that says the processor did not confirm the edit; one gone or refusing
// lacks it.
TEST_P(CloseWithEditJourney, TheCloseCarriesOutTheEditOrSaysItWasLost) {
  const CloseCase& c = GetParam();
  if (c.processor == Processor::Silent && c.transport == Transport::Tcp) LetTheSocketFindASilentProcessor();
  StartProgram(c.transport);
  ASSERT_NE(LiveGain(), kTypedGain);
  ASSERT_TRUE(HoldTheNextPollsAnswer());
  TypeTheEdit();
  const LogMark typed = MarkLog();
  const int status = RunUntilTheProgramEnds(
      [&] {
        AskToClose(c.by);
        ActAfterTheClose(c.processor);
      },
      kWaitMs);
  EXPECT_EQ(status, 0) << "99: the program did not end";
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_EQ(ClaimsLeft(), 0u);
  if (c.processor == Processor::Refuses || c.processor == Processor::Silent) {
    EXPECT_EQ(Requests(EditWrite(), typed), c.writes) << "the edit's write did not reach the processor as often as sent";
  }
  if (c.processor == Processor::Goes || c.processor == Processor::Refuses) {
    EXPECT_NE(LiveGain(), kTypedGain) << "the processor holds the edit";
  }
  if (c.processor != Processor::Answers) {
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), kLostAtClose);
  } else {
    EXPECT_EQ(LiveGain(), kTypedGain) << "the processor holds " << BandGainText(LiveGain()) << " dB";
    EXPECT_EQ(Emu().Device().PresetName(0), "Custom") << "the edit renamed the live set";
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloseWithEditJourney,
    ::testing::Values(CloseCase{"WifiCloseButton", Transport::Tcp, CloseBy::Button, Processor::Answers, 0},
                      CloseCase{"UsbCloseButton", Transport::Hid, CloseBy::Button, Processor::Answers, 0},
                      CloseCase{"WifiWindowManager", Transport::Tcp, CloseBy::WindowManager, Processor::Answers, 0},
                      CloseCase{"WifiCloseButtonProcessorGoes", Transport::Tcp, CloseBy::Button, Processor::Goes, 0},
                      CloseCase{"UsbWindowManagerProcessorGoes", Transport::Hid, CloseBy::WindowManager, Processor::Goes, 0},
                      // The network link sends a frame twice; USB writes a rejected frame again up to the
                      // engine's limit of rejects, and gives a silent processor up at the first read wait.
                      CloseCase{"WifiCloseButtonProcessorRefuses", Transport::Tcp, CloseBy::Button, Processor::Refuses, 2},
                      CloseCase{"UsbWindowManagerProcessorRefuses", Transport::Hid, CloseBy::WindowManager, Processor::Refuses, 3},
                      CloseCase{"WifiWindowManagerProcessorSilent", Transport::Tcp, CloseBy::WindowManager, Processor::Silent, 2},
                      CloseCase{"UsbCloseButtonProcessorSilent", Transport::Hid, CloseBy::Button, Processor::Silent, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// While the close waits, the version dialog is opened; the poll is answered only then, the edit reaches
// the processor and the link goes idle with the dialog still open. The program ends only once the
// dialog is answered: nothing is destroyed under it.
TEST_F(EditOnItsWayJourney, ACloseThatWaitedEndsTheProgramOnlyAfterADialogOpenedMeanwhile) {
  StartProgram(Transport::Tcp);
  ASSERT_TRUE(HoldTheNextPollsAnswer());
  TypeTheEdit();
  bool runningUnderTheDialog = false;
  OnNextDialog([&](CDialog& version) {
    EXPECT_EQ(version.GetTemplateId(), IDD_VERSION);
    LetGoHeld();
    WaitUntil([&] { return LiveGain() == kTypedGain && Emu().Device().PresetName(0) == "Custom"; }, "the edit on the processor");
    WaitForIdleLink(2);
    GuiTest::RunPending();
    runningUnderTheDialog = MainWindow() != nullptr && version.IsWindowVisible();
    ClickBoxButton(version, IDC_VERSION_QUIT);
  });
  const int status = RunUntilTheProgramEnds(
      [&] {
        Click(IDC_CLOSE);
        ChooseNextMenuItem("About(A)");
        Click(IDC_MENU_SYSTEM);
        LetGoHeld();  // the close goes on even when no dialog came
      },
      kWaitMs);
  EXPECT_TRUE(runningUnderTheDialog) << "the program closed under the dialog";
  EXPECT_EQ(status, 0) << "99: the program did not end";
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_EQ(LiveGain(), kTypedGain);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// The modal dialogs the window manager's close of the main window comes under, each opened through the
// windows.
enum class Under { ConnectQuestion, FactoryReset, OutputMap, LeftRightLink, Version, RecallPicker, StoreNameEntry, DeleteQuestion };

struct ModalCase {
  const char* name;
  Under under;
  UINT dialog;  // its template
  int answer;   // the button that answers it (Cancel, No, or its only way out)
};

class StillRunningJourney : public JourneyTest {
protected:
  // Once what was posted meanwhile has been handled, and again with the link idle, the program runs:
  // its main window shown and enabled.
  void ExpectStillRunning() {
    GuiTest::RunPending();
    ASSERT_NE(MainWindow(), nullptr) << "the program ended";
    WaitForIdleLink();
    ASSERT_NE(MainWindow(), nullptr) << "the program ended";
    EXPECT_TRUE(MainWindow()->IsWindowVisible());
    EXPECT_TRUE(MainWindow()->IsWindowEnabled());
  }
};

class ModalCloseJourney : public StillRunningJourney, public ::testing::WithParamInterface<ModalCase> {
protected:
  // Outputs 1 and 2 are the front-left and front-right tweeter, so L/R has a pair to offer.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    emulator.Device().SetItem(ITEM_SPK_TYPE_LOW, {1, 7, 0, 0, 0, 0, 0, 0});
  }

  // Opens the case's dialog through the windows, with the scripts of the dialogs on the way queued.
  void OpenTheDialog() {
    switch (GetParam().under) {
    case Under::ConnectQuestion: {
      EditWithoutALink();
      const LogMark mark = MarkLog();
      OnNextDialog(UnderTheClose());
      Click(IDC_CONNECT);
      WaitForReadBack(mark);
      break;
    }
    case Under::FactoryReset: OpenFromSystemMenu("Restore factory settings"); break;
    case Under::OutputMap: OpenWithButton(IDC_OUTPUT_MAP); break;
    case Under::LeftRightLink: OpenWithButton(IDC_LR_LINK); break;
    case Under::Version: OpenFromSystemMenu("About(A)"); break;
    case Under::RecallPicker: OpenWithButton(IDC_RECALL); break;
    case Under::StoreNameEntry:
      OnNextDialog(Picker([this] { Click(PRESET_BUTTON_BASE + 2); }));
      OpenWithButton(IDC_STORE);
      break;
    case Under::DeleteQuestion:
      OnNextDialog(Picker([this] { RightClick(PRESET_BUTTON_BASE + 4); }));
      OpenWithButton(IDC_RECALL);
      break;
    }
  }

  // The case's dialog: the window manager closes the main window while it is open, then the dialog is
  // answered.
  DialogScript UnderTheClose() {
    return [this](CDialog& dialog) {
      EXPECT_EQ(dialog.GetTemplateId(), GetParam().dialog);
      CloseAsTheWindowManager(MainWindow());
      GuiTest::RunPending();
      m_openAfterTheClose = dialog.IsWindowVisible() != FALSE;
      ClickBoxButton(dialog, GetParam().answer);
    };
  }
  // A picker opened with its title button: inside runs in it, then its button closes it.
  static DialogScript Picker(const std::function<void()>& inside) {
    return [inside](CDialog& picker) {
      EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
      inside();
      ClickBoxButton(picker, IDOK);
    };
  }
  void OpenWithButton(int button) {
    OnNextDialog(UnderTheClose());
    Click(button);
  }
  void OpenFromSystemMenu(const std::string& item) {
    OnNextDialog(UnderTheClose());
    ChooseNextMenuItem(item);
    Click(IDC_MENU_SYSTEM);
  }
  // The link closed with the connect button and a band edited without it: the next link asks.
  void EditWithoutALink() {
    Click(IDC_CONNECT);
    WaitUntil([] { return g_nLinkType == LINK_NONE; }, "the link closed");
    TypeInto(IDC_OUT_BAND_GAIN_EDIT, "3");
  }

  bool m_openAfterTheClose = false;
};

// The close sent as the window manager sends it while the dialog is open: the dialog stays until it is
// answered, and after the answer the program still runs, its main window shown.
TEST_P(ModalCloseJourney, AWindowManagersCloseUnderAModalDialogIsIgnored) {
  StartProgram(Transport::Tcp);
  OpenTheDialog();
  EXPECT_TRUE(m_openAfterTheClose) << "the dialog went with the close";
  ExpectStillRunning();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ModalCloseJourney,
    ::testing::Values(ModalCase{"ConnectQuestion", Under::ConnectQuestion, IDD_MESSAGEBOX, IDCANCEL},
                      ModalCase{"FactoryReset", Under::FactoryReset, IDD_INIT, IDCANCEL},
                      ModalCase{"OutputMap", Under::OutputMap, IDD_REMAP, IDCANCEL},
                      ModalCase{"LeftRightLink", Under::LeftRightLink, IDD_ALL_LINK, IDCANCEL},
                      ModalCase{"Version", Under::Version, IDD_VERSION, IDC_VERSION_QUIT},
                      ModalCase{"RecallPicker", Under::RecallPicker, IDD_LOAD_SAVE, IDOK},
                      ModalCase{"StoreNameEntry", Under::StoreNameEntry, IDD_SAVE_NAME, IDCANCEL},
                      ModalCase{"DeleteQuestion", Under::DeleteQuestion, IDD_MESSAGEBOX, IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

class PopupCloseJourney : public StillRunningJourney {};

// The "Data transmission" popup closed as the window manager closes it while a recall from the RECALL
// picker runs: the picker is the modal dialog the popup stands over, so the close is ignored; once the
// recall has ended and the picker is closed, the program still runs.
TEST_F(PopupCloseJourney, TheTransferPopupsCloseUnderTheRecallPickerIsIgnored) {
  StartProgram(Transport::Tcp);
  // The processor answers the recall's last read only after the close, so the close falls within the
  // recall however slowly the machine runs.
  HoldReplyTo(CMD_READ, BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1);
  const LogMark mark = MarkLog();
  bool recallSeen = false;
  OnNextDialog([&](CDialog& picker) {
    EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
    Click(PRESET_BUTTON_BASE + 1);
    WaitUntil([&] { return Requests(BlockRead(BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1), mark) > 0; }, "the recall's last read");
    const CDialog* popup = TopLevelDialog(IDD_DISPLAY);
    recallSeen = popup && popup->IsWindowVisible();
    CloseAsTheWindowManager(TopLevelDialog(IDD_DISPLAY));
    LetGoHeld();
    WaitForReadBack(mark, 1);
    ClickBoxButton(picker, IDOK);
  });
  Click(IDC_RECALL);
  ASSERT_TRUE(recallSeen);
  ExpectStillRunning();
}

}  // namespace
}  // namespace journey
