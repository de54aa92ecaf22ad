// Graph geometry of a filter (handles, bandwidth handles, label rectangle) and its drags.
#include "model/DataTable.h"
#include "model/Filter.h"
#include "model/GlobalData.h"

#include <algorithm>
#include <cmath>

namespace {

// Handle and label rectangles are built in plot coordinates and then shifted by this offset into
// graph coordinates. Drag points come back by subtracting it, and the label code compares against
// w + 40 for the same reason.
constexpr int PLOT_LEFT = 40;
constexpr int PLOT_TOP = 10;
// A band drag never stores a gain outside ±12 dB, however far above or below the plot the pointer
// goes.
constexpr double GAIN_DRAG_LIMIT = 12.0;

// Plot x of a frequency; frequencies below 1 Hz are drawn at 1 Hz (no logarithm of 0).
int PlotX(double hz, int width) { return FreqToPos(std::max(hz, 1.0), width); }
// Levels pass through ClampLevel first, so a not-a-number gain is drawn at 0 dB.
int PlotY(double db, int height) { return GainToPos(ClampLevel(db), height); }

// Each rule maps the dragged frequency f to the stored one. High-pass rules cap from above: the
// standard one turns f 3000 with limit 2000 into 2000.
int StandardHighPassRule(int f, int limit) { return std::min(f, limit); }
// Caps only between limit and 20000 Hz: with limit 2000, 5000 gives 2000 but 20000 stays 20000.
int Mode11HighPassRule(int f, int limit) { return f > limit && f < 20000 ? limit : f; }
// Never above 100 Hz: f 300 with limit 2000 gives 100.
int LowHighPassRule(int f, int limit) { return std::min({f, limit, 100}); }
// Never above 1000 Hz; with limit 700, f 850 gives 700.
int MidHighPassRule(int f, int limit) {
  if (f > limit) return f < 1000 ? limit : 1000;
  return std::min(f, 1000);
}
// Low-pass rules cap from below: f 500 with limit 800 gives 800.
int StandardLowPassRule(int f, int limit) { return std::max(f, limit); }
// Never below 5000 Hz: with limit 8000, f 6000 gives 8000 and f 3000 gives 5000.
int MidLowPassRule(int f, int limit) {
  if (f < limit) return f <= 5000 ? 5000 : limit;
  return std::max(f, 5000);
}

}  // namespace

// The 16-pixel handle is centred on the frequency and gain, with a bypassed band drawn at 0 dB. It
// may stick out by half its width at the left, but not at the top, right or bottom: width 600 and
// a centre x of 605 give x 597, then right 600 and x 584. The label and bandwidth handles are
// updated after the offset because both read the finished m_rcHandle.
void CFilter::UpdateBandHandle() {
  if (!HasPlot()) {
    m_rcHandle.SetRectEmpty();
    m_rcLabel.SetRectEmpty();
    UpdateBandwidthHandles();
    return;
  }
  const int w = m_nWidth, h = m_nHeight;
  int x = PlotX(m_nFreq, w) - 8;
  int y = PlotY(IsBypassed() ? 0.0 : m_dGain, h) - 8;
  x = std::max(x, -8);
  y = std::max(y, 0);
  if (x <= 0 && m_nId >= 9) x = 0;  // only the first nine bands of a set may stick out to the left
  int right = x + 16, bottom = y + 16;
  if (right > w) right = w, x = w - 16;
  if (bottom > h) bottom = h, y = h - 16;
  m_rcHandle = CRect(x, y, right, bottom);
  m_rcHandle.OffsetRect(PLOT_LEFT, PLOT_TOP);
  UpdateBandLabel();
  UpdateBandwidthHandles();
}

