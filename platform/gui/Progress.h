// CProgressCtrl: a progress bar with a range, position and step; derived bars paint themselves.
// User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;

class CProgressCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const { lower = m_nLower; upper = m_nUpper; }
  // Sets the position (clamped into the range); returns the previous one.
  int SetPos(int pos);
  int GetPos() const { return m_nPos; }
  int OffsetPos(int delta) { return SetPos(m_nPos + delta); }
  int SetStep(int step) { return std::exchange(m_nStep, step); }
  // Advances by the step, wrapping to the start past the end as the platform does; returns the previous position.
  int StepIt();

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnWidgetCreated() override { m_strClass = "msctls_progress32"; }

private:
  int m_nLower = 0;
  int m_nUpper = 100;
  int m_nPos = 0;
  int m_nStep = 10;
};
