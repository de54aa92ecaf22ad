/*
 * Drives CBitButton on the skin fixture's page and checks what it paints and what it posts. Each
 * test creates the button through Make or subclasses a plain button, gives it pictures, then feeds
 * mouse, timer and visibility events through GuiTest. It then compares the picture id the button
 * reports as shown, grabbed pixels, or the notices the page records. The preset-panel flag is a
 * global that one test changes and TearDown clears.
 */
#include "SkinControlFixture.h"

#include "controls/BitButton.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "res/Resource.h"
#include "res/SkinPictures.h"

namespace {

constexpr int kButtonId = 1001;
// Six distinct pictures of one size: the master mute and the English EQ mode pictures.
constexpr UINT kOffNormal = IDB_MUTE_OFF, kOffHover = IDB_MUTE_OFF_HOVER, kOffPressed = IDB_MUTE_ON;
constexpr UINT kOnNormal = IDB_EQMODE_GEQ_EN, kOnHover = IDB_EQMODE_GEQ_HOVER_EN, kOnPressed = IDB_EQMODE_PEQ_HOVER_EN;

class BitButtonTest : public SkinControlTest {
protected:
  // Defaults to empty text and a small rectangle; ASSERT stops the test if creation fails.
  void Make(CBitButton& button, int id, const char* text = "", CRect rc = CRect(10, 10, 30, 20)) {
    ASSERT_TRUE(button.Create(text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rc, &m_page, id));
  }
  // Two disabled pictures (off, then on) and two alternate ones go on top of the six, all
  // distinct, so each state's picture can be told apart.
  void MakeSixLooks() {
    Make(m_button, kButtonId);
    m_button.SetBitmaps(kOffNormal, kOffHover, kOffPressed, kOnNormal, kOnHover, kOnPressed);
    m_button.SetDisabledBitmaps(IDB_EQMODE_PEQ_ZH, IDB_EQMODE_GEQ_ZH);
    m_button.SetAltBitmaps(IDB_GAIN_PANEL_EN, IDB_GAIN_PANEL_ZH);
  }
  // UpdateWindow forces any pending paint first, so the id reported is the one just painted.
  UINT Shown() {
    m_button.UpdateWindow();
    return m_button.GetShownBitmap();
  }
  void TearDown() override {
    // The preset-panel flag is a global changed by the right-click test; it is zeroed so later
    // tests start from 0.
    g_nFlag[FLAG_PRESET_PANEL] = 0;
    SkinControlTest::TearDown();
  }

  CBitButton m_button;
};

TEST_F(BitButtonTest, SubclassingATemplateButtonMakesItOwnerDrawnWithItsAlignment) {
  struct Case {
    DWORD style;
    int mode;
    UINT align;
  };
  // Push buttons become owner-drawn whatever their alignment bits: 0x100 gives DT_LEFT, 0x200
  // DT_RIGHT and 0x300 DT_CENTER. Check boxes and group boxes stay drawn by the framework, radio
  // buttons get their own mode, and all three keep their button type.
  const Case cases[] = {
      {BS_PUSHBUTTON, CBitButton::DRAW_OWNER, DT_CENTER},
      {BS_DEFPUSHBUTTON | 0x100, CBitButton::DRAW_OWNER, DT_LEFT},
      {BS_PUSHBUTTON | 0x200, CBitButton::DRAW_OWNER, DT_RIGHT},
      {BS_PUSHBUTTON | 0x300, CBitButton::DRAW_OWNER, DT_CENTER},
      {BS_AUTOCHECKBOX, CBitButton::DRAW_FRAMEWORK, DT_CENTER},
      {BS_GROUPBOX, CBitButton::DRAW_FRAMEWORK, DT_CENTER},
      {BS_AUTORADIOBUTTON, CBitButton::DRAW_RADIO, DT_CENTER},
      {BS_OWNERDRAW, CBitButton::DRAW_OWNER, DT_CENTER},  // already owner-drawn: still painted here
  };
  for (const Case& c : cases) {
    CButton templateButton;
    ASSERT_TRUE(templateButton.Create("", WS_CHILD | c.style, CRect(0, 0, 20, 10), &m_page, 3000));
    CBitButton button;
    // Each pass subclasses a fresh template button in place and destroys it at the end, so only
    // one template exists at a time.
    ASSERT_TRUE(button.SubclassWindow(templateButton.m_hWnd));
    EXPECT_EQ(button.GetDrawMode(), c.mode) << std::hex << c.style;
    EXPECT_EQ(button.GetStyleAlign(), c.align) << std::hex << c.style;
    if (c.mode == CBitButton::DRAW_OWNER) EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    else EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, c.style & BS_TYPEMASK);
    button.DestroyWindow();
  }
}

