/*
 * Tests a gradient progress bar by capturing its pixels and comparing each against the colour band
 * expected at that place. The bar's length is split into 255 bands that step from red to blue, and
 * BandAt rebuilds the band index from a pixel position with truncated band edges. Position, range,
 * stepping and the percentage text are each checked through their effect on the picture.
 */
#include "StaticsFixture.h"

#include "controls/GradientProgressCtrl.h"

#include <thread>

namespace {

constexpr COLORREF kBack = RGB(128, 128, 128);

class GradientProgressTest : public StaticsTest {
protected:
  void Make(int width = 300, int height = 16, DWORD style = 0) {
    ASSERT_TRUE(m_bar.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 10 + width, 10 + height), &m_page, 1414));
    m_bar.SetBkColor(kBack);
  }
  QImage Shown() { return GrabControl(m_bar); }
  // The colour of band i with the default colours: red falls and blue rises by one step a band.
  static QRgb Band(int i) { return qRgb(255 - i, 0, i); }
  // The band that holds pixel x of a bar 'length' long, as the bar truncates its edges.
  static int BandAt(int x, int length) {
    // For length 300 a band is 300/255 ≈ 1.176 pixels, and band i starts at the truncated i ×
    // 1.176. So x 150 is band 128: 128 × 1.176 truncates to 150 and 129 × 1.176 to 151. The index
    // stops at 254, the last band.
    const float band = static_cast<float>(length) / 255.0f;
    int i = 0;
    while (i < 254 && static_cast<int>(static_cast<float>(i + 1) * band) <= x) ++i;
    return i;
  }

  CGradientProgressCtrl m_bar;
};

TEST_F(GradientProgressTest, AnEmptyOrOutOfRangePositionShowsOnlyTheBackground) {
  Make();
  m_bar.ShowPercent(TRUE);
  // Zero and a negative position both leave only the background, even with the percentage turned
  // on.
  for (int pos : {0, -5}) {
    m_bar.SetPos(pos);
    const QImage shown = Shown();
    EXPECT_TRUE(FindNot(shown, kBack).IsRectEmpty()) << pos;
  }
  m_bar.SetRange(0, 100);
  m_bar.SetPos(95);
  m_bar.SetStep(10);
  m_bar.StepIt();  // beyond the upper end: no limit, and the bar shows empty
  // StepIt adds 10 to 95 without clamping, unlike SetPos in a later test, and a position past the
  // upper end paints nothing at all.
  EXPECT_EQ(m_bar.GetPos(), 105);
  m_bar.Invalidate();
  EXPECT_TRUE(FindNot(Shown(), kBack).IsRectEmpty());
}

TEST_F(GradientProgressTest, TheColoursBelongToThePlaceOnTheBarWithTruncatedBandEdges) {
  Make(300);
  m_bar.SetPos(100);
  const QImage shown = Shown();
  for (int x : {0, 1, 2, 149, 150, 151, 250, 297, 298, 299})
    EXPECT_EQ(shown.pixel(x, 8), Band(BandAt(x, 300))) << x;
  // The bands fill the full height: the top-left pixel is band 0 and the bottom-right pixel is
  // band 254.
  EXPECT_EQ(shown.pixel(0, 0), Band(0));
  EXPECT_EQ(shown.pixel(299, 15), Band(254));
}

TEST_F(GradientProgressTest, AHalfFullBarEndsWithTheWholeBandThatHoldsItsLength) {
  Make(300);
  m_bar.SetPos(50);
  const QImage shown = Shown();
  EXPECT_EQ(shown.pixel(0, 8), Band(0));
  EXPECT_EQ(shown.pixel(150, 8), Band(BandAt(150, 300)));  // the band from 150 to 151
  EXPECT_EQ(shown.pixel(151, 8), Rgb(kBack));
  EXPECT_EQ(shown.pixel(299, 8), Rgb(kBack));
}

TEST_F(GradientProgressTest, APositionAboveTheUpperEndShowsTheFullBar) {
  Make(300);
  // SetPos clamps 7 to the upper end 3, and the full bar leaves no background pixel.
  m_bar.SetRange(0, 3);
  EXPECT_EQ(m_bar.GetRangeUpper(), 3);
  m_bar.SetPos(7);
  EXPECT_EQ(m_bar.GetPos(), 3);
  const QImage shown = Shown();
  EXPECT_EQ(shown.pixel(299, 8), Band(254));
  EXPECT_TRUE(FindColour(shown, kBack).IsRectEmpty());
}

TEST_F(GradientProgressTest, ThePercentageHasDecimalsExceptAtTheEnd) {
  Make(300, 20);
  m_bar.SetRange(0, 3);
  struct Case {
    int pos;
    const char* text;
  };
  // 1 of 3 shows 33.33 %, 2 of 3 rounds to 66.67 %, and a full bar shows 100 % with no decimals.
  for (const Case& c : {Case{1, "33.33 %"}, Case{2, "66.67 %"}, Case{3, "100 %"}}) {
    m_bar.SetPos(c.pos);
    EXPECT_EQ(m_bar.PercentText(), c.text);
  }
  m_bar.SetPos(1);
  const QImage plain = Shown();
  m_bar.ShowPercent(TRUE);
  m_bar.Invalidate();
  const QImage withText = Shown();
  // Dark text is told apart from the bands by low red and low blue together, since near the middle
  // the bands hold roughly half of each.
  const CRect text = FindPixels(withText, [](QRgb p) { return qRed(p) < 60 && qBlue(p) < 60; });
  ASSERT_FALSE(text.IsRectEmpty());
  EXPECT_NEAR(text.CenterPoint().x, 150, 4);
  EXPECT_NE(plain, withText);
}

TEST_F(GradientProgressTest, AVerticalBarFillsFromTheTop) {
  // In a bar 255 pixels tall each band is one row, so row 100 is band 100, and a position of 50
  // fills only the upper part.
  Make(20, 255, PBS_VERTICAL);
  m_bar.SetPos(50);
  const QImage shown = Shown();
  EXPECT_EQ(shown.pixel(10, 0), Band(0));
  EXPECT_EQ(shown.pixel(10, 100), Band(100));
  EXPECT_EQ(shown.pixel(10, 200), Rgb(kBack));
}

TEST_F(GradientProgressTest, ALinkThreadMovesTheBarThroughThePostedPosition) {
  Make(300);
  m_bar.SetRange(0, 10);
  // SetPos is called from a worker thread. The control's own position, read through the
  // CProgressCtrl base, and the picture are checked only after RunPending delivers the posted
  // update.
  std::thread([this] { m_bar.SetPos(10); }).join();
  EXPECT_EQ(m_bar.GetPos(), 10);
  GuiTest::RunPending();
  EXPECT_EQ(m_bar.CProgressCtrl::GetPos(), 10);
  EXPECT_EQ(Shown().pixel(299, 8), Band(254));
}

}  // namespace
