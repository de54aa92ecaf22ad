/*
 * Checks how the owner-drawn colour menu paints and sizes its items. Each test builds a CColorMenu
 * and hands it a DRAWITEMSTRUCT or MEASUREITEMSTRUCT, filled in as the window system would fill
 * it. It then reads back the drawn pixels or the sizes the menu wrote.
 */
#include "controls/ColorMenu.h"
#include "platform/gui/GuiTestHarness.h"

#include <gtest/gtest.h>

namespace {

// Compares through the channel getters, so the different byte orders of COLORREF and QRgb cannot
// make equal colours mismatch.
QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Draws one 150 x 20 item on white and returns the picture.
QImage DrawItem(CColorMenu& menu, UINT state) {
  QImage image(150, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  CDC dc;
  dc.CreateImageDC(&image);
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_MENU;
  dis.itemState = state;
  dis.pDC = &dc;
  dis.rcItem = CRect(0, 0, 150, 20);
  menu.DrawItem(&dis);
  return image;
}

TEST(ColorMenu, AHighlightedItemIsABlueGreyBarInADarkBlueFrame) {
  CColorMenu menu;
  const QImage image = DrawItem(menu, ODS_SELECTED);
  EXPECT_EQ(image.pixel(0, 0), Rgb(RGB(10, 36, 106)));
  EXPECT_EQ(image.pixel(149, 19), Rgb(RGB(10, 36, 106)));
  EXPECT_EQ(image.pixel(75, 10), Rgb(RGB(182, 189, 210)));
}

TEST(ColorMenu, AnOtherItemIsAPlainMenuColouredBar) {
  CColorMenu menu;
  const QImage image = DrawItem(menu, 0);
  for (const QPoint p : {QPoint(0, 0), QPoint(149, 19), QPoint(75, 10)})
    EXPECT_EQ(image.pixel(p), Rgb(GetSysColor(COLOR_MENU))) << p.x() << "," << p.y();
}

TEST(ColorMenu, EveryItemIsOneHundredFiftyWideAndOneMenuBarHigh) {
  CColorMenu menu;
  MEASUREITEMSTRUCT mis;
  // Seeded with 10, so the check proves that MeasureItem overwrote both fields rather than leaving
  // them as they were.
  mis.itemWidth = 10;
  mis.itemHeight = 10;
  menu.MeasureItem(&mis);
  EXPECT_EQ(mis.itemWidth, 150u);
  EXPECT_EQ(mis.itemHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENU)));
}

}  // namespace
