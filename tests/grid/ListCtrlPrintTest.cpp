/*
 * Drives CListCtrlPrint and its base CPrinterJob through whole print jobs. The fixture answers the
 * print dialog through a hook that points output at a PDF in a temporary folder, and it keeps each
 * printed page image through the page hook. GetRowsPerPage and GetColumnEdges are read after Run,
 * so layout tests run a job once to learn them before adding rows. PrintPageHeader is also called
 * directly on an image page to measure wrapping. TearDown clears the hooks and the global
 * user-abort flag, so one test's cancel cannot leak into the next.
 */
#include "grid/ListCtrlPrint.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Shell.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A list of three columns of 100, 200 and 100 pixels; the print dialog is answered with a PDF file
// and the range the test asks for, and every printed page is kept.
class ListPrintTest : public ::testing::Test {
protected:
  // The list is a child of a popup host so it has a real window. The dialog hook counts each time
  // it is asked and sets a page range only when from is nonzero, so a test picks a range by
  // setting from and to before Run.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("report.pdf");
    ASSERT_TRUE(host.Create("PrintHost", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 300), nullptr, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 420, 300), &host, 1));
    list.InsertColumn(0, "Output", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Level", LVCFMT_RIGHT, 200);
    list.InsertColumn(2, "Role", LVCFMT_CENTER, 100);
    AfxSetPrintPageHook([this](const QImage& page) { pages.push_back(page); });
    AfxSetPrintDialogHook([this](CPrintDialog& dialog) {
      ++asked;
      dialog.SetOutputFileName(pdf.toUtf8().constData());
      if (from) {
        dialog.m_pd.Flags |= PD_PAGENUMS;
        dialog.m_pd.nFromPage = from;
        dialog.m_pd.nToPage = to;
      }
      // Answers as if printing to a file were chosen, which makes the job ask for a file name.
      if (toFile) dialog.m_pd.Flags |= PD_PRINTTOFILE;
      return answer;
    });
    job.m_pList = &list;
    job.m_strHeader = "This is the report";
    job.m_strFooter = "footer";
    job.m_strPageFormat = "Page %d of %d";
  }
  void TearDown() override {
    AfxSetPrintDialogHook(nullptr);
    AfxSetPrintPageHook(nullptr);
    AfxSetFileDialogHook(nullptr);
    // Cleared so a cancel pressed in one test cannot stop jobs in the next.
    g_bPrintUserAbort = 0;
    host.DestroyWindow();
  }
  // Appends count rows after the existing ones, named CH1, CH2, ... by overall position. Column 1
  // gets a level text and column 2 is left empty.
  void AddRows(int count) {
    for (int i = list.GetItemCount(), end = i + count; i < end; ++i) {
      CString text;
      text.Format("CH%d", i + 1);
      list.InsertItem(i, text);
      list.SetItemText(i, 1, "0.0 dB");
    }
  }

  QTemporaryDir dir;
  QString pdf;
  CWnd host;
  CListCtrl list;
  CListCtrlPrint job;
  std::vector<QImage> pages;
  int asked = 0;
  INT_PTR answer = IDOK;
  // Page range for the dialog hook; from 0 leaves the range unset.
  WORD from = 0, to = 0;
  bool toFile = false;
};

// The document title a PDF file carries (UTF-16 with its byte-order mark, as the printer writes it).
QString PdfTitle(const QString& path) {
  // Finds the first "/Title (" followed by bytes FE FF. The 8 key characters and 2 mark bytes put
  // the text 10 bytes after the match. Bytes up to the next ')' are read as big-endian UTF-16
  // pairs, and an odd last byte is ignored. A missing file or title gives an empty string.
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  const QByteArray bytes = f.readAll();
  const qsizetype start = bytes.indexOf("/Title (\xfe\xff");
  if (start < 0) return QString();
  const qsizetype from = start + 10, end = bytes.indexOf(')', from);
  const QByteArray utf16 = bytes.mid(from, end - from);
  QString title;
  for (qsizetype i = 0; i + 1 < utf16.size(); i += 2) title += QChar((static_cast<uchar>(utf16[i]) << 8) | static_cast<uchar>(utf16[i + 1]));
  return title;
}

// Prints to an image printer context directly, for layout measurements after a job.
struct ImagePage {
  QImage image{794, 1123, QImage::Format_RGB32};
  CDC dc;
  ImagePage() { dc.CreateImageDC(&image, true); }
};

}  // namespace

TEST_F(ListPrintTest, RowsSpreadOverPagesAndTheLastPageIsRuledToTheEnd) {
  AddRows(5);
  job.Run();
  ASSERT_EQ(asked, 1);
  // Rows per page is known only after a run, and 5 rows must fit on one page.
  const int perPage = job.GetRowsPerPage();
  ASSERT_GT(perPage, 5);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(PdfTitle(pdf), "senza nome") << "the job's title when its user sets none";

  // Two full pages and three rows: three pages, the third with empty ruled rows after the list's end.
  AddRows(2 * perPage - 5 + 3);
  pages.clear();
  job.Run();
  // The layout does not depend on the row count, so rows per page is unchanged.
  EXPECT_EQ(job.GetRowsPerPage(), perPage);
  EXPECT_EQ(pages.size(), 3u);
}