// Only peaking and shelf bands get a label here; other types leave m_rcLabel untouched. A full
// peaking label is 160 wide when pinned to the right edge, runs from 40 to 16 + 160 = 176 when
// pinned at the left, or else spreads 80 either side of the handle.
void CFilter::UpdateBandLabel() {
  const CRect& hd = m_rcHandle;
  const int w = m_nWidth;
  CRect& lb = m_rcLabel;
  if (m_nType == FILTER_PEAK) {
    // A peaking label is centred under the handle and held inside the plot; gain-only ones are narrower.
    const int reachRight = m_bGainOnly ? 20 : 80, width = m_bGainOnly ? 50 : 160;
    const int reachLeft = m_bGainOnly ? 20 : 60, widthAtLeft = m_bGainOnly ? 70 : 160, spread = m_bGainOnly ? 25 : 80;
    if (hd.right + reachRight > w + 40)
      lb.right = w + 40, lb.left = lb.right - width;
    else if (hd.left - reachLeft < 40)
      lb.left = 40, lb.right = hd.Width() + widthAtLeft;
    else
      lb.left = hd.left - spread, lb.right = hd.right + spread;
  } else if (m_nType == FILTER_LOW_SHELF || m_nType == FILTER_HIGH_SHELF) {
    // A shelf label is 116 wide at the right edge; otherwise it runs from the handle's left to 90
    // past its right, 106 wide.
    if (w + 40 < hd.right + 110)
      lb.right = w + 40, lb.left = lb.right - 116;
    else
      lb.left = hd.left, lb.right = hd.right + 90;
  } else {
    return;
  }
  // Near the bottom of the plot the label goes above the handle.
  const bool above = hd.bottom >= m_nHeight - 15;
  // The label keeps the handle's 16-pixel height and moves 25 pixels up or down.
  lb.top = above ? hd.top - 25 : hd.top + 25;
  lb.bottom = above ? hd.bottom - 25 : hd.bottom + 25;
}

// The handles mark half the bandwidth on each side: edge is 2^(bw/2), so 2 octaves at 1000 Hz put
// them at 500 and 2000 Hz. They sit 10 pixels below the handle centre for a boost and above it for
// a cut. The +50 and +30 place them 10 pixels right and left of those points in graph coordinates.
void CFilter::UpdateBandwidthHandles() {
  if (!HasPlot()) {
    m_rcLeftHandle.SetRectEmpty();
    m_rcRightHandle.SetRectEmpty();
    return;
  }
  const int y = m_rcHandle.CenterPoint().y + (m_dGain >= 0 ? 10 : -10);
  const double edge = std::pow(2.0, m_dBandwidth / 2);
  const int xr = PlotX(TruncToInt(edge * m_nFreq), m_nWidth) + 50;
  m_rcRightHandle = CRect(xr - 4, y - 4, xr + 4, y + 4);
  const int xl = PlotX(m_nFreq / edge, m_nWidth) + 30;
  m_rcLeftHandle = CRect(xl - 4, y - 4, xl + 4, y + 4);
}

// A crossover handle has its top at -7 dB for a high-pass and at -10 dB otherwise, and may stick
// out 8 pixels past either side: width 600 and a plot x of 610 give right 608 and x 592.
void CFilter::UpdateXoverHandle() {
  if (!HasPlot()) {
    m_rcHandle.SetRectEmpty();
    m_rcLabel.SetRectEmpty();
    return;
  }
  const int w = m_nWidth;
  int x = std::max(PlotX(m_nFreq, w) - 8, -8);
  const int y = PlotY(m_nType == FILTER_HIGH_PASS ? -7.0 : -10.0, m_nHeight);
  int right = x + 16;
  if (right > w + 8) right = w + 8, x = right - 16;
  m_rcHandle = CRect(x, y, right, y + 16);
  m_rcHandle.OffsetRect(PLOT_LEFT, PLOT_TOP);
  UpdateXoverLabel();
}

