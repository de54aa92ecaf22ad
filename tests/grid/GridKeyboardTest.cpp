/*
 * Checks the keyboard handling of a focused grid: arrow, Tab, Home, End and paging moves and their
 * wrap rules, Delete, Ctrl+A, and the dialog code the grid reports. Each case sets a focus cell,
 * sends a key through the fixture's Key or KeyWith, and compares the new focus cell and selection.
 * Grids come from MakeGrid with one fixed row and column unless a case changes the fixed row
 * count.
 */
#include "tests/grid/GridFixture.h"

#include "platform/gui/ListCtrl.h"

TEST_F(GridTest, KeysMoveTheFocusCellAndWrapAsTheGridDoes) {
  struct Case {
    CCellRef from;
    UINT key;
    UINT modifier;
    CCellRef to;
  };
  // Five rows (one fixed) by four columns (one fixed).
  const Case cases[] = {
      {{4, 2}, VK_DOWN, 0, {1, 2}},         // last row wraps to row 1
      {{1, 2}, VK_UP, 0, {4, 2}},           // first non-fixed row wraps to the last
      {{2, 3}, VK_RIGHT, 0, {2, 3}},        // no wrap sideways
      {{2, 1}, VK_LEFT, 0, {2, 1}},
      {{2, 2}, VK_RIGHT, 0, {2, 3}},
      {{4, 3}, VK_TAB, 0, {1, 1}},          // last cell: row 1, first non-fixed column
      {{2, 3}, VK_TAB, 0, {3, 1}},
      {{3, 1}, VK_TAB, VK_SHIFT, {2, 3}},
      {{1, 1}, VK_TAB, VK_SHIFT, {1, 1}},   // first cell: stays
      {{3, 2}, VK_HOME, 0, {1, 2}},         // Home and End change only the row
      {{2, 3}, VK_END, 0, {4, 3}},
      {{2, 2}, VK_NEXT, 0, {4, 2}},         // nothing to scroll: the last row
      {{3, 2}, VK_PRIOR, 0, {1, 2}},
  };
  MakeGrid(5, 4, 1, 1);
  // Cases run in turn on one grid, each starting from its own focus cell.
  for (const Case& c : cases) {
    m_grid.SetFocusCell(c.from);
    if (c.modifier) {
      KeyWith(c.modifier, c.key);
    } else {
      Key(c.key);
    }
    EXPECT_EQ(m_grid.GetFocusCell(), c.to) << "key " << c.key << " from " << c.from.row << "," << c.from.col;
    // A move leaves exactly one selected cell, the target. Cases where focus stays put skip this
    // check.
    if (c.from != c.to) {
      EXPECT_EQ(m_grid.GetSelectedCount(), 1) << "key " << c.key;
      EXPECT_TRUE(m_grid.GetItemState(c.to.row, c.to.col) & CELL_STATE_SELECTED);
    }
  }
}

// The wrap target is the first row under the headings, however many fixed rows there are.
TEST_F(GridTest, DownAndTabWrapToTheFirstNonFixedRowNeverIntoAFixedOne) {
  const struct {
    int fixedRows;
    UINT key;
    CCellRef from;
    CCellRef to;
  } cases[] = {{2, VK_DOWN, {5, 1}, {2, 1}}, {2, VK_TAB, {5, 2}, {2, 1}},
               {0, VK_DOWN, {5, 1}, {0, 1}}, {0, VK_TAB, {5, 2}, {0, 1}}};
  // Six rows and three columns; Tab from column 2, the last column, wraps into the next row.
  MakeGrid(6, 3, 2, 1);
  for (const auto& c : cases) {
    // The fixed row count is changed on the live grid: with 2 fixed rows the wrap lands on row 2,
    // and with none on row 0.
    m_grid.SetFixedRowCount(c.fixedRows);
    m_grid.SetFocusCell(c.from);
    Key(c.key);
    EXPECT_EQ(m_grid.GetFocusCell(), c.to) << c.fixedRows << " fixed rows, key " << c.key;
  }
}

TEST_F(GridTest, ArrowsScrollTheFocusCellIntoView) {
  // 30 rows of 20 pixels in a 100-pixel window leave only a few rows visible, so reaching row 5
  // needs a scroll.
  MakeGrid(30, 3, 1, 1, CSize(300, 100));
  m_grid.SetFocusCell(4, 1);
  Key(VK_DOWN);
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(5, 1));
  EXPECT_TRUE(m_grid.IsCellVisible(5, 1));
  EXPECT_GT(m_grid.GetScrollPos(SB_VERT), 0);
}

TEST_F(GridTest, DeleteEmptiesAnEditableFocusCellOnly) {
  MakeGrid(4, 3, 1, 1);
  m_grid.SetFocusCell(2, 2);
  m_owner.Take();
  // One LVN_DELETEITEM notice names the emptied cell, which is marked modified.
  Key(VK_DELETE);
  EXPECT_EQ(m_grid.GetItemText(2, 2), "");
  EXPECT_TRUE(m_grid.GetModified(2, 2));
  EXPECT_EQ(m_owner.Take(), (std::vector<GridNotice>{{static_cast<int>(LVN_DELETEITEM), 2, 2}}));
  m_grid.SetItemState(1, 2, CELL_STATE_READONLY);
  m_grid.SetFocusCell(1, 2);
  m_owner.Take();
  // On a read-only cell Delete changes nothing and sends no notice.
  Key(VK_DELETE);
  EXPECT_EQ(m_grid.GetItemText(1, 2), "1,2");
  EXPECT_TRUE(m_owner.Take().empty());
}

TEST_F(GridTest, KeysWithoutAFocusCellMoveNothing) {
  MakeGrid(4, 3, 1, 1);
  // MakeGrid sets no focus cell, so the focus is still (-1,-1).
  Key(VK_DOWN);
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(-1, -1));
  EXPECT_EQ(m_grid.GetSelectedCount(), 0);
}

TEST_F(GridTest, DialogCodeWantsTabOnlyWhileTabNavigatesWithoutCtrl) {
  MakeGrid(4, 3, 1, 1);
  // By default the grid asks for Tab. Holding Ctrl, or turning off Tab navigation, drops
  // DLGC_WANTTAB.
  EXPECT_EQ(m_grid.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB));
  AfxRecordKeyState(VK_CONTROL, true);
  EXPECT_EQ(m_grid.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS));
  AfxRecordKeyState(VK_CONTROL, false);
  m_grid.SetTabNavigates(FALSE);
  EXPECT_EQ(m_grid.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS));
}

TEST_F(GridTest, CtrlAndASelectsTheWholeGridBelowTheHeadings) {
  MakeGrid(4, 3, 1, 1);
  m_grid.SetFocusCell(1, 1);
  KeyWith(VK_CONTROL, 'A');
  // Three non-fixed rows by two non-fixed columns make 6 cells; the heading row stays unselected.
  EXPECT_EQ(m_grid.GetSelectedCount(), 3 * 2);
  EXPECT_FALSE(m_grid.GetItemState(0, 1) & CELL_STATE_SELECTED);
}

TEST_F(GridTest, TypingWithoutAFocusCellNeitherEditsNorScrolls) {
  MakeGrid(30, 3, 1, 1, CSize(300, 100));
  // Page down scrolls with no focus cell, giving a position the key must not change.
  m_grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  const int position = m_grid.GetScrollPos(SB_VERT);
  ASSERT_GT(position, 0);
  Key('X', 'x');
  EXPECT_EQ(m_grid.GetScrollPos(SB_VERT), position);
  EXPECT_EQ(m_grid.GetDlgItem(IDC_INPLACE_EDIT), nullptr);
}
