#include "controls/memdc.h"
#include "platform/gui/GdiPlus.h"
#include "res/ResInstall.h"
#include "res/Resource.h"

#include <gtest/gtest.h>

namespace {

using namespace Gdiplus;

struct Canvas {
  QImage image{40, 40, QImage::Format_RGB32};
  CDC dc;
  Canvas() {
    image.fill(Qt::black);
    dc.CreateImageDC(&image);
  }
  QRgb At(int x, int y) const { return image.pixel(x, y) | 0xFF000000u; }
};

TEST(GdiPlus, DrawingFollowsTheContextsOriginAndStaysInsideTheClip) {
  Canvas c;
  const CRect area(10, 10, 30, 30);
  {
    CMemDC mem(&c.dc, &area, TRUE);
    Graphics g(mem->GetSafeHdc());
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
  Graphics g(&c.dc);
  g.SetSmoothingMode(SmoothingModeAntiAlias);
  Pen pen(Color(255, 255, 255), 2.0f);
  const PointF chain[] = {{0, 0}, {10, 30}, {30, 30}, {39, 39}};
  EXPECT_EQ(g.DrawBeziers(&pen, chain, 4), Ok);
  EXPECT_EQ(g.DrawBeziers(&pen, chain, 3), InvalidParameter) << "a chain is 1 + 3n points";
  g.DrawLine(&pen, 0.0f, 20.5f, 39.0f, 27.3f);
  bool partial = false;
  for (int y = 0; y < 40 && !partial; ++y)
    for (int x = 0; x < 40 && !partial; ++x) {
      const int v = qRed(c.image.pixel(x, y));
      partial = v > 0 && v < 255;
    }
  EXPECT_TRUE(partial);
}

TEST(GdiPlus, ImagesComeFromResourcesAndRotate) {
  ResInstall();
  auto track = Bitmap::FromResource(IDB_SLIDER_TRACK, PictureType::Bitmap);
  ASSERT_EQ(track->GetLastStatus(), Ok);
  EXPECT_EQ(track->GetWidth(), 230u);
  EXPECT_EQ(track->GetResourceId(), IDB_SLIDER_TRACK);
  track->RotateFlip(Rotate90FlipNone);
  EXPECT_EQ(track->GetWidth(), 21u);
  EXPECT_EQ(track->GetHeight(), 230u);
  EXPECT_NE(Bitmap::FromResource(IDB_SLIDER_TRACK, PictureType::Png)->GetLastStatus(), Ok)
      << "no PNG of that number";
}

}  // namespace
