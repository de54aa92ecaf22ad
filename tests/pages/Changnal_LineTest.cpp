/*
 * Tests the curve-line strip, a column of per-channel toggles whose clicks flip the matching entry
 * of the global g_bShowCurve array and the button's picture together. Because that array is
 * global, the fixture zeroes it before creating the strip and again on teardown, so flags set by
 * one test never reach the next.
 */
#include "pages/Changnal_Line.h"
#include "res/ResourcePages.h"
#include "tests/pages/PageFixture.h"

#include <algorithm>

namespace {

class CurveLineTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    // Zeroed before Create so every channel starts off, whatever an earlier test left behind.
    std::fill(std::begin(g_bShowCurve), std::end(g_bShowCurve), 0);
    ASSERT_TRUE(m_strip.Create(IDD_CURVE_LINE, &m_parent));
    m_strip.MoveWindow(1220, 15, 46, 222);
    m_strip.ShowWindow(SW_SHOW);
    GuiTest::RunPending();
  }
  void TearDown() override {
    std::fill(std::begin(g_bShowCurve), std::end(g_bShowCurve), 0);
    PageTest::TearDown();
  }

  CChangnal_Line m_strip;
};

TEST_F(CurveLineTest, AClickTogglesTheChannelsFlagAndLookTogether) {
  struct Case {
    int channel;
    UINT onPicture;
  };
  g_nCurOutput = 0;
  // Channels are numbered from 1 here while g_bShowCurve and kCurveButtons are indexed from 0,
  // hence channel - 1; onPicture is the bitmap id the button must show at rest while on.
  for (const Case& c : {Case{1, 971}, Case{6, 987}, Case{7, 986}, Case{12, 1204}}) {
    const int id = kCurveButtons[c.channel - 1].id;
    GuiTest::Click(&m_strip, id);
    // Taking the pointer off the strip leaves no button hovered, so ChooseBitmap(FALSE) gives the
    // resting picture.
    GuiTest::PointerAway(&m_strip);
    EXPECT_EQ(g_bShowCurve[c.channel - 1], 1) << c.channel;
    EXPECT_TRUE(m_strip.Button(c.channel).IsOn());
    EXPECT_EQ(m_strip.Button(c.channel).ChooseBitmap(FALSE), c.onPicture);
    GuiTest::Click(&m_strip, id);
    GuiTest::PointerAway(&m_strip);
    EXPECT_EQ(g_bShowCurve[c.channel - 1], 0) << c.channel;
    EXPECT_FALSE(m_strip.Button(c.channel).IsOn());
    EXPECT_EQ(m_strip.Button(c.channel).ChooseBitmap(FALSE), kCurveButtons[c.channel - 1].normal);
  }
  // Two clicks per channel leave every flag back at 0.
  EXPECT_EQ(std::count(std::begin(g_bShowCurve), std::end(g_bShowCurve), 0), CURVE_LINE_CHANNELS);
}

TEST_F(CurveLineTest, EnterAndEscapeNeitherCloseNorHideTheStrip) {
  // In a dialog Enter and Escape normally become OK and Cancel; here neither may hide the strip or
  // flip the flag of channel 3.
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    m_strip.Button(3).SetFocus();
    GuiTest::Key(&m_strip.Button(3), key);
    GuiTest::RunPending();
    EXPECT_TRUE(m_strip.IsWindowVisible()) << key;
    EXPECT_EQ(g_bShowCurve[2], 0) << key;
  }
}

}  // namespace
