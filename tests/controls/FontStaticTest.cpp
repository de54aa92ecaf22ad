/*
 * Tests two static text controls by painting them and searching the captured pixels. CFontStatic
 * takes over a plain CStatic by subclassing, and TakeErases reports the erases since its previous
 * call, which tells a repaint that reached the parent from one that stayed inside the control.
 * CTransparentStatic is created directly and is also checked through StaticTextFormat, which maps
 * window style bits to DrawText flags. Blinking runs on a timer and is stepped with
 * GuiTest::AdvanceTimers instead of real time.
 */
#include "StaticsFixture.h"

#include "controls/FontStatic.h"
#include "controls/TransparentStatic.h"

namespace {

constexpr int kStaticId = 1433;
const CRect kRect(20, 20, 220, 60);

class FontStaticTest : public StaticsTest {
protected:
  // The plain static is created first and its window is then handed to m_static, the way a dialog
  // control is taken over. The erase count is cleared afterwards so tests count only what they
  // cause.
  void Make(const char* text = "Band", DWORD style = SS_LEFT) {
    CStatic templateStatic;
    ASSERT_TRUE(templateStatic.Create(text, WS_CHILD | WS_VISIBLE | style, kRect, &m_page, kStaticId));
    ASSERT_TRUE(m_static.SubclassWindow(templateStatic.m_hWnd));
    TakeErases();
  }
  // Gives the bounding box of every pixel that is not the button face colour, which is where text
  // or a filled background was drawn. An empty box means nothing was drawn.
  CRect TextBox() { return FindNot(GrabControl(m_static), GetSysColor(COLOR_BTNFACE)); }

