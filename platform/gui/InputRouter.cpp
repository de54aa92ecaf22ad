/*
 * Routes every mouse, wheel and key input to windows and keeps the shared state this needs: the
 * window under the pointer, the capture window, per-window TrackMouseEvent state, and a queue of
 * waiting input. Each public entry first asks Wait whether the input must queue, which it must
 * while CollectWaitingInput runs Qt events or while anything already waits. Otherwise a Now
 * routine delivers it: it updates which window is under the pointer, chooses the capture window or
 * the hit window, maps the point, lets scroll bars, WM_SETCURSOR and activation see it, then walks
 * PreTranslateMessage up to the top-level window before SendMessage. Queued input is delivered
 * later by DeliverWaiting, or taken early through PeekWaitingInput.
 */
#include "platform/gui/InputRouter.h"

#include "platform/gui/GuiTimers.h"
#include "platform/gui/PopupGrab.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>
#include <deque>
#include <map>

namespace InputRouter {
namespace {

// The last point and key flags are what WM_MOUSEHOVER reports.
struct Tracking {
  DWORD flags = 0;
  DWORD hoverTime = kDefaultHoverTimeMs;
  CPoint last;
  UINT keys = 0;
};

// Handles, not pointers: each use goes through FromHandle, which yields null once the window is
// gone. Forget clears both.
HWND g_mouse = nullptr;    // the window under the pointer
HWND g_capture = nullptr;
std::map<HWND, Tracking> g_tracking;

// One cookie per window, so starting hover again replaces the pending hover callback.
constexpr UINT_PTR kHoverCookie = 1;
constexpr UINT HTCLIENT = 1;

void FireHover(HWND target, UINT_PTR) {
  auto it = g_tracking.find(target);
  // Fires only while hover is still requested and the pointer is still over the window. The flag
  // is then cleared, so another hover needs a new Track call.
  if (it == g_tracking.end() || !(it->second.flags & TME_HOVER) || g_mouse != target) return;
  it->second.flags &= ~TME_HOVER;
  ::PostMessage(target, WM_MOUSEHOVER, it->second.keys, MAKELPARAM(it->second.last.x, it->second.last.y));
}

void LeaveWindow(HWND h) {
  auto it = g_tracking.find(h);
  if (it == g_tracking.end()) return;
  const bool wantsLeave = it->second.flags & TME_LEAVE;
  // Leaving ends all tracking: the hover callback stops and the entry goes. WM_MOUSELEAVE is
  // posted only when it was asked for.
  GuiTimers::StopCallback(h, kHoverCookie);
  g_tracking.erase(it);
  if (wantsLeave) ::PostMessage(h, WM_MOUSELEAVE, 0, 0);
}

void PointerOver(CWnd* hit) {
  const HWND h = hit ? hit->m_hWnd : nullptr;
  // Only the window left is told; entering sends nothing, and tracking starts through Track.
  if (g_mouse == h) return;
  const HWND old = g_mouse;
  g_mouse = h;
  if (old) LeaveWindow(old);
}

// A press in another top-level window makes that window active: it takes the focus from the old one.
void ActivateOnPress(CWnd* target, UINT message) {
  // Only presses activate, and only when the focus sits in a different top-level window.
  if (message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN && message != WM_LBUTTONDBLCLK) return;
  CWnd* focus = CWnd::GetFocus();
  CWnd* top = target->GetTopLevelParent();
  if (focus && top && focus->GetTopLevelParent() != top) top->SetFocus();
}

CPoint MapBetween(CWnd* from, CWnd* to, CPoint p) {
  // Maps through screen coordinates; the same window needs no mapping.
  if (from == to) return p;
  from->ClientToScreen(&p);
  to->ScreenToClient(&p);
  return p;
}

}  // namespace

bool IsInputBlocked(const CWnd* wnd) {
  for (const CWnd* w = wnd; w; w = w->GetParent()) {
    if (w->GetStyle() & WS_DISABLED) return true;
    // The walk stops after the first window without WS_CHILD, so windows above the top-level
    // window never block input.
    if (!(w->GetStyle() & WS_CHILD)) break;
  }
  return false;
}

bool TakesInput(const CWnd* wnd) { return wnd && wnd->m_hWnd && wnd->IsWindowVisible() && !IsInputBlocked(wnd); }

CWnd* WindowUnderPointer() { return CWnd::FromHandle(g_mouse); }

BOOL WalkPreTranslateTree(MSG* msg) {
  // The first window that takes the message ends the walk, and the message is then not sent.
  for (CWnd* w = CWnd::FromHandle(msg->hwnd); w; w = w->GetParent()) {
    if (w->PreTranslateMessage(msg)) return TRUE;
    if (!(w->GetStyle() & WS_CHILD)) break;
  }
  return FALSE;
}

namespace {

void MouseNow(CWnd* hit, UINT message, CPoint client, UINT keyFlags) {
  CWnd* capture = CWnd::FromHandle(g_capture);
  // A capture handle whose window is gone is cleared here.
  if (!capture) g_capture = nullptr;
  // The window under the pointer follows the hit window even while another window holds the
  // capture.
  PointerOver(hit);
  CWnd* target = capture ? capture : hit;
  // The window holding the capture hears the pointer wherever it is; any other must be reachable.
  if (!target || (capture ? IsInputBlocked(target) : !TakesInput(target))) return;
  // Example: a list holds the capture while the pointer is at (5,5) in its parent; the point goes
  // through screen coordinates into the list's client coordinates.
  const CPoint p = MapBetween(hit, target, client);
  if (target->HandleScrollBarMouse(message, p)) return;
  // WM_SETCURSOR is sent only without capture, with hit code HTCLIENT and the mouse message in the
  // high word.
  if (!capture) target->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(target->m_hWnd), MAKELPARAM(HTCLIENT, message));
  // Each send can destroy the target, so the handle is checked again before going on.
  if (!CWnd::FromHandle(target->m_hWnd)) return;
  if (!capture) ActivateOnPress(target, message);
  if (!CWnd::FromHandle(target->m_hWnd)) return;
  auto it = g_tracking.find(target->m_hWnd);
  // Only moves refresh the hover point. Each move restarts the hover callback, so hover fires only
  // after the pointer has rested for hoverTime.
  if (it != g_tracking.end() && message == WM_MOUSEMOVE) {
    it->second.last = p;
    it->second.keys = keyFlags;
    if (it->second.flags & TME_HOVER) GuiTimers::StartCallback(target->m_hWnd, kHoverCookie, it->second.hoverTime, &FireHover);
  }
  MSG msg{target->m_hWnd, message, keyFlags, MAKELPARAM(p.x, p.y)};
  if (WalkPreTranslateTree(&msg)) return;
  ::SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

// The window a point of the screen reaches: the one under it, else the window holding the capture.
CWnd* WindowAtScreen(CPoint screen) {
  CWnd* hit = WindowFromPoint(screen);
  return hit ? hit : CWnd::FromHandle(g_capture);
}

void MouseAtScreenNow(UINT message, CPoint screen, UINT keyFlags) {
  // Screen input becomes client input of the window hit, then follows the same routing as Mouse.
  if (CWnd* hit = WindowAtScreen(screen)) {
    CPoint client = screen;
    hit->ScreenToClient(&client);
    MouseNow(hit, message, client, keyFlags);
    return;
  }
  // Outside every window the pointer leaves everything. Presses dismiss the popup, while moves and
  // releases are dropped.
  PointerOver(nullptr);
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
      message == WM_RBUTTONDBLCLK)
    PopupGrab::Dismiss();
}

void WheelNow(CWnd* hit, CPoint client, int delta, UINT keyFlags) {
  if (!TakesInput(hit)) return;
  CPoint screen = client;
  hit->ClientToScreen(&screen);
  // The high word of wParam holds the signed delta (-120 becomes 0xFF88), the low word the key
  // flags; lParam holds screen coordinates.
  MSG msg{hit->m_hWnd, WM_MOUSEWHEEL, MAKELONG(static_cast<WORD>(keyFlags), static_cast<WORD>(static_cast<short>(delta))),
          MAKELPARAM(screen.x, screen.y)};
  if (WalkPreTranslateTree(&msg)) return;
  ::SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

}  // namespace

void Leave(CWnd* wnd) {
  CWnd* over = CWnd::FromHandle(g_mouse);
  // The pointer leaves only when it is over wnd itself or a window inside it.
  if (over && (over == wnd || wnd->IsChild(over))) PointerOver(nullptr);
}

namespace {

void KeyNow(CWnd* fallback, UINT message, UINT virtualKey, UINT ch) {
  // Key state is recorded before the focus check, so it is kept even for a key that is then
  // dropped.
  if (message == WM_KEYDOWN || message == WM_KEYUP) AfxRecordKeyState(virtualKey, message == WM_KEYDOWN);
  CWnd* target = CWnd::GetFocus();
  if (!target) target = fallback;
  if (!TakesInput(target)) return;
  MSG msg{target->m_hWnd, message, virtualKey, 1};
  // A virtual key of 0 sends no key message, yet a key-down with a character still sends WM_CHAR.
  if (virtualKey && !WalkPreTranslateTree(&msg)) ::SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  // A character follows only a key-down, and only when the target survived the key message.
  if (message != WM_KEYDOWN || ch == 0 || !CWnd::FromHandle(target->m_hWnd)) return;
  MSG chr{target->m_hWnd, WM_CHAR, ch, 1};
  if (!WalkPreTranslateTree(&chr)) ::SendMessage(chr.hwnd, chr.message, chr.wParam, chr.lParam);
}


// Input that waits for delivery. While PeekMessage collects what the window system holds, input is
// kept here instead of delivered; once anything waits, later input queues behind it, so order holds.
// A queued call delivers it through the routing above when control is back in the event loop.
struct Waiting {
  enum class Kind { Mouse, Screen, Wheel, Key } kind;
  HWND wnd;       // the window hit (Mouse, Wheel) or the key's fallback window (Key); null for Screen
  UINT message;   // the mouse or key message (WM_CHAR for a typed character)
  CPoint point;   // client point (Mouse, Wheel) or screen point (Screen)
  UINT keys;      // mouse-key flags, or the virtual key or character
  int delta = 0;  // wheel distance
};

// Oldest input first; delivery keeps this order.
std::deque<Waiting> g_waiting;
bool g_collecting = false;
// Keeps at most one queued delivery call pending.
bool g_deliverScheduled = false;

void Deliver(const Waiting& w) {
  // Handles are resolved at delivery time: mouse and wheel input for a destroyed window is
  // dropped, while a key still goes to the focus window.
  CWnd* wnd = CWnd::FromHandle(w.wnd);
  switch (w.kind) {
    case Waiting::Kind::Mouse: if (wnd) MouseNow(wnd, w.message, w.point, w.keys); break;
    case Waiting::Kind::Screen: MouseAtScreenNow(w.message, w.point, w.keys); break;
    case Waiting::Kind::Wheel: if (wnd) WheelNow(wnd, w.point, w.delta, w.keys); break;
    case Waiting::Kind::Key: KeyNow(wnd, w.message, w.keys, 0); break;
  }
}

void DeliverWaiting() {
  // The flag is cleared first, so input queued during delivery can schedule again. The loop stops
  // if a collection starts inside a handler, leaving the rest for ResumeWaitingInput.
  g_deliverScheduled = false;
  while (!g_collecting && !g_waiting.empty()) {
    const Waiting w = g_waiting.front();
    g_waiting.pop_front();
    Deliver(w);
  }
}

void ScheduleDelivery() {
  // Nothing is scheduled while collecting; ResumeWaitingInput schedules once collection ends.
  if (g_deliverScheduled || g_collecting || g_waiting.empty()) return;
  g_deliverScheduled = true;
  // Queued to the application object, so delivery runs in the event loop after events already
  // posted.
  QMetaObject::invokeMethod(qApp, &DeliverWaiting, Qt::QueuedConnection);
}

// Queues the input when it must wait; false when it goes to its window now.
bool Wait(const Waiting& w) {
  // Input goes through at once only when nothing is being collected and nothing waits; once one
  // input waits, later ones queue behind it.
  if (!g_collecting && g_waiting.empty()) return false;
  g_waiting.push_back(w);
  ScheduleDelivery();
  return true;
}

// The message a waiting input becomes for its window, as the routing would deliver it now; a null
// window when nothing would receive it.
MSG MessageOf(const Waiting& w) {
  // Uses the capture and focus at the time of the peek, which may differ from when the input was
  // queued.
  CWnd* capture = CWnd::FromHandle(g_capture);
  CWnd* wnd = CWnd::FromHandle(w.wnd);
  switch (w.kind) {
    case Waiting::Kind::Mouse:
    case Waiting::Kind::Screen: {
      CWnd* hit = w.kind == Waiting::Kind::Mouse ? wnd : WindowAtScreen(w.point);
      CWnd* target = capture ? capture : hit;
      // A message with a null window tells PeekWaitingInput to skip this input.
      if (!hit || !target) return MSG{};
      CPoint p = w.point;
      // A screen point maps straight into the target; a Mouse point is mapped from its hit window.
      if (w.kind == Waiting::Kind::Screen) target->ScreenToClient(&p);
      else p = MapBetween(hit, target, p);
      return MSG{target->m_hWnd, w.message, w.keys, MAKELPARAM(p.x, p.y)};
    }
    case Waiting::Kind::Wheel: {
      if (!wnd) return MSG{};
      CPoint screen = w.point;
      wnd->ClientToScreen(&screen);
      return MSG{wnd->m_hWnd, WM_MOUSEWHEEL, MAKELONG(static_cast<WORD>(w.keys), static_cast<WORD>(static_cast<short>(w.delta))),
                 MAKELPARAM(screen.x, screen.y)};
    }
    case Waiting::Kind::Key: {
      CWnd* target = CWnd::GetFocus() ? CWnd::GetFocus() : wnd;
      return target ? MSG{target->m_hWnd, w.message, w.keys, 1} : MSG{};
    }
  }
  return MSG{};
}

}  // namespace

void Mouse(CWnd* hit, UINT message, CPoint client, UINT keyFlags) {
  // Mouse input with no hit window is dropped before it can queue.
  if (hit && !Wait(Waiting{Waiting::Kind::Mouse, hit->m_hWnd, message, client, keyFlags})) MouseNow(hit, message, client, keyFlags);
}

void MouseAtScreen(UINT message, CPoint screen, UINT keyFlags) {
  if (!Wait(Waiting{Waiting::Kind::Screen, nullptr, message, screen, keyFlags})) MouseAtScreenNow(message, screen, keyFlags);
}

void Wheel(CWnd* hit, CPoint client, int delta, UINT keyFlags) {
  if (hit && !Wait(Waiting{Waiting::Kind::Wheel, hit->m_hWnd, WM_MOUSEWHEEL, client, keyFlags, delta}))
    WheelNow(hit, client, delta, keyFlags);
}

// A key press that waits becomes its key and its character, each taken or delivered on its own.
void Key(CWnd* fallback, UINT message, UINT virtualKey, UINT ch) {
  const HWND h = fallback ? fallback->m_hWnd : nullptr;
  if (!Wait(Waiting{Waiting::Kind::Key, h, message, CPoint(), virtualKey})) {
    KeyNow(fallback, message, virtualKey, ch);
    return;
  }
  // The character queues right behind its key-down as a separate WM_CHAR. Wait has already
  // scheduled delivery, so no second schedule is needed.
  if (message == WM_KEYDOWN && ch) g_waiting.push_back(Waiting{Waiting::Kind::Key, h, WM_CHAR, CPoint(), ch});
}

void QueuePointerMove(CPoint screen, UINT keyFlags) {
  // Always queues, even when nothing waits, so the move arrives from the event loop after the
  // caller returns.
  g_waiting.push_back(Waiting{Waiting::Kind::Screen, nullptr, WM_MOUSEMOVE, screen, keyFlags});
  ScheduleDelivery();
}

void CollectWaitingInput() {
  // Re-entry is ignored, as is a call with no application or from another thread.
  if (g_collecting || !qApp || QThread::currentThread() != qApp->thread()) return;
  g_collecting = true;
  // Input events handled during this call reach the public entries, which queue them because
  // g_collecting is set.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  g_collecting = false;
}

void ResumeWaitingInput() { ScheduleDelivery(); }

bool IsCollectingInput() { return g_collecting; }

void DropWaitingInput() { g_waiting.clear(); }

// Filters 0 and 0 mean any message number; a null hWnd means any window. Example: filtering
// WM_KEYFIRST..WM_KEYLAST while only a mouse move waits returns false.
bool PeekWaitingInput(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, bool remove) {
  const bool anyNumber = filterMin == 0 && filterMax == 0;
  for (auto it = g_waiting.begin(); it != g_waiting.end(); ++it) {
    const MSG m = MessageOf(*it);
    if (!m.hwnd || (hWnd && m.hwnd != hWnd)) continue;
    if (!anyNumber && (m.message < filterMin || m.message > filterMax)) continue;
    if (msg) *msg = m;
    if (!remove) return true;
    // Removing a key-down or key-up records key state, as delivery would.
    if (m.message == WM_KEYDOWN || m.message == WM_KEYUP) AfxRecordKeyState(static_cast<UINT>(m.wParam), m.message == WM_KEYDOWN);
    // Returns right after erasing, so the invalidated iterator is never used.
    g_waiting.erase(it);
    return true;
  }
  return false;
}

void Track(CWnd* wnd, DWORD flags, DWORD hoverTime) {
  if (!wnd || !wnd->m_hWnd) return;
  const HWND h = wnd->m_hWnd;
  // Cancel clears only the named bits and keeps the entry.
  if (flags & TME_CANCEL) {
    auto it = g_tracking.find(h);
    if (it != g_tracking.end()) it->second.flags &= ~(flags & (TME_HOVER | TME_LEAVE));
    return;
  }
  // When the pointer is not over the window, a leave request gets WM_MOUSELEAVE at once and no
  // tracking starts.
  if (g_mouse != h) {
    if (flags & TME_LEAVE) ::PostMessage(h, WM_MOUSELEAVE, 0, 0);
    return;
  }
  Tracking& t = g_tracking[h];
  t.flags |= flags & (TME_HOVER | TME_LEAVE);
  if (flags & TME_HOVER) {
    // HOVER_DEFAULT selects kDefaultHoverTimeMs; any other value is taken as milliseconds.
    t.hoverTime = hoverTime == HOVER_DEFAULT ? kDefaultHoverTimeMs : hoverTime;
    GuiTimers::StartCallback(h, kHoverCookie, t.hoverTime, &FireHover);
  }
}

void Forget(const CWnd* wnd) {
  // Drops the window's hover callback, tracking, pointer and capture state without posting
  // WM_MOUSELEAVE.
  const HWND h = wnd->m_hWnd;
  GuiTimers::StopCallback(h, kHoverCookie);
  g_tracking.erase(h);
  if (g_mouse == h) g_mouse = nullptr;
  if (g_capture == h) g_capture = nullptr;
}

// Returns the previous capture handle.
HWND SetCaptureHandle(HWND h) { return std::exchange(g_capture, h); }
HWND CaptureHandle() { return g_capture; }

}  // namespace InputRouter
