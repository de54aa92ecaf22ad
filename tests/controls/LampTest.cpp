/*
 * Tests three indicator controls by capturing their pixels. CShow_Link takes over a button by
 * subclassing and draws it as a dark field with light text that can blink on a timer. CSLamp is a
 * row of lamps lit from a flag value, and CMuteStatic swaps its text and colours between two
 * states. Timers are stepped with GuiTest::AdvanceTimers, and repaints are counted through
 * GetDrawCount, so the blink timing and redraw rules are checked without real time.
 */
#include "StaticsFixture.h"

#include "controls/MuteStatic.h"
#include "controls/SLamp.h"
#include "controls/Show_Link.h"
#include "controls/ControlNotify.h"
#include "model/GlobalData.h"

namespace {

constexpr int kLampId = 2776;
const CRect kLampRect(10, 10, 205, 34);

class ShowLinkTest : public StaticsTest {
protected:
  void Make(DWORD style = BS_PUSHBUTTON) {
    CButton templateButton;
    // The button is created disabled with its starting text, then subclassed so the lamp's own
    // drawing takes over.
    ASSERT_TRUE(templateButton.Create("未连接设备", WS_CHILD | WS_VISIBLE | WS_DISABLED | style, kLampRect, &m_page, kLampId));
    ASSERT_TRUE(m_lamp.SubclassWindow(templateButton.m_hWnd));
  }
  QImage Shown() { return GrabControl(m_lamp); }

  CShow_Link m_lamp;
};

TEST_F(ShowLinkTest, OnlyAPushButtonBecomesOwnerDrawn) {
  struct Case {
    DWORD style;
    int type;
  };
  // Subclassing turns a push button into BS_OWNERDRAW and reports DRAW_OWNER. A check box and a
  // radio button keep their style and report their own kinds.
  for (const Case& c : {Case{BS_PUSHBUTTON, CShow_Link::DRAW_OWNER}, Case{BS_AUTOCHECKBOX, CShow_Link::DRAW_FRAMEWORK},
                        Case{BS_AUTORADIOBUTTON, CShow_Link::DRAW_RADIO}}) {
    CButton templateButton;
    ASSERT_TRUE(templateButton.Create("", WS_CHILD | c.style, CRect(0, 0, 20, 10), &m_page, 3000));
    CShow_Link lamp;
    ASSERT_TRUE(lamp.SubclassWindow(templateButton.m_hWnd));
    EXPECT_EQ(lamp.GetButtonType(), c.type);
    EXPECT_EQ(lamp.GetStyle() & BS_TYPEMASK, c.type == CShow_Link::DRAW_OWNER ? BS_OWNERDRAW : c.style);
    // Each window is destroyed before its CShow_Link goes out of scope at the end of the
    // iteration.
    lamp.DestroyWindow();
  }
}

TEST_F(ShowLinkTest, TheLampIsADarkFieldWithLightCentredTextLeftOfItsRightEnd) {
  Make();
  const QImage shown = Shown();
  EXPECT_EQ(shown.pixel(1, 1), Rgb(RGB(76, 76, 76)));
  EXPECT_EQ(shown.pixel(kLampRect.Width() - 2, kLampRect.Height() - 2), Rgb(RGB(76, 76, 76)));
  const CRect text = FindNear(shown, RGB(250, 250, 250));
  ASSERT_FALSE(text.IsRectEmpty());
  // The text is centred in the width less 19 pixels at the right end: (195 − 19) / 2 = 88.
  EXPECT_NEAR(text.CenterPoint().x, (kLampRect.Width() - 19) / 2, 2);
}

TEST_F(ShowLinkTest, BlinkingShowsLightFirstThenRedEvery1001Milliseconds) {
  Make();
  // The blink starts light and turns red only when the timer fires at 1001 ms, not 1000. After
  // that it alternates every 1001 ms.
  m_lamp.StartBlink();
  EXPECT_EQ(m_lamp.CurrentTextColor(), RGB(250, 250, 250));
  GuiTest::AdvanceTimers(1000);
  EXPECT_EQ(m_lamp.CurrentTextColor(), RGB(250, 250, 250));
  GuiTest::AdvanceTimers(1);
  EXPECT_EQ(m_lamp.CurrentTextColor(), RGB(255, 0, 0));
  EXPECT_FALSE(FindNear(Shown(), RGB(255, 0, 0)).IsRectEmpty());
  GuiTest::AdvanceTimers(1001);
  EXPECT_TRUE(FindNear(Shown(), RGB(255, 0, 0)).IsRectEmpty());
  GuiTest::AdvanceTimers(1001);

  // Connected: steady light text, no timer left.
  m_lamp.StopBlink();
  // SetLinkText gives the window the connected text checked below. After StopBlink no red appears,
  // even five seconds on.
  m_lamp.SetLinkText(g_strConnectedEn);
  EXPECT_TRUE(FindNear(Shown(), RGB(255, 0, 0)).IsRectEmpty());
  GuiTest::AdvanceTimers(5000);
  EXPECT_FALSE(m_lamp.IsBlinking());
  EXPECT_TRUE(FindNear(Shown(), RGB(255, 0, 0)).IsRectEmpty());
  CString text;
  m_lamp.GetWindowText(text);
  EXPECT_EQ(text, "Connected device");
}

TEST_F(ShowLinkTest, StopBlinkWhileNotBlinkingRedrawsInTheSteadyColour) {
  Make();
  // StopBlink on a lamp that never blinked still repaints in the light colour.
  m_lamp.StopBlink();
  EXPECT_FALSE(FindNear(Shown(), RGB(250, 250, 250)).IsRectEmpty());
}

TEST_F(ShowLinkTest, AGivenFontIsUsedForTheText) {
  Make();
  const int plain = FindNear(Shown(), RGB(250, 250, 250)).Height();
  CFont big;
  big.CreateFont(22, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  // The text is drawn with the given font, so a 22-pixel bold face gives taller text.
  m_lamp.SetLinkFont(&big);
  m_lamp.Invalidate();
  EXPECT_GT(FindNear(Shown(), RGB(250, 250, 250)).Height(), plain);
}

class SLampTest : public StaticsTest {
protected:
  void Make(int width = 130, int height = 8) {
    ASSERT_TRUE(m_meter.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + width, 10 + height), &m_page, 4800));
    // Layout sizes the lamps from the window width, so it must follow Create.
    m_meter.Layout();
  }
  // The colour at the middle of lamp i.
  QRgb LampPixel(int i) { return GrabControl(m_meter).pixel(i * 11 + 5, 4); }

