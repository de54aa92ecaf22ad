/*
 * Exercises CBitmapSlider on the skin fixture's page: the mapping between positions and thumb
 * centres, the value and frequency kinds, and input from the mouse, keys and wheel. Each test
 * builds a slider from small test pictures (vertical, with end margins) or from the master gain
 * pictures (horizontal), sets a range and position, and drives it through GuiTest. It then checks
 * the position, the picture ids reported as shown, grabbed pixels, and the WM_SLIDER_MOVING and
 * WM_SLIDER_MOVED notices the page records.
 */
#include "SkinControlFixture.h"

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "model/DataTable.h"
#include "model/Filter.h"
#include "res/Resource.h"

namespace {

constexpr int kSliderId = 5100;

class BitmapSliderTest : public SkinControlTest {
protected:
  // 20 x 150 channel, 20 x 10 thumb, margins 4 at both ends: the thumb centre runs from 9 to 141.
  void MakeVertical(int max) {
    ASSERT_TRUE(m_slider.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 40, 60), &m_page, kSliderId));
    ASSERT_TRUE(m_slider.SetBitmapChannel(IDB_TEST_VCHANNEL, IDB_TEST_VCHANNEL_ACTIVE, FALSE, 0, 0, 0));
    ASSERT_TRUE(m_slider.SetBitmapThumb(IDB_TEST_VTHUMB, IDB_TEST_VTHUMB_ACTIVE, FALSE, 0, 0, 0));
    // Margins of 4 at each end leave 150 - 8 - 10 = 132 pixels of thumb travel, which is the 132
    // in the geometry cases.
    m_slider.SetMargins(0, 4, 0, 4);
    // SetRange takes a minimum, but the clamp test shows the minimum stays 0 whatever is passed.
    m_slider.SetRange(0, max, FALSE);
  }
  // The master gain slider's pictures: a 230 x 21 track and an 11 x 14 thumb, horizontal.
  void MakeHorizontal(int max) {
    ASSERT_TRUE(m_slider.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 100, 50, 120), &m_page, kSliderId));
    ASSERT_TRUE(m_slider.SetBitmapChannel(IDB_SLIDER_TRACK, 0, FALSE, 0, 0, 0));
    ASSERT_TRUE(m_slider.SetBitmapThumb(IDB_SLIDER_THUMB, IDB_SLIDER_THUMB_ACTIVE, FALSE, 0, 0, 0));
    // There are no margins here: the 11 pixel thumb crosses a 230 pixel track, so its centre runs
    // from 5 to 224, over 219 pixels.
    m_slider.SetVertical(FALSE);
    m_slider.SetRange(0, max, FALSE);
  }
  // Points sit at a fixed place across the axis, so only the coordinate along it varies.
  CPoint At(int pixel) const { return m_vertical() ? CPoint(10, pixel) : CPoint(pixel, 7); }
  // Read from the channel picture: taller than wide means vertical.
  bool m_vertical() const { return m_slider.GetChannelSize().cy > m_slider.GetChannelSize().cx; }
  void Press(int pixel) { GuiTest::Mouse(&m_slider, WM_LBUTTONDOWN, At(pixel), MK_LBUTTON); }
  void MoveTo(int pixel) { GuiTest::Mouse(&m_slider, WM_MOUSEMOVE, At(pixel), MK_LBUTTON); }
  void Release(int pixel) { GuiTest::Mouse(&m_slider, WM_LBUTTONUP, At(pixel)); }
  // Gives the slider the focus and forgets the notice that the focus posts.
  void Focus() {
    m_slider.SetFocus();
    // RunPending delivers the notice the focus posted, so that clearing the record removes it.
    GuiTest::RunPending();
    m_page.notices.clear();
  }
  // Recorded as message, slider id, position.
  static ControlNotice Moving(int pos) { return {WM_SLIDER_MOVING, kSliderId, pos}; }
  static ControlNotice Moved(int pos) { return {WM_SLIDER_MOVED, kSliderId, pos}; }

  CBitmapSlider m_slider;
};

