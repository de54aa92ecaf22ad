/*
 * Checks how CCFStatic, a frequency-response graph, lays out and paints: plot insets, the log
 * frequency grid, frame colours and grid divisions per mode, the curves of the shown and flagged
 * channels, the selected band's area, handles and read-out, the logo, and the channel codes set by
 * the show operations. Tests use the GraphTest fixture's graph, host and data, edit bands through
 * Band and Out, and check grabs either at exact pixels or by counting pixels near a colour. Tests
 * that attach a data set of their own call Reattach afterwards. Globals such as g_bShowCurve,
 * g_nWorkMode, g_bLRLinked and the link groups change what is painted.
 */
#include "CFStaticFixture.h"

#include "model/DataTable.h"
#include "model/LinkGroups.h"
#include "res/Resource.h"
#include "res/SkinPictures.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// Colours the grabs are checked against: gold for the shown channel, grey for other flagged
// outputs, grid grey, the selected band's area, white numbers and empty frame, green frames and
// the black background.
constexpr COLORREF kGold = RGB(215, 173, 26);
constexpr COLORREF kOther = RGB(100, 100, 100);
constexpr COLORREF kGridGrey = RGB(52, 52, 52);
constexpr COLORREF kArea = RGB(68, 86, 98);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 180, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kPoint1k = 136;     // 1000 Hz on the curve grid
// Gain indexes for SetGainIndex; the drawn-output test expects kGainMinus6 to pull the curve below
// the flat line.
constexpr int kGainPlus12 = 320;
constexpr int kGainMinus6 = 140;

// Sum of absolute channel differences, 0 for an exact match and at most 765.
int Distance(QRgb px, COLORREF c) {
  return std::abs(qRed(px) - GetRValue(c)) + std::abs(qGreen(px) - GetGValue(c)) + std::abs(qBlue(px) - GetBValue(c));
}

// Pixels of the area within tolerance of the colour.
int CountNear(const QImage& img, const CRect& area, COLORREF c, int tolerance) {
  int n = 0;
  // The area is clamped to the image, so a rectangle partly outside counts only the pixels that
  // exist.
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(img.height(), static_cast<int>(area.bottom)); ++y)
    for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(img.width(), static_cast<int>(area.right)); ++x)
      if (Distance(img.pixel(x, y), c) <= tolerance) ++n;
  return n;
}

// The 3 x 3 pixels around a curve point.
CRect Around(float x, float y) {
  // Truncation gives the point's pixel; for (100.7, 50.2) the rectangle is CRect(99, 49, 102, 52),
  // columns 99 to 101 and rows 49 to 51.
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  return CRect(px - 1, py - 1, px + 2, py + 2);
}

bool Exactly(const QImage& img, CPoint p, COLORREF c) { return Distance(img.pixel(p.x, p.y), c) == 0; }

}  // namespace

TEST_F(GraphTest, LayoutPutsThePlotInsideTheInsetsAndTheGridOnTheLogAxis) {
  EXPECT_EQ(graph.m_rcClient, CRect(0, 0, 780, 260));
  // The plot is the client area inset by 40 left, 10 top, 10 right and 20 bottom, giving 730 by
  // 230.
  EXPECT_EQ(graph.GetPlotRect(), CRect(40, 10, 770, 240));
  CRect screen = kGraphRect;
  host.ClientToScreen(&screen);
  EXPECT_EQ(graph.m_rcWindow, screen);
  // x = 40 + truncate(log10(f / 20) * (730 / 3)), 243 pixels per decade.
  const struct {
    int index, hz, x;
  } cases[] = {{0, 20, 40}, {1, 30, 82}, {8, 100, 209}, {9, 200, 283}, {17, 1000, 452}, {18, 2000, 526}, {26, 10000, 695}};
  for (const auto& c : cases) EXPECT_EQ(graph.GetGridX()[c.index], c.x) << c.hz << " Hz";
}

