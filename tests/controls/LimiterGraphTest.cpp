/*
 * Tests a limiter graph control that sits in a popup host window. SetUp builds the host and the
 * graph, fixes the plot rectangle, sets limiter draw mode, gives the graph the data model and
 * selects channel 0. A test writes a threshold into an output of the model and calls Refresh,
 * which copies it into the graph. It then checks the computed threshold point, line end, handle
 * rectangle, curve colour or grabbed pixels. Mouse helpers send move, press and release messages,
 * so drags go through the graph's hit test and clamping, both with and without level and Vpp field
 * pairs attached.
 */
#include "controls/COM_EXT_LIMStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "platform/gui/GuiTestHarness.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Client 450 x 440: the plot is (20, 5)-(440, 425), one pixel per unit both ways.
const CRect kGraphRect(10, 10, 460, 450);
constexpr int kGraphId = 2764;
// One pixel per unit means threshold t sits at x = kPlotLeft + t and y = kPlotBottom - t. For
// example, 300 maps to (320, 125) and 155 maps to (175, 270).
constexpr int kPlotLeft = 20, kPlotTop = 5, kPlotRight = 440, kPlotBottom = 425;

// Drops alpha and rebuilds a COLORREF, so grabbed pixels compare directly with RGB() constants.
COLORREF PixelAt(const QImage& img, int x, int y) {
  const QRgb c = img.pixel(x, y);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

class LimiterGraphTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create("LimHost", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 480), nullptr, 0));
    ASSERT_TRUE(graph.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, kGraphRect, &host, kGraphId));
    graph.InitPlotRect();
    graph.SetDrawMode(LIM_DRAW_MODE_LIMITER);
    graph.SetDataArray(data.get());
    graph.SelectChannel(0);
    // Handles the messages queued by creating the windows before any test grabs pixels or sends
    // mouse input.
    GuiTest::RunPending();
  }
  void TearDown() override { host.DestroyWindow(); }

  // The level and Vpp field pairs, as the advanced dialog attaches them.
  void AttachPairs() {
    ASSERT_TRUE(levelEdit.Create(WS_CHILD | WS_VISIBLE, CRect(480, 10, 560, 30), &host, 2761));
    ASSERT_TRUE(levelSpin.Create(WS_CHILD | UDS_ARROWKEYS, CRect(0, 0, 16, 20), &host, 2771));
    ASSERT_TRUE(vppEdit.Create(WS_CHILD | WS_VISIBLE, CRect(480, 40, 560, 60), &host, 2780));
    ASSERT_TRUE(vppSpin.Create(WS_CHILD | UDS_ARROWKEYS, CRect(0, 0, 16, 20), &host, 2781));
    // Each spin gets its edit as buddy and the range 0..LIM_UNITS, so a spin position equals a
    // threshold in units. A drag to threshold 200 leaves both spins at 200.
    for (auto [spin, edit] : {std::pair{&levelSpin, &levelEdit}, std::pair{&vppSpin, &vppEdit}}) {
      spin->SetBuddy(edit);
      spin->SetRange32(0, LIM_UNITS);
    }
    graph.AttachLevelCtrls(&levelSpin, &levelEdit);
    graph.AttachVppCtrls(&vppSpin, &vppEdit);
  }
  // The handle is a 6 x 6 square around the threshold point, so its centre is that point.
  CPoint HandleCentre() const {
    const Gdiplus::Rect& h = graph.GetHandleRect();
    return CPoint(h.X + h.Width / 2, h.Y + h.Height / 2);
  }
  void Move(CPoint p) { GuiTest::Mouse(&graph, WM_MOUSEMOVE, p); }
  // The move before the press sets the graph's over-handle state; a press starts a drag only when
  // that state is set. The release happens at the target so capture ends there.
  void DragHandleTo(int y) {
    const CPoint from = HandleCentre();
    Move(from);
    GuiTest::Mouse(&graph, WM_LBUTTONDOWN, from, MK_LBUTTON);
    Move(CPoint(from.x, y));
    GuiTest::Mouse(&graph, WM_LBUTTONUP, CPoint(from.x, y));
  }
  CKTV_OutData* Out(int i) const { return data->GetOutput(i); }
  // Writes into the model only. The graph keeps its own copy until Refresh reloads it.
  void SetThreshold(int i, int value) {
    g_bSendLive = 0;
    Out(i)->SetLimiterThreshold(value);
  }

  std::unique_ptr<CKTV_Data> data = std::make_unique<CKTV_Data>();
  CWnd host;
  CCOM_EXT_LIMStatic graph;
  CNumEdit levelEdit, vppEdit;
  CNumSpin levelSpin, vppSpin;
};

}  // namespace

