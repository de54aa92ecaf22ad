/*
 * Keyboard handling for the grid. OnKeyDown passes keys to HandleKey once a valid focus cell
 * exists. HandleKey works out the next focus cell, selects it alone and scrolls it into view.
 * OnChar opens the in-place editor with the typed character. OnEditorDone stores the edited text,
 * and when a Tab or navigation key closed the editor, it replays that key and reopens the editor
 * at the new focus cell. The scroll timer sends synthetic arrow key-downs through the same path.
 * m_nTrackMode is shared with the mouse code, and keys reset the selection only while it is
 * TRACK_NONE.
 */
#include "grid/GridCtrl.h"

#include "platform/gui/ListCtrl.h"
#include "platform/gui/NcHitTest.h"
#include "platform/gui/ScrollInfo.h"

namespace {

// The high bit of GetKeyState is set while the key is down.
bool KeyHeld(UINT key) { return (GetKeyState(static_cast<int>(key)) & 0x8000) != 0; }

}  // namespace

LRESULT CGridCtrl::OnGetDlgCode(WPARAM, LPARAM) {
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  // Tab is claimed only with tab navigation on and Ctrl up, so Ctrl+Tab still reaches the dialog.
  if (m_bTabNavigates && !KeyHeld(VK_CONTROL)) code |= DLGC_WANTTAB;
  return code;
}

void CGridCtrl::OnKeyDown(UINT ch, UINT, UINT) {
  // Without a valid focus cell the key gets default processing only.
  if (!IsValidCell(m_cellFocus)) {
    Default();
    return;
  }
  HandleKey(ch);
}

