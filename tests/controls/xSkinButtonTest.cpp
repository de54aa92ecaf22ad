/*
 * Tests CxSkinButton placed on a pattern page. Each test builds buttons with Make, may skin them
 * through SetSkinBitmaps, and drives them with synthetic mouse, key and timer input. It then
 * checks the bitmap the button chose, its pixel colours, its window shape, its check state and the
 * notices the page recorded. SetUp installs a picture loader that serves two bitmaps built in
 * memory and passes every other request to the real skin pictures. This lets tests use an
 * all-white mask and a two-colour tile. The pattern page is created in SetUp before any Make,
 * because every button is created as its child.
 */
#include "PatternPage.h"

#include "controls/xSkinButton.h"
#include "res/DialogTemplates.h"
#include "res/Menus.h"
#include "res/ResourceButtons.h"
#include "res/SkinPictures.h"
#include "res/StringTable.h"

namespace {

// Default control id for Make; the double-click and repeat notices are expected to carry it.
constexpr int kSkinButtonId = 1781;
constexpr UINT IDB_TEST_WHITE_MASK = 64101;  // 64 x 24, all white
constexpr UINT IDB_TEST_TILE = 64102;        // 10 x 6, left half red, right half blue
// Both halves in ARGB with full alpha, so grabbed pixels are compared after OR-ing 0xFF000000 into
// them.
constexpr QRgb kTileLeft = 0xFFFF0000, kTileRight = 0xFF0000FF;

// Builds the two test ids as bitmaps in memory and hands any other id or type to LoadSkinPicture;
// the white mask takes the skin size, so it fits a button of Make's default size.
QImage SkinTestPicture(UINT id, PictureType type) {
  if (type == PictureType::Bitmap && id == IDB_TEST_WHITE_MASK) {
    QImage image(SKINBTN_WIDTH, SKINBTN_HEIGHT, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
  }
  if (type == PictureType::Bitmap && id == IDB_TEST_TILE) {
    QImage image(10, 6, QImage::Format_RGB32);
    image.fill(kTileRight);
    // Painting columns 0 to 4 red over the blue fill gives two five-pixel halves, so in a tiled
    // face any x with x mod 10 below 5 is red.
    QPainter(&image).fillRect(0, 0, 5, 6, QColor::fromRgb(kTileLeft));
    return image;
  }
  return LoadSkinPicture(id, type);
}

class xSkinButtonTest : public SkinControlTest {
protected:
  void SetUp() override {
    SkinControlTest::SetUp();
    // After this, SetSkinBitmaps with an IDB_TEST_* id goes through SkinTestPicture; dialogs,
    // strings and menus keep their usual tables.
    AfxSetResourceTables(ResourceTables{&FindDialogTemplate, &SkinTestPicture, &LoadResString, &FindMenuTemplate});
    // The pattern covers 400 x 300, so every button rectangle used here lies on it and
    // PatternUnder can give what should show through cut-away pixels.
    ASSERT_TRUE(m_pattern.Create("Pattern", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_page, 1));
  }
  // The default rectangle is the skin size placed at (40, 16), so normal draw mode finds it
  // already at the mask's size.
  void Make(CxSkinButton& button, int id = kSkinButtonId, DWORD style = BS_PUSHBUTTON,
            CRect rc = CRect(40, 16, 40 + SKINBTN_WIDTH, 16 + SKINBTN_HEIGHT), const char* caption = "") {
    ASSERT_TRUE(button.Create(caption, WS_CHILD | WS_VISIBLE | style, rc, &m_pattern, id));
  }
  // How many pixels of the button have exactly the colour.
  int Count(CxSkinButton& button, COLORREF colour) {
    // RGB32 makes pixel() return 0xFFRRGGBB; the COLORREF is rebuilt channel by channel because it
    // keeps red in its low byte.
    const QImage shown = GuiTest::Grab(&button).convertToFormat(QImage::Format_RGB32);
    const QRgb rgb = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) n += shown.pixel(x, y) == rgb;
    return n;
  }
  // Sets all seven skin ids with draw mode 1 and no margin; a test can pass 0 as disabled to
  // exercise the fallback, or swap the mask.
  void Skin(CxSkinButton& button, UINT disabled = IDB_SKINBTN_DISABLED, UINT mask = IDB_SKINBTN_MASK, short mode = 1) {
    button.SetSkinBitmaps(IDB_SKINBTN_NORMAL, IDB_SKINBTN_PRESSED, IDB_SKINBTN_HOVER, disabled, IDB_SKINBTN_FOCUS, mask,
                          mode, 0, 0);
  }
  // UpdateWindow runs any pending paint first, so the id read back belongs to the state just set
  // rather than to an earlier paint.
  UINT Shown(CxSkinButton& button) {
    button.UpdateWindow();
    return button.GetShownBitmap();
  }
  // Window rectangle turned into pattern client coordinates, the form PatternUnder takes to cut
  // out the matching background.
  CRect PlaceOf(CxSkinButton& button) {
    CRect rc;
    button.GetWindowRect(&rc);
    m_pattern.ScreenToClient(&rc);
    return rc;
  }

  CPatternPage m_pattern;
};

TEST_F(xSkinButtonTest, TheKindComesFromTheStyleAndEveryKindIsOwnerDrawn) {
  struct Case {
    DWORD style;
    int kind;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, CxSkinButton::KIND_PUSH},    {BS_DEFPUSHBUTTON, CxSkinButton::KIND_PUSH},
      {BS_AUTOCHECKBOX, CxSkinButton::KIND_CHECK}, {BS_GROUPBOX, CxSkinButton::KIND_CHECK},
      {BS_AUTORADIOBUTTON, CxSkinButton::KIND_RADIO},
      {BS_OWNERDRAW, CxSkinButton::KIND_PUSH},  // an owner-drawn template button stays a push button
  };
  for (const Case& c : cases) {
    CxSkinButton button;
    Make(button, kSkinButtonId, c.style);
    EXPECT_EQ(button.GetKind(), c.kind) << std::hex << c.style;
    // Whatever kind is kept, the window's own button type becomes BS_OWNERDRAW, so the control
    // paints itself.
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW) << std::hex << c.style;
    button.DestroyWindow();
  }
}

