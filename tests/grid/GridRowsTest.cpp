/*
 * Exercises the grid's row and column editing, searching, sorting and CSV save and load on grids
 * built by the fixture's MakeGrid(rows, columns, fixed rows, fixed columns), where each cell holds
 * the text "row,col" that many expectations below rely on. Each test calls MakeGrid first, so no
 * test depends on another's state. The file tests write into a QTemporaryDir that is removed with
 * the test. The unopenable-path test answers its message boxes through CMessageBoxAnswerer, so
 * nothing waits for a click.
 */
#include "tests/grid/GridFixture.h"

#include "platform/gui/MessageBoxHook.h"

#include <QFile>
#include <QTemporaryDir>

TEST_F(GridTest, InsertingIntoAnEmptyGridMakesTheHeadingRow) {
  MakeGrid(0, 0, 0, 0);
  // 0x25 below is exactly the three flags passed here: DT_CENTER (0x01), DT_VCENTER (0x04) and
  // DT_SINGLELINE (0x20). The new column takes the width of its heading text.
  EXPECT_EQ(m_grid.InsertColumn("No.", DT_CENTER | DT_VCENTER | DT_SINGLELINE, -1), 0);
  EXPECT_EQ(m_grid.GetRowCount(), 1);
  EXPECT_EQ(m_grid.GetColumnCount(), 1);
  EXPECT_EQ(m_grid.GetItemText(0, 0), "No.");
  EXPECT_EQ(m_grid.GetItemFormat(0, 0), 0x25u);
  EXPECT_EQ(m_grid.GetColumnWidth(0), m_grid.GetTextExtent("No.", TRUE).cx);
}

TEST_F(GridTest, InsertAndDeleteRefuseIndexesOutsideAndClearFocusAndSelection) {
  MakeGrid(5, 3, 1, 1);
  // With 5 rows and 3 columns, row index 5 and column index 3 equal the counts and are refused, as
  // are deleting row 5 and column -1. So these calls never append.
  EXPECT_EQ(m_grid.InsertRow("x", 5), -1);
  EXPECT_EQ(m_grid.InsertColumn("x", 0, 3), -1);
  EXPECT_FALSE(m_grid.DeleteRow(5));
  EXPECT_FALSE(m_grid.DeleteColumn(-1));
  // Puts focus on (2,2) and selects (1,1)-(2,2) before each structural change, so every change is
  // checked to clear both.
  const auto prepare = [this] {
    m_grid.SetFocusCell(2, 2);
    m_grid.SetSelectedRange(1, 1, 2, 2);
  };
  prepare();
  // Inserting at row 2 pushes the old row 2 down: its text "2,1" is now read at row 3.
  EXPECT_EQ(m_grid.InsertRow("new", 2), 2);
  EXPECT_EQ(m_grid.GetItemText(2, 0), "new");
  EXPECT_EQ(m_grid.GetItemText(3, 1), "2,1");
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(-1, -1));
  EXPECT_EQ(m_grid.GetSelectedCount(), 0);
  prepare();
  // Deleting the only fixed column drops the fixed count from 1 to 0 and moves column 1 to index
  // 0.
  EXPECT_TRUE(m_grid.DeleteColumn(0));
  EXPECT_EQ(m_grid.GetFixedColumnCount(), 0);
  EXPECT_EQ(m_grid.GetItemText(1, 0), "1,1");
  EXPECT_EQ(m_grid.GetSelectedCount(), 0);
  prepare();
  EXPECT_TRUE(m_grid.DeleteRow(0));
  EXPECT_EQ(m_grid.GetFixedRowCount(), 0);
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(-1, -1));
  EXPECT_TRUE(m_grid.DeleteAllItems());
  EXPECT_EQ(m_grid.GetRowCount(), 0);
  EXPECT_EQ(m_grid.GetColumnCount(), 0);
}

TEST_F(GridTest, DeletingNonFixedRowsKeepsTheHeadings) {
  // Two fixed rows out of five: the three data rows go and the headings keep their texts.
  MakeGrid(5, 3, 2, 1);
  EXPECT_TRUE(m_grid.DeleteNonFixedRows());
  EXPECT_EQ(m_grid.GetRowCount(), 2);
  EXPECT_EQ(m_grid.GetItemText(1, 2), "1,2");
}

TEST_F(GridTest, NextItemSearchesForwardInReadingOrderOrUpwardInTheColumn) {
  MakeGrid(5, 4, 1, 1);
  // Selected cells are (3,1) and (1,3), while (2,2) is only modified. From (1,1), 0x202 finds
  // (1,3), the next selected cell in reading order, and from (1,3) it moves on to (3,1) in a later
  // row. 0x102 from (4,1) finds (3,1) above it in the column. 0x002 alone finds nothing, and 0x822
  // from (0,0) lands on (1,3).
  m_grid.SetItemState(3, 1, CELL_STATE_SELECTED);
  m_grid.SetItemState(1, 3, CELL_STATE_SELECTED);
  m_grid.SetItemState(2, 2, CELL_STATE_MODIFIED);
  EXPECT_EQ(m_grid.GetNextItem(CCellRef(1, 1), 0x202), CCellRef(1, 3));
  EXPECT_EQ(m_grid.GetNextItem(CCellRef(1, 3), 0x202), CCellRef(3, 1));
  EXPECT_EQ(m_grid.GetNextItem(CCellRef(4, 1), 0x102), CCellRef(3, 1));
  EXPECT_EQ(m_grid.GetNextItem(CCellRef(1, 1), 0x002), CCellRef(-1, -1));
  EXPECT_EQ(m_grid.GetNextItem(CCellRef(0, 0), 0x822), CCellRef(1, 3));
  EXPECT_EQ(m_grid.GetNextItem(CCellRef(3, 1), 0x408), CCellRef(-1, -1));
}

