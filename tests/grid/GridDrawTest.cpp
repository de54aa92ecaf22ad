/*
 * Draws single cells into an off-screen image, or grabs whole painted windows, and then samples
 * chosen pixels to check fills, edges and focus frames. Canvas pre-fills its image with magenta,
 * so a pixel that is still magenta after drawing was not touched. Its printing flag puts the image
 * DC on the print path of the cell painters. Pixel positions come from CellBounds on MakeGrid's 40
 * x 20 cells, with row 0 and column 0 fixed.
 */
#include "tests/grid/GridFixture.h"

#include <QImage>

namespace {

// A canvas the size of the grid's window to draw single cells into.
struct Canvas {
  // 400 x 300 matches MakeGrid's default window, so the bounds of every cell fall inside the
  // image.
  explicit Canvas(bool printing = false) : image(400, 300, QImage::Format_RGB32) {
    // The printing test looks for this exact colour to show a fixed cell was left unfilled.
    image.fill(QColor(255, 0, 255));
    dc.CreateImageDC(&image, printing);
  }
  COLORREF At(int x, int y) const { return RefFromColor(image.pixelColor(x, y)); }
  QImage image;
  CDC dc;
};

// A raised fixed cell shows this colour on its right edge, and a sunken one does not.
const COLORREF kDarkShadow = GetSysColor(COLOR_3DDKSHADOW);

}  // namespace

TEST_F(GridTest, FixedCellsInTheFocusRowAndColumnAreSunkenTheOthersRaised) {
  MakeGrid(5, 4, 1, 1);
  struct Case {
    CCellRef focus;
    CCellRef fixed;
    bool sunken;
  };
  // A fixed cell is sunken only when it lies in the focus row, like (3,0), or in the focus column,
  // like (0,2). With no focus cell (-1,-1), both headings stay raised.
  const Case cases[] = {
      {{3, 2}, {3, 0}, true}, {{3, 2}, {0, 2}, true}, {{3, 2}, {2, 0}, false},
      {{3, 2}, {0, 1}, false}, {{-1, -1}, {3, 0}, false}, {{-1, -1}, {0, 2}, false},
  };
  for (const Case& c : cases) {
    m_grid.SetFocusCell(c.focus);
    Canvas canvas;
    CRect rc;
    ASSERT_TRUE(m_grid.CellBounds(c.fixed, &rc));
    ASSERT_TRUE(m_grid.DrawFixedCell(&canvas.dc, c.fixed.row, c.fixed.col, rc));
    // Samples the column at rc.right, halfway down the cell.
    const bool darkRightEdge = canvas.At(rc.right, rc.CenterPoint().y) == kDarkShadow;
    EXPECT_EQ(darkRightEdge, !c.sunken) << c.fixed.row << "," << c.fixed.col;
  }
}

TEST_F(GridTest, NormalCellColoursFollowStateAndDefaults) {
  MakeGrid(5, 4, 1, 1);
  m_grid.SetItemBkColour(2, 2, RGB(10, 200, 30));
  m_grid.SetSelectedRange(3, 1, 3, 2);
  m_grid.SetFocusCell(3, 2);
  struct Case {
    CCellRef cell;
    COLORREF fill;
  };
  const Case cases[] = {
      {{1, 1}, m_grid.GetCellBackColour()},  // CLR_DEFAULT: the grid's colour
      {{2, 2}, RGB(10, 200, 30)},
      {{3, 1}, GetSysColor(COLOR_HIGHLIGHT)},  // selected, not focused
      {{3, 2}, m_grid.GetCellBackColour()},    // selected and focused: own colours with a frame
  };
  for (const Case& c : cases) {
    Canvas canvas;
    CRect rc;
    ASSERT_TRUE(m_grid.CellBounds(c.cell, &rc));
    ASSERT_TRUE(m_grid.DrawCell(&canvas.dc, c.cell.row, c.cell.col, rc));
    // Two pixels in from the bottom-right corner lies inside the fill and clear of grid lines and
    // frame.
    EXPECT_EQ(canvas.At(rc.right - 2, rc.bottom - 2), c.fill) << c.cell.row << "," << c.cell.col;
  }
  Canvas canvas;
  CRect rc;
  m_grid.CellBounds(3, 2, &rc);
  m_grid.DrawCell(&canvas.dc, 3, 2, rc);
  // The focused and selected cell (3,2) carries a black frame, seen on its left edge.
  EXPECT_EQ(canvas.At(rc.left, rc.CenterPoint().y), RGB(0, 0, 0));
}

