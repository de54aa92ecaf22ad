/*
 * Tests an owner-drawn report list with a colour header, placed in a popup host. SetUp makes three
 * columns aligned left, right and centre, and four rows whose last row is empty. Colours are read
 * by grabbing the list and sampling near the lower right corner of a cell. Tests cover which of
 * default, column, row, single cell and selection colours wins, and row height. They also cover
 * the alignment codes kept by the header, the header gradient and height factor, blocked divider
 * drags, ignored navigation keys, and a list that takes over an existing control by subclassing.
 */
#include "controls/ListCtrlCl.h"
#include "model/GlobalData.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/SharedDrawing.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kGreen = RGB(0, 160, 0);

COLORREF PixelAt(const QImage& img, CPoint p) {
  const QRgb c = img.pixel(p.x, p.y);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Scans the area row by row and returns on the first exact match. Text colours are checked this
// way because glyph pixel positions are not known.
bool HasPixelOf(const QImage& img, const CRect& area, COLORREF color) {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (PixelAt(img, CPoint(x, y)) == color) return true;
  return false;
}

// A list of three columns (left, right, centred) and four rows; the last row's cells are empty so
// their backgrounds can be read anywhere.
class ListCtrlClTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Shared fonts are created before any list is made or drawn.
    CreateSharedFonts();
    ASSERT_TRUE(host.Create("ListHost", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), &host, 2757));
    list.InsertAlignedColumn(0, "Output", LVCFMT_LEFT, 100);
    list.InsertAlignedColumn(1, "Level", LVCFMT_RIGHT, 100);
    list.InsertAlignedColumn(2, "Role", LVCFMT_CENTER, 100);
    for (int row = 0; row < 4; ++row) {
      list.InsertItem(row, row < 3 ? "WWWW" : "");
      for (int c = 1; c < 3; ++c) list.SetItemText(row, c, row < 3 ? "WWWW" : "");
    }
    GuiTest::RunPending();
  }
  void TearDown() override { host.DestroyWindow(); }

  // A point inside the cell that no text covers: the cell's lower right corner.
  CPoint Corner(int row, int column) {
    CRect rc;
    list.GetSubItemRect(row, column, LVIR_BOUNDS, rc);
    return CPoint(rc.right - 2, rc.bottom - 2);
  }
  CRect Cell(int row, int column) {
    CRect rc;
    list.GetSubItemRect(row, column, LVIR_BOUNDS, rc);
    return rc;
  }
  // Each call grabs the whole list again, so every sample reflects the latest paint.
  COLORREF Back(int row, int column) { return PixelAt(GuiTest::Grab(&list), Corner(row, column)); }

  CWnd host;
  CListCtrlCl list;
};

}  // namespace

TEST_F(ListCtrlClTest, CellBackgroundsWinOverColumnsOneColouredCellAtATimeSelectionWinsOverAll) {
  list.SetColumnBackColor(1, kRed);
  list.SetColumnBackColor(1, kGreen);  // the first entry for a column wins
  // Cell setters take the column first, then the row: (1, 3) is column 1 of row 3, read back as
  // Back(3, 1).
  list.SetOneCellBackColor(1, 3, kBlue);
  list.Invalidate();
  // Row 2 shows column 1's red. Row 3's single cell overrides the column with blue. Column 0 has
  // no setting and shows the list's own background.
  EXPECT_EQ(Back(2, 1), kRed);
  EXPECT_EQ(Back(3, 1), kBlue);
  EXPECT_EQ(Back(3, 0), list.GetBkColor());

  // Only one cell keeps a colour. Colouring (column 2, row 3) drops (column 1, row 3), which falls
  // back to the column's red.
  list.SetOneCellBackColor(2, 3, kGreen);
  list.Invalidate();
  EXPECT_EQ(Back(3, 1), kRed) << "the first coloured cell lost its colour";
  EXPECT_EQ(Back(3, 2), kGreen);

  list.SetRowBackColor(0, kBlue);
  // The row colour covers row 0 in every column, including red column 1. Selection overrides cell,
  // column and row colours in every column of row 3.
  list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(Back(0, c), kBlue) << c;
    EXPECT_EQ(Back(3, c), GetSysColor(COLOR_HIGHLIGHT)) << c;
  }
}

