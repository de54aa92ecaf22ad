/*
 * Exercises CMemDC and CMyMemDC, off-screen drawing contexts placed over a target device context.
 * Each test draws through the object's operator-> and then reads the target's QImage to see what
 * Flush or the destructor copies back. The area given to the constructor bounds both the
 * off-screen bitmap and the copy; when no area is given, the target's clip box does. The copyFirst
 * flag chooses whether the bitmap starts as the target's pixels or as its background colour. A
 * printing target, a scaled mapping mode and a window whose paint handler draws through CMemDC are
 * covered too.
 */
#include "controls/memdc.h"
#include "controls/mymemdc.h"
#include "platform/gui/GuiTestHarness.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

// Forces the alpha byte to 0xFF so each check compares only the colour bytes; for example,
// RGB(200, 100, 50) reads back as 0xFFC86432.
QRgb Px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

// A 40 x 30 target image filled with one colour, with a device context over it.
struct Target {
  QImage image{40, 30, QImage::Format_RGB32};
  CDC dc;
  // The printing flag is passed on to CreateImageDC; the printer test passes true to get a target
  // that CMemDC draws on directly.
  explicit Target(QRgb fill, bool printing = false) {
    image.fill(fill);
    dc.CreateImageDC(&image, printing);
  }
  // A CMemDC built without an area takes its bounds from this clip box, which the clip-box tests
  // rely on.
  void ClipTo(const CRect& rc) {
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rc);
    dc.SelectClipRgn(&rgn);
  }
};

// A Qt message handler is a plain function pointer and cannot capture, so it reaches the list
// through this pointer; while the pointer is null, KeepWarning drops every message.
std::vector<std::string>* g_warnings = nullptr;
void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && g_warnings) g_warnings->push_back(text.toStdString());
}

// A control of no area (a slider row a page leaves without a picture) still paints through an
// off-screen picture: nothing is drawn, nothing reaches the target, and no painter fails to start.
TEST(MemDC, AnAreaOfNoSizeDrawsNothingAndWarnsNothing) {
  Target t(0xFF336699);
  std::vector<std::string> warnings;
  g_warnings = &warnings;
  // The handler is installed before the CMemDC exists and removed only after its block closes, so
  // warnings from both construction and the destructor's copy back are caught.
  const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
  {
    // Left equals right and top equals bottom, so the area is zero pixels wide and zero pixels
    // high.
    const CRect empty(5, 5, 5, 5);
    CMemDC mem(&t.dc, &empty);
    mem->FillSolidRect(0, 0, 40, 30, RGB(255, 0, 0));
    mem->MoveTo(0, 0);
    mem->LineTo(40, 30);
  }
  qInstallMessageHandler(previous);
  g_warnings = nullptr;
  // gtest evaluates the streamed front() only when the check fails, which is when at least one
  // warning was kept.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Px(t.image, x, y), 0xFF336699u) << x << "," << y;
}

TEST(MemDC, WithoutAnAreaOnlyTheClipBoxIsCoveredAndCopiedBack) {
  Target t(0xFF336699);
  // The clip box spans x 10..19 and y 5..14, with the right and bottom edges excluded; the pixels
  // just left of, right of and below it must keep the fill.
  t.ClipTo(CRect(10, 5, 20, 15));
  {
    CMemDC mem(&t.dc);
    mem->FillSolidRect(0, 0, 40, 30, RGB(255, 0, 0));  // wider than the area on purpose
    EXPECT_EQ(Px(t.image, 12, 8), 0xFF336699u) << "nothing reaches the target before destruction";
  }
  EXPECT_EQ(Px(t.image, 10, 5), 0xFFFF0000u);
  EXPECT_EQ(Px(t.image, 19, 14), 0xFFFF0000u);
  EXPECT_EQ(Px(t.image, 9, 5), 0xFF336699u);
  EXPECT_EQ(Px(t.image, 20, 14), 0xFF336699u);
  EXPECT_EQ(Px(t.image, 10, 15), 0xFF336699u);
}

TEST(MemDC, StartingPictureIsTheTargetsPixelsOrItsBackgroundColour) {
  // TRUE starts the off-screen bitmap as a copy of the target's pixels, so (6, 6) keeps RGB(200,
  // 100, 50); FALSE fills it with the background colour RGB(9, 9, 9) set just above, over the
  // whole area 4..11.
  for (const BOOL copyFirst : {TRUE, FALSE}) {
    Target t(0xFF000000);
    t.dc.FillSolidRect(0, 0, 40, 30, RGB(1, 2, 3));
    t.dc.FillSolidRect(5, 5, 3, 3, RGB(200, 100, 50));
    t.dc.SetBkColor(RGB(9, 9, 9));
    const CRect area(4, 4, 12, 12);
    {
      CMemDC mem(&t.dc, &area, copyFirst);
      mem->SetPixel(11, 11, RGB(0, 255, 0));
    }
    EXPECT_EQ(Px(t.image, 6, 6), copyFirst ? 0xFFC86432u : 0xFF090909u) << copyFirst;
    EXPECT_EQ(Px(t.image, 4, 4), copyFirst ? 0xFF010203u : 0xFF090909u) << copyFirst;
    EXPECT_EQ(Px(t.image, 11, 11), 0xFF00FF00u);
    EXPECT_EQ(Px(t.image, 12, 12), 0xFF010203u) << "outside the area stays";
  }
}