TEST_F(xSkinButtonTest, TheDrawModeIsLimitedAndANegativeMarginIsNone) {
  struct Case {
    short mode, margin;
    short keptMode, keptMargin;
  };
  // Modes 0 to 2 are kept, 3 is cut to 2 and -4 raised to 0; any negative margin is kept as 0.
  const Case cases[] = {{0, 2, 0, 2}, {1, 0, 1, 0}, {2, 3, 2, 3}, {3, -1, 2, 0}, {-4, -5, 0, 0}};
  for (const Case& c : cases) {
    CxSkinButton button;
    Make(button);
    // Only a normal bitmap and no mask are given, so the case depends on the mode and margin
    // arguments alone.
    button.SetSkinBitmaps(IDB_SKINBTN_NORMAL, 0, 0, 0, 0, 0, c.mode, 0, c.margin);
    EXPECT_EQ(button.GetDrawMode(), c.keptMode) << c.mode;
    EXPECT_EQ(button.GetMargin(), c.keptMargin) << c.margin;
    button.DestroyWindow();
  }
}

TEST_F(xSkinButtonTest, EachLookShowsItsBitmapAndADisabledIdOfZeroTakesTheNormalOne) {
  CxSkinButton button;
  Make(button);
  Skin(button);
  EXPECT_EQ(Shown(button), IDB_SKINBTN_NORMAL);
  button.SetFocus();
  EXPECT_EQ(Shown(button), IDB_SKINBTN_FOCUS);
  // (30, 12) lies inside the 64 x 24 default rectangle.
  GuiTest::Mouse(&button, WM_MOUSEMOVE, CPoint(30, 12));
  EXPECT_TRUE(button.IsHover());
  EXPECT_EQ(Shown(button), IDB_SKINBTN_HOVER);
  GuiTest::Mouse(&button, WM_LBUTTONDOWN, CPoint(30, 12), MK_LBUTTON);
  EXPECT_FALSE(button.IsHover()) << "a press ends the hover look";
  EXPECT_EQ(Shown(button), IDB_SKINBTN_PRESSED);
  // The button is released before it is disabled, so the pushed look does not carry into the
  // disabled check.
  GuiTest::Mouse(&button, WM_LBUTTONUP, CPoint(30, 12));
  button.EnableWindow(FALSE);
  EXPECT_EQ(Shown(button), IDB_SKINBTN_DISABLED);
  // Reskinned while disabled, with the disabled id 0.
  Skin(button, 0);
  EXPECT_EQ(Shown(button), IDB_SKINBTN_NORMAL);
  button.EnableWindow(TRUE);
  // All ids zero leave the button no bitmap at all.
  button.SetSkinBitmaps(0, 0, 0, 0, 0, 0, 1, 0, 0);
  EXPECT_EQ(Shown(button), 0u) << "without bitmaps the face colour";
}

