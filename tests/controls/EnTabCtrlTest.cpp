/*
 * Checks the tab control's drawing rules. The look flags are static and read when a control is
 * created, so Make sets them before Create and TearDown clears them. The tests then check the draw
 * modes, the colour scaling helpers, the tab and border colours for each look, the painted pixels,
 * caption fitting and the cursor over tabs.
 */
#include "SkinControlFixture.h"

#include "controls/EnTabCtrl.h"
#include "controls/ControlNotify.h"

namespace {

constexpr DWORD kAllLooks = 0x1F;
// Set as the control's background, and expected wherever a look shows the page behind the tabs.
constexpr COLORREF kPageArea = RGB(227, 228, 238);

QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

class EnTabCtrlTest : public SkinControlTest {
protected:
  void Make(DWORD looks, int tabs) {
    CEnTabCtrl::SetLookFlags(TRUE, looks);
    ASSERT_TRUE(m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 200), &m_page, 1368));
    m_tabs.SetBkColor(kPageArea);
    m_tabs.SetDrawMode(CBaseTabCtrl::DRAW_ALL);
    // Tab 2 gets a caption too long for its tab, so drawing has to cut it.
    for (int i = 0; i < tabs; ++i) m_tabs.InsertItem(i, i == 2 ? "A caption far too wide for its tab" : "Tab");
  }
  QImage Picture() {
    m_tabs.Invalidate();
    m_tabs.UpdateWindow();
    // Copied, so the picture keeps this paint when the control redraws later.
    return m_tabs.Surface().copy();
  }
  CRect Tab(int i) {
    CRect rc;
    m_tabs.GetItemRect(i, &rc);
    return rc;
  }
  void MoveTwice(CPoint p) {
    GuiTest::Mouse(&m_tabs, WM_MOUSEMOVE, p);
    GuiTest::Mouse(&m_tabs, WM_MOUSEMOVE, CPoint(p.x + 1, p.y));
  }
  void TearDown() override {
    // The look flags are static and shared by every control and test, so they are cleared here.
    CEnTabCtrl::SetLookFlags(FALSE, 0);
    SkinControlTest::TearDown();
  }

  CEnTabCtrl m_tabs;
};

TEST_F(EnTabCtrlTest, DrawModesOutsideTheRangeAreRefusedAndOthersSetTheOwnerDrawStyle) {
  Make(0, 0);
  // 3 is outside the draw mode range; the call fails and the mode stays DRAW_ALL.
  EXPECT_FALSE(m_tabs.SetDrawMode(3));
  EXPECT_EQ(m_tabs.GetDrawMode(), CBaseTabCtrl::DRAW_ALL);
  EXPECT_TRUE(m_tabs.SetDrawMode(CBaseTabCtrl::DRAW_SYSTEM));
  EXPECT_EQ(m_tabs.GetStyle() & TCS_OWNERDRAWFIXED, 0u);
  EXPECT_TRUE(m_tabs.SetDrawMode(CBaseTabCtrl::DRAW_OWNERTABS));
  EXPECT_EQ(m_tabs.GetStyle() & TCS_OWNERDRAWFIXED, TCS_OWNERDRAWFIXED);
  CEnTabCtrl::SetLookFlags(TRUE, TABLOOK_GRADIENT);
  CEnTabCtrl other;
  ASSERT_TRUE(other.Create(WS_CHILD, CRect(0, 0, 50, 50), &m_page, 1369));
  EXPECT_EQ(other.GetStyle() & TCS_OWNERDRAWFIXED, TCS_OWNERDRAWFIXED) << "any look flag makes the tabs owner-drawn";
  CEnTabCtrl::SetLookFlags(FALSE, kAllLooks);
  EXPECT_EQ(CEnTabCtrl::GetLookFlags(), 0u);
}