  CSLamp m_meter;
};

TEST_F(SLampTest, TheFlagsLightTheGreenRunAndTheThreeTopLamps) {
  Make();
  struct Case {
    int flags;
    const char* lit;  // lamps 0..11
  };
  // The cases run in order. The low four bits, when nine or less, light that many green lamps from
  // the left. 0x40 lights lamp 9, 0x20 lamp 10 and 0x10 lamp 11. For 0x75, the low 5 lights lamps
  // 0 to 4 and 0x70 lights 9 to 11. A low value above nine, as in 0x0C and 0x3F, keeps the three
  // green lamps that 0x43 left lit.
  const Case cases[] = {
      {0x75, "111110000111"}, {0x00, "000000000000"}, {0x09, "111111111000"}, {0x10, "000000000001"},
      {0x20, "000000000010"}, {0x43, "111000000100"},
      {0x0C, "111000000000"},  // above nine: the green lamps keep their states
      {0x3F, "111000000011"},
  };
  for (const Case& c : cases) {
    m_meter.SetLevel(c.flags);
    for (int i = 0; i < CSLamp::kLamps; ++i) {
      const bool lit = c.lit[i] == '1';
      EXPECT_EQ(m_meter.IsLit(i), lit) << std::hex << c.flags << " lamp " << i;
      // Lit lamps run from green through yellow and orange to red at lamp 11. Dark lamps are one
      // grey.
      const COLORREF colour = !lit ? RGB(102, 102, 102)
                              : i < 9 ? RGB(0, 200, 51)
                              : i == 9 ? RGB(255, 205, 74)
                              : i == 10 ? RGB(255, 127, 39) : RGB(237, 0, 0);
      EXPECT_EQ(LampPixel(i), Rgb(colour)) << std::hex << c.flags << " lamp " << i;
    }
  }
}

