/*
 * Converts between cell indices and client-area pixels. Fixed rows and columns are measured from
 * the client's top-left edge, while scrolled ones start after the fixed extent at the cell
 * FirstScrolledCell derives from the scroll positions. CellTopLeft underlies CellBounds,
 * RangeBounds, IsOverBorder and the invalidation calls, and WalkToEdge does the reverse mapping
 * for CellFromPoint. CellBounds and RangeBounds give inclusive rectangles, so InvalidateCell and
 * InvalidateRange add one to right and bottom before repainting.
 */
#include "grid/GridCtrl.h"

#include "platform/gui/ScrollInfo.h"

// Each bound must be non-negative and inside the counts, and min must not exceed max; on an empty
// grid every range fails.
BOOL CGridCtrl::IsValidRange(const CCellSpan& r) const {
  return r.GetMinRow() >= 0 && r.GetMinCol() >= 0 && r.GetMaxRow() >= 0 && r.GetMaxCol() >= 0 &&
         r.GetMaxRow() < m_nRowCount && r.GetMaxCol() < m_nColCount && r.GetMinRow() <= r.GetMaxRow() &&
         r.GetMinCol() <= r.GetMaxCol();
}

// Returns the first column and row whose leading edge is at or past the scroll position, so a
// partly scrolled-off one is skipped: with width 30 and position 45, the column after the fixed
// ones spans 30..60 and the result is the one after it. The walk stops at the last index.
CCellRef CGridCtrl::FirstScrolledCell() {
  const int hPos = GetScrollPos(SB_HORZ);
  const int vPos = GetScrollPos(SB_VERT);
  int col = m_nFixedColCount;
  for (int sum = 0; sum < hPos && col < m_nColCount - 1; ++col) sum += GetColumnWidth(col);
  int row = m_nFixedRowCount;
  for (int sum = 0; sum < vPos && row < m_nRowCount - 1; ++row) sum += GetRowHeight(row);
  return CCellRef(row, col);
}

CCellSpan CGridCtrl::VisibleRange(CRect* rect) {
  CRect client;
  GetClientRect(&client);
  const CCellRef first = FirstScrolledCell();
  // Walks from the first scrolled row or column until the far edge reaches the client's edge, which
  // then cuts it; returns the last one walked.
  auto walk = [](int from, int count, int& edge, int limit, auto size) {
    int last = from;
    for (; last < count; ++last) {
      edge += size(last);
      if (edge >= limit) {
        edge = limit;
        break;
      }
    }
    // When the loop runs out without reaching the limit, last equals count, so it is clamped to
    // the final index and edge holds the full extent.
    return std::min(last, count - 1);
  };
  int bottom = GetFixedRowHeight();
  const int lastRow = walk(first.row, m_nRowCount, bottom, static_cast<int>(client.bottom), [this](int r) { return GetRowHeight(r); });
  int right = GetFixedColumnWidth();
  const int lastCol = walk(first.col, m_nColCount, right, static_cast<int>(client.right), [this](int c) { return GetColumnWidth(c); });
  // The rectangle covers the fixed part and the visible scrolled cells, clipped to the client
  // area.
  if (rect) *rect = CRect(0, 0, right, bottom);
  return CCellSpan(first.row, first.col, lastRow, lastCol);
}

CCellSpan CGridCtrl::FullyVisibleRange() {
  CRect client;
  GetClientRect(&client);
  const CCellRef first = FirstScrolledCell();
  // The last row and column whose far edge lies inside the client area.
  auto lastInside = [](int from, int count, int start, int limit, auto size) {
    int edge = start;
    int last = from;
    for (; last < count; ++last) {
      edge += size(last);
      if (edge >= limit) break;
    }
    if (last >= count) return count - 1;
    // A row ending past the limit is only partly shown, so the one before it is taken: with edges
    // 80 and 100 against a bottom of 90, row 3 is returned, not row 4; an edge exactly at the
    // limit still counts as fully inside.
    return (edge > limit && last > 0) ? last - 1 : last;
  };
  const int lastRow = lastInside(first.row, m_nRowCount, GetFixedRowHeight(), static_cast<int>(client.bottom),
                                 [this](int r) { return GetRowHeight(r); });
  const int lastCol = lastInside(first.col, m_nColCount, GetFixedColumnWidth(), static_cast<int>(client.right),
                                 [this](int c) { return GetColumnWidth(c); });
  return CCellSpan(first.row, first.col, lastRow, lastCol);
}