TEST_F(EnTabCtrlTest, ColoursAreScaledChannelByChannelAndTruncated) {
  struct Case {
    COLORREF in;
    float f;
    bool darker;
    COLORREF out;
  };
  // Each channel is multiplied, truncated and capped at 255. 127, 168, 222 times 0.9 give 114.3,
  // 151.2, 199.8, so 114, 151, 199. 200, 100, 50 times 1.4 give 280, 140, 70, so 255, 140, 70.
  // Darker with a factor above 1, or Lighter with one below 1, leaves the colour unchanged.
  const Case cases[] = {
      {RGB(127, 168, 222), 0.9f, true, RGB(114, 151, 199)}, {kPageArea, 0.7f, true, RGB(158, 159, 166)},
      {kPageArea, 0.75f, true, RGB(170, 171, 178)},         {kPageArea, 1.5f, false, RGB(255, 255, 255)},
      {RGB(255, 0, 0), 0.9f, true, RGB(229, 0, 0)},         {RGB(0, 0, 0), 1.9f, false, RGB(0, 0, 0)},
      {RGB(200, 100, 50), 1.4f, false, RGB(255, 140, 70)},  {RGB(200, 100, 50), 1.5f, true, RGB(200, 100, 50)},
      {RGB(200, 100, 50), 0.5f, false, RGB(200, 100, 50)},
  };
  for (const Case& c : cases) {
    const COLORREF out = c.darker ? CEnTabCtrl::Darker(c.in, c.f) : CEnTabCtrl::Lighter(c.in, c.f);
    EXPECT_EQ(out, c.out) << std::hex << c.in << " " << c.f;
  }
}

TEST_F(EnTabCtrlTest, TabColoursFollowTheLookFlags) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  struct Case {
    DWORD looks;
    BOOL selected;
    COLORREF colour;
  };
  // Unselected tabs are the face darkened by 0.9, unless the border look shows the page colour
  // instead.
  const Case cases[] = {
      {0, TRUE, face},
      {0, FALSE, CEnTabCtrl::Darker(face, 0.9f)},
      {TABLOOK_SELECTION, TRUE, CEnTabCtrl::Lighter(face, 1.4f)},
      {TABLOOK_SELECTION | TABLOOK_COLOR, TRUE, RGB(0, 0, 0)},
      {TABLOOK_BORDERS, FALSE, kPageArea},
      {TABLOOK_BORDERS | TABLOOK_BACKTABS | TABLOOK_COLOR, FALSE, kPageArea},  // the current tab is 3
  };
  Make(0, 0);
  for (const Case& c : cases) {
    CEnTabCtrl::SetLookFlags(TRUE, c.looks);
    EXPECT_EQ(m_tabs.GetTabColor(c.selected), c.colour) << c.looks << " " << c.selected;
  }
  // The selected tab's text is RGB(255, 0, 0) darkened by 0.9; the other tabs' text is a light
  // grey.
  EXPECT_EQ(m_tabs.GetTabTextColor(TRUE), RGB(229, 0, 0));
  EXPECT_EQ(m_tabs.GetTabTextColor(FALSE), RGB(229, 229, 229));
}

TEST_F(EnTabCtrlTest, WithoutTabsOnlyTheBackgroundStripAndTheMainBorderArePainted) {
  Make(kAllLooks, 0);
  const QImage image = Picture();
  CRect client;
  m_tabs.GetClientRect(&client);
  CRect area = client;
  m_tabs.AdjustRect(FALSE, &area);
  // The main border's top edge lies 2 px above the page area that AdjustRect gives.
  const int top = area.top - 2;
  EXPECT_EQ(image.pixel(100, 0), Rgb(kPageArea)) << "strip above the tabs";
  EXPECT_EQ(image.pixel(100, top), Rgb(RGB(255, 255, 255))) << "top edge";
  EXPECT_EQ(image.pixel(0, 100), Rgb(RGB(255, 255, 255))) << "left edge";
  // The right and bottom edges are kPageArea darkened by 0.75: 227, 228, 238 give 170, 171, 178.
  EXPECT_EQ(image.pixel(client.right - 1, 100), Rgb(RGB(170, 171, 178))) << "right edge";
  EXPECT_EQ(image.pixel(100, client.bottom - 1), Rgb(RGB(170, 171, 178))) << "bottom edge";
}

