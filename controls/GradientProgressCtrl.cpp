/*
 * Paints a progress bar itself instead of leaving it to the native control. The position is kept
 * in m_nPosition, and OnPaint draws a gradient from m_crStart to m_crEnd up to the filled length,
 * the rest in the background colour, with an optional percentage on top. The native control still
 * receives the range, step and position, so its own state follows along.
 */
#include "controls/GradientProgressCtrl.h"

#include "controls/mymemdc.h"

#include <algorithm>
#include <cstdlib>

namespace {

int Channel(COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// One band of the bar: the span [from, to) along it and the whole width across it (plus one pixel).
CRect BandRect(const CRect& client, int from, int to, BOOL vertical) {
  if (vertical) return CRect(0, from, client.right + 1, to);
  return CRect(from, 0, to, client.bottom + 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CGradientProgressCtrl, CProgressCtrl)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CGradientProgressCtrl::CGradientProgressCtrl() : m_crBack(GetSysColor(COLOR_BTNFACE)) {}

CGradientProgressCtrl::~CGradientProgressCtrl() = default;

void CGradientProgressCtrl::SetRange(int lower, int upper) {
  m_nLower = lower;
  m_nUpper = upper;
  m_nPosition = lower;
  // The native range is narrowed to short, while painting uses the full int values.
  CProgressCtrl::SetRange(static_cast<short>(lower), static_cast<short>(upper));
}

void CGradientProgressCtrl::SetPos(int pos) {
  pos = std::min(pos, m_nUpper);
  m_nPosition = pos;
  // Posted, not sent: the stored position changes at once, but the native control changes only
  // when the message is handled.
  PostMessage(PBM_SETPOS, static_cast<WPARAM>(pos), 0);
}

void CGradientProgressCtrl::SetStep(int step) {
  m_nStep = step;
  CProgressCtrl::SetStep(step);
}

void CGradientProgressCtrl::StepIt() {
  m_nPosition += m_nStep;
  CProgressCtrl::StepIt();
}

CString CGradientProgressCtrl::PercentText() const {
  const int pos = m_nPosition;
  // With lower 0 and upper 200, position 50 gives "25.00 %"; exactly at the upper end the decimals
  // are dropped, giving "100 %".
  const float percent = static_cast<float>(pos - m_nLower) * 100.0f / static_cast<float>(m_nUpper - m_nLower);
  CString text;
  if (pos == m_nUpper) text.Format("%3.0f %%", static_cast<double>(percent));
  else text.Format("%3.2f %%", static_cast<double>(percent));
  return text;
}

void CGradientProgressCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const int pos = m_nPosition;
  // At or below the lower end, or above the upper end, only the background is painted, reaching
  // two pixels past each edge.
  if (pos <= m_nLower || pos > m_nUpper) {
    CRect all = client;
    all.InflateRect(2, 2);
    dc.FillSolidRect(&all, m_crBack);
    return;
  }
  const BOOL vertical = (GetStyle() & PBS_VERTICAL) != 0;
  const int length = vertical ? client.bottom : client.right;
  // Measured from zero, not from the lower end: position 50 of upper 100 on a 200-pixel bar fills
  // 100 pixels.
  const int filled = static_cast<int>(static_cast<float>(pos) / static_cast<float>(m_nUpper) * static_cast<float>(length));
  DrawGradient(&dc, client, filled, vertical);
  if (!m_bShowPercent) return;
  dc.SetTextColor(m_crText);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(PercentText(), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The band that holds the filled length is drawn whole. The last band runs to the far end, so a full
// bar has no pixel left over from the truncated band edges.
void CGradientProgressCtrl::DrawGradient(CDC* dc, const CRect& client, int filledLength, BOOL vertical) {
  CMyMemDC mem(dc);
  const int length = vertical ? client.bottom : client.right;
  int d[3], start[3];
  for (int c = 0; c < 3; ++c) {
    start[c] = Channel(m_crStart, 8 * c);
    d[c] = Channel(m_crEnd, 8 * c) - start[c];
  }
  // One band per unit of the largest channel change; red to blue changes red and blue by 255 each,
  // so there are 255 bands, each length / 255 pixels long.
  const int steps = std::max({std::abs(d[0]), std::abs(d[1]), std::abs(d[2])});
  // Equal start and end colours give no bands, so nothing is painted.
  if (steps == 0) return;
  const float band = static_cast<float>(length) / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    const int from = static_cast<int>(static_cast<float>(i) * band);
    const int to = i == steps - 1 ? length : static_cast<int>(static_cast<float>(i + 1) * band);
    int rgb[3];
    for (int c = 0; c < 3; ++c) {
      const float inc = static_cast<float>(d[c]) / static_cast<float>(steps);
      rgb[c] = static_cast<int>(static_cast<float>(start[c]) + static_cast<float>(i) * inc) & 0xFF;
    }
    CBrush brush(RGB(rgb[0], rgb[1], rgb[2]));
    const CRect bandRect = BandRect(client, from, to, vertical);
    mem.FillRect(&bandRect, &brush);
    if (filledLength < to) {
      const CRect rest = BandRect(client, to, length, vertical);
      mem.FillSolidRect(&rest, m_crBack);
      return;
    }
  }
}

// The background is not erased here; OnPaint paints the bar area.
BOOL CGradientProgressCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

HBRUSH CGradientProgressCtrl::CtlColor(CDC*, UINT) { return nullptr; }
