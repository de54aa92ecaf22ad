// Handles, bandwidth handles, labels and curve polygon of filters on a fixed plot, and the drags.
// The plot is 600 x 240 at (40, 10): 200 pixels per decade from 20 Hz, 10 pixels per dB.
#include "model/Filter.h"
#include "model/GlobalData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Spans x 40 to 640 and y 10 to 250, so the 0 dB line lies at y 130, and 1000 Hz, 1.699 decades
// above 20 Hz, lies at x 379.8.
const CRect kPlot(40, 10, 640, 250);

// Keeps every frequency and value the filter hands its slider, in order, so a test can check what
// each drag reported.
struct RecordingSlider : CFilterSlider {
  std::vector<int> freqs, values;
  void SetFreq(int hz) override { freqs.push_back(hz); }
  void SetValue(int value) override { values.push_back(value); }
};

class BandGeometryTest : public ::testing::Test {
protected:
  // The live-send switch is global; clearing it on both sides keeps one test's setting out of the
  // next.
  void SetUp() override { g_bSendLive = 0; }
  void TearDown() override { g_bSendLive = 0; }

  // SetRect comes last because, without a plot rect, every handle and label rect is empty, as
  // FilterWithoutAPlotHasNoHandleToHit shows.
  static void MakeBand(CFilter& f, int type, int freq, int gainIndex, int id = 5, int gainOnly = 0) {
    f.SetType(type);
    f.SetId(id);
    f.SetGainOnly(gainOnly);
    f.SetFreq(freq, 0);
    f.SetGainIndex(gainIndex);
    f.SetRect(kPlot);
  }

  static void MakeCrossover(CFilter& f, int type, int freq, int mode) {
    f.SetType(type);
    f.SetBandCurve(0);
    f.SetDragMode(mode);
    f.SetFreq(freq, 0);
    f.SetRect(kPlot);
  }

  // A graph point at plot coordinates (x, y), grabbed at the handle's centre.
  static CPoint Grab(CFilter& f, int x, int y) {
    // Beginning at the handle's own centre leaves no grab offset, and adding the plot's top-left
    // (40, 10) turns plot coordinates into the graph points the drag methods take.
    f.BeginDrag(f.GetHandleRect().CenterPoint());
    return CPoint(x + 40, y + 10);
  }
};

TEST_F(BandGeometryTest, BandHandlesAndLabelsOnAFixedPlot) {
  struct Case {
    int type, freq, gainIndex, id, gainOnly;
    CRect handle, label;
  };
  // First case: x = 40 + 200 x log10(1000 / 20) = 379.8, kept as 379. Index 200 is 0 dB at 0.1 dB
  // a step, so 260 is +6 dB and y = 130 - 60 = 70, the centre of the 16 x 16 handle.
  const Case cases[] = {
      {FILTER_PEAK, 1000, 260, 5, 0, {371, 62, 387, 78}, {291, 87, 467, 103}},
      // The first nine bands may stick out 8 pixels to the left; later ones are held at the edge.
      {FILTER_PEAK, 20, 200, 0, 0, {32, 122, 48, 138}, {40, 147, 176, 163}},
      {FILTER_PEAK, 20, 200, 9, 0, {40, 122, 56, 138}, {40, 147, 176, 163}},
      // At the bottom right the handle is held inside and the label goes above it.
      {FILTER_PEAK, 20000, 80, 30, 0, {624, 234, 640, 250}, {480, 209, 640, 225}},
      {FILTER_PEAK, 1000, 235, 5, 1, {371, 87, 387, 103}, {346, 112, 412, 128}},
      {FILTER_PEAK, 20, 235, 0, 1, {32, 87, 48, 103}, {40, 112, 86, 128}},
      {FILTER_LOW_SHELF, 100, 170, 0, 0, {171, 152, 187, 168}, {171, 177, 277, 193}},
      {FILTER_HIGH_SHELF, 20000, 290, 30, 0, {624, 32, 640, 48}, {524, 57, 640, 73}},
  };
  // Index 235 is +3.5 dB, or y 95, where the gain-only handles centre; their labels are 66 px wide
  // against 176 for a full peak band.
  for (const Case& c : cases) {
    CFilter f;
    MakeBand(f, c.type, c.freq, c.gainIndex, c.id, c.gainOnly);
    EXPECT_EQ(f.GetHandleRect(), c.handle) << c.type << " " << c.freq << " id " << c.id;
    EXPECT_EQ(f.GetLabelRect(), c.label) << c.type << " " << c.freq << " id " << c.id;
  }
}