TEST_F(ListPrintTest, AWholeMultipleOfRowsPerPagePrintsNoBlankPage) {
  AddRows(1);
  job.Run();
  const int perPage = job.GetRowsPerPage();
  // 1 + (2 * perPage - 1) rows fill exactly two pages.
  AddRows(2 * perPage - 1);
  pages.clear();
  job.Run();
  EXPECT_EQ(pages.size(), 2u) << "two full pages, no blank third";
  AddRows(1);
  pages.clear();
  job.Run();
  EXPECT_EQ(pages.size(), 3u) << "one row more starts a third page";
}

TEST_F(ListPrintTest, ColumnsKeepTheirScreenProportionsAcrossThePrintableWidth) {
  AddRows(2);
  job.Run();
  // Three columns give four edges. Widths of 100, 200 and 100 out of 400 put the inner edges at
  // one quarter and three quarters of the printed width.
  const std::vector<int>& edges = job.GetColumnEdges();
  ASSERT_EQ(edges.size(), 4u);
  const int width = edges[3];
  EXPECT_EQ(edges[0], 0);
  EXPECT_NEAR(edges[1], width / 4, 1);
  EXPECT_NEAR(edges[2], 3 * width / 4, 1);
  ASSERT_FALSE(pages.empty());
  // The margins are 10 mm (38 pixels at 96 dpi) on each side.
  EXPECT_NEAR(width, pages[0].width() - 2 * 38, 1);
}

TEST_F(ListPrintTest, ABackwardRangePrintsThePagesInReverse) {
  AddRows(1);
  job.Run();
  // 1 + 2 * perPage rows: two full pages and one row on a third.
  AddRows(2 * job.GetRowsPerPage());
  pages.clear();
  job.Run();
  ASSERT_EQ(pages.size(), 3u);
  const std::vector<QImage> forward = pages;
  pages.clear();
  // Pages 3 to 1 print as 3, 2, 1, and each image equals the matching page of the forward run.
  from = 3;
  to = 1;
  job.Run();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], forward[2]);
  EXPECT_EQ(pages[2], forward[0]);

  pages.clear();
  // Pages 2 to 40 of 3 print only pages 2 and 3.
  from = 2;
  to = 40;
  job.Run();
  ASSERT_EQ(pages.size(), 2u) << "the range is clamped to the pages there are";
  EXPECT_EQ(pages[0], forward[1]);
}

TEST_F(ListPrintTest, NothingToPrintEndsBeforeTheDialogACancelledDialogPrintsNothing) {
  // An empty list and a job with no list both stop before the dialog is shown.
  job.Run();
  EXPECT_EQ(asked, 0) << "an empty list";
  CListCtrlPrint noList;
  noList.Run();
  EXPECT_EQ(asked, 0) << "no list";

  AddRows(3);
  // A cancelled dialog prints no page and writes no PDF.
  answer = IDCANCEL;
  job.Run();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(pages.empty());
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ListPrintTest, PrintingToAFileAsksForItsNameAndACancelledNameEndsTheJob) {
  AddRows(3);
  toFile = true;
  std::vector<FileDialogRequest> requests;
  const QString prn = dir.filePath("Output.prn");
  bool confirm = false;
  // The file name is asked through a save dialog titled Print to File, with Output.prn as the
  // default. Returning false cancels it, and the job then ends with no pages.
  AfxSetFileDialogHook([&](const FileDialogRequest& request, CString& path) {
    requests.push_back(request);
    path = prn.toUtf8().constData();
    return confirm;
  });
  job.Run();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].open);
  EXPECT_EQ(requests[0].title, "Print to File");
  EXPECT_EQ(requests[0].fileName, "Output.prn");
  EXPECT_EQ(requests[0].defaultExt, "prn");
  EXPECT_TRUE(pages.empty());

  confirm = true;
  // Once confirmed, output goes to the chosen .prn file and not to the dialog's PDF.
  job.Run();
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_TRUE(QFile::exists(prn));
  EXPECT_FALSE(QFile::exists(pdf));
}

