/*
 * Tests the bitmap button that picks one of six pictures from its check state, hover and press. It
 * resizes itself to the picture shown and reports hover, clicks and held-press repeats to its
 * parent. Each test creates the button on the fixture's notice page so its notices can be taken
 * and compared. Shown paints first so GetShownBitmap matches the state just set.
 */
#include "SkinControlFixture.h"

#include "controls/FontStatic.h"
#include "controls/XPButton.h"
#include "res/Resource.h"
#include "res/SkinPictures.h"

namespace {

constexpr int kXpButtonId = 5320;
// Checked triple of one size (40 x 22) and an unchecked triple of another (72 x 24).
constexpr UINT kCheckedNormal = IDB_MUTE_OFF, kCheckedHover = IDB_MUTE_OFF_HOVER, kCheckedPressed = IDB_MUTE_ON;
constexpr UINT kUncheckedNormal = IDB_EQMODE_PEQ_EN, kUncheckedHover = IDB_EQMODE_PEQ_HOVER_EN,
               kUncheckedPressed = IDB_EQMODE_GEQ_EN;

class XPButtonTest : public SkinControlTest {
protected:
  // The requested 20 x 10 rectangle does not last: each paint resizes the button to its picture.
  void Make(CXPButton& button, int id = kXpButtonId, CRect rc = CRect(10, 10, 30, 20)) {
    ASSERT_TRUE(button.Create("BY", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, &m_page, id));
  }
  void MakeSixLooks() {
    Make(m_button);
    m_button.SetBitmaps(kCheckedNormal, kCheckedHover, kCheckedPressed, kUncheckedNormal, kUncheckedHover,
                        kUncheckedPressed);
  }
  UINT Shown() {
    m_button.UpdateWindow();
    return m_button.GetShownBitmap();
  }
  CSize Size() {
    CRect rc;
    m_button.GetClientRect(&rc);
    return rc.Size();
  }

  CXPButton m_button;
};

TEST_F(XPButtonTest, TheCheckedStateHoverAndPressPickTheBitmap) {
  MakeSixLooks();
  struct Case {
    BOOL checked, hover, pressed;
    UINT id;
  };
  // Hover needs a move over the button first; a press without hover keeps the normal picture, as
  // the last two cases show.
  const Case cases[] = {
      {1, 0, 0, kCheckedNormal},   {1, 1, 0, kCheckedHover},   {1, 1, 1, kCheckedPressed},
      {0, 0, 0, kUncheckedNormal}, {0, 1, 0, kUncheckedHover}, {0, 1, 1, kUncheckedPressed},
      {1, 0, 1, kCheckedNormal},  // a press before the pointer moved over the button
      {0, 0, 1, kUncheckedNormal},
  };
  for (const Case& c : cases) {
    m_button.SetCheck(c.checked);
    if (c.hover) GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(3, 3));
    if (c.pressed) GuiTest::Mouse(&m_button, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
    EXPECT_EQ(m_button.ChooseBitmap(), c.id) << c.checked << c.hover << c.pressed;
    EXPECT_EQ(Shown(), c.id) << c.checked << c.hover << c.pressed;
    if (c.pressed) GuiTest::Mouse(&m_button, WM_LBUTTONUP, CPoint(3, 3));
    // Moving the pointer off and running pending clears hover, so each case starts unhovered.
    GuiTest::PointerAway(&m_page);
    GuiTest::RunPending();
    EXPECT_FALSE(m_button.IsHover());
  }
}

TEST_F(XPButtonTest, TheButtonStartsCheckedAndTheOwnerAloneChangesIt) {
  Make(m_button);
  // The button starts checked, and a click leaves it checked, so only SetCheck changes the state;
  // the click sends WM_COMMAND with BN_CLICKED, the id and the button's handle.
  EXPECT_TRUE(m_button.GetCheck());
  m_button.SetBitmaps(kCheckedNormal, kCheckedHover, kCheckedPressed, 0, 0, 0);
  EXPECT_EQ(Shown(), kCheckedNormal);
  GuiTest::Click(&m_page, kXpButtonId);
  EXPECT_TRUE(m_button.GetCheck());
  EXPECT_EQ(m_page.Take(WM_COMMAND),
            (std::vector<ControlNotice>{{WM_COMMAND, MAKELONG(kXpButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(m_button.m_hWnd)}}));
  // The hand cursor shows by default; after SetHandCursor(FALSE) a move shows the arrow.
  EXPECT_EQ(GetCursor(), LoadHandCursor());
  m_button.SetHandCursor(FALSE);
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(2, 2));
  EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_ARROW));
}