TEST_F(BitmapSliderTest, TheWindowTakesTheChannelSizeAndAMissingPictureFailsTheLoad) {
  MakeVertical(240);
  CRect rc;
  m_slider.GetClientRect(&rc);
  // The window takes the 20 x 150 size of the channel picture, though it was created 30 x 50.
  EXPECT_EQ(rc, CRect(0, 0, 20, 150));
  // A missing picture fails the load whether it is the channel or the active channel, and
  // afterwards no channel is shown.
  EXPECT_FALSE(m_slider.SetBitmapChannel(IDB_TEST_MISSING, 0, FALSE, 0, 0, 0));
  EXPECT_FALSE(m_slider.SetBitmapChannel(IDB_TEST_VCHANNEL, IDB_TEST_MISSING, FALSE, 0, 0, 0));
  m_slider.UpdateWindow();
  EXPECT_EQ(m_slider.GetShownChannelId(), 0u);
  // A failed thumb load leaves the thumb id at 0.
  EXPECT_FALSE(m_slider.SetBitmapThumb(IDB_TEST_MISSING, 0, FALSE, 0, 0, 0));
  EXPECT_EQ(m_slider.GetThumbId(), 0u);
}

TEST_F(BitmapSliderTest, AThumbWhoseReloadFailedCanBeSetAgainWithItsFormerId) {
  MakeVertical(240);
  // A reload that fails on a missing active picture does not stop the former thumb id from being
  // set again and shown.
  EXPECT_FALSE(m_slider.SetBitmapThumb(IDB_TEST_VTHUMB_DISABLED, IDB_TEST_MISSING, FALSE, 0, 0, 0));
  EXPECT_TRUE(m_slider.SetBitmapThumb(IDB_TEST_VTHUMB, 0, FALSE, 0, 0, 0));
  m_slider.UpdateWindow();
  EXPECT_EQ(m_slider.GetShownThumbId(), IDB_TEST_VTHUMB);
}

struct GeometryCase {
  bool vertical;
  int max;
  int pos;
  int pixel;
};

TEST_F(BitmapSliderTest, PositionsMapToThumbCentresAndBackByTruncation) {
  // Vertical: centre 9 + trunc(132 * pos / max). Horizontal track 230, thumb 11: 5 + trunc(219 * pos / max).
  const GeometryCase cases[] = {
      {true, 240, 0, 9},      {true, 240, 240, 141}, {true, 240, 120, 75}, {true, 240, 1, 9},
      {true, 600, 599, 140},  {false, 66, 0, 5},     {false, 66, 33, 114}, {false, 66, 66, 224},
  };
  // For example, vertical with max 240 and pos 120 gives 9 + trunc(132 × 120 / 240) = 75. Pos 1
  // gives 0.55, truncated, so 9. Horizontal with max 66 and pos 33 gives 5 + trunc(109.5) = 114.
  for (const GeometryCase& c : cases) {
    CBitmapSlider slider;
    ASSERT_TRUE(slider.Create("", WS_CHILD | SS_NOTIFY, CRect(0, 0, 10, 10), &m_page, kSliderId + 1));
    if (c.vertical) {
      slider.SetBitmapChannel(IDB_TEST_VCHANNEL, 0, FALSE, 0, 0, 0);
      slider.SetBitmapThumb(IDB_TEST_VTHUMB, 0, FALSE, 0, 0, 0);
      slider.SetMargins(0, 4, 0, 4);
    } else {
      slider.SetBitmapChannel(IDB_SLIDER_TRACK, 0, FALSE, 0, 0, 0);
      slider.SetBitmapThumb(IDB_SLIDER_THUMB, 0, FALSE, 0, 0, 0);
      slider.SetVertical(FALSE);
    }
    slider.SetRange(0, c.max, FALSE);
    EXPECT_EQ(slider.PosToPixel(c.pos), c.pixel) << c.vertical << " max " << c.max << " pos " << c.pos;
  }
  MakeVertical(240);
  // The reverse mapping: pixel 75 is 66 past 9, and 66 × 240 / 132 = 120; pixel 9 gives 0.
  EXPECT_EQ(m_slider.PixelToPos(75), 120);
  EXPECT_EQ(m_slider.PixelToPos(10), 1);  // 1/132 of 240 is 1.8
  EXPECT_EQ(m_slider.PixelToPos(9), 0);
}

TEST_F(BitmapSliderTest, ARangeOfZeroOrAThumbAsLongAsTheChannelNeitherDividesByZeroNorMoves) {
  // With a range of 0 the thumb sits at the top end, 9, without dividing by zero.
  MakeVertical(0);
  EXPECT_EQ(m_slider.PosToPixel(0), 9);
  m_slider.SetRange(0, 240, FALSE);
  // Margins of 70 leave 150 - 140 = 10 pixels, exactly the thumb's length, so there is no travel
  // and any pixel maps to 0.
  m_slider.SetMargins(0, 70, 0, 70);
  EXPECT_EQ(m_slider.PixelToPos(80), 0);
  Focus();
  Press(20);  // the only place the thumb can take is where it is
  Release(20);
  EXPECT_EQ(m_slider.GetPos(), 0);
}

