#include "platform/gui/ScrollInfo.h"
#include "platform/gui/Wnd.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <set>

// The range, page and positions of a window's two scroll bars.
struct CScrollBarState {
  struct Bar {
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
  };
  std::array<Bar, 2> bars;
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
  if (info->fMask & SIF_POS) b.nPos = b.nTrackPos = info->nPos;
  if (info->fMask & SIF_TRACKPOS) b.nTrackPos = info->nTrackPos;
  ClampPosition(b);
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

SHORT GetKeyState(int virtualKey) {
  bool down = KeysDown().count(virtualKey) > 0;
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  if (virtualKey == static_cast<int>(VK_SHIFT)) down = down || (mods & Qt::ShiftModifier);
  if (virtualKey == static_cast<int>(VK_CONTROL)) down = down || (mods & Qt::ControlModifier);
  return down ? static_cast<SHORT>(0x8000) : static_cast<SHORT>(0);
}