TEST_F(XPButtonTest, WithOnlyTheCheckedTripleAnUncheckedButtonPaintsNothing) {
  Make(m_button);
  m_button.SetBitmaps(kCheckedNormal, kCheckedHover, kCheckedPressed, 0, 0, 0);
  const QImage checked = GuiTest::Grab(&m_button);
  m_button.SetCheck(FALSE);
  // Unchecked with zero ids the chosen id is 0 and nothing is painted, so the grab still matches
  // the checked picture.
  EXPECT_EQ(Shown(), 0u);
  EXPECT_EQ(GuiTest::Grab(&m_button), checked) << "the old picture stays";
}

TEST_F(XPButtonTest, SettingTheSameCheckPaintsAgain) {
  MakeSixLooks();
  m_button.UpdateWindow();
  {
    // Paints a magenta block straight onto the button, outside its own paint, to see whether the
    // next SetCheck repaints.
    CClientDC dc(&m_button);
    dc.FillSolidRect(0, 0, 5, 5, RGB(255, 0, 255));
  }
  EXPECT_EQ(GuiTest::Grab(&m_button).pixel(2, 2) | 0xFF000000u, 0xFFFF00FFu);
  // SetCheck with the state it already has still repaints, so pixel (2, 2) is back to the
  // picture's colour.
  m_button.SetCheck(TRUE);
  const QImage picture = LoadSkinPicture(kCheckedNormal, PictureType::Bitmap);
  EXPECT_EQ(GuiTest::Grab(&m_button).pixel(2, 2) | 0xFF000000u, picture.pixel(2, 2) | 0xFF000000u);
}

TEST_F(XPButtonTest, EveryPaintTakesTheSizeOfTheBitmapItShows) {
  MakeSixLooks();
  EXPECT_EQ(Shown(), kCheckedNormal);
  // Checked pictures are 40 x 22 and unchecked ones 72 x 24; each change of check resizes the
  // client to the new picture.
  EXPECT_EQ(Size(), CSize(40, 22));
  m_button.SetCheck(FALSE);
  EXPECT_EQ(Size(), CSize(72, 24));
  const QImage shown = GuiTest::Grab(&m_button).convertToFormat(QImage::Format_RGB32);
  const QImage picture = LoadSkinPicture(kUncheckedNormal, PictureType::Bitmap).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, picture) << "after the size change the next paint shows the bitmap at its own size";
  m_button.SetCheck(TRUE);
  EXPECT_EQ(Size(), CSize(40, 22));
}

TEST_F(XPButtonTest, OneHoverNoticePerEntry) {
  MakeSixLooks();
  m_button.EnableHoverNotify(TRUE);
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(3, 3), MK_SHIFT);
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(4, 3));
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(5, 3));
  // Three moves inside give a single notice, carrying the first move's key state (MK_SHIFT) and
  // the control id; leaving and entering again gives one more, with wParam 0.
  EXPECT_EQ(m_page.Take(WM_CTRL_HOVER), (std::vector<ControlNotice>{{WM_CTRL_HOVER, MK_SHIFT, kXpButtonId}}));
  GuiTest::PointerAway(&m_page);
  GuiTest::RunPending();
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(6, 3));
  EXPECT_EQ(m_page.Take(WM_CTRL_HOVER), (std::vector<ControlNotice>{{WM_CTRL_HOVER, 0, kXpButtonId}}));
}