TEST_F(GridTest, PrintingFillsNormalCellsPlainAndLeavesFixedCellsUnfilled) {
  MakeGrid(5, 4, 1, 1);
  // Selection and focus are set so the print pass can be shown to ignore both: (3,1) and (2,2)
  // fill with the plain cell colour, and neither has a frame on its left edge.
  m_grid.SetSelectedRange(3, 1, 3, 1);
  m_grid.SetFocusCell(2, 2);
  Canvas canvas(true);
  CRect rc;
  for (const CCellRef& cell : {CCellRef(3, 1), CCellRef(2, 2)}) {
    m_grid.CellBounds(cell, &rc);
    m_grid.DrawCell(&canvas.dc, cell.row, cell.col, rc);
    EXPECT_EQ(canvas.At(rc.right - 2, rc.bottom - 2), m_grid.GetCellBackColour());
    EXPECT_EQ(canvas.At(rc.left, rc.CenterPoint().y), m_grid.GetCellBackColour());
  }
  m_grid.CellBounds(0, 3, &rc);
  m_grid.DrawFixedCell(&canvas.dc, 0, 3, rc);
  // This point on heading (0,3) stays magenta, so printing drew no fill there.
  EXPECT_EQ(canvas.At(rc.CenterPoint().x + 15, rc.CenterPoint().y), RGB(255, 0, 255));
}

TEST_F(GridTest, AnImageMovesTheTextBoundsByItsWidthAndTheMargin) {
  MakeGrid(5, 4, 1, 1);
  CImageList images;
  // One 16 x 16 slot; a solid red picture holds none of the black mask colour.
  images.Create(16, 16, ILC_COLOR32, 1, 1);
  CBitmap picture;
  QImage solid(16, 16, QImage::Format_RGB32);
  solid.fill(Qt::red);
  picture.CreateFromImage(solid);
  images.Add(&picture, RGB(0, 0, 0));
  m_grid.SetImageList(&images);
  CRect plain, withImage;
  m_grid.CellTextBounds(2, 2, &plain);
  m_grid.SetItemImage(2, 2, 0);
  m_grid.CellTextBounds(2, 2, &withImage);
  // The text moves right by the 16-pixel image plus one, plus the text margin; with a margin of 4
  // that is 21.
  EXPECT_EQ(withImage.left - plain.left, 17 + m_grid.GetTextMargin());
  // Clears the list before the local image list is destroyed.
  m_grid.SetImageList(nullptr);
}

TEST_F(GridTest, PaintingShowsTheGridBackgroundBeyondTheCellsAndNoLinesInModeNone) {
  // Nine 40 x 20 cells cover 120 x 60 of the 300 x 200 window, so (250,30) and (60,150) lie
  // outside them. Column 1 spans x 40 to 79, and x = 79 is where the line colour appears.
  MakeGrid(3, 3, 1, 1, CSize(300, 200));
  QImage shot = GuiTest::Grab(&m_grid);
  EXPECT_EQ(RefFromColor(shot.pixelColor(250, 30)), m_grid.GetGridBackColour());
  EXPECT_EQ(RefFromColor(shot.pixelColor(60, 150)), m_grid.GetGridBackColour());
  EXPECT_EQ(RefFromColor(shot.pixelColor(79, 50)), m_grid.GetLineColour());  // right edge of column 1
  m_grid.SetGridLines(GRID_LINES_NONE);
  m_grid.Invalidate();
  shot = GuiTest::Grab(&m_grid);
  EXPECT_EQ(RefFromColor(shot.pixelColor(79, 50)), m_grid.GetCellBackColour());
  // Repainting only cell (2,1) still draws no line at x = 79.
  m_grid.PaintCellNow(2, 1);
  shot = GuiTest::Grab(&m_grid);
  EXPECT_EQ(RefFromColor(shot.pixelColor(79, 50)), m_grid.GetCellBackColour());
}

TEST_F(GridTest, AnEmptyGridPaintsOnlyItsBackground) {
  // Made through Create alone, with no rows or columns.
  CGridCtrl grid;
  ASSERT_TRUE(grid.Create(CRect(0, 0, 100, 80), &m_owner, 100, WS_CHILD | WS_VISIBLE));
  const QImage shot = GuiTest::Grab(&grid);
  EXPECT_EQ(RefFromColor(shot.pixelColor(50, 40)), grid.GetGridBackColour());
}

TEST_F(GridTest, TheDragPictureIsTheFocusCellWithItsHotSpotAtTheCorner) {
  MakeGrid(5, 4, 1, 1);
  CPoint hot;
  // With no focus cell there is nothing to picture, so the result is null.
  EXPECT_EQ(m_grid.CreateDragImage(&hot), nullptr);
  m_grid.SetFocusCell(2, 2);
  CImageList* list = m_grid.CreateDragImage(&hot);
  ASSERT_NE(list, nullptr);
  // (39,19) is the bottom-right pixel of a 40 x 20 cell.
  EXPECT_EQ(hot, CPoint(39, 19));
  EXPECT_EQ(list->GetImageCount(), 1);
  // The caller owns the returned list.
  delete list;
}