TEST_F(xSkinButtonTest, TheCaptionTakesTheHoverColourWhileHoveredAndIsEmbossedWhileDisabled) {
  CxSkinButton button;
  // No skin here, and a 100 x 30 rectangle leaves room for the caption.
  Make(button, kSkinButtonId, BS_PUSHBUTTON, CRect(40, 16, 140, 46), "WWW");
  const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0);
  // The return value is the previous caption colour, black before any call.
  EXPECT_EQ(button.SetCaptionColor(blue), RGB(0, 0, 0));
  EXPECT_GT(Count(button, blue), 0);
  EXPECT_EQ(Count(button, red), 0);
  // The hover colour expected is red, although no hover colour was set.
  GuiTest::Mouse(&button, WM_MOUSEMOVE, CPoint(50, 15));
  EXPECT_GT(Count(button, red), 0);
  EXPECT_EQ(Count(button, blue), 0);
  // The pointer leaves, and pending events are run so the hover has ended before the button is
  // disabled.
  GuiTest::PointerAway(&m_page);
  GuiTest::RunPending();
  button.EnableWindow(FALSE);
  EXPECT_EQ(Count(button, blue), 0);
  // A disabled caption is expected in the gray-text colour plus the highlight colour of the
  // emboss.
  EXPECT_GT(Count(button, GetSysColor(COLOR_GRAYTEXT)), 0);
  EXPECT_GT(Count(button, GetSysColor(COLOR_BTNHIGHLIGHT)), 0);
}

