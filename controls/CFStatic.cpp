/*
 * Binds the equaliser graph to a parameter set, shows one channel at a time and reports edits to a
 * notify window. AttachData stores the effect and the three route arrays, lays out the plot and
 * the grid, and starts the notice timer. The Show methods then pick a channel's band set through
 * BindChannel, which drops any hot band, records the kind, notice code and mode, and redraws.
 * OnTimer turns the pending-change and release flags that the mouse code sets into
 * WM_GRAPH_CHANGED posts carrying the band and the channel code. Show calls must come after
 * AttachData, because they index the arrays it stores.
 */
#include "controls/CFStatic.h"

#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"

namespace {

// Channel codes carried as lParam of WM_GRAPH_CHANGED.
constexpr int kMicCodeBase = 0x100;
// Output codes start here, so output 2 posts 0x302. Mic i posts 0x100 + i, an input posts its bare
// index, and the effect posts 0.
constexpr int kOutputCodeBase = 0x300;

// Channel kinds kept in m_nKind.
constexpr int kKindEffect = 0;
constexpr int kKindMic = 1;
constexpr int kKindInput = 2;
constexpr int kKindOutput = 3;

// Insets of the plot inside the client rectangle.
constexpr int kPlotTop = 10;
constexpr int kPlotRight = 10;
constexpr int kPlotBottom = 20;

// 20..100 Hz by 10, 200..1000 by 100, 2000..10000 by 1000.
constexpr int kGridFreqs[GRAPH_GRID_COUNT] = {20,   30,   40,   50,   60,   70,   80,   90,   100,
                                              200,  300,  400,  500,  600,  700,  800,  900,  1000,
                                              2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};

}  // namespace

// A channel outside 0..SHOW_CURVE_COUNT-1 reads as not shown instead of indexing past
// g_bShowCurve.
int IsCurveShown(int channel) {
  return channel >= 0 && channel < SHOW_CURVE_COUNT ? g_bShowCurve[channel] : 0;
}

