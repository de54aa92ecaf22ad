// The journeys' rig: the real program (its start, document, frames and view) against the device
// emulator, driven only through windows the way a user drives it, and judged by what the emulator
// received and holds.
//
// One program start per test (each test gets fresh settings, folders, emulator and globals):
//   StartProgram(Transport::Tcp)     emulator on 127.0.0.1 (port through TAVRO_MODULE_IP/PORT), no USB device
//   StartProgram(Transport::Hid)     emulator behind the fake HID backend, no module reachable
// StartProgram waits for the auto-connect, the handshake and the read-back of the live set.
//
// Acting (every call pumps until the program is idle again):
//   Control(id)                      the control with the id in the open dialogs (innermost first), then
//                                    in the main window with its pages and strips, then in other shown
//                                    windows; a shown control before a hidden one; null when none
//   Click(id) / DoubleClick(id) / RightClick(id), and the same taking a CWnd*
//   TypeInto(id, "12.5")             double click (selects all), types the characters, presses Enter
//                                    (TypeInto(id, text, false) leaves the Enter out)
//   PressKey(VK_TAB)                 a key (and its character) for the focus window
//   Drag(wnd, from, to)              left button pressed at from, moved in steps, released at to (client points)
//   ChooseFromDropList(button, "24dB/Oct")  a click on a drop-list button, then on the row of its list
//   ChooseNextMenuItem("Default")    the next popup menu the program tracks is answered with this item;
//                                    an item missing or greyed fails the test and dismisses the menu
//   AnswerNextFileDialog(path)       the next file dialog chooses this path ("" cancels); an unexpected
//                                    file dialog fails the test and is cancelled
//   AnswerNextFileDialog(path, meanwhile)  the same, meanwhile run while the dialog stands open
//   OnNextDialog(script)             the next modal dialog runs the script (inside its modal loop); a
//                                    dialog still open after its script fails the test and is cancelled
// Message boxes that no script takes are recorded and answered with their OK (or only) button;
// BoxTexts() lists every box shown, scripted or not. AnswerNextBox(text, IDOK) expects the next box
// and clicks its button; ClickBoxButton answers a box from a script; LeaveTheLinkAndCutBoxesOpen
// finds the link's timed box gone and the box after it still up once a timed box's period has passed.
//
// Judging:
//   WaitUntil(cond, "what")          pumps messages and the window timers' clock until cond holds;
//                                    false (with a test failure naming what) after the bound
//   WaitForIdleLink()                waits for three status polls: everything queued has gone out
//   WaitWithoutPumping(prefix, mark, "what")  the window busy, as on a loaded machine: waits until the
//                                    emulator has received such a request since the mark, turning no
//                                    message loop, so what the link posts meanwhile waits its turn
//   Live(), Stored(n), Item(n)       the emulator's live set, stored preset n and system item n
//   Requests(prefix, MarkLog())      requests the emulator received since a mark
//   RequestFrames(prefix, MarkLog()) the same requests as decoded frames (their payloads)
//   LiveNamesWritten(MarkLog())      the live preset names (item 0 of the live set) written since a mark
//   ConnectAndAnswer(IDOK)           the connect button's link, its question answered once the link is
//                                    idle; what was written while it stood open
//   Emu()                            the emulator itself (mute timeline, faults, TCP and HID front ends)
//   HoldReplyTo(CMD_READ, block, item, preset) / LetGoHeld()
//                                    the processor keeps back its answer to the next such request, and all
//                                    after it, until let go: a user's act then falls within the transfer
//                                    however slowly the machine runs
//   PrepareEmulator (override)       sets up the processor a journey meets, before the program starts
//   RunUntilTheProgramEnds(act, ms)  runs the program's loop with act until the program ends (0) or the
//                                    bound passes (99): a close that must end the program
//
// Every journey ends with the emulator's strict checker having found no violation (checked at the
// tear-down). The tear-down closes the main window as the window manager does, ends the program and
// the emulator, and fails the test when a thread or a held lock file is left behind; the settings and
// lock folders are the test's own and go with it (a journey that closes the program itself checks
// ClaimsLeft()). User-interface (test main) thread only.
#pragma once