TEST_F(GraphTest, AttachingGivesThePlotToTheKindsChannelsOnly) {
  const struct {
    int kind;
    int outputWidth, inputWidth;
  } cases[] = {{GRAPH_ATTACH_OUTPUTS, 730, 0}, {GRAPH_ATTACH_INPUTS, 0, 730}, {0, 0, 0}};
  for (const auto& c : cases) {
    CKTV_Data set;
    CCFStatic other;
    // A separate graph and a fresh data set per case, so nothing carries over between kinds.
    ASSERT_TRUE(other.Create("", WS_CHILD | SS_NOTIFY, kGraphRect, &host, kGraphId + 1));
    other.AttachData(&set, c.kind);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(set.GetOutput(i)->GetCurve().nPlotWidth, c.outputWidth) << c.kind;
    for (int i = 0; i < INPUT_CHANNELS; ++i) EXPECT_EQ(set.GetInput(i)->GetCurve().nPlotWidth, c.inputWidth) << c.kind;
    other.DestroyWindow();
  }
}

TEST_F(GraphTest, EachModeDrawsItsFrameColourAndGridDivisions) {
  // Horizontal lines: y = 10 + truncate(230 / D * i): D = 12 puts the first at 29, D = 8 at 38.
  const struct {
    const char* name;
    std::function<void(CCFStatic&)> show;
    COLORREF frame;
    bool twelve;
  } cases[] = {
      {"empty", [](CCFStatic& g) { g.SetMode(GRAPH_MODE_EMPTY); }, kWhite, true},
      {"effect", [](CCFStatic& g) { g.ShowEffect(); }, kGreen, true},
      {"microphone", [](CCFStatic& g) { g.ShowMic(0); }, kGreen, true},
      {"input", [](CCFStatic& g) { g.ShowInput(0); }, kGridGrey, false},
      {"output", [](CCFStatic& g) { g.ShowOutput(0); }, kGridGrey, false},
  };
  // Each row checks the frame pixel at (40, 15), the first horizontal line for 12 or 8 divisions,
  // and the 30 Hz vertical at x = 82.
  for (const auto& c : cases) {
    c.show(graph);
    const QImage img = GuiTest::Grab(&graph);
    EXPECT_TRUE(Exactly(img, CPoint(40, 15), c.frame)) << c.name;
    // Where a mode draws no line the pixel is the black background.
    EXPECT_TRUE(Exactly(img, CPoint(45, 29), c.twelve ? kGridGrey : kBlack)) << c.name;
    EXPECT_TRUE(Exactly(img, CPoint(45, 38), c.twelve ? kBlack : kGridGrey)) << c.name;
    EXPECT_TRUE(Exactly(img, CPoint(82, 20), kGridGrey)) << c.name << ": the 30 Hz line";
  }
}

TEST_F(GraphTest, EmptyModeDrawsNoCurveNumbersOrTexts) {
  graph.SetMode(GRAPH_MODE_EMPTY);
  const QImage img = GuiTest::Grab(&graph);
  // The plot without its one-pixel border, so frame lines do not count.
  const CRect inner(41, 11, 769, 239);
  // Wide tolerances also catch anti-aliased gold and white text.
  EXPECT_EQ(CountNear(img, inner, kGold, 60), 0);
  EXPECT_EQ(CountNear(img, inner, kWhite, 120), 0);
}

