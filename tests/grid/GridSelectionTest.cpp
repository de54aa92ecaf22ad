/*
 * Checks the grid's geometry, scrolling, focus, selection and count rules on grids from MakeGrid,
 * whose cells are 40 pixels wide and 20 high as the bounds below show. Focus notices reach the
 * fixture's owner and are read back with m_owner.Take(). They carry list-view item-change codes,
 * which kChanging and kChanged hold as int so they compare with the recorded notices.
 */
#include "tests/grid/GridFixture.h"

#include "platform/gui/ListCtrl.h"
#include "platform/gui/ScrollInfo.h"

namespace {

const int kChanging = static_cast<int>(LVN_ITEMCHANGING);
const int kChanged = static_cast<int>(LVN_ITEMCHANGED);

}  // namespace

TEST_F(GridTest, GeometryMapsPointsAndCellsBothWays) {
  // 20 x 20 cells with one fixed row and one fixed column in a 200 x 100 client: cell (2,3) spans
  // x 120..159 and y 40..59.
  MakeGrid(20, 20, 1, 1, CSize(200, 100));
  CRect rc;
  ASSERT_TRUE(m_grid.CellBounds(2, 3, &rc));
  EXPECT_EQ(rc, CRect(120, 40, 159, 59));  // inclusive edges
  EXPECT_EQ(m_grid.CellFromPoint(CPoint(120, 40)), CCellRef(2, 3));
  EXPECT_EQ(m_grid.CellFromPoint(CPoint(119, 39)), CCellRef(1, 2));
  // (10,10) lies in fixed cell (0,0); with FALSE the same point gives (-1,-1).
  EXPECT_EQ(m_grid.CellFromPoint(CPoint(10, 10)), CCellRef(0, 0));
  EXPECT_EQ(m_grid.CellFromPoint(CPoint(10, 10), FALSE), CCellRef(-1, -1));
  // Past the client area but inside the grid's size still names a (hidden) cell.
  EXPECT_EQ(m_grid.CellFromPoint(CPoint(250, 30)), CCellRef(1, 6));
  // x 900 is past 20 columns of 40 (800 pixels), so there is no column.
  EXPECT_EQ(m_grid.CellFromPoint(CPoint(900, 30)).col, -1);
  const CCellSpan visible = m_grid.VisibleRange();
  EXPECT_EQ(visible.GetMinRow(), 1);
  EXPECT_EQ(visible.GetMaxRow(), 4);  // rows 1..4 reach y = 100
  // Columns 0..4 reach x 200, the client width.
  EXPECT_EQ(visible.GetMaxCol(), 4);
  EXPECT_TRUE(m_grid.IsCellVisible(4, 4));
  EXPECT_FALSE(m_grid.IsCellVisible(5, 1));
  ASSERT_TRUE(m_grid.RangeBounds(CCellSpan(1, 1, 2, 2), &rc));
  EXPECT_EQ(rc, CRect(40, 20, 119, 59));
  // One pixel below the row edge at y 40 counts as a row border only in the fixed column (x 10),
  // not at x 50 among the cells. Likewise, x 79 borders the column edge at 80 in the fixed row.
  EXPECT_TRUE(m_grid.IsOverRowBorder(CPoint(10, 41)));
  EXPECT_FALSE(m_grid.IsOverRowBorder(CPoint(50, 41)));
  EXPECT_TRUE(m_grid.IsOverColumnBorder(CPoint(79, 5)));
}

TEST_F(GridTest, ScrollLimitsAreTheTotalLessOneOnlyWhenTheCellsDoNotFit) {
  // 20 rows of 20 make 400 pixels in a 100-high client, so the vertical range is 0..399. Three
  // columns of 40 fit in 400, so the horizontal range stays 0.
  MakeGrid(20, 3, 1, 1, CSize(400, 100));
  m_grid.UpdateScrollBars();
  int minPos = 0, maxPos = 0;
  m_grid.GetScrollRange(SB_VERT, &minPos, &maxPos);
  EXPECT_EQ(maxPos, 20 * 20 - 1);
  m_grid.GetScrollRange(SB_HORZ, &minPos, &maxPos);
  EXPECT_EQ(maxPos, 0);
  // One line down scrolls by one row height, 20: row 1 hides and row 2 sits right under the fixed
  // row, at y 20.
  m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(m_grid.GetScrollPos(SB_VERT), 20);
  EXPECT_EQ(m_grid.FirstScrolledCell(), CCellRef(2, 1));
  CRect rc;
  EXPECT_FALSE(m_grid.CellBounds(1, 1, &rc));  // scrolled away
  ASSERT_TRUE(m_grid.CellBounds(2, 1, &rc));
  EXPECT_EQ(rc.top, 20);
  m_grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(m_grid.GetScrollPos(SB_VERT), 0);
  // SB_LINEUP at position 0 stays at 0.
  m_grid.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(m_grid.GetScrollPos(SB_VERT), 0);
}

