/*
 * Draws a limiter transfer graph for one output and lets the user drag its threshold. Host calls
 * fix the plot rectangle and scales, attach the level and Vpp field pairs and the parameter set,
 * then pick a channel, whose limiter values are copied into m_Limiter. DrawGraph repaints
 * everything off screen through a memory context, and DrawCurve computes the threshold point and
 * the handle rectangle as it draws. Mouse handlers hit-test that handle, and DragLevel turns the
 * pointer height back into a threshold, pushes it to the fields and the channel, and redraws.
 */
#include "controls/COM_EXT_LIMStatic.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/memdc.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"

#include <algorithm>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLabel = RGB(200, 200, 200);
constexpr COLORREF kFrame = RGB(0, 180, 0);
constexpr COLORREF kGrid = RGB(21, 100, 21);
constexpr BYTE kSwiss = 0x20;
// Numeric id of the system cursor shown while the pointer is over the handle; LoadSizeCursor loads
// it with no module handle.
constexpr UINT kIdcSizeNesw = 32643;
constexpr Gdiplus::REAL kPenWidth = 2.0f;
constexpr double kHandleHalf = 3.0;
constexpr int kHandleSize = 6;
// Grid and label positions in units: 0, -10 and -20 dB across, -20, -10 and 0 dB along.
constexpr int kLevelLines[] = {120, 220, 320};
constexpr int kInputLines[] = {100, 200, 300};

// One colour per output, indexed by the channel index in SelectChannel; an index outside these
// eight keeps the previous curve colour.
const Gdiplus::ARGB kChannelColors[] = {g_clrChannel1, g_clrChannel2, g_clrChannel3, g_clrChannel4,
                                        g_clrChannel5, g_clrChannel6, g_clrChannel7, g_clrChannel8};

// Truncation toward zero, as every position of the graph is taken.
int Trunc(double v) { return static_cast<int>(v); }

}  // namespace