#include "platform/devices/ReachProbe.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Shell.h"
#include "platform/gui/Wnd.h"
#include "tests/app/AppTestEnv.h"
#include "tests/support/PumpUntil.h"
#include "tools/emulator/Emulator.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace journey {

enum class Transport { Tcp, Hid };

// Bytes of a parameter image: 16-bit little-endian values and the place of a field of output n's record.
int Get16(const std::vector<BYTE>& image, size_t at);
void Put16(std::vector<BYTE>& image, size_t at, int value);
size_t OutputAt(int output, size_t field);
// The place of a field of band b of output n's record (BAND_FREQ, BAND_GAIN, ...).
size_t OutputBandAt(int output, int band, size_t field);
// A band's gain code of 0 dB (codes step 0.1 dB), and a code as the band rows show it ("3.5", "-2.0").
inline constexpr int kBandGainZero = 600;
std::string BandGainText(int code);
// Writes the input names the program gives its inputs in every set it writes ("Music 1" to "Music 4"),
// as a processor it has tuned before holds them, so whole sets compare byte for byte.
void NameInputsAsTheProgramDoes(std::vector<BYTE>& image);
// Gives the processor this live set and every stored preset made from it, stored preset n apart in
// output n's delay (24 * n samples), so a recall or a read of each shows which preset it read.
void SetLiveAndStoredApartInDelay(emu::CEmulator& emulator, const std::vector<BYTE>& live);

// The box of a Save All whose reads ended with the link before its file at path was written; existed:
// a file of that name was there before.
std::string UnwrittenAllPresetsFileBox(const std::string& path, bool existed);

// A place in the emulator's log: counts taken since a mark see only what the emulator received after
// it (the log holds a bounded number of entries and the link polls all the time).
struct LogMark {
  DWORD ms = 0;     // the newest entry's time
  size_t atMs = 0;  // entries of that time already logged
};

inline const char* TransportName(Transport t) { return t == Transport::Tcp ? "Tcp" : "Hid"; }

// Runs the program's loop until the program ends (0) or the bound passes (99); act runs first, inside the
// loop, as a user's acts come while it runs.
int RunUntilTheProgramEnds(const std::function<void()>& act, int boundMs);

class JourneyTest : public AppSettingsTest {
public:
  using DialogScript = std::function<void(CDialog& dialog)>;

protected:
  // The link's time constants are scaled by this (a read wait of 2 s becomes 100 ms).
  static constexpr double kTimingScale = 0.05;
  static constexpr int kWaitMs = static_cast<int>(pump::kHangGuardMs);
  // The link's reply limits (unscaled) while a journey runs: a reply the processor holds back
  // (HoldReplyTo) waits for the user's acts, which a loaded machine may stretch up to the hang guard,
  // so the limits outlast twice that, scaled.
  static constexpr DWORD kHeldReplyRoomMs = static_cast<DWORD>(2 * pump::kHangGuardMs / kTimingScale);

  void SetUp() override;
  void TearDown() override;

  // Starts the emulator and the program; language 1 stores "Chinese" as the program's setting first.
  // Fails the test when the read-back of the live set does not finish.
  void StartProgram(Transport transport, int language = 0);
  // Called by StartProgram with the emulator made and before the program starts: a journey sets up the
  // processor it meets here (images, items, faults).
  virtual void PrepareEmulator(emu::CEmulator&) {}
  // Called before the emulator is made: a journey sets up how the processor behaves (timings).
  virtual void ConfigureEmulator(emu::EmuConfig&) {}
  LogMark MarkLog() const;
  // Waits until the emulator has been asked for the last block of a read-back of the preset (0: the
  // live set) since the mark and the transfer popup has gone.
  bool WaitForReadBack(LogMark since = {}, int preset = 0);
  // The processor keeps back its answer to the next request with this command, block, item (the
  // channel of a block) and preset (or to the nth such from now on), and everything it would send after
  // it, until LetGoHeld. The link's reply limits have room for it (SetUp); the tear-down lets go.
  void HoldReplyTo(BYTE command, int block, int item, int preset, int nth = 0);
  // The processor answers such requests (piece -1: any) as the fault shapes them, this many times (-1:
  // every time; nth not 0: the nth such request only) until its faults are cleared.
  void ShapeReplies(emu::EmuFaultKind kind, BYTE command, int block, int item, int preset, int piece = -1,
                    int times = -1, int nth = 0);
  void LetGoHeld();
  // Waits until the emulator has received this many status polls from now on. The link polls only
  // while nothing is queued or pending, so whatever the program had to send has gone out by then.
  bool WaitForIdleLink(int polls = 3);