  CFontStatic m_static;
};

TEST_F(FontStaticTest, SubclassingAddsTheNotifyStyle) {
  Make();
  EXPECT_TRUE(m_static.GetStyle() & SS_NOTIFY);
}

TEST_F(FontStaticTest, SetFontWithTheCurrentColourChangesOnlyTheHeight) {
  Make();
  m_static.SetLeftAlign(TRUE);
  // An empty face name with the colour already in use changes only the size: the right alignment
  // flag is ignored, the earlier left alignment stays, and nothing is erased behind the control. A
  // real face with a new colour applies all three and erases once.
  m_static.SetFont("", 18, RGB(0, 0, 0), FONTSTATIC_RIGHT);
  EXPECT_EQ(m_static.GetFontSize(), 18);
  EXPECT_EQ(m_static.TextFormat() & (DT_CENTER | DT_RIGHT), DT_LEFT);
  EXPECT_EQ(TakeErases(), 0);

  m_static.SetFont("Tahoma", 14, RGB(147, 156, 171), FONTSTATIC_RIGHT);
  EXPECT_EQ(m_static.GetTextColor(), RGB(147, 156, 171));
  EXPECT_EQ(m_static.TextFormat() & (DT_CENTER | DT_RIGHT), DT_RIGHT);
  EXPECT_EQ(TakeErases(), 1);
}

TEST_F(FontStaticTest, StyleFlagsChooseOneAlignmentCentreFirst) {
  Make();
  struct Case {
    DWORD flags;
    UINT align;
  };
  // The bits are tested centre first: 0x20 gives centre even alongside 0x40 or 0x80. Without 0x20,
  // 0x80 gives right before 0x40 gives left. A value with none of the three bits gives centre.
  const Case cases[] = {{0x60, DT_CENTER}, {0xC0, DT_RIGHT}, {0x40, DT_LEFT}, {0x21, DT_CENTER},
                        {0x1F, DT_CENTER}, {0x00, DT_CENTER}};
  for (const Case& c : cases) {
    // Setting left before each case shows that ApplyStyle replaces the alignment rather than
    // adding to it, even for flags that carry no alignment bit.
    m_static.SetLeftAlign(TRUE);
    m_static.ApplyStyle(c.flags);
    EXPECT_EQ(m_static.TextFormat(), c.align | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP) << std::hex << c.flags;
  }
}

TEST_F(FontStaticTest, TheTextIsDrawnWhereItsAlignmentPutsItAndLeftWins) {
  Make("31");
  const CRect centred = TextBox();
  ASSERT_FALSE(centred.IsRectEmpty());
  // A few pixels of tolerance allow for differences in font metrics.
  EXPECT_NEAR(centred.CenterPoint().x, kRect.Width() / 2, 2);
  EXPECT_NEAR(centred.CenterPoint().y, kRect.Height() / 2, 3);

  // SetRightAlign does not repaint by itself, so Redraw and Invalidate follow. Afterwards the text
  // must end within three pixels of the right edge.
  m_static.SetRightAlign(TRUE);
  m_static.Redraw();
  m_static.Invalidate();
  EXPECT_GE(TextBox().right, kRect.Width() - 3);

  // Left set after right wins, and SetText repaints with it.
  m_static.SetLeftAlign(TRUE);
  m_static.SetText("31");
  m_static.Invalidate();
  EXPECT_LE(TextBox().left, 2);
}

TEST_F(FontStaticTest, TheHeightAndAFilledBackgroundShowInThePicture) {
  Make("Wg");
  const int small = TextBox().Height();
  // The larger size must make the text box more than five pixels taller.
  m_static.SetFontSize(28);
  EXPECT_GT(TextBox().Height(), small + 5);

  // A set background fills the whole client area, which is checked at two opposite corners.
  m_static.SetBkColor(RGB(230, 230, 230));
  const QImage shown = GrabControl(m_static);
  EXPECT_EQ(shown.pixel(1, 1), Rgb(RGB(230, 230, 230)));
  EXPECT_EQ(shown.pixel(kRect.Width() - 2, kRect.Height() - 2), Rgb(RGB(230, 230, 230)));
}

TEST_F(FontStaticTest, SetTextShowsTheTextAndRepaintsTheParentUnderIt) {
  Make("");
  EXPECT_TRUE(TextBox().IsRectEmpty());
  // Starting from an empty text, SetText draws the new text and erases once. Setting an empty text
  // again leaves nothing drawn.
  m_static.SetText("Writing");
  EXPECT_EQ(TakeErases(), 1);
  CString text;
  m_static.GetWindowText(text);
  EXPECT_EQ(text, "Writing");
  EXPECT_FALSE(TextBox().IsRectEmpty());
  m_static.SetText("");
  EXPECT_TRUE(TextBox().IsRectEmpty());
}

TEST_F(FontStaticTest, SetTextColorRedrawsInTheNewColour) {
  Make("Text");
  // Each colour change erases once. After the switch to navy, no red pixel is left.
  m_static.SetTextColor(RGB(255, 0, 0));
  EXPECT_EQ(TakeErases(), 1);
  EXPECT_FALSE(FindColour(GrabControl(m_static), RGB(255, 0, 0)).IsRectEmpty());
  m_static.SetTextColor(RGB(0, 0, 128));
  EXPECT_TRUE(FindColour(GrabControl(m_static), RGB(255, 0, 0)).IsRectEmpty());
}

TEST_F(FontStaticTest, ShowNumberSubtractsTheOffsetAndAppendsTheSuffix) {
  Make();
  // With 60 as the third argument and dB as the suffix, ShowNumber writes the value minus 60 and
  // then dB: 48 gives -12dB, 60 gives 0dB, 66 gives 6dB.
  m_static.SetNumberFormat(0, 0, 60, "dB");
  struct Case {
    int value;
    const char* text;
  };
  for (const Case& c : {Case{48, "-12dB"}, Case{60, "0dB"}, Case{66, "6dB"}}) {
    m_static.ShowNumber(c.value);
    CString text;
    m_static.GetWindowText(text);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(FontStaticTest, BlinkingAlternatesRedAndLightAndStoppingLeavesNoTimer) {
  Make("Sync");
  m_static.SetBkColor(RGB(0, 0, 0));
  m_static.SetTextColor(RGB(0, 0, 128));
  // Blinking shows red at once and switches to the light colour only when the 1000 ms timer fires,
  // then returns to red after another period. StopBlink restores the colour set before blinking
  // and stops the timer, so five seconds later the picture is unchanged.
  m_static.StartBlink();
  EXPECT_EQ(m_static.CurrentTextColor(), RGB(255, 0, 0));
  GuiTest::AdvanceTimers(999);
  EXPECT_EQ(m_static.CurrentTextColor(), RGB(255, 0, 0));
  GuiTest::AdvanceTimers(1);
  EXPECT_EQ(m_static.CurrentTextColor(), RGB(250, 250, 250));
  EXPECT_FALSE(FindColour(GrabControl(m_static), RGB(250, 250, 250)).IsRectEmpty());
  GuiTest::AdvanceTimers(1000);
  EXPECT_FALSE(FindColour(GrabControl(m_static), RGB(255, 0, 0)).IsRectEmpty());

  m_static.StopBlink();
  EXPECT_FALSE(m_static.IsBlinking());
  EXPECT_EQ(m_static.CurrentTextColor(), RGB(0, 0, 128));
  // The repaint before capturing makes before hold the steady picture rather than one left over
  // from the last blink step.
  m_static.Invalidate();
  const QImage before = GrabControl(m_static);
  GuiTest::AdvanceTimers(5000);
  EXPECT_EQ(m_static.CurrentTextColor(), RGB(0, 0, 128));
  EXPECT_EQ(GrabControl(m_static), before);
  EXPECT_TRUE(FindColour(before, RGB(255, 0, 0)).IsRectEmpty());
}

TEST_F(FontStaticTest, AMultiLineTextWrapsFromTheLeft) {
  Make("Description: set the output sites that also show their response curve");
  const CRect single = TextBox();
  // m_bMultiLine is a plain field, so nothing repaints until Invalidate. Wrapping then starts at
  // the left edge and adds lines.
  m_static.m_bMultiLine = 1;
  m_static.Invalidate();
  const CRect wrapped = TextBox();
  EXPECT_LE(wrapped.left, 2);
  EXPECT_GT(wrapped.Height(), single.Height() + 5);
}

TEST_F(FontStaticTest, TheReflectedControlColourIsTransparentAndHollow) {
  Make();
  CClientDC dc(&m_static);
  dc.SetBkMode(OPAQUE);
  // The control answers the reflected colour message itself: it switches the DC to a transparent
  // background and returns the stock hollow brush, so the parent shows through.
  const LRESULT brush = m_static.SendMessage(WM_REFLECT_BASE + WM_CTLCOLOR, reinterpret_cast<WPARAM>(&dc), 0);
  EXPECT_EQ(reinterpret_cast<CGdiObject*>(brush), GetStockObject(HOLLOW_BRUSH));
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
}

class TransparentStaticTest : public StaticsTest {
protected:
  // This control is created directly with the given rectangle, and any erases from creation are
  // discarded.
  void Make(const char* text, DWORD style = SS_LEFT, CRect rc = kRect) {
    ASSERT_TRUE(m_static.Create(text, WS_CHILD | WS_VISIBLE | style, rc, &m_page, kStaticId));
    TakeErases();
  }
  CTransparentStatic m_static;
};

TEST_F(TransparentStaticTest, TheStyleGivesTheTextFlags) {
  struct Case {
    DWORD style;
    UINT format;
  };
  // SS_LEFT gives word break alone, and centre and right add their own flag. SS_CENTERIMAGE
  // replaces word break with single line and vertical centre, and 0x80 adds no prefix. 0x4000 and
  // 0x8000 drop word break in favour of word ellipsis with end, path or both ellipses. 0x0C gives
  // no flags, and SS_NOTIFY changes nothing.
  const Case cases[] = {
      {SS_LEFT, DT_WORDBREAK},
      {SS_CENTER, DT_CENTER | DT_WORDBREAK},
      {SS_RIGHT, DT_RIGHT | DT_WORDBREAK},
      {SS_CENTER | SS_CENTERIMAGE, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {0x80, DT_NOPREFIX | DT_WORDBREAK},
      {0x4000, DT_WORD_ELLIPSIS | DT_END_ELLIPSIS},
      {0x8000, DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS},
      {0xC000, DT_WORD_ELLIPSIS | DT_END_ELLIPSIS | DT_PATH_ELLIPSIS},
      {0x0C, 0},  // the left-no-wrap kind
      {SS_NOTIFY, DT_WORDBREAK},
  };
  for (const Case& c : cases) EXPECT_EQ(StaticTextFormat(c.style), c.format) << std::hex << c.style;
}

TEST_F(TransparentStaticTest, SetTextTouchesTheWindowOnlyForANewText) {
  Make("");
  // A new text erases once so the parent repaints under it, while the same text set again touches
  // nothing.
  m_static.SetText("Device version V1.00");
  EXPECT_EQ(TakeErases(), 1);
  const CRect shown = FindNot(GrabControl(m_static), GetSysColor(COLOR_BTNFACE));
  EXPECT_FALSE(shown.IsRectEmpty());
  m_static.SetText("Device version V1.00");
  EXPECT_EQ(TakeErases(), 0);

  // The old text is gone when the new one is drawn: the parent painted the area first.
  m_static.SetText("V");
  EXPECT_EQ(TakeErases(), 1);
  // The single V must span under a third of the earlier text's width, which holds only if the old
  // text was wiped first.
  EXPECT_LT(FindNot(GrabControl(m_static), GetSysColor(COLOR_BTNFACE)).Width(), shown.Width() / 3);
}

TEST_F(TransparentStaticTest, TheTextIsDrawnOverTheParentInItsColour) {
  Make("Status", SS_LEFT);
  m_static.SetTextColor(RGB(255, 0, 0));
  const QImage shown = GrabControl(m_static);
  EXPECT_FALSE(FindColour(shown, RGB(255, 0, 0)).IsRectEmpty());
  // The corner keeps the button face colour, because this control fills no background of its own.
  EXPECT_EQ(shown.pixel(kRect.Width() - 2, kRect.Height() - 2), Rgb(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(TransparentStaticTest, ACentredCentreImageStaticDrawsOneLineInTheMiddle) {
  // In a box 60 pixels high, SS_CENTERIMAGE keeps the long text on one line under 20 pixels tall,
  // centred near y 30.
  Make("A text long enough to need two lines in this field", SS_CENTER | SS_CENTERIMAGE, CRect(20, 20, 120, 80));
  const CRect box = FindNot(GrabControl(m_static), GetSysColor(COLOR_BTNFACE));
  ASSERT_FALSE(box.IsRectEmpty());
  EXPECT_LT(box.Height(), 20);
  EXPECT_NEAR(box.CenterPoint().y, 30, 3);
}

}  // namespace
