/*
 * Mouse handling for the grid. A button press records the press point and cell, then sets the
 * anchor, focus cell and m_nTrackMode, and ExtendSelection grows the selection. Button-up releases
 * capture, then either opens the in-place editor (TRACK_PREPARE_EDIT) or clears a prepared drag,
 * and posts a WM_COMMAND to the owner. A double-click with editing on arms TRACK_PREPARE_EDIT, so
 * the next button-up starts editing. Right-click shows the preset menu from BuildCellMenu and
 * remembers the cell in m_cellRightClick. EnsureVisible and OnEditCell bring a cell into view and
 * create its editor, and OnEndEditCell stores changed text.
 */
#include "grid/GridCtrl.h"

#include "grid/InPlaceEdit.h"
#include "model/GlobalData.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/Resources.h"
#include "platform/gui/ScrollInfo.h"
#include "res/ResourceGrid.h"

namespace {

// The label is chosen by g_nLanguage; a nonzero value picks the first string.
const char* DeletePresetText() { return g_nLanguage ? "删除 机器预置场景(&D)" : "Delete Machine Preset(&D)"; }

}  // namespace

void CGridCtrl::BuildCellMenu() {
  m_menuCell.CreatePopupMenu();
  const bool chinese = g_nLanguage != 0;
  m_menuCell.AppendMenu(MF_STRING, ID_GRID_LOAD_PRESET,
                        AfxLoadString(chinese ? IDS_GRID_LOAD_PRESET_CN : IDS_GRID_LOAD_PRESET_EN));
  m_menuCell.AppendMenu(MF_STRING, ID_GRID_SAVEAS_PRESET,
                        AfxLoadString(chinese ? IDS_GRID_SAVEAS_PRESET_CN : IDS_GRID_SAVEAS_PRESET_EN));
  // The delete item starts with empty text; OnRButtonDown sets its label before each popup.
  m_menuCell.AppendMenu(MF_STRING, ID_GRID_DELETE_PRESET, "");
}

BOOL CGridCtrl::IsCellEditable(int row, int column) const {
  // A cell is editable only when the whole grid is editable and the cell lacks the read-only flag.
  return IsEditable() && !(GetItemState(row, column) & CELL_STATE_READONLY);
}

void CGridCtrl::OnLButtonDown(UINT flags, CPoint point) {
  // Focus is read before SetFocus, so a drag can only be prepared in a grid that already had
  // focus.
  const bool hadFocus = GetFocus() == this;
  m_nTrackMode = TRACK_SELECT_ROWS;
  m_ptButtonDown = point;
  m_cellButtonDown = CellFromPoint(point, TRUE);
  CCellRef cell = m_cellButtonDown;
  // A press on row 0 only records the press point and cell. A press on column 0 is treated as
  // column 1.
  if (cell.row == 0) return;
  if (cell.col == 0) cell.col = 1;
  if (!IsValidCell(cell)) return;
  // With Shift held, the existing focus cell stays the anchor, so the selection spans from it.
  m_cellAnchor = (flags & MK_SHIFT) ? m_cellFocus : cell;
  SetFocus();
  SetFocusCell(-1, -1);
  SetFocusCell(cell);
  SetItemState(cell.row, cell.col, CELL_STATE_SELECTED);
  Invalidate();
  // A prepared drag takes no capture and extends nothing; the matching button-up clears the
  // selection.
  if (m_bDragDropEnabled && hadFocus) {
    m_nTrackMode = TRACK_PREPARE_DRAG;
    return;
  }
  SetCapture();
  m_mapRetained.clear();
  // Ctrl keeps the current selection in m_mapRetained, so the new one adds to it.
  if (flags & MK_CONTROL) m_mapRetained = m_mapSelection;
  if (cell.row < m_nFixedRowCount) {
    OnFixedRowClick(cell);
    return;
  }
  if (cell.col < m_nFixedColCount) return;
  m_nTrackMode = m_bRowSelectMode ? TRACK_SELECT_ROWS : TRACK_SELECT_CELLS;
  ExtendSelection(cell);
}

