/*
 * Checks the core grid control: reads and writes outside the grid, the selection map, the saved
 * copy of text, modified flags, and size sums. It also covers column expansion, formats for new
 * cells, font effects, the wheel-line setting, auto-sizing, and taking over a dialog's placeholder
 * control. Most tests build their grid through the fixture's MakeGrid, whose arguments are rows,
 * columns, fixed rows and fixed columns. The sizes assume the fixture's widths of 40 and heights
 * of 20.
 */
#include "tests/grid/GridFixture.h"

#include "platform/core/Settings.h"
#include "platform/gui/Dialog.h"

#include <QTemporaryDir>
#include <cstdlib>

TEST_F(GridTest, CellsOutsideTheGridAreMissingAndReadAsFallbacks) {
  MakeGrid(4, 3, 1, 1);
  // Each of the four sides is tried, one step past the last row or column and one step before the
  // first.
  for (const CCellRef& outside : {CCellRef(-1, 0), CCellRef(4, 0), CCellRef(0, 3), CCellRef(0, -1)}) {
    EXPECT_EQ(m_grid.GetCell(outside.row, outside.col), nullptr);
    EXPECT_EQ(m_grid.GetItemText(outside.row, outside.col), "");
    EXPECT_FALSE(m_grid.SetItemText(outside.row, outside.col, "x"));
    EXPECT_EQ(m_grid.GetItemImage(outside.row, outside.col), -1);
    EXPECT_EQ(m_grid.GetItemState(outside.row, outside.col), 0u);
    // Row 4 is past the last of four rows, so both it and row -1 give -1.
    EXPECT_EQ(m_grid.GetRowHeight(outside.row == -1 ? -1 : 4), -1);
  }
  // Even an out-of-range cell gives a font, the same one an inside cell reports, so the pointer
  // can be dereferenced.
  LOGFONT gridFont = *m_grid.GetItemFont(9, 9);
  EXPECT_EQ(std::string(gridFont.lfFaceName), std::string(m_grid.GetItemFont(1, 1)->lfFaceName));
}

TEST_F(GridTest, OnlyTheStateSetterKeepsTheSelectionMap) {
  MakeGrid(4, 3, 1, 1);
  CELL_ITEM item;
  item.nRow = 2;
  item.nCol = 2;
  item.nMask = CELL_MASK_STATE;
  item.nState = CELL_STATE_SELECTED;
  // SetItem writes the state bits directly, so the cell reads as selected while the selection
  // count stays 0.
  ASSERT_TRUE(m_grid.SetItem(&item));
  EXPECT_EQ(m_grid.GetItemState(2, 2), CELL_STATE_SELECTED);
  EXPECT_EQ(m_grid.GetSelectedCount(), 0);
  // The cell is cleared first, so the next SetItemState changes it from unselected to selected and
  // adds it to the map.
  m_grid.SetItemState(2, 2, 0);
  m_grid.SetItemState(2, 2, CELL_STATE_SELECTED);
  EXPECT_EQ(m_grid.GetSelectedCount(), 1);
  m_grid.SetItemState(2, 2, 0);
  EXPECT_EQ(m_grid.GetSelectedCount(), 0);
  // A null item is refused.
  EXPECT_FALSE(m_grid.SetItem(nullptr));
}

TEST_F(GridTest, TextSetsTheSavedCopyButTheSavedCopyAloneLeavesTheText) {
  MakeGrid(3, 3, 1, 1);
  m_grid.SetItemText(1, 1, "alpha");
  EXPECT_EQ(m_grid.GetItemText(1, 1), "alpha");
  EXPECT_EQ(m_grid.GetItemSavedText(1, 1), "alpha");
  m_grid.SetItemSavedText(1, 1, "beta");
  EXPECT_EQ(m_grid.GetItemText(1, 1), "alpha");
  EXPECT_EQ(m_grid.GetItemSavedText(1, 1), "beta");
}