TEST_F(BitButtonTest, EachStateShowsItsPicture) {
  MakeSixLooks();
  struct Case {
    BOOL on, hover, pressed, alt, disabled;
    UINT id;
  };
  // Hovered and pressed looks need the pointer over the button; pressed with hover off shows
  // normal. The alternate pictures show only without hover, so on, hover and alt gives the on
  // hover picture. Disabled wins over pressed and alt.
  const Case cases[] = {
      {0, 0, 0, 0, 0, kOffNormal},        {0, 1, 0, 0, 0, kOffHover},       {0, 1, 1, 0, 0, kOffPressed},
      {0, 0, 1, 0, 0, kOffNormal},  // pressed with the pointer elsewhere
      {1, 0, 0, 0, 0, kOnNormal},         {1, 1, 0, 0, 0, kOnHover},        {1, 1, 1, 0, 0, kOnPressed},
      {0, 0, 0, 1, 0, IDB_GAIN_PANEL_EN}, {1, 0, 0, 1, 0, IDB_GAIN_PANEL_ZH}, {1, 1, 0, 1, 0, kOnHover},
      {0, 1, 1, 0, 1, IDB_EQMODE_PEQ_ZH}, {1, 0, 0, 1, 1, IDB_EQMODE_GEQ_ZH},
  };
  for (const Case& c : cases) {
    m_button.SetOn(c.on);
    m_button.SetHover(c.hover);
    m_button.SetAltLook(c.alt);
    // A real mouse-down sets the pressed state. Hover is then set again, so the case's value
    // decides rather than whatever the press left.
    if (c.pressed) GuiTest::Mouse(&m_button, WM_LBUTTONDOWN, CPoint(2, 2), MK_LBUTTON);
    m_button.SetHover(c.hover);
    // The choice is checked directly, then again through painting with the window disabled as the
    // case asks.
    EXPECT_EQ(m_button.ChooseBitmap(c.disabled), c.id) << c.on << c.hover << c.pressed << c.alt << c.disabled;
    m_button.EnableWindow(!c.disabled);
    EXPECT_EQ(Shown(), c.id) << c.on << c.hover << c.pressed << c.alt << c.disabled;
    m_button.EnableWindow(TRUE);
    // The release goes to a point far outside the button, so it does not become a click.
    if (c.pressed) GuiTest::Mouse(&m_button, WM_LBUTTONUP, CPoint(200, 200));
  }
}

TEST_F(BitButtonTest, OnPicturesOfZeroTakeTheOffOnes) {
  Make(m_button, kButtonId);
  // Zero on pictures fall back to the off ones of the same state: on shows the off normal picture,
  // and on with hover shows the off hover picture.
  m_button.SetBitmaps(kOffNormal, kOffHover, kOffPressed, 0, 0, 0);
  m_button.SetOn(TRUE);
  EXPECT_EQ(Shown(), kOffNormal);
  m_button.SetHover(TRUE);
  EXPECT_EQ(Shown(), kOffHover);
  // Once an on normal picture exists, it is shown even while hovered, instead of the off hover
  // one.
  m_button.SetOnBitmaps(kOnNormal);
  EXPECT_EQ(Shown(), kOnNormal);
}

TEST_F(BitButtonTest, TheButtonTakesThePictureSizeAndFillsWithTheFaceWithoutOne) {
  Make(m_button, kButtonId);
  // With no picture the shown id is 0, and the client area is filled with the system button face
  // colour.
  EXPECT_EQ(Shown(), 0u);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The top byte is forced to 0xFF, so only the colour is compared.
  EXPECT_EQ(GuiTest::Grab(&m_button).pixel(3, 3) | 0xFF000000u, qRgb(GetRValue(face), GetGValue(face), GetBValue(face)));
  m_button.SetBitmaps(kOffNormal, kOffHover, kOffPressed, 0, 0, 0);
  const QImage picture = LoadSkinPicture(kOffNormal, PictureType::Bitmap);
  const QImage shown = GuiTest::Grab(&m_button);
  CRect rc;
  m_button.GetClientRect(&rc);
  // Setting a picture resizes the button to that picture, and a sampled pixel matches it.
  EXPECT_EQ(rc, CRect(0, 0, picture.width(), picture.height()));
  EXPECT_EQ(shown.pixel(20, 11) | 0xFF000000u, picture.pixel(20, 11) | 0xFF000000u);
  // An id with no picture behind it shows nothing again.
  m_button.SetBitmaps(IDB_TEST_MISSING, 0, 0, 0, 0, 0);
  EXPECT_EQ(Shown(), 0u);
}

