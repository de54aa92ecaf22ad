// Drawing of the equaliser response graph: the background with its dB and frequency labels (on
// paint only) and the plot of the current mode (on every redraw), each in one block transfer.
#include "controls/CFStatic.h"

#include "controls/memdc.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "platform/gui/GdiPlus.h"
#include "res/Resource.h"

#include <array>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 180, 0);
constexpr COLORREF kGrid = RGB(52, 52, 52);
constexpr COLORREF kArea = RGB(68, 86, 98);
constexpr COLORREF kGold = RGB(215, 173, 26);
constexpr COLORREF kLabel = RGB(100, 100, 100);
// The plate under the band read-out: the program's dark panel with a frame in the grid's grey.
constexpr COLORREF kPlate = RGB(22, 25, 30);
constexpr COLORREF kPlateEdge = RGB(70, 78, 90);
constexpr int kPlatePadding = 4;
// The logo sits at a fixed client position, not one taken from the plot rectangle.
constexpr CPoint kLogoAt(256, 80);
constexpr Gdiplus::REAL kShownPenWidth = 2.0f;
constexpr Gdiplus::REAL kOverlayPenWidth = 3.0f;
constexpr Gdiplus::REAL kGlowEmSize = 48.0f;
// An alpha of 32 keeps each of the seven outline passes faint, so the overlap builds a soft edge.
const Gdiplus::Color kGlowColor(32, 94, 104, 116);
const Gdiplus::Color kGlowFill(155, 155, 155);

// Input and output highlight through the selected band and colour its number gold. The other modes
// do neither.
bool IsSelectionMode(int mode) { return mode == GRAPH_MODE_INPUT || mode == GRAPH_MODE_OUTPUT; }
// Output frames are drawn only in work modes 1 and 2, and mouse tracking uses the same test.
bool IsWorkModeShown() { return g_nWorkMode == 1 || g_nWorkMode == 2; }

// The frame is white when empty, grid grey for input and output, and green for effect and mic.
COLORREF FrameColor(int mode) {
  if (mode == GRAPH_MODE_EMPTY) return kWhite;
  return IsSelectionMode(mode) ? kGrid : kGreen;
}

using CurvePoints = std::array<Gdiplus::PointF, RESPONSE_POINTS>;

// Copies exactly RESPONSE_POINTS points, so src must hold at least that many.
CurvePoints ToPointF(const CURVE_POINTF* src) {
  CurvePoints pts;
  for (int i = 0; i < RESPONSE_POINTS; ++i) pts[static_cast<size_t>(i)] = Gdiplus::PointF(src[i].X, src[i].Y);
  return pts;
}

// A graphics object on the plot: anti-aliased, clipped to the plot so no curve leaves it.
struct PlotGraphics {
  Gdiplus::Graphics g;
  PlotGraphics(CDC& dc, const CRect& plot, int mode) : g(&dc) {
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Pixel units are set only for input and output. The other modes keep the graphics object's
    // default unit.
    if (IsSelectionMode(mode)) g.SetPageUnit(Gdiplus::UnitPixel);
    // Replacing the clip with the plot cuts any curve point lying beyond the frame.
    g.SetClip(Gdiplus::Rect(plot.left, plot.top, plot.Width(), plot.Height()), Gdiplus::CombineModeReplace);
  }
};

// A missing bitmap resource skips the logo. The source DC gets its old bitmap back before the
// CBitmap is destroyed.
void CopyLogo(CDC& dc) {
  CBitmap logo;
  if (!logo.LoadBitmap(IDB_GRAPH_LOGO)) return;
  CDC src;
  src.CreateCompatibleDC(&dc);
  CBitmap* old = src.SelectObject(&logo);
  const CSize size = logo.GetSize();
  dc.BitBlt(kLogoAt.x, kLogoAt.y, size.cx, size.cy, &src, 0, 0, SRCCOPY);
  src.SelectObject(old);
}

}  // namespace

