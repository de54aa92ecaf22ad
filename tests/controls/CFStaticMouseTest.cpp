/*
 * These tests drive the graph with the fixture's synthetic mouse messages and check the hot band,
 * the per-band hover and drag flags, the cursor, the band values and the notices the host records.
 * Notices are posted only on a notice-timer tick, so tests call Tick before TakeNotices whenever
 * they expect a change notice. Loops that share one band restore its gain and frequency and clear
 * m_bReleased by hand at the end of each case, because no acknowledging host clears that flag for
 * them.
 */
#include "CFStaticFixture.h"

namespace {

// Indexes past the 31 equalizer bands that the tests use as the high-pass and low-pass crossovers.
constexpr int kHighPass = 31;
constexpr int kLowPass = 32;
// The lParam expected on notices while output 0 is shown; in input mode the tests expect the input
// index here instead.
constexpr LPARAM kOutput0 = 0x300;
const CPoint kEmpty(300, 30);  // inside the plot, over no handle

CPoint Centre(const CRect& rc) { return rc.CenterPoint(); }
HCURSOR Cursor(UINT id) { return LoadCursor(nullptr, id); }
// Builds an expected change notice: wParam is the band index and lParam the channel code.
GraphNotice Changed(int band, LPARAM code = kOutput0) { return {WM_GRAPH_CHANGED, static_cast<WPARAM>(band), code}; }

}  // namespace

TEST_F(GraphTest, HoveringAHandleMakesItsBandHotAndLeavingKeepsTheHighlight) {
  Hover(Centre(Band(5)->GetHandleRect()));
  EXPECT_EQ(graph.m_pHotBand, Band(5));
  EXPECT_EQ(graph.GetNotifyBand(), 5);
  EXPECT_TRUE(graph.IsOverHandle());
  EXPECT_TRUE(Band(5)->m_bHoverHandle);
  EXPECT_EQ(GetCursor(), Cursor(IDC_SIZEALL));
  // Leaving the handle clears the over-handle state and restores the arrow cursor, but m_pHotBand
  // still names band 5; a crossover behaves differently (see the test at 315).
  Hover(kEmpty);
  EXPECT_FALSE(graph.IsOverHandle());
  EXPECT_EQ(graph.m_pHotBand, Band(5));
  EXPECT_EQ(GetCursor(), Cursor(IDC_ARROW));
}

TEST_F(GraphTest, OverlappingHandlesGoToTheLowestIndex) {
  // With the gain unchanged, giving band 9 band 4's frequency makes their handle rects identical,
  // as asserted next, so only the hit test's tie-break decides which band becomes hot.
  Band(9)->SetFreq(Band(4)->GetFreq(), FALSE);
  ASSERT_EQ(Band(9)->GetHandleRect(), Band(4)->GetHandleRect());
  Hover(Centre(Band(9)->GetHandleRect()));
  EXPECT_EQ(graph.m_pHotBand, Band(4));
}

TEST_F(GraphTest, DraggingABandMovesFrequencyAndGainAGainOnlyBandOnlyGain) {
  const struct {
    const char* name;
    BOOL gainOnly;
    HCURSOR cursor;
  } cases[] = {{"peaking", FALSE, Cursor(IDC_SIZEALL)}, {"gain-only", TRUE, Cursor(IDC_SIZENS)}};
  for (const auto& c : cases) {
    CFilter& band = *Band(kBand1k);
    band.SetGainOnly(c.gainOnly);
    const int freq = band.GetFreq(), gain = band.GetGainIndex();
    const CPoint from = Centre(band.GetHandleRect());
    Hover(from);
    EXPECT_EQ(GetCursor(), c.cursor) << c.name;
    Press(from);
    // A move 30 px right and 40 px up raises the gain, because screen y grows downward, and raises
    // the frequency only for a band that is not gain-only.
    Move(from + CSize(30, -40));
    EXPECT_EQ(band.GetFreq() > freq, !c.gainOnly) << c.name;
    if (c.gainOnly) {
      EXPECT_EQ(band.GetFreq(), freq) << c.name;
    }
    EXPECT_GT(band.GetGainIndex(), gain) << c.name;
    // The move marks a change as pending, but nothing is posted until the next tick.
    EXPECT_TRUE(graph.IsChangePending()) << c.name;
    Release(from + CSize(30, -40));
    EXPECT_FALSE(band.m_bDragHandle || band.m_bHoverHandle) << c.name;
    Tick();
    EXPECT_EQ(TakeNotices(), std::vector<GraphNotice>{Changed(kBand1k)}) << c.name;
    // Put the band back and clear the release flag so the second case starts from the same state
    // as the first.
    band.SetGainIndex(gain);
    band.SetFreq(freq, FALSE);
    graph.m_bReleased = FALSE;
  }
}