struct KindCase {
  int kind;
  int max;
  int value;
  int pos;
};

TEST_F(BitmapSliderTest, ValueKindsMapValuesToPositionsBothWays) {
  MakeVertical(240);
  // The pairs show each kind's mapping: kind 10 with max 240 gives position 320 minus the value,
  // kind 34 the value minus 20, kind 33 the value itself, and kinds 0 and 2 the maximum minus the
  // value. Each value reads back unchanged.
  const KindCase cases[] = {
      {10, 240, 200, 120},  // equaliser gain: value 80 at the bottom, 320 at the top
      {10, 240, 320, 0},   {10, 240, 80, 240},  {33, 100, 37, 37},  {34, 100, 20, 0},
      {34, 100, 95, 75},   {0, 66, 60, 6},      {0, 66, 0, 66},     {2, 100, 100, 0},
  };
  for (const KindCase& c : cases) {
    m_slider.SetRange(0, c.max, FALSE);
    m_slider.SetKind(c.kind);
    m_slider.SetValue(c.value);
    EXPECT_EQ(m_slider.GetPos(), c.pos) << "kind " << c.kind << " value " << c.value;
    EXPECT_EQ(m_slider.GetValue(), c.value) << "kind " << c.kind;
  }
}

TEST_F(BitmapSliderTest, SetValueKeepsAnOutOfRangePositionWhileSetPosAndTheRangeClamp) {
  MakeVertical(240);
  m_slider.SetKind(10);
  // SetValue does not clamp: value 400 under kind 10 gives position -80, outside 0 to 240.
  m_slider.SetValue(400);
  EXPECT_EQ(m_slider.GetPos(), -80);
  // The reversed position is the maximum minus the position: 240 - (-60) = 300, and -60 is kept as
  // is.
  m_slider.SetReversedPos(300);
  EXPECT_EQ(m_slider.GetPos(), -60);
  EXPECT_EQ(m_slider.GetReversedPos(), 300);
  m_slider.SetRange(5, 100, FALSE);
  // SetPos clamps, to 0 below and to the maximum of 100 above.
  m_slider.SetPos(-3);
  EXPECT_EQ(m_slider.GetPos(), 0);  // the minimum stays 0 whatever SetRange is given
  m_slider.SetPos(101);
  EXPECT_EQ(m_slider.GetPos(), 100);
  // Setting 20 returns 13, which is also the step the page keys take in the key test.
  EXPECT_EQ(m_slider.SetPageSize(20), 13);
}

struct FreqCase {
  int kind;
  int max;
  int hz;
  int pos;
  int readBack;
};

TEST_F(BitmapSliderTest, FrequencyKindsPlaceTheThumbOnTheGridAndReadItBack) {
  MakeVertical(240);
  const FreqCase cases[] = {
      {1, 240, 1000, 104, 1000},  // grid step 136 is 1000 Hz
      {1, 240, 20000, 0, 20000},  {1, 240, 10, 240, 19},  {1, 240, 1010, 104, 1000},
      {1, 240, 1020, 103, 1030},  {2, 48, 20000, 0, 20000}, {2, 48, 5000, 48, 5000},
      {2, 48, 1000, 48, 5000},  // beyond the range: clamped to the bottom, grid step 192
      {1, 600, 20000, 360, 20000},
  };
  // For kind 1 the position is the maximum minus the grid step: step 136 gives 240 - 136 = 104,
  // and 20000 with max 600 gives 360. 1010 stays on 1000's step, while 1020 moves to position 103,
  // which reads 1030. 10 lies below the grid and reads back as 19. For kind 2 with max 48, 5000
  // sits at 48.
  for (const FreqCase& c : cases) {
    m_slider.SetRange(0, c.max, FALSE);
    m_slider.SetKind(c.kind);
    m_slider.SetFreq(c.hz);
    EXPECT_EQ(m_slider.GetPos(), c.pos) << "kind " << c.kind << " " << c.hz << " Hz";
    EXPECT_EQ(m_slider.GetFreq(), c.readBack) << "kind " << c.kind << " " << c.hz << " Hz";
  }
}