  CWnd* MainWindow() const;
  CWnd* Control(int id) const;
  void Click(int id);
  void Click(CWnd* wnd);
  void DoubleClick(int id);
  void DoubleClick(CWnd* wnd);
  void RightClick(int id);
  void TypeInto(int id, const std::string& text, bool pressEnter = true);
  void TypeInto(CWnd* field, const std::string& text, bool pressEnter = true);
  void PressKey(UINT virtualKey, UINT ch = 0);
  void Drag(CWnd* wnd, CPoint from, CPoint to, int steps = 8);
  // Where a bitmap slider shows its thumb (client point), and a drag of that thumb to the place of
  // another position of the slider.
  static CPoint SliderThumb(CWnd* slider);
  // Where the response graph shows the handle of equaliser band n (client point).
  static CPoint BandHandle(CWnd* graph, int band);
  void DragSliderTo(CWnd* slider, int pos);
  // The control with the id inside one window (a strip, a page); a shown one first.
  static CWnd* ControlIn(CWnd* root, int id);
  // The top-level window made from the dialog template (shown or hidden: the transfer popup), or null.
  static CDialog* TopLevelDialog(UINT templateId);
  // The child dialogs of the main window made from the template, left to right (the output strips).
  std::vector<CWnd*> ChildDialogs(UINT templateId) const;
  void ChooseNextMenuItem(const std::string& text);
  // FILE, then the menu item ("Save As PC Presets File(S)", "Load PC Presets File(O)", ...), its file
  // dialog answered with the path.
  void ThroughFileMenu(const std::string& item, const std::string& path);
  // Opens a drop-list button (a slope list, a source list) with a click and clicks the row with the
  // text in the list it drops; a missing row fails the test.
  void ChooseFromDropList(CWnd* button, const std::string& row);
  void OnNextDialog(DialogScript script);
  // The next file dialog the program opens answers this path (an empty path: Cancel); the requests
  // the program made (open or save, title, file name) are kept in FileDialogs().
  void AnswerNextFileDialog(const std::string& path, std::function<void()> meanwhile = {});
  const std::vector<FileDialogRequest>& FileDialogs() const { return m_fileDialogs; }
  // The next modal dialog must be a message box with this text; its button (IDOK for OK and YES,
  // IDCANCEL for Cancel and NO) is clicked.
  void AnswerNextBox(const std::string& text, int button);
  // A time well past a timed box's period (2000 or 2001 ms) on the window timers' clock.
  static constexpr UINT kPastTimedBoxMs = 2500;
  // The next two boxes are each left open while the window timers' clock passes a timed box's period:
  // the first, the link's own failure box, must have closed itself by then; the second, the box of what
  // the link cut off, must still be up saying what it said when it opened, and its OK is then clicked.
  void LeaveTheLinkAndCutBoxesOpen();
  static std::string BoxText(CDialog& box);
  static bool IsMessageBox(const CDialog& dialog);
  // Clicks a button of the dialog (IDOK, IDCANCEL or any control id) as a user does.
  static void ClickBoxButton(CDialog& dialog, int id);
  const std::vector<std::string>& BoxTexts() const { return m_boxTexts; }
  // Text of a window (a field, a label) as shown.
  static std::string TextOf(CWnd* wnd);

  // Saves the main window (with its pages and strips) as a PNG, for a look at what a journey left.
  bool GrabMainWindow(const std::string& path) const;

  bool WaitUntil(const std::function<bool()>& done, const std::string& what, int timeoutMs = kWaitMs);
  // Waits until the emulator has received a request starting with the prefix since the mark, without
  // delivering a message or a timer: the interface thread stays busy, as on a loaded machine where the
  // link worker goes on with the queue before the program takes in what it posted. The link sends a
  // request only once it has taken the reply before it, so the request after a read tells that the read's
  // reply has been stored. Bounded by the hang guard (false, with a test failure naming what).
  bool WaitWithoutPumping(const std::string& prefix, LogMark since, const std::string& what);