TEST_F(GraphTest, AGainOnlyBandsBandwidthHandlesCannotBeHovered) {
  CFilter& band = *Band(kBand1k);
  // The same +6 dB setup as the width tests, so the gain-only flag is the only difference from a
  // hoverable side handle.
  band.SetGainIndex(kGainPlus6);
  band.SetGainOnly(TRUE);
  Hover(Centre(band.GetHandleRect()));
  Hover(Centre(band.GetLeftHandleRect()));
  EXPECT_FALSE(band.m_bHoverLeft);
  EXPECT_FALSE(graph.IsOverHandle());
}

TEST_F(GraphTest, NoticesAreThrottledToTheTimerAndTheReleaseRepeatsUntilAcknowledged) {
  CFilter& band = *Band(kBand1k);
  const CPoint from = Centre(band.GetHandleRect());
  // Two moves before the first tick must collapse into the single notice checked after it.
  Drag(from, from + CSize(0, -20));
  Move(from + CSize(0, -30));
  EXPECT_TRUE(TakeNotices().empty()) << "nothing before the tick";
  Tick();
  EXPECT_EQ(TakeNotices(), std::vector<GraphNotice>{Changed(kBand1k)});
  Tick();
  EXPECT_TRUE(TakeNotices().empty()) << "no change, no release: quiet";
  Release(from + CSize(0, -30));
  EXPECT_TRUE(graph.m_bReleased);
  // After the release, each tick posts the notice again while m_bReleased stays set.
  Tick();
  Tick();
  EXPECT_EQ(TakeNotices(), (std::vector<GraphNotice>{Changed(kBand1k), Changed(kBand1k)})) << "repeats unacknowledged";
  // The host now clears m_bReleased inside its handler, so the first of the next two ticks posts
  // one notice and the second posts nothing.
  host.acknowledge = true;
  Tick();
  Tick();
  EXPECT_EQ(TakeNotices(), std::vector<GraphNotice>{Changed(kBand1k)});
  EXPECT_FALSE(graph.m_bReleased);
}

