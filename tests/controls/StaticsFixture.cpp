/*
 * Implements the erase-counting host page and the pixel-search helpers. Every search goes through
 * FindPixels, which scans each pixel and grows a bounding box over those a predicate accepts. The
 * colour helpers differ only in that predicate: an exact colour, nearness to a colour, or distance
 * from a background.
 */
#include "StaticsFixture.h"

#include "model/GlobalData.h"

#include <cstdlib>

LRESULT CPaintCountingPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) ++erases;
  return CNoticePage::WindowProc(message, wParam, lParam);
}

QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

CRect FindPixels(const QImage& image, const std::function<bool(QRgb)>& accept) {
  // The box starts inverted so the first accepted pixel sets all four edges; right and bottom are
  // one past the last match, so a single pixel at (3, 5) gives (3, 5, 4, 6).
  CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!accept(image.pixel(x, y))) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  }
  return box.left == INT_MAX ? CRect() : box;
}

CRect FindColour(const QImage& image, COLORREF colour) {
  const QRgb want = Rgb(colour);
  // Alpha is forced opaque so a grabbed pixel with any alpha byte matches the opaque target.
  return FindPixels(image, [want](QRgb p) { return (p | 0xFF000000u) == want; });
}

namespace {

// Sum of absolute channel differences, from 0 to 765.
int Distance(QRgb a, QRgb b) { return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)); }

}  // namespace

CRect FindNot(const QImage& image, COLORREF background) {
  const QRgb bg = Rgb(background);
  // A pixel more than 120 from the background counts as drawn over it.
  return FindPixels(image, [bg](QRgb p) { return Distance(p, bg) > 120; });
}

CRect FindNear(const QImage& image, COLORREF colour, int distance) {
  const QRgb want = Rgb(colour);
  return FindPixels(image, [want, distance](QRgb p) { return Distance(p, want) <= distance; });
}

void StaticsTest::SetUp() {
  g_nLanguage = 0;
  ASSERT_TRUE(m_page.Create("Page", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  GuiTest::RunPending();
  // Erases from the page's first paint are dropped so counts start at zero.
  m_page.erases = 0;
}

void StaticsTest::TearDown() {
  GuiTest::PointerAway(&m_page);
  m_page.DestroyWindow();
  GuiTest::RunPending();
  g_nLanguage = 0;
}

int StaticsTest::TakeErases() {
  GuiTest::RunPending();
  // UpdateWindow forces the pending paint now, so its erases are counted before the count is
  // reset.
  m_page.UpdateWindow();
  return std::exchange(m_page.erases, 0);
}

QImage StaticsTest::GrabControl(CWnd& control) {
  CRect rc;
  control.GetWindowRect(&rc);
  m_page.ScreenToClient(&rc);
  // The control's screen rectangle is turned into page coordinates and used to crop a grab of the
  // whole page.
  return GuiTest::Grab(&m_page).copy(rc.left, rc.top, rc.Width(), rc.Height());
}
