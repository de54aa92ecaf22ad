/*
 * Checks CBtnPng, an owner-drawn button that paints one prepared state picture at a time, each
 * picture being a PNG blended over whatever the parent page shows beneath the button. SetUp places
 * a CPatternPage inside the base fixture's page so every grab has a known background, and Make or
 * MakeFullButton builds buttons on it. Shown forces a paint before reading which picture was
 * chosen, and ExpectShows compares a grab with Blended, which builds the expected image from the
 * same pattern and PNG. Hover is set only once the GuiTest timers advance and pending work runs,
 * so tests pump both after pointer moves.
 */
#include "PatternPage.h"

#include "controls/BtnPng.h"
#include "model/GlobalData.h"
#include "res/ResourceButtons.h"
#include "res/SkinPictures.h"

namespace {

// Control id given by Make; tests that need more buttons add small offsets so the ids stay
// distinct.
constexpr int kPngButtonId = 4600;
// A resource id the tests expect to have no PNG, so every load from it fails.
constexpr UINT kMissingPng = 64998;

// Counts the paints that reach the button.
class CCountingBtnPng : public CBtnPng {
public:
  // Incremented on each DrawItem call, so comparing it before and after UpdateWindow shows whether
  // a change invalidated the button.
  int draws = 0;

protected:
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++draws;
    // Forwards to the real drawing, so the counted button still paints like any other.
    CBtnPng::DrawItem(dis);
  }
};

class BtnPngTest : public SkinControlTest {
protected:
  void SetUp() override {
    SkinControlTest::SetUp();
    // Every button is a child of this 400 by 300 pattern page, so grabs always have a known
    // background to compare against.
    ASSERT_TRUE(m_pattern.Create("Pattern", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_page, 1));
  }
  // The default rectangle is 13 by 9 pixels (50 - 37 and 30 - 21), and a valid first image resizes
  // the button to that image's size.
  void Make(CBtnPng& button, int id = kPngButtonId, DWORD style = BS_PUSHBUTTON, CRect rc = CRect(37, 21, 50, 30)) {
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | style, rc, &m_pattern, id));
  }
  void MakeFullButton(CBtnPng& button) {
    Make(button);
    // Loads all eight state images: off, hover and pressed for the standard look, the same three
    // for the on look, then the two disabled looks.
    button.LoadStdImages(IDP_PNGBTN_OFF, IDP_PNGBTN_OFF_HOVER, IDP_PNGBTN_OFF_PRESSED);
    button.LoadAltImages(IDP_PNGBTN_ON, IDP_PNGBTN_ON_HOVER, IDP_PNGBTN_ON_PRESSED);
    button.LoadDisabledImages(IDP_PNGBTN_DISABLED_OFF, IDP_PNGBTN_DISABLED_ON);
  }
  // The pointer rests on the button until the hover notice arrives.
  void HoverOver(CBtnPng& button) {
    // A move alone does not set hover; the timer tick and the pending-message run deliver the
    // hover notice.
    GuiTest::Mouse(&button, WM_MOUSEMOVE, CPoint(4, 4));
    GuiTest::AdvanceTimers(1);
    GuiTest::RunPending();
  }
  int Shown(CBtnPng& button) {
    // The picture is chosen during painting, so any pending paint must run before it is read.
    button.UpdateWindow();
    return button.GetShownPicture();
  }
  // The PNG blended over the page's pattern under the button.
  QImage Blended(CBtnPng& button, UINT png) {
    CRect rc;
    button.GetWindowRect(&rc);
    // Maps the button's screen rectangle into pattern-page coordinates, so PatternUnder returns
    // exactly the pixels behind it.
    m_pattern.ScreenToClient(&rc);
    QImage expected = PatternUnder(rc);
    // Stretches the PNG over the button's rectangle with QPainter's default source-over blending,
    // so transparent parts leave the pattern showing.
    QPainter(&expected).drawImage(QRectF(0, 0, rc.Width(), rc.Height()), LoadSkinPicture(png, PictureType::Png));
    return expected;
  }
  // RGB32 drops alpha, so the comparison with the blended image sees colour only.
  QImage Grab(CBtnPng& button) { return GuiTest::Grab(&button).convertToFormat(QImage::Format_RGB32); }
  // The button shows the picture, and on screen it is the PNG blended over the page.
  void ExpectShows(CBtnPng& button, int picture, UINT png) {
    EXPECT_EQ(Shown(button), picture);
    // A tolerance of 2 per channel allows small rounding differences between the button's blending
    // and QPainter's.
    EXPECT_LE(MaxChannelDifference(Grab(button), Blended(button, png)), 2) << "picture " << picture;
  }

  CPatternPage m_pattern;
};

