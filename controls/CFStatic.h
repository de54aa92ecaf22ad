// CCFStatic: the equaliser response graph. Draws the summed curve of one channel's bands on a
// logarithmic 20 Hz - 20 kHz axis with band handles, the highlighted band's area, bandwidth handles
// and parameter text, lets the user drag bands, bandwidths and crossovers, and tells its notify
// window about changes from a 200 ms timer. User-interface thread only.
#pragma once

#include "model/AppMessages.h"
#include "platform/gui/Controls.h"

class CFilter;
class CKTVEQ;
class CKTV_Data;
class CEffect_Data;
class CKTV_MicRoute;
class CKTV_MusicRoute;
class CKTV_OutRoute;
class CMIC_InData;
class CMusic_InData;
class CKTV_OutData;

inline constexpr UINT_PTR IDT_GRAPH_NOTIFY = 3;
inline constexpr UINT GRAPH_NOTIFY_PERIOD_MS = 200;
inline constexpr int GRAPH_GRID_COUNT = 27;
// The plot's left inset: the model places curve points at this x plus the log position.
inline constexpr int GRAPH_PLOT_LEFT = 40;

// Display modes and what they show.
enum GraphMode { GRAPH_MODE_EMPTY = 0, GRAPH_MODE_EFFECT = 1, GRAPH_MODE_MIC = 2, GRAPH_MODE_INPUT = 3, GRAPH_MODE_OUTPUT = 4 };
// The kind given to AttachData that lays out the inputs' or the outputs' curves.
inline constexpr int GRAPH_ATTACH_INPUTS = 3;
inline constexpr int GRAPH_ATTACH_OUTPUTS = 4;

// The overlay flag of channel 0..11 (g_bShowCurve); non-zero draws that output behind the shown one.
int IsCurveShown(int channel);

class CCFStatic : public CStatic {
public:
  CCFStatic();
  ~CCFStatic() override;

  void SetNotifyWnd(CWnd* wnd) { m_pNotifyWnd = wnd; }
  // Binds the parameter set; lays out grid and plot and starts the notice timer. The window must exist.
  void AttachData(CKTV_Data* data, int kind);
  void ShowEffect();
  void ShowMic(int i);
  void ShowInput(int i);
  void ShowOutput(int i);
  void SetMode(int mode);
  int GetMode() const { return m_nMode; }
  // Highlights band `band` (-1 none, keeping the hot band) and draws the plot now.
  void Redraw(int band);
  virtual void Enable(BOOL enable);
  void SetEnabled(BOOL enable);
  // After a keyboard move on the host page: a pointer resting on the graph goes to the graph's lower
  // left corner, outside the plot, so its next move does not make the band under it hot and take the
  // selection from the field the keys chose. A pointer elsewhere stays where it is.
  void MovePointerOff();

  // A second output frame beside the one of display mode 4: green frame, twelve grid divisions, no
  // logo, and numbers only on the first bands of the shown output (six for outputs 1 and 2, three for
  // the others) and on its crossovers. Nothing of the program draws it.
  void DrawSecondOutputFrame();
  // TRUE while the left/right link is on and another output shares the shown output's link group.
  BOOL IsShownOutputLinked() const;
  // Hover tracking for the second output frame: as a mouse move over the graph, but the scan for a
  // new hot band hits only the bands that frame numbers.
  void TrackSecondFrameMouse(CPoint point);
  // Stops the notice timer AttachData started: changes and releases are no longer reported.
  void StopNotifyTimer() { KillTimer(IDT_GRAPH_NOTIFY); }
  // A glowing "&" at the plot's top right corner: the character's outline drawn seven times with a
  // faint pen one to seven pixels wide, then filled grey.
  void DrawTextGlow(CDC* dc) const;

  // Read by the host pages.
  CRect m_rcWindow;
  CRect m_rcClient;
  // Set to null by a host before a redraw; the band under the mouse or the selected one.
  CFilter* m_pHotBand = nullptr;
  // A release notice is pending; the receiver of WM_GRAPH_CHANGED clears it.
  BOOL m_bReleased = FALSE;