TEST_F(GraphTest, ShownOutputIsGoldAndFlaggedOthersGreyBehindIt) {
  Out(1)->GetBand(kBand1k)->SetGainIndex(kGainPlus12);
  Out(2)->GetBand(kBand1k)->SetGainIndex(kGainMinus6);
  const struct {
    const char* name;
    std::vector<int> flags;
    bool out1Shown, out2Shown;
  } cases[] = {
      {"none", {}, false, false},
      {"output 1", {1}, true, false},
      {"outputs 1 and 2", {1, 2}, true, true},
      {"the shown output's own flag", {0}, false, false},
      {"flags past the eight outputs", {8, 9, 10, 11}, false, false},
  };
  for (const auto& c : cases) {
    // g_bShowCurve is global, so every flag is cleared before each case.
    std::fill(std::begin(g_bShowCurve), std::end(g_bShowCurve), 0);
    for (int f : c.flags) g_bShowCurve[f] = 1;
    // -1 repaints without selecting a band.
    graph.Redraw(-1);
    const QImage img = GuiTest::Grab(&graph);
    const CURVE_POINTF shown = Out(0)->GetCurve().ptf[kPoint1k];
    const CURVE_POINTF p1 = Out(1)->GetCurve().ptf[kPoint1k];
    const CURVE_POINTF p2 = Out(2)->GetCurve().ptf[kPoint1k];
    EXPECT_GT(CountNear(img, Around(shown.X, shown.Y), kGold, 30), 0) << c.name;
    EXPECT_EQ(CountNear(img, Around(shown.X, shown.Y), kOther, 30), 0) << c.name << ": the shown output is drawn once";
    EXPECT_EQ(CountNear(img, Around(p1.X, p1.Y), kOther, 30) > 0, c.out1Shown) << c.name;
    EXPECT_EQ(CountNear(img, Around(p2.X, p2.Y), kOther, 30) > 0, c.out2Shown) << c.name;
  }
}

TEST_F(GraphTest, SelectedPeakingBandIsHighlightedWithAreaHandlesGoldNumberAndText) {
  Band(kBand1k)->SetGainIndex(kGainPlus6);
  graph.Redraw(kBand1k);
  // Redraw with an index makes that band both the hot band and the selection.
  EXPECT_EQ(graph.m_pHotBand, Band(kBand1k));
  EXPECT_EQ(graph.GetSelBand(), kBand1k);
  const QImage img = GuiTest::Grab(&graph);
  EXPECT_TRUE(Exactly(img, CPoint(460, 110), kArea)) << "under the band's curve, over the logo";
  EXPECT_TRUE(Exactly(img, Band(kBand1k)->GetLeftHandleRect().TopLeft(), kGold));
  EXPECT_TRUE(Exactly(img, Band(kBand1k)->GetRightHandleRect().TopLeft(), kGold));
  EXPECT_GT(CountNear(img, Band(kBand1k)->GetHandleRect(), kGold, 60), 0);
  // The unselected neighbour's number is white, not gold.
  EXPECT_EQ(CountNear(img, Band(kBand1k - 1)->GetHandleRect(), kGold, 60), 0);
  EXPECT_GT(CountNear(img, Band(kBand1k - 1)->GetHandleRect(), kWhite, 120), 0);
  EXPECT_GT(CountNear(img, Band(kBand1k)->GetLabelRect(), kGold, 60), 0) << "the parameter text";
  // Without an index the hot band stays highlighted; the selection index is cleared.
  graph.Redraw(-1);
  EXPECT_EQ(graph.m_pHotBand, Band(kBand1k));
  EXPECT_EQ(graph.GetSelBand(), -1);
  EXPECT_TRUE(Exactly(GuiTest::Grab(&graph), CPoint(460, 110), kArea));
}

// The selected band's read-out lies on a dark plate with a frame, so no curve or grid line runs
// through its text.
TEST_F(GraphTest, TheBandReadOutSitsOnAFramedPlate) {
  constexpr COLORREF kPlate = RGB(22, 25, 30), kPlateEdge = RGB(70, 78, 90);
  Band(kBand1k)->SetGainIndex(kGainPlus6);
  graph.Redraw(kBand1k);
  const QImage img = GuiTest::Grab(&graph);
  CRect label = Band(kBand1k)->GetLabelRect();
  // Grows the label one pixel up and down, so the frame lines just outside the text fall inside
  // it.
  label.InflateRect(0, 1);
  // More plate pixels than the label is wide means at least a full row of plate.
  EXPECT_GT(CountNear(img, label, kPlate, 0), label.Width()) << "the plate under the text";
  EXPECT_GT(CountNear(img, label, kPlateEdge, 0), 20) << "its frame";
  EXPECT_GT(CountNear(img, Band(kBand1k)->GetLabelRect(), kGold, 60), 0) << "the text on it";
}