TEST_F(BitmapSliderTest, AFrequencyReadOutsideTheGridIsHeldAtItsEnds) {
  MakeVertical(600);
  m_slider.SetKind(1);
  m_slider.SetPos(0);
  EXPECT_EQ(m_slider.GetFreq(), 20000);  // index 600 would lie past the 241 steps
  m_slider.SetKind(2);
  m_slider.SetRange(0, 10, FALSE);
  // Kind 2 at its maximum position reads table entry 192, the same end the 1000 Hz case was
  // clamped to.
  m_slider.SetPos(10);
  EXPECT_EQ(m_slider.GetFreq(), static_cast<int>(g_dFreqTable[192]));
  m_slider.SetKind(0);
  // Kind 0 has no grid, so SetFreq only clamps the position, here to the maximum of 10.
  m_slider.SetFreq(1000);
  EXPECT_EQ(m_slider.GetPos(), 10);  // other kinds only clamp
}

TEST_F(BitmapSliderTest, ACrossoverFilterMovesItsSliderThroughTheGrid) {
  MakeVertical(240);
  m_slider.SetKind(1);
  CFilter highPass;
  // With the slider attached, the filter's SetFreq(1000, TRUE) lands it on position 104, where
  // SetFreq on a kind 1 slider puts 1000.
  highPass.SetType(3);
  highPass.SetBandCurve(0);
  highPass.SetSlider(&m_slider);
  highPass.SetFreq(1000, TRUE);
  EXPECT_EQ(m_slider.GetPos(), 104);
  EXPECT_EQ(m_slider.GetFreq(), 1000);
}

TEST_F(BitmapSliderTest, ADragPostsMovingOncePerTickWithChangesAndMovedOnRelease) {
  MakeVertical(240);
  m_slider.SetPos(120);  // thumb centre at 75
  Focus();
  Press(78);  // on the thumb: grabbed 3 pixels below its centre
  EXPECT_TRUE(m_slider.IsDragging());
  EXPECT_EQ(m_slider.GetPos(), 120);
  // Pressing alone posts nothing, even after a tick.
  GuiTest::AdvanceTimers(50);
  EXPECT_TRUE(m_page.TakeAll().empty());
  // The grab offset of 3 is kept: pointer 111 puts the centre at 108, and (108 - 9) × 240 / 132 =
  // 180.
  MoveTo(111);  // centre 108: trunc(99 / 132 * 240)
  EXPECT_EQ(m_slider.GetPos(), 180);
  MoveTo(200);  // held at the bottom end
  EXPECT_EQ(m_slider.GetPos(), 240);
  // One tick after the changes posts a single Moving with the latest position, 240, not one per
  // move.
  GuiTest::AdvanceTimers(50);
  EXPECT_EQ(m_page.TakeAll(), (std::vector<ControlNotice>{Moving(240)}));
  // A tick with no change since the last one posts nothing.
  GuiTest::AdvanceTimers(200);
  EXPECT_TRUE(m_page.TakeAll().empty());
  // The release posts Moved and gives up the mouse capture.
  Release(200);
  EXPECT_EQ(m_page.TakeAll(), (std::vector<ControlNotice>{Moved(240)}));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_FALSE(m_slider.IsDragging());
}

struct ClickCase {
  int max;
  int pos;
  int pixel;
  int expected;
};

TEST_F(BitmapSliderTest, AClickBesideTheThumbMovesOneStepTowardTheClickAndDoesNotDrag) {
  MakeVertical(240);
  const ClickCase cases[] = {
      {600, 300, 20, 299},   {600, 300, 140, 301}, {240, 240, 0, 239}, {240, 0, 149, 1},
      {2, 0, 30, 1},  // the click's pixel maps to the current position: one step up
      {2, 2, 100, 1},
  };
  // A press before the thumb centre steps the position down by one, and a press after it steps up
  // by one, however far away. At 300 of 600, pixel 20 gives 299 and pixel 140 gives 301. With max
  // 2 at 0, pixel 30 maps back to 0, and the press still steps to 1.
  for (const ClickCase& c : cases) {
    m_slider.SetRange(0, c.max, FALSE);
    m_slider.SetPos(c.pos);
    Focus();
    Press(c.pixel);
    EXPECT_EQ(m_slider.GetPos(), c.expected) << "max " << c.max << " pos " << c.pos << " at " << c.pixel;
    EXPECT_FALSE(m_slider.IsDragging());
    // A move toward the far end leaves the position alone, showing that no drag began.
    MoveTo(c.pixel > 75 ? 9 : 141);
    EXPECT_EQ(m_slider.GetPos(), c.expected) << "dragging after a click beside the thumb";
    GuiTest::AdvanceTimers(50);
    Release(c.pixel);
    // After a tick and the release, the page gets one Moving and one Moved, both with the stepped
    // position.
    EXPECT_EQ(m_page.TakeAll(), (std::vector<ControlNotice>{Moving(c.expected), Moved(c.expected)}));
  }
}