// High- and low-pass labels are 66 wide and either pinned to the plot's right edge or start at the
// handle. They run from 15 above the handle to 25 (high-pass) or 20 (low-pass) below it.
void CFilter::UpdateXoverLabel() {
  if (m_nType != FILTER_HIGH_PASS && m_nType != FILTER_LOW_PASS) return;
  const CRect& hd = m_rcHandle;
  CRect& lb = m_rcLabel;
  lb.top = hd.top - 15;
  if (hd.right + 50 > m_nWidth + 40)
    lb.right = m_nWidth + 40, lb.left = lb.right - 66;
  else
    lb.left = hd.left, lb.right = hd.right + 50;
  lb.bottom = hd.bottom + (m_nType == FILTER_HIGH_PASS ? 25 : 20);
}

// Call this before DragBand or the crossover drags. Keeping the grab offset from the handle centre
// lets the handle move with the pointer without its centre jumping to it.
void CFilter::BeginDrag(CPoint pt) { m_ptDragOffset = pt - m_rcHandle.CenterPoint(); }

// Needs m_bDragLeft or m_bDragRight already set by the graph; it records the pointer's distance
// from the handle's inner edge.
void CFilter::BeginBandwidthDrag(int x) {
  if (m_bDragLeft)
    m_nLeftGrab = x - m_rcLeftHandle.right;
  else if (m_bDragRight)
    m_nRightGrab = x - m_rcRightHandle.left;
}

// Returns 0 for crossover filters or without a plot. Positions below 1 snap to 0, and a gain-only
// band keeps its frequency. The slider, handle and curve are updated after the lock is released.
BOOL CFilter::DragBand(CPoint pt) {
  if (m_nType == FILTER_HIGH_PASS || m_nType == FILTER_LOW_PASS || !HasPlot()) return 0;
  const CPoint p = pt - m_ptDragOffset;
  const int x = std::clamp(p.x - PLOT_LEFT < 1 ? 0 : p.x - PLOT_LEFT, 0, m_nWidth);
  const int y = std::clamp(p.y - PLOT_TOP < 1 ? 0 : p.y - PLOT_TOP, 0, m_nHeight);
  const int hz = m_bGainOnly ? m_nFreq : PosToFreq(x, m_nWidth);
  const double db = std::clamp(PosToGain(y, m_nHeight), -GAIN_DRAG_LIMIT, GAIN_DRAG_LIMIT);
  BOOL changed = 0;
  {
    CSingleLock lock(&g_csSend, TRUE);
    changed = StoreDrag(hz, db, y == 0);
  }
  if (m_pSlider) m_pSlider->SetValue(GetGainIndex());
  UpdateBandHandle();
  ComputeResponse();
  return changed;
}

// The gain goes onto the 0.1 dB grid; a shelf stays on its side of 2000 Hz.
BOOL CFilter::StoreDrag(int hz, double db, bool atTop) {
  // Old and new gains are compared as grid indices, so a move smaller than 0.1 dB marks nothing; a
  // pointer on the top row counts as a change anyway.
  const int oldFreq = m_nFreq, oldGainIndex = GetGainIndex();
  m_nFreq = hz;
  m_dGain = db;
  // A gain of exactly 0 dB bypasses the band; any other gain clears both bypass flags.
  if (m_dGain == 0.0) {
    m_bBypass = 1;
  } else {
    m_bBypass = 0;
    m_bBypassAll = 0;
  }
  const BOOL changed = m_nFreq != oldFreq || GetGainIndex() != oldGainIndex || atTop;
  if (changed) {
    StoreFreq(m_nFreq, 1);
    // These run after the dragged frequency is stored, so a low shelf dragged to 3000 Hz ends at
    // 2000 Hz.
    if (m_nType == FILTER_LOW_SHELF && m_nFreq > 2000) StoreFreq(2000, 1);
    if (m_nType == FILTER_HIGH_SHELF && m_nFreq < 2000) StoreFreq(2000, 1);
  }
  // Snaps the gain to the grid: 3.47 dB gives index 235, which is 3.5 dB, and a bypassed band
  // gives index 200, which is 0 dB.
  m_dGain = GetGainIndex() * 0.1 - 20;
  return changed;
}

