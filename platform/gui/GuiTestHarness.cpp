/*
 * Drives windows in tests with synthetic input. Each input helper sets the shared pointer position
 * g_pointer, hands the message to InputRouter the way real input arrives, then runs posted
 * messages and Qt events until idle, so the effects are visible when the helper returns. Init must
 * run first: it picks the offscreen platform unless the environment already names one, starts the
 * Qt application, switches timers to the manual clock, and routes cursor queries and moves through
 * g_pointer. CMessageBoxAnswerer swaps in a scripted message-box handler and puts the previous one
 * back when it is destroyed.
 */
#include "platform/gui/GuiTestHarness.h"

#include "platform/gui/GuiApp.h"
#include "platform/gui/GuiTimers.h"
#include "platform/gui/InputRouter.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace GuiTest {

namespace {

// Where the synthetic pointer is, in screen coordinates; GetCursorPos reports it.
constexpr CPoint kPointerAway(-32000, -32000);
// Starts far outside every window, so nothing counts as under the pointer until some input places
// it.
CPoint g_pointer = kPointerAway;

// Converts the client point to screen coordinates, so GetCursorPos reports the same place that the
// routed input claims.
void PlacePointer(CWnd* wnd, CPoint client) {
  wnd->ClientToScreen(&client);
  g_pointer = client;
}

}  // namespace

void Init() {
  // Sets the variable only when it is absent, so a platform named in the environment is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  AfxGuiInit();
  // UseManualClock drops every timer, so it is called only when the clock is not manual yet; a
  // repeated Init then keeps running timers.
  if (!GuiTimers::IsManualClock()) GuiTimers::UseManualClock(true);
  // Both hooks share g_pointer, so a SetCursorPos made by the code under test moves the same
  // pointer that later queries report.
  AfxSetCursorPosHook([](POINT* p) {
    *p = g_pointer;
    return TRUE;
  });
  AfxSetCursorMoveHook([](POINT p) {
    g_pointer = CPoint(p);
    return TRUE;
  });
}

// Clears queued router input and then the held-key state, so no earlier key press or queued move
// reaches the next test.
void ForgetInput() {
  InputRouter::DropWaitingInput();
  AfxForgetKeysDown();
}

void RunPending() { AfxPumpMessages(); }

