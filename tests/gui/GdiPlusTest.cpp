/*
 * Checks the Gdiplus drawing layer against pixels read back from a QImage that a CDC draws into
 * through CreateImageDC. A fill through a memory context lands only where its area and the
 * Graphics clip overlap. Anti-aliased curves and lines leave partly lit edge pixels, and a Bezier
 * chain of the wrong length is refused. Bitmaps load from the installed resources by number and
 * picture type and rotate in place. Text added to a path fills only its characters' shapes, and an
 * outline drawn first widens them.
 */
#include "controls/memdc.h"
#include "platform/gui/GdiPlus.h"
#include "res/ResInstall.h"
#include "res/Resource.h"

#include <gtest/gtest.h>

namespace {

using namespace Gdiplus;

// A 40 by 40 canvas cleared to black, so every pixel the tests find lit was drawn by them; a fresh
// QImage's pixels are not set until filled.
struct Canvas {
  QImage image{40, 40, QImage::Format_RGB32};
  CDC dc;
  Canvas() {
    image.fill(Qt::black);
    dc.CreateImageDC(&image);
  }
  // The alpha byte is forced on, so the checks compare only colour bits against the full
  // 0xFF000000 form.
  QRgb At(int x, int y) const { return image.pixel(x, y) | 0xFF000000u; }
};

TEST(GdiPlus, DrawingFollowsTheContextsOriginAndStaysInsideTheClip) {
  Canvas c;
  const CRect area(10, 10, 30, 30);
  {
    // The memory context covers only area (10..29 on both axes); the checks come after the closing
    // brace, once mem and g are gone.
    CMemDC mem(&c.dc, &area, TRUE);
    Graphics g(mem->GetSafeHdc());
    // Rect takes x, y, width, height, so the clip spans x 10..19 and y 10..29: (19,29) is its last
    // pixel, (20,15) is one past its right edge, and (5,5) lies outside both clip and area.
    g.SetClip(Rect(10, 10, 10, 20));
    SolidBrush white(Color(255, 255, 255));
    g.FillRectangle(&white, 0, 0, 40, 40);
  }
  EXPECT_EQ(c.At(10, 10), 0xFFFFFFFFu);
  EXPECT_EQ(c.At(19, 29), 0xFFFFFFFFu);
  EXPECT_EQ(c.At(20, 15), 0xFF000000u) << "right of the clip";
  EXPECT_EQ(c.At(5, 5), 0xFF000000u) << "outside the memory context's area";
}

TEST(GdiPlus, AntiAliasedCurvesBlendTheirEdges) {
  Canvas c;
  // Here the Graphics draws straight on the canvas's context, with no memory context between.
  Graphics g(&c.dc);
  g.SetSmoothingMode(SmoothingModeAntiAlias);
  Pen pen(Color(255, 255, 255), 2.0f);
  // Four points make one cubic segment (1 + 3 × 1); three points fit no 1 + 3n count and return
  // InvalidParameter.
  const PointF chain[] = {{0, 0}, {10, 30}, {30, 30}, {39, 39}};
  EXPECT_EQ(g.DrawBeziers(&pen, chain, 4), Ok);
  EXPECT_EQ(g.DrawBeziers(&pen, chain, 3), InvalidParameter) << "a chain is 1 + 3n points";
  // Fractional end points leave pixels only partly covered, so anti-aliasing must blend some of
  // them.
  g.DrawLine(&pen, 0.0f, 20.5f, 39.0f, 27.3f);
  bool partial = false;
  for (int y = 0; y < 40 && !partial; ++y)
    for (int x = 0; x < 40 && !partial; ++x) {
      // Only red is read: the pen is white and the canvas black, so a blended pixel has a red
      // value strictly between 0 and 255.
      const int v = qRed(c.image.pixel(x, y));
      partial = v > 0 && v < 255;
    }
  EXPECT_TRUE(partial);
}

TEST(GdiPlus, ImagesComeFromResourcesAndRotate) {
  ResInstall();
  // ResInstall must run first so the resource number resolves.
  auto track = Bitmap::FromResource(IDB_SLIDER_TRACK, PictureType::Bitmap);
  ASSERT_EQ(track->GetLastStatus(), Ok);
  EXPECT_EQ(track->GetWidth(), 230u);
  EXPECT_EQ(track->GetResourceId(), IDB_SLIDER_TRACK);
  // A quarter turn swaps the sides: 230 wide becomes 230 high and 21 wide.
  track->RotateFlip(Rotate90FlipNone);
  EXPECT_EQ(track->GetWidth(), 21u);
  EXPECT_EQ(track->GetHeight(), 230u);
  // The same number asked for as a PNG finds nothing and reports a failing status.
  EXPECT_NE(Bitmap::FromResource(IDB_SLIDER_TRACK, PictureType::Png)->GetLastStatus(), Ok)
      << "no PNG of that number";
}

// Text added to a path takes the shape of its characters below and right of the origin: filling it
// covers part of its box, and a wide outline around it covers more.
TEST(GdiPlus, TextPathsFillTheirCharactersAndOutlineAroundThem) {
  QImage image(160, 100, QImage::Format_RGB32);
  CDC dc;
  dc.CreateImageDC(&image);
  // QRect's right() and bottom() are inclusive (left + width - 1), so the loops use <= and visit
  // exactly the rectangle's pixels.
  auto lit = [&image](const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFFu) != 0) ++n;
    return n;
  };
  const QRect whole(0, 0, 160, 100);
  const FontFamily arial("Arial");
  GraphicsPath path;
  // A length of -1 takes the whole string; the 48-unit em box starts at (40,20).
  ASSERT_EQ(path.AddString("&", -1, &arial, FontStyleRegular, 48, PointF(40, 20)), Ok);
  EXPECT_EQ(path.AddString(nullptr, -1, &arial, FontStyleRegular, 48, PointF(0, 0)), InvalidParameter);
  int filled = 0;
  // The first pass fills only; the second draws a 7-wide pen under the same fill, and filled
  // carries the first pass's count into it.
  for (const REAL outline : {0.0f, 7.0f}) {
    SCOPED_TRACE(outline);
    image.fill(Qt::black);
    {
      Graphics g(&dc);
      SolidBrush grey(Color(155, 155, 155));
      if (outline > 0) {
        Pen pen(Color(94, 104, 116), outline);
        pen.SetLineJoin(LineJoinRound);
        ASSERT_EQ(g.DrawPath(&pen, &path), Ok);
      }
      ASSERT_EQ(g.FillPath(&grey, &path), Ok);
    }
    const int n = lit(whole);
    EXPECT_GT(n, 100);
    // 48 × 48 = 2304 is the em box's area; the character's shape covers less.
    EXPECT_LT(n, 48 * 48) << "only the character's shape";
    // The empty band shrinks by the pen width, so the outline may reach up to 7 pixels above or
    // left of the em box; for 0 the band is rows 0..19.
    EXPECT_EQ(lit(QRect(0, 0, 160, 20 - static_cast<int>(outline))), 0) << "nothing above the em box";
    EXPECT_EQ(lit(QRect(0, 0, 40 - static_cast<int>(outline), 100)), 0) << "nothing left of the origin";
    if (outline > 0) {
      EXPECT_GT(n, filled) << "the outline widens the shape";
    }
    filled = n;
  }
}

}  // namespace