TEST_F(LimiterGraphTest, ThresholdPlacesTheHandleOnTheDiagonalAndTheFlatSegmentAfterIt) {
  EXPECT_EQ(graph.GetPlotRect(), CRect(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom));
  const struct {
    int threshold;
    float x, y;
  } cases[] = {{420, 440, 5}, {0, 20, 425}, {300, 320, 125}, {155, 175, 270}};
  for (const auto& c : cases) {
    SetThreshold(0, c.threshold);
    graph.Refresh();
    EXPECT_EQ(graph.GetLimiterValues().nThreshold, c.threshold);
    EXPECT_FLOAT_EQ(graph.GetThresholdPoint().X, c.x) << c.threshold;
    EXPECT_FLOAT_EQ(graph.GetThresholdPoint().Y, c.y) << c.threshold;
    // After the threshold the curve runs flat at the threshold's y as far as the plot's right
    // edge.
    EXPECT_FLOAT_EQ(graph.GetLineEnd().X, static_cast<float>(kPlotRight)) << c.threshold;
    EXPECT_FLOAT_EQ(graph.GetLineEnd().Y, c.y) << c.threshold;
    const Gdiplus::Rect& h = graph.GetHandleRect();
    // The handle spans the threshold point truncated to int, minus 3 to plus 3 in each direction.
    EXPECT_EQ(CRect(h.X, h.Y, h.X + h.Width, h.Y + h.Height),
              CRect(static_cast<int>(c.x) - 3, static_cast<int>(c.y) - 3, static_cast<int>(c.x) + 3, static_cast<int>(c.y) + 3));
  }
}

TEST_F(LimiterGraphTest, EachOutputDrawsInItsOwnColourAndAnotherIndexKeepsTheLastOne) {
  const Gdiplus::ARGB colours[] = {g_clrChannel1, g_clrChannel2, g_clrChannel3, g_clrChannel4,
                                   g_clrChannel5, g_clrChannel6, g_clrChannel7, g_clrChannel8};
  for (int i = 0; i < 8; ++i) {
    graph.SelectChannel(i);
    EXPECT_EQ(graph.GetCurveColor().GetValue(), colours[i]) << i;
  }
  // There is no ninth output. Index 8 leaves the colour of the previous selection, which here is
  // output 7's colour.
  graph.SelectChannel(8);
  EXPECT_EQ(graph.GetCurveColor().GetValue(), g_clrChannel8);
}

TEST_F(LimiterGraphTest, ThePictureShowsFrameGridCurveAndHandle) {
  SetThreshold(0, 300);
  graph.Refresh();
  const QImage img = GuiTest::Grab(&graph);
  EXPECT_EQ(PixelAt(img, kPlotLeft, 300), RGB(0, 180, 0)) << "plot frame";
  EXPECT_EQ(PixelAt(img, 60, kPlotTop + 220), RGB(21, 100, 21)) << "-10 dB line";
  EXPECT_EQ(PixelAt(img, kPlotLeft + 200, 60), RGB(21, 100, 21)) << "-10 dB input line";
  // Threshold 300 puts the handle centre at (320, 125).
  EXPECT_EQ(PixelAt(img, 320, 125), RGB(255, 255, 0)) << "handle";
  const Gdiplus::Color curve(g_clrChannel1);
  // x 380 lies between the handle at 320 and the right edge at 440, on the flat segment at y 125.
  EXPECT_EQ(PixelAt(img, 380, 125), curve.ToCOLORREF()) << "flat segment";
  bool rising = false;  // the anti-aliased diagonal covers some pixel of its column fully
  // Column 220 is input unit 200, so the diagonal crosses it near y 225. Anti-aliasing blends the
  // edge pixels, so the loop scans 220..229 for one pixel of pure curve colour.
  for (int y = 220; y < 230; ++y) rising = rising || PixelAt(img, 220, y) == curve.ToCOLORREF();
  EXPECT_TRUE(rising) << "rising segment";
  // (5, 5) lies left of and above the plot, where only the black background is drawn.
  EXPECT_EQ(PixelAt(img, 5, 5), RGB(0, 0, 0)) << "background";
}

TEST_F(LimiterGraphTest, WithoutAChannelOnlyTheGridIsDrawnAndModeZeroPaintsNothing) {
  CCOM_EXT_LIMStatic empty;
  ASSERT_TRUE(empty.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(470, 10, 690, 230), &host, 2513));
  empty.InitPlotRect();
  const QImage before = GuiTest::Grab(&empty);
  // Before a draw mode is set, nothing paints the window black.
  EXPECT_NE(PixelAt(before, 100, 100), RGB(0, 0, 0)) << "mode 0 leaves the window unpainted";
  empty.SetDrawMode(LIM_DRAW_MODE_LIMITER);
  empty.Refresh();
  empty.SetDataArray(data.get());
  // Channel 12 has no output, so no curve or handle is drawn; the frame at x 20 still appears.
  empty.SelectChannel(12);
  const QImage img = GuiTest::Grab(&empty);
  EXPECT_EQ(PixelAt(img, 20, 100), RGB(0, 180, 0));
  for (int x = 21; x < 200; ++x)
    for (int y = 6; y < 200; ++y) ASSERT_NE(PixelAt(img, x, y), RGB(255, 255, 0)) << "no handle";
  empty.DestroyWindow();
}