  emu::CEmulator& Emu() { return *m_emulator; }
  std::vector<BYTE> Live() const { return m_emulator->Device().Image(0); }
  std::vector<BYTE> Stored(int preset) const { return m_emulator->Device().Image(preset); }
  std::vector<BYTE> Item(int item) const { return m_emulator->Device().Item(item); }
  // Requests the emulator received (since the mark) whose decoded text starts with the prefix.
  size_t Requests(const std::string& prefix, LogMark since = {}) const;
  // The decoded frames of those requests (a request the emulator could not decode whole is left out).
  std::vector<emu::EmuFrame> RequestFrames(const std::string& prefix, LogMark since = {}) const;
  // The reads the processor was asked for since the mark other than the link's status polls, as the
  // emulator decoded them (one look at its log: the link polls all the time).
  std::vector<std::string> ReadsBesidesPolls(LogMark since) const;
  // The live preset names (item 0 of preset 0) the processor was sent since the mark, in order.
  std::vector<std::string> LiveNamesWritten(LogMark since) const;
  // What a link opened on settings made without one met at its question "Send the program's settings
  // to the processor?".
  struct ConnectQuestion {
    bool asked = false;                       // the box that came was that question
    std::vector<std::string> namesWhileOpen;  // live names written since the click, the link idle
    LogMark answered;                         // the log at the answer
  };
  // Clicks the connect button and answers the question (IDOK Yes, IDCANCEL No) once the link is idle
  // behind it; fails the test when it does not come.
  ConnectQuestion ConnectAndAnswer(int button);
  // The same for a link that open opens otherwise (a processor plugged in again).
  ConnectQuestion OpenLinkAndAnswer(int button, const std::function<void()>& open);
  // The processor goes away: its listener stops (its port kept for its return) or it is unplugged.
  void TakeProcessorAway();
  // The same, and waits until the program has closed the link and shown a box about it.
  void LoseTheProcessor();
  // The processor comes back where it went: its listener starts again, or it is plugged in again.
  void BringProcessorBack();
  // It comes back and a link opens to it (over the network with a click on LINK) and reads it back.
  void ConnectAgain();
  // It comes back and the next link's question is answered with the button.
  ConnectQuestion ConnectAgainAnswering(int button);
  // The box is that question.
  static bool IsSendQuestion(CDialog& box);
  // A name is among the names.
  static bool Holds(const std::vector<std::string>& names, const std::string& name);
  // The prefix of a read of a whole block of the live set (BLOCK_INPUT or BLOCK_OUTPUT, channel).
  static std::string BlockRead(int block, int channel, int preset = 0);
  // Where two images differ, by record ("output 3 +250: 0x26 != 0x58"), for failure messages.
  static std::string ImageDiff(const std::vector<BYTE>& a, const std::vector<BYTE>& b);
  // Device claims in the program's settings (each running copy claims the processor it opened).
  static size_t ClaimsLeft();
  // Fails the test when the emulator's strict checker found a violation; lists them.
  void ExpectNoViolation() const;

  Transport m_transport = Transport::Hid;

private:
  std::vector<emu::EmuLogEntry> RequestsSince(const std::string& prefix, LogMark since) const;
  // The last lines of the emulator's log, for a failed wait's message.
  std::string LogTail() const;
  void InstallHooks();
  void RemoveHooks();
  void OnModal(CDialog& dialog);
  unsigned OnPopupMenu(const class CMenu& menu);
  void AdvanceClock();
  void ExpectNothingLeftBehind();
  static void ClearPendingQuit();

  std::unique_ptr<emu::CEmulator> m_emulator;  // made by StartProgram
  std::unique_ptr<IReachProbe> m_probe;
  std::deque<DialogScript> m_dialogScripts;
  std::deque<std::string> m_menuChoices;
  struct FileAnswer {
    std::string path;
    std::function<void()> meanwhile;  // run inside the dialog before the path is chosen
  };
  std::deque<FileAnswer> m_fileAnswers;
  std::vector<FileDialogRequest> m_fileDialogs;
  std::vector<CDialog*> m_openDialogs;
  std::vector<std::string> m_boxTexts;
  bool m_started = false;
  size_t m_threadsBefore = 0;
  long long m_clockMark = 0;
  WORD m_awayPort = 0;  // the port the processor's listener left (TakeProcessorAway)
};

}  // namespace journey
