#include "platform/gui/ScrollInfo.h"
#include "platform/gui/GuiTimers.h"
#include "platform/gui/Wnd.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <set>

// The range, page and positions of a window's two scroll bars, and the thumb being dragged.
struct CScrollBarState {
  struct Bar {
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
  };
  std::array<Bar, 2> bars;
  int dragBar = -1;     // SB_HORZ or SB_VERT while its thumb is held
  int grabOffset = 0;   // where in the thumb it was taken, along the bar
  int heldBar = -1;     // SB_HORZ or SB_VERT while an arrow or the track is held down
  UINT heldCode = 0;    // the line or page step the held part repeats
  CPoint pointer;       // where the pointer is while a part is held, in client coordinates
};

namespace {

// The highest position the bar's thumb can reach: the page's last line sits on the range's end.
int MaxPosition(const CScrollBarState::Bar& b) {
  const int span = b.nPage > 0 ? static_cast<int>(b.nPage) - 1 : 0;
  return std::max(b.nMin, b.nMax - span);
}

void ClampPosition(CScrollBarState::Bar& b) {
  b.nPos = std::clamp(b.nPos, b.nMin, MaxPosition(b));
  b.nTrackPos = std::clamp(b.nTrackPos, b.nMin, MaxPosition(b));
}

bool IsBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

constexpr int kBarThickness = 17;  // SM_CXVSCROLL
constexpr int kMinThumb = 8;
// A held arrow or track steps once at the press, again after the first delay, then at the steady rate.
constexpr UINT kRepeatFirstDelayMs = 250;
constexpr UINT kRepeatRateMs = 50;
constexpr UINT_PTR kRepeatCookie = 2;  // the hover timer of the input routing uses 1

// A bar is there when the window's style asks for it and its range holds more than one page.
bool Scrollable(const CScrollBarState::Bar& b) { return MaxPosition(b) > b.nMin; }

// The parts of one bar along its length: the two arrow buttons, the track between them, the thumb.
struct BarLayout {
  int length = 0;       // the whole bar
  int trackStart = 0;   // after the first arrow
  int trackEnd = 0;     // before the second arrow
  int thumbStart = 0;
  int thumbLength = 0;  // 0: no room for a thumb
};

BarLayout LayOut(const CScrollBarState::Bar& b, int length) {
  BarLayout l;
  l.length = length;
  const int arrow = std::min(kBarThickness, length / 2);
  l.trackStart = arrow;
  l.trackEnd = length - arrow;
  const int track = l.trackEnd - l.trackStart;
  const int range = b.nMax - b.nMin + 1;
  if (track < kMinThumb || range <= 0) return l;
  const int page = b.nPage > 0 ? static_cast<int>(b.nPage) : 1;
  l.thumbLength = std::clamp(static_cast<int>(static_cast<long long>(track) * page / range), kMinThumb, track);
  const int span = MaxPosition(b) - b.nMin;
  const int travel = track - l.thumbLength;
  l.thumbStart = l.trackStart + (span > 0 ? static_cast<int>(static_cast<long long>(travel) * (b.nTrackPos - b.nMin) / span) : 0);
  return l;
}

// The position a thumb whose leading edge sits at `at` along the bar stands for.
int PositionAt(const CScrollBarState::Bar& b, const BarLayout& l, int at) {
  const int travel = l.trackEnd - l.trackStart - l.thumbLength;
  const int span = MaxPosition(b) - b.nMin;
  if (travel <= 0 || span <= 0) return b.nMin;
  const int offset = std::clamp(at - l.trackStart, 0, travel);
  return b.nMin + static_cast<int>((static_cast<long long>(offset) * span + travel / 2) / travel);
}

constexpr UINT kThumb = 100;   // the thumb, taken to drag
constexpr UINT kNoPart = 101;  // a bar too short for a thumb, between its arrows

// The step a press at `along` asks for: a line at the arrows, a page on the track beside the thumb.
UINT PartAt(const BarLayout& l, int along) {
  if (along < l.trackStart) return SB_LINEUP;
  if (along >= l.trackEnd) return SB_LINEDOWN;
  if (l.thumbLength <= 0) return kNoPart;
  if (along < l.thumbStart) return SB_PAGEUP;
  if (along >= l.thumbStart + l.thumbLength) return SB_PAGEDOWN;
  return kThumb;
}

void DrawArrow(CDC& dc, const CRect& box, int bar, bool towardsEnd) {
  dc.FillSolidRect(&box, GetSysColor(COLOR_BTNFACE));
  CRect edge = box;
  dc.DrawEdge(&edge, EDGE_RAISED, BF_RECT);
  const CPoint c = box.CenterPoint();
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  for (int k = 0; k < 4; ++k) {
    const int reach = towardsEnd ? 3 - k : k;  // the triangle's row k, from its tip to its base
    if (bar == SB_VERT) dc.FillSolidRect(c.x - reach, c.y - 2 + k, 2 * reach + 1, 1, ink);
    else dc.FillSolidRect(c.x - 2 + k, c.y - reach, 1, 2 * reach + 1, ink);
  }
}

}  // namespace

