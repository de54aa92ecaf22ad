/*
 * Drives the whole program under test against an emulated processor, acting as a user would.
 * JourneyTest starts the program with the emulator reachable over TCP or a fake USB backend, finds
 * shown controls by id and sends them synthetic mouse and key messages. Modal dialogs, popup menus
 * and file dialogs are answered through hooks that take answers, in order, from queues the journey
 * fills before it acts. What reached the processor is judged from the emulator's request log,
 * counted from a LogMark taken before an action. Tear-down closes the program and checks that no
 * threads, held lock files, unused answers or protocol violations remain.
 */
#include "tests/journeys/JourneyRig.h"

#include "app/Narvel.h"
#include "controls/BitmapSlider.h"
#include "controls/CFStatic.h"
#include "controls/DropList.h"
#include "link/NetTarget.h"
#include "link/UsbClaims.h"
#include "model/Filter.h"
#include "model/GlobalData.h"
#include "model/KTVEQ.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/Settings.h"
#include "platform/devices/ReachProbe.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/Menu.h"
#include "platform/gui/WndWidget.h"
#include "res/Resource.h"
#include "res/ResourceApp.h"
#include "tests/link/LinkHostFixture.h"
#include "tests/support/PumpUntil.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

namespace journey {

namespace {

// The module answers the reachability probe while the emulator's module is up on loopback; nothing
// else does.
class CEmulatorProbe : public IReachProbe {
public:
  // Holds a reference, so the emulator must outlive every Probe call; StartProgram makes both and
  // installs the probe with SetReachProbe.
  explicit CEmulatorProbe(emu::CEmulator& emulator) : m_emulator(emulator) {}
  bool Probe(const std::string& address, DWORD) override {
    return address == "127.0.0.1" && m_emulator.Tcp().AnswersPing();
  }

private:
  emu::CEmulator& m_emulator;
};

using Clock = std::chrono::steady_clock;

// Steady-clock milliseconds never go backwards, so AdvanceClock never sees a negative step from a
// wall-clock change.
long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// Reads each thread's name from /proc/self/task/<tid>/comm and strips the trailing newline; a
// thread whose file cannot be read still appears, with an empty name.
std::vector<std::string> ThreadNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    if (FILE* f = std::fopen((entry.path() / "comm").c_str(), "r")) {
      char buffer[64] = {};
      if (std::fgets(buffer, sizeof buffer, f)) name = buffer;
      std::fclose(f);
    }
    if (!name.empty() && name.back() == '\n') name.pop_back();
    names.push_back(name);
  }
  return names;
}

// The thread sanitizer starts its own background thread, named as the process, when the process starts
// its first thread, and keeps it to the end. One thread started and joined before the first count has it
// running in every count, so it is never taken for a thread the program left behind.
void StartSanitizerThread() {
  // call_once makes this happen once per process, however many tests call ThreadCount.
  static std::once_flag once;
  std::call_once(once, [] { std::thread([] {}).join(); });
}

// Threads of the program and the emulator; Qt's own pool (image conversion) keeps idle workers for a
// while and is not counted.
size_t ThreadCount() {
  StartSanitizerThread();
  size_t n = 0;
  // The comparison adds 1 for each name other than the pool's, so threads with empty names are
  // counted too.
  for (const std::string& name : ThreadNames()) n += name != "Thread (pooled)";
  return n;
}

// The centre in client coordinates, the point every click below is sent to.
CPoint Centre(CWnd* wnd) {
  CRect rc;
  wnd->GetClientRect(&rc);
  return rc.CenterPoint();
}

// Visible as a user sees it: the window and every parent shown.
bool IsShown(CWnd* wnd) {
  // Walks up through the parents; the top-level window, which has no parent, ends the loop.
  for (CWnd* w = wnd; w; w = w->GetParent())
    if (!w->IsWindowVisible()) return false;
  return true;
}

// A slider runs along its longer side, as it shows.
bool IsUpright(CWnd* slider) {
  // A square slider counts as lying flat.
  CRect rc;
  slider->GetClientRect(&rc);
  return rc.Height() > rc.Width();
}

// Every child control with the id below root (pages and strips reuse ids, so the shown one is chosen).
void FindAll(CWnd* root, int id, std::vector<CWnd*>& hits) {
  if (!root) return;
  // Depth-first, parent before children; the WS_CHILD test keeps out a top-level window that
  // happens to carry the same id.
  if (root->GetDlgCtrlID() == id && (root->GetStyle() & WS_CHILD)) hits.push_back(root);
  for (CWnd* child : root->GetChildren()) FindAll(child, id, hits);
}

// Drops every '&', so a menu text "&Open" compares as "Open"; a doubled "&&" loses both
// characters.
std::string Unaccelerated(const CString& text) {
  std::string out;
  for (char c : text.str())
    if (c != '&') out += c;
  return out;
}