// Fails for an invalid cell or a scrolled cell before the first scrolled one; cells past the
// client's far edge still get a point.
BOOL CGridCtrl::CellTopLeft(int row, int column, CPoint* point) {
  if (!IsValidCell(row, column) || !point) return FALSE;
  CCellRef first(m_nFixedRowCount, m_nFixedColCount);
  // Fixed cells keep their place whatever the scroll, so only a cell with a scrolled row or column
  // needs FirstScrolledCell.
  if (row >= m_nFixedRowCount || column >= m_nFixedColCount) {
    first = FirstScrolledCell();
    if ((column >= m_nFixedColCount && column < first.col) || (row >= m_nFixedRowCount && row < first.row)) return FALSE;
  }
  int x = 0;
  if (column < m_nFixedColCount) {
    for (int c = 0; c < column; ++c) x += GetColumnWidth(c);
  } else {
    x = GetFixedColumnWidth();
    for (int c = first.col; c < column; ++c) x += GetColumnWidth(c);
  }
  int y = 0;
  if (row < m_nFixedRowCount) {
    for (int r = 0; r < row; ++r) y += GetRowHeight(r);
  } else {
    y = GetFixedRowHeight();
    for (int r = first.row; r < row; ++r) y += GetRowHeight(r);
  }
  *point = CPoint(x, y);
  return TRUE;
}

BOOL CGridCtrl::CellBounds(int row, int column, CRect* rect) {
  CPoint topLeft;
  if (!rect || !CellTopLeft(row, column, &topLeft)) return FALSE;
  *rect = CRect(topLeft.x, topLeft.y, topLeft.x + GetColumnWidth(column) - 1, topLeft.y + GetRowHeight(row) - 1);
  return TRUE;
}

BOOL CGridCtrl::CellTextBounds(int row, int column, CRect* rect) {
  CELL_ITEM item;
  item.nRow = row;
  item.nCol = column;
  item.nMask = CELL_MASK_IMAGE;
  // GetItem with only the image mask supplies the image index, which decides how far the text is
  // inset.
  if (!GetItem(&item) || !CellBounds(row, column, rect)) return FALSE;
  const CSize image = CellImageSize(m_pCellImages, item.nImage);
  if (image.cx > 0) rect->left += image.cx + m_nTextMargin;
  return TRUE;
}

BOOL CGridCtrl::RangeBounds(const CCellSpan& range, CRect* rect) {
  CPoint first, last;
  // Both corners must be on screen by CellTopLeft, so a range whose top-left cell is scrolled off
  // yields FALSE.
  if (!rect || !CellTopLeft(range.GetMinRow(), range.GetMinCol(), &first) ||
      !CellTopLeft(range.GetMaxRow(), range.GetMaxCol(), &last)) {
    return FALSE;
  }
  *rect = CRect(first.x, first.y, last.x + GetColumnWidth(range.GetMaxCol()) - 1,
                last.y + GetRowHeight(range.GetMaxRow()) - 1);
  return TRUE;
}

// The row (rows true) or column under one coordinate of the point, walking the fixed part from 0 or the
// scrolled part from the fixed extent; -1 past the last one.
int CGridCtrl::WalkToEdge(CPoint point, bool rows, BOOL includeFixed) {
  const int pos = rows ? point.y : point.x;
  const int fixedExtent = rows ? GetFixedRowHeight() : GetFixedColumnWidth();
  const int fixedCount = rows ? m_nFixedRowCount : m_nFixedColCount;
  const int count = rows ? m_nRowCount : m_nColCount;
  auto size = [this, rows](int i) { return rows ? GetRowHeight(i) : GetColumnWidth(i); };
  // A negative coordinate, or one over the fixed part when fixed cells are excluded, gives -1.
  if (pos < 0 || (!includeFixed && pos < fixedExtent)) return -1;
  if (pos < fixedExtent) {
    int sum = 0;
    for (int i = 0; i < fixedCount; ++i) {
      sum += size(i);
      if (sum > pos) return i;
    }
    return -1;
  }
  const CCellRef first = FirstScrolledCell();
  int sum = fixedExtent;
  for (int i = rows ? first.row : first.col; i < count; ++i) {
    sum += size(i);
    if (pos < sum) return i;
  }
  return -1;
}