BEGIN_MESSAGE_MAP(CCFStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_KILLFOCUS()
  ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CCFStatic::CCFStatic() { LoadCursors(); }

CCFStatic::~CCFStatic() = default;

// ShowMic, ShowInput and ShowOutput index the route pointers stored here, so they must come after
// this call.
void CCFStatic::AttachData(CKTV_Data* data, int kind) {
  m_pData = data;
  m_pEffect = data->GetEffect();
  m_pMicArray = &data->GetMicRoute();
  m_pInArray = &data->GetMusicRoute();
  m_pOutArray = &data->GetOutRoute();
  LayoutGrid();
  // Only the inputs and outputs kinds hand the plot rectangle to the model. Any other kind skips
  // this step.
  if (kind == GRAPH_ATTACH_INPUTS) data->SetInputPlotRects(m_rcPlot);
  else if (kind == GRAPH_ATTACH_OUTPUTS) data->SetOutputPlotRects(m_rcPlot);
  // Without this timer OnTimer never runs, and pending edits and releases are never posted.
  SetTimer(IDT_GRAPH_NOTIFY, GRAPH_NOTIFY_PERIOD_MS);
}

// m_rcWindow records where the graph sits at attach time. MovePointerOff reads a fresh rectangle
// instead.
void CCFStatic::LayoutGrid() {
  GetWindowRect(&m_rcWindow);
  GetClientRect(&m_rcClient);
  m_rcPlot = m_rcClient;
  m_rcPlot.left += GRAPH_PLOT_LEFT;
  m_rcPlot.top += kPlotTop;
  m_rcPlot.right -= kPlotRight;
  m_rcPlot.bottom -= kPlotBottom;
  // Each grid x is GRAPH_PLOT_LEFT plus the log position of its frequency over the plot width.
  // This is the same offset the model uses for curve points, so the lines line up with the curves.
  for (int i = 0; i < GRAPH_GRID_COUNT; ++i) m_nGridX[i] = GRAPH_PLOT_LEFT + FreqToPos(kGridFreqs[i], m_rcPlot.Width());
}

void CCFStatic::BindChannel(CKTVEQ* eq, int kind, int code, int mode) {
  m_pEq = eq;
  // The old hot band belongs to the previous band set, so its hover and drag flags are cleared
  // before the set changes.
  DropHotBand();
  m_nKind = kind;
  m_nChannelCode = code;
  m_nMode = mode;
  // Passing -1 clears the selected band, so an index from the previous channel is not applied to
  // the new one.
  Redraw(-1);
}

void CCFStatic::ShowEffect() { BindChannel(&m_pEffect->GetEQ(), kKindEffect, 0, GRAPH_MODE_EFFECT); }

void CCFStatic::ShowMic(int i) {
  m_pCurMic = m_pMicArray->GetItem(i);
  // Mic 3, for example, posts code 0x103.
  BindChannel(&m_pCurMic->GetEq(), kKindMic, kMicCodeBase + i, GRAPH_MODE_MIC);
}

void CCFStatic::ShowInput(int i) {
  m_pCurIn = m_pInArray->GetItem(i);
  BindChannel(&m_pCurIn->GetEq(), kKindInput, i, GRAPH_MODE_INPUT);
}

void CCFStatic::ShowOutput(int i) {
  m_pCurOut = m_pOutArray->GetItem(i);
  // m_nOutIndex keeps the shown output apart from the overlay curves, and it sets how many bands
  // the second frame numbers.
  m_nOutIndex = i;
  BindChannel(&m_pCurOut->GetEq(), kKindOutput, kOutputCodeBase + i, GRAPH_MODE_OUTPUT);
}

void CCFStatic::SetMode(int mode) {
  m_nMode = mode;
  Redraw(-1);
}

// Dropping the hot band also ends its hover and drag state, so a later move cannot resume a drag
// that no press started.
void CCFStatic::DropHotBand() {
  if (m_pHotBand) {
    m_pHotBand->m_bHoverHandle = m_pHotBand->m_bHoverLeft = m_pHotBand->m_bHoverRight = FALSE;
    m_pHotBand->m_bDragHandle = m_pHotBand->m_bDragLeft = m_pHotBand->m_bDragRight = FALSE;
  }
  m_pHotBand = nullptr;
  m_bOverHandle = FALSE;
}

CFilter* CCFStatic::BandAt(int index) const { return m_pEq ? m_pEq->GetAt(index) : nullptr; }

int CCFStatic::BandCount() const { return m_pEq ? m_pEq->GetSize() : 0; }

void CCFStatic::Redraw(int band) {
  m_nSelBand = band;
  // The selection is stored even without a window. With a window, the current mode's plot is drawn
  // at once rather than waiting for WM_PAINT.
  if (!m_hWnd) return;
  DrawFrame(m_nMode);
}

void CCFStatic::Enable(BOOL enable) {
  // Invalidates without erasing, so the next paint redraws the background itself.
  InvalidateRect(&m_rcClient, FALSE);
  EnableWindow(enable);
}

void CCFStatic::SetEnabled(BOOL enable) {
  // The hover state goes first so a disabled graph keeps no hot band. Then the background and the
  // plot are redrawn with the current selection.
  DropHotBand();
  Enable(enable);
  DrawBackground();
  Redraw(m_nSelBand);
}

// The window rectangle is read now rather than taken from m_rcWindow, which holds the place the graph
// had when it was attached.
void CCFStatic::MovePointerOff() {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetWindowRect(&rc);
  POINT pointer{};
  // Nothing happens when the cursor position cannot be read or lies outside the window.
  if (!GetCursorPos(&pointer) || !rc.PtInRect(pointer)) return;
  // CRect::PtInRect excludes the bottom edge, so the new position no longer counts as on the
  // graph.
  SetCursorPos(rc.left, rc.bottom);
}

void CCFStatic::OnPaint() {
  // The CPaintDC validates the update region, while the drawing itself goes through the window DCs
  // taken in DrawBackground and DrawPlot.
  CPaintDC dc(this);
  DrawBackground();
  Redraw(m_nSelBand);
}

void CCFStatic::OnTimer(UINT_PTR id) {
  // Other timers are ignored, and nothing is posted while no notify window is set.
  if (id != IDT_GRAPH_NOTIFY || !m_pNotifyWnd) return;
  // A pending change is posted once and then cleared. A release is posted on every tick until the
  // receiver clears m_bReleased, and a change wins when both are set in the same tick.
  if (m_bChangePending) {
    m_bChangePending = FALSE;
    m_pNotifyWnd->PostMessage(WM_GRAPH_CHANGED, static_cast<WPARAM>(m_nNotifyBand), m_nChannelCode);
  } else if (m_bReleased) {
    m_pNotifyWnd->PostMessage(WM_GRAPH_CHANGED, static_cast<WPARAM>(m_nNotifyBand), m_nChannelCode);
  }
}

void CCFStatic::OnKillFocus(CWnd* next) {
  CStatic::OnKillFocus(next);
  // Tells the notify window the graph lost focus; no band or channel is sent.
  if (m_pNotifyWnd) m_pNotifyWnd->PostMessage(WM_GRAPH_KILLFOCUS, 0, 0);
}