// The Unicode code points of UTF-8 text.
std::vector<UINT> CodePoints(const std::string& text) {
  std::vector<UINT> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    UINT cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

// Reads a signed little-endian 16-bit value: bytes 18 FF give 0xFF18, which is -232. -99999 lies
// outside the 16-bit range, so a read past the image's end never equals a stored value.
int Get16(const std::vector<BYTE>& image, size_t at) {
  return at + 1 < image.size() ? static_cast<int16_t>(image[at] | (image[at + 1] << 8)) : -99999;
}

// Writes the low 16 bits little-endian, so -1 becomes FF FF; at() throws std::out_of_range when
// either byte is past the end.
void Put16(std::vector<BYTE>& image, size_t at, int value) {
  image.at(at) = static_cast<BYTE>(value & 0xFF);
  image.at(at + 1) = static_cast<BYTE>((value >> 8) & 0xFF);
}

// Byte offset of a field inside one output's record: records follow each other from IMG_OUTPUT,
// each sizeof(OUTPUT_CHANNEL_RECORD) long.
size_t OutputAt(int output, size_t field) {
  return IMG_OUTPUT + static_cast<size_t>(output) * sizeof(OUTPUT_CHANNEL_RECORD) + field;
}

// The band's offset within the output record is added to the field before OutputAt places it in
// the image.
size_t OutputBandAt(int output, int band, size_t field) { return OutputAt(output, BandOffset(band) + field); }

// The code counts tenths from kBandGainZero, printed with one decimal: kBandGainZero + 15 gives
// "1.5", kBandGainZero - 3 gives "-0.3".
std::string BandGainText(int code) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", (code - kBandGainZero) * 0.1);
  return text;
}

// Posts act to run once the fresh event loop is running and returns that loop's exit code, or 99
// if boundMs passes before the program quits.
int RunUntilTheProgramEnds(const std::function<void()>& act, int boundMs) {
  QTimer::singleShot(0, qApp, act);
  // The bound goes with the call: a timer left behind would end a later journey's dialogs.
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  bound.start(boundMs);
  return QCoreApplication::exec();
}

// Writes "Music 1", "Music 2" and so on into each input's name field. Only the characters are
// copied, with no terminating zero, so bytes after the name keep what the image held.
void NameInputsAsTheProgramDoes(std::vector<BYTE>& image) {
  for (int ch = 0; ch < INPUT_CHANNELS; ++ch) {
    const std::string name = "Music " + std::to_string(ch + 1);
    std::copy(name.begin(), name.end(), image.begin() + static_cast<long>(IMG_INPUT + ch * sizeof(INPUT_CHANNEL_RECORD) + IN_NAME));
  }
}

// Preset 0 gets the live image; preset n differs from it only in output n-1's delay, set to 24 *
// n. So preset 1 holds 24 on output 0 and preset 2 holds 48 on output 1, which tells every stored
// preset apart from the live one and from the others.
void SetLiveAndStoredApartInDelay(emu::CEmulator& emulator, const std::vector<BYTE>& live) {
  emulator.Device().SetImage(0, live);
  for (int n = 1; n < PRESET_COUNT; ++n) {
    std::vector<BYTE> image = live;
    Put16(image, OutputAt(n - 1, OUT_DELAY), 24 * n);
    emulator.Device().SetImage(n, image);
  }
}

// The box text expected when saving all presets fails; the last sentence is added only when a file
// of that name already existed.
std::string UnwrittenAllPresetsFileBox(const std::string& path, bool existed) {
  std::string text = "The presets were not saved: the file \"" + path +
                     "\" was not written. The connection ended before every stored preset was read.";
  if (existed) text += " The file of that name that was there before is left as it was.";
  return text;
}

// XDG_RUNTIME_DIR is pointed at a folder made for this test before anything runs. The thread count
// is taken before the program starts, as the baseline ExpectNothingLeftBehind compares against.
void JourneyTest::SetUp() {
  AppSettingsTest::SetUp();
  const std::string runtime = MakeFolder("run");
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  m_threadsBefore = ThreadCount();
  ResetLinkHostState(kTimingScale);
  // The journeys judge what reaches the processor, not when a limit strikes: a reply that comes late
  // on a loaded machine must not send the link into its recovery (a reconnect, a frame sent twice).
  // The emulator always answers, and what it holds back is let go before the tear-down's stop, so the
  // socket's long receive time-out never holds a stop back. Journeys through a lost link take the
  // protocol's limits back.
  GiveRepliesRoom(kHeldReplyRoomMs);
  OverrideTimingBase(TimingId::TcpRecvTimeout, kHeldReplyRoomMs);
}

// Held replies are let go first so a link waiting on one can stop. The program is closed and its
// pending events run before ExitInstance. Hooks are removed and checked before the emulator is
// destroyed, and the emulator is gone before threads are counted, so its own threads do not count
// as left behind.
void JourneyTest::TearDown() {
  if (m_emulator) m_emulator->Faults().LetGoHeld();
  if (m_started) {
    if (CWnd* main = MainWindow()) main->SendMessage(WM_CLOSE);
    GuiTest::RunPending();
    theApp.ExitInstance();
    m_started = false;
    ClearPendingQuit();
  }
  RemoveHooks();
  ExpectNoViolation();
  m_emulator.reset();
  SetReachProbe(nullptr);
  m_probe.reset();
  ::unsetenv("TAVRO_MODULE_IP");
  ::unsetenv("TAVRO_MODULE_PORT");
  SetNetTarget(GetFactoryDeviceIp(), GetFactoryNetPort());
  ExpectNothingLeftBehind();
  ResetTimingOverrides();
  SetTimingScale(1.0);
  g_nLinkType = LINK_NONE;
  AppSettingsTest::TearDown();
}