TEST_F(GraphTest, BandwidthHandlesOnlyForPeakingBandsThatAreNotGainOnly) {
  const struct {
    const char* name;
    std::function<void(CFilter&)> make;
    bool handles;
  } cases[] = {
      {"peaking", [](CFilter&) {}, true},
      {"gain-only peaking", [](CFilter& b) { b.SetGainOnly(TRUE); }, false},
      {"low shelf", [](CFilter& b) { b.SetLowShelf(1); }, false},
      {"high shelf", [](CFilter& b) { b.SetHighShelf(1); }, false},
  };
  for (const auto& c : cases) {
    // A fresh data set per case, so gain-only or shelf settings from an earlier case do not carry
    // over.
    CKTV_Data set;
    graph.AttachData(&set, GRAPH_ATTACH_OUTPUTS);
    graph.ShowOutput(0);
    CFilter& band = *set.GetOutput(0)->GetBand(kBand1k);
    band.SetGainIndex(kGainPlus6);
    c.make(band);
    graph.Redraw(kBand1k);
    const QImage img = GuiTest::Grab(&graph);
    EXPECT_EQ(Exactly(img, band.GetLeftHandleRect().TopLeft(), kGold), c.handles) << c.name;
    EXPECT_EQ(Exactly(img, band.GetRightHandleRect().TopLeft(), kGold), c.handles) << c.name;
    Reattach();
  }
}

TEST_F(GraphTest, BandNumberAlignmentFollowsFrequencyAndPlotEdge) {
  const struct {
    int hz;
    UINT align;
  } cases[] = {{20, DT_RIGHT}, {1000, DT_CENTER}, {15000, DT_CENTER}, {19000, DT_LEFT}, {20000, DT_LEFT}};
  for (const auto& c : cases) {
    Band(5)->SetFreq(c.hz, FALSE);
    EXPECT_EQ(CCFStatic::NumberAlignment(*Band(5), graph.GetPlotRect()), c.align) << c.hz;
  }
  Band(5)->SetFreq(19000, FALSE);
  // At 19 kHz the handle's right edge meets the plot's right edge at x = 770.
  EXPECT_EQ(Band(5)->GetHandleRect().right, graph.GetPlotRect().right) << "19 kHz touches the right edge";
}

TEST_F(GraphTest, InputModeNumbersOnlyTheFirstFifteenBandsInWorkModeOne) {
  CKTV_Data set;
  graph.AttachData(&set, GRAPH_ATTACH_INPUTS);
  graph.ShowInput(0);
  for (const int workMode : {1, 2}) {
    // g_nWorkMode is global; in mode 1 only the first fifteen bands get numbers, in mode 2 band 16
    // has one too.
    g_nWorkMode = workMode;
    graph.Redraw(-1);
    const QImage img = GuiTest::Grab(&graph);
    // Band 17 (800 Hz) lies clear of the first fifteen bands' handles.
    EXPECT_GT(CountNear(img, set.GetInput(0)->GetBand(14)->GetHandleRect(), kWhite, 120), 0) << workMode;
    EXPECT_EQ(CountNear(img, set.GetInput(0)->GetBand(16)->GetHandleRect(), kWhite, 120) > 0, workMode == 2);
  }
  // Gives the fixture's data back to the graph after the local set.
  Reattach();
}

// How many of the logo's lit pixels the plot shows at the logo's place.
int LogoPixelsShown(const QImage& img, int* lit) {
  const QImage logo = LoadSkinPicture(IDB_GRAPH_LOGO, PictureType::Bitmap);
  int shown = 0;
  *lit = 0;
  for (int y = 0; y < logo.height(); ++y)
    for (int x = 0; x < logo.width(); ++x) {
      const QRgb px = logo.pixel(x, y) | 0xFF000000u;
      // Black logo pixels are skipped, and alpha is forced opaque so the comparison is by colour
      // only.
      if (px == 0xFF000000u) continue;
      ++*lit;
      // The logo's top left corner lies at (256, 80) in the graph's client area.
      if ((img.pixel(256 + x, 80 + y) | 0xFF000000u) == px) ++shown;
    }
  return shown;
}

