/*
 * Implements a progress bar that keeps its own range, position and step and paints itself. SetPos
 * clamps each position into the range and repaints only when the position changes. StepIt,
 * OffsetPos and the PBM_ messages all go through SetPos and SetRange32.
 */
#include "platform/gui/Progress.h"

#include <algorithm>

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("msctls_progress32", "", style, rect, parent, id);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
  m_nLower = lower;
  m_nUpper = upper;
  // The bounds are sorted first, so a reversed range such as 100..0 still clamps the position
  // between 0 and 100.
  m_nPos = std::clamp(m_nPos, std::min(lower, upper), std::max(lower, upper));
  Invalidate();
}

int CProgressCtrl::SetPos(int pos) {
  const int old = m_nPos;
  m_nPos = std::clamp(pos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
  if (m_nPos != old) Invalidate();
  return old;
}

int CProgressCtrl::StepIt() {
  const int old = m_nPos;
  int next = m_nPos + m_nStep;
  // Wraps past either end: with range 0..100, step 10 and position 95, next is 105, which becomes
  // 0 + 5 = 5; SetPos then clamps anything still outside.
  if (next > m_nUpper) next = m_nLower + (next - m_nUpper);
  if (next < m_nLower) next = m_nUpper - (m_nLower - next);
  SetPos(next);
  return old;
}

LRESULT CProgressCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect rc;
      GetClientRect(&rc);
      dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
      const int span = m_nUpper - m_nLower;
      CRect bar = rc;
      bar.DeflateRect(1, 1);
      // The bar grows in proportion to the position: with range 0..100, position 30 and a
      // 200-pixel inner width it is 60 pixels wide; an empty or reversed range draws no bar.
      bar.right = bar.left + (span > 0 ? bar.Width() * (m_nPos - m_nLower) / span : 0);
      dc.FillSolidRect(&bar, GetSysColor(COLOR_HIGHLIGHT));
      return 0;
    }
    // Painting fills the whole client area, so erasing is reported as done without drawing.
    case WM_ERASEBKGND: return TRUE;
    case PBM_SETRANGE32: SetRange32(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case PBM_SETPOS: return SetPos(static_cast<int>(wParam));
    case PBM_GETPOS: return m_nPos;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