void JourneyTest::ClearPendingQuit() { GuiTest::ClearPendingQuit(); }

// A nonzero language stores Chinese in the settings before InitInstance reads them. Port 0 lets
// the system choose a free TCP port, which TcpPort then reports. The clock mark is set just after
// InitInstance, so the first AdvanceClock counts only time since the start. The call returns once
// the live set has been read back, or early on a failed ASSERT.
void JourneyTest::StartProgram(Transport transport, int language) {
  m_transport = transport;
  ClearPendingQuit();
  if (language) CSettingsStore::Instance().SetString(Key("DspMcu"), "Language", "Chinese");
  emu::EmuConfig config;
  config.replyDelayMs = 0;
  ConfigureEmulator(config);
  m_emulator = std::make_unique<emu::CEmulator>(config, transport == Transport::Hid);
  // The fake backend stands in for USB in every journey, with the processor plugged only when it is
  // the journey's transport: no test reaches a real device.
  m_emulator->InstallHid();
  PrepareEmulator(*m_emulator);
  m_probe = std::make_unique<CEmulatorProbe>(*m_emulator);
  SetReachProbe(m_probe.get());
  ::setenv("TAVRO_MODULE_IP", "127.0.0.1", 1);
  if (transport == Transport::Tcp) {
    ASSERT_TRUE(m_emulator->StartTcp(0));
    ::setenv("TAVRO_MODULE_PORT", std::to_string(m_emulator->TcpPort()).c_str(), 1);
  } else {
    ::setenv("TAVRO_MODULE_PORT", "9", 1);  // the discard port: no module answers
  }
  InstallHooks();
  const char* args[] = {"Narvel"};
  theApp.SetCommandLine(1, args);
  theApp.InstallMessageBoxHook();
  ASSERT_TRUE(theApp.InitInstance());
  m_started = true;
  m_clockMark = NowMs();
  GuiTest::RunPending();
  ASSERT_TRUE(WaitForReadBack());
}

// Builds one fault rule from the arguments and adds it to the emulator's fault list.
void JourneyTest::ShapeReplies(emu::EmuFaultKind kind, BYTE command, int block, int item, int preset, int piece,
                               int times, int nth) {
  emu::EmuFaultRule rule;
  rule.kind = kind;
  rule.command = command;
  rule.block = block;
  rule.item = item;
  rule.preset = preset;
  rule.piece = piece;
  rule.times = times;
  rule.nth = nth;
  Emu().Faults().Add(rule);
}

void JourneyTest::HoldReplyTo(BYTE command, int block, int item, int preset, int nth) {
  // A hold of one reply (times 1), with piece -1.
  ShapeReplies(emu::EmuFaultKind::Hold, command, block, item, preset, -1, 1, nth);
}

void JourneyTest::LetGoHeld() { Emu().Faults().LetGoHeld(); }

// Counts status reads made after the mark, so only polls made during this wait count towards
// polls.
bool JourneyTest::WaitForIdleLink(int polls) {
  const LogMark mark = MarkLog();
  return WaitUntil([&] { return Requests(ItemRead(ITEM_STATUS), mark) >= static_cast<size_t>(polls); },
                   std::to_string(polls) + " status polls of an idle link");
}

// The prefix of the emulator's log text for a block read. The trailing space keeps "i=1 " from
// matching "i=10".
std::string JourneyTest::BlockRead(int block, int channel, int preset) {
  return "A2 read a=1 p=" + std::to_string(preset) + " b=" + std::to_string(block) + " i=" + std::to_string(channel) + " ";
}

// Lists at most 60 differing bytes. Offsets from IMG_OUTPUT up are shown as an output record and
// offset, those from IMG_INPUT up as an input record and offset, and any others as a raw byte
// index.
std::string JourneyTest::ImageDiff(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  std::string out;
  int shown = 0;
  for (size_t i = 0; i < a.size() && shown < 60; ++i) {
    if (a[i] == b[i]) continue;
    char line[96];
    if (i >= IMG_OUTPUT)
      std::snprintf(line, sizeof line, "output %zu +%zu", (i - IMG_OUTPUT) / sizeof(OUTPUT_CHANNEL_RECORD),
                    (i - IMG_OUTPUT) % sizeof(OUTPUT_CHANNEL_RECORD));
    else if (i >= IMG_INPUT)
      std::snprintf(line, sizeof line, "input %zu +%zu", (i - IMG_INPUT) / sizeof(INPUT_CHANNEL_RECORD),
                    (i - IMG_INPUT) % sizeof(INPUT_CHANNEL_RECORD));
    else
      std::snprintf(line, sizeof line, "byte %zu", i);
    char values[32];
    std::snprintf(values, sizeof values, ": 0x%02X != 0x%02X\n", a[i], b[i]);
    out += std::string(line) + values;
    ++shown;
  }
  return out.empty() ? "equal" : out;
}

