/*
 * Keeps the grid's selection and focus, held as focused and selected bits in each cell's state
 * plus the selected cells in m_mapSelection. ExtendSelection picks a whole-grid, column, row or
 * cell rectangle between m_cellAnchor and a cell, according to the track mode. SetSelectedRange
 * then clears the old selection, restores retained cells and sets the new rectangle, redrawing the
 * cells that change. Row and fixed counts are also set here, with each removed row's cells freed
 * before the count drops.
 */
#include "grid/GridCtrl.h"

#include "platform/gui/ListCtrl.h"

// Shows the focus mark: the focused state when cells can be edited, else the cell appears selected only.
void CGridCtrl::MarkFocusCell(const CCellRef& cell) {
  if (m_bEditEnabled) {
    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | CELL_STATE_FOCUSED);
  } else {
    // With editing off, the state becomes selected alone, replacing any other bits.
    SetItemState(cell.row, cell.col, CELL_STATE_SELECTED);
  }
}

// Repaints the fixed cells heading the cell's column and row where they differ from the other cell's.
void CGridCtrl::RepaintHeaders(const CCellRef& cell, const CCellRef& other) {
  if (cell.col != other.col) {
    // Header cells are painted at once, not just invalidated.
    for (int row = 0; row < m_nFixedRowCount; ++row) PaintCellNow(row, cell.col);
  }
  if (cell.row != other.row) {
    for (int col = 0; col < m_nFixedColCount; ++col) PaintCellNow(cell.row, col);
  }
}

CCellRef CGridCtrl::SetFocusCell(const CCellRef& cell) {
  // Setting the focus to the cell that already has it only marks and repaints it and both its
  // headers, since (-2,-2) differs from every cell; the cell itself is returned.
  if (cell == m_cellFocus) {
    if (IsValidCell(cell)) {
      MarkFocusCell(cell);
      PaintCellNow(cell);
      RepaintHeaders(cell, CCellRef(-2, -2));
    }
    return cell;
  }
  const CCellRef old = m_cellFocus;
  // m_cellFocus already holds the new cell when the owner gets the changing notice for the old
  // one.
  m_cellFocus = cell;
  if (IsValidCell(old)) {
    NotifyOwner(old.row, old.col, static_cast<int>(LVN_ITEMCHANGING));
    SetItemState(old.row, old.col, GetItemState(old.row, old.col) & ~CELL_STATE_FOCUSED);
    PaintCellNow(old);
    RepaintHeaders(old, cell);
  }
  if (IsValidCell(cell)) {
    MarkFocusCell(cell);
    PaintCellNow(cell);
    RepaintHeaders(cell, old);
    NotifyOwner(cell.row, cell.col, static_cast<int>(LVN_ITEMCHANGED));
  }
  // Returns the cell that had the focus before.
  return old;
}

void CGridCtrl::SetSelectedRange(int minRow, int minColumn, int maxRow, int maxColumn, BOOL forceRepaint) {
  if (!m_bSelectEnabled) return;
  // With forceRepaint, one DC paints each changed cell at once; otherwise the cells are only
  // invalidated.
  CDC* dc = forceRepaint && IsWindow() ? GetDC() : nullptr;
  auto redraw = [this, dc](const CCellRef& cell) {
    if (dc) {
      PaintCellNow(cell, dc);
    } else {
      InvalidateCell(cell);
    }
  };
  // A copy is walked, so any change the state updates make to m_mapSelection leaves this loop
  // intact.
  const auto selected = m_mapSelection;
  for (const auto& [key, cell] : selected) {
    if (!IsValidCell(cell)) continue;
    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~CELL_STATE_SELECTED);
    // Cells inside the new range are redrawn when they are selected again below, so only the cells
    // leaving the selection are redrawn here.
    if (cell.row < minRow || cell.row > maxRow || cell.col < minColumn || cell.col > maxColumn) redraw(cell);
  }
  if (!m_bSingleRowSelect) {
    // Retained cells are selected again unless only a single row may be selected.
    for (const auto& [key, cell] : m_mapRetained) {
      if (!IsValidCell(cell)) continue;
      SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | CELL_STATE_SELECTED);
      redraw(cell);
    }
  }
  // An invalid range, such as the all -1 one that ClearSelection passes, leaves only the clearing
  // done.
  if (IsValidRange(CCellSpan(minRow, minColumn, maxRow, maxColumn))) {
    for (int row = minRow; row <= maxRow; ++row) {
      for (int col = minColumn; col <= maxColumn; ++col) {
        const UINT state = GetItemState(row, col);
        // Cells already selected, such as retained ones, are not set or painted twice.
        if (state & CELL_STATE_SELECTED) continue;
        SetItemState(row, col, state | CELL_STATE_SELECTED);
        redraw(CCellRef(row, col));
      }
    }
  }
  if (dc) ReleaseDC(dc);
}

void CGridCtrl::SetSelectedRange(const CCellSpan& range, BOOL forceRepaint) {
  SetSelectedRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol(), forceRepaint);
}

void CGridCtrl::SelectWholeGrid() {
  // Selects every non-fixed cell.
  if (m_bSelectEnabled) SetSelectedRange(m_nFixedRowCount, m_nFixedColCount, m_nRowCount - 1, m_nColCount - 1);
}

void CGridCtrl::SelectColumnsTo(CCellRef cell) {
  // Clicks on fixed columns or outside the grid are ignored; the columns between the anchor and
  // the cell are selected across all non-fixed rows.
  if (!m_bSelectEnabled || cell.col < m_nFixedColCount || !IsValidCell(cell)) return;
  SetSelectedRange(m_nFixedRowCount, std::min(m_cellAnchor.col, cell.col), m_nRowCount - 1,
                   std::max(m_cellAnchor.col, cell.col));
}

