#include "tests/grid/GridFixture.h"

#include "platform/gui/Print.h"

#include <QTemporaryDir>

namespace {

// A printing context over a small paper of 480 x 660 device pixels.
struct Paper {
  Paper() : image(480, 660, QImage::Format_RGB32) {
    image.fill(Qt::white);
    dc.CreateImageDC(&image, true);
    dc.m_bPrinting = TRUE;
  }
  QImage image;
  CDC dc;
};

}  // namespace

TEST_F(GridTest, ThePrintedPageIsTheGridWidthWithMarginsAtThePapersProportions) {
  MakeGrid(4, 15, 1, 1);  // 15 columns of 40: 600 wide
  Paper paper;
  CPrintInfo info;
  m_grid.OnBeginPrinting(&paper.dc, &info);
  const CSize page = m_grid.GetPrintPageSize();
  EXPECT_GT(page.cx, 600);
  EXPECT_EQ((page.cx - 600) % 8, 0);  // four average characters on each side
  EXPECT_EQ(page.cy, page.cx * 660 / 480);
  EXPECT_EQ(info.GetMaxPage(), 1u);
  m_grid.OnEndPrinting(&paper.dc, &info);
}

TEST_F(GridTest, RowsFlowOntoAsManyPagesAsTheyNeedAndEachPageRepeatsTheHeadings) {
  MakeGrid(6, 3, 1, 1);
  Paper paper;
  CPrintInfo info;
  m_grid.OnBeginPrinting(&paper.dc, &info);
  const int room = m_grid.GetPrintPageHeight();
  ASSERT_GT(room, 4);
  // Two rows fit a page exactly; the third opens the next one.
  for (int row = 1; row < 6; ++row) m_grid.SetRowHeight(row, room / 2);
  m_grid.OnBeginPrinting(&paper.dc, &info);
  EXPECT_EQ(info.GetMaxPage(), 3u);
  m_grid.SetItemText(0, 1, "HEAD");
  for (UINT p = 1; p <= 3; ++p) {
    paper.image.fill(Qt::white);
    info.m_nCurPage = p;
    m_grid.OnPrint(&paper.dc, &info);
    paper.dc.SetMapMode(MM_TEXT);
    // Something is printed below the header on every page: the headings.
    bool inked = false;
    for (int y = 0; y < 200 && !inked; ++y) {
      for (int x = 0; x < 480 && !inked; ++x) inked = paper.image.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_TRUE(inked) << "page " << p;
  }
  m_grid.OnEndPrinting(&paper.dc, &info);
}

TEST_F(GridTest, PrintRunsOnePageAPageCountAndACancelPrintsNothing) {
  MakeGrid(3, 3, 1, 1);
  QTemporaryDir dir;
  int pages = 0;
  INT_PTR answer = IDCANCEL;
  AfxSetPrintPageHook([&](const QImage&) { ++pages; });
  AfxSetPrintDialogHook([&](CPrintDialog& dialog) {
    dialog.SetOutputFileName((dir.path() + "/grid.pdf").toUtf8().constData());
    return answer;
  });
  m_grid.Print();
  EXPECT_EQ(pages, 0);
  answer = IDOK;
  m_grid.Print();
  EXPECT_EQ(pages, 1);
  m_grid.DeleteNonFixedRows();  // nothing but headings: still one page, not an open range
  m_grid.Print();
  EXPECT_EQ(pages, 2);
  AfxSetPrintDialogHook(nullptr);
  AfxSetPrintPageHook(nullptr);
}