TEST_F(XPButtonTest, TheOwnDisabledLookAndTheOverrideBitmaps) {
  MakeSixLooks();
  m_button.SetDisabledBitmaps(IDB_GAIN_PANEL_EN, IDB_GAIN_PANEL_ZH);
  m_button.SetOverrideBitmaps(IDB_EQMODE_GEQ_ZH, IDB_EQMODE_PEQ_ZH);
  // SetDisabled disables the window and picks the disabled picture by check: the first when
  // checked, the second when unchecked.
  m_button.SetDisabled(TRUE);
  EXPECT_FALSE(m_button.IsWindowEnabled());
  EXPECT_EQ(Shown(), IDB_GAIN_PANEL_EN);
  m_button.SetCheck(FALSE);
  EXPECT_EQ(Shown(), IDB_GAIN_PANEL_ZH);
  m_button.SetDisabled(FALSE);
  EXPECT_TRUE(m_button.IsWindowEnabled());
  // With the override on, the picture depends on the check alone, the second when unchecked and
  // the first when checked, even while the button is hovered or pressed.
  m_button.SetOverride(TRUE);
  EXPECT_TRUE(m_button.GetOverride());
  EXPECT_EQ(Shown(), IDB_EQMODE_PEQ_ZH);
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(3, 3));
  GuiTest::Mouse(&m_button, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
  EXPECT_EQ(Shown(), IDB_EQMODE_PEQ_ZH) << "the override shows while hovered and pressed too";
  GuiTest::Mouse(&m_button, WM_LBUTTONUP, CPoint(3, 3));
  m_button.SetCheck(TRUE);
  EXPECT_EQ(Shown(), IDB_EQMODE_GEQ_ZH);
}

TEST_F(XPButtonTest, RepeatModeCountsTicksFromThePressUntilTheRelease) {
  MakeSixLooks();
  m_button.EnableRepeat(TRUE);
  GuiTest::Mouse(&m_button, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
  // The first tick comes at 80 ms (79 gives none), and lParam counts ticks: 160 ms more gives
  // ticks 2 and 3; release resets the count to 0 and stops them.
  GuiTest::AdvanceTimers(79);
  GuiTest::RunPending();
  EXPECT_TRUE(m_page.Take(WM_XPBTN_REPEAT).empty());
  GuiTest::AdvanceTimers(1);
  GuiTest::RunPending();
  EXPECT_EQ(m_page.Take(WM_XPBTN_REPEAT), (std::vector<ControlNotice>{{WM_XPBTN_REPEAT, kXpButtonId, 1}}));
  GuiTest::AdvanceTimers(160);
  GuiTest::RunPending();
  EXPECT_EQ(m_page.Take(WM_XPBTN_REPEAT),
            (std::vector<ControlNotice>{{WM_XPBTN_REPEAT, kXpButtonId, 2}, {WM_XPBTN_REPEAT, kXpButtonId, 3}}));
  EXPECT_EQ(m_button.GetRepeatCount(), 3);
  GuiTest::Mouse(&m_button, WM_LBUTTONUP, CPoint(3, 3));
  EXPECT_EQ(m_button.GetRepeatCount(), 0);
  GuiTest::AdvanceTimers(400);
  GuiTest::RunPending();
  EXPECT_TRUE(m_page.Take(WM_XPBTN_REPEAT).empty());
}

TEST_F(XPButtonTest, WithoutRepeatModeAHeldButtonPostsNothing) {
  MakeSixLooks();
  GuiTest::Mouse(&m_button, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
  GuiTest::AdvanceTimers(400);
  GuiTest::RunPending();
  EXPECT_TRUE(m_page.Take(WM_XPBTN_REPEAT).empty());
  GuiTest::Mouse(&m_button, WM_LBUTTONUP, CPoint(3, 3));
}

// A page that counts its erasures: each one repaints a part of it.
class CErasingPage : public CWnd {
public:
  // A plain CWnd rather than a notice page, so only its erasures are counted.
  int erasures = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ERASEBKGND) ++erasures;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(XPButtonTest, EveryPaintHasTheParentRepaintTheCompanionLabel) {
  CErasingPage page;
  // The button and the label sit on this page, a child of the fixture page, so its erasures show
  // when the button has its parent repaint.
  ASSERT_TRUE(page.Create("Page", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_page, 1));
  CXPButton button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 30, 20), &page, kXpButtonId));
  CFontStatic label;
  ASSERT_TRUE(label.Create("5", WS_CHILD | WS_VISIBLE, CRect(10, 40, 30, 50), &page, 5280));
  page.UpdateWindow();
  const int before = page.erasures;
  button.SetCheck(TRUE);
  page.UpdateWindow();
  // With no label linked, SetCheck causes no erase of the page.
  EXPECT_EQ(page.erasures, before) << "no label yet";
  // Once the label is linked, the next SetCheck paint makes the page erase exactly once.
  button.SetLabel(&label);
  button.SetCheck(TRUE);
  page.UpdateWindow();
  EXPECT_EQ(page.erasures, before + 1);
}

}  // namespace