TEST_F(xSkinButtonTest, TheMaskCutsTheShapeAndLetsThePageShowWhereItIsWhite) {
  CxSkinButton button;
  Make(button);
  Skin(button);
  const QImage mask = LoadSkinPicture(IDB_SKINBTN_MASK, PictureType::Bitmap);
  ASSERT_NE(button.GetShape(), nullptr);
  const QRegion& shape = button.GetShape()->Region();
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      ASSERT_EQ(shape.contains(QPoint(x, y)), (mask.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) << x << "," << y;
  const QImage shown = GuiTest::Grab(&button).convertToFormat(QImage::Format_RGB32);
  const QImage face = LoadSkinPicture(IDB_SKINBTN_NORMAL, PictureType::Bitmap).convertToFormat(QImage::Format_RGB32);
  const QImage page = PatternUnder(PlaceOf(button));
  // The centre shows the normal face, while the corners (0, 0) and (63, 23) are expected to show
  // the page through the mask.
  EXPECT_EQ(shown.pixel(32, 12), face.pixel(32, 12));
  EXPECT_EQ(shown.pixel(0, 0), page.pixel(0, 0));
  EXPECT_EQ(shown.pixel(63, 23), page.pixel(63, 23));
}

TEST_F(xSkinButtonTest, AnAllWhiteMaskGivesAnEmptyShapeAndTheButtonShowsNothing) {
  CxSkinButton button;
  Make(button);
  Skin(button, IDB_SKINBTN_DISABLED, IDB_TEST_WHITE_MASK);
  ASSERT_NE(button.GetShape(), nullptr);
  EXPECT_TRUE(button.GetShape()->Region().isEmpty());
  const QImage shown = GuiTest::Grab(&button).convertToFormat(QImage::Format_RGB32);
  // A largest channel difference of zero means every grabbed pixel equals the page beneath.
  EXPECT_EQ(MaxChannelDifference(shown, PatternUnder(PlaceOf(button))), 0);
}

TEST_F(xSkinButtonTest, NormalModeTakesTheMasksSizeAndTileModeRepeatsTheBitmap) {
  CxSkinButton button;
  // Created at 25 x 13; draw mode 0 must resize it to the mask's 64 x 24.
  Make(button, kSkinButtonId, BS_PUSHBUTTON, CRect(40, 16, 65, 29));
  Skin(button, 0, IDB_SKINBTN_MASK, 0);
  CRect rc;
  button.GetClientRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(SKINBTN_WIDTH, SKINBTN_HEIGHT));
  // The shape cut by the mask is dropped so the shrunk 25 x 13 window is painted whole in tile
  // mode.
  button.SetWindowRgn(nullptr, FALSE);
  button.MoveWindow(40, 16, 25, 13);
  button.SetSkinBitmaps(IDB_TEST_TILE, 0, 0, 0, 0, 0, 2, 0, 0);
  const QImage shown = GuiTest::Grab(&button);
  // Pixel (2, 1) is at offset 2 of the first tile, so it is red; (22, 1) is at offset 2 of the
  // third tile, which starts at x = 20 and is cut at x = 25; (17, 10) is at offset 7 of the second
  // row of tiles, so it is blue.
  EXPECT_EQ(shown.pixel(2, 1) | 0xFF000000u, kTileLeft);
  EXPECT_EQ(shown.pixel(22, 1) | 0xFF000000u, kTileLeft) << "the third tile, cut at the edge";
  EXPECT_EQ(shown.pixel(17, 10) | 0xFF000000u, kTileRight);
}

TEST_F(xSkinButtonTest, CheckingARadioButtonUnchecksTheOthersOfItsGroupOnly) {
  CxSkinButton a, b, c, other;
  // WS_GROUP on a starts the group a, b, c; WS_GROUP on other starts a second group.
  Make(a, 2001, BS_AUTORADIOBUTTON | WS_GROUP, CRect(10, 10, 30, 20));
  Make(b, 2002, BS_AUTORADIOBUTTON, CRect(40, 10, 60, 20));
  Make(c, 2003, BS_AUTORADIOBUTTON, CRect(70, 10, 90, 20));
  Make(other, 2004, BS_AUTORADIOBUTTON | WS_GROUP, CRect(100, 10, 120, 20));
  // other is checked first so the test can show that a different group is left alone.
  other.SendMessage(BM_SETCHECK, TRUE);
  GuiTest::Click(&m_pattern, 2001);
  GuiTest::RunPending();
  EXPECT_TRUE(a.SendMessage(BM_GETCHECK));
  c.SendMessage(BM_SETCHECK, TRUE);
  // c's check reaches its partners only through posted messages, so a still reads checked until
  // they are run.
  EXPECT_TRUE(a.IsChecked()) << "the partners hear it when the posted messages arrive";
  GuiTest::RunPending();
  EXPECT_FALSE(a.IsChecked());
  EXPECT_FALSE(b.IsChecked());
  EXPECT_TRUE(c.IsChecked());
  EXPECT_TRUE(other.IsChecked());
  // A click on b moves the check within the group again.
  GuiTest::Click(&m_pattern, 2002);
  GuiTest::RunPending();
  EXPECT_TRUE(b.IsChecked());
  EXPECT_FALSE(c.IsChecked());
}

