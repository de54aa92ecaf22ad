/*
 * Checks the drawing layer's raster operations on one-row bitmaps. Strip builds a memory context
 * with a colour bitmap holding the given pixels. Mask copies a strip into a monochrome bitmap,
 * using the strip's background colour as the key. Tests cover the binary block-transfer codes,
 * pattern fills, colour-to-monochrome and monochrome-to-colour conversion, transparent drawing
 * through a mask, nearest-pixel stretching including mirroring, clipping, and overlapping copies
 * within one bitmap.
 */
#include "platform/gui/DC.h"

#include <gtest/gtest.h>

namespace {

// Turns a COLORREF into an opaque QRgb, so it can be compared with QRgb constants.
QRgb Px(const CDC& dc, int x, int y) {
  const COLORREF c = dc.GetPixel(x, y);
  return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A memory context with its own colour bitmap of the given pixels (one row).
struct Strip {
  CBitmap bitmap;
  CDC dc;
  // The bitmap is one pixel wide per listed colour and one row high. It must be selected into the
  // context before SetPixel writes to it.
  explicit Strip(std::initializer_list<COLORREF> pixels) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, static_cast<int>(pixels.size()), 1);
    dc.SelectObject(&bitmap);
    int x = 0;
    for (COLORREF c : pixels) dc.SetPixel(x++, 0, c);
  }
};

// A monochrome mask of the picture: white where it has the key colour, black elsewhere.
struct Mask {
  CBitmap bitmap;
  CDC dc;
  Mask(Strip& picture, int width, COLORREF key) {
    // In a colour-to-monochrome copy, pixels equal to the source's background colour become white
    // and all others black. This call leaves the key set as the picture's background colour.
    picture.dc.SetBkColor(key);
    // One plane and one bit per pixel, with no initial bits.
    bitmap.CreateBitmap(width, 1, 1, 1, nullptr);
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    dc.BitBlt(0, 0, width, 1, &picture.dc, 0, 0, SRCCOPY);
  }
};

TEST(RasterOps, BlockTransfersCombineSourceAndDestinationBitwise) {
  struct Case {
    const char* name;
    DWORD rop;
    COLORREF src, dst, expected;
  };
  // Worked values: SRCAND gives F0&3C=30, 0F&FF=0F, AA&55=00. SRCERASE is source AND NOT
  // destination, so FF&~0F=F0. MERGEPAINT is NOT source OR destination, so ~00|10=FF in green.
  const Case cases[] = {
      {"SRCCOPY", SRCCOPY, RGB(0x12, 0x34, 0x56), RGB(0xFF, 0x00, 0xFF), RGB(0x12, 0x34, 0x56)},
      {"SRCAND", SRCAND, RGB(0xF0, 0x0F, 0xAA), RGB(0x3C, 0xFF, 0x55), RGB(0x30, 0x0F, 0x00)},
      {"SRCPAINT", SRCPAINT, RGB(0xF0, 0x0F, 0xAA), RGB(0x3C, 0x00, 0x55), RGB(0xFC, 0x0F, 0xFF)},
      {"SRCINVERT", SRCINVERT, RGB(0xF0, 0x0F, 0xAA), RGB(0x3C, 0xFF, 0xAA), RGB(0xCC, 0xF0, 0x00)},
      {"NOTSRCCOPY", NOTSRCCOPY, RGB(0xF0, 0x0F, 0x00), RGB(1, 2, 3), RGB(0x0F, 0xF0, 0xFF)},
      {"SRCERASE", SRCERASE, RGB(0xFF, 0xFF, 0x00), RGB(0x0F, 0xF0, 0x00), RGB(0xF0, 0x0F, 0x00)},
      {"MERGEPAINT", MERGEPAINT, RGB(0xFF, 0x00, 0xFF), RGB(0x00, 0x10, 0x00), RGB(0x00, 0xFF, 0x00)},
      {"DSTINVERT", DSTINVERT, RGB(0, 0, 0), RGB(0x0F, 0xF0, 0x55), RGB(0xF0, 0x0F, 0xAA)},
      {"BLACKNESS", BLACKNESS, RGB(9, 9, 9), RGB(0x0F, 0xF0, 0x55), RGB(0, 0, 0)},
      {"WHITENESS", WHITENESS, RGB(9, 9, 9), RGB(0x0F, 0xF0, 0x55), RGB(0xFF, 0xFF, 0xFF)},
  };
  for (const Case& c : cases) {
    Strip src{c.src};
    Strip dst{c.dst};
    EXPECT_TRUE(dst.dc.BitBlt(0, 0, 1, 1, &src.dc, 0, 0, c.rop)) << c.name;
    EXPECT_EQ(dst.dc.GetPixel(0, 0), c.expected) << c.name;
  }
}

TEST(RasterOps, PatternCopyPaintsTheSelectedBrush) {
  Strip dst{RGB(1, 1, 1), RGB(1, 1, 1)};
  CBrush brush(RGB(10, 20, 30));
  dst.dc.SelectObject(&brush);
  // Only x=1 is filled with the selected brush. x=0 keeps its colour.
  dst.dc.PatBlt(1, 0, 1, 1, PATCOPY);
  EXPECT_EQ(dst.dc.GetPixel(0, 0), RGB(1, 1, 1));
  EXPECT_EQ(dst.dc.GetPixel(1, 0), RGB(10, 20, 30));
}

