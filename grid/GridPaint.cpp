/*
 * Painting for the grid. OnDraw fills the background regions and draws the corner cells. It then
 * draws the fixed columns of visible rows, the fixed rows over visible columns and the visible
 * normal cells through DrawCellsOfArea, and the grid lines last with an m_clrGridLine pen.
 * PaintCellNow and its row and column forms redraw cells at once through a client DC, and
 * invalidate the cell when no DC is available. Cell rects are inclusive: right and bottom sit one
 * pixel before the next cell, so lines go at x - 1 and y - 1, and rects grow by one when
 * invalidated.
 */
#include "grid/GridCtrl.h"

namespace {

// A solid pen of width 0 in the line colour; false when it cannot be made.
bool MakeLinePen(CPen& pen, COLORREF colour) { return pen.CreatePen(PS_SOLID, 0, colour) != FALSE; }

}  // namespace

void CGridCtrl::OnDraw(CDC* dc) {
  CRect clip;
  // Nothing is drawn if the clip box cannot be read.
  if (dc->GetClipBox(&clip) == RGN_ERROR) return;
  CRect visible;
  // VisibleRange returns the scrolled-in cells and fills visible with their pixel extent.
  const CCellSpan range = VisibleRange(&visible);
  const int fixedWidth = GetFixedColumnWidth();
  const int fixedHeight = GetFixedRowHeight();
  FillBackground(dc, clip, visible, fixedWidth, fixedHeight);

  // Corner cells are drawn whatever the clip box.
  int y = 0;
  for (int row = 0; row < m_nFixedRowCount; ++row) {
    const int h = GetRowHeight(row);
    int x = 0;
    for (int col = 0; col < m_nFixedColCount; ++col) {
      const int w = GetColumnWidth(col);
      DrawFixedCell(dc, row, col, CRect(x, y, x + w - 1, y + h - 1), FALSE);
      x += w;
    }
    y += h;
  }
  const int r0 = range.GetMinRow(), r1 = range.GetMaxRow();
  const int c0 = range.GetMinCol(), c1 = range.GetMaxCol();
  // The fixed columns of visible rows start at x 0, the fixed rows over visible columns start at y
  // 0, and the normal cells start after both fixed strips.
  DrawCellsOfArea(dc, clip, r0, r1, fixedHeight, 0, m_nFixedColCount - 1, 0, true);
  DrawCellsOfArea(dc, clip, 0, m_nFixedRowCount - 1, 0, c0, c1, fixedWidth, true);
  DrawCellsOfArea(dc, clip, r0, r1, fixedHeight, c0, c1, fixedWidth, false);

  CPen pen;
  // If the pen cannot be made, the grid lines are skipped.
  if (!MakeLinePen(pen, m_clrGridLine)) return;
  CPen* old = dc->SelectObject(&pen);
  DrawGridLines(dc, visible, range, fixedWidth, fixedHeight);
  dc->SelectObject(old);
  dc->SelectStockObject(NULL_PEN);
}

// Draws the cells of rows firstRow..lastRow from y = top and columns firstCol..lastCol from x = left,
// skipping those outside the clip box and stopping at the first row or column past it.
void CGridCtrl::DrawCellsOfArea(CDC* dc, const CRect& clip, int firstRow, int lastRow, int top, int firstCol,
                                int lastCol, int left, bool fixed) {
  // A negative start means an empty range. With no fixed columns, lastCol is -1 and the inner loop
  // never runs.
  if (firstRow < 0 || firstCol < 0) return;
  int y = top;
  for (int row = firstRow; row <= lastRow; ++row) {
    const int h = GetRowHeight(row);
    const int rowTop = y;
    y += h;
    // Rows run top to bottom, so the first row starting below the clip ends the loop. Rows ending
    // above it are skipped, but y still advances past them.
    if (rowTop > clip.bottom) break;
    if (y < clip.top) continue;
    int x = left;
    for (int col = firstCol; col <= lastCol; ++col) {
      const int w = GetColumnWidth(col);
      const int colLeft = x;
      x += w;
      if (colLeft > clip.right) break;
      if (x < clip.left) continue;
      const CRect rect(colLeft, rowTop, colLeft + w - 1, rowTop + h - 1);
      if (fixed) {
        DrawFixedCell(dc, row, col, rect, FALSE);
      } else {
        DrawCell(dc, row, col, rect, FALSE);
      }
    }
  }
}