TEST_F(xSkinButtonTest, TheSpaceBarTogglesACheckBoxWhichTheMouseLeavesAlone) {
  CxSkinButton box, push;
  Make(box, 2001, BS_AUTOCHECKBOX);
  Skin(box);
  // The push button sits apart at (200, 100), clear of the box.
  Make(push, 2002, BS_PUSHBUTTON, CRect(200, 100, 220, 110));
  // A mouse click does not change the box's check; only the space bar does below.
  GuiTest::Click(&m_pattern, 2001);
  EXPECT_FALSE(box.IsChecked());
  GuiTest::Key(&box, VK_SPACE);
  EXPECT_TRUE(box.IsChecked());
  // With the skin set, the checked state shows the pressed bitmap.
  EXPECT_EQ(Shown(box), IDB_SKINBTN_PRESSED) << "a checked button shows pressed";
  GuiTest::Key(&box, VK_SPACE);
  EXPECT_FALSE(box.IsChecked());
  // BM_SETCHECK is sent but BM_GETCHECK still reports unchecked for a push button.
  push.SendMessage(BM_SETCHECK, TRUE);
  EXPECT_FALSE(push.SendMessage(BM_GETCHECK)) << "a push button stays unchecked";
}

TEST_F(xSkinButtonTest, DraggingOutOfAPressedButtonClearsThePushedLookAndBackSetsIt) {
  CxSkinButton button;
  Make(button);
  // Mask 0 leaves no shape, so presses anywhere in the rectangle count.
  Skin(button, IDB_SKINBTN_DISABLED, 0);
  GuiTest::Mouse(&button, WM_LBUTTONDOWN, CPoint(30, 12), MK_LBUTTON);
  EXPECT_EQ(Shown(button), IDB_SKINBTN_PRESSED);
  // (300, 250) is far outside the button, which spans 40 to 104 and 16 to 40 in page coordinates.
  GuiTest::Mouse(&m_pattern, WM_MOUSEMOVE, CPoint(300, 250), MK_LBUTTON);
  EXPECT_FALSE(button.GetState() & BST_PUSHED);
  EXPECT_EQ(Shown(button), IDB_SKINBTN_FOCUS) << "the press gave it the focus";
  // (50, 20) lies inside the button again.
  GuiTest::Mouse(&m_pattern, WM_MOUSEMOVE, CPoint(50, 20), MK_LBUTTON);
  EXPECT_TRUE(button.GetState() & BST_PUSHED);
  EXPECT_EQ(Shown(button), IDB_SKINBTN_PRESSED);
  GuiTest::Mouse(&m_pattern, WM_MOUSEMOVE, CPoint(300, 250), MK_LBUTTON);
  // Notices from the press and drag are dropped, so only those from the release are checked.
  m_pattern.notices.clear();
  GuiTest::Mouse(&m_pattern, WM_LBUTTONUP, CPoint(300, 250));
  EXPECT_TRUE(m_pattern.Take(WM_COMMAND).empty()) << "released outside: no click";
}

