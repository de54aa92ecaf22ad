// CCOM_EXT_LIMStatic: the limiter transfer graph of one output: input against output level from
// -30 dB to +12 dB, rising 1:1 to the threshold and flat after it, with a handle the user drags to
// move the threshold (written to the channel only when a level field pair is attached).
// User-interface thread only.
#pragma once

#include "platform/gui/Controls.h"
#include "platform/gui/GdiPlus.h"

class CKTV_Data;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;

// An output's limiter as the graph keeps it: threshold 0..420 (dBu = value x 0.1 - 30), attack and
// release codes.
struct LIMITER_VALUES {
  SHORT nThreshold = 0;
  SHORT nAttack = 0;
  SHORT nRelease = 0;
};

// The draw mode of the interactive limiter graph.
inline constexpr int LIM_DRAW_MODE_LIMITER = 3;
// Both axes run over 0..420 units, 10 units per dB.
inline constexpr int LIM_UNITS = 420;

class CCOM_EXT_LIMStatic : public CStatic {
public:
  CCOM_EXT_LIMStatic();
  ~CCOM_EXT_LIMStatic() override;

  // Host set-up, in this order: InitPlotRect, SetDrawMode(3), the attach calls, SetDataArray, SelectChannel.
  void InitPlotRect();
  void SetDrawMode(int mode);
  void AttachLevelCtrls(CNumSpin* spin, CNumEdit* edit);
  void AttachVppCtrls(CNumSpin* spin, CNumEdit* edit);
  void SetDataArray(CKTV_Data* data) { m_pData = data; }
  // Selects output index (0..7), copies its limiter values, takes its colour and draws now.
  void SelectChannel(int index);
  // Copies the selected output's limiter values again and draws now.
  void Refresh();
  void DrawGraph();
  void DrawCurve(CDC* dc);
  // Compressor ratio from a point above the threshold (the compressor keeps no value).
  void SetRatioFromPoint(CPoint point);

  // State for hosts and tests.
  const LIMITER_VALUES& GetLimiterValues() const { return m_Limiter; }
  const CRect& GetPlotRect() const { return m_rcPlot; }
  const Gdiplus::Rect& GetHandleRect() const { return m_rcHandle; }
  Gdiplus::PointF GetThresholdPoint() const { return m_ptThreshold; }
  Gdiplus::PointF GetLineEnd() const { return m_ptLineEnd; }
  Gdiplus::Color GetCurveColor() const { return m_clrCurve; }
  int GetDrawMode() const { return m_nDrawMode; }
  BOOL IsDragging() const { return m_bDragging; }
  BOOL IsOverHandle() const { return m_bOverHandle; }

protected:
  void OnPaint();
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  void LoadSizeCursor();
  void CopyLimiter();
  void DrawLabels(CDC& dc);
  void DrawGrid(CDC& dc);
  void DragLevel(int y);
  bool HandleContains(CPoint point) const;

  CKTV_Data* m_pData = nullptr;
  CKTV_OutData* m_pChannel = nullptr;
  LIMITER_VALUES m_Limiter;
  Gdiplus::PointF m_ptLineStart;
  Gdiplus::PointF m_ptThreshold;
  Gdiplus::PointF m_ptLineEnd;
  Gdiplus::PointF m_ptRefStart;
  double m_dYScale = 0.0;
  double m_dXScale = 0.0;
  CRect m_rcClient;
  CRect m_rcPlot;
  Gdiplus::Rect m_rcHandle;
  int m_nDrawMode = 0;
  int m_nChannel = 0;
  CFont m_font;
  HCURSOR m_hSizeCursor = nullptr;
  BOOL m_bDragging = FALSE;
  BOOL m_bOverHandle = FALSE;
  CNumSpin* m_pLevelSpin = nullptr;
  CNumSpin* m_pVppSpin = nullptr;
  CNumEdit* m_pLevelEdit = nullptr;
  CNumEdit* m_pVppEdit = nullptr;
  Gdiplus::Color m_clrCurve{255, 0, 0, 0};
};