TEST_F(LimiterGraphTest, DragWithoutFieldPairsMovesOnlyTheGraphsCopyUntilRefresh) {
  SetThreshold(0, 300);
  graph.Refresh();
  // Clears the changed flag so the checks below can show that a drag without field pairs leaves
  // the model untouched.
  Out(0)->SetLimiterChanged(0);
  // The target is 50 pixels above the plot; the threshold clamps to LIM_UNITS, which a repaint
  // places at y 5.
  DragHandleTo(kPlotTop - 50);
  EXPECT_EQ(graph.GetLimiterValues().nThreshold, LIM_UNITS) << "above the plot clamps to the top";
  EXPECT_EQ(Out(0)->GetLimiterThreshold(), 300);
  EXPECT_FALSE(Out(0)->IsLimiterChanged());
  // The drag changes only the graph's limiter values. The threshold point is recomputed on the
  // next paint.
  EXPECT_FLOAT_EQ(graph.GetThresholdPoint().Y, 125.0f) << "not redrawn";
  graph.Invalidate();
  GuiTest::Grab(&graph);
  EXPECT_FLOAT_EQ(graph.GetThresholdPoint().Y, 5.0f) << "a repaint shows the dragged threshold";
  // Refresh reloads 300 from the model and discards the dragged value.
  graph.Refresh();
  EXPECT_EQ(graph.GetLimiterValues().nThreshold, 300);
  EXPECT_FLOAT_EQ(graph.GetThresholdPoint().Y, 125.0f);
}

TEST_F(LimiterGraphTest, DragWithFieldPairsSetsSpinsHighlightsFieldsAndTheChannel) {
  AttachPairs();
  SetThreshold(0, 300);
  graph.Refresh();
  g_bSendLive = 1;
  // y 225 is 200 pixels above the bottom, so the threshold becomes 200. With pairs attached, the
  // value also reaches both spins, highlights both edits and marks the model's output as changed.
  DragHandleTo(kPlotBottom - 200);
  EXPECT_EQ(graph.GetLimiterValues().nThreshold, 200);
  EXPECT_EQ(levelSpin.GetPos(), 200);
  EXPECT_EQ(vppSpin.GetPos(), 200);
  EXPECT_TRUE(levelEdit.IsHighlighted());
  EXPECT_TRUE(vppEdit.IsHighlighted());
  EXPECT_EQ(Out(0)->GetLimiterThreshold(), 200);
  EXPECT_TRUE(Out(0)->IsLimiterChanged());
  EXPECT_FLOAT_EQ(graph.GetThresholdPoint().Y, 225.0f) << "redrawn at once";

  // 80 pixels below the plot clamps the threshold to 0.
  DragHandleTo(kPlotBottom + 80);
  EXPECT_EQ(Out(0)->GetLimiterThreshold(), 0) << "below the plot clamps to the bottom";
  // Clears the global again so later tests do not inherit live sending.
  g_bSendLive = 0;
}

TEST_F(LimiterGraphTest, PressingAwayFromTheHandleCapturesButStartsNoDrag) {
  SetThreshold(0, 300);
  graph.Refresh();
  // (100, 300) is far from the handle at (320, 125).
  Move(CPoint(100, 300));
  EXPECT_FALSE(graph.IsOverHandle());
  GuiTest::Mouse(&graph, WM_LBUTTONDOWN, CPoint(100, 300), MK_LBUTTON);
  // A press anywhere takes capture and focus, even when no drag starts.
  EXPECT_EQ(CWnd::GetCapture(), &graph);
  EXPECT_EQ(CWnd::GetFocus(), &graph);
  EXPECT_FALSE(graph.IsDragging());
  // Moving with the button down but no drag leaves the threshold unchanged.
  Move(CPoint(100, 50));
  EXPECT_EQ(graph.GetLimiterValues().nThreshold, 300);
  GuiTest::Mouse(&graph, WM_LBUTTONUP, CPoint(100, 50));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);

  Move(HandleCentre());
  EXPECT_TRUE(graph.IsOverHandle());
  GuiTest::Mouse(&graph, WM_LBUTTONDOWN, HandleCentre(), MK_LBUTTON);
  EXPECT_TRUE(graph.IsDragging());
  GuiTest::Mouse(&graph, WM_LBUTTONUP, HandleCentre());
  EXPECT_FALSE(graph.IsDragging());
}