TEST(MemDC, FlushThenDestructionCopiesTheSamePictureTwice) {
  Target t(0xFF000000);
  const CRect area(0, 0, 10, 10);
  {
    CMemDC mem(&t.dc, &area);
    mem->FillSolidRect(&area, RGB(0, 0, 255));
    // Flush copies the picture without ending the object; the direct SetPixel after it then shows
    // that the destructor copies the same off-screen picture again, turning (3, 3) back to blue.
    mem.Flush();
    EXPECT_EQ(Px(t.image, 3, 3), 0xFF0000FFu);
    t.dc.SetPixel(3, 3, RGB(255, 255, 255));
  }
  EXPECT_EQ(Px(t.image, 3, 3), 0xFF0000FFu);
}

TEST(MemDC, APrinterTargetIsDrawnDirectlyAndSurvivesTheObject) {
  Target t(kWhite, true);
  const HDC printer = t.dc.m_hDC;
  {
    // For a printing target, CMemDC uses the target's own handle instead of an off-screen bitmap,
    // and on destruction it leaves that handle in place and usable.
    CMemDC mem(&t.dc, nullptr, TRUE);
    EXPECT_EQ(mem.m_hDC, printer);
    EXPECT_TRUE(mem.IsPrinting());
    mem->SetPixel(2, 2, RGB(255, 0, 0));
    EXPECT_EQ(Px(t.image, 2, 2), 0xFFFF0000u) << "no off-screen bitmap: drawing lands at once";
  }
  EXPECT_EQ(t.dc.m_hDC, printer);
  t.dc.SetPixel(3, 3, RGB(0, 255, 0));
  EXPECT_EQ(Px(t.image, 3, 3), 0xFF00FF00u);
}

TEST(MemDC, AScaledMappingModeSizesTheBitmapInDevicePixelsAndLandsExactly) {
  Target t(kBlack);
  // A window extent of 1 and a viewport extent of 2 make one logical unit two device pixels. The
  // logical area 5..10 becomes device pixels 10..20, so the bitmap is 10 x 10 and the fill covers
  // pixels 10..19.
  t.dc.SetMapMode(MM_ANISOTROPIC);
  t.dc.SetWindowExt(1, 1);
  t.dc.SetViewportExt(2, 2);
  const CRect area(5, 5, 10, 10);  // device pixels 10..19
  {
    CMemDC mem(&t.dc, &area);
    BITMAP bm;
    mem->GetCurrentBitmap()->GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 10);
    EXPECT_EQ(bm.bmHeight, 10);
    mem->FillSolidRect(&area, RGB(255, 255, 0));
  }
  EXPECT_EQ(Px(t.image, 10, 10), 0xFFFFFF00u);
  EXPECT_EQ(Px(t.image, 19, 19), 0xFFFFFF00u);
  EXPECT_EQ(Px(t.image, 9, 10), kBlack);
  EXPECT_EQ(Px(t.image, 20, 19), kBlack);
}

TEST(MyMemDC, CoversTheClipBoxWithTheTargetsCoordinates) {
  Target t(kBlack);
  t.ClipTo(CRect(20, 10, 30, 20));
  {
    // With no area given, the bitmap covers the clip box (20,10)-(30,20), 10 x 10. Drawing still
    // uses the target's coordinates, so the fill at (20, 10) and the pixel at (29, 19) land on
    // those same target pixels.
    CMyMemDC mem(&t.dc);
    BITMAP bm;
    mem->GetCurrentBitmap()->GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 10);
    EXPECT_EQ(bm.bmHeight, 10);
    mem->FillSolidRect(20, 10, 10, 10, RGB(0, 128, 0));
    mem->SetPixel(29, 19, RGB(255, 0, 0));
  }
  EXPECT_EQ(Px(t.image, 20, 10), 0xFF008000u);
  EXPECT_EQ(Px(t.image, 29, 19), 0xFFFF0000u);
  EXPECT_EQ(Px(t.image, 19, 10), kBlack);
  EXPECT_EQ(Px(t.image, 30, 20), kBlack);
}

// A window that paints through a memory context: nothing outside the update region changes.
class CMemPaintWnd : public CWnd {
public:
  COLORREF colour = RGB(255, 0, 0);

protected:
  // Fills the whole client rectangle on every paint; the test shows that CMemDC over the paint
  // context limits the copy to the invalidated part.
  void OnPaint() {
    CPaintDC dc(this);
    CMemDC mem(&dc);
    CRect rc;
    GetClientRect(&rc);
    mem->FillSolidRect(&rc, colour);
  }
  // Returning TRUE skips the background erase, so pixels that are not repainted keep their earlier
  // colour.
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMemPaintWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(MemDC, AWindowPaintReachesOnlyTheInvalidArea) {
  CMemPaintWnd wnd;
  ASSERT_TRUE(wnd.Create("MemPaint", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 30, 30), nullptr, 0));
  EXPECT_EQ(GuiTest::Grab(&wnd).pixel(15, 15) | 0xFF000000u, 0xFFFF0000u);
  wnd.colour = RGB(0, 0, 255);
  const CRect part(0, 0, 10, 10);
  // FALSE asks for no erase. Only the 10 x 10 corner is repainted, so (5, 5) turns blue while (15,
  // 15) keeps the red from the first paint.
  wnd.InvalidateRect(&part, FALSE);
  const QImage shot = GuiTest::Grab(&wnd);
  EXPECT_EQ(shot.pixel(5, 5) | 0xFF000000u, 0xFF0000FFu);
  EXPECT_EQ(shot.pixel(15, 15) | 0xFF000000u, 0xFFFF0000u);
}

}  // namespace