TEST_F(BitmapSliderTest, AReleaseWithinATickOfAClickPostsMovedWithoutMoving) {
  MakeVertical(240);
  Focus();
  Press(140);
  // The press steps from 0 to 1. Releasing 49 ms later, before the first tick, leaves Moved(1)
  // alone, and the later timers add no Moving.
  GuiTest::AdvanceTimers(49);
  Release(140);
  GuiTest::AdvanceTimers(100);
  EXPECT_EQ(m_page.TakeAll(), (std::vector<ControlNotice>{Moved(1)}));
}

struct KeyCase {
  UINT key;
  int pos;
  int expected;
};

TEST_F(BitmapSliderTest, KeysStepPageOrJumpToTheEndsAndEachPostsMoved) {
  MakeVertical(240);
  const KeyCase cases[] = {
      {VK_PRIOR, 100, 87}, {VK_PRIOR, 5, 0},   {VK_NEXT, 100, 113}, {VK_NEXT, 235, 240},
      {VK_END, 3, 240},    {VK_HOME, 100, 0},  {VK_HOME, 0, 0},     {VK_LEFT, 10, 9},
      {VK_UP, 0, 0},       {VK_RIGHT, 10, 11}, {VK_DOWN, 240, 240},
  };
  // Page keys step by 13 and clamp at the ends (100 to 87, 5 to 0, 235 to 240). Home and End jump
  // to 0 and 240. Left and up step down by one, right and down step up by one. Each key posts one
  // Moved, even when the position did not change.
  for (const KeyCase& c : cases) {
    m_slider.SetPos(c.pos);
    Focus();
    GuiTest::Key(&m_slider, c.key);
    EXPECT_EQ(m_slider.GetPos(), c.expected) << "key " << c.key << " from " << c.pos;
    EXPECT_EQ(m_page.TakeAll(), (std::vector<ControlNotice>{Moved(c.expected)})) << "key " << c.key;
  }
  // A character key posts nothing.
  GuiTest::Key(&m_slider, 'A', 'a');
  EXPECT_TRUE(m_page.TakeAll().empty());
}

struct WheelCase {
  bool vertical;
  int delta;
  int expected;
};

TEST_F(BitmapSliderTest, TheThumbFollowsOneWheelNotchAndOtherDistancesOnlyPostMoved) {
  const WheelCase cases[] = {
      {true, 120, 29}, {true, -120, 31}, {false, 120, 31}, {false, -120, 29},
      {true, 240, 30}, {true, 60, 30},   {false, -360, 30},
  };
  // One notch of 120 moves one step: on a vertical slider it lowers the position, on a horizontal
  // one it raises it. Any other delta (240, 60 or -360) leaves the position at 30 but still posts
  // Moved(30).
  for (const WheelCase& c : cases) {
    CBitmapSlider slider;
    ASSERT_TRUE(slider.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 10, 10), &m_page, kSliderId));
    slider.SetBitmapChannel(c.vertical ? IDB_TEST_VCHANNEL : IDB_SLIDER_TRACK, 0, FALSE, 0, 0, 0);
    slider.SetVertical(c.vertical);
    slider.SetRange(0, 66, FALSE);
    slider.SetPos(30);
    GuiTest::Wheel(&slider, c.delta);
    EXPECT_EQ(slider.GetPos(), c.expected) << c.vertical << " " << c.delta;
    EXPECT_EQ(m_page.TakeAll(), (std::vector<ControlNotice>{Moved(c.expected)}));
  }
}

TEST_F(BitmapSliderTest, ADisabledSliderIgnoresMouseAndKeysButFollowsTheWheel) {
  MakeVertical(240);
  m_slider.SetPos(100);
  Focus();
  m_slider.SetEnabled(FALSE);
  // While disabled, the press, the release, Home and the timers change nothing and post nothing.
  Press(140);
  Release(140);
  GuiTest::Key(&m_slider, VK_HOME);
  GuiTest::AdvanceTimers(100);
  EXPECT_EQ(m_slider.GetPos(), 100);
  EXPECT_TRUE(m_page.TakeAll().empty());
  // The wheel still works: one notch from 100 gives 99 and posts Moved.
  GuiTest::Wheel(&m_slider, 120);
  EXPECT_EQ(m_slider.GetPos(), 99);
  EXPECT_EQ(m_page.TakeAll(), (std::vector<ControlNotice>{Moved(99)}));
}