void CGridCtrl::OnLButtonUp(UINT, CPoint) {
  Default();
  // The scroll timer is stopped along with the capture.
  if (GetCapture() == this) {
    ReleaseCapture();
    if (m_nScrollTimer) KillTimer(m_nScrollTimer);
    m_nScrollTimer = 0;
  }
  // TRACK_PREPARE_EDIT comes from a double-click, or from a right-click on the focus cell.
  if (m_nTrackMode == TRACK_PREPARE_EDIT) {
    OnEditCell(m_cellFocus.row, m_cellFocus.col, VK_LBUTTON);
  } else if (m_nTrackMode == TRACK_PREPARE_DRAG) {
    ClearSelection();
  }
  m_nTrackMode = TRACK_NONE;
  ::SetCursor(LoadStandardCursor(IDC_ARROW));
  CWnd* owner = GetOwner();
  if (IsValidCell(m_cellButtonDown) && owner && owner->IsWindow()) {
    // The command carries the control ID with notification code 0. It is posted, so the owner
    // handles it after this returns.
    owner->PostMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(GetDlgCtrlID(), 0)), reinterpret_cast<LPARAM>(m_hWnd));
  }
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point) {
  const CCellRef cell = CellFromPoint(point, TRUE);
  if (!IsValidCell(cell) || m_nTrackMode != TRACK_NONE) return;
  if (m_bEditEnabled) {
    // Editing is armed only when the press was in the non-fixed area. Capture makes sure the next
    // button-up reaches OnLButtonUp.
    if (IsValidCell(m_cellButtonDown) && m_cellButtonDown.row >= m_nFixedRowCount &&
        m_cellButtonDown.col >= m_nFixedColCount) {
      SetFocus();
      SetCapture();
      SetFocusCell(std::max(cell.row, m_nFixedRowCount), std::max(cell.col, m_nFixedColCount));
      m_nTrackMode = TRACK_PREPARE_EDIT;
    }
  } else if (cell.row >= m_nFixedRowCount && cell.col <= m_nFixedColCount) {
    OnEditCell(cell.row, cell.col, VK_LBUTTON);
    m_cellFocus = m_cellButtonDown;
    NotifyOwner(cell.row, cell.col, static_cast<int>(NM_DBLCLK));
  }
}

void CGridCtrl::OnRButtonDown(UINT flags, CPoint point) {
  m_nTrackMode = TRACK_SELECT_ROWS;
  m_ptButtonDown = point;
  m_cellButtonDown = CellFromPoint(point, TRUE);
  const CCellRef cell = m_cellButtonDown;
  // Row 0 or a point outside the cells gives no selection change and no menu.
  if (cell.row == 0 || !IsValidCell(cell)) return;
  m_cellAnchor = (flags & MK_SHIFT) ? m_cellFocus : cell;
  SetFocus();
  // Right-clicking the focus cell arms editing for a later button-up; any other cell becomes the
  // only selection.
  if (cell == m_cellFocus) {
    m_nTrackMode = TRACK_PREPARE_EDIT;
  } else {
    SetFocusCell(-1, -1);
    ExtendSelection(cell);
  }
  CPoint screen;
  GetCursorPos(&screen);
  m_cellRightClick = cell;
  // The label is refreshed each time so it follows g_nLanguage. Menu commands go to the parent
  // window.
  m_menuCell.ModifyMenu(ID_GRID_DELETE_PRESET, MF_BYCOMMAND | MF_STRING, ID_GRID_DELETE_PRESET, DeletePresetText());
  m_menuCell.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, GetParent());
}

