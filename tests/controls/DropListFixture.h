// A fixture for the drop-list controls: combo pictures of known colours and sizes beside the
// program's own pictures, and helpers that read what a control drew.
#pragma once

#include "SkinControlFixture.h"

inline constexpr UINT IDB_TEST_COMBO = 64101;        // 120 x 22
inline constexpr UINT IDB_TEST_COMBO_HOVER = 64102;  // 120 x 22
inline constexpr QRgb TEST_COMBO_RGB = 0xFF303848;
inline constexpr QRgb TEST_COMBO_HOVER_RGB = 0xFF405868;

class DropListTest : public SkinControlTest {
protected:
  void SetUp() override;
  // The window's own picture, painted now.
  static QImage Picture(CWnd& wnd);
  static QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
};