TEST_F(BtnPngTest, TheButtonTakesTheSizeOfItsFirstImageAndKeepsTheOwnersValue) {
  CBtnPng button;
  Make(button);
  // -1 is the owner's value before any SetUserData call.
  EXPECT_EQ(button.GetUserData(), -1);
  button.SetUserData(5);
  EXPECT_EQ(button.GetUserData(), 5);
  // The first image is missing, so the button must keep its created 13 by 9 size even though the
  // other two ids exist.
  button.LoadStdImages(kMissingPng, IDP_PNGBTN_OFF_HOVER, IDP_PNGBTN_OFF_PRESSED);
  CRect rc;
  button.GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 13, 9)) << "without its first image the button keeps its size";
  // With a valid first image the window is resized in place and keeps its top left corner at (37,
  // 21).
  button.LoadStdImages(IDP_PNGBTN_OFF, IDP_PNGBTN_OFF_HOVER, IDP_PNGBTN_OFF_PRESSED);
  button.GetWindowRect(&rc);
  m_pattern.ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(37, 21, 37 + PNGBTN_WIDTH, 21 + PNGBTN_HEIGHT));
  button.LoadAltImages(IDP_PNGBTN_OFF, IDP_PNGBTN_OFF, IDP_PNGBTN_OFF);
  EXPECT_EQ(button.GetImageSize(), CSize(PNGBTN_WIDTH, PNGBTN_HEIGHT));
}

// A load that fails, whatever the reason, keeps the picture held before.
TEST_F(BtnPngTest, AFailedPictureLoadKeepsThePictureHeldBefore) {
  // Only the address is used, as a module pointer that cannot hold the skin's PNG resources.
  int module = 0;
  const struct {
    const char* what;
    UINT id;
    const char* type;
    void* module;
  } failures[] = {
      {"missing id", kMissingPng, "PNG", nullptr},
      {"a picture of another type", IDP_PNGBTN_ON, "BMP", nullptr},
      {"no type", IDP_PNGBTN_ON, nullptr, nullptr},
      {"another module", IDP_PNGBTN_ON, "PNG", &module},
  };
  CPngResource image;
  // A failed load on an empty holder leaves the bitmap null.
  EXPECT_FALSE(image.Load(kMissingPng, "PNG"));
  EXPECT_EQ(image.GetBitmap(), nullptr);
  // The lower-case type succeeds, so the type name is matched regardless of case.
  ASSERT_TRUE(image.Load(IDP_PNGBTN_OFF, "png"));
  const Gdiplus::Bitmap* held = image.GetBitmap();
  ASSERT_NE(held, nullptr);
  // Each kind of failure must return false and leave the very same bitmap pointer, not merely an
  // equal image.
  for (const auto& f : failures) {
    EXPECT_FALSE(image.Load(f.id, f.type, f.module)) << f.what;
    EXPECT_EQ(image.GetBitmap(), held) << f.what;
  }
  // A valid load after the failures still succeeds.
  EXPECT_TRUE(image.Load(IDP_PNGBTN_ON, "PNG"));
  EXPECT_NE(image.GetBitmap(), nullptr);
}