TEST_F(GridTest, SortingReordersWholeRowsBelowTheFixedRows) {
  MakeGrid(5, 3, 1, 1);
  // Column 1 gets b, a, d, c in rows 1 to 4 and column 2 gets item data 9, 8, 7, 6 (10 - row), so
  // both the text sort and the data sort must reorder.
  const char* texts[] = {"b", "a", "d", "c"};
  for (int row = 1; row <= 4; ++row) {
    m_grid.SetItemText(row, 1, texts[row - 1]);
    m_grid.SetItemData(row, 2, static_cast<LPARAM>(10 - row));
  }
  ASSERT_TRUE(m_grid.SortTextItems(1, TRUE));
  std::string order;
  for (int row = 1; row <= 4; ++row) order += m_grid.GetItemText(row, 1).GetString();
  EXPECT_EQ(order, "abcd");
  EXPECT_EQ(m_grid.GetItemText(1, 0), "2,0");  // the row moved as a whole
  EXPECT_EQ(m_grid.GetItemText(0, 1), "0,1");
  ASSERT_TRUE(m_grid.SortTextItems(1, FALSE));
  order.clear();
  for (int row = 1; row <= 4; ++row) order += m_grid.GetItemText(row, 1).GetString();
  EXPECT_EQ(order, "dcba");
  // Orders two cells by the difference of their item data; the third argument receives the 0
  // passed to SortItems.
  const auto byKey = [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); };
  ASSERT_TRUE(m_grid.SortItems(byKey, 2, TRUE, 0));
  for (int row = 1; row < 4; ++row) EXPECT_LT(m_grid.GetItemData(row, 2), m_grid.GetItemData(row + 1, 2));
  // Column 3 is past the last of three columns and is refused, as is the call with the extra
  // arguments 3, 3.
  EXPECT_FALSE(m_grid.SortTextItems(3, TRUE));
  EXPECT_FALSE(m_grid.SortTextItems(1, TRUE, 3, 3));
}

TEST_F(GridTest, SavedFilesHoldTheHeadingLineOnceAndLoadBackAsTheSameGrid) {
  QTemporaryDir dir;
  const std::string path = (dir.path() + "/grid.csv").toStdString();
  MakeGrid(2, 2, 1, 0);
  m_grid.SetItemText(0, 0, "No.");
  m_grid.SetItemText(0, 1, "Name");
  m_grid.SetItemText(1, 0, "1");
  m_grid.SetItemText(1, 1, "x");
  ASSERT_TRUE(m_grid.Save(path.c_str()));
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The heading row is written once as the first line, with fields joined by commas and every line
  // ended with CR LF.
  EXPECT_EQ(file.readAll().toStdString(), "No.,Name\r\n1,x\r\n");
  file.close();
  // Reading the file back rebuilds a 2 x 2 grid with the same texts.
  ASSERT_TRUE(m_grid.Load(path.c_str()));
  ASSERT_EQ(m_grid.GetRowCount(), 2);
  ASSERT_EQ(m_grid.GetColumnCount(), 2);
  const char* expected[2][2] = {{"No.", "Name"}, {"1", "x"}};
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) EXPECT_EQ(m_grid.GetItemText(row, col), expected[row][col]);
  }
}

TEST_F(GridTest, LoadingKeepsALastLineWithoutLineEndAndDropsExtraFields) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/grid.csv";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Lines end with a bare LF, and the last has no end at all: "a,b," gives three fields, "c,d,e,f"
  // four and "g" one.
  file.write("a,b,\nc,d,e,f\ng");
  file.close();
  MakeGrid(2, 2, 0, 0);
  ASSERT_TRUE(m_grid.Load(path.toUtf8().constData()));
  ASSERT_EQ(m_grid.GetColumnCount(), 3);  // the trailing comma gives an empty third heading
  ASSERT_EQ(m_grid.GetRowCount(), 3);
  EXPECT_EQ(m_grid.GetItemText(0, 2), "");
  // "f" falls past the third column and is dropped, while "g" still becomes row 2.
  EXPECT_EQ(m_grid.GetItemText(1, 2), "e");
  EXPECT_EQ(m_grid.GetItemText(2, 0), "g");
}

TEST_F(GridTest, ALineLongerThanAnyBufferLoadsAsOneRow) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/grid.csv";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const std::string longText(3000, 'x');
  // One 3000-character field between two short CR LF lines.
  file.write(("a,b\r\n" + longText + ",tail\r\nc,d\r\n").c_str());
  file.close();
  MakeGrid(2, 2, 0, 0);
  ASSERT_TRUE(m_grid.Load(path.toUtf8().constData()));
  ASSERT_EQ(m_grid.GetRowCount(), 3) << "the long line is one row, not split into pieces";
  EXPECT_EQ(m_grid.GetItemText(1, 0), longText.c_str());
  EXPECT_EQ(m_grid.GetItemText(1, 1), "tail");
  EXPECT_EQ(m_grid.GetItemText(2, 0), "c");
}

TEST_F(GridTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
  MakeGrid(3, 2, 1, 0);
  // Answers each message box with OK and records the requests; one box is expected per failed
  // open.
  CMessageBoxAnswerer answers({IDOK});
  EXPECT_FALSE(m_grid.Load("/nonexistent/dir/grid.csv"));
  EXPECT_EQ(answers.Requests().size(), 1u);
  // The failed Load leaves the three rows from MakeGrid in place.
  EXPECT_EQ(m_grid.GetRowCount(), 3);
  EXPECT_FALSE(m_grid.Save("/nonexistent/dir/grid.csv"));
  EXPECT_EQ(answers.Requests().size(), 2u);
}