TEST_F(ListCtrlClTest, TextColoursGoFromDefaultToColumnToCell) {
  list.SetDefaultTextColor(kGreen);
  list.SetColumnTextColor(1, kRed);
  list.SetOneCellTextColor(2, 1, kBlue);
  list.Invalidate();
  const QImage img = GuiTest::Grab(&list);
  // Column 0 uses the default green. Column 1's red replaces the default entirely. Only the cell
  // at column 1, row 2 turns blue, which is read as Cell(1, 2) by row and column.
  EXPECT_TRUE(HasPixelOf(img, Cell(0, 0), kGreen));
  EXPECT_TRUE(HasPixelOf(img, Cell(0, 1), kRed));
  EXPECT_FALSE(HasPixelOf(img, Cell(0, 1), kGreen));
  EXPECT_TRUE(HasPixelOf(img, Cell(1, 2), kBlue));
  EXPECT_TRUE(HasPixelOf(img, Cell(0, 2), kGreen));
}

TEST_F(ListCtrlClTest, LineHeightAppliesAtOnceAndZeroGivesTheSystemRowHeight) {
  const int system = list.RowHeight();
  list.SetLineHeight(30);
  EXPECT_EQ(list.RowHeight(), 30);
  // The new height is applied to rows already in the list without any redraw call.
  EXPECT_EQ(Cell(1, 0).Height(), 30);
  list.SetLineHeight(0);
  EXPECT_EQ(list.RowHeight(), system) << "0 leaves the system's row height";
}

TEST_F(ListCtrlClTest, AlignmentCodesFollowTheColumnFormatsAnyOtherFormatIsCentred) {
  // Format 0x40 is none of left, right or centre. The code string holds one character per column:
  // left becomes '0', right '2', and centre or any other format '1'.
  list.InsertAlignedColumn(3, "Other", 0x40, 50);
  EXPECT_EQ(list.GetColorHeader().m_strAlign, "0211");
  EXPECT_EQ(AlignmentOfCode(list.GetColorHeader().m_strAlign, 3), static_cast<UINT>(DT_CENTER));
  // Index 9 is past the end of the codes, and a missing code also means centred.
  EXPECT_EQ(AlignmentOfCode(list.GetColorHeader().m_strAlign, 9), static_cast<UINT>(DT_CENTER)) << "a column without a code";
  EXPECT_EQ(list.GetColorHeader().m_arrTitles.GetSize(), 4);
  // Clearing the titles leaves the alignment codes in place.
  EXPECT_TRUE(list.ClearColumnTitles());
  EXPECT_EQ(list.GetColorHeader().m_arrTitles.GetSize(), 0);
  EXPECT_EQ(list.GetColorHeader().m_strAlign, "0211") << "codes stay";
}

TEST_F(ListCtrlClTest, DraggingAColumnDividerKeepsTheWidth) {
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_EQ(header, &list.GetColorHeader());
  // x 100 is the divider between column 0 and column 1, each 100 wide. Dragging it 50 pixels right
  // leaves column 0 at 100.
  GuiTest::Mouse(header, WM_LBUTTONDOWN, CPoint(100, 5), MK_LBUTTON);
  GuiTest::Mouse(header, WM_MOUSEMOVE, CPoint(150, 5), MK_LBUTTON);
  GuiTest::Mouse(header, WM_LBUTTONUP, CPoint(150, 5));
  EXPECT_EQ(list.GetColumnWidth(0), 100);
}