TEST_F(BtnPngTest, EveryStatePictureIsItsImageBlendedOverThePageUnderTheButton) {
  CBtnPng button;
  MakeFullButton(button);
  struct Case {
    BOOL on, hover, pressed, disabled;
    int picture;
    UINT png;
  };
  // Each row gives on, hover, pressed and disabled, then the expected picture index and PNG;
  // disabled outranks hover and press, and a press without hover shows the plain on picture.
  const Case cases[] = {
      {0, 0, 0, 0, CBtnPng::PIC_OFF, IDP_PNGBTN_OFF},
      {0, 1, 0, 0, CBtnPng::PIC_OFF_HOVER, IDP_PNGBTN_OFF_HOVER},
      {0, 1, 1, 0, CBtnPng::PIC_OFF_PRESSED, IDP_PNGBTN_OFF_PRESSED},
      {1, 0, 0, 0, CBtnPng::PIC_ON, IDP_PNGBTN_ON},
      {1, 1, 0, 0, CBtnPng::PIC_ON_HOVER, IDP_PNGBTN_ON_HOVER},
      {1, 1, 1, 0, CBtnPng::PIC_ON_PRESSED, IDP_PNGBTN_ON_PRESSED},
      {1, 0, 1, 0, CBtnPng::PIC_ON, IDP_PNGBTN_ON},  // pressed shows only with the hover look
      {0, 1, 1, 1, CBtnPng::PIC_DISABLED_OFF, IDP_PNGBTN_DISABLED_OFF},
      {1, 0, 0, 1, CBtnPng::PIC_DISABLED_ON, IDP_PNGBTN_DISABLED_ON},
  };
  for (const Case& c : cases) {
    button.SetOn(c.on);
    // A real button-down is sent so the press state comes from mouse handling; the press is
    // released on the pattern page at the end of the iteration.
    if (c.pressed) GuiTest::Mouse(&button, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
    button.SetHover(c.hover);
    button.EnableWindow(!c.disabled);
    SCOPED_TRACE(testing::Message() << c.on << c.hover << c.pressed << c.disabled);
    ExpectShows(button, c.picture, c.png);
    // Re-enabling the button and releasing the press bring it back to a common state, so each case
    // starts from the same base.
    button.EnableWindow(TRUE);
    if (c.pressed) GuiTest::Mouse(&m_pattern, WM_LBUTTONUP, CPoint(300, 250));
  }
}

TEST_F(BtnPngTest, AStateWithoutAnImageShowsThePicturePreparedBeforeIt) {
  CBtnPng button;
  Make(button);
  button.LoadStdImages(IDP_PNGBTN_OFF, IDP_PNGBTN_OFF_HOVER, IDP_PNGBTN_OFF_PRESSED);
  button.LoadAltImages(IDP_PNGBTN_ON, IDP_PNGBTN_ON_HOVER, IDP_PNGBTN_ON_PRESSED);
  button.EnableWindow(FALSE);
  // No disabled images are loaded, so the disabled off picture holds what was prepared just before
  // it, which the test expects to be the on-pressed image.
  ExpectShows(button, CBtnPng::PIC_DISABLED_OFF, IDP_PNGBTN_ON_PRESSED);
}

TEST_F(BtnPngTest, ThePressedLookNeedsTheHoverNoticeAndLeavingEndsIt) {
  CBtnPng button;
  MakeFullButton(button);
  GuiTest::Mouse(&button, WM_MOUSEMOVE, CPoint(4, 4));
  GuiTest::Mouse(&button, WM_LBUTTONDOWN, CPoint(4, 4), MK_LBUTTON);
  // The move and press arrive before any timer tick, so hover is still unset and the plain off
  // picture shows despite the held button.
  EXPECT_FALSE(button.IsHover());
  EXPECT_EQ(Shown(button), CBtnPng::PIC_OFF) << "no hover notice yet";
  // One tick and a pending-message run deliver the hover notice; only then does the held press
  // show.
  GuiTest::AdvanceTimers(1);
  GuiTest::RunPending();
  EXPECT_TRUE(button.IsHover());
  EXPECT_EQ(Shown(button), CBtnPng::PIC_OFF_PRESSED);
  GuiTest::Mouse(&button, WM_LBUTTONUP, CPoint(4, 4));
  // Releasing keeps the hover look but leaves the pressed one.
  EXPECT_EQ(Shown(button), CBtnPng::PIC_OFF_HOVER);
  m_page.notices.clear();
  m_pattern.notices.clear();
  // Moving the pointer away from the page ends hover once pending work runs.
  GuiTest::PointerAway(&m_page);
  GuiTest::RunPending();
  EXPECT_FALSE(button.IsHover());
  EXPECT_EQ(Shown(button), CBtnPng::PIC_OFF);
  EXPECT_FALSE(button.IsOn()) << "a click does not toggle";
}

TEST_F(BtnPngTest, AClickReachesTheParentWithTheHandCursorShown) {
  CBtnPng button;
  MakeFullButton(button);
  // Click sends a press and release to the control with this id through the pattern page; Take
  // returns the WM_COMMAND notices gathered there.
  GuiTest::Click(&m_pattern, kPngButtonId);
  EXPECT_EQ(m_pattern.Take(WM_COMMAND),
            (std::vector<ControlNotice>{{WM_COMMAND, MAKELONG(kPngButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd)}}));
  EXPECT_EQ(GetCursor(), LoadHandCursor());
}

TEST_F(BtnPngTest, TheChineseSetShowsWhileTheLanguageIsChineseFromTheNextPaint) {
  CBtnPng plain, withSet;
  MakeFullButton(plain);
  // A second button with its own id and place, away from the first, so their grabs do not overlap.
  Make(withSet, kPngButtonId + 1, BS_PUSHBUTTON, CRect(200, 100, 210, 110));
  withSet.LoadStdImages(IDP_PNGBTN_OFF, IDP_PNGBTN_OFF_HOVER, IDP_PNGBTN_OFF_PRESSED);
  // The fourth id in the set is the one the language on picture is expected to show below.
  withSet.LoadImageSet(IDP_PNGBTN_ZH_OFF, IDP_PNGBTN_ZH_OFF + 1, IDP_PNGBTN_ZH_OFF + 2, IDP_PNGBTN_ZH_OFF + 3,
                       IDP_PNGBTN_ZH_OFF + 4, IDP_PNGBTN_ZH_ON_PRESSED);
  EXPECT_EQ(Shown(withSet), CBtnPng::PIC_OFF);
  EXPECT_EQ(Shown(plain), CBtnPng::PIC_OFF);
  // The global language switches at the next paint: the button with a language set shows its
  // language pictures, the plain one keeps PIC_OFF.
  g_nLanguage = 1;
  withSet.SetOn(TRUE);
  // SetOn repaints withSet, while plain gets a Redraw so it also paints under the new language.
  plain.Redraw();
  ExpectShows(withSet, CBtnPng::PIC_LANG_ON, IDP_PNGBTN_ZH_OFF + 3);
  EXPECT_EQ(Shown(plain), CBtnPng::PIC_OFF);
  withSet.EnableWindow(FALSE);
  EXPECT_EQ(Shown(withSet), CBtnPng::PIC_DISABLED_ON) << "the disabled looks have no Chinese set";
}

TEST_F(BtnPngTest, PicturesAreMadeOnceAndALateChineseSetAtTheNextPaint) {
  CBtnPng button;
  MakeFullButton(button);
  // The first grab paints and so makes the state pictures.
  const QImage first = Grab(button);
  button.LoadStdImages(IDP_PNGBTN_ON, IDP_PNGBTN_ON, IDP_PNGBTN_ON);
  button.Redraw();
  // Pictures already made are not remade from later images, so the repaint is pixel-identical.
  EXPECT_EQ(MaxChannelDifference(Grab(button), first), 0) << "new images do not change a made picture";
  // No language picture was made because no set was loaded at the first paint.
  EXPECT_FALSE(button.HasPicture(CBtnPng::PIC_LANG_OFF));
  button.LoadImageSet(IDP_PNGBTN_ZH_OFF, IDP_PNGBTN_ZH_OFF + 1, IDP_PNGBTN_ZH_OFF + 2, IDP_PNGBTN_ZH_OFF + 3,
                      IDP_PNGBTN_ZH_OFF + 4, IDP_PNGBTN_ZH_ON_PRESSED);
  g_nLanguage = 1;
  button.Redraw();
  // The late set is made at this paint, now that the language is 1.
  ExpectShows(button, CBtnPng::PIC_LANG_OFF, IDP_PNGBTN_ZH_OFF);
}

// The plainer preparation makes only the off, on and disabled pictures, draws each image unturned, and
// neither captures the background nor makes the language pictures; the first paint takes them as made.
TEST_F(BtnPngTest, ThePlainPreparationMakesTheStatePicturesUnturnedWithoutBackgroundOrLanguageSet) {
  CBtnPng button;
  const CRect place(37, 21, 50, 30);
  // Created without WS_VISIBLE, so no paint prepares pictures before PrepareStatePictures is
  // called by hand.
  ASSERT_TRUE(button.Create("", WS_CHILD | BS_PUSHBUTTON, place, &m_pattern, kPngButtonId));
  button.LoadStdImages(IDP_PNGBTN_OFF, IDP_PNGBTN_OFF_HOVER, IDP_PNGBTN_OFF_PRESSED);
  button.LoadAltImages(IDP_PNGBTN_ON, IDP_PNGBTN_ON_HOVER, IDP_PNGBTN_ON_PRESSED);
  button.LoadDisabledImages(IDP_PNGBTN_DISABLED_OFF, IDP_PNGBTN_DISABLED_ON);
  button.LoadImageSet(IDP_PNGBTN_ZH_OFF, IDP_PNGBTN_ZH_OFF + 1, IDP_PNGBTN_ZH_OFF + 2, IDP_PNGBTN_ZH_OFF + 3,
                      IDP_PNGBTN_ZH_OFF + 4, IDP_PNGBTN_ZH_ON_PRESSED);
  // Sets a half-turn for the images, which the plain preparation is expected to leave out.
  button.SetRotateFlip(Gdiplus::Rotate180FlipNone);
  CRect rc;
  button.GetWindowRect(&rc);
  m_pattern.ScreenToClient(&rc);
  QImage target = PatternUnder(rc);
  CDC dc;
  // The device context draws into a copy of the pattern under the button, the same background a
  // paint would see.
  dc.CreateImageDC(&target);
  button.PrepareStatePictures(&dc);
  EXPECT_FALSE(button.HasPicture(CBtnPng::PIC_BACKGROUND));
  // Every picture from PIC_OFF up to PIC_COUNT must exist except those in the language range.
  for (int picture = CBtnPng::PIC_OFF; picture < CBtnPng::PIC_COUNT; ++picture) {
    const bool language = picture >= CBtnPng::PIC_LANG_OFF && picture <= CBtnPng::PIC_LANG_ON_PRESSED;
    EXPECT_EQ(button.HasPicture(picture), !language) << picture;
  }
  QImage turned = PatternUnder(rc);
  QPainter(&turned).drawImage(QRectF(0, 0, rc.Width(), rc.Height()),
                              LoadSkinPicture(IDP_PNGBTN_OFF, PictureType::Png).mirrored(true, true));
  // The turned and unturned images must differ, or the last check could not tell whether turning
  // was left out.
  ASSERT_GT(MaxChannelDifference(turned, Blended(button, IDP_PNGBTN_OFF)), 2) << "turning shows";
  // Showing the button paints it with the pictures prepared by hand, which must be the unturned
  // off image.
  button.ShowWindow(SW_SHOW);
  ExpectShows(button, CBtnPng::PIC_OFF, IDP_PNGBTN_OFF);
}

TEST_F(BtnPngTest, AButtonWithoutASizePreparesNothingUntilItsFirstImageArrives) {
  CBtnPng button;
  Make(button);
  // -1 means no picture was shown, since a button without an image has no size to prepare pictures
  // for.
  EXPECT_EQ(Shown(button), -1);
  EXPECT_FALSE(button.HasPicture(CBtnPng::PIC_BACKGROUND));
  // Loading only the disabled images is enough to give the button its size.
  button.LoadDisabledImages(IDP_PNGBTN_DISABLED_OFF, IDP_PNGBTN_DISABLED_ON);
  EXPECT_EQ(button.GetImageSize(), CSize(PNGBTN_WIDTH, PNGBTN_HEIGHT));
  button.EnableWindow(FALSE);
  ExpectShows(button, CBtnPng::PIC_DISABLED_OFF, IDP_PNGBTN_DISABLED_OFF);
}

TEST_F(BtnPngTest, OnChangesRepaintAndAnEqualValueDoesNot) {
  CCountingBtnPng button;
  MakeFullButton(button);
  button.UpdateWindow();
  const int before = button.draws;
  // The button starts off, so setting FALSE changes nothing and no paint is queued.
  button.SetOn(FALSE);
  button.UpdateWindow();
  EXPECT_EQ(button.draws, before);
  button.SetOn(TRUE);
  button.UpdateWindow();
  // A real change queues exactly one paint.
  EXPECT_EQ(button.draws, before + 1);
  EXPECT_TRUE(button.IsOn());
}

TEST_F(BtnPngTest, LinkedButtonsFollowTheHoverWhileThisButtonIsOff) {
  CBtnPng button, left, right;
  MakeFullButton(button);
  Make(left, kPngButtonId + 1, BS_PUSHBUTTON, CRect(200, 10, 210, 20));
  Make(right, kPngButtonId + 2, BS_PUSHBUTTON, CRect(300, 10, 310, 20));
  // left and right become links of button, following its hover.
  button.LinkButtons(&left, &right);
  HoverOver(button);
  EXPECT_TRUE(left.IsHover());
  EXPECT_TRUE(right.IsHover());
  // Switching on does not change what the links show.
  button.SetOn(TRUE);
  EXPECT_TRUE(left.IsHover()) << "switching on passes nothing";
  // While button is on, losing the pointer does not clear the links' hover.
  GuiTest::PointerAway(&m_page);
  GuiTest::RunPending();
  EXPECT_TRUE(left.IsHover()) << "an on button does not pass its hover on";
  // Switching back off passes the cleared hover to both links.
  button.SetOn(FALSE);
  EXPECT_FALSE(left.IsHover());
  EXPECT_FALSE(right.IsHover());
}

TEST_F(BtnPngTest, HidingDropsTheLinksAndShowingDoesNotRestoreThem) {
  CBtnPng button, left;
  MakeFullButton(button);
  Make(left, kPngButtonId + 1, BS_PUSHBUTTON, CRect(200, 10, 210, 20));
  button.LinkButtons(&left, nullptr);
  // ShowWindow returns whether the window was visible before the call, so TRUE here and FALSE on
  // the next show.
  EXPECT_TRUE(button.ShowWindow(SW_HIDE));
  EXPECT_FALSE(button.IsWindowVisible());
  EXPECT_FALSE(button.ShowWindow(SW_SHOW));
  // GetLinked(0) is the first link, which hiding cleared.
  EXPECT_EQ(button.GetLinked(0), nullptr);
  // With no links left, passing hover reaches nobody.
  button.UpdateLinkedHover(TRUE);
  EXPECT_FALSE(left.IsHover());
}

TEST_F(BtnPngTest, HoverNoticesCarryTheKeysAndTheControlIdOncePerPoint) {
  CBtnPng button;
  MakeFullButton(button);
  button.EnableHoverNotify(TRUE);
  GuiTest::Mouse(&button, WM_MOUSEMOVE, CPoint(4, 4), MK_CONTROL);
  GuiTest::Mouse(&button, WM_MOUSEMOVE, CPoint(4, 4), MK_CONTROL);
  // Two moves to the same point give one notice; the move to a new point gives another, with no
  // keys held.
  GuiTest::Mouse(&button, WM_MOUSEMOVE, CPoint(5, 4));
  EXPECT_EQ(m_pattern.Take(WM_CTRL_HOVER),
            (std::vector<ControlNotice>{{WM_CTRL_HOVER, MK_CONTROL, kPngButtonId}, {WM_CTRL_HOVER, 0, kPngButtonId}}));
}

TEST_F(BtnPngTest, CheckAndRadioStylesBecomeOwnerDrawnAndPaintNothingWhileOwnerDrawnTemplatesPaint) {
  struct Case {
    DWORD style;
    int kind;
  };
  // BS_GROUPBOX is expected to count as check kind and BS_CHECKBOX as push kind.
  const Case cases[] = {
      {BS_PUSHBUTTON, CBtnPng::KIND_PUSH}, {BS_AUTOCHECKBOX, CBtnPng::KIND_CHECK},
      {BS_GROUPBOX, CBtnPng::KIND_CHECK},  {BS_AUTORADIOBUTTON, CBtnPng::KIND_RADIO},
      {BS_OWNERDRAW, CBtnPng::KIND_PUSH},  // an owner-drawn template button is painted all the same
      {BS_CHECKBOX, CBtnPng::KIND_PUSH},
  };
  for (const Case& c : cases) {
    CBtnPng button;
    Make(button, kPngButtonId + 5, c.style);
    button.LoadStdImages(IDP_PNGBTN_OFF, IDP_PNGBTN_OFF_HOVER, IDP_PNGBTN_OFF_PRESSED);
    EXPECT_EQ(button.GetKind(), c.kind) << std::hex << c.style;
    // BS_TYPEMASK isolates the type bits, which every style is expected to turn into BS_OWNERDRAW.
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    // Only the push kind paints a picture; check and radio kinds paint nothing, so Shown stays -1.
    EXPECT_EQ(Shown(button), c.kind == CBtnPng::KIND_PUSH ? CBtnPng::PIC_OFF : -1) << std::hex << c.style;
    // Destroyed each iteration because every case reuses the same id.
    button.DestroyWindow();
  }
}

}  // namespace
