/*
 * Tests the printing layer without a real printer. AnswerWith installs a dialog hook that counts
 * how often it is asked, points the output at a PDF in a temporary folder, and returns the given
 * answer. The page hook collects each finished page as an image. Tests drive StartDoc, StartPage,
 * EndPage, EndDoc and AbortDoc on the dialog's printer context, then inspect the collected pages
 * and the file written.
 */
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Counts the page objects of a PDF file.
int PdfPages(const QString& path) {
  QFile f(path);
  // Returns -1 when the file cannot be opened, which no page count equals.
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = f.readAll();
  int pages = 0;
  // "/Type /Page" is 11 characters long, so the character right after it decides the match. A
  // following "s" means the "/Type /Pages" tree node, which is skipped. The count relies on
  // exactly one space in the written key.
  for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1))
    if (bytes.mid(at + 11, 1) != "s") ++pages;
  return pages;
}

class PrintTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("out.pdf");
    // Both hooks are set here and removed in TearDown, so none outlives its fixture.
    AfxSetPrintPageHook([this](const QImage& page) { pages.push_back(page); });
  }
  void TearDown() override {
    AfxSetPrintDialogHook(nullptr);
    AfxSetPrintPageHook(nullptr);
  }
  void AnswerWith(INT_PTR answer) {
    AfxSetPrintDialogHook([this, answer](CPrintDialog& dialog) {
      ++asked;
      dialog.SetOutputFileName(pdf.toUtf8().constData());
      return answer;
    });
  }

  QTemporaryDir dir;
  QString pdf;
  std::vector<QImage> pages;
  int asked = 0;
};

}  // namespace

TEST_F(PrintTest, ACancelledDialogMakesNoPrinterContext) {
  AnswerWith(IDCANCEL);
  CPrintDialog dialog(FALSE);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.GetPrinterDC(), nullptr);
  EXPECT_EQ(asked, 1);
}

TEST_F(PrintTest, PagesDrawnOnThePrinterContextReachThePdfOneByOne) {
  AnswerWith(IDOK);
  CPrintInfo info;
  // CPrintInfo holds the dialog as m_pPD. Its answer comes from the hook.
  ASSERT_EQ(info.m_pPD->DoModal(), IDOK);
  CDC dc;
  // The printer handle is wrapped for drawing and detached again before dc goes out of scope.
  ASSERT_TRUE(dc.Attach(info.m_pPD->GetPrinterDC()));
  EXPECT_GT(dc.GetDeviceCaps(HORZRES), 500);
  // More than 500 pixels wide and taller than wide means a portrait page.
  EXPECT_GT(dc.GetDeviceCaps(VERTRES), dc.GetDeviceCaps(HORZRES));
  DOCINFO doc;
  doc.lpszDocName = "report";
  ASSERT_GT(StartDoc(dc.GetSafeHdc(), &doc), 0);
  // A second StartDoc while a document runs must fail.
  EXPECT_LE(StartDoc(dc.GetSafeHdc(), &doc), 0) << "one document at a time";
  for (COLORREF c : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
    ASSERT_GT(StartPage(dc.GetSafeHdc()), 0);
    dc.FillSolidRect(10, 10, 50, 50, c);
    ASSERT_GT(EndPage(dc.GetSafeHdc()), 0);
  }
  ASSERT_GT(EndDoc(dc.GetSafeHdc()), 0);
  dc.Detach();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].pixel(30, 30), qRgb(255, 0, 0));
  EXPECT_EQ(pages[1].pixel(30, 30), qRgb(0, 0, 255));
  // Pixel (100,100) lies outside the 10..60 square, so it shows whether the second page started
  // blank.
  EXPECT_EQ(pages[1].pixel(100, 100), qRgb(255, 255, 255)) << "each page starts blank";
  EXPECT_EQ(PdfPages(pdf), 2);
}

// Pages are screen pictures of text and lines; a lossy JPEG would smear every edge of them.
TEST_F(PrintTest, PagesGoIntoThePdfLosslessly) {
  AnswerWith(IDOK);
  CPrintDialog dialog(FALSE);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const HDC hdc = dialog.GetPrinterDC();
  DOCINFO doc;
  ASSERT_GT(StartDoc(hdc, &doc), 0);
  StartPage(hdc);
  CDC dc;
  ASSERT_TRUE(dc.Attach(hdc));
  // Text gives the page hard edges. "/DCTDecode" is the PDF filter for JPEG data, so its absence
  // shows the image was stored losslessly.
  dc.TextOut(20, 20, "Output 1  -3.5 dB");
  dc.Detach();
  EndPage(hdc);
  ASSERT_GT(EndDoc(hdc), 0);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.contains("/Subtype /Image"));
  EXPECT_FALSE(bytes.contains("/DCTDecode"));
}

TEST_F(PrintTest, AnAbortedDocumentLeavesNoFileAndTheOutputNameOfTheDocumentWins) {
  AnswerWith(IDOK);
  CPrintDialog dialog(FALSE);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const QString other = dir.filePath("named.prn");
  DOCINFO doc;
  const QByteArray otherPath = other.toUtf8();
  // The document's output name overrides the one the dialog set. otherPath must outlive every use
  // of doc.
  doc.lpszOutput = otherPath.constData();
  const HDC hdc = dialog.GetPrinterDC();
  ASSERT_GT(StartDoc(hdc, &doc), 0);
  StartPage(hdc);
  EndPage(hdc);
  ASSERT_GT(AbortDoc(hdc), 0);
  EXPECT_FALSE(QFile::exists(other));
  EXPECT_FALSE(QFile::exists(pdf));
  // EndPage must fail on this context once the document is aborted.
  EXPECT_LE(EndPage(hdc), 0) << "no document runs after the abort";

  // The same context can start a fresh document after an abort. That document goes to the named
  // file.
  ASSERT_GT(StartDoc(hdc, &doc), 0);
  StartPage(hdc);
  EndPage(hdc);
  EndDoc(hdc);
  EXPECT_EQ(PdfPages(other), 1);
}

TEST_F(PrintTest, SpoolerCallsOnAnUnknownContextOrAnUnwritableFileFail) {
  CDC plain;
  QImage image(10, 10, QImage::Format_RGB32);
  plain.CreateImageDC(&image, true);
  DOCINFO doc;
  // A plain image context is no printer context, so spooler calls on it must fail.
  EXPECT_LE(StartDoc(plain.GetSafeHdc(), &doc), 0);
  EXPECT_LE(SetAbortProc(plain.GetSafeHdc(), nullptr), 0);

  AnswerWith(IDOK);
  CPrintDialog dialog(FALSE);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // A folder that does not exist makes the output unwritable, so StartDoc must fail.
  doc.lpszOutput = "/nonexistent-folder/out.pdf";
  EXPECT_LE(StartDoc(dialog.GetPrinterDC(), &doc), 0);
}

TEST(PrintUnits, HundredthsOfAMillimetreBecomePixelsAt96Dpi) {
  CDC dc;
  QImage image(10, 10, QImage::Format_RGB32);
  dc.CreateImageDC(&image, true);
  // 2540 hundredths of a millimetre is one inch, which is 96 pixels. 1000 is 10 mm, about 37.8
  // pixels, and the expected 38 shows rounding to the nearest pixel rather than cutting off.
  SIZE size{2540, 1000};
  HIMETRICtoDP(&dc, &size);
  EXPECT_EQ(size.cx, 96);
  EXPECT_EQ(size.cy, 38);
}
