// CGradientProgressCtrl: a progress bar that paints itself, a red-to-blue gradient revealed up to the
// position over a flat background, optionally with the percentage in the middle. User-interface thread
// only (the link threads post their changes to the view, which moves the bars); SetPos posts the
// position to the bar's window.
#pragma once

#include "platform/gui/Progress.h"

#include <atomic>

inline constexpr DWORD PBS_VERTICAL = 0x04;

class CGradientProgressCtrl : public CProgressCtrl {
public:
  CGradientProgressCtrl();
  ~CGradientProgressCtrl() override;

  // Sets the range and puts the position at the lower end.
  void SetRange(int lower, int upper);
  int GetRangeUpper() const { return m_nUpper; }
  // Keeps the position (a value above the upper end becomes the upper end) and posts it to the window.
  void SetPos(int pos);
  int GetPos() const { return m_nPosition; }
  void SetStep(int step);
  void StepIt();
  void SetBkColor(COLORREF colour) { m_crBack = colour; }
  void ShowPercent(BOOL show) { m_bShowPercent = show; }
  // Paints the bar: one band per colour step along the bar, the rest beyond the filled length in the
  // background colour.
  void DrawGradient(CDC* dc, const CRect& client, int filledLength, BOOL vertical);

  // The percentage text shown at the current position.
  CString PercentText() const;

protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  DECLARE_MESSAGE_MAP()

private:
  int m_nLower = 0;
  int m_nUpper = 100;
  int m_nStep = 10;
  std::atomic<int> m_nPosition{0};
  COLORREF m_crStart = RGB(255, 0, 0);
  COLORREF m_crEnd = RGB(0, 0, 255);
  COLORREF m_crBack;
  COLORREF m_crText = RGB(0, 0, 0);
  BOOL m_bShowPercent = FALSE;
};
