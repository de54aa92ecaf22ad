/*
 * Checks that CButtonRadio, in radio and check styles, paints its text and box but no background,
 * so the parent's pattern shows elsewhere. Drawn compares a grab with the pattern under the button
 * and counts only the changed pixels, grouped by colour.
 */
#include "PatternPage.h"

#include "controls/ButtonRadio.h"

#include <map>

namespace {

class ButtonRadioTest : public SkinControlTest {
protected:
  void SetUp() override {
    SkinControlTest::SetUp();
    ASSERT_TRUE(m_pattern.Create("Pattern", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_page, 1));
  }
  // The pixels of the button that differ from the page's pattern under it, by colour.
  std::map<QRgb, int> Drawn(CButtonRadio& radio) {
    const QImage shown = GuiTest::Grab(&radio).convertToFormat(QImage::Format_RGB32);
    CRect rc;
    radio.GetWindowRect(&rc);
    m_pattern.ScreenToClient(&rc);
    const QImage page = PatternUnder(rc);
    std::map<QRgb, int> colours;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != page.pixel(x, y)) ++colours[shown.pixel(x, y) | 0xFF000000u];
    return colours;
  }

  CPatternPage m_pattern;
};

TEST_F(ButtonRadioTest, ThePageShowsAroundTheBoxAndTheTextInTheButtonsColour) {
  for (DWORD style : {BS_AUTORADIOBUTTON, BS_AUTOCHECKBOX}) {
    CButtonRadio radio;
    ASSERT_TRUE(radio.Create("Wi-Fi", WS_CHILD | WS_VISIBLE | style, CRect(20, 30, 120, 50), &m_pattern, 1880));
    std::map<QRgb, int> drawn = Drawn(radio);
    EXPECT_GT(drawn[0xFF000000u], 0) << "black text without a colour of its own";
    const QImage shown = GuiTest::Grab(&radio).convertToFormat(QImage::Format_RGB32);
    // Point (95, 1) in the button is (115, 31) on the page; it must still show the pattern.
    const COLORREF under = PatternColour(20 + 95, 30 + 1);
    EXPECT_EQ(shown.pixel(95, 1), qRgb(GetRValue(under), GetGValue(under), GetBValue(under))) << "no background painted";
    radio.SetTextColor(RGB(250, 20, 10));
    EXPECT_EQ(radio.GetTextColor(), RGB(250, 20, 10));
    // Invalidate makes the next grab paint with the new colour.
    radio.Invalidate();
    drawn = Drawn(radio);
    EXPECT_GT(drawn[qRgb(250, 20, 10)], 0);
    radio.DestroyWindow();
  }
}

}  // namespace