CCellRef CGridCtrl::CellFromPoint(CPoint point, BOOL includeFixed) {
  // Each coordinate is resolved on its own, so a point may give a valid row with column -1.
  return CCellRef(WalkToEdge(point, true, includeFixed), WalkToEdge(point, false, includeFixed));
}

// Within the resize zone of a row border (rows true, in the fixed columns) or a column border (in the
// fixed rows); the first row's or column's leading edge does not count.
BOOL CGridCtrl::IsOverBorder(CPoint point, bool rows) {
  // Row borders are only caught in the heading columns and column borders only in the heading
  // rows.
  if (rows ? point.x >= GetFixedColumnWidth() : point.y >= GetFixedRowHeight()) return FALSE;
  const CCellRef cell = CellFromPoint(point, TRUE);
  CPoint topLeft;
  if (!CellTopLeft(cell, &topLeft)) return FALSE;
  const int index = rows ? cell.row : cell.col;
  const int start = rows ? topLeft.y : topLeft.x;
  const int pos = rows ? point.y : point.x;
  const int size = rows ? GetRowHeight(index) : GetColumnWidth(index);
  // Example with zone 3, a row starting at 40 and 20 high: y 42 and y 57 are on a border, y 50 is
  // not.
  return (pos - start <= m_nResizeZone && index != 0) || ((start + size) - pos <= m_nResizeZone);
}

BOOL CGridCtrl::IsOverRowBorder(CPoint point) { return IsOverBorder(point, true); }
BOOL CGridCtrl::IsOverColumnBorder(CPoint point) { return IsOverBorder(point, false); }

BOOL CGridCtrl::IsCellVisible(int row, int column) {
  // Partly shown cells count as visible: only the cell's leading edge has to fall inside the
  // client area.
  if (!IsWindow() || !IsValidCell(row, column)) return FALSE;
  CRect client;
  GetClientRect(&client);
  CCellRef first(m_nFixedRowCount, m_nFixedColCount);
  if (row >= m_nFixedRowCount || column >= m_nFixedColCount) {
    first = FirstScrolledCell();
    if ((column >= m_nFixedColCount && column < first.col) || (row >= m_nFixedRowCount && row < first.row)) return FALSE;
  }
  // The running edge reaching the client's far edge before the cell means the cell lies beyond it.
  auto reaches = [](int start, int from, int to, int limit, auto size) {
    int edge = start;
    for (int i = from; i < to; ++i) {
      if (edge >= limit) return false;
      edge += size(i);
    }
    return edge < limit;
  };
  const bool colFixed = column < m_nFixedColCount;
  const bool rowFixed = row < m_nFixedRowCount;
  if (!reaches(colFixed ? 0 : GetFixedColumnWidth(), colFixed ? 0 : first.col, column, static_cast<int>(client.right),
               [this](int c) { return GetColumnWidth(c); })) {
    return FALSE;
  }
  return reaches(rowFixed ? 0 : GetFixedRowHeight(), rowFixed ? 0 : first.row, row, static_cast<int>(client.bottom),
                 [this](int r) { return GetRowHeight(r); });
}

BOOL CGridCtrl::InvalidateCell(const CCellRef& cell) {
  CRect rect;
  if (!IsWindow() || !m_bRedrawEnabled || !IsCellVisible(cell) || !CellBounds(cell, &rect)) return FALSE;
  // Undoes CellBounds' inclusive form so the last row and column of pixels are repainted too.
  rect.right += 1;
  rect.bottom += 1;
  InvalidateRect(&rect, TRUE);
  return TRUE;
}

BOOL CGridCtrl::InvalidateRange(const CCellSpan& range) {
  if (!IsWindow() || !m_bRedrawEnabled) return FALSE;
  CRect rect;
  // Only the part of the range on screen is invalidated; the intersection still needs both corners
  // placeable by CellTopLeft.
  if (!RangeBounds(range.Intersect(VisibleRange()), &rect)) return FALSE;
  rect.right += 1;
  rect.bottom += 1;
  InvalidateRect(&rect, TRUE);
  return TRUE;
}
