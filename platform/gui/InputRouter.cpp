#include "platform/gui/InputRouter.h"

#include "platform/gui/GuiTimers.h"
#include "platform/gui/PopupGrab.h"

#include <QWidget>
#include <map>

namespace InputRouter {
namespace {

struct Tracking {
  DWORD flags = 0;
  DWORD hoverTime = kDefaultHoverTimeMs;
  CPoint last;
  UINT keys = 0;
};

HWND g_mouse = nullptr;    // the window under the pointer
HWND g_capture = nullptr;
std::map<HWND, Tracking> g_tracking;

constexpr UINT_PTR kHoverCookie = 1;
constexpr UINT HTCLIENT = 1;

void FireHover(HWND target, UINT_PTR) {
  auto it = g_tracking.find(target);
  if (it == g_tracking.end() || !(it->second.flags & TME_HOVER) || g_mouse != target) return;
  it->second.flags &= ~TME_HOVER;
  ::PostMessage(target, WM_MOUSEHOVER, it->second.keys, MAKELPARAM(it->second.last.x, it->second.last.y));
}

void LeaveWindow(HWND h) {
  auto it = g_tracking.find(h);
  if (it == g_tracking.end()) return;
  const bool wantsLeave = it->second.flags & TME_LEAVE;
  GuiTimers::StopCallback(h, kHoverCookie);
  g_tracking.erase(it);
  if (wantsLeave) ::PostMessage(h, WM_MOUSELEAVE, 0, 0);
}

void PointerOver(CWnd* hit) {
  const HWND h = hit ? hit->m_hWnd : nullptr;
  if (g_mouse == h) return;
  const HWND old = g_mouse;
  g_mouse = h;
  if (old) LeaveWindow(old);
}

// A press in another top-level window makes that window active: it takes the focus from the old one.
void ActivateOnPress(CWnd* target, UINT message) {
  if (message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN && message != WM_LBUTTONDBLCLK) return;
  CWnd* focus = CWnd::GetFocus();
  CWnd* top = target->GetTopLevelParent();
  if (focus && top && focus->GetTopLevelParent() != top) top->SetFocus();
}

CPoint MapBetween(CWnd* from, CWnd* to, CPoint p) {
  if (from == to) return p;
  from->ClientToScreen(&p);
  to->ScreenToClient(&p);
  return p;
}

}  // namespace

bool IsInputBlocked(const CWnd* wnd) {
  for (const CWnd* w = wnd; w; w = w->GetParent()) {
    if (w->GetStyle() & WS_DISABLED) return true;
    if (!(w->GetStyle() & WS_CHILD)) break;
  }
  return false;
}

CWnd* WindowUnderPointer() { return CWnd::FromHandle(g_mouse); }

BOOL WalkPreTranslateTree(MSG* msg) {
  for (CWnd* w = CWnd::FromHandle(msg->hwnd); w; w = w->GetParent()) {
    if (w->PreTranslateMessage(msg)) return TRUE;
    if (!(w->GetStyle() & WS_CHILD)) break;
  }
  return FALSE;
}

void Mouse(CWnd* hit, UINT message, CPoint client, UINT keyFlags) {
  CWnd* capture = CWnd::FromHandle(g_capture);
  if (!capture) g_capture = nullptr;
  PointerOver(hit);
  CWnd* target = capture ? capture : hit;
  if (!target || IsInputBlocked(target)) return;
  const CPoint p = MapBetween(hit, target, client);
  if (target->HandleScrollBarMouse(message, p)) return;
  if (!capture) target->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(target->m_hWnd), MAKELPARAM(HTCLIENT, message));
  if (!CWnd::FromHandle(target->m_hWnd)) return;
  if (!capture) ActivateOnPress(target, message);
  if (!CWnd::FromHandle(target->m_hWnd)) return;
  auto it = g_tracking.find(target->m_hWnd);
  if (it != g_tracking.end() && message == WM_MOUSEMOVE) {
    it->second.last = p;
    it->second.keys = keyFlags;
    if (it->second.flags & TME_HOVER) GuiTimers::StartCallback(target->m_hWnd, kHoverCookie, it->second.hoverTime, &FireHover);
  }
  MSG msg{target->m_hWnd, message, keyFlags, MAKELPARAM(p.x, p.y)};
  if (WalkPreTranslateTree(&msg)) return;
  ::SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void MouseAtScreen(UINT message, CPoint screen, UINT keyFlags) {
  CWnd* hit = WindowFromPoint(screen);
  if (!hit) hit = CWnd::FromHandle(g_capture);
  if (hit) {
    CPoint client = screen;
    hit->ScreenToClient(&client);
    Mouse(hit, message, client, keyFlags);
    return;
  }
  PointerOver(nullptr);
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
      message == WM_RBUTTONDBLCLK)
    PopupGrab::Dismiss();
}