// Moves the focus cell for one key, selects it alone and scrolls it into view.
void CGridCtrl::HandleKey(UINT key) {
  CCellRef next = m_cellFocus;
  bool lineChange = false;
  const bool shift = KeyHeld(VK_SHIFT);
  // After a Ctrl shortcut runs, the same key still goes through the switch below; letter keys land
  // in its default branch.
  if (KeyHeld(VK_CONTROL)) {
    switch (key) {
      case 'A': OnEditSelectAll(); break;
      case 'C': OnEditCopy(); break;
      case 'V': OnEditPaste(); break;
      case 'X': OnEditCut(); break;
      default: break;
    }
  }
  switch (key) {
    case VK_DELETE:
      // A read-only cell is left as is. Otherwise its text is cleared, it is marked modified, the
      // owner gets the LVN_DELETEITEM code, and the cell is repainted at once.
      if (!(GetItemState(m_cellFocus.row, m_cellFocus.col) & CELL_STATE_READONLY)) {
        SetItemText(m_cellFocus.row, m_cellFocus.col, "");
        SetModified(TRUE, m_cellFocus.row, m_cellFocus.col);
        NotifyOwner(m_cellFocus.row, m_cellFocus.col, static_cast<int>(LVN_DELETEITEM));
        PaintCellNow(m_cellFocus);
      }
      break;
    case VK_TAB:
      if (shift) {
        // Shift+Tab moves left, then wraps to the last column of the previous row. At the first
        // non-fixed cell, next stays unchanged, so the check after the switch returns.
        if (next.col > m_nFixedColCount) {
          --next.col;
        } else if (next.col == m_nFixedColCount && next.row > m_nFixedRowCount) {
          --next.row;
          next.col = m_nColCount - 1;
          lineChange = true;
        } else {
          Default();
        }
      } else if (next.col < m_nColCount - 1) {
        ++next.col;
      } else {
        // Tab past the last column goes to the first non-fixed column of the next row. From the
        // last row it wraps to the first non-fixed row: with 1 fixed row and 10 rows, Tab at the
        // end of row 9 lands on row 1.
        next.row = next.row < m_nRowCount - 1 ? next.row + 1 : m_nFixedRowCount;
        next.col = m_nFixedColCount;
        lineChange = true;
      }
      break;
    // Down and Tab wrap to the first row below the fixed rows: the focus never lands in a heading.
    case VK_DOWN: next.row = next.row < m_nRowCount - 1 ? next.row + 1 : m_nFixedRowCount; break;
    // Up wraps from the first non-fixed row to the last row. Left and Right stop at the edges.
    case VK_UP: next.row = next.row > m_nFixedRowCount ? next.row - 1 : m_nRowCount - 1; break;
    case VK_RIGHT: if (next.col < m_nColCount - 1) ++next.col; break;
    case VK_LEFT: if (next.col > m_nFixedColCount) --next.col; break;
    case VK_NEXT:
    case VK_PRIOR: {
      const bool down = key == VK_NEXT;
      // The page distance is how far the top scrolled row moved. If the first scrolled row goes
      // from 5 to 25, focus row 12 becomes 32, capped at the last row. If the view did not move,
      // the focus jumps to the last row or the first non-fixed row.
      const CCellRef before = FirstScrolledCell();
      SendMessage(WM_VSCROLL, down ? SB_PAGEDOWN : SB_PAGEUP, 0);
      const int moved = FirstScrolledCell().row - before.row;
      if (moved != 0) {
        next.row = down ? std::min(m_nRowCount - 1, next.row + moved) : std::max(m_nFixedRowCount, next.row + moved);
      } else {
        next.row = down ? m_nRowCount - 1 : m_nFixedRowCount;
      }
      break;
    }
    case VK_HOME:
      SendMessage(WM_VSCROLL, SB_TOP, 0);
      next.row = m_nFixedRowCount;
      break;
    case VK_END:
      SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
      next.row = m_nRowCount - 1;
      break;
    default:
      Default();
      break;
  }
  if (next == m_cellFocus) return;
  // During mouse tracking the selection is left alone. Otherwise a select mode is set briefly, so
  // ExtendSelection with anchor and target both equal to next selects just that cell, or its row
  // in row mode. Then TRACK_NONE is restored.
  if (m_nTrackMode == TRACK_NONE) {
    m_mapRetained.clear();
    m_nTrackMode = m_bRowSelectMode ? TRACK_SELECT_ROWS : TRACK_SELECT_CELLS;
    m_cellAnchor = next;
    SetFocusCell(-1, -1);
    m_cellFocus = next;
    ExtendSelection(next);
    m_nTrackMode = TRACK_NONE;
  }
  // A cell already in view returns before any scrolling or repaint.
  if (IsCellVisible(next)) return;
  EnsureVisible(next);
  // After EnsureVisible, one more line is scrolled in the key's direction. A Tab that wrapped to a
  // new row also resets the horizontal scroll: to 0 going forward, and to m_nHScrollLimit going
  // back.
  switch (key) {
    case VK_TAB:
      if (shift) {
        if (lineChange) {
          SendMessage(WM_VSCROLL, SB_LINEUP, 0);
          SetScrollPosition(SB_HORZ, m_nHScrollLimit);
        } else {
          SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
        }
      } else if (lineChange) {
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        SetScrollPosition(SB_HORZ, 0);
      } else {
        SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
      }
      break;
    case VK_LEFT: SendMessage(WM_HSCROLL, SB_LINELEFT, 0); break;
    case VK_UP: SendMessage(WM_VSCROLL, SB_LINEUP, 0); break;
    case VK_RIGHT: SendMessage(WM_HSCROLL, SB_LINERIGHT, 0); break;
    case VK_DOWN: SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); break;
    default: break;
  }
  Invalidate();
}

void CGridCtrl::OnChar(UINT ch, UINT, UINT) {
  // With tab navigation on, Tab was already handled as a key-down, so it must not open an editor.
  // Editing starts only without Ctrl and outside mouse tracking.
  const bool tabHandled = ch == VK_TAB && m_bTabNavigates;
  if (!KeyHeld(VK_CONTROL) && m_nTrackMode == TRACK_NONE && !tabHandled) OnEditCell(m_cellFocus.row, m_cellFocus.col, ch);
  Default();
}