// The 8 x 8 bandwidth handles sit 27 px either side of x 379 and 10 px from the band handle's
// centre towards the 0 dB line: y 80 at +6 dB and y 180 at -6 dB (index 140).
TEST_F(BandGeometryTest, BandwidthHandlesSitOutsideTheBandEdgesOnTheGainSide) {
  CFilter up, down;
  MakeBand(up, FILTER_PEAK, 1000, 260);
  up.SetBandwidthIndex(52);
  EXPECT_EQ(up.GetRightHandleRect(), CRect(402, 76, 410, 84));
  EXPECT_EQ(up.GetLeftHandleRect(), CRect(348, 76, 356, 84));
  MakeBand(down, FILTER_PEAK, 1000, 140);
  EXPECT_EQ(down.GetHandleRect(), CRect(371, 182, 387, 198));
  EXPECT_EQ(down.GetRightHandleRect(), CRect(402, 176, 410, 184));
}

// Unlike a band handle, a crossover handle at 20000 Hz is centred on the edge at x 640 and reaches
// 8 px past the plot, while its label stays inside.
TEST_F(BandGeometryTest, CrossoverHandlesHangFromTheirLevelsWithLabels) {
  struct Case {
    int type, freq;
    CRect handle, label;
  };
  const Case cases[] = {
      {FILTER_HIGH_PASS, 1000, {371, 200, 387, 216}, {371, 185, 437, 241}},
      {FILTER_HIGH_PASS, 20, {32, 200, 48, 216}, {32, 185, 98, 241}},
      {FILTER_LOW_PASS, 20000, {632, 230, 648, 246}, {574, 215, 640, 266}},
  };
  for (const Case& c : cases) {
    CFilter f;
    MakeCrossover(f, c.type, c.freq, DRAG_MODE_12);
    EXPECT_EQ(f.GetHandleRect(), c.handle) << c.type << " " << c.freq;
    EXPECT_EQ(f.GetLabelRect(), c.label) << c.type << " " << c.freq;
  }
}

// The first and last points pin the polygon to the 0 dB line at both plot edges, so response point
// 136 is pts[137].
TEST_F(BandGeometryTest, CurvePolygonRunsAlongTheZeroLine) {
  CFilter f;
  MakeBand(f, FILTER_PEAK, 1000, 260);
  const CPoint* pts = f.GetCurvePoints();
  EXPECT_EQ(pts[0], CPoint(40, 130));
  EXPECT_EQ(pts[FILTER_CURVE_POINTS - 1], CPoint(640, 130));
  EXPECT_EQ(pts[1 + 136], CPoint(379, 70));  // +6 dB at 1000 Hz
  EXPECT_EQ(pts[1].x, 39);                    // 19.7 Hz lies just left of the axis
}