CSize CWnd::ScrollBarSpace() const {
  if (!m_pScrollBars) return CSize(0, 0);
  const bool vert = (m_dwStyle & WS_VSCROLL) && Scrollable(m_pScrollBars->bars[SB_VERT]);
  const bool horz = (m_dwStyle & WS_HSCROLL) && Scrollable(m_pScrollBars->bars[SB_HORZ]);
  return CSize(vert ? kBarThickness : 0, horz ? kBarThickness : 0);
}

// A bar's rectangle in client coordinates (it lies just outside the client area); empty when not shown.
CRect CWnd::ScrollBarRect(int bar) const {
  const CSize space = ScrollBarSpace();
  CRect client;
  GetClientRect(&client);
  if (bar == SB_VERT && space.cx) return CRect(client.right, 0, client.right + space.cx, client.bottom);
  if (bar == SB_HORZ && space.cy) return CRect(0, client.bottom, client.right, client.bottom + space.cy);
  return CRect();
}

void CWnd::DrawScrollBars(QImage& surface) {
  const CSize space = ScrollBarSpace();
  if (!space.cx && !space.cy) return;
  CDC dc;
  dc.CreateImageDC(&surface);
  for (int bar : {SB_HORZ, SB_VERT}) {
    const CRect r = ScrollBarRect(bar);
    if (r.IsRectEmpty()) continue;
    const bool vert = bar == SB_VERT;
    const BarLayout l = LayOut(m_pScrollBars->bars[static_cast<size_t>(bar)], vert ? r.Height() : r.Width());
    auto part = [&](int from, int to) {
      return vert ? CRect(r.left, r.top + from, r.right, r.top + to) : CRect(r.left + from, r.top, r.left + to, r.bottom);
    };
    const CRect track = part(l.trackStart, l.trackEnd);
    dc.FillSolidRect(&track, RGB(232, 232, 232));
    DrawArrow(dc, part(0, l.trackStart), bar, false);
    DrawArrow(dc, part(l.trackEnd, l.length), bar, true);
    if (l.thumbLength > 0) {
      CRect thumb = part(l.thumbStart, l.thumbStart + l.thumbLength);
      dc.FillSolidRect(&thumb, GetSysColor(COLOR_BTNFACE));
      dc.DrawEdge(&thumb, EDGE_RAISED, BF_RECT);
    }
  }
  if (space.cx && space.cy) {
    CRect client;
    GetClientRect(&client);
    const CRect corner(client.right, client.bottom, client.right + space.cx, client.bottom + space.cy);
    dc.FillSolidRect(&corner, GetSysColor(COLOR_BTNFACE));
  }
}