// The tests run in order, so a band at 20000 Hz whose handle ends on plot.right gets DT_LEFT from
// the first test. After that, 20 Hz or below aligns right, 20 kHz or above aligns left, and
// everything else is centred.
UINT CCFStatic::NumberAlignment(const CFilter& band, const CRect& plot) {
  if (band.GetHandleRect().right == plot.right) return DT_LEFT;
  if (band.GetFreq() <= 20) return DT_RIGHT;
  if (band.GetFreq() >= 20000) return DT_LEFT;
  return DT_CENTER;
}

// A channel counts as bound only when it has a band set and the mode's data object. Any other mode
// is unbound, so DrawPlot draws only the frame, grid and highlight.
bool CCFStatic::IsChannelBound(int mode) const {
  if (!m_pEq) return false;
  switch (mode) {
    case GRAPH_MODE_EFFECT: return m_pEffect != nullptr;
    case GRAPH_MODE_MIC: return m_pCurMic != nullptr;
    case GRAPH_MODE_INPUT: return m_pCurIn != nullptr;
    case GRAPH_MODE_OUTPUT: return m_pCurOut != nullptr;
    default: return false;
  }
}

// Input and output fall back to gold. This is reached only from DrawPlot's bound branch, so the
// effect and mic pointers are set.
COLORREF CCFStatic::ChannelColor(int mode) const {
  if (mode == GRAPH_MODE_EFFECT) return m_pEffect->GetCurveColor();
  if (mode == GRAPH_MODE_MIC) return m_pCurMic->GetColor();
  return kGold;
}

// Paints the whole client area black, with dB labels down the left and frequency labels under the
// plot. It is called from OnPaint and SetEnabled, not from Redraw, so redraws during mouse moves
// leave the labels alone.
void CCFStatic::DrawBackground() {
  if (!m_hWnd) return;
  CDC* wdc = GetDC();
  {
    CPen pen(PS_SOLID, 1, kBlack);
    CBrush brush(kBlack);
    CMemDC mem(wdc, &m_rcClient, FALSE);
    CPen* oldPen = mem.SelectObject(&pen);
    CBrush* oldBrush = mem.SelectObject(&brush);
    mem.Rectangle(&m_rcClient);
    mem.SetBkColor(kBlack);
    mem.SetTextColor(kLabel);
    mem.SetBkMode(OPAQUE);
    // The dB labels sit at eighths of the plot height. For h = 160, eighth = 20, so +6, 0dB and -6
    // land at y 43, 83 and 123, and -12 lands at y 160.
    const int h = m_rcPlot.Height(), eighth = h / 8;
    mem.TextOut(6, m_rcClient.top + 5, "+12");
    mem.TextOut(6, 2 * eighth + 3, "+6");
    mem.TextOut(6, 4 * eighth + 3, "0dB");
    mem.TextOut(6, 6 * eighth + 3, "-6");
    mem.TextOut(6, h, "-12");
    const int w = m_rcPlot.Width(), y = m_rcPlot.bottom;
    // Each frequency label is shifted left by a few pixels from its grid position so it sits
    // roughly centred on the line.
    mem.TextOut(GRAPH_PLOT_LEFT + FreqToPos(100, w) - 10, y, "100");
    mem.TextOut(GRAPH_PLOT_LEFT + FreqToPos(1000, w) - 8, y, "1K");
    mem.TextOut(GRAPH_PLOT_LEFT + FreqToPos(10000, w) - 10, y, "10K");
    mem.TextOut(GRAPH_PLOT_LEFT + FreqToPos(20000, w) - 15, y, "20K");
    mem.SelectObject(oldPen);
    mem.SelectObject(oldBrush);
    // The memory DC is flushed and destroyed inside the block, before wdc is released.
    mem.Flush();
  }
  ReleaseDC(wdc);
}

// Out-of-range modes, and output outside work modes 1 and 2, draw nothing and leave the previous
// plot on screen. Input and output use 8 divisions and the rest use 12; only output shows the
// logo.
void CCFStatic::DrawFrame(int mode) {
  if (mode < GRAPH_MODE_EMPTY || mode > GRAPH_MODE_OUTPUT) return;
  if (mode == GRAPH_MODE_OUTPUT && !IsWorkModeShown()) return;
  DrawPlot(mode, FrameLook{FrameColor(mode), IsSelectionMode(mode) ? 8 : 12, mode == GRAPH_MODE_OUTPUT, false});
}