// The dragged handle marks half the width, hence twice the base-2 logarithm: centre 1000 Hz with
// the right handle at 2000 Hz gives 2 octaves. A handle pulled past the centre gives a negative
// width, which is clamped to 0.05.
void CFilter::DragBandwidth(int x) {
  if (!m_bDragLeft && !m_bDragRight) return;
  const double f = PosToFreq(x - PLOT_LEFT, m_nWidth);
  const double ratio = m_bDragLeft ? m_nFreq / f : f / m_nFreq;
  const double octaves = 2 * std::log10(ratio) / std::log10(2.0);
  if (std::isnan(octaves)) return;
  // Adding 0.05 of an index before truncating absorbs rounding just below a step: 1.9996 octaves
  // gives 194.96 + 0.05, which is index 195, and 3.0 gives 295.
  const double bandwidth = std::clamp(octaves, 0.05, 3.0);
  // The dragged width goes onto the 0.01-octave grid as the processor's table steps it.
  SetBandwidthIndex(TruncToInt((bandwidth - 0.05) / 0.01 + 0.05));
}

// Returns 0 for other types, without a plot, or when the pointer's raw frequency equals the
// current one before any rule is applied. Otherwise it stores the ruled frequency with a mark and
// returns 1. With leftEdgeRule, a high-pass pulled to the left edge goes straight to 20 Hz, while
// a low-pass continues from x 0.
BOOL CFilter::DragXoverWith(CPoint pt, int limit, bool leftEdgeRule, XoverDragRule highPassRule,
                            XoverDragRule lowPassRule) {
  if ((m_nType != FILTER_HIGH_PASS && m_nType != FILTER_LOW_PASS) || !HasPlot()) return 0;
  int x = (pt - m_ptDragOffset).x - PLOT_LEFT;
  if (leftEdgeRule && x < 1) {
    x = 0;
    if (m_nType == FILTER_HIGH_PASS) {
      SetFreq(20, 1);  // a high-pass at 20 Hz is off: flat response
      return 1;
    }
  }
  const int f = PosToFreq(std::min(x, m_nWidth), m_nWidth);
  if (f == m_nFreq) return 0;
  // A low-pass reaching 20000 Hz reads flat, like a high-pass at 20 Hz.
  SetFreq(m_nType == FILTER_HIGH_PASS ? highPassRule(f, limit) : lowPassRule(f, limit), 1);
  return 1;
}

// Modes 9, 10 and 11 pick their own rules; any other mode, 8 and 12 included, uses the standard
// ones. The Low and Mid rules are never chosen here.
BOOL CFilter::DragXover(CPoint pt, int limit) {
  switch (m_nDragMode) {
    case DRAG_MODE_9: return DragXoverMode9(pt, limit);
    case DRAG_MODE_10: return DragXoverMode10(pt, limit);
    case DRAG_MODE_11: return DragXoverMode11(pt, limit);
    default: return DragXoverWith(pt, limit, true, StandardHighPassRule, StandardLowPassRule);
  }
}

// The axis already holds every drag position inside 20 to 20000 Hz, so mode 9 is the standard rule.
BOOL CFilter::DragXoverMode9(CPoint pt, int limit) {
  return DragXoverWith(pt, limit, true, StandardHighPassRule, StandardLowPassRule);
}

// Without the left-edge rule, a high-pass at the left edge is not forced to 20 Hz.
BOOL CFilter::DragXoverMode10(CPoint pt, int limit) {
  return DragXoverWith(pt, limit, false, StandardHighPassRule, StandardLowPassRule);
}

// Same as mode 10, except that the high-pass may pass limit only at 20000 Hz or more.
BOOL CFilter::DragXoverMode11(CPoint pt, int limit) {
  return DragXoverWith(pt, limit, false, Mode11HighPassRule, StandardLowPassRule);
}

BOOL CFilter::DragXoverLow(CPoint pt, int limit) {
  return DragXoverWith(pt, limit, true, LowHighPassRule, StandardLowPassRule);
}

BOOL CFilter::DragXoverMid(CPoint pt, int limit) {
  return DragXoverWith(pt, limit, true, MidHighPassRule, MidLowPassRule);
}
