// A page whose background is a pattern of 8 x 8 blocks, each of its own colour, so a test can tell
// which part of the page a control shows through or copied.
#pragma once

#include "SkinControlFixture.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

inline COLORREF PatternColour(int x, int y) { return RGB((x / 8) * 12 % 256, (y / 8) * 12 % 256, 96); }

class CPatternPage : public CNoticePage {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_ERASEBKGND) return CNoticePage::WindowProc(message, wParam, lParam);
    auto* dc = reinterpret_cast<CDC*>(wParam);
    CRect rc;
    GetClientRect(&rc);
    for (int y = 0; y < rc.bottom; y += 8)
      for (int x = 0; x < rc.right; x += 8) dc->FillSolidRect(x, y, 8, 8, PatternColour(x, y));
    return TRUE;
  }
};

// The page's pattern under a rectangle of the page, as an image of the rectangle's size.
inline QImage PatternUnder(const CRect& rc) {
  QImage image(rc.Width(), rc.Height(), QImage::Format_RGB32);
  for (int y = 0; y < rc.Height(); ++y)
    for (int x = 0; x < rc.Width(); ++x) {
      const COLORREF c = PatternColour(rc.left + x, rc.top + y);
      image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
  return image;
}

// The largest difference of one colour channel between two images of one size (256 when the sizes differ).
inline int MaxChannelDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}