BOOL CGridCtrl::OnMouseWheel(UINT, short delta, CPoint) {
  // -1 means page mode: one page per whole notch, and a positive delta pages up, so 240 gives two
  // SB_PAGEUP. Otherwise delta -120 with 3 lines gives three SB_LINEDOWN. All are posted, so
  // scrolling follows later.
  if (m_nWheelLines == -1) {
    const int notches = delta / WHEEL_DELTA;
    for (int i = 0; i < std::abs(notches); ++i) PostMessage(WM_VSCROLL, notches > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
  } else {
    const int lines = delta * m_nWheelLines / WHEEL_DELTA;
    for (int i = 0; i < std::abs(lines); ++i) PostMessage(WM_VSCROLL, lines > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  }
  return static_cast<BOOL>(Default());
}

void CGridCtrl::OnMouseMove(UINT, CPoint) {}

void CGridCtrl::OnFixedRowClick(CCellRef& cell) {
  if (!IsValidCell(cell)) return;
  // In row-select mode a heading click sorts, if header sort is on: the same column toggles
  // direction, and a new column starts ascending. The wait cursor shows during the sort.
  if (m_bRowSelectMode) {
    if (!m_bHeaderSort) return;
    const HCURSOR old = ::SetCursor(LoadStandardCursor(IDC_WAIT));
    if (cell.col == m_nSortColumn) {
      m_bSortAscending = !m_bSortAscending;
    } else {
      m_bSortAscending = TRUE;
      m_nSortColumn = cell.col;
    }
    SortTextItems(m_nSortColumn, m_bSortAscending);
    Invalidate();
    ::SetCursor(old);
    return;
  }
  // Otherwise a heading click selects whole columns, or everything from the corner.
  m_nTrackMode = cell.col < m_nFixedColCount ? TRACK_SELECT_ALL : TRACK_SELECT_COLUMNS;
  ExtendSelection(cell);
}

void CGridCtrl::OnFixedColumnClick(CCellRef& cell) {
  if (!IsValidCell(cell)) return;
  m_nTrackMode = cell.row < m_nFixedRowCount ? TRACK_SELECT_ALL : TRACK_SELECT_ROWS;
  ExtendSelection(cell);
}

// Scrolls one line per row or column outside the visible range; visible columns 3..7 and column 10
// give three line-rights. One more line is scrolled if the cell still sticks out past the client
// edge.
void CGridCtrl::EnsureVisible(int row, int column) {
  const CCellSpan range = VisibleRange();
  const int right = column - range.GetMaxCol();
  const int left = range.GetMinCol() - column;
  const int down = row - range.GetMaxRow();
  const int up = range.GetMinRow() - row;
  for (int i = 0; i < right; ++i) SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  for (int i = 0; i < left; ++i) SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
  for (int i = 0; i < down; ++i) SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  for (int i = 0; i < up; ++i) SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  CRect cell, client;
  GetClientRect(&client);
  if (!CellBounds(row, column, &cell)) return;
  if (cell.right > client.right) SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  if (cell.bottom > client.bottom) SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
}

void CGridCtrl::OnEditCell(int row, int column, UINT firstChar) {
  // No cell, nothing to bring into view: typing without a focus cell must not scroll the grid.
  if (!IsValidCell(row, column)) return;
  // Scrolling comes before the visibility check, so an off-screen cell can still be edited.
  EnsureVisible(row, column);
  CRect rect;
  if (!IsCellEditable(row, column) || !IsCellVisible(row, column) ||
      !CellBounds(row, column, &rect)) {
    return;
  }
  NotifyOwner(row, column, static_cast<int>(LVN_BEGINLABELEDIT));
  CELL_ITEM item;
  item.nRow = row;
  item.nCol = column;
  item.nMask = CELL_MASK_TEXT | CELL_MASK_FORMAT;
  if (!GetItem(&item)) return;
  DWORD style = ES_LEFT;
  // Cell text alignment maps to the edit style: DT_RIGHT gives ES_RIGHT, DT_CENTER gives
  // ES_CENTER, anything else is left-aligned.
  if (item.nFormat & DT_RIGHT) {
    style = ES_RIGHT;
  } else if (item.nFormat & DT_CENTER) {
    style = ES_CENTER;
  }
  CreateInPlaceEditControl(rect, style, IDC_INPLACE_EDIT, row, column, item.strText, firstChar);
}

void CGridCtrl::CreateInPlaceEditControl(CRect& rect, DWORD style, UINT id, int row, int column, LPCSTR text,
                                         UINT firstChar) {
  // The editor object is created with new and its pointer is not kept here.
  new CInPlaceEdit(this, rect, style, id, row, column, text, firstChar);
}

void CGridCtrl::OnEndEditCell(int row, int column, CString text) {
  // Unchanged text leaves the modified flag and the cell alone.
  if (text == GetItemText(row, column)) return;
  SetModified(TRUE, row, column);
  SetItemText(row, column, text);
}

void CGridCtrl::CreateTitleTip() {
  // The tip window is created once, and only when tips are enabled.
  if (m_bTipsEnabled && !m_tipWnd.GetSafeHwnd()) m_tipWnd.Create(this);
}

void CGridCtrl::HideTitleTip() { m_tipWnd.Hide(); }