// Setters run before the graph lays the filter out; nothing may be hit until then.
TEST_F(BandGeometryTest, FilterWithoutAPlotHasNoHandleToHit) {
  CFilter band, xover;
  band.SetFreq(1000, 0);
  band.SetGainIndex(300);
  band.SetBandwidthIndex(100);
  xover.SetType(FILTER_HIGH_PASS);
  xover.SetBandCurve(0);
  xover.SetFreq(80, 0);
  // The grid covers the plot and a margin around it in steps of 7; no point may fall in any of the
  // four rects.
  for (const CFilter* f : {&band, &xover}) {
    for (const CRect& r : {f->GetHandleRect(), f->GetLeftHandleRect(), f->GetRightHandleRect(), f->GetLabelRect()}) {
      EXPECT_TRUE(r.IsRectEmpty());
      for (int x = -50; x < 700; x += 7)
        for (int y = -50; y < 300; y += 7) ASSERT_FALSE(r.PtInRect(CPoint(x, y)));
    }
  }
  band.SetRect(kPlot);
  EXPECT_FALSE(band.GetHandleRect().IsRectEmpty());
  band.SetRect(CRect());
  EXPECT_TRUE(band.GetHandleRect().IsRectEmpty());
  EXPECT_EQ(band.DragBand(CPoint(300, 100)), 0);
}

TEST_F(BandGeometryTest, BandDragSetsFrequencyAndWholeDecibelsWithinTwelve) {
  g_bSendLive = 1;
  RecordingSlider slider;
  CFilter f;
  MakeBand(f, FILTER_PEAK, 1000, 230);
  f.SetSlider(&slider);
  f.SetChanged(0);

  // Plot x 340 is 1.7 decades, and 20 x 10^1.7 = 1002 Hz; plot y 60 is 6 dB above the 0 dB line at
  // plot y 120, which is index 260.
  EXPECT_EQ(f.DragBand(Grab(f, 340, 60)), 1);
  EXPECT_EQ(f.GetFreq(), 1002);
  EXPECT_EQ(f.GetGainIndex(), 260);
  EXPECT_EQ(f.GetChanged(), 1);
  EXPECT_EQ(f.GetHandleRect().CenterPoint(), CPoint(379, 70));
  // The same place again changes nothing.
  f.SetChanged(0);
  EXPECT_EQ(f.DragBand(Grab(f, 340, 60)), 0);
  EXPECT_EQ(f.GetChanged(), 0);
  // The top edge reports a change even when the values stay.
  EXPECT_EQ(f.DragBand(Grab(f, 340, -30)), 1);
  EXPECT_DOUBLE_EQ(f.GetGain(), 12.0);
  EXPECT_EQ(f.DragBand(Grab(f, 340, 0)), 1);
  EXPECT_EQ(f.DragBand(Grab(f, 340, 900)), 1);
  EXPECT_DOUBLE_EQ(f.GetGain(), -12.0);
  // On the 0 dB line the band is bypassed.
  EXPECT_EQ(f.DragBand(Grab(f, 340, 120)), 1);
  EXPECT_TRUE(f.IsBypassed());
  // The slider hears the gain index on every drag, even the one that returned 0, so 260 comes
  // twice and 320 twice before -12 dB (80) and 0 dB (200).
  EXPECT_EQ(slider.values, (std::vector<int>{260, 260, 320, 320, 80, 200}));
}

TEST_F(BandGeometryTest, BandDragRulesPerType) {
  struct Case {
    int type, gainOnly, freq, x;
    int freqAfter;
    BOOL result;
  };
  // Plot x 465 is about 4226 Hz and x 300 is 632 Hz; each shelf is held at 2000 Hz, one from above
  // and one from below, while high- and low-pass filters refuse DragBand.
  const Case cases[] = {
      {FILTER_LOW_SHELF, 0, 1000, 465, 2000, 1},   // dragged to 4226 Hz, held at 2000 Hz
      {FILTER_HIGH_SHELF, 0, 5000, 300, 2000, 1},  // dragged to 632 Hz
      {FILTER_PEAK, 1, 1000, 465, 1000, 1},        // gain-only keeps its frequency
      {FILTER_HIGH_PASS, 0, 1000, 465, 1000, 0},
      {FILTER_LOW_PASS, 0, 1000, 465, 1000, 0},
  };
  for (const Case& c : cases) {
    CFilter f;
    MakeBand(f, c.type, c.freq, 230, 5, c.gainOnly);
    EXPECT_EQ(f.DragBand(Grab(f, c.x, 60)), c.result) << c.type;
    EXPECT_EQ(f.GetFreq(), c.freqAfter) << c.type;
  }
}