// Records the last entry's time and how many entries share it. For entries at 10, 12 and 12 ms the
// mark is ms 12, atMs 2, so RequestsSince skips those two but counts a later entry that also lands
// at 12 ms. An empty log gives a default mark.
LogMark JourneyTest::MarkLog() const {
  const auto entries = m_emulator->Log().Entries();
  LogMark mark;
  if (entries.empty()) return mark;
  mark.ms = entries.back().ms;
  for (auto it = entries.rbegin(); it != entries.rend() && it->ms == mark.ms; ++it) ++mark.atMs;
  return mark;
}

// Done once the last output channel's block of the preset has been read and the IDD_DISPLAY popup
// is gone or hidden.
bool JourneyTest::WaitForReadBack(LogMark since, int preset) {
  return WaitUntil(
      [&] {
        if (Requests(BlockRead(BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, preset), since) == 0) return false;
        const CDialog* popup = TopLevelDialog(IDD_DISPLAY);
        return !popup || !popup->IsWindowVisible();
      },
      "the read-back of the live set");
}

CWnd* JourneyTest::MainWindow() const { return theApp.m_pMainWnd; }

CWnd* JourneyTest::Control(int id) const {
  // Roots are searched newest open modal dialog first, then the main window, then every visible
  // top-level window. The first shown match wins; otherwise the first hidden match is returned;
  // otherwise null.
  std::vector<CWnd*> roots(m_openDialogs.rbegin(), m_openDialogs.rend());
  roots.push_back(MainWindow());
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible()) roots.push_back(OwnerOfWidget(top));
  CWnd* hidden = nullptr;
  for (CWnd* root : roots) {
    std::vector<CWnd*> hits;
    FindAll(root, id, hits);
    for (CWnd* hit : hits) {
      if (IsShown(hit)) return hit;
      if (!hidden) hidden = hit;
    }
  }
  return hidden;
}

void JourneyTest::Click(int id) {
  CWnd* wnd = Control(id);
  // A missing control is reported here; Click(nullptr) then returns quietly.
  if (!wnd) ADD_FAILURE() << "no control " << id << " to click";
  Click(wnd);
}

void JourneyTest::Click(CWnd* wnd) {
  if (!wnd) return;
  if (!IsShown(wnd)) ADD_FAILURE() << "control " << wnd->GetDlgCtrlID() << " is not shown";
  // Move, press and release at the control's centre, the order a real click delivers.
  const CPoint p = Centre(wnd);
  GuiTest::Mouse(wnd, WM_MOUSEMOVE, p);
  GuiTest::Mouse(wnd, WM_LBUTTONDOWN, p, MK_LBUTTON);
  GuiTest::Mouse(wnd, WM_LBUTTONUP, p);
}

void JourneyTest::DoubleClick(int id) {
  CWnd* wnd = Control(id);
  if (!wnd) ADD_FAILURE() << "no control " << id << " to double click";
  DoubleClick(wnd);
}

void JourneyTest::DoubleClick(CWnd* wnd) {
  if (!wnd) return;
  // Follows the order a real double-click delivers: press, release, double-click, release.
  const CPoint p = Centre(wnd);
  GuiTest::Mouse(wnd, WM_MOUSEMOVE, p);
  GuiTest::Mouse(wnd, WM_LBUTTONDOWN, p, MK_LBUTTON);
  GuiTest::Mouse(wnd, WM_LBUTTONUP, p);
  GuiTest::Mouse(wnd, WM_LBUTTONDBLCLK, p, MK_LBUTTON);
  GuiTest::Mouse(wnd, WM_LBUTTONUP, p);
}

void JourneyTest::RightClick(int id) {
  CWnd* wnd = Control(id);
  if (!wnd) ADD_FAILURE() << "no control " << id << " to right click";
  if (!wnd) return;
  const CPoint p = Centre(wnd);
  GuiTest::Mouse(wnd, WM_MOUSEMOVE, p);
  GuiTest::Mouse(wnd, WM_RBUTTONDOWN, p, MK_RBUTTON);
  GuiTest::Mouse(wnd, WM_RBUTTONUP, p);
}

void JourneyTest::TypeInto(int id, const std::string& text, bool pressEnter) {
  CWnd* wnd = Control(id);
  if (!wnd) ADD_FAILURE() << "no control " << id << " to type into";
  TypeInto(wnd, text, pressEnter);
}

void JourneyTest::TypeInto(CWnd* wnd, const std::string& text, bool pressEnter) {
  if (!wnd) return;
  // The field is double-clicked first, then each code point is sent as a character with virtual
  // key 0; Enter goes as VK_RETURN with '\r'.
  DoubleClick(wnd);
  for (UINT cp : CodePoints(text)) GuiTest::Key(wnd, 0, cp);
  if (pressEnter) GuiTest::Key(wnd, VK_RETURN, '\r');
}

void JourneyTest::PressKey(UINT virtualKey, UINT ch) { GuiTest::Key(MainWindow(), virtualKey, ch); }