TEST_F(GraphTest, LogoLiesUnderTheOutputPlotOnly) {
  int lit = 0;
  const int shownInOutputMode = LogoPixelsShown(GuiTest::Grab(&graph), &lit);
  // The logo must have enough lit pixels for the ratios below to mean anything.
  ASSERT_GT(lit, 500);
  // At least 80% of lit pixels must match, the rest being covered by grid and curves.
  EXPECT_GT(shownInOutputMode, lit * 8 / 10) << "grid and curves cross it";
  CKTV_Data set;
  graph.AttachData(&set, GRAPH_ATTACH_INPUTS);
  graph.ShowInput(0);
  // In input mode under 5% may match, which leaves room only for chance agreement.
  EXPECT_LT(LogoPixelsShown(GuiTest::Grab(&graph), &lit), lit / 20);
  Reattach();
}

TEST_F(GraphTest, ShowingAChannelOrDisablingDropsTheHotBand) {
  // In the fixture's output mode this makes band 4 of output 0 hot.
  graph.Redraw(4);
  ASSERT_EQ(graph.m_pHotBand, Band(4));
  graph.ShowOutput(1);
  EXPECT_EQ(graph.m_pHotBand, nullptr);
  // The code puts the kind in the high byte and the channel in the low: output kind 3, output 1,
  // gives 0x301.
  EXPECT_EQ(graph.GetChannelCode(), 0x301);
  graph.Redraw(4);
  // Selecting then deselecting leaves band 4 of output 1 hot, since Redraw(-1) keeps the hot band.
  graph.Redraw(-1);
  ASSERT_EQ(graph.m_pHotBand, Out(1)->GetBand(4));
  // Disabling drops the hot band as well as disabling the window.
  graph.SetEnabled(FALSE);
  EXPECT_EQ(graph.m_pHotBand, nullptr);
  EXPECT_FALSE(graph.IsWindowEnabled());
  graph.SetEnabled(TRUE);
  EXPECT_TRUE(graph.IsWindowEnabled());
}

TEST_F(GraphTest, ChannelCodesAndKindsOfTheShowOperations) {
  const struct {
    std::function<void(CCFStatic&)> show;
    int kind, code, mode;
  } cases[] = {
      {[](CCFStatic& g) { g.ShowEffect(); }, 0, 0, GRAPH_MODE_EFFECT},
      {[](CCFStatic& g) { g.ShowMic(0); }, 1, 0x100, GRAPH_MODE_MIC},
      {[](CCFStatic& g) { g.ShowInput(3); }, 2, 3, GRAPH_MODE_INPUT},
      {[](CCFStatic& g) { g.ShowOutput(7); }, 3, 0x307, GRAPH_MODE_OUTPUT},
  };
  for (const auto& c : cases) {
    c.show(graph);
    EXPECT_EQ(graph.GetKind(), c.kind);
    EXPECT_EQ(graph.GetChannelCode(), c.code);
    EXPECT_EQ(graph.GetMode(), c.mode);
  }
}