TEST_F(GridTest, ModifiedFlagsOfCellsAndGrid) {
  MakeGrid(4, 4, 1, 1);
  m_grid.SetModified(TRUE, 0, 3);  // row 0 addresses the grid, not a cell
  EXPECT_TRUE(m_grid.GetModified(0, 3));
  // The grid-level flag is set, but the heading cell's own state does not get the modified bit.
  EXPECT_FALSE(m_grid.GetItemState(0, 3) & CELL_STATE_MODIFIED);
  m_grid.SetModified(TRUE, 2, 2);
  EXPECT_TRUE(m_grid.GetModified(2, 2));
  EXPECT_FALSE(m_grid.GetModified(1, 1));
  m_grid.SetModified(FALSE, 2, 2);  // a cell cleared keeps the grid's flag
  EXPECT_TRUE(m_grid.GetModified());
  m_grid.SetModified(TRUE, 3, 3);
  // Clearing without a cell clears the grid and every cell, including (3, 3).
  m_grid.SetModified(FALSE);
  EXPECT_FALSE(m_grid.GetModified());
  EXPECT_FALSE(m_grid.GetModified(3, 3));
}

TEST_F(GridTest, SizesRefuseNegativeValuesAndSumOverFixedAndAll) {
  MakeGrid(4, 3, 1, 1);
  // A negative width is refused and leaves 40; a width of 0 is allowed.
  EXPECT_FALSE(m_grid.SetColumnWidth(1, -1));
  EXPECT_EQ(m_grid.GetColumnWidth(1), 40);
  EXPECT_TRUE(m_grid.SetColumnWidth(1, 0));
  EXPECT_EQ(m_grid.GetColumnWidth(1), 0);
  // Row 4 does not exist in a four-row grid.
  EXPECT_FALSE(m_grid.SetRowHeight(4, 10));
  EXPECT_EQ(m_grid.GetFixedRowHeight(), 20);
  EXPECT_EQ(m_grid.GetFixedColumnWidth(), 40);
  // The height is four rows of 20, which is 80. The width is 40 + 0 + 40 = 80, because column 1
  // was set to 0.
  EXPECT_EQ(m_grid.GetVirtualHeight(), 80);
  EXPECT_EQ(m_grid.GetVirtualWidth(), 80);
}

TEST_F(GridTest, ExpandingSpreadsTheDifferenceOverTheFirstColumnsAndNeverGoesNegative) {
  struct Case {
    int clientWidth;
    std::vector<int> widths;
    std::vector<int> expected;
  };
  // The difference is split evenly, and any remainder goes to the first columns. With 127 - 120 =
  // 7, that is 2 each plus 1 for column 0. With 30 - 102 = -72, each column loses 24, and the
  // first, which would fall to -22, is held at 0.
  const Case cases[] = {
      {127, {40, 40, 40}, {43, 42, 42}},  // 7 pixels to gain
      {113, {40, 40, 40}, {37, 38, 38}},  // 7 pixels to lose
      {120, {40, 40, 40}, {40, 40, 40}},
      {30, {2, 40, 60}, {0, 16, 36}},     // the first would fall below 0
  };
  for (const Case& c : cases) {
    CGridCtrl grid(2, 3, 0, 0);
    ASSERT_TRUE(grid.Create(CRect(0, 0, c.clientWidth, 100), &m_owner, 100, WS_CHILD | WS_VISIBLE));
    for (int col = 0; col < 3; ++col) grid.SetColumnWidth(col, c.widths[static_cast<size_t>(col)]);
    grid.ExpandColumnsToFit();
    for (int col = 0; col < 3; ++col) {
      EXPECT_EQ(grid.GetColumnWidth(col), c.expected[static_cast<size_t>(col)]) << c.clientWidth << " column " << col;
    }
  }
}

TEST_F(GridTest, NewCellsTakeTheFormatOfTheCellAbove) {
  MakeGrid(2, 2, 1, 0);
  m_grid.SetItemFormat(1, 1, DT_RIGHT);
  // The new row 2 copies row 1's formats cell by cell; column 0 had none, so it reads 0.
  m_grid.SetRowCount(3);
  EXPECT_EQ(m_grid.GetItemFormat(2, 1), DT_RIGHT);
  EXPECT_EQ(m_grid.GetItemFormat(2, 0), 0u);
  // Position -1 appends the column, and its heading cell in row 0 takes the given format.
  m_grid.InsertColumn("h", DT_CENTER, -1);
  EXPECT_EQ(m_grid.GetItemFormat(0, 2), DT_CENTER);
}