// Once the notice timer is stopped a drag's change and its release are no longer reported.
TEST_F(GraphTest, AStoppedNoticeTimerReportsNothing) {
  CFilter& band = *Band(kBand1k);
  const CPoint from = Centre(band.GetHandleRect());
  graph.StopNotifyTimer();
  Drag(from, from + CSize(0, -20));
  Release(from + CSize(0, -20));
  // The drag still records its pending change and its release; only the posting by the timer is
  // gone.
  EXPECT_TRUE(graph.IsChangePending() || graph.m_bReleased);
  Tick();
  Tick();
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(GraphTest, BandwidthHandlesDragTheWidthAndEveryStepCountsAsAChange) {
  const struct {
    const char* name;
    bool upper;
    int dx;
  } cases[] = {{"upper handle to the right", true, 30}, {"lower handle to the left", false, -30}};
  for (const auto& c : cases) {
    CFilter& band = *Band(kBand1k);
    band.SetGainIndex(kGainPlus6);
    band.SetBandwidthIndex(52);
    const double width = band.GetBandwidth();
    // Each case first makes the band hot through its main handle and only then hovers its side
    // handle.
    Hover(Centre(band.GetHandleRect()));
    const CPoint grab = Centre(c.upper ? band.GetRightHandleRect() : band.GetLeftHandleRect());
    Hover(grab);
    EXPECT_TRUE(c.upper ? band.m_bHoverRight : band.m_bHoverLeft) << c.name;
    EXPECT_EQ(GetCursor(), Cursor(IDC_SIZEWE)) << c.name;
    Press(grab);
    EXPECT_TRUE(c.upper ? band.m_bDragRight : band.m_bDragLeft) << c.name;
    Move(grab + CSize(c.dx, 0));
    // Both directions widen the band: the upper handle is moved right and the lower handle left.
    EXPECT_GT(band.GetBandwidth(), width) << c.name;
    Tick();
    // The tick consumed the pending change.
    EXPECT_FALSE(graph.IsChangePending());
    Move(grab + CSize(c.dx, 0));
    EXPECT_TRUE(graph.IsChangePending()) << c.name << ": a step without movement still counts";
    Release(grab + CSize(c.dx, 0));
    EXPECT_FALSE(band.m_bDragLeft || band.m_bDragRight || band.m_bHoverLeft || band.m_bHoverRight) << c.name;
    // Discard this case's notices and release flag; the next case sets the gain and width index
    // again itself.
    TakeNotices();
    graph.m_bReleased = FALSE;
  }
}

TEST_F(GraphTest, AShelfShowsTheWidthCursorButItsWidthCannotBeDragged) {
  CFilter& band = *Band(kBand1k);
  band.SetLowShelf(1);
  band.SetGainIndex(kGainPlus6);
  const double width = band.GetBandwidth();
  Hover(Centre(band.GetHandleRect()));
  const CPoint grab = Centre(band.GetLeftHandleRect());
  Hover(grab);
  EXPECT_TRUE(band.m_bHoverLeft);
  EXPECT_EQ(GetCursor(), Cursor(IDC_SIZEWE));
  // The shelf shows the width cursor on hover, but a press on its side handle starts no width
  // drag, so the move below leaves the width as it was.
  Press(grab);
  EXPECT_FALSE(band.m_bDragLeft);
  Move(grab + CSize(-30, 0));
  EXPECT_EQ(band.GetBandwidth(), width);
}

TEST_F(GraphTest, CrossoversMoveOnlyInFrequencyAndStopAtTheOtherCrossover) {
  CFilter& hp = *Band(kHighPass);
  CFilter& lp = *Band(kLowPass);
  const struct {
    const char* name;
    int index;
    int towardX;
  } cases[] = {{"high-pass to the right", kHighPass, 760}, {"low-pass to the left", kLowPass, 45}};
  for (const auto& c : cases) {
    // Each case starts with the high-pass below the low-pass, at 100 and 1000, whatever the
    // previous case left.
    hp.SetFreq(100, FALSE);
    lp.SetFreq(1000, FALSE);
    CFilter& x = *Band(c.index);
    const int start = x.GetFreq();
    const CPoint from = Centre(x.GetHandleRect());
    Move(kEmpty);  // leaving a crossover forgets it without a scan
    Hover(from);
    EXPECT_EQ(graph.m_pHotBand, &x) << c.name;
    EXPECT_EQ(GetCursor(), Cursor(IDC_SIZEWE)) << c.name;
    Press(from);
    // The target x lies near the far edge of the plot, well past the other crossover, and 50 px
    // up, so the move tests both the frequency clamp and the ignored vertical motion.
    Move(CPoint(c.towardX, from.y - 50));
    EXPECT_NE(x.GetFreq(), start) << c.name;
    EXPECT_LE(hp.GetFreq(), lp.GetFreq()) << c.name;
    EXPECT_EQ(x.GetFreq(), c.index == kHighPass ? lp.GetFreq() : hp.GetFreq()) << c.name << ": held at the limit";
    EXPECT_TRUE(graph.IsOverHandle()) << c.name << ": the drag goes on ahead of the handle";
    // Vertical motion never changes a crossover's gain, which stays at 0 dB.
    EXPECT_EQ(x.GetGainIndex(), GAIN_INDEX_0DB) << c.name;
    Release(CPoint(c.towardX, from.y - 50));
    Tick();
    EXPECT_EQ(TakeNotices(), std::vector<GraphNotice>{Changed(c.index)}) << c.name;
    graph.m_bReleased = FALSE;
  }
}

TEST_F(GraphTest, MovingOffACrossoverWithoutDraggingForgetsIt) {
  Hover(Centre(Band(kLowPass)->GetHandleRect()));
  ASSERT_EQ(graph.m_pHotBand, Band(kLowPass));
  Move(kEmpty);
  // Unlike an equalizer band, a crossover does not stay hot after the pointer leaves it.
  EXPECT_EQ(graph.m_pHotBand, nullptr);
  EXPECT_FALSE(graph.IsOverHandle());
}

TEST_F(GraphTest, InputModeGrabsOnlyTheFirstFifteenBands) {
  // A separate set bound for inputs; Reattach at the end binds the graph back to the fixture's
  // set.
  CKTV_Data set;
  graph.AttachData(&set, GRAPH_ATTACH_INPUTS);
  graph.ShowInput(0);
  CMusic_InData& in = *set.GetInput(0);
  Hover(Centre(in.GetBand(16)->GetHandleRect()));  // 800 Hz, clear of the first fifteen
  EXPECT_EQ(graph.m_pHotBand, nullptr);
  Hover(Centre(in.GetBand(14)->GetHandleRect()));
  EXPECT_EQ(graph.m_pHotBand, in.GetBand(14));
  // Band 14 stays hot after the pointer leaves it, so the release on empty plot still names band
  // 14.
  Move(kEmpty);
  Press(kEmpty);
  Release(kEmpty);
  Tick();
  // In input mode the notice's lParam is the input index, 0 here, not kOutput0.
  EXPECT_EQ(TakeNotices(), std::vector<GraphNotice>{Changed(14, 0)}) << "input code is the index";
  graph.m_bReleased = FALSE;
  Reattach();
}

TEST_F(GraphTest, APressOnEmptyPlotStartsNoDragButStillPostsTheReleaseNotice) {
  Hover(Centre(Band(5)->GetHandleRect()));
  Hover(kEmpty);
  const int freq = Band(5)->GetFreq();
  Press(kEmpty);
  // Even a press on empty plot takes the keyboard focus and the mouse capture, and the release
  // gives the capture back.
  EXPECT_EQ(CWnd::GetFocus(), &graph);
  EXPECT_EQ(CWnd::GetCapture(), &graph);
  Move(kEmpty + CSize(40, 40));
  Release(kEmpty + CSize(40, 40));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(Band(5)->GetFreq(), freq);
  Tick();
  // The notice names band 5, the hot band left by the earlier hover, although band 5 itself did
  // not move.
  EXPECT_EQ(TakeNotices(), std::vector<GraphNotice>{Changed(5)});
}

TEST_F(GraphTest, TheSelectedBandIsTheNextNoticesBand) {
  // Redraw(20) is expected to make band 20 the notice band without any hover.
  graph.Redraw(20);
  Press(kEmpty);
  Release(kEmpty);
  Tick();
  EXPECT_EQ(TakeNotices(), std::vector<GraphNotice>{Changed(20)});
}

TEST_F(GraphTest, WithoutANotifyWindowNothingIsPostedAndTheFlagsAreKept) {
  graph.SetNotifyWnd(nullptr);
  const CPoint from = Centre(Band(kBand1k)->GetHandleRect());
  Drag(from, from + CSize(0, -20));
  Release(from + CSize(0, -20));
  Tick();
  EXPECT_TRUE(TakeNotices().empty());
  // With no window to post to, the pending change and the release flag stay set because nothing
  // consumed them.
  EXPECT_TRUE(graph.IsChangePending());
  EXPECT_TRUE(graph.m_bReleased);
}

TEST_F(GraphTest, MovesDoNothingOutsideWorkModesOneAndTwo) {
  for (const int workMode : {0, 3}) {
    // TearDown resets g_nWorkMode to 1 after the test.
    g_nWorkMode = workMode;
    Hover(Centre(Band(5)->GetHandleRect()));
    EXPECT_EQ(graph.m_pHotBand, nullptr) << workMode;
  }
}

TEST_F(GraphTest, LosingTheFocusPostsTheFocusNotice) {
  Press(kEmpty);
  Release(kEmpty);
  // Discard anything already recorded so that only the focus notice remains; no Tick is needed for
  // it.
  TakeNotices();
  host.SetFocus();
  GuiTest::RunPending();
  // The focus notice is delivered straight away with both parameters 0.
  EXPECT_EQ(TakeNotices(), (std::vector<GraphNotice>{{WM_GRAPH_KILLFOCUS, 0, 0}}));
}

TEST_F(GraphTest, ReloadingTheChannelDuringADragEndsTheDrag) {
  CFilter& band = *Band(kBand1k);
  const CPoint from = Centre(band.GetHandleRect());
  Drag(from, from + CSize(0, -20));
  // Showing the same output again during the drag clears the band's drag and hover flags.
  graph.ShowOutput(0);
  EXPECT_FALSE(band.m_bDragHandle || band.m_bHoverHandle);
  const int gain = band.GetGainIndex();
  Move(from + CSize(0, -40));
  // The button is still held, yet the move changes nothing because a new press is needed to start
  // another drag.
  EXPECT_EQ(band.GetGainIndex(), gain) << "no drag without a new press";
  Release(from + CSize(0, -40));
}

// The release can go elsewhere: another window takes the mouse, or a move arrives with the button up.
// The drag ends there with the release notice, and the band stays where the drag left it.
TEST_F(GraphTest, ADragEndsWhenTheCaptureGoesOrAMoveComesWithTheButtonUp) {
  for (const bool captureTaken : {true, false}) {
    CFilter& band = *Band(kBand1k);
    const int freq = band.GetFreq(), gain = band.GetGainIndex();
    const CPoint from = Centre(band.GetHandleRect());
    // Tick and TakeNotices after the drag flush its change notice, so only the notice for the
    // drag's end is left to check.
    Drag(from, from + CSize(30, -40));
    Tick();
    TakeNotices();
    const int draggedFreq = band.GetFreq(), draggedGain = band.GetGainIndex();
    CStatic other;
    ASSERT_TRUE(other.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1));
    // The next move carries no MK_LBUTTON; in the first case another window also holds the
    // capture.
    buttonDown = false;
    if (captureTaken) other.SetCapture();
    // This move ends the drag without applying its own position.
    Move(from + CSize(80, -80));
    EXPECT_FALSE(band.m_bDragHandle) << captureTaken;
    EXPECT_TRUE(graph.m_bReleased) << captureTaken;
    EXPECT_EQ(band.GetFreq(), draggedFreq) << captureTaken;
    EXPECT_EQ(band.GetGainIndex(), draggedGain) << captureTaken;
    EXPECT_FALSE(graph.IsChangePending()) << captureTaken;
    EXPECT_NE(CWnd::GetCapture(), &graph) << captureTaken;
    Tick();
    EXPECT_EQ(TakeNotices(), std::vector<GraphNotice>{Changed(kBand1k)}) << captureTaken;
    // Give back the capture if the other window still holds it, then remove that window before the
    // next case.
    if (CWnd::GetCapture() == &other) ReleaseCapture();
    other.DestroyWindow();
    band.SetGainIndex(gain);
    band.SetFreq(freq, FALSE);
    graph.m_bReleased = FALSE;
  }
}