void CCFStatic::DrawSecondOutputFrame() {
  if (!m_hWnd || !IsChannelBound(GRAPH_MODE_OUTPUT)) return;
  DrawPlot(GRAPH_MODE_OUTPUT, FrameLook{kGreen, 12, false, true});
}

BOOL CCFStatic::IsShownOutputLinked() const {
  // The result is FALSE when the link is off or the index is out of range. Otherwise any other
  // output with the same g_nLinkGroup value counts: groups {0,0,1,...} with output 0 shown give
  // TRUE.
  if (!g_bLRLinked || m_nOutIndex < 0 || m_nOutIndex >= OUTPUT_CHANNELS) return FALSE;
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    if (i != m_nOutIndex && g_nLinkGroup[i] == g_nLinkGroup[m_nOutIndex]) return TRUE;
  return FALSE;
}

void CCFStatic::DrawTextGlow(CDC* dc) const {
  if (!dc) return;
  Gdiplus::Graphics g(dc);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const Gdiplus::FontFamily arial("Arial");
  Gdiplus::GraphicsPath path;
  // The glyph starts 20 px left of the plot's right edge, at its top.
  const Gdiplus::PointF at(static_cast<Gdiplus::REAL>(m_rcPlot.right - 20), static_cast<Gdiplus::REAL>(m_rcPlot.top));
  path.AddString("&", -1, &arial, Gdiplus::FontStyleRegular, kGlowEmSize, at);
  // Widths 1 to 7 over the same path stack the translucent pen, so it is most opaque right at the
  // outline.
  for (int width = 1; width <= 7; ++width) {
    Gdiplus::Pen pen(kGlowColor, static_cast<Gdiplus::REAL>(width));
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    g.DrawPath(&pen, &path);
  }
  const Gdiplus::SolidBrush fill(kGlowFill);
  // The fill comes last, so it covers the inner half of every stroke.
  g.FillPath(&fill, &path);
}

// Layers go in a fixed order: black plot with frame, logo, highlight area, grid, then curves,
// numbers, handles and read-out. Later layers therefore sit on the area and the grid.
void CCFStatic::DrawPlot(int mode, const FrameLook& look) {
  CDC* wdc = GetDC();
  {
    CPen framePen(PS_SOLID, 1, look.frame), areaPen;
    CBrush blackBrush(kBlack), areaBrush;
    // The memory DC spans only the plot, so the labels outside it stay as DrawBackground left
    // them.
    CMemDC mem(wdc, &m_rcPlot, FALSE);
    CPen* oldPen = mem.SelectObject(&framePen);
    CBrush* oldBrush = mem.SelectObject(&blackBrush);
    mem.Rectangle(&m_rcPlot);
    const bool bound = IsChannelBound(mode);
    // ChooseHighlight may change m_pHotBand, m_nNotifyBand and m_nSelBand. It has to run before
    // DrawBandNumbers, DrawBandwidthHandles and DrawParameterText read them.
    const CFilter* highlight = bound ? ChooseHighlight(mode) : nullptr;
    if (look.logo) CopyLogo(mem);
    if (highlight) DrawHighlightArea(mem, highlight, areaBrush, areaPen);
    DrawGrid(mem, look.divisions);
    if (mode != GRAPH_MODE_EMPTY && bound) {
      DrawCurves(mem, mode);
      DrawBandNumbers(mem, mode, look.firstBandsOnly);
      DrawBandwidthHandles(mem, mode);
      // Input and output read-outs are gold. Other modes keep the white that DrawBandNumbers set.
      if (IsSelectionMode(mode)) mem.SetTextColor(kGold);
      DrawParameterText(mem);
    }
    // Restoring the original pen and brush also deselects the area pen and brush that
    // DrawHighlightArea selected, before those objects go out of scope.
    mem.SelectObject(oldPen);
    mem.SelectObject(oldBrush);
    mem.Flush();
  }
  ReleaseDC(wdc);
}