void CWnd::SendScroll(int bar, UINT code, int pos) {
  SendMessage(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
}

// A press on a bar scrolls by a line (arrows) or a page (the track beside the thumb), repeating while
// held, or takes the thumb, which then follows the pointer (SB_THUMBTRACK) until released (SB_THUMBPOSITION).
bool CWnd::HandleScrollBarMouse(UINT message, CPoint client) {
  if (!m_pScrollBars) return false;
  CScrollBarState& s = *m_pScrollBars;
  if (s.heldBar >= 0 && (message == WM_MOUSEMOVE || message == WM_LBUTTONUP)) {
    s.pointer = client;
    if (message == WM_LBUTTONUP) ReleaseScrollPart();
    return true;
  }
  if (s.dragBar >= 0 && (message == WM_MOUSEMOVE || message == WM_LBUTTONUP)) {
    const int bar = s.dragBar;
    CScrollBarState::Bar& b = s.bars[static_cast<size_t>(bar)];
    const CRect r = ScrollBarRect(bar);
    const BarLayout l = LayOut(b, bar == SB_VERT ? r.Height() : r.Width());
    const int along = bar == SB_VERT ? client.y - r.top : client.x - r.left;
    b.nTrackPos = PositionAt(b, l, along - s.grabOffset);
    if (message == WM_MOUSEMOVE) {
      SendScroll(bar, SB_THUMBTRACK, b.nTrackPos);
    } else {
      s.dragBar = -1;
      if (GetCapture() == this) ReleaseCapture();
      SendScroll(bar, SB_THUMBPOSITION, b.nTrackPos);
      SendScroll(bar, SB_ENDSCROLL, 0);
    }
    InvalidateInternal(QRegion(QRect(r.left, r.top, r.Width(), r.Height())), false, false);
    return true;
  }
  for (int bar : {SB_HORZ, SB_VERT}) {
    const CRect r = ScrollBarRect(bar);
    if (r.IsRectEmpty() || !r.PtInRect(client)) continue;
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) return true;
    CScrollBarState::Bar& b = s.bars[static_cast<size_t>(bar)];
    const BarLayout l = LayOut(b, bar == SB_VERT ? r.Height() : r.Width());
    const int along = bar == SB_VERT ? client.y - r.top : client.x - r.left;
    const UINT code = PartAt(l, along);
    if (code == kThumb) {
      s.dragBar = bar;
      s.grabOffset = along - l.thumbStart;
      b.nTrackPos = b.nPos;
      SetCapture();
    } else if (code != kNoPart) {
      HoldScrollPart(bar, code, client);
    }
    return true;
  }
  return false;
}

// The part held down steps at once and then repeats from a timer until the button is released.
void CWnd::HoldScrollPart(int bar, UINT code, CPoint client) {
  CScrollBarState& s = *m_pScrollBars;
  s.heldBar = bar;
  s.heldCode = code;
  s.pointer = client;
  SetCapture();
  const std::shared_ptr<bool> alive = m_pAlive;  // the window may go in its scroll handler
  SendScroll(bar, code, 0);
  if (*alive && m_hWnd && m_pScrollBars->heldBar == bar)
    GuiTimers::StartCallback(m_hWnd, kRepeatCookie, kRepeatFirstDelayMs, &CWnd::RepeatHeldScroll);
}

// Ends the hold at the release, or when another window took the pointer: the window hears SB_ENDSCROLL.
void CWnd::ReleaseScrollPart() {
  CScrollBarState& s = *m_pScrollBars;
  const int bar = std::exchange(s.heldBar, -1);
  GuiTimers::StopCallback(m_hWnd, kRepeatCookie);
  if (GetCapture() == this) ReleaseCapture();
  SendScroll(bar, SB_ENDSCROLL, 0);
}

// A held part steps while the pointer stays on it; the track stops once the thumb has reached the pointer.
void CWnd::RepeatHeldScroll(HWND hWnd, UINT_PTR) {
  CWnd* wnd = CWnd::FromHandle(hWnd);
  if (!wnd || !wnd->m_pScrollBars || wnd->m_pScrollBars->heldBar < 0) return;
  if (GetCapture() != wnd) {
    wnd->ReleaseScrollPart();
    return;
  }
  const CScrollBarState& s = *wnd->m_pScrollBars;
  const int bar = s.heldBar;
  const CRect r = wnd->ScrollBarRect(bar);
  const BarLayout l = LayOut(s.bars[static_cast<size_t>(bar)], bar == SB_VERT ? r.Height() : r.Width());
  const int along = bar == SB_VERT ? s.pointer.y - r.top : s.pointer.x - r.left;
  if (r.PtInRect(s.pointer) && PartAt(l, along) == s.heldCode) wnd->SendScroll(bar, s.heldCode, 0);
  if (CWnd::FromHandle(hWnd) == wnd && wnd->m_pScrollBars->heldBar == bar)
    GuiTimers::StartCallback(hWnd, kRepeatCookie, kRepeatRateMs, &CWnd::RepeatHeldScroll);
}