// The second output frame's hover tracking hits only the bands that frame numbers: the first six of
// outputs 1 and 2, the first three of the others, and the crossovers.
TEST_F(GraphTest, SecondFrameHoverHitsOnlyTheBandsThatFrameNumbers) {
  struct Case {
    int output, band;
    bool hit;
  };
  // One case for each kind of band: inside and just past the numbered range of output 0, output 1,
  // inside and just past the range of output 2, and a plain band and both crossovers of output 7.
  const Case cases[] = {{0, 5, true},  {0, 6, false}, {1, 0, true},         {2, 2, true},
                        {2, 3, false}, {7, 9, false}, {7, kHighPass, true}, {7, kLowPass, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "output " << c.output << ", band " << c.band);
    graph.ShowOutput(c.output);
    CFilter* band = Out(c.output)->GetBand(c.band);
    // The tracking method is called directly with the handle centre rather than through mouse
    // messages.
    graph.TrackSecondFrameMouse(Centre(band->GetHandleRect()));
    EXPECT_EQ(graph.IsOverHandle() != FALSE, c.hit);
    EXPECT_EQ(graph.m_pHotBand, c.hit ? band : nullptr);
    if (c.hit) {
      EXPECT_EQ(graph.GetNotifyBand(), c.band);
    }
  }
  // Show output 0 again, as the fixture set it up.
  graph.ShowOutput(0);
}