TEST_F(BitmapSliderTest, DisablingDuringADragEndsItAndReleasesTheMouse) {
  MakeVertical(240);
  Focus();
  Press(9);
  MoveTo(40);
  ASSERT_EQ(CWnd::GetCapture(), &m_slider);
  // Disabling mid-drag ends the drag and releases the capture, and no Moving or Moved follows
  // after the timers.
  m_slider.SetEnabled(FALSE);
  EXPECT_FALSE(m_slider.IsDragging());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  GuiTest::AdvanceTimers(200);
  EXPECT_TRUE(m_page.TakeAll().empty());
}

// The release can go elsewhere: another window takes the mouse, or the button comes up outside while
// nothing sees it. The drag ends there with one WM_SLIDER_MOVED, and later moves leave the thumb.
TEST_F(BitmapSliderTest, ADragEndsWhenTheCaptureGoesOrAMoveComesWithTheButtonUp) {
  for (const bool captureTaken : {true, false}) {
    MakeVertical(240);
    m_slider.SetPos(120);  // thumb centre at 75
    Focus();
    Press(75);
    MoveTo(108);
    ASSERT_EQ(m_slider.GetPos(), 180);
    CStatic other;
    ASSERT_TRUE(other.Create("", WS_CHILD | WS_VISIBLE, CRect(100, 100, 120, 120), &m_page, kSliderId + 1));
    if (captureTaken) {
      other.SetCapture();
    } else {
      // A move without the button flag, while the slider holds the mouse, is taken as the button
      // having come up elsewhere.
      GuiTest::Mouse(&m_slider, WM_MOUSEMOVE, At(120));
      EXPECT_EQ(CWnd::GetCapture(), nullptr) << captureTaken;
    }
    GuiTest::RunPending();
    EXPECT_FALSE(m_slider.IsDragging()) << captureTaken;
    EXPECT_EQ(m_page.TakeAll(), (std::vector<ControlNotice>{Moved(180)})) << captureTaken;
    // Later moves and ticks neither move the thumb nor post anything.
    MoveTo(141);
    GuiTest::AdvanceTimers(200);
    EXPECT_EQ(m_slider.GetPos(), 180) << captureTaken;
    EXPECT_TRUE(m_page.TakeAll().empty()) << captureTaken;
    if (CWnd::GetCapture() == &other) ReleaseCapture();
    other.DestroyWindow();
    // The slider window is destroyed, so MakeVertical can create it again on the next pass.
    m_slider.DestroyWindow();
  }
}

TEST_F(BitmapSliderTest, TheFocusPostsMovingWithTheUnchangedPositionAndShowsTheActiveLook) {
  MakeVertical(240);
  m_slider.SetPos(42);
  m_slider.UpdateWindow();
  EXPECT_EQ(m_slider.GetShownThumbId(), IDB_TEST_VTHUMB);
  // Taking the focus posts Moving with the unchanged 42 and switches to the active thumb; losing
  // the focus switches back.
  m_slider.SetFocus();
  GuiTest::RunPending();
  EXPECT_EQ(m_page.TakeAll(), (std::vector<ControlNotice>{Moving(42)}));
  EXPECT_TRUE(m_slider.IsActive());
  m_slider.UpdateWindow();
  EXPECT_EQ(m_slider.GetShownThumbId(), IDB_TEST_VTHUMB_ACTIVE);
  m_page.SetFocus();
  m_slider.UpdateWindow();
  EXPECT_FALSE(m_slider.IsActive());
  EXPECT_EQ(m_slider.GetShownThumbId(), IDB_TEST_VTHUMB);
  // WM_SLIDER_ACTIVATE gives the slider the focus and the active look.
  m_slider.SendMessage(WM_SLIDER_ACTIVATE);
  EXPECT_EQ(CWnd::GetFocus(), &m_slider);
  EXPECT_TRUE(m_slider.IsActive());
}