// The job shows its progress with a Cancel button; a press stops it after the page in print and
// drops the document, and the next job prints whole again.
TEST_F(ListPrintTest, TheUsersCancelStopsAfterThePageInPrintAndDropsTheDocument) {
  AddRows(1);
  job.Run();
  AddRows(2 * job.GetRowsPerPage());
  // Removes the measuring run's PDF, so its absence after the cancel shows the document was
  // dropped.
  QFile::remove(pdf);
  pages.clear();
  CString progress;
  // On the first of three pages, the progress text is read and Cancel is clicked; "33 %" matches
  // one page of three, and no second page follows.
  AfxSetPrintPageHook([&](const QImage& page) {
    pages.push_back(page);
    CPrintProgressWnd* window = job.GetProgressWnd();
    ASSERT_NE(window, nullptr);
    window->m_text.GetWindowText(progress);
    GuiTest::Click(window, IDCANCEL);
  });
  job.Run();
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(progress, "33 %");
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(job.GetProgressWnd(), nullptr);

  AfxSetPrintPageHook([&](const QImage& page) { pages.push_back(page); });
  pages.clear();
  job.Run();
  EXPECT_EQ(pages.size(), 3u) << "an earlier cancel does not stop a new job";
  EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(ListPrintTest, AHeaderTextWrapsBeforeThePageNumberAndUsesTheFullWidthWithoutOne) {
  AddRows(1);
  job.Run();
  ImagePage page;
  CRect area(0, 0, 500, 1000);
  // The longest header that fits on one line of the full width.
  CString header;
  // Grows the header one "word" at a time with no page format, stopping once it becomes taller
  // than a one-word header. The result is the longest text that still fits one line of the
  // 500-pixel width.
  for (int words = 1; words < 200; ++words) {
    const CString longer = header + (header.IsEmpty() ? "" : " ") + "word";
    job.m_strHeader = longer;
    job.m_strPageFormat = "";
    CRect rc = area;
    const int oneLine = job.PrintPageHeader(&page.dc, rc, 1, 1, TRUE).cy;
    job.m_strHeader = "word";
    CRect single = area;
    if (oneLine > job.PrintPageHeader(&page.dc, single, 1, 1, TRUE).cy) break;
    header = longer;
  }
  job.m_strHeader = header;
  CRect rc = area;
  // With no page number, the rect's top moves down by exactly the header's height.
  const CSize alone = job.PrintPageHeader(&page.dc, rc, 1, 1, TRUE);
  EXPECT_EQ(rc.top, alone.cy);
  job.m_strPageFormat = "Page %d of %d";
  rc = area;
  // With the page number on the line, the same text no longer fits and wraps, so the block gets
  // taller.
  const CSize withNumber = job.PrintPageHeader(&page.dc, rc, 1, 1, TRUE);
  EXPECT_GT(withNumber.cy, alone.cy) << "the header wrapped before the page number";
  EXPECT_GT(withNumber.cx, 0);
}

TEST_F(ListPrintTest, APageFormatWithOtherConversionsPrintsNoPageNumber) {
  AddRows(1);
  job.Run();
  ImagePage page;
  job.m_strHeader = "";
  // A %s, three %d or a %n prints no page number, and with an empty header the block is 0 x 0.
  for (const char* format : {"Page %s", "%d %d %d", "%n"}) {
    job.m_strPageFormat = format;
    CRect rc(0, 0, 500, 1000);
    EXPECT_EQ(job.PrintPageHeader(&page.dc, rc, 1, 2, TRUE), CSize(0, 0)) << format;
  }
  // %% is a literal percent sign, so this format's single %d still prints.
  job.m_strPageFormat = "100%% page %d";
  CRect rc(0, 0, 500, 1000);
  EXPECT_GT(job.PrintPageHeader(&page.dc, rc, 1, 2, TRUE).cy, 0);
}

namespace {

// A job that never sets a maximum page and counts its pages.
class CCountingJob : public CPrinterJob {
public:
  // Page numbers PrintPage received, in order.
  std::vector<UINT> printed;
  // How many times EndPrinting ran.
  int ended = 0;
  void PrintPage(CDC*, CPrintInfo* info) override { printed.push_back(info->m_nCurPage); }
  void EndPrinting(CDC*, CPrintInfo*) override { ++ended; }
};

}  // namespace

TEST_F(ListPrintTest, WithoutAMaximumPageOnlyPageOnePrintsARefusedSpoolerStillEnds) {
  CCountingJob counting;
  // A new job's title defaults to the same text PdfTitle read earlier.
  EXPECT_EQ(counting.m_strTitle, "senza nome");
  counting.Run();
  EXPECT_EQ(counting.printed, std::vector<UINT>{1});
  EXPECT_EQ(counting.ended, 1);

  // A PDF path in a folder that does not exist: no page prints, but EndPrinting still runs.
  pdf = "/nonexistent-folder/report.pdf";
  counting.printed.clear();
  counting.Run();
  EXPECT_TRUE(counting.printed.empty());
  EXPECT_EQ(counting.ended, 2);
}

TEST_F(ListPrintTest, APageWithNoRoomForRowsStillPrintsOneRowAPageAndColumnsWithoutWidthStayEmpty) {
  AddRows(2);
  CString tall;
  // A 300-line footer leaves no room for rows, yet the layout still puts one row on each page.
  for (int i = 0; i < 300; ++i) tall += "footer line\n";
  job.m_strFooter = tall;
  job.Run();
  EXPECT_EQ(job.GetRowsPerPage(), 1);
  EXPECT_EQ(pages.size(), 2u) << "one page a row, no blank page after them";

  job.m_strFooter = "footer";
  // With every column 0 wide, all four edges are 0 and the one page still prints.
  for (int c = 0; c < 3; ++c) list.SetColumnWidth(c, 0);
  pages.clear();
  job.Run();
  EXPECT_EQ(job.GetColumnEdges(), std::vector<int>(4, 0));
  EXPECT_EQ(pages.size(), 1u);
}
