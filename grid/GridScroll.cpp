/*
 * Drives the scroll bars over the grid's non-fixed area. UpdateScrollBars sets each bar's page to
 * the visible size and its range to the virtual extent. ScrollBy turns a scroll code into a new
 * position plus a window shift or repaint. Positions are in pixels and are read back through
 * ScrollPosition, which gives 0 when the bar cannot be queried.
 */
#include "grid/GridCtrl.h"

#include "platform/gui/ScrollInfo.h"

int CGridCtrl::ScrollPosition(int bar, BOOL trackPosition) {
  SCROLLINFO si;
  // trackPosition reads the thumb while it is being dragged; otherwise the settled position is
  // read.
  si.fMask = trackPosition ? SIF_TRACKPOS : SIF_POS;
  if (!GetScrollInfo(bar, &si, si.fMask)) return 0;
  return trackPosition ? si.nTrackPos : si.nPos;
}

int CGridCtrl::SetScrollPosition(int bar, int position, BOOL redraw) {
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = position;
  return SetScrollInfo(bar, &si, redraw);
}

void CGridCtrl::UpdateScrollBars() {
  // Does nothing while redraw is off or there is no window.
  if (!m_bRedrawEnabled || !IsWindow()) return;
  CRect visible;
  GetClientRect(&visible);
  // The fixed rows and columns never scroll, so only the rest of the client area counts as a page.
  visible.left += GetFixedColumnWidth();
  visible.top += GetFixedRowHeight();
  if (visible.left >= visible.right || visible.top >= visible.bottom) return;
  const long virtualWidth = GetVirtualWidth();
  const long virtualHeight = GetVirtualHeight();
  if (!IsValidRange(FullyVisibleRange())) return;
  SCROLLINFO si;
  si.fMask = SIF_PAGE;
  si.nPage = static_cast<UINT>(visible.Width());
  SetScrollInfo(SB_HORZ, &si, FALSE);
  si.nPage = static_cast<UINT>(visible.Height());
  SetScrollInfo(SB_VERT, &si, FALSE);
  // The range runs to the virtual size less one, or collapses to 0 when everything fits; e.g. a
  // visible height of 300 and a virtual height of 1000 give range 0..999 with page 300.
  m_nVScrollLimit = visible.Height() < virtualHeight ? static_cast<int>(virtualHeight - 1) : 0;
  m_nHScrollLimit = visible.Width() < virtualWidth ? static_cast<int>(virtualWidth - 1) : 0;
  SetScrollRange(SB_VERT, 0, m_nVScrollLimit, TRUE);
  SetScrollRange(SB_HORZ, 0, m_nHScrollLimit, TRUE);
}

void CGridCtrl::OnVScroll(UINT code, UINT, CWnd*) { ScrollBy(SB_VERT, code); }
void CGridCtrl::OnHScroll(UINT code, UINT, CWnd*) { ScrollBy(SB_HORZ, code); }

// One scroll step of either bar: rows and heights below the fixed rows for the vertical bar, columns
// and widths right of the fixed columns for the horizontal one.
void CGridCtrl::ScrollBy(int bar, UINT code) {
  // The grid takes the focus and hides any title tip before the view moves.
  if (GetFocus() != this) SetFocus();
  HideTitleTip();
  const bool vertical = bar == SB_VERT;
  const int pos = ScrollPosition(bar);
  const CCellRef first = FirstScrolledCell();
  const int firstIndex = vertical ? first.row : first.col;
  const int fixedCount = vertical ? m_nFixedRowCount : m_nFixedColCount;
  const int limit = vertical ? m_nVScrollLimit : m_nHScrollLimit;
  const int fixedExtent = vertical ? GetFixedRowHeight() : GetFixedColumnWidth();
  // A line step is the size of one row or column, not a fixed number of pixels.
  auto size = [this, vertical](int i) { return vertical ? GetRowHeight(i) : GetColumnWidth(i); };
  CRect client;
  GetClientRect(&client);
  CRect scrolled = client;
  (vertical ? scrolled.top : scrolled.left) = fixedExtent;
  const int page = vertical ? scrolled.Height() : scrolled.Width();
  const int clientEnd = vertical ? client.bottom : client.right;
  auto strip = [&](int from, int to) {
    CRect r = client;
    if (vertical) {
      r.top = from;
      r.bottom = to;
    } else {
      r.left = from;
      r.right = to;
    }
    InvalidateRect(&r, TRUE);
  };
  switch (code) {
    case SB_LINEDOWN:
      if (pos < limit) {
        // Moves by the height or width of the first scrolled row or column; e.g. a row height of
        // 20 at position 40 goes to 60.
        const int d = size(firstIndex);
        SetScrollPosition(bar, pos + d);
        // If the bar clamped the position, nothing moved, so the window is not shifted.
        if (ScrollPosition(bar) == pos) break;
        // Content past the fixed area plus d shifts back by d, and the strip uncovered at the far
        // end is repainted.
        CRect moved = client;
        (vertical ? moved.top : moved.left) = fixedExtent + d;
        ScrollWindow(vertical ? 0 : -d, vertical ? -d : 0, &moved);
        strip(clientEnd - d, clientEnd);
      }
      break;
    case SB_LINEUP:
      if (pos > 0 && firstIndex > fixedCount) {
        // Uses the size of the row or column just before the first one shown, clamps at position
        // 0, and repaints the strip revealed next to the fixed area.
        const int d = size(firstIndex - 1);
        SetScrollPosition(bar, std::max(0, pos - d));
        ScrollWindow(vertical ? 0 : d, vertical ? d : 0, &scrolled);
        strip(fixedExtent, fixedExtent + d);
      }
      break;
    case SB_PAGEDOWN:
      if (pos < limit) {
        // A page is the scrolled area's height or width, clamped to the limit, and the whole area
        // is repainted.
        SetScrollPosition(bar, std::min(limit, pos + page));
        InvalidateRect(&scrolled, TRUE);
      }
      break;
    case SB_PAGEUP:
      if (pos > 0) {
        SetScrollPosition(bar, std::max(0, pos - page));
        InvalidateRect(&scrolled, TRUE);
      }
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      SetScrollPosition(bar, ScrollPosition(bar, TRUE));
      // Repaints only when the drag changed which cell is first in view.
      if (FirstScrolledCell() != first) InvalidateRect(&scrolled, TRUE);
      break;
    case SB_TOP:
      if (pos > 0) {
        SetScrollPosition(bar, 0);
        Invalidate();
      }
      break;
    case SB_BOTTOM:
      if (pos < limit) {
        SetScrollPosition(bar, limit);
        Invalidate();
      }
      break;
    default:
      break;
  }
}