CFilter* CCFStatic::ChooseHighlight(int mode) {
  if (IsSelectionMode(mode)) {
    // In input and output, a selected band becomes the hot band and the band reported to the
    // notify window. With no selection the existing hot band stays.
    if (m_nSelBand >= 0) {
      m_pHotBand = BandAt(m_nSelBand);
      m_nNotifyBand = m_nSelBand;
    } else {
      m_nSelBand = -1;
    }
    return m_pHotBand;
  }
  if (mode == GRAPH_MODE_EMPTY) return nullptr;
  // Other modes prefer the selected band and leave m_pHotBand untouched.
  return m_nSelBand >= 0 ? BandAt(m_nSelBand) : m_pHotBand;
}

void CCFStatic::DrawHighlightArea(CDC& dc, const CFilter* band, CBrush& brush, CPen& pen) {
  // The pen and brush are created in the caller's objects so they live until DrawPlot restores the
  // originals.
  pen.CreatePen(PS_SOLID, 1, kArea);
  brush.CreateSolidBrush(kArea);
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  // Fills the band's own curve outline of FILTER_CURVE_POINTS points in the area colour.
  dc.Polygon(band->GetCurvePoints(), FILTER_CURVE_POINTS);
}

void CCFStatic::DrawGrid(CDC& dc, int divisions) {
  CPen grid(PS_SOLID, 1, kGrid);
  CPen* old = dc.SelectObject(&grid);
  // Starts at index 1, so no vertical line is drawn at the first grid frequency.
  for (int i = 1; i < GRAPH_GRID_COUNT; ++i) {
    dc.MoveTo(m_nGridX[i], m_rcPlot.top);
    dc.LineTo(m_nGridX[i], m_rcPlot.bottom);
  }
  for (int i = 1; i <= 8; ++i) {
    // y is top + height * i / divisions, truncated. For height 160 with 8 divisions the step is
    // 20, so i = 8 lands on the bottom edge.
    const int y = m_rcPlot.top + static_cast<int>(static_cast<double>(m_rcPlot.Height()) / divisions * i);
    dc.MoveTo(m_rcPlot.left, y);
    dc.LineTo(m_rcPlot.right, y);
  }
  dc.SelectObject(old);
}

void CCFStatic::DrawBezierCurve(CDC& dc, const void* points, DWORD argb) {
  PlotGraphics pg(dc, m_rcPlot, m_nMode);
  const CurvePoints pts = ToPointF(static_cast<const CURVE_POINTF*>(points));
  const Gdiplus::Pen pen(Gdiplus::Color(argb), kShownPenWidth);
  // GDI+ reads Bezier points as one start point followed by groups of three, so the count must be
  // of the form 3n + 1.
  pg.g.DrawBeziers(&pen, pts.data(), RESPONSE_POINTS);
}

void CCFStatic::DrawCurves(CDC& dc, int mode) {
  switch (mode) {
    case GRAPH_MODE_EFFECT:
      // Each curve is recomputed from its bands right before drawing, so a drag shows at once.
      m_pEffect->UpdateCurve();
      DrawBezierCurve(dc, m_pEffect->GetCurve().ptf, m_pEffect->GetCurveColorPlus());
      break;
    case GRAPH_MODE_MIC:
      m_pCurMic->UpdateCurve();
      DrawBezierCurve(dc, m_pCurMic->GetCurve().ptf, m_pCurMic->GetGdiColor());
      break;
    case GRAPH_MODE_INPUT:
      m_pCurIn->UpdateCurve();
      DrawBezierCurve(dc, m_pCurIn->GetCurve().ptf, g_clrCurveSel);
      m_pCurIn->UpdateEqBypassed();
      break;
    case GRAPH_MODE_OUTPUT: DrawOutputCurves(dc); break;
    default: break;
  }
}