TEST_F(BitmapSliderTest, ThePartnerFieldIsHighlightedWhileTheSliderHasTheFocus) {
  MakeVertical(240);
  CNumEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(100, 10, 150, 30), &m_page, 5000));
  m_slider.SetPartner(&edit);
  Focus();
  // The partner edit is highlighted while the slider has the focus and stops being highlighted
  // when the focus leaves.
  EXPECT_TRUE(edit.IsHighlighted());
  m_page.SetFocus();
  EXPECT_FALSE(edit.IsHighlighted());
  // The partner is cleared before the local edit is destroyed.
  m_slider.SetPartner(nullptr);
}

TEST_F(BitmapSliderTest, TheActiveChannelMarksTheSpanFromZeroToTheThumbWhileEnabled) {
  MakeVertical(240);
  m_slider.SetPos(120);
  QImage image = GuiTest::Grab(&m_slider);
  EXPECT_EQ(m_slider.GetShownChannelId(), IDB_TEST_VCHANNEL);
  EXPECT_EQ(m_slider.GetShownActiveChannelId(), IDB_TEST_VCHANNEL_ACTIVE);
  // At position 120 the thumb centre is at 75. Row 20, between the top end and the thumb, shows
  // the active channel colour; row 130, past the thumb, shows the plain channel.
  EXPECT_EQ(image.pixel(10, 20) | 0xFF000000u, TEST_CHANNEL_ACTIVE_RGB);
  EXPECT_EQ(image.pixel(10, 130) | 0xFF000000u, TEST_CHANNEL_RGB);
  EXPECT_EQ(image.pixel(10, 75) | 0xFF000000u, TEST_THUMB_RGB);
  m_slider.SetBitmapThumbDisabled(IDB_TEST_VTHUMB_DISABLED);
  // Once disabled, no active channel is drawn and the disabled thumb picture is shown.
  m_slider.SetEnabled(FALSE);
  image = GuiTest::Grab(&m_slider);
  EXPECT_EQ(m_slider.GetShownActiveChannelId(), 0u);
  EXPECT_EQ(m_slider.GetShownThumbId(), IDB_TEST_VTHUMB_DISABLED);
  EXPECT_EQ(image.pixel(10, 20) | 0xFF000000u, TEST_CHANNEL_RGB);
}

TEST_F(BitmapSliderTest, TheSameThumbIdAgainKeepsTheOldActiveThumbAndIdZeroRemovesIt) {
  MakeVertical(240);
  // Giving the same thumb id again with a different second picture keeps the old active thumb id.
  EXPECT_TRUE(m_slider.SetBitmapThumb(IDB_TEST_VTHUMB, IDB_TEST_VTHUMB_DISABLED, FALSE, 0, 0, 0));
  EXPECT_EQ(m_slider.GetActiveThumbId(), IDB_TEST_VTHUMB_ACTIVE);
  // Id 0 removes the thumb and still succeeds. The same holds for the channel, which after a
  // repaint is no longer shown.
  EXPECT_TRUE(m_slider.SetBitmapThumb(0, 0, FALSE, 0, 0, 0));
  m_slider.UpdateWindow();
  EXPECT_EQ(m_slider.GetThumbId(), 0u);
  EXPECT_EQ(m_slider.GetShownThumbId(), 0u);
  EXPECT_TRUE(m_slider.SetBitmapChannel(0, 0, FALSE, 0, 0, 0));
  m_slider.Invalidate();
  m_slider.UpdateWindow();
  EXPECT_EQ(m_slider.GetShownChannelId(), 0u);
}

TEST_F(BitmapSliderTest, ATransparentThumbLeavesTheChannelVisibleAroundItsShape) {
  MakeVertical(240);
  ASSERT_TRUE(m_slider.SetBitmapChannel(IDB_TEST_VCHANNEL, 0, FALSE, 0, 0, 0));
  // The keyed thumb takes its transparent colour from a pixel of its own picture.
  ASSERT_TRUE(m_slider.SetBitmapThumb(IDB_TEST_KEYED_THUMB, 0, TRUE, SLIDER_KEY_FROM_PIXEL, 0, 0));
  m_slider.SetPos(0);  // thumb rectangle 4..14
  const QImage image = GuiTest::Grab(&m_slider);
  EXPECT_EQ(image.pixel(10, 9) | 0xFF000000u, TEST_THUMB_RGB);
  // Points inside the thumb's rectangle but outside its shape show the channel.
  EXPECT_EQ(image.pixel(2, 9) | 0xFF000000u, TEST_CHANNEL_RGB);
  EXPECT_EQ(image.pixel(10, 5) | 0xFF000000u, TEST_CHANNEL_RGB);
}