void Wheel(CWnd* hit, CPoint client, int delta, UINT keyFlags) {
  if (!hit || IsInputBlocked(hit)) return;
  CPoint screen = client;
  hit->ClientToScreen(&screen);
  MSG msg{hit->m_hWnd, WM_MOUSEWHEEL, MAKELONG(static_cast<WORD>(keyFlags), static_cast<WORD>(static_cast<short>(delta))),
          MAKELPARAM(screen.x, screen.y)};
  if (WalkPreTranslateTree(&msg)) return;
  ::SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void Leave(CWnd* wnd) {
  CWnd* over = CWnd::FromHandle(g_mouse);
  if (over && (over == wnd || wnd->IsChild(over))) PointerOver(nullptr);
}

void Key(CWnd* fallback, UINT message, UINT virtualKey, UINT ch) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) AfxRecordKeyState(virtualKey, message == WM_KEYDOWN);
  CWnd* target = CWnd::GetFocus();
  if (!target) target = fallback;
  if (!target || IsInputBlocked(target)) return;
  MSG msg{target->m_hWnd, message, virtualKey, 1};
  if (virtualKey && !WalkPreTranslateTree(&msg)) ::SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  if (message != WM_KEYDOWN || ch == 0 || !CWnd::FromHandle(target->m_hWnd)) return;
  MSG chr{target->m_hWnd, WM_CHAR, ch, 1};
  if (!WalkPreTranslateTree(&chr)) ::SendMessage(chr.hwnd, chr.message, chr.wParam, chr.lParam);
}

void Track(CWnd* wnd, DWORD flags, DWORD hoverTime) {
  if (!wnd || !wnd->m_hWnd) return;
  const HWND h = wnd->m_hWnd;
  if (flags & TME_CANCEL) {
    auto it = g_tracking.find(h);
    if (it != g_tracking.end()) it->second.flags &= ~(flags & (TME_HOVER | TME_LEAVE));
    return;
  }
  if (g_mouse != h) {
    if (flags & TME_LEAVE) ::PostMessage(h, WM_MOUSELEAVE, 0, 0);
    return;
  }
  Tracking& t = g_tracking[h];
  t.flags |= flags & (TME_HOVER | TME_LEAVE);
  if (flags & TME_HOVER) {
    t.hoverTime = hoverTime == HOVER_DEFAULT ? kDefaultHoverTimeMs : hoverTime;
    GuiTimers::StartCallback(h, kHoverCookie, t.hoverTime, &FireHover);
  }
}

void Forget(const CWnd* wnd) {
  const HWND h = wnd->m_hWnd;
  GuiTimers::StopCallback(h, kHoverCookie);
  g_tracking.erase(h);
  if (g_mouse == h) g_mouse = nullptr;
  if (g_capture == h) g_capture = nullptr;
}

HWND SetCaptureHandle(HWND h) { return std::exchange(g_capture, h); }
HWND CaptureHandle() { return g_capture; }

}  // namespace InputRouter