void CGridCtrl::OnEditorDone(NMHDR* nmhdr, LRESULT* result) {
  // The notice can arrive after the grid window is gone.
  if (!IsWindow()) return;
  auto* notice = reinterpret_cast<CELL_EDIT_NOTIFY*>(nmhdr);
  const CELL_ITEM& item = notice->item;
  const int row = item.nRow;
  const int col = item.nCol;
  // The editor reports the key that closed it in lParam.
  const UINT key = static_cast<UINT>(item.lParam);
  OnEndEditCell(row, col, item.strText);
  InvalidateCell(CCellRef(row, col));
  NotifyOwner(row, col, static_cast<int>(LVN_ENDLABELEDIT));
  // VK_PRIOR through VK_DOWN covers PageUp, PageDown, End, Home and the four arrows.
  if (key == VK_TAB || (key >= VK_PRIOR && key <= VK_DOWN)) {
    HandleKey(key);
    OnEditCell(m_cellFocus.row, m_cellFocus.col, key);
  }
  *result = 0;
}

void CGridCtrl::OnCaptureChanged(CWnd* wnd) {
  // Capture taken by this window itself is ignored. Any other owner stops the auto-scroll timer
  // and ends a drag.
  if (wnd == this) return;
  if (m_nScrollTimer) {
    KillTimer(m_nScrollTimer);
    m_nScrollTimer = 0;
  }
  if (m_nTrackMode == TRACK_DRAGGING) m_nTrackMode = TRACK_NONE;
}

void CGridCtrl::OnTimer(UINT_PTR id) {
  if (id != GRID_SCROLL_TIMER) return;
  CPoint point;
  if (!GetCursorPos(&point)) return;
  ScreenToClient(&point);
  CRect client;
  GetClientRect(&client);
  const int fixedHeight = GetFixedRowHeight();
  const int fixedWidth = GetFixedColumnWidth();
  CPoint at = point;
  // Below the client area: scroll one line down, then extend the selection to the cell at the
  // bottom edge, with x clamped into the client. Above the fixed rows, the same happens upward,
  // one pixel below the headings.
  if (point.y > client.bottom) {
    SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    at.x = std::clamp(static_cast<int>(at.x), static_cast<int>(client.left), static_cast<int>(client.right));
    at.y = client.bottom;
    ExtendSelection(CellFromPoint(at, TRUE));
  } else if (point.y < fixedHeight) {
    SendMessage(WM_KEYDOWN, VK_UP, 0);
    at.x = std::clamp(static_cast<int>(at.x), static_cast<int>(client.left), static_cast<int>(client.right));
    at.y = fixedHeight + 1;
    ExtendSelection(CellFromPoint(at, TRUE));
  }
  // Horizontal is checked separately, so a diagonal position scrolls both ways in one tick.
  at = point;
  if (point.x > client.right) {
    SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    at.y = std::clamp(static_cast<int>(at.y), static_cast<int>(client.top), static_cast<int>(client.bottom));
    at.x = client.right;
    ExtendSelection(CellFromPoint(at, TRUE));
  } else if (point.x < fixedWidth) {
    SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    at.y = std::clamp(static_cast<int>(at.y), static_cast<int>(client.top), static_cast<int>(client.bottom));
    at.x = fixedWidth + 1;
    ExtendSelection(CellFromPoint(at, TRUE));
  }
}

BOOL CGridCtrl::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // Outside the client area the default cursor handling applies.
  if (hitTest != HTCLIENT) {
    (void)wnd;
    (void)message;
    return static_cast<BOOL>(Default());
  }
  switch (m_nTrackMode) {
    case TRACK_OVER_ROW_BORDER: ::SetCursor(LoadStandardCursor(IDC_SIZENS)); break;
    case TRACK_OVER_COL_BORDER: ::SetCursor(LoadStandardCursor(IDC_SIZEWE)); break;
    // While dragging, the cursor is not changed here.
    case TRACK_DRAGGING: break;
    default: ::SetCursor(LoadStandardCursor(IDC_ARROW)); break;
  }
  return TRUE;
}