// Several edits at once: the shown output's curve in gold dips at the cut band and falls below the
// high-pass, the flagged output's own peak in grey, the selected band's handles; saved as a picture
// when a review folder is named.
TEST_F(GraphTest, ADrawnOutputGraphShowsEveryEditAtOnce) {
  Out(0)->GetBand(3)->SetGainIndex(kGainPlus6);
  Out(0)->GetBand(kBand1k)->SetGainIndex(kGainMinus6);
  Out(0)->GetBand(25)->SetGainIndex(kGainPlus12);
  Out(0)->GetHighPass()->SetFreq(60, FALSE);
  Out(0)->GetLowPass()->SetFreq(12000, FALSE);
  Out(1)->GetBand(10)->SetGainIndex(kGainPlus12);
  g_bShowCurve[1] = 1;
  graph.Invalidate();
  graph.Redraw(kBand1k);
  const QImage img = GuiTest::Grab(&graph);

  const CURVE_POINTF* shown = Out(0)->GetCurve().ptf;
  const CURVE_POINTF* flat = Out(2)->GetCurve().ptf;  // untouched: the 0 dB line
  // Screen y grows downward, so the smallest Y is the curve's highest point.
  const CURVE_POINTF* top = std::min_element(shown, shown + RESPONSE_POINTS, [](auto& a, auto& b) { return a.Y < b.Y; });
  EXPECT_GT(top - shown, kPoint1k) << "the highest point is band 26's, above 1 kHz";
  // The peak must stand more than 5 pixels above the flat curve at the same index.
  EXPECT_LT(top->Y, flat[top - shown].Y - 5);
  // Gold must appear near the point halfway to 1 kHz, at 1 kHz and at the peak.
  for (const CURVE_POINTF* p : {shown + kPoint1k / 2, shown + kPoint1k, top})
    EXPECT_GT(CountNear(img, Around(p->X, p->Y), kGold, 30), 0) << "point " << p - shown;
  EXPECT_GT(shown[kPoint1k].Y, flat[kPoint1k].Y + 5) << "the 1 kHz cut lies below the 0 dB line";
  EXPECT_GT(shown[0].Y, flat[0].Y + 5) << "20 Hz lies below the 0 dB line under the 60 Hz high-pass";

  const CURVE_POINTF* other = Out(1)->GetCurve().ptf;
  const CURVE_POINTF* peak = std::min_element(other, other + RESPONSE_POINTS, [](auto& a, auto& b) { return a.Y < b.Y; });
  EXPECT_LT(peak->Y, flat[peak - other].Y - 5) << "output 1's raised band";
  EXPECT_GT(CountNear(img, Around(peak->X, peak->Y), kOther, 30), 0) << "output 1's peak drawn in grey";

  EXPECT_TRUE(Exactly(img, Band(kBand1k)->GetLeftHandleRect().TopLeft(), kGold));
  EXPECT_GT(CountNear(img, Band(kBand1k)->GetLabelRect(), kGold, 60), 0) << "the selected band's read-out";

  // Set TAVRO_VIEW_GRABS to a folder to save the grab for viewing; without it no picture is
  // written.
  if (const char* folder = std::getenv("TAVRO_VIEW_GRABS")) {
    EXPECT_TRUE(GuiTest::GrabToPng(&graph, (std::filesystem::path(folder) / "cfstatic_output_graph.png").string()));
  }
}

TEST_F(GraphTest, AModeDrawnBeforeItsChannelIsShownDrawsOnlyFrameAndGrid) {
  CCFStatic fresh;
  ASSERT_TRUE(fresh.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, kGraphRect, &host, kGraphId + 1));
  // The new graph shares the fixture's data but has never had a channel shown.
  fresh.AttachData(data.get(), GRAPH_ATTACH_OUTPUTS);
  for (const int mode : {GRAPH_MODE_EFFECT, GRAPH_MODE_MIC, GRAPH_MODE_INPUT, GRAPH_MODE_OUTPUT}) {
    fresh.SetMode(mode);
    // Passing a band index here must not make a hot band.
    fresh.Redraw(5);
    const QImage img = GuiTest::Grab(&fresh);
    EXPECT_TRUE(Exactly(img, CPoint(82, 20), kGridGrey)) << mode;
    EXPECT_EQ(CountNear(img, CRect(41, 11, 769, 239), kGold, 60), 0) << mode;
    EXPECT_EQ(fresh.m_pHotBand, nullptr) << mode;
  }
  fresh.DestroyWindow();
}