// The button stays down through steps evenly spaced moves, and the last move lands on to. With
// integer division, 0 to 10 in 3 steps moves to 3, 6 and 10.
void JourneyTest::Drag(CWnd* wnd, CPoint from, CPoint to, int steps) {
  if (!wnd) ADD_FAILURE() << "no window to drag on";
  if (!wnd) return;
  GuiTest::Mouse(wnd, WM_MOUSEMOVE, from);
  GuiTest::Mouse(wnd, WM_LBUTTONDOWN, from, MK_LBUTTON);
  for (int i = 1; i <= steps; ++i) {
    const CPoint p(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    GuiTest::Mouse(wnd, WM_MOUSEMOVE, p, MK_LBUTTON);
  }
  GuiTest::Mouse(wnd, WM_LBUTTONUP, to);
}

bool JourneyTest::GrabMainWindow(const std::string& path) const { return GuiTest::GrabToPng(MainWindow(), path); }

// The thumb's centre in client coordinates: across the middle of the slider and along it at the
// pixel of the current position.
CPoint JourneyTest::SliderThumb(CWnd* slider) {
  auto* s = dynamic_cast<CBitmapSlider*>(slider);
  if (!s) ADD_FAILURE() << "not a bitmap slider";
  if (!s) return CPoint();
  CRect rc;
  s->GetClientRect(&rc);
  const int along = s->PosToPixel(s->GetPos());
  return IsUpright(s) ? CPoint(rc.Width() / 2, along) : CPoint(along, rc.Height() / 2);
}

// The centre of the band's handle rectangle, taken from the graph's band set; it reports and
// returns (0,0) when the graph or band is missing.
CPoint JourneyTest::BandHandle(CWnd* graph, int band) {
  auto* g = dynamic_cast<CCFStatic*>(graph);
  const CFilter* filter = g && g->GetBandSet() ? g->GetBandSet()->GetAt(band) : nullptr;
  if (!filter) ADD_FAILURE() << "no band " << band << " on the graph";
  return filter ? filter->GetHandleRect().CenterPoint() : CPoint();
}

void JourneyTest::DragSliderTo(CWnd* slider, int pos) {
  auto* s = dynamic_cast<CBitmapSlider*>(slider);
  if (!s) return;
  const CPoint from = SliderThumb(slider);
  // The middle of the position's span of pixels: the slider truncates a pixel to a position.
  const int along = pos < s->GetRangeMax() ? (s->PosToPixel(pos) + s->PosToPixel(pos + 1) + 1) / 2 : s->PosToPixel(pos);
  Drag(slider, from, IsUpright(s) ? CPoint(from.x, along) : CPoint(along, from.y));
}

// The first shown match, or else the first match at all, or null.
CWnd* JourneyTest::ControlIn(CWnd* root, int id) {
  std::vector<CWnd*> hits;
  FindAll(root, id, hits);
  for (CWnd* hit : hits)
    if (IsShown(hit)) return hit;
  return hits.empty() ? nullptr : hits.front();
}

// Returns the first top-level window owned by a CDialog with that template, whether shown or not.
CDialog* JourneyTest::TopLevelDialog(UINT templateId) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* dialog = dynamic_cast<CDialog*>(OwnerOfWidget(top)); dialog && dialog->GetTemplateId() == templateId)
      return dialog;
  return nullptr;
}

// Only child dialogs below the main window are collected, sorted left to right by their screen
// rectangles.
std::vector<CWnd*> JourneyTest::ChildDialogs(UINT templateId) const {
  std::vector<CWnd*> found;
  std::function<void(CWnd*)> walk = [&](CWnd* w) {
    if (auto* d = dynamic_cast<CDialog*>(w); d && d->GetTemplateId() == templateId && (d->GetStyle() & WS_CHILD))
      found.push_back(w);
    for (CWnd* c : w->GetChildren()) walk(c);
  };
  if (MainWindow()) walk(MainWindow());
  std::sort(found.begin(), found.end(), [](CWnd* a, CWnd* b) {
    CRect ra, rb;
    a->GetWindowRect(&ra);
    b->GetWindowRect(&rb);
    return ra.left < rb.left;
  });
  return found;
}

void JourneyTest::ChooseFromDropList(CWnd* button, const std::string& row) {
  Click(button);
  CListBox* list = nullptr;
  // After the click, the last visible top-level window holding a shown drop list is taken as the
  // dropped list.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible())
      if (auto* hit = dynamic_cast<CListBox*>(ControlIn(OwnerOfWidget(top), IDC_DROP_LIST)); hit && IsShown(hit)) list = hit;
  if (!list) ADD_FAILURE() << "no list dropped from control " << (button ? button->GetDlgCtrlID() : -1);
  if (!list) return;
  std::string offered;
  // Rows must match exactly; the first matching row is clicked. On failure the message lists every
  // row the list offered.
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    offered += " \"" + text.str() + "\"";
    if (text.str() != row) continue;
    CRect rc;
    list->GetItemRect(i, &rc);
    const CPoint p = rc.CenterPoint();
    GuiTest::Mouse(list, WM_MOUSEMOVE, p);
    GuiTest::Mouse(list, WM_LBUTTONDOWN, p, MK_LBUTTON);
    GuiTest::Mouse(list, WM_LBUTTONUP, p);
    return;
  }
  ADD_FAILURE() << "the list offers no \"" << row << "\"; it offers" << offered;
}