BEGIN_MESSAGE_MAP(CCOM_EXT_LIMStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CCOM_EXT_LIMStatic::CCOM_EXT_LIMStatic() {
  // A 14-pixel, normal-weight Arial font used for all axis labels; DrawGraph selects it into the
  // memory context.
  m_font.CreateFont(14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, kSwiss, "Arial");
  LoadSizeCursor();
}

CCOM_EXT_LIMStatic::~CCOM_EXT_LIMStatic() { m_font.DeleteObject(); }

void CCOM_EXT_LIMStatic::LoadSizeCursor() { m_hSizeCursor = LoadCursor(nullptr, kIdcSizeNesw); }

// The 20-pixel left inset leaves room for the level labels and the 15-pixel bottom inset for the
// input labels. The reference line starts 2 pixels above the frame's bottom edge. This must run
// before SetDrawMode so the scales see the final plot size.
void CCOM_EXT_LIMStatic::InitPlotRect() {
  GetClientRect(&m_rcClient);
  m_rcPlot = m_rcClient;
  m_rcPlot.left += 20;
  m_rcPlot.top += 5;
  m_rcPlot.right -= 10;
  m_rcPlot.bottom -= 15;
  m_ptRefStart = Gdiplus::PointF(static_cast<Gdiplus::REAL>(m_rcPlot.left), static_cast<Gdiplus::REAL>(m_rcPlot.bottom - 2.0));
}

void CCOM_EXT_LIMStatic::SetDrawMode(int mode) {
  m_nDrawMode = mode;
  if (mode != LIM_DRAW_MODE_LIMITER) return;
  // Pixels per unit on each axis: a plot 420 pixels high gives m_dYScale 1.0. Scales stay 0 in any
  // other mode, and DragLevel then ignores drags.
  m_dYScale = static_cast<double>(m_rcPlot.Height()) / LIM_UNITS;
  m_dXScale = static_cast<double>(m_rcPlot.Width()) / LIM_UNITS;
}

void CCOM_EXT_LIMStatic::AttachLevelCtrls(CNumSpin* spin, CNumEdit* edit) {
  m_pLevelSpin = spin;
  m_pLevelEdit = edit;
}

void CCOM_EXT_LIMStatic::AttachVppCtrls(CNumSpin* spin, CNumEdit* edit) {
  m_pVppSpin = spin;
  m_pVppEdit = edit;
}

void CCOM_EXT_LIMStatic::CopyLimiter() {
  if (!m_pChannel) return;
  const LIMITER_RECORD rec = m_pChannel->GetLimiter();
  // Takes the record's 16-bit fields at positions 0, 2 and 4 into threshold, attack and release;
  // with no selected channel the old values stay.
  m_Limiter.nThreshold = static_cast<SHORT>(rec.Get16<0>());
  m_Limiter.nAttack = static_cast<SHORT>(rec.Get16<2>());
  m_Limiter.nRelease = static_cast<SHORT>(rec.Get16<4>());
}

void CCOM_EXT_LIMStatic::SelectChannel(int index) {
  m_nChannel = index;
  // Without a parameter set or with an index beyond the outputs no channel is selected.
  m_pChannel = m_pData ? m_pData->GetOutput(index) : nullptr;
  CopyLimiter();
  // The curve's rising segment starts at the same bottom-left point as the dashed reference, so
  // both meet at the threshold.
  m_ptLineStart = Gdiplus::PointF(static_cast<Gdiplus::REAL>(m_rcPlot.left), static_cast<Gdiplus::REAL>(m_rcPlot.bottom - 2.0));
  if (index >= 0 && index < static_cast<int>(std::size(kChannelColors))) m_clrCurve = Gdiplus::Color(kChannelColors[index]);
  DrawGraph();
}

void CCOM_EXT_LIMStatic::Refresh() {
  CopyLimiter();
  DrawGraph();
}

void CCOM_EXT_LIMStatic::DrawLabels(CDC& dc) {
  const int top = m_rcPlot.top, left = m_rcPlot.left;
  dc.TextOut(2, top - 5, " 12");
  // The level labels sit at 0, 120, 220, 320 and 420 units down from the top (+12 down to -30 dB).
  // The -7 lifts each text so it is roughly centred on its grid line.
  dc.TextOut(2, top + Trunc(m_dYScale * 120 - 7), "  0");
  dc.TextOut(2, top + Trunc(m_dYScale * 220 - 7), "-10");
  dc.TextOut(2, top + Trunc(m_dYScale * 320 - 7), "-20");
  dc.TextOut(2, top + Trunc(m_dYScale * 420 - 7), "-30");
  const int y = top + Trunc(m_dYScale * 420);
  // The input labels run along the bottom at 100, 200, 300 and 420 units from the left. Each x
  // offset shifts its text by roughly half its width.
  dc.TextOut(left + Trunc(m_dXScale * 100) - 8, y, "-20");
  dc.TextOut(left + Trunc(m_dXScale * 200) - 8, y, "-10");
  dc.TextOut(left + Trunc(m_dXScale * 300) - 3, y, "0");
  dc.TextOut(left + Trunc(m_dXScale * 420) - 7, y, "12");
}

void CCOM_EXT_LIMStatic::DrawGrid(CDC& dc) {
  CPen grid(PS_SOLID, 1, kGrid);
  CPen* old = dc.SelectObject(&grid);
  for (int k : kLevelLines) {
    const int y = m_rcPlot.top + Trunc(m_dYScale * k);
    dc.MoveTo(m_rcPlot.left, y);
    dc.LineTo(m_rcPlot.right - 1, y);
  }
  for (int k : kInputLines) {
    const int x = m_rcPlot.left + Trunc(m_dXScale * k);
    dc.MoveTo(x, m_rcPlot.bottom - 1);
    dc.LineTo(x, m_rcPlot.top);
  }
  dc.SelectObject(old);
}

// Without a window handle nothing is drawn; SelectChannel and Refresh may call this before the
// control exists.
void CCOM_EXT_LIMStatic::DrawGraph() {
  if (!m_hWnd) return;
  CDC* wdc = GetDC();
  {
    // The inner scope ends the memory context and its pens and brushes before the window context
    // is released. Objects are selected back before leaving the scope.
    CMemDC mem(wdc, &m_rcClient, FALSE);
    CPen black(PS_SOLID, 1, kBlack);
    CBrush blackBrush(kBlack);
    CPen* oldPen = mem.SelectObject(&black);
    CBrush* oldBrush = mem.SelectObject(&blackBrush);
    CFont* oldFont = mem.SelectObject(&m_font);
    // The first Rectangle, with a black pen and brush, clears the whole client area. The second,
    // with the green frame pen and the still-selected black brush, outlines and fills the plot.
    mem.Rectangle(&m_rcClient);
    mem.SetBkColor(kBlack);
    mem.SetTextColor(kLabel);
    DrawLabels(mem);
    CPen frame(PS_SOLID, 1, kFrame);
    mem.SelectObject(&frame);
    mem.Rectangle(&m_rcPlot);
    DrawGrid(mem);
    DrawCurve(&mem);
    mem.SelectObject(oldBrush);
    mem.SelectObject(oldFont);
    mem.SelectObject(oldPen);
  }
  ReleaseDC(wdc);
}

void CCOM_EXT_LIMStatic::DrawCurve(CDC* dc) {
  if (!m_pChannel || !dc) return;
  const int oldRop = dc->SetROP2(R2_COPYPEN);
  {
    Gdiplus::Graphics g(dc);
    g.SetPageUnit(Gdiplus::UnitPixel);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetClip(Gdiplus::Rect(m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height()), Gdiplus::CombineModeReplace);
    g.TranslateTransform(0, 0);
    const double thr = m_Limiter.nThreshold;
    // Threshold t maps to the same unit on both axes. With both scales 1.0 and t = 300 (0 dB), the
    // point sits 300 pixels right of the left edge and 300 pixels above the bottom.
    const auto y = static_cast<Gdiplus::REAL>(m_rcPlot.bottom - thr * m_dYScale);
    m_ptThreshold = Gdiplus::PointF(static_cast<Gdiplus::REAL>(m_rcPlot.left + thr * m_dXScale), y);
    // Past the threshold the curve stays flat at the threshold height out to the plot's right
    // edge.
    m_ptLineEnd = Gdiplus::PointF(static_cast<Gdiplus::REAL>(m_rcPlot.right), y);

    Gdiplus::Pen reference(Gdiplus::Color(255, 195, 195, 195), kPenWidth);
    reference.SetDashStyle(Gdiplus::DashStyleDash);
    g.DrawLine(&reference, m_ptRefStart, m_ptThreshold);
    const Gdiplus::Pen curve(m_clrCurve, kPenWidth);
    g.DrawLine(&curve, m_ptLineStart, m_ptThreshold);
    g.DrawLine(&curve, m_ptThreshold, m_ptLineEnd);

    // A 6x6 square centred on the threshold point; HandleContains tests the pointer against it, so
    // the hit area follows the last drawn curve.
    m_rcHandle = Gdiplus::Rect(Trunc(m_ptThreshold.X - kHandleHalf), Trunc(m_ptThreshold.Y - kHandleHalf), kHandleSize, kHandleSize);
    const Gdiplus::Color yellow(255, 255, 255, 0);
    const Gdiplus::Pen handlePen(yellow, kPenWidth);
    const Gdiplus::SolidBrush handleBrush(yellow);
    const auto hx = static_cast<Gdiplus::REAL>(m_rcHandle.X), hy = static_cast<Gdiplus::REAL>(m_rcHandle.Y);
    g.DrawEllipse(&handlePen, hx, hy, kHandleSize, kHandleSize);
    g.FillEllipse(&handleBrush, hx, hy, kHandleSize, kHandleSize);
  }
  dc->SetROP2(oldRop);
}

void CCOM_EXT_LIMStatic::OnPaint() {
  {
    // Constructing and destroying CPaintDC validates the update region so WM_PAINT does not
    // repeat. Drawing then goes through DrawGraph's own window context.
    CPaintDC dc(this);
  }
  if (m_nDrawMode == LIM_DRAW_MODE_LIMITER) DrawGraph();
}

bool CCOM_EXT_LIMStatic::HandleContains(CPoint point) const {
  // Half-open on the right and bottom: a 6-pixel handle at x 10 accepts x 10..15.
  return point.x >= m_rcHandle.X && point.x < m_rcHandle.X + m_rcHandle.Width && point.y >= m_rcHandle.Y &&
         point.y < m_rcHandle.Y + m_rcHandle.Height;
}

BOOL CCOM_EXT_LIMStatic::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_nDrawMode != LIM_DRAW_MODE_LIMITER) return CStatic::OnSetCursor(wnd, hitTest, message);
  ::SetCursor(m_bOverHandle && m_hSizeCursor ? m_hSizeCursor : LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

void CCOM_EXT_LIMStatic::OnLButtonDown(UINT flags, CPoint point) {
  SetFocus();
  // Capture is taken on every press, so moves outside the control still arrive. A drag starts only
  // if the last hover test found the handle.
  SetCapture();
  if (m_nDrawMode == LIM_DRAW_MODE_LIMITER && m_bOverHandle) m_bDragging = TRUE;
  CStatic::OnLButtonDown(flags, point);
}

void CCOM_EXT_LIMStatic::OnLButtonUp(UINT flags, CPoint point) {
  // Capture is released on every release, but dragging ends only while m_bOverHandle is set, and a
  // drag never clears that flag.
  ReleaseCapture();
  if (m_nDrawMode == LIM_DRAW_MODE_LIMITER && m_bOverHandle) m_bDragging = FALSE;
  CStatic::OnLButtonUp(flags, point);
}

void CCOM_EXT_LIMStatic::OnMouseMove(UINT flags, CPoint point) {
  if (m_nDrawMode == LIM_DRAW_MODE_LIMITER) {
    // While dragging, the hover flag is not recomputed, so the drag continues even when the
    // pointer leaves the handle.
    if (m_bDragging && m_bOverHandle) DragLevel(point.y);
    else if (!m_bDragging) m_bOverHandle = HandleContains(point);
  }
  CStatic::OnMouseMove(flags, point);
}

void CCOM_EXT_LIMStatic::DragLevel(int y) {
  if (m_dYScale <= 0.0) return;
  // Pointer height above the bottom in units, truncated and clamped. With m_dYScale 1.0, y =
  // bottom - 150.7 gives 150 (-15 dB). Points below the plot give 0, and points above the top
  // clamp to 420.
  const int level = std::clamp(Trunc((m_rcPlot.bottom - y) / m_dYScale), 0, LIM_UNITS);
  // An unchanged level writes nothing and skips the redraw, so small moves within one unit cost
  // nothing.
  if (level == m_Limiter.nThreshold) return;
  m_Limiter.nThreshold = static_cast<SHORT>(level);
  // Without the level pair the drag stays in the graph: no field, no channel and no redraw.
  if (!m_pLevelSpin) return;
  m_pLevelSpin->SetPos(level);
  if (m_pVppSpin) m_pVppSpin->SetPos(level);
  if (m_pLevelEdit) m_pLevelEdit->SetHighlight(TRUE);
  if (m_pVppEdit) m_pVppEdit->SetHighlight(TRUE);
  if (m_pChannel) m_pChannel->SetLimiterThreshold(level);
  DrawGraph();
}

void CCOM_EXT_LIMStatic::SetRatioFromPoint(CPoint point) {
  // a is the threshold's distance below the plot top, and b is how far the point lies above the
  // threshold (1 when at or below it). For a = 100 and b = 50 the raw value is 100/50 x 10 - 9 =
  // 11 before SnapRatio, and the result is kept within 1..191.
  const double a = m_ptThreshold.Y - m_rcPlot.top;
  double b = m_ptThreshold.Y - point.y;
  if (b <= 0.0) b = 1.0;
  const int ratio = std::clamp(SnapRatio(Trunc(a / b * 10.0 - 9.0)), 1, 191);
  if (m_pChannel) m_pChannel->SetCompRatio(ratio);
}