  // State for tests and hosts.
  const CRect& GetPlotRect() const { return m_rcPlot; }
  const int* GetGridX() const { return m_nGridX; }
  int GetSelBand() const { return m_nSelBand; }
  int GetNotifyBand() const { return m_nNotifyBand; }
  int GetChannelCode() const { return m_nChannelCode; }
  int GetKind() const { return m_nKind; }
  BOOL IsOverHandle() const { return m_bOverHandle; }
  BOOL IsChangePending() const { return m_bChangePending; }
  CKTVEQ* GetBandSet() const { return m_pEq; }

  // Horizontal alignment (DT_LEFT, DT_CENTER or DT_RIGHT) of a band's number in its handle.
  static UINT NumberAlignment(const CFilter& band, const CRect& plot);

protected:
  void OnPaint();
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  void OnKillFocus(CWnd* next);
  void OnCaptureChanged(CWnd* wnd);
  DECLARE_MESSAGE_MAP()

private:
  // Layout.
  void LayoutGrid();
  void BindChannel(CKTVEQ* eq, int kind, int code, int mode);
  void DropHotBand();
  CFilter* BandAt(int index) const;
  int BandCount() const;

  // Drawing (CFStaticDraw.cpp).
  void DrawBackground();
  // How a frame looks: frame colour, horizontal grid divisions, logo, and whether only the bands of
  // the second output frame are numbered.
  struct FrameLook {
    COLORREF frame;
    int divisions;
    bool logo;
    bool firstBandsOnly;
  };
  void DrawFrame(int mode);
  void DrawPlot(int mode, const FrameLook& look);
  CFilter* ChooseHighlight(int mode);
  void DrawHighlightArea(CDC& dc, const CFilter* band, CBrush& brush, CPen& pen);
  void DrawGrid(CDC& dc, int divisions);
  void DrawCurves(CDC& dc, int mode);
  void DrawOutputCurves(CDC& dc);
  void DrawBezierCurve(CDC& dc, const void* points, DWORD argb);
  void DrawBandNumbers(CDC& dc, int mode, bool firstBandsOnly);
  // The bands the second output frame numbers and its hover tracking hits: the first six of outputs 1
  // and 2, the first three of the others, and the crossovers.
  bool IsSecondFrameBand(int index) const;
  void DrawBandwidthHandles(CDC& dc, int mode);
  void DrawParameterText(CDC& dc);
  COLORREF ChannelColor(int mode) const;
  bool IsChannelBound(int mode) const;

  // Mouse editing (CFStaticMouse.cpp).
  void LoadCursors();
  void BeginDrag(CPoint point);
  void TrackMouse(CPoint point, bool firstBandsOnly = false);
  void TrackBand(CPoint point);
  bool TrackBandwidth(CPoint point, bool upper);
  void ScanHandles(CPoint point, bool firstBandsOnly = false);
  void EndDrag();
  // The press ends as a release does: capture released, release notice pending, drag flags cleared.
  void FinishPress();
  void DragXoverAgainst(CPoint point, const CFilter* opposite);
  void DragEffectXover(CPoint point);
  void DragMicXover(CPoint point);
  void DragInputXover(CPoint point);
  void DragOutputXover(CPoint point);
  void MarkIfChanged();

  CWnd* m_pNotifyWnd = nullptr;
  CKTV_Data* m_pData = nullptr;
  CEffect_Data* m_pEffect = nullptr;
  CKTV_MicRoute* m_pMicArray = nullptr;
  CMIC_InData* m_pCurMic = nullptr;
  CKTV_MusicRoute* m_pInArray = nullptr;
  CMusic_InData* m_pCurIn = nullptr;
  CKTV_OutRoute* m_pOutArray = nullptr;
  CKTV_OutData* m_pCurOut = nullptr;
  CKTVEQ* m_pEq = nullptr;
  HCURSOR m_hCurMove = nullptr;
  HCURSOR m_hCurSizeWE = nullptr;
  HCURSOR m_hCurSizeNS = nullptr;
  int m_nGridX[GRAPH_GRID_COUNT] = {};
  CRect m_rcPlot;
  BOOL m_bOverHandle = FALSE;
  // The left button went down on the graph and neither its release nor the loss of the capture came yet.
  BOOL m_bPressed = FALSE;
  BOOL m_bLastChanged = FALSE;
  BOOL m_bChangePending = FALSE;
  int m_nNotifyBand = 0;
  int m_nSelBand = -1;
  int m_nMode = GRAPH_MODE_EMPTY;
  int m_nKind = 0;
  int m_nChannelCode = 0;
  int m_nOutIndex = 0;
};