// Queued in order; each popup menu takes the front choice in OnPopupMenu.
void JourneyTest::ChooseNextMenuItem(const std::string& text) { m_menuChoices.push_back(text); }

// Queued in order; each modal dialog takes the front script in OnModal.
void JourneyTest::OnNextDialog(DialogScript script) { m_dialogScripts.push_back(std::move(script)); }

void JourneyTest::AnswerNextBox(const std::string& text, int button) {
  // The button is clicked even when another dialog came, so the journey goes on after the failure
  // is reported.
  OnNextDialog([text, button](CDialog& box) {
    EXPECT_TRUE(IsMessageBox(box)) << "dialog " << box.GetTemplateId() << " came instead of the box \"" << text << "\"";
    EXPECT_EQ(BoxText(box), text);
    ClickBoxButton(box, button);
  });
}

// Queues two scripts. The first box must close itself once timers pass kPastTimedBoxMs. The second
// must still be up after the same time, with unchanged text, and is then closed with OK.
void JourneyTest::LeaveTheLinkAndCutBoxesOpen() {
  OnNextDialog([](CDialog& box) {
    const std::string said = BoxText(box);
    GuiTest::AdvanceTimers(kPastTimedBoxMs);
    EXPECT_FALSE(box.GetSafeHwnd() && box.IsWindowVisible()) << "the link's box is still up: " << said;
  });
  OnNextDialog([](CDialog& box) {
    const std::string said = BoxText(box);
    GuiTest::AdvanceTimers(kPastTimedBoxMs);
    const bool up = box.GetSafeHwnd() && box.IsWindowVisible();
    EXPECT_TRUE(up) << "the box closed itself: " << said;
    if (!up) return;
    EXPECT_EQ(BoxText(box), said) << "the box changed its text";
    ClickBoxButton(box, IDOK);
  });
}

// meanwhile runs inside the hook before the path is handed back, while the program waits on its
// file dialog; an empty path makes the hook report no file chosen.
void JourneyTest::AnswerNextFileDialog(const std::string& path, std::function<void()> meanwhile) {
  m_fileAnswers.push_back({path, std::move(meanwhile)});
}

bool JourneyTest::IsMessageBox(const CDialog& dialog) { return dialog.GetTemplateId() == IDD_MESSAGEBOX; }

std::string JourneyTest::TextOf(CWnd* wnd) {
  if (!wnd) return "<no window>";
  CString text;
  wnd->GetWindowText(text);
  return text.str();
}

std::string JourneyTest::BoxText(CDialog& box) { return TextOf(GuiTest::Find(&box, IDC_MSGBOX_TEXT)); }

void JourneyTest::ClickBoxButton(CDialog& dialog, int id) {
  CWnd* button = GuiTest::Find(&dialog, id);
  if (!button || !IsShown(button)) ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << " shows no button " << id;
  if (!button) return;
  const CPoint p = Centre(button);
  GuiTest::Mouse(button, WM_MOUSEMOVE, p);
  GuiTest::Mouse(button, WM_LBUTTONDOWN, p, MK_LBUTTON);
  GuiTest::Mouse(button, WM_LBUTTONUP, p);
}

// Each hook captures this, so RemoveHooks must run before the test object goes away; TearDown does
// so.
void JourneyTest::InstallHooks() {
  AfxSetModalHook([this](CDialog& dialog) { OnModal(dialog); });
  AfxSetPopupMenuHook([this](const CMenu& menu, CPoint) { return OnPopupMenu(menu); });
  AfxSetFileDialogHook([this](const FileDialogRequest& request, CString& path) {
    m_fileDialogs.push_back(request);
    if (m_fileAnswers.empty()) {
      ADD_FAILURE() << "a file dialog \"" << request.title.str() << "\" opened with no answer for it";
      return false;
    }
    const FileAnswer answer = std::move(m_fileAnswers.front());
    m_fileAnswers.pop_front();
    if (answer.meanwhile) answer.meanwhile();
    path = answer.path.c_str();
    return !path.IsEmpty();
  });
}

// Every queued answer must have been used by now; the queues are then cleared so the next journey
// starts empty.
void JourneyTest::RemoveHooks() {
  AfxSetModalHook({});
  AfxSetPopupMenuHook({});
  AfxSetFileDialogHook({});
  EXPECT_TRUE(m_dialogScripts.empty()) << m_dialogScripts.size() << " dialog script(s) never ran";
  EXPECT_TRUE(m_menuChoices.empty()) << "menu choice never made: " << (m_menuChoices.empty() ? "" : m_menuChoices.front());
  EXPECT_TRUE(m_fileAnswers.empty()) << "file dialog answer never given: " << (m_fileAnswers.empty() ? "" : m_fileAnswers.front().path);
  m_dialogScripts.clear();
  m_menuChoices.clear();
  m_fileAnswers.clear();
}