void ClearPendingQuit() {
  // The zero-delay exit fires once exec is running, so exec always returns even when no quit
  // request was pending; a pending request ends that same loop instead of a later one.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

void AdvanceTimers(UINT milliseconds) { GuiTimers::AdvanceClock(milliseconds); }

// Depth-first, root before its children. Only windows with WS_CHILD match, so a top-level window
// is never returned even when the id is its own.
CWnd* Find(CWnd* root, int id) {
  if (!root) return nullptr;
  if (root->GetDlgCtrlID() == id && (root->GetStyle() & WS_CHILD)) return root;
  for (CWnd* c : root->GetChildren())
    if (CWnd* hit = Find(c, id)) return hit;
  return nullptr;
}

void Mouse(CWnd* wnd, UINT message, CPoint client, UINT keys) {
  // The pointer is placed before routing, so hover tracking and GetCursorPos see the new spot. A
  // null window still runs what is pending.
  if (wnd) PlacePointer(wnd, client);
  if (wnd) InputRouter::Mouse(wnd, message, client, keys);
  RunPending();
}

void MouseAtScreen(UINT message, CPoint screen, UINT keys) {
  g_pointer = screen;
  InputRouter::MouseAtScreen(message, screen, keys);
  RunPending();
}

namespace {

CPoint Centre(CWnd* wnd) {
  CRect rc;
  wnd->GetClientRect(&rc);
  return rc.CenterPoint();
}

}  // namespace

// The move comes first so the control becomes the window under the pointer. The press carries its
// button flag and the release carries none, because the button is up by then. An unknown id does
// nothing.
void Click(CWnd* root, int id, bool right) {
  CWnd* wnd = Find(root, id);
  if (!wnd) return;
  const CPoint p = Centre(wnd);
  Mouse(wnd, WM_MOUSEMOVE, p);
  Mouse(wnd, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, p, right ? MK_RBUTTON : MK_LBUTTON);
  Mouse(wnd, right ? WM_RBUTTONUP : WM_LBUTTONUP, p);
}

void DoubleClick(CWnd* root, int id) {
  CWnd* wnd = Find(root, id);
  if (!wnd) return;
  const CPoint p = Centre(wnd);
  // Follows the platform's double-click order: down, up, double-click message, up. There is no
  // move first, so the pointer must already be over the control for hover tracking to apply.
  Mouse(wnd, WM_LBUTTONDOWN, p, MK_LBUTTON);
  Mouse(wnd, WM_LBUTTONUP, p);
  Mouse(wnd, WM_LBUTTONDBLCLK, p, MK_LBUTTON);
  Mouse(wnd, WM_LBUTTONUP, p);
}

void Wheel(CWnd* wnd, int delta) {
  if (wnd) PlacePointer(wnd, Centre(wnd));
  if (wnd) InputRouter::Wheel(wnd, Centre(wnd), delta, 0);
  RunPending();
}

// The key-up carries no character, so the press types its character only once, with the key-down.
void Key(CWnd* wnd, UINT virtualKey, UINT ch) {
  InputRouter::Key(wnd, WM_KEYDOWN, virtualKey, ch);
  InputRouter::Key(wnd, WM_KEYUP, virtualKey, 0);
  RunPending();
}

void KeyWith(CWnd* wnd, UINT modifier, UINT virtualKey, UINT ch) {
  InputRouter::Key(wnd, WM_KEYDOWN, modifier, 0);
  // Example: Ctrl with 'C' (0x43) gives 0x43 - 0x41 + 1 = 3. Other modifiers, and Ctrl with a
  // non-letter, pass ch unchanged.
  const bool controlLetter = modifier == VK_CONTROL && virtualKey >= 'A' && virtualKey <= 'Z';
  Key(wnd, virtualKey, controlLetter ? virtualKey - 'A' + 1 : ch);
  InputRouter::Key(wnd, WM_KEYUP, modifier, 0);
  RunPending();
}

void PointerAway(CWnd* wnd) {
  g_pointer = kPointerAway;
  // Leave gets the top-level window, so the pointer also leaves any child of it that was under the
  // pointer.
  if (wnd) InputRouter::Leave(wnd->GetTopLevelParent());
  RunPending();
}

QImage Grab(CWnd* wnd) {
  if (!wnd || !wnd->GetWidget()) return QImage();
  // Runs pending messages first so queued repaints land in the image. RGB32 gives every grab the
  // same pixel format for comparison.
  RunPending();
  return wnd->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// False when the grab is empty (no window or widget) or QImage::save fails.
bool GrabToPng(CWnd* wnd, const std::string& path) { return Grab(wnd).save(QString::fromStdString(path), "PNG"); }

}  // namespace GuiTest

CMessageBoxAnswerer::CMessageBoxAnswerer(std::deque<int> answers) : m_answers(std::move(answers)) {
  // Records every request. Answers are used in order, and once the script runs out each box gets
  // IDOK.
  m_previous = AfxSetMessageBoxHandler([this](LPCSTR text, UINT type, UINT code) {
    m_requests.push_back(Request{text, type, code});
    if (m_answers.empty()) return IDOK;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  });
}

// Puts back the handler that was installed before. The lambda captures this, so the answerer must
// stay alive as long as its handler is installed.
CMessageBoxAnswerer::~CMessageBoxAnswerer() { AfxSetMessageBoxHandler(std::move(m_previous)); }

// Prints as (left, top, right, bottom), so a failing comparison shows all four edges.
void PrintTo(const CRect& rc, std::ostream* os) {
  *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