// Other outputs whose overlay flag is set are drawn first with the wider overlay pen. The shown
// output goes on top in the selection colour, and at most OUTPUT_CHANNELS outputs are looked at.
void CCFStatic::DrawOutputCurves(CDC& dc) {
  PlotGraphics pg(dc, m_rcPlot, GRAPH_MODE_OUTPUT);
  const Gdiplus::Pen other(Gdiplus::Color(g_clrCurveOther), kOverlayPenWidth);
  for (int i = 0; i < m_pOutArray->GetCount() && i < OUTPUT_CHANNELS; ++i) {
    if (i == m_nOutIndex || !IsCurveShown(i)) continue;
    CKTV_OutData* out = m_pOutArray->GetItem(i);
    out->UpdateCurve();
    const CurvePoints pts = ToPointF(out->GetCurve().ptf);
    // Output curves are joined with straight segments, unlike the Bezier curves of the other
    // modes.
    pg.g.DrawLines(&other, pts.data(), RESPONSE_POINTS);
  }
  m_pCurOut->UpdateCurve();
  const CurvePoints pts = ToPointF(m_pCurOut->GetCurve().ptf);
  const Gdiplus::Pen shown(Gdiplus::Color(g_clrCurveSel), kShownPenWidth);
  pg.g.DrawLines(&shown, pts.data(), RESPONSE_POINTS);
  m_pCurOut->UpdateEqBypassed();
}

void CCFStatic::DrawBandNumbers(CDC& dc, int mode, bool firstBandsOnly) {
  dc.SetBkColor(kBlack);
  dc.SetTextColor(kWhite);
  dc.SetBkMode(TRANSPARENT);
  // Numbers are drawn from the last band down to band 0, so lower indices end up on top where
  // handles overlap.
  int last = BandCount() - 1;
  // Input in work mode 1 numbers only indices 0 to 14, the same 15 bands the mouse scan hits in
  // input mode.
  if (mode == GRAPH_MODE_INPUT && g_nWorkMode == 1) last = std::min(last, 14);
  const CFilter* gold = m_nSelBand >= 0 ? BandAt(m_nSelBand) : m_pHotBand;
  for (int i = last; i >= 0; --i) {
    const CFilter* band = BandAt(i);
    if (firstBandsOnly && !IsSecondFrameBand(i)) continue;
    CString text;
    // Crossovers show H or L, and other bands show their 1-based index: index 4 shows 5.
    if (band->GetType() == FILTER_HIGH_PASS) text = "H";
    else if (band->GetType() == FILTER_LOW_PASS) text = "L";
    else text.Format("%d", i + 1);
    // In input and output, the selected band, or else the hot band, is numbered in gold.
    if (IsSelectionMode(mode)) dc.SetTextColor(band == gold ? kGold : kWhite);
    CRect rc = band->GetHandleRect();
    dc.DrawText(text, &rc, NumberAlignment(*band, m_rcPlot));
  }
}

void CCFStatic::DrawBandwidthHandles(CDC& dc, int mode) {
  const CFilter* band = m_pHotBand;
  // Bandwidth handles appear only for a peak hot band. In input and output they are also left out
  // for a gain-only band.
  if (!band || band->GetType() != FILTER_PEAK) return;
  if (IsSelectionMode(mode) && band->IsGainOnly()) return;
  CPen pen(PS_SOLID, 1, ChannelColor(mode));
  CPen* old = dc.SelectObject(&pen);
  dc.Rectangle(&band->GetLeftHandleRect());
  dc.Rectangle(&band->GetRightHandleRect());
  dc.SelectObject(old);
}

// The read-out sits on a dark plate with a thin frame, so the curves and the grid never run through it.
void CCFStatic::DrawParameterText(CDC& dc) {
  // The selected band wins over the hot one. A band with an empty label rectangle or empty text
  // gets no read-out.
  CFilter* band = m_nSelBand >= 0 ? BandAt(m_nSelBand) : m_pHotBand;
  if (!band) return;
  CRect rc = band->GetLabelRect();
  const CString text = band->GetLabelText();
  if (rc.IsRectEmpty() || text.IsEmpty()) return;
  const CSize size = dc.GetTextExtent(text);
  // The plate is centred like the DT_CENTER text. A 100 px label with 60 px of text puts it 20 px
  // in, and 4 px of padding on each side makes it 68 px wide.
  const int left = rc.left + (rc.Width() - size.cx) / 2;
  const CRect plate(left - kPlatePadding, rc.top - 1, left + size.cx + kPlatePadding, rc.top + size.cy + 1);
  dc.FillSolidRect(&plate, kPlate);
  dc.Draw3dRect(&plate, kPlateEdge, kPlateEdge);
  dc.DrawText(text, &rc, DT_CENTER);
}