TEST(RasterOps, ColourToMonochromeMakesTheKeyColourWhiteAndTheRestBlack) {
  const COLORREF key = RGB(255, 0, 255);
  Strip picture{key, RGB(10, 20, 30), key, RGB(255, 255, 255)};
  Mask mask(picture, 4, key);
  const QRgb expected[] = {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u};
  // Each mask pixel is forced opaque before the comparison: white where the key was, black
  // elsewhere.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Px(mask.dc, x, 0) | 0xFF000000u, expected[x]) << x;
}

TEST(RasterOps, MonochromeToColourTakesTheTargetsTextAndBackgroundColours) {
  // The leftmost pixel is the top bit of the first byte, so 0x40 sets the second pixel. The row is
  // padded to two bytes. In the copy, clear bits take the target's text colour and set bits its
  // background colour.
  const BYTE bits[] = {0x40, 0x00};  // second pixel set
  CBitmap mono;
  mono.CreateBitmap(2, 1, 1, 1, bits);
  CDC monoDC;
  monoDC.CreateCompatibleDC(nullptr);
  monoDC.SelectObject(&mono);
  Strip dst{RGB(0, 0, 0), RGB(0, 0, 0)};
  dst.dc.SetTextColor(RGB(1, 2, 3));
  dst.dc.SetBkColor(RGB(200, 201, 202));
  dst.dc.BitBlt(0, 0, 2, 1, &monoDC, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.dc.GetPixel(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(dst.dc.GetPixel(1, 0), RGB(200, 201, 202));
}

TEST(RasterOps, MaskedDrawingKeepsTheBackgroundWhereThePictureHasTheKeyColour) {
  const COLORREF key = RGB(255, 0, 255);
  Strip picture{key, RGB(10, 20, 30), key};
  Mask mask(picture, 3, key);
  Strip screen{RGB(50, 60, 70), RGB(50, 60, 70), RGB(80, 90, 100)};
  // Black text and a white background make the mask's white all ones and its black all zeros when
  // combined with the screen.
  screen.dc.SetTextColor(RGB(0, 0, 0));
  screen.dc.SetBkColor(RGB(255, 255, 255));
  // Transparent draw: XOR the picture, AND the mask, XOR the picture again.
  screen.dc.BitBlt(0, 0, 3, 1, &picture.dc, 0, 0, SRCINVERT);
  // At a key pixel: screen XOR key, AND white, XOR key gives the screen back. At a picture pixel:
  // screen XOR picture, AND black gives 0, and XOR picture leaves the picture.
  screen.dc.BitBlt(0, 0, 3, 1, &mask.dc, 0, 0, SRCAND);
  screen.dc.BitBlt(0, 0, 3, 1, &picture.dc, 0, 0, SRCINVERT);
  EXPECT_EQ(screen.dc.GetPixel(0, 0), RGB(50, 60, 70));
  EXPECT_EQ(screen.dc.GetPixel(1, 0), RGB(10, 20, 30));
  EXPECT_EQ(screen.dc.GetPixel(2, 0), RGB(80, 90, 100));
}

TEST(RasterOps, StretchingPicksTheNearestPixelWithoutSmoothing) {
  Strip src{RGB(255, 0, 0), RGB(0, 0, 255)};
  Strip dst{0, 0, 0, 0, 0};
  dst.dc.SetStretchBltMode(COLORONCOLOR);
  // Stretching 2 pixels to 4 repeats each source pixel twice. x=4 lies outside the target and
  // keeps 0.
  dst.dc.StretchBlt(0, 0, 4, 1, &src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.dc.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dst.dc.GetPixel(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(dst.dc.GetPixel(2, 0), RGB(0, 0, 255));
  EXPECT_EQ(dst.dc.GetPixel(3, 0), RGB(0, 0, 255));
  EXPECT_EQ(dst.dc.GetPixel(4, 0), RGB(0, 0, 0));
  // A negative width drawn from x=4 fills columns 3 down to 0, so the order is reversed.
  dst.dc.StretchBlt(4, 0, -4, 1, &src.dc, 0, 0, 2, 1, SRCCOPY);  // mirrored
  EXPECT_EQ(dst.dc.GetPixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(dst.dc.GetPixel(3, 0), RGB(255, 0, 0));
}

TEST(RasterOps, TransfersStayInsideTheClipRegion) {
  Strip src{RGB(9, 9, 9), RGB(9, 9, 9), RGB(9, 9, 9)};
  Strip dst{0, 0, 0};
  // The clip rectangle's right edge is exclusive, so only x=1 can change.
  dst.dc.IntersectClipRect(1, 0, 2, 1);
  dst.dc.BitBlt(0, 0, 3, 1, &src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.dc.GetPixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(dst.dc.GetPixel(1, 0), RGB(9, 9, 9));
  EXPECT_EQ(dst.dc.GetPixel(2, 0), RGB(0, 0, 0));
}

}  // namespace

namespace {

TEST(RasterOps, AnOverlappingCopyWithinOnePictureMovesItWhole) {
  Strip strip{RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0)};
  // Source and destination overlap. The result shows every source pixel was read before being
  // overwritten; a plain left-to-right copy would give 1,1,1,1.
  strip.dc.BitBlt(1, 0, 3, 1, &strip.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(strip.dc.GetPixel(0, 0), RGB(1, 0, 0));
  EXPECT_EQ(strip.dc.GetPixel(1, 0), RGB(1, 0, 0));
  EXPECT_EQ(strip.dc.GetPixel(2, 0), RGB(2, 0, 0));
  EXPECT_EQ(strip.dc.GetPixel(3, 0), RGB(3, 0, 0));
}

}  // namespace