// Runs inside the dialog's modal loop, once it is on screen.
void JourneyTest::OnModal(CDialog& dialog) {
  // Pushed first so Control searches this dialog while its script runs.
  m_openDialogs.push_back(&dialog);
  if (IsMessageBox(dialog)) m_boxTexts.push_back(BoxText(dialog));
  if (!m_dialogScripts.empty()) {
    DialogScript script = std::move(m_dialogScripts.front());
    m_dialogScripts.pop_front();
    script(dialog);
  } else if (IsMessageBox(dialog)) {
    CWnd* ok = GuiTest::Find(&dialog, IDOK);
    // A box with no script is closed with OK when OK is shown, otherwise with Cancel.
    ClickBoxButton(dialog, ok && IsShown(ok) ? IDOK : IDCANCEL);
  } else {
    ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << " opened with no script for it";
  }
  // A dialog a script leaves open is reported and ended with IDCANCEL, so the modal loop can
  // return.
  if (dialog.GetSafeHwnd() && dialog.IsWindowVisible()) {
    ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << " is still open after its script; cancelled";
    dialog.EndDialog(IDCANCEL);
  }
  m_openDialogs.pop_back();
}

// Returns the command id of the queued choice. 0 is returned when no choice is queued, the item is
// greyed or disabled, or no item matches; the failure lists the offered texts without their '&'.
unsigned JourneyTest::OnPopupMenu(const CMenu& menu) {
  std::string offered;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    CString text;
    menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    offered += " \"" + Unaccelerated(text) + "\"";
  }
  if (m_menuChoices.empty()) {
    ADD_FAILURE() << "a popup menu opened with no choice for it:" << offered;
    return 0;
  }
  const std::string wanted = m_menuChoices.front();
  m_menuChoices.pop_front();
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    CString text;
    menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    if (Unaccelerated(text) != wanted) continue;
    if (menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) {
      ADD_FAILURE() << "menu item \"" << wanted << "\" is greyed";
      return 0;
    }
    return menu.GetMenuItemID(i);
  }
  ADD_FAILURE() << "menu item \"" << wanted << "\" is not offered; offered:" << offered;
  return 0;
}

// Both answers are queued before the click, since the menu and then the file dialog open while the
// click is handled.
void JourneyTest::ThroughFileMenu(const std::string& item, const std::string& path) {
  AnswerNextFileDialog(path);
  ChooseNextMenuItem(item);
  Click(IDC_MENU_PRESET);
}

// Moves the program's timers on by the real time since the last call, so timers fire as they would
// in a running program.
void JourneyTest::AdvanceClock() {
  const long long now = NowMs();
  if (now > m_clockMark) GuiTest::AdvanceTimers(static_cast<UINT>(now - m_clockMark));
  m_clockMark = now;
}

bool JourneyTest::WaitUntil(const std::function<bool()>& done, const std::string& what, int timeoutMs) {
  // Runs pending events, advances timers by the elapsed time, then runs what those timers posted.
  const auto deliver = [this] {
    GuiTest::RunPending();
    AdvanceClock();
    GuiTest::RunPending();
  };
  if (pump::Until(done, std::chrono::milliseconds(timeoutMs), deliver)) return true;
  ADD_FAILURE() << "waited " << timeoutMs << " ms in vain for " << what << "\nemulator log tail:\n" << LogTail();
  return false;
}

// At most the last 4000 characters of the emulator's log.
std::string JourneyTest::LogTail() const {
  const std::string log = m_emulator ? m_emulator->Log().Text() : std::string();
  return log.size() > 4000 ? log.substr(log.size() - 4000) : log;
}

// Waits on the log's count of added entries instead of running events. seen is taken before the
// check, so an entry logged between the check and the wait wakes it at once.
bool JourneyTest::WaitWithoutPumping(const std::string& prefix, LogMark since, const std::string& what) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  for (;;) {
    const size_t seen = m_emulator->Log().Added();
    if (Requests(prefix, since) > 0) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    m_emulator->Log().WaitForAdded(seen + 1, static_cast<DWORD>(left.count()));
  }
  ADD_FAILURE() << "waited " << kWaitMs << " ms without pumping in vain for " << what << "\nemulator log tail:\n"
                << LogTail();
  return false;
}

// The number of USB claim values left in the settings.
size_t JourneyTest::ClaimsLeft() { return CSettingsStore::Instance().EnumValues(CUsbClaims::ClaimKey()).size(); }

// Skips entries older than the mark and, at the mark's own millisecond, the first atMs of them.
// Only incoming entries whose text starts with prefix are kept, moved out of the snapshot the loop
// walks.
std::vector<emu::EmuLogEntry> JourneyTest::RequestsSince(const std::string& prefix, LogMark since) const {
  std::vector<emu::EmuLogEntry> found;
  if (!m_emulator) return found;
  size_t atMarkMs = 0;
  for (emu::EmuLogEntry& entry : m_emulator->Log().Entries()) {
    if (entry.ms < since.ms) continue;
    if (entry.ms == since.ms && ++atMarkMs <= since.atMs) continue;
    if (entry.dir == emu::EmuDir::In && entry.text.rfind(prefix, 0) == 0) found.push_back(std::move(entry));
  }
  return found;
}

size_t JourneyTest::Requests(const std::string& prefix, LogMark since) const { return RequestsSince(prefix, since).size(); }

std::vector<emu::EmuFrame> JourneyTest::RequestFrames(const std::string& prefix, LogMark since) const {
  std::vector<emu::EmuFrame> frames;
  for (const emu::EmuLogEntry& entry : RequestsSince(prefix, since))
    if (entry.frame) frames.push_back(*entry.frame);
  return frames;
}