TEST_F(ListCtrlClTest, NavigationKeysDoNothing) {
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetFocus();
  // After each key the selection mark stays on row 1 and all four rows remain, so Delete removes
  // nothing.
  for (UINT key : {VK_DOWN, VK_UP, VK_HOME, VK_END, VK_NEXT, VK_TAB, VK_DELETE, VK_LEFT, VK_RIGHT}) {
    GuiTest::Key(&list, key);
    EXPECT_EQ(list.GetSelectionMark(), 1) << key;
    EXPECT_EQ(list.GetItemCount(), 4) << key;
  }
}

TEST_F(ListCtrlClTest, HeaderGradientDarkensLineByLineAndStopsAtBlack) {
  const struct {
    int r, g, b, step;
  } cases[] = {{180, 179, 179, 3}, {10, 20, 5, 7}};
  for (const auto& c : cases) {
    list.SetHeaderBkColor(c.r, c.g, c.b, c.step);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    header->Invalidate();
    const QImage img = GuiTest::Grab(header);
    CRect client;
    header->GetClientRect(&client);
    for (int y = 0; y < client.Height(); ++y) {
      const COLORREF want = RGB(std::max(0, c.r - c.step * y), std::max(0, c.g - c.step * y), std::max(0, c.b - c.step * y));
      // x 98 is inside column 0. client.right - 3 lies past the last column, because the columns
      // total 300 in a 400-wide header, so the gradient fills that area too.
      EXPECT_EQ(PixelAt(img, CPoint(98, y)), want) << "line " << y;
      EXPECT_EQ(PixelAt(img, CPoint(client.right - 3, y)), want) << "right of the last column, line " << y;
    }
  }
}

TEST_F(ListCtrlClTest, HeaderHeightFactorScalesTheLaidOutHeader) {
  CHeaderCtrl* header = list.GetHeaderCtrl();
  // The unscaled layout height, read before the factor is applied.
  const int normal = header->LayoutHeight();
  list.SetHeaderHeight(2.0f);
  EXPECT_EQ(header->LayoutHeight(), normal * 2);
  // Resizing forces a new layout, so the header's client height and the first row's top reflect
  // the factor.
  list.MoveWindow(0, 0, 400, 280);
  CRect rc;
  header->GetClientRect(&rc);
  EXPECT_EQ(rc.Height(), normal * 2);
  EXPECT_EQ(Cell(0, 0).top, normal * 2) << "rows start below the taller header";
}

TEST(ListCtrlClTakeover, AListTakenOverFromATemplateIsOwnerDrawnUnderTheGradientHeader) {
  CreateSharedFonts();
  CWnd host;
  ASSERT_TRUE(host.Create("ListHost", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CListCtrl plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &host, 2757));
  CListCtrlCl list;
  // Subclassing by ID adds LVS_OWNERDRAWFIXED and replaces the header with the colour header,
  // which has hot tracking.
  ASSERT_TRUE(list.SubclassDlgItem(2757, &host));
  EXPECT_TRUE(list.GetStyle() & LVS_OWNERDRAWFIXED);
  EXPECT_EQ(list.GetHeaderCtrl(), &list.GetColorHeader());
  EXPECT_TRUE(list.GetColorHeader().GetStyle() & HDS_HOTTRACK);
  list.InsertAlignedColumn(0, "Output", LVCFMT_LEFT, 100);
  list.InsertItem(0, "");
  list.SetOneCellBackColor(0, 0, kRed);
  const QImage img = GuiTest::Grab(&list);
  CRect cell;
  list.GetSubItemRect(0, 0, LVIR_BOUNDS, cell);
  EXPECT_EQ(PixelAt(img, CPoint(cell.right - 2, cell.bottom - 2)), kRed);
  // Without any SetHeaderBkColor call, the header's top line shows RGB(180, 179, 179), the same
  // start colour as the first gradient case.
  EXPECT_EQ(PixelAt(img, CPoint(50, 0)), RGB(180, 179, 179));
  host.DestroyWindow();
}