TEST_F(BitButtonTest, TextIsDrawnInEitherLanguageAndAnEmptyTextDrawsNothingAlsoDisabled) {
  struct Case {
    const char* text;
    BOOL disabled;
    bool drawn;
  };
  const Case cases[] = {
      {"", FALSE, false}, {"", TRUE, false}, {"OFF", FALSE, true}, {"OFF", TRUE, true},
      {"关闭", FALSE, true}, {"关闭", TRUE, true},
  };
  for (const Case& c : cases) {
    CBitButton button;
    Make(button, kButtonId + 1, c.text);
    button.SetBitmaps(kOffNormal, kOffHover, kOffPressed, 0, 0, 0);
    // The disabled pictures equal the normal one and the text is red, so the grab equals the bare
    // picture unless text was drawn.
    button.SetDisabledBitmaps(kOffNormal, kOffNormal);
    button.SetTextColors(RGB(255, 0, 0), 0, 0, 0, 0, 0);
    button.SetDisabledTextColor(RGB(255, 0, 0));
    button.EnableWindow(!c.disabled);
    const QImage shown = GuiTest::Grab(&button).convertToFormat(QImage::Format_RGB32);
    const QImage picture = LoadSkinPicture(kOffNormal, PictureType::Bitmap).convertToFormat(QImage::Format_RGB32);
    // Any text, English or Chinese, enabled or disabled, changes the picture; an empty text leaves
    // it untouched.
    EXPECT_EQ(shown != picture, c.drawn) << c.text << " disabled " << c.disabled;
    button.DestroyWindow();
  }
}

TEST_F(BitButtonTest, APressThenMovingOffShowsTheNormalLookAndTheClickDoesNotToggle) {
  MakeSixLooks();
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(5, 5));
  EXPECT_EQ(Shown(), kOffHover);
  GuiTest::Mouse(&m_button, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
  EXPECT_EQ(Shown(), kOffPressed);
  // Moving off with the button still held clears the hover and shows the normal look instead of
  // the pressed one.
  GuiTest::Mouse(&m_page, WM_MOUSEMOVE, CPoint(300, 250), MK_LBUTTON);
  EXPECT_FALSE(m_button.IsHover());
  EXPECT_EQ(Shown(), kOffNormal);
  // The release outside produces no click. A later real click posts one BN_CLICKED with the
  // button's handle and does not switch the button on.
  GuiTest::Mouse(&m_page, WM_LBUTTONUP, CPoint(300, 250));
  m_page.notices.clear();
  GuiTest::Click(&m_page, kButtonId);
  EXPECT_FALSE(m_button.IsOn());
  EXPECT_EQ(m_page.Take(WM_COMMAND),
            (std::vector<ControlNotice>{{WM_COMMAND, MAKELONG(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(m_button.m_hWnd)}}));
  EXPECT_EQ(GetCursor(), LoadHandCursor());
}

TEST_F(BitButtonTest, HoverNoticesCarryTheKeysAndTheControlId) {
  MakeSixLooks();
  m_button.EnableHoverNotify(TRUE);
  // The same point twice posts only once. Each notice carries the key state and then the control
  // id.
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(4, 4), MK_CONTROL);
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(4, 4), MK_CONTROL);
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(5, 4));
  EXPECT_EQ(m_page.Take(WM_CTRL_HOVER), (std::vector<ControlNotice>{{WM_CTRL_HOVER, MK_CONTROL, kButtonId}, {WM_CTRL_HOVER, 0, kButtonId}}));
}

TEST_F(BitButtonTest, TheGroupButtonTellsSingleDoubleAndRightClicksApart) {
  Make(m_button, IDC_GROUP_BUTTON);
  // A single click's notice carries WM_LBUTTONDOWN and 0.
  const ControlNotice single{WM_GROUPBTN_CLICK, WM_LBUTTONDOWN, 0};
  GuiTest::Click(&m_page, IDC_GROUP_BUTTON);
  // A single click is held for 200 ms of timer time: nothing at 199, one notice at 200, and
  // nothing later.
  GuiTest::AdvanceTimers(199);
  EXPECT_TRUE(m_page.Take(WM_GROUPBTN_CLICK).empty());
  GuiTest::AdvanceTimers(1);
  EXPECT_EQ(m_page.Take(WM_GROUPBTN_CLICK), (std::vector<ControlNotice>{single}));
  GuiTest::AdvanceTimers(1000);
  EXPECT_TRUE(m_page.Take(WM_GROUPBTN_CLICK).empty());

  // A double click posts only the double-click notice, never the single one.
  GuiTest::DoubleClick(&m_page, IDC_GROUP_BUTTON);
  GuiTest::AdvanceTimers(1000);
  EXPECT_EQ(m_page.Take(WM_GROUPBTN_CLICK), (std::vector<ControlNotice>{{WM_GROUPBTN_CLICK, WM_LBUTTONDBLCLK, 0}}));

  // A right click is posted at once, without the wait.
  GuiTest::Click(&m_page, IDC_GROUP_BUTTON, true);
  EXPECT_EQ(m_page.Take(WM_GROUPBTN_CLICK), (std::vector<ControlNotice>{{WM_GROUPBTN_CLICK, WM_RBUTTONDOWN, 0}}));

  // A second press after the single click fired still counts as a double click.
  GuiTest::Click(&m_page, IDC_GROUP_BUTTON);
  GuiTest::AdvanceTimers(200);
  GuiTest::Mouse(&m_button, WM_LBUTTONDBLCLK, CPoint(2, 2), MK_LBUTTON);
  GuiTest::Mouse(&m_button, WM_LBUTTONUP, CPoint(2, 2));
  // The delayed single notice and the following double-click notice both arrive, in that order.
  EXPECT_EQ(m_page.Take(WM_GROUPBTN_CLICK), (std::vector<ControlNotice>{single, {WM_GROUPBTN_CLICK, WM_LBUTTONDBLCLK, 0}}));
}