// The wheel scrolls a window with a vertical bar by three lines a notch when nobody handled it.
bool CWnd::WheelScrollsBar(WPARAM wParam) {
  if (!ScrollBarSpace().cx) return false;
  const int rows = WheelScrollRows(wParam);
  for (int i = 0; i < std::abs(rows); ++i) SendScroll(SB_VERT, rows > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
  if (rows) SendScroll(SB_VERT, SB_ENDSCROLL, 0);
  return true;
}

namespace {

std::set<int>& KeysDown() {
  static std::set<int> keys;
  return keys;
}

}  // namespace

BOOL CWnd::SetScrollInfo(int bar, SCROLLINFO* info, BOOL) {
  if (!IsBar(bar) || !info) return 0;
  if (!m_pScrollBars) m_pScrollBars = std::make_shared<CScrollBarState>();
  CScrollBarState::Bar& b = m_pScrollBars->bars[static_cast<size_t>(bar)];
  if (info->fMask & SIF_RANGE) {
    b.nMin = info->nMin;
    b.nMax = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) b.nPage = info->nPage;
  // While its thumb is held the thumb stays under the pointer, whatever position the window sets.
  if (info->fMask & SIF_POS) b.nPos = info->nPos;
  if ((info->fMask & SIF_POS) && m_pScrollBars->dragBar != bar) b.nTrackPos = info->nPos;
  if (info->fMask & SIF_TRACKPOS) b.nTrackPos = info->nTrackPos;
  ClampPosition(b);
  const CSize after = ScrollBarSpace();
  if (after != m_barSpace) {
    m_barSpace = after;
    Invalidate();
  } else if (const CRect r = ScrollBarRect(bar); !r.IsRectEmpty()) {
    InvalidateInternal(QRegion(QRect(r.left, r.top, r.Width(), r.Height())), false, false);
  }
  return b.nPos;
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) {
  if (!IsBar(bar) || !info) return FALSE;
  const CScrollBarState::Bar b = m_pScrollBars ? m_pScrollBars->bars[static_cast<size_t>(bar)] : CScrollBarState::Bar{};
  const UINT m = info->fMask ? info->fMask : mask;
  if (m & SIF_RANGE) {
    info->nMin = b.nMin;
    info->nMax = b.nMax;
  }
  if (m & SIF_PAGE) info->nPage = b.nPage;
  if (m & SIF_POS) info->nPos = b.nPos;
  if (m & SIF_TRACKPOS) info->nTrackPos = b.nTrackPos;
  return TRUE;
}

int CWnd::GetScrollPos(int bar) const {
  if (!IsBar(bar) || !m_pScrollBars) return 0;
  return m_pScrollBars->bars[static_cast<size_t>(bar)].nPos;
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) {
  const int old = GetScrollPos(bar);
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(bar, &si, redraw);
  return old;
}

void CWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) {
  SCROLLINFO si;
  si.fMask = SIF_RANGE;
  si.nMin = minPos;
  si.nMax = maxPos;
  SetScrollInfo(bar, &si, redraw);
}

void CWnd::GetScrollRange(int bar, int* minPos, int* maxPos) const {
  const CScrollBarState::Bar b =
      m_pScrollBars && IsBar(bar) ? m_pScrollBars->bars[static_cast<size_t>(bar)] : CScrollBarState::Bar{};
  if (minPos) *minPos = b.nMin;
  if (maxPos) *maxPos = b.nMax;
}

void CWnd::ScrollWindow(int, int, const RECT* rect, const RECT* clip) {
  // The retained surface is repainted over the moved area rather than shifted, so pending updates stay right.
  CRect area;
  if (rect) {
    area = *rect;
  } else {
    GetClientRect(&area);
  }
  if (clip) area.IntersectRect(area, *clip);
  if (!area.IsRectEmpty()) InvalidateRect(&area, TRUE);
}

void AfxRecordKeyState(UINT virtualKey, bool down) {
  if (down) {
    KeysDown().insert(static_cast<int>(virtualKey));
  } else {
    KeysDown().erase(static_cast<int>(virtualKey));
  }
}

void AfxForgetKeysDown() { KeysDown().clear(); }

SHORT GetKeyState(int virtualKey) {
  bool down = KeysDown().count(virtualKey) > 0;
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  if (virtualKey == static_cast<int>(VK_SHIFT)) down = down || (mods & Qt::ShiftModifier);
  if (virtualKey == static_cast<int>(VK_CONTROL)) down = down || (mods & Qt::ControlModifier);
  return down ? static_cast<SHORT>(0x8000) : static_cast<SHORT>(0);
}

int AfxScrolledTop(UINT code, int thumb, int top, int page, int last) {
  switch (code) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: top = thumb; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = last; break;
    default: return -1;
  }
  return std::clamp(top, 0, std::max(last, 0));
}