// Clearing the check ends a tracked press and unchecks; cancelling the tracking ends the press and
// gives the mouse back, keeping the check. Either way the caption loses the colour of a press.
TEST_F(xSkinButtonTest, ClearingTheCheckOrCancellingTheTrackingEndsAPress) {
  // op points at the member under test; checked and captured hold the state expected right after
  // it.
  struct Case {
    const char* name;
    void (CxSkinButton::*op)();
    bool checked, captured;
  };
  const Case cases[] = {{"clear the check", &CxSkinButton::ClearCheck, false, true},
                        {"cancel the tracking", &CxSkinButton::CancelTracking, true, false}};
  const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CxSkinButton box;
    Make(box, 2001, BS_AUTOCHECKBOX, CRect(40, 16, 140, 46), "WWW");
    box.SetCaptionColor(blue);
    // The box is checked by the space bar first, because the mouse leaves the check alone.
    GuiTest::Key(&box, VK_SPACE);
    ASSERT_TRUE(box.IsChecked());
    // The press makes the box capture the mouse and track the press.
    GuiTest::Mouse(&box, WM_LBUTTONDOWN, CPoint(50, 15), MK_LBUTTON);
    ASSERT_EQ(CWnd::GetCapture(), &box);
    ASSERT_GT(Count(box, red), 0) << "a tracked press shows the hover colour";
    (box.*c.op)();
    EXPECT_EQ(box.IsChecked() != FALSE, c.checked);
    EXPECT_EQ(CWnd::GetCapture() == &box, c.captured);
    EXPECT_EQ(Count(box, red), 0);
    EXPECT_GT(Count(box, blue), 0);
    // Any capture left is released and the input state forgotten, so the next case starts without
    // a press.
    if (CWnd::GetCapture() == &box) ReleaseCapture();
    GuiTest::ForgetInput();
  }
}

TEST_F(xSkinButtonTest, ADoubleClickCountsAsAnotherPress) {
  CxSkinButton button;
  Make(button);
  // Expected to yield two clicks: the first click and the double click that follows it.
  GuiTest::DoubleClick(&m_pattern, kSkinButtonId);
  const LPARAM hwnd = reinterpret_cast<LPARAM>(button.m_hWnd);
  // wParam packs the id in its low word and BN_CLICKED in its high word; lParam is the button's
  // window handle.
  const ControlNotice click{WM_COMMAND, MAKELONG(kSkinButtonId, BN_CLICKED), hwnd};
  EXPECT_EQ(m_pattern.Take(WM_COMMAND), (std::vector<ControlNotice>{click, click}));
}

TEST_F(xSkinButtonTest, RepeatModePostsItsValueWhileHeld) {
  CxSkinButton button;
  Make(button);
  // 7 is the value each repeat notice carries as its lParam.
  button.EnableRepeat(7);
  GuiTest::Mouse(&button, WM_LBUTTONDOWN, CPoint(30, 12), MK_LBUTTON);
  // 400 ms of timers while held are expected to post exactly two notices.
  GuiTest::AdvanceTimers(400);
  GuiTest::RunPending();
  const ControlNotice tick{WM_SKINBTN_REPEAT, kSkinButtonId, 7};
  EXPECT_EQ(m_pattern.Take(WM_SKINBTN_REPEAT), (std::vector<ControlNotice>{tick, tick}));
  // After release, another 400 ms must post none.
  GuiTest::Mouse(&button, WM_LBUTTONUP, CPoint(30, 12));
  GuiTest::AdvanceTimers(400);
  GuiTest::RunPending();
  EXPECT_TRUE(m_pattern.Take(WM_SKINBTN_REPEAT).empty());
}

TEST_F(xSkinButtonTest, TheTipIsMadeByTheFirstTextAndLaterTextsReplaceIt) {
  CxSkinButton button;
  Make(button);
  // Tip colours set before any text do not create the tip.
  button.SetTipColors(RGB(1, 2, 3), RGB(4, 5, 6));
  EXPECT_EQ(button.GetToolTip(), nullptr);
  button.SetTipText("Start");
  ASSERT_NE(button.GetToolTip(), nullptr);
  // The second text replaces the first on the single existing tool instead of adding one.
  button.SetTipText("Begin");
  CString text;
  button.GetToolTip()->GetText(text, &button);
  EXPECT_EQ(text, "Begin");
  EXPECT_EQ(button.GetToolTip()->GetToolCount(), 1);
  GuiTest::Mouse(&button, WM_MOUSEMOVE, CPoint(30, 12));
  // Moving over the button is expected to show the hand cursor.
  EXPECT_EQ(GetCursor(), LoadHandCursor());
}

}  // namespace