TEST_F(GridTest, CreateResetsSizesAndAFontChangesOnlyLaterDefaults) {
  CGridCtrl grid(3, 2, 1, 1);
  grid.SetColumnWidth(1, 99);
  // Create resets the width of 99 set beforehand to the default width.
  ASSERT_TRUE(grid.Create(CRect(0, 0, 200, 100), &m_owner, 100, WS_CHILD | WS_VISIBLE));
  const int defaultWidth = grid.GetDefaultColumnWidth();
  EXPECT_EQ(grid.GetColumnWidth(1), defaultWidth);
  CFont big;
  big.CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  grid.SetFont(&big);
  // A larger font raises the default width and the text margin but leaves existing columns as they
  // were; only the column added later takes the new default.
  EXPECT_GT(grid.GetDefaultColumnWidth(), defaultWidth);
  EXPECT_GT(grid.GetTextMargin(), 0);
  EXPECT_EQ(grid.GetColumnWidth(1), defaultWidth);
  grid.SetColumnCount(3);
  EXPECT_EQ(grid.GetColumnWidth(2), grid.GetDefaultColumnWidth());
  LOGFONT lf;
  reinterpret_cast<CFont*>(grid.SendMessage(WM_GETFONT))->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -30);
}

TEST_F(GridTest, WheelLinesComeFromTheUserSettingWithThreeWhenAbsent) {
  QTemporaryDir dir;
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  // Settings are read from a fresh empty folder, so the wheel-line key starts absent and the
  // fallback of 3 applies. The variable is restored at the end.
  setenv("XDG_CONFIG_HOME", dir.path().toUtf8().constData(), 1);
  EXPECT_EQ(CGridCtrl::ReadWheelScrollLines(), 3);
  CSettingsStore::Instance().SetString("Control Panel\\Desktop", "WheelScrollLines", "5");
  EXPECT_EQ(CGridCtrl::ReadWheelScrollLines(), 5);
  // This value does not fit in an int, and a grid built afterwards reports its wheel lines as -1.
  CSettingsStore::Instance().SetString("Control Panel\\Desktop", "WheelScrollLines", "4294967295");
  EXPECT_EQ(CGridCtrl().GetWheelLines(), -1);
  if (old) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

TEST_F(GridTest, AutoSizeFitsTheWidestTextWithMargins) {
  MakeGrid(3, 2, 1, 1);
  m_grid.SetItemText(2, 1, "a much longer text than the rest");
  EXPECT_TRUE(m_grid.AutoSizeColumn(1));
  const int wide = m_grid.GetColumnWidth(1);
  CClientDC dc(&m_grid);
  // The auto-sized width equals the extent of the widest cell in the column, and here that is the
  // long text in row 2.
  EXPECT_EQ(wide, m_grid.GetCellExtent(2, 1, &dc).cx);
  // Only columns 0 and 1 exist, so column 2 cannot be sized.
  EXPECT_FALSE(m_grid.AutoSizeColumn(2));
  m_grid.AutoSize();
  EXPECT_EQ(m_grid.GetColumnWidth(1), wide);
  EXPECT_GT(m_grid.GetRowHeight(0), 0);
}

TEST_F(GridTest, ADialogsCustomControlBecomesTheGridOnLoadingOnly) {
  CWnd placeholder;
  ASSERT_TRUE(placeholder.Create("Custom", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110), &m_owner, kGridId));
  CGridCtrl grid(3, 2, 1, 1);
  CDataExchange saving(&m_owner, TRUE);
  // A saving exchange does not take over the control, so the grid still has no window.
  DDX_GridSubclass(&saving, kGridId, grid);
  EXPECT_EQ(grid.GetSafeHwnd(), nullptr);
  CDataExchange loading(&m_owner, FALSE);
  DDX_GridSubclass(&loading, kGridId, grid);
  ASSERT_EQ(m_owner.GetDlgItem(static_cast<int>(kGridId)), &grid);
  const HWND control = grid.GetSafeHwnd();
  // Taking over the window applies the grid font, creates the title tip and registers the drop
  // target, just as Create would.
  EXPECT_GT(grid.GetTextMargin(), 0);  // the grid font was applied when the window was taken over
  EXPECT_TRUE(grid.GetTitleTip().GetSafeHwnd() != nullptr);
  EXPECT_TRUE(grid.GetDropTarget().IsRegistered());
  grid.SetItemText(1, 1, "x");
  EXPECT_EQ(grid.GetItemText(1, 1), "x");
  // The grid already owns a window, so a second loading exchange keeps the same handle.
  DDX_GridSubclass(&loading, kGridId, grid);  // a second exchange leaves it alone
  EXPECT_EQ(grid.GetSafeHwnd(), control);
  CGridCtrl other;
  // No control has that id in the owner, so the exchange throws.
  EXPECT_THROW(DDX_GridSubclass(&loading, 4711, other), std::runtime_error);
}