TEST_F(BitButtonTest, OtherButtonsReportNoGroupClicks) {
  Make(m_button, 2829);
  GuiTest::Click(&m_page, 2829);
  GuiTest::Click(&m_page, 2829, true);
  GuiTest::AdvanceTimers(500);
  // With another id, neither click leaves anything in the page's record, even after the group
  // button's delay has passed.
  EXPECT_TRUE(m_page.TakeAll().empty());
}

TEST_F(BitButtonTest, PresetButtonsReportARightClickOnlyInThePresetPanel) {
  struct Case {
    int id;
    INT_PTR flag;
    bool posted;
  };
  // Right clicks are posted only with the flag at exactly 1 and only for ids 2822, 2819 and 2824.
  // The other ids, and flag values 0 and 2, post nothing, and the left click adds nothing either.
  const Case cases[] = {
      {2822, 0, false}, {2822, 1, true}, {2819, 1, true}, {2824, 1, true},
      {2818, 1, false}, {2825, 1, false}, {2822, 2, false},
  };
  for (const Case& c : cases) {
    CBitButton button;
    Make(button, c.id);
    g_nFlag[FLAG_PRESET_PANEL] = c.flag;
    GuiTest::Click(&m_page, c.id, true);
    GuiTest::Click(&m_page, c.id);
    // The notice carries WM_RBUTTONDOWN and the button's id.
    const auto expected = c.posted ? std::vector<ControlNotice>{{WM_BTN_RCLICK, WM_RBUTTONDOWN, c.id}} : std::vector<ControlNotice>{};
    EXPECT_EQ(m_page.TakeAll(), expected) << c.id << " flag " << c.flag;
    button.DestroyWindow();
  }
}

TEST_F(BitButtonTest, LinkedButtonsFollowTheHoverWhileThisButtonIsOff) {
  MakeSixLooks();
  CBitButton left, right;
  Make(left, 2001, "", CRect(100, 10, 120, 20));
  Make(right, 2002, "", CRect(200, 10, 220, 20));
  m_button.LinkButtons(&left, &right);
  // Hovering an off button marks both linked buttons hovered.
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(3, 3));
  EXPECT_TRUE(left.IsHover());
  EXPECT_TRUE(right.IsHover());
  m_button.SetOn(TRUE);
  EXPECT_TRUE(left.IsHover());  // switching on leaves them
  GuiTest::PointerAway(&m_page);
  EXPECT_FALSE(m_button.IsHover());
  EXPECT_TRUE(left.IsHover());  // an on button does not pass its hover on
  // Switching off clears the hover on both linked buttons, which had stayed set while the button
  // was on.
  m_button.SetOn(FALSE);
  EXPECT_FALSE(left.IsHover());
  EXPECT_FALSE(right.IsHover());
}

TEST_F(BitButtonTest, HidingDropsTheLinksAndShowingDoesNotRestoreThem) {
  MakeSixLooks();
  CBitButton left;
  Make(left, 2001, "", CRect(100, 10, 120, 20));
  m_button.LinkButtons(&left, nullptr);
  // The links survive a show, but a hide drops them. A later show does not bring them back, so
  // UpdateLinkedHover reaches nobody.
  m_button.ShowWindow(SW_SHOW);
  EXPECT_EQ(m_button.GetLinked(0), &left);
  m_button.ShowWindow(SW_HIDE);
  EXPECT_FALSE(m_button.IsWindowVisible());
  m_button.ShowWindow(SW_SHOW);
  EXPECT_EQ(m_button.GetLinked(0), nullptr);
  m_button.UpdateLinkedHover(TRUE);
  EXPECT_FALSE(left.IsHover());
}

TEST_F(BitButtonTest, TheOwnersValueStaysWithTheButton) {
  Make(m_button, kButtonId);
  // A new button holds -1 until its owner sets a value.
  EXPECT_EQ(m_button.GetUserData(), -1);
  m_button.SetUserData(7);
  EXPECT_EQ(m_button.GetUserData(), 7);
}

}  // namespace