TEST_F(BandGeometryTest, BandwidthDragIsHeldBetween005And3Octaves) {
  struct Case {
    bool left;
    int x;
    int qIndex;
  };
  // An edge drag sets the whole bandwidth to twice the edge's octave distance from 1000 Hz: 2118
  // Hz is 1.0825 octaves, 2.165 in all, floored to 2.16. The cases fit 0.05 + 0.01 x index, so the
  // index is 211 here and 295 at three octaves.
  const Case cases[] = {
      {false, 640, 295},  // 20000 Hz: beyond three octaves
      {false, 379, 0},    // onto the centre
      {false, 445, 211},  // 2118 Hz: 2.165 octaves, on the 0.01 grid downward
      {true, 40, 295},
      {true, 319, 197},   // 496 Hz: 2.023 octaves
  };
  for (const Case& c : cases) {
    CFilter f;
    MakeBand(f, FILTER_PEAK, 1000, 260);
    f.SetBandwidthIndex(52);
    (c.left ? f.m_bDragLeft : f.m_bDragRight) = 1;
    // The edge flag is set directly. The idle filter below has neither flag, and DragBandwidth
    // leaves its starting index 52.
    f.BeginBandwidthDrag(c.x);
    f.DragBandwidth(c.x);
    EXPECT_EQ(f.GetQIndex(), c.qIndex) << c.left << " " << c.x;
  }
  CFilter idle;
  MakeBand(idle, FILTER_PEAK, 1000, 260);
  idle.DragBandwidth(640);
  EXPECT_EQ(idle.GetQIndex(), 52);
}

TEST_F(BandGeometryTest, CrossoverDragsPerMode) {
  struct Case {
    int type, mode, freq, x, limit;
    BOOL result;
    int freqAfter;
  };
  // limit is the other crossover's frequency: a high-pass is held at or below it and a low-pass at
  // or above it. Plot x 405 is 2118 Hz and x 520 is 7962 Hz.
  const Case cases[] = {
      // Left-edge rule: a high-pass goes to 20 Hz and reports it, even when it was there.
      {FILTER_HIGH_PASS, DRAG_MODE_12, 1000, -5, 5000, 1, 20},
      {FILTER_HIGH_PASS, DRAG_MODE_12, 20, -5, 5000, 1, 20},
      {FILTER_HIGH_PASS, 0, 20, -5, 5000, 1, 20},
      {FILTER_HIGH_PASS, DRAG_MODE_9, 20, -5, 5000, 1, 20},
      // Modes 10 and 11 follow the axis there instead.
      {FILTER_HIGH_PASS, DRAG_MODE_10, 1000, -5, 5000, 1, 20},
      {FILTER_HIGH_PASS, DRAG_MODE_10, 20, -5, 5000, 0, 20},
      {FILTER_HIGH_PASS, DRAG_MODE_11, 20, -5, 5000, 0, 20},
      // A high-pass stops at the low-pass, except a mode-11 one reaching 20000 Hz.
      {FILTER_HIGH_PASS, DRAG_MODE_12, 1000, 465, 3000, 1, 3000},
      {FILTER_HIGH_PASS, DRAG_MODE_12, 1000, 600, 3000, 1, 3000},
      {FILTER_HIGH_PASS, DRAG_MODE_10, 1000, 600, 3000, 1, 3000},
      {FILTER_HIGH_PASS, DRAG_MODE_11, 1000, 465, 3000, 1, 3000},
      {FILTER_HIGH_PASS, DRAG_MODE_11, 1000, 700, 3000, 1, 20000},
      {FILTER_HIGH_PASS, DRAG_MODE_12, 1000, 405, 3000, 1, 2118},
      {FILTER_HIGH_PASS, DRAG_MODE_12, 990, 339, 3000, 0, 990},  // already at 990 Hz
      // A low-pass stops at the high-pass.
      {FILTER_LOW_PASS, DRAG_MODE_12, 5000, 300, 1000, 1, 1000},
      {FILTER_LOW_PASS, DRAG_MODE_12, 5000, 520, 1000, 1, 7962},
      {FILTER_LOW_PASS, DRAG_MODE_12, 5000, -5, 20, 1, 20},
      {FILTER_PEAK, DRAG_MODE_12, 1000, 465, 3000, 0, 1000},
  };
  for (const Case& c : cases) {
    CFilter f;
    MakeCrossover(f, c.type, c.freq, c.mode);
    EXPECT_EQ(f.DragXover(Grab(f, c.x, 0), c.limit), c.result) << c.type << " mode " << c.mode << " x " << c.x;
    EXPECT_EQ(f.GetFreq(), c.freqAfter) << c.type << " mode " << c.mode << " x " << c.x;
  }
}