void CGridCtrl::DrawGridLines(CDC* dc, const CRect& visible, const CCellSpan& range, int fixedWidth, int fixedHeight) {
  if (range.GetMinRow() < 0 || range.GetMinCol() < 0) return;
  // Each visible column gets a line at its right edge, from the bottom of the headings to the
  // bottom of the visible area. Rows get lines the same way, and GRID_LINES_BOTH draws both.
  if (m_nLineMode == GRID_LINES_VERT || m_nLineMode == GRID_LINES_BOTH) {
    int x = fixedWidth;
    for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
      x += GetColumnWidth(col);
      dc->MoveTo(x - 1, fixedHeight);
      dc->LineTo(x - 1, visible.bottom);
    }
  }
  if (m_nLineMode == GRID_LINES_HORZ || m_nLineMode == GRID_LINES_BOTH) {
    int y = fixedHeight;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
      y += GetRowHeight(row);
      dc->MoveTo(fixedWidth, y - 1);
      dc->LineTo(visible.right, y - 1);
    }
  }
}

void CGridCtrl::FillBackground(CDC* dc, const CRect& clip, const CRect& visible, int fixedWidth, int fixedHeight) {
  CBrush fixedBack(m_clrFixedBack), cellBack(m_clrCellBack), gridBack(m_clrGridBack);
  // The fixed column strip runs to the bottom of the visible cells. The fixed row strip starts at
  // fixedWidth - 1 to cover that column's line. The normal area is clip ∩ visible without the
  // fixed strips, and space right of or below the cells gets the grid background.
  if (clip.left < fixedWidth && clip.top < visible.bottom) {
    const CRect r(clip.left, clip.top, fixedWidth, visible.bottom);
    dc->FillRect(&r, &fixedBack);
  }
  if (clip.top < fixedHeight && clip.right > fixedWidth && clip.left < visible.right) {
    const CRect r(fixedWidth - 1, clip.top, visible.right, fixedHeight);
    dc->FillRect(&r, &fixedBack);
  }
  CRect both;
  if (both.IntersectRect(clip, visible)) {
    const CRect r(std::max(fixedWidth, static_cast<int>(both.left)), std::max(fixedHeight, static_cast<int>(both.top)),
                  both.right, both.bottom);
    dc->FillRect(&r, &cellBack);
  }
  if (visible.right < clip.right) {
    const CRect r(visible.right, clip.top, clip.right, clip.bottom);
    dc->FillRect(&r, &gridBack);
  }
  if (visible.bottom < clip.bottom && clip.left < visible.right) {
    const CRect r(clip.left, visible.bottom, visible.right, clip.bottom);
    dc->FillRect(&r, &gridBack);
  }
}

BOOL CGridCtrl::PaintCellNow(int row, int column, CDC* dc) {
  CRect rect;
  // FALSE when redraw is off, the cell is out of view or it has no bounds.
  if (!m_bRedrawEnabled || !IsCellVisible(row, column) || !CellBounds(row, column, &rect)) return FALSE;
  CDC* own = nullptr;
  // A DC is taken when none is passed and released at the end. If GetDC fails, the inclusive rect
  // is widened by one, invalidated instead, and TRUE is returned.
  if (!dc) {
    own = dc = GetDC();
    if (!dc) {
      CRect area(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
      InvalidateRect(&area, TRUE);
      return TRUE;
    }
  }
  BOOL drawn;
  if (IsCellFixed(row, column)) {
    drawn = DrawFixedCell(dc, row, column, rect, TRUE);
  } else {
    drawn = DrawCell(dc, row, column, rect, TRUE);
    // OnDraw draws lines in a separate pass, so an immediate paint of a normal cell draws its own.
    DrawCellLines(dc, rect);
  }
  if (own) ReleaseDC(own);
  return drawn;
}

// The grid lines of one normal cell along its bottom and right edges.
void CGridCtrl::DrawCellLines(CDC* dc, const CRect& rect) {
  CPen pen;
  if (!MakeLinePen(pen, m_clrGridLine)) return;
  CPen* old = dc->SelectObject(&pen);
  if (m_nLineMode == GRID_LINES_HORZ || m_nLineMode == GRID_LINES_BOTH) {
    dc->MoveTo(rect.left, rect.bottom);
    // LineTo stops short of its end point, hence the + 1 to reach the corner.
    dc->LineTo(rect.right + 1, rect.bottom);
  }
  if (m_nLineMode == GRID_LINES_VERT || m_nLineMode == GRID_LINES_BOTH) {
    dc->MoveTo(rect.right, rect.top);
    dc->LineTo(rect.right, rect.bottom + 1);
  }
  dc->SelectObject(old);
}

BOOL CGridCtrl::PaintRowNow(int row) {
  CDC* dc = GetDC();
  BOOL all = TRUE;
  // One DC serves the whole row. Because PaintCellNow is evaluated first, every column is painted
  // even after a failure.
  for (int col = 0; col < m_nColCount; ++col) all = PaintCellNow(row, col, dc) && all;
  if (dc) ReleaseDC(dc);
  return all;
}

BOOL CGridCtrl::PaintColumnNow(int column) {
  CDC* dc = GetDC();
  BOOL all = TRUE;
  for (int row = 0; row < m_nRowCount; ++row) all = PaintCellNow(row, column, dc) && all;
  if (dc) ReleaseDC(dc);
  return all;
}