TEST_F(SLampTest, OnlyAChangeDrawsAndTheFirstLevelAlwaysDoes) {
  Make();
  // The paint from creation runs first, so the count starts from a settled state.
  GuiTest::RunPending();
  const int painted = m_meter.GetDrawCount();
  // The first SetLevel draws even though 0x7F matches the all-lit starting look. Repeating a level
  // draws nothing, and Clear draws once with every lamp dark.
  m_meter.SetLevel(0x7F);  // every lamp lit, as after construction
  EXPECT_EQ(m_meter.GetDrawCount(), painted + 1);
  m_meter.SetLevel(0x75);
  EXPECT_EQ(m_meter.GetDrawCount(), painted + 2);
  m_meter.SetLevel(0x75);
  EXPECT_EQ(m_meter.GetDrawCount(), painted + 2);
  m_meter.Clear();
  EXPECT_EQ(m_meter.GetDrawCount(), painted + 3);
  EXPECT_EQ(LampPixel(0), Rgb(RGB(102, 102, 102)));
  EXPECT_EQ(LampPixel(11), Rgb(RGB(102, 102, 102)));
}

TEST_F(SLampTest, BeforeAnyLevelEveryLampIsLit) {
  Make();
  for (int i = 0; i < CSLamp::kLamps; ++i) EXPECT_NE(LampPixel(i), Rgb(RGB(102, 102, 102))) << i;
}

TEST_F(SLampTest, LampsAreAThirteenthOfTheWidthWithAOnePixelGapBelowATopLine) {
  Make(130, 8);
  // 130 / 13 gives lamps 10 pixels wide that start 11 apart, so lamp i begins at x 11·i, and
  // LampPixel samples x 11·i + 5.
  EXPECT_EQ(m_meter.GetLampWidth(), 10);
  m_meter.SetLevel(0);
  const QImage shown = GrabControl(m_meter);
  EXPECT_EQ(shown.pixel(3, 0), Rgb(RGB(127, 127, 127)));   // the top line stays grey
  EXPECT_EQ(shown.pixel(9, 4), Rgb(RGB(102, 102, 102)));   // lamp 0 ends at 10
  EXPECT_EQ(shown.pixel(10, 4), Rgb(RGB(127, 127, 127)));  // the gap
  EXPECT_EQ(shown.pixel(11, 4), Rgb(RGB(102, 102, 102)));  // lamp 1
  EXPECT_EQ(shown.pixel(129, 4), Rgb(RGB(102, 102, 102)));  // lamp 11 runs to 131, past the edge
}

class MuteStaticTest : public StaticsTest {
protected:
  void Make() {
    CStatic templateStatic;
    ASSERT_TRUE(templateStatic.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 70, 30), &m_page, 3100));
    // Subclassing adds SS_NOTIFY, which is checked below, so the static sends click notifications.
    ASSERT_TRUE(m_mute.SubclassWindow(templateStatic.m_hWnd));
  }
  CMuteStatic m_mute;
};

TEST_F(MuteStaticTest, EachStateShowsItsTextAndColours) {
  Make();
  EXPECT_TRUE(m_mute.GetStyle() & SS_NOTIFY);
  QImage shown = GrabControl(m_mute);
  // The first state shows On in white on grey-blue, and state 0 shows OFF in red on light grey.
  // New colours and texts apply to the shown state at once, with the second of each pair used for
  // state 0. SetLanguage(1) replaces the custom texts, so state 0 shows OFF again.
  EXPECT_EQ(m_mute.CurrentText(), "On");
  EXPECT_EQ(shown.pixel(1, 1), Rgb(RGB(100, 105, 109)));
  EXPECT_FALSE(FindColour(shown, RGB(255, 255, 255)).IsRectEmpty());

  m_mute.SetState(0);
  EXPECT_EQ(m_mute.GetState(), 0);
  shown = GrabControl(m_mute);
  EXPECT_EQ(m_mute.CurrentText(), "OFF");
  EXPECT_EQ(shown.pixel(1, 1), Rgb(RGB(200, 201, 205)));
  EXPECT_FALSE(FindColour(shown, RGB(255, 0, 0)).IsRectEmpty());

  m_mute.SetBkColors(RGB(0, 0, 0), RGB(0, 0, 64));
  m_mute.SetTextColors(RGB(0, 255, 0), RGB(255, 255, 0));
  m_mute.SetTexts("Mute", "Live");
  EXPECT_EQ(m_mute.CurrentText(), "Live");
  shown = GrabControl(m_mute);
  EXPECT_EQ(shown.pixel(1, 1), Rgb(RGB(0, 0, 64)));
  EXPECT_FALSE(FindColour(shown, RGB(255, 255, 0)).IsRectEmpty());

  m_mute.SetLanguage(1);
  EXPECT_EQ(m_mute.CurrentText(), "OFF");
}

TEST_F(MuteStaticTest, ThePointerOverItIsTheHand) {
  Make();
  m_mute.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_mute.m_hWnd), MAKELONG(1, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadHandCursor());
}

}  // namespace