TEST_F(BandGeometryTest, CrossoverDraggedToTheEndsReadsFlatAndTellsItsSlider) {
  g_bSendLive = 1;
  RecordingSlider slider;
  CFilter hp, lp;
  MakeCrossover(hp, FILTER_HIGH_PASS, 1000, DRAG_MODE_12);
  MakeCrossover(lp, FILTER_LOW_PASS, 1000, DRAG_MODE_12);
  hp.SetSlider(&slider);
  // At 1000 Hz the high-pass cuts below -20 dB at the first response point; once it is taken to 20
  // Hz, or the low-pass to the right edge at 20000 Hz, every point reads 0.
  EXPECT_LT(hp.GetResponse()[0], -20.0);
  EXPECT_EQ(hp.DragXover(Grab(hp, -5, 0), 20000), 1);
  EXPECT_EQ(lp.DragXover(Grab(lp, 600, 0), 20), 1);
  for (int i = 0; i < RESPONSE_POINTS; ++i) {
    ASSERT_EQ(hp.GetResponse()[i], 0.0);
    ASSERT_EQ(lp.GetResponse()[i], 0.0);
  }
  EXPECT_EQ(lp.GetFreq(), 20000);
  EXPECT_EQ(hp.GetChanged(), 1);
  EXPECT_EQ(slider.freqs, std::vector<int>{20});
  EXPECT_EQ(hp.GetHandleRect(), CRect(32, 200, 48, 216));
}

TEST_F(BandGeometryTest, VariantsWithFixedCornersThatNoModeSelects) {
  struct Case {
    int type, x, limit, freqAfter;
    bool mid;
  };
  // Both start at 3000 Hz in mode 0. From the cases, the low variant leaves a high-pass at 100 Hz
  // and a low-pass at the limit. The mid variant holds a high-pass at or below both 1000 Hz and
  // the limit, and a low-pass at or above both 5000 Hz and the limit.
  const Case cases[] = {
      {FILTER_HIGH_PASS, 405, 5000, 100, false},
      {FILTER_LOW_PASS, 300, 1000, 1000, false},
      {FILTER_HIGH_PASS, 405, 5000, 1000, true},
      {FILTER_HIGH_PASS, 300, 500, 500, true},
      {FILTER_HIGH_PASS, 520, 5000, 1000, true},
      {FILTER_LOW_PASS, 300, 1000, 5000, true},
      {FILTER_LOW_PASS, 520, 1000, 7962, true},
      {FILTER_LOW_PASS, 520, 9000, 9000, true},
      {FILTER_LOW_PASS, 405, 1000, 5000, true},
  };
  for (const Case& c : cases) {
    CFilter f;
    MakeCrossover(f, c.type, 3000, 0);
    const CPoint pt = Grab(f, c.x, 0);
    EXPECT_EQ(c.mid ? f.DragXoverMid(pt, c.limit) : f.DragXoverLow(pt, c.limit), 1);
    EXPECT_EQ(f.GetFreq(), c.freqAfter) << c.type << " x " << c.x << " limit " << c.limit << " mid " << c.mid;
  }
}

}  // namespace