TEST_F(BitmapSliderTest, OverATransparentChannelAMovedThumbLeavesThePagesBackgroundBehind) {
  MakeVertical(240);
  ASSERT_TRUE(m_slider.SetBitmapChannel(IDB_TEST_KEYED_VCHANNEL, 0, TRUE, SLIDER_KEY_FROM_PIXEL, 0, 0));
  m_slider.SetPos(0);  // thumb rows 4..13
  // The page's own background is sampled at a point away from the slider.
  const QRgb background = GuiTest::Grab(&m_page).pixel(300, 250) | 0xFF000000u;
  QImage image = GuiTest::Grab(&m_slider);
  EXPECT_EQ(image.pixel(2, 9) | 0xFF000000u, TEST_THUMB_RGB);
  // Where the channel is keyed out, the page background shows; column 10 is channel.
  EXPECT_EQ(image.pixel(2, 100) | 0xFF000000u, background);
  EXPECT_EQ(image.pixel(10, 100) | 0xFF000000u, TEST_CHANNEL_RGB);
  // After the thumb moves to the far end, its old place shows the page background where the
  // channel is keyed and the channel where it is not.
  m_slider.SetPos(240);  // thumb rows 136..145
  image = GuiTest::Grab(&m_slider);
  EXPECT_EQ(image.pixel(2, 9) | 0xFF000000u, background);
  EXPECT_EQ(image.pixel(10, 9) | 0xFF000000u, TEST_CHANNEL_RGB);
  EXPECT_EQ(image.pixel(2, 140) | 0xFF000000u, TEST_THUMB_RGB);
}

TEST_F(BitmapSliderTest, HoverNoticesGoToTheParentForNewPointsOnlyAndNotDuringADrag) {
  MakeVertical(240);
  // Without hover notify, a move posts nothing.
  GuiTest::Mouse(&m_slider, WM_MOUSEMOVE, CPoint(5, 5));
  EXPECT_TRUE(m_page.TakeAll().empty());
  m_slider.EnableHoverNotify(TRUE);
  GuiTest::Mouse(&m_slider, WM_MOUSEMOVE, CPoint(5, 5), MK_SHIFT);
  // A repeat of the same point posts nothing. Each notice carries the key state and then the
  // slider id.
  GuiTest::Mouse(&m_slider, WM_MOUSEMOVE, CPoint(5, 5), MK_SHIFT);
  GuiTest::Mouse(&m_slider, WM_MOUSEMOVE, CPoint(6, 5));
  EXPECT_EQ(m_page.TakeAll(), (std::vector<ControlNotice>{{WM_CTRL_HOVER, MK_SHIFT, kSliderId}, {WM_CTRL_HOVER, 0, kSliderId}}));
  Focus();
  Press(9);
  MoveTo(30);
  // During a drag no hover notice is posted.
  EXPECT_TRUE(m_page.Take(WM_CTRL_HOVER).empty());
}

TEST_F(BitmapSliderTest, TheSliderShowsTheHandCursor) {
  MakeVertical(240);
  GuiTest::Mouse(&m_slider, WM_MOUSEMOVE, CPoint(5, 5));
  EXPECT_EQ(GetCursor(), LoadHandCursor());
  // The hand cursor is a real handle, so the equality above is not between two nulls.
  EXPECT_NE(LoadHandCursor(), nullptr);
}

TEST_F(BitmapSliderTest, TheGainStripSliderMovesRightWithTheWheelAndDrags) {
  MakeHorizontal(66);
  CRect rc;
  m_slider.GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 230, 21));
  // Kind 0 with max 66 puts value 60 at position 66 - 60 = 6.
  m_slider.SetValue(60);  // kind 0: position 6
  Focus();
  Press(m_slider.PosToPixel(6));
  MoveTo(115);  // trunc(110 / 219 * 66)
  GuiTest::AdvanceTimers(50);
  Release(115);
  // Under kind 0 with max 66, position 33 reads as value 66 - 33 = 33.
  EXPECT_EQ(m_slider.GetValue(), 33);
  EXPECT_EQ(m_page.TakeAll(), (std::vector<ControlNotice>{Moving(33), Moved(33)}));
  m_slider.UpdateWindow();
  // The slider keeps the focus after the release, so the active thumb is shown.
  EXPECT_EQ(m_slider.GetShownThumbId(), IDB_SLIDER_THUMB_ACTIVE);
}

}  // namespace