void CGridCtrl::SelectRowsTo(CCellRef cell) {
  if (!m_bSelectEnabled || cell.row < m_nFixedRowCount || !IsValidCell(cell)) return;
  // In row mode with single-row selection, only the cell's own row is selected, whatever the
  // anchor.
  if (m_bRowSelectMode && m_bSingleRowSelect) {
    SetSelectedRange(cell.row, m_nFixedColCount, cell.row, m_nColCount - 1);
  } else {
    SetSelectedRange(std::min(m_cellAnchor.row, cell.row), m_nFixedColCount, std::max(m_cellAnchor.row, cell.row),
                     m_nColCount - 1);
  }
}

void CGridCtrl::SelectCellsTo(CCellRef cell) {
  if (!m_bSelectEnabled || cell.row < m_nFixedRowCount || cell.col < m_nFixedColCount || !IsValidCell(cell)) return;
  SetSelectedRange(std::min(m_cellAnchor.row, cell.row), std::min(m_cellAnchor.col, cell.col),
                   std::max(m_cellAnchor.row, cell.row), std::max(m_cellAnchor.col, cell.col));
}

void CGridCtrl::ExtendSelection(CCellRef cell) {
  if (!m_bSelectEnabled) return;
  switch (m_nTrackMode) {
    case TRACK_SELECT_ALL: SelectWholeGrid(); break;
    case TRACK_SELECT_COLUMNS: SelectColumnsTo(cell); break;
    case TRACK_SELECT_ROWS: SelectRowsTo(cell); break;
    case TRACK_SELECT_CELLS: SelectCellsTo(cell); break;
    default: break;
  }
}

CCellSpan CGridCtrl::SelectionBounds() const {
  // Starts inverted so that any cell narrows it; with no selection the result keeps min above max.
  CCellSpan bounds(m_nRowCount, m_nColCount, -1, -1);
  for (const auto& [key, cell] : m_mapSelection) {
    bounds.SetMinRow(std::min(bounds.GetMinRow(), cell.row));
    bounds.SetMinCol(std::min(bounds.GetMinCol(), cell.col));
    bounds.SetMaxRow(std::max(bounds.GetMaxRow(), cell.row));
    bounds.SetMaxCol(std::max(bounds.GetMaxCol(), cell.col));
  }
  return bounds;
}

void CGridCtrl::ClearSelection() {
  // An all -1 range clears the selection without selecting anything new; then the focus is
  // dropped.
  SetSelectedRange(-1, -1, -1, -1);
  SetFocusCell(-1, -1);
}

// Shrinking frees the rows past the new count before the count changes; each new row gets the
// default height and a cell in every column.
BOOL CGridCtrl::SetRowCount(int rows) {
  if (rows < 0) return FALSE;
  if (rows == m_nRowCount) return TRUE;
  // Fixed rows are clipped to the new count, and a focus in a removed row is dropped.
  if (rows < m_nFixedRowCount) m_nFixedRowCount = rows;
  if (m_cellFocus.row >= rows) SetFocusCell(-1, -1);
  for (int row = m_nRowCount - 1; row >= rows; --row) DeleteRowCells(row);
  const int oldCount = m_nRowCount;
  m_nRowCount = rows;
  // The freed rows' slots are null by now, so resize only discards them.
  m_arRows.resize(static_cast<size_t>(rows), nullptr);
  m_arRowHeight.resize(static_cast<size_t>(rows), 0);
  for (int row = oldCount; row < rows; ++row) {
    m_arRowHeight[static_cast<size_t>(row)] = static_cast<UINT>(m_nDefaultRowHeight);
    auto* cells = new std::vector<CCellData*>(static_cast<size_t>(m_nColCount), nullptr);
    m_arRows[static_cast<size_t>(row)] = cells;
    for (int col = 0; col < m_nColCount; ++col) (*cells)[static_cast<size_t>(col)] = CreateCell(row, col);
  }
  if (IsWindow() && m_bRedrawEnabled) {
    UpdateScrollBars();
    Invalidate();
  }
  return TRUE;
}

// Empties and deletes every cell of the row and its array; the row's slot stays.
void CGridCtrl::DeleteRowCells(int row) {
  // A reference, so the row's slot itself is set to null at the end.
  auto*& cells = m_arRows[static_cast<size_t>(row)];
  if (!cells) return;
  for (int col = 0; col < static_cast<int>(cells->size()); ++col) {
    CCellData* cell = (*cells)[static_cast<size_t>(col)];
    if (!cell) continue;
    EmptyCell(cell, row, col);
    delete cell;
    (*cells)[static_cast<size_t>(col)] = nullptr;
  }
  delete cells;
  cells = nullptr;
}

BOOL CGridCtrl::SetFixedRowCount(int fixedRows) {
  if (fixedRows < 0) return FALSE;
  // A fixed count beyond the current rows first grows the grid; if that fails, the fixed count is
  // left unchanged.
  if (m_nRowCount < fixedRows && !SetRowCount(fixedRows)) return FALSE;
  // A focus that would fall inside the fixed rows is dropped.
  if (m_cellFocus.row < fixedRows) SetFocusCell(-1, -1);
  m_nFixedRowCount = fixedRows;
  if (IsWindow() && m_bRedrawEnabled) Invalidate();
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int fixedColumns) {
  if (fixedColumns < 0) return FALSE;
  if (m_nColCount < fixedColumns && !SetColumnCount(fixedColumns)) return FALSE;
  if (m_cellFocus.col < fixedColumns) SetFocusCell(-1, -1);
  m_nFixedColCount = fixedColumns;
  if (IsWindow() && m_bRedrawEnabled) Invalidate();
  return TRUE;
}