TEST_F(EnTabCtrlTest, TabsFadeFromTheirColourAndTheSelectedOneIsBlackWithRedText) {
  Make(kAllLooks, 5);
  m_tabs.SetCurSel(1);
  const QImage image = Picture();
  const CRect tab0 = Tab(0), tab1 = Tab(1), tab3 = Tab(3);
  // Tab 0's fill starts at the darkened colour of the first scaling case, and its top edge is that
  // colour darkened again by 0.75.
  EXPECT_EQ(image.pixel(tab0.CenterPoint().x, tab0.top + 1), Rgb(RGB(114, 151, 199)));
  EXPECT_EQ(image.pixel(tab0.CenterPoint().x, tab0.top), Rgb(CEnTabCtrl::Darker(RGB(114, 151, 199), 0.75f)))
      << "tab 0's top edge";
  EXPECT_EQ(image.pixel(tab3.CenterPoint().x, tab3.top), Rgb(kPageArea)) << "tab 3 has no border";
  const QRgb low = image.pixel(tab3.left + 1, tab3.bottom - 1);
  // 158 is the red channel of kPageArea darkened by 0.7; the tolerance allows for how far the fade
  // has gone at that row.
  EXPECT_NEAR(qRed(low), 158, 8) << "fades towards the darkened page colour";
  EXPECT_EQ(image.pixel(tab1.CenterPoint().x, tab1.top - 1), Rgb(RGB(0, 0, 0))) << "selected: 2 px taller, black";
  bool red = false;
  for (int y = tab1.top; y < tab1.bottom; ++y)
    for (int x = tab1.left; x < tab1.right; ++x)
      red = red || (qRed(image.pixel(x, y)) > 150 && qGreen(image.pixel(x, y)) < 60);
  EXPECT_TRUE(red) << "red caption";
}

TEST_F(EnTabCtrlTest, ALongCaptionIsCutWithAnEllipsis) {
  QImage image(100, 30, QImage::Format_RGB32);
  CDC dc;
  dc.CreateImageDC(&image);
  CFont font;
  font.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  dc.SelectObject(&font);
  CString text("A caption far too wide for its tab");
  // 60 px is far narrower than this caption in 14 px Arial, so the caption must be cut.
  CEnTabCtrl::FitTabText(&dc, text, 60);
  EXPECT_NE(text, "A caption far too wide for its tab");
  EXPECT_TRUE(text.Right(3) == "\xE2\x80\xA6") << text.GetString();
  EXPECT_LE(dc.GetTextExtent(text).cx, 60);
  CString shortText("Tab");
  CEnTabCtrl::FitTabText(&dc, shortText, 60);
  EXPECT_EQ(shortText, "Tab");
}

TEST_F(EnTabCtrlTest, TheHandShowsOnlyOverTabsThatAClickWouldSelect) {
  Make(kAllLooks, 5);
  m_tabs.SetCurSel(1);
  const HCURSOR hand = LoadHandCursor();
  const HCURSOR arrow = LoadStandardCursor(IDC_ARROW);
  // Tabs 0 and 4 show the hand; the selected tab 1, tab 3 and a point off the tabs show the arrow.
  MoveTwice(Tab(0).CenterPoint());
  EXPECT_EQ(GetCursor(), hand);
  MoveTwice(Tab(3).CenterPoint());
  EXPECT_EQ(GetCursor(), arrow);
  MoveTwice(Tab(1).CenterPoint());
  EXPECT_EQ(GetCursor(), arrow);
  MoveTwice(Tab(4).CenterPoint());
  EXPECT_EQ(GetCursor(), hand);
  MoveTwice(CPoint(200, 150));
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