// Every read request except the status polls.
std::vector<std::string> JourneyTest::ReadsBesidesPolls(LogMark since) const {
  std::vector<std::string> reads;
  const std::string poll = ItemRead(ITEM_STATUS);
  for (const emu::EmuLogEntry& entry : RequestsSince("A2 read", since))
    if (entry.text.rfind(poll, 0) != 0) reads.push_back(entry.text);
  return reads;
}

// Each name is the payload up to its first zero byte, or the whole payload if none.
std::vector<std::string> JourneyTest::LiveNamesWritten(LogMark since) const {
  std::vector<std::string> names;
  for (const emu::EmuFrame& f : RequestFrames(ItemWrite(ITEM_PRESET_NAME), since))
    names.emplace_back(f.payload.begin(), std::find(f.payload.begin(), f.payload.end(), BYTE{0}));
  return names;
}

// The result is shared with the script, which runs inside the box's modal loop.
JourneyTest::ConnectQuestion JourneyTest::ConnectAndAnswer(int button) {
  // Connecting is a click on the connect control.
  return OpenLinkAndAnswer(button, [this] { Click(IDC_CONNECT); });
}

void JourneyTest::TakeProcessorAway() {
  // The port is remembered so BringProcessorBack restarts TCP on the same port; over USB the
  // device is unplugged instead.
  m_awayPort = Emu().TcpPort();
  if (m_transport == Transport::Tcp) Emu().Tcp().Stop();
  else Emu().Hid().Unplug();
}

void JourneyTest::LoseTheProcessor() {
  // Done when the link type is none and at least one new box text was recorded since the processor
  // left.
  const size_t told = BoxTexts().size();
  TakeProcessorAway();
  WaitUntil([&] { return g_nLinkType == LINK_NONE && BoxTexts().size() > told; }, "the link closed and told");
}

void JourneyTest::BringProcessorBack() {
  if (m_transport == Transport::Tcp) EXPECT_TRUE(Emu().Tcp().Start(m_awayPort));
  else Emu().Hid().Plug();
}

void JourneyTest::ConnectAgain() {
  const LogMark mark = MarkLog();
  BringProcessorBack();
  // Over TCP a click starts the connection; over USB plugging the processor back is enough.
  if (m_transport == Transport::Tcp) Click(IDC_CONNECT);
  EXPECT_TRUE(WaitForReadBack(mark));
}

// Over USB plugging back is itself what opens the link, so it runs as the opener.
JourneyTest::ConnectQuestion JourneyTest::ConnectAgainAnswering(int button) {
  if (m_transport == Transport::Tcp) {
    BringProcessorBack();
    return ConnectAndAnswer(button);
  }
  return OpenLinkAndAnswer(button, [this] { BringProcessorBack(); });
}

JourneyTest::ConnectQuestion JourneyTest::OpenLinkAndAnswer(int button, const std::function<void()>& open) {
  // Shared between caller and script, since the script runs inside the box's modal loop during
  // open() or the wait. It records whether the box asked to send, waits for an idle link while the
  // box is up, collects names written since the connect, and marks the log before clicking the
  // button.
  auto met = std::make_shared<ConnectQuestion>();
  const LogMark connect = MarkLog();
  OnNextDialog([this, met, connect, button](CDialog& box) {
    met->asked = IsSendQuestion(box);
    WaitForIdleLink();
    met->namesWhileOpen = LiveNamesWritten(connect);
    met->answered = MarkLog();
    ClickBoxButton(box, button);
  });
  open();
  WaitUntil([met] { return met->asked; }, "the question");
  return *met;
}

bool JourneyTest::IsSendQuestion(CDialog& box) {
  // Only a box whose text starts with the question counts.
  return IsMessageBox(box) && BoxText(box).find("Send the program's settings to the processor?") == 0;
}

bool JourneyTest::Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The failure message lists every violation the emulator logged.
void JourneyTest::ExpectNoViolation() const {
  if (!m_emulator) return;
  EXPECT_EQ(m_emulator->ViolationCount(), 0u) << [&] {
    std::string all;
    for (const std::string& v : m_emulator->Log().Violations()) all += v + "\n";
    return all;
  }();
}

void JourneyTest::ExpectNothingLeftBehind() {
  // Pumps until the thread count falls back to the baseline taken in SetUp.
  const bool threadsEnded = PumpUntil([&] { return ThreadCount() <= m_threadsBefore; });
  EXPECT_TRUE(threadsEnded) << "threads left running: " << [] {
    std::string all;
    for (const std::string& name : ThreadNames()) all += " " + name;
    return all;
  }();
  const std::string lockDir = CUsbClaims::DefaultLockDir();
  if (!std::filesystem::exists(lockDir)) return;
  // Each file in the lock folder must take an exclusive flock without waiting; a lock held through
  // any other open of the file, even in this process, makes that fail.
  for (const auto& entry : std::filesystem::directory_iterator(lockDir)) {
    const int fd = ::open(entry.path().c_str(), O_RDWR);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    EXPECT_TRUE(free) << "lock file still held: " << entry.path();
  }
}

}  // namespace journey