TEST_F(GridTest, FocusChangesNotifyTheOwnerAndTheSameCellOnlyRepaints) {
  MakeGrid(5, 4, 1, 1);
  // The first focus has no earlier cell, so it returns (-1,-1) and sends only the changed notice
  // for the new cell.
  EXPECT_EQ(m_grid.SetFocusCell(2, 2), CCellRef(-1, -1));
  EXPECT_TRUE(m_grid.GetItemState(2, 2) & CELL_STATE_FOCUSED);
  EXPECT_EQ(m_owner.Take(), (std::vector<GridNotice>{{kChanged, 2, 2}}));
  // Moving focus returns the old cell and sends changing for it before changed for the new cell.
  EXPECT_EQ(m_grid.SetFocusCell(3, 1), CCellRef(2, 2));
  EXPECT_FALSE(m_grid.GetItemState(2, 2) & CELL_STATE_FOCUSED);
  EXPECT_EQ(m_owner.Take(), (std::vector<GridNotice>{{kChanging, 2, 2}, {kChanged, 3, 1}}));
  m_grid.SetFocusCell(3, 1);
  EXPECT_TRUE(m_owner.Take().empty());
}

TEST_F(GridTest, WithoutEditingTheFocusCellShowsSelectedOnly) {
  MakeGrid(5, 4, 1, 1);
  // The read-only and modified bits set here are absent from the state read back; with focus
  // marking off, that state is the selected bit alone.
  m_grid.SetItemState(2, 2, CELL_STATE_READONLY | CELL_STATE_MODIFIED);
  m_grid.SetFocusCell(2, 2);
  m_grid.SetFocusMarking(FALSE);
  EXPECT_EQ(m_grid.GetItemState(2, 2), CELL_STATE_SELECTED);
  EXPECT_FALSE(m_grid.IsEditable());
}

TEST_F(GridTest, SelectedRangesReplaceEachOtherAndInvalidOnesOnlyDeselect) {
  MakeGrid(6, 5, 1, 1);
  m_grid.SetSelectedRange(1, 1, 2, 3);
  EXPECT_EQ(m_grid.GetSelectedCount(), 6);
  const CCellSpan bounds = m_grid.SelectionBounds();
  EXPECT_EQ(bounds.GetMinRow(), 1);
  EXPECT_EQ(bounds.GetMaxCol(), 3);
  m_grid.SetSelectedRange(3, 3, 2, 2);  // minimum above maximum
  // An inverted range selects nothing, clears the earlier selection and leaves invalid selection
  // bounds.
  EXPECT_EQ(m_grid.GetSelectedCount(), 0);
  EXPECT_FALSE(m_grid.IsValidRange(m_grid.SelectionBounds()));
  m_grid.SetSelectedRange(4, 4, 4, 4, TRUE);
  EXPECT_TRUE(m_grid.GetItemState(4, 4) & CELL_STATE_SELECTED);
  // ClearSelection drops the focus cell as well.
  m_grid.ClearSelection();
  EXPECT_EQ(m_grid.GetSelectedCount(), 0);
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(-1, -1));
}

TEST_F(GridTest, CtrlClickKeepsTheEarlierSelectionThroughTheRetainedCells) {
  MakeGrid(6, 5, 1, 1);
  // A plain click on (1,2), then a Ctrl click on (3,3) that keeps (1,2) selected.
  GuiTest::Mouse(&m_grid, WM_LBUTTONDOWN, CellCentre(1, 2), MK_LBUTTON);
  GuiTest::Mouse(&m_grid, WM_LBUTTONUP, CellCentre(1, 2));
  GuiTest::Mouse(&m_grid, WM_LBUTTONDOWN, CellCentre(3, 3), MK_LBUTTON | MK_CONTROL);
  GuiTest::Mouse(&m_grid, WM_LBUTTONUP, CellCentre(3, 3));
  EXPECT_TRUE(m_grid.GetItemState(1, 2) & CELL_STATE_SELECTED);
  EXPECT_TRUE(m_grid.GetItemState(3, 3) & CELL_STATE_SELECTED);
  // An explicit clear re-selects the retained cells; the keyboard forgets them.
  m_grid.SetSelectedRange(-1, -1, -1, -1);
  EXPECT_TRUE(m_grid.GetItemState(1, 2) & CELL_STATE_SELECTED);
  // The arrow moves focus from (3,3) to (4,3) and selects only that cell.
  Key(VK_DOWN);
  EXPECT_EQ(m_grid.GetSelectedCount(), 1);
  EXPECT_TRUE(m_grid.GetItemState(4, 3) & CELL_STATE_SELECTED);
}

TEST_F(GridTest, CountChangesKeepTheFixedCountsAndFocusInside) {
  // 6 rows, 5 columns, 3 fixed rows and 4 fixed columns. Cutting the rows to 2 also cuts the fixed
  // rows to 2 and drops the focus at row 5.
  MakeGrid(6, 5, 3, 4);
  m_grid.SetFocusCell(5, 4);
  m_grid.SetRowCount(2);
  EXPECT_EQ(m_grid.GetFixedRowCount(), 2);
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(-1, -1));
  m_grid.SetRowCount(6);
  m_grid.SetFixedRowCount(1);
  m_grid.SetFocusCell(3, 4);
  // Three columns cap the fixed columns at 3, and column 4, which held the focus, is gone.
  m_grid.SetColumnCount(3);
  EXPECT_EQ(m_grid.GetColumnCount(), 3);
  EXPECT_EQ(m_grid.GetFixedColumnCount(), 3);
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(-1, -1));
  // A fixed count of 8 above the 6 rows grows the grid to 8 rows.
  m_grid.SetFixedRowCount(8);
  EXPECT_EQ(m_grid.GetRowCount(), 8);
}