// The second output frame: green frame, twelve grid divisions, no logo; it numbers the first six bands
// of outputs 1 and 2 and the first three of the others, and the crossovers of each.
TEST_F(GraphTest, SecondOutputFrameNumbersOnlyTheFirstBandsAndTheCrossovers) {
  struct Case {
    int output, firstBands;
  };
  for (const Case c : {Case{0, 6}, Case{1, 6}, Case{2, 3}, Case{7, 3}}) {
    SCOPED_TRACE(c.output);
    graph.ShowOutput(c.output);
    // The normal paint runs first, then the second frame is drawn and grabbed again.
    GuiTest::Grab(&graph);
    graph.DrawSecondOutputFrame();
    const QImage frame = GuiTest::Grab(&graph);
    EXPECT_TRUE(Exactly(frame, CPoint(40, 15), kGreen));
    EXPECT_TRUE(Exactly(frame, CPoint(45, 29), kGridGrey)) << "twelve divisions";
    int lit = 0;
    const int logoShown = LogoPixelsShown(frame, &lit);
    EXPECT_LT(logoShown, lit / 20) << "no logo";
    CKTV_OutData* out = Out(c.output);
    for (int i = 0; i < out->GetBandCount(); ++i) {
      const CFilter* band = out->GetBand(i);
      // High- and low-pass bands are numbered whatever their index.
      const bool crossover = band->GetType() == FILTER_HIGH_PASS || band->GetType() == FILTER_LOW_PASS;
      EXPECT_EQ(CountNear(frame, band->GetHandleRect(), kWhite, 120) > 0, i < c.firstBands || crossover) << "band " << i;
    }
  }
  graph.ShowOutput(0);
}

// The shown output counts as linked only while the left/right link is on and another output shares its
// link group.
TEST_F(GraphTest, TheShownOutputIsLinkedOnlyWithTheLeftRightLinkAndAGroupMate) {
  struct Case {
    int linked, mateGroup;
    bool expected;
  };
  for (const Case c : {Case{1, 3, true}, Case{0, 3, false}, Case{1, 5, false}}) {
    SCOPED_TRACE(testing::Message() << "link " << c.linked << ", mate's group " << c.mateGroup);
    ResetLinkGroups();
    // Output 6 is the group mate; the cases expect group 3 to be output 3's group after
    // ResetLinkGroups, and group 5 not to be.
    g_nLinkGroup[6] = c.mateGroup;
    g_bLRLinked = c.linked;
    graph.ShowOutput(3);
    EXPECT_EQ(graph.IsShownOutputLinked() != FALSE, c.expected);
  }
  // The link globals are put back so the later ShowOutput(0) runs without a link.
  ResetLinkGroups();
  g_bLRLinked = 0;
  graph.ShowOutput(0);
}

// The text glow: a grey "&" at the plot's top right corner inside a faint outline, nothing left of it.
TEST_F(GraphTest, TextGlowDrawsAGreyAmpersandInAFaintOutlineAtThePlotsTopRight) {
  const CRect plot = graph.GetPlotRect();
  QImage image(kGraphRect.Width(), kGraphRect.Height(), QImage::Format_RGB32);
  // A black image of the graph's size, so any pixel that is not black came from the glow.
  image.fill(Qt::black);
  CDC dc;
  dc.CreateImageDC(&image);
  graph.DrawTextGlow(&dc);
  // With the plot's right edge at 770 and top at 10, the corner runs from x = 742 to the image's
  // edge and from y = 2 to y = 70.
  const CRect corner(plot.right - 20 - 8, plot.top - 8, image.width(), plot.top + 60);
  EXPECT_GT(CountNear(image, corner, RGB(155, 155, 155), 6), 50) << "the fill";
  // The outline alone: faint, bluish grey, darker than the fill.
  int faint = 0;
  for (int y = corner.top; y < corner.bottom; ++y)
    for (int x = corner.left; x < corner.right; ++x) {
      const QRgb px = image.pixel(x, y);
      // Blue that is at least the red and under 120 picks out the dim bluish outline and leaves
      // out the neutral 155-grey fill.
      if (qBlue(px) > 0 && qBlue(px) < 120 && qBlue(px) >= qRed(px)) ++faint;
    }
  EXPECT_GT(faint, 50) << "the glow";
  const CRect left(0, 0, plot.right - 20 - 8, image.height());
  // Every pixel left of the corner must stay pure black.
  EXPECT_EQ(CountNear(image, left, RGB(0, 0, 0), 0), left.Width() * left.Height()) << "nothing left of it";
}
