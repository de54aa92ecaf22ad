// CSpinButtonCtrl: the up-down control. It keeps a position in a range, steps it from its arrows (held
// arrows repeat) or from its buddy's arrow keys, asks its parent first with UDN_DELTAPOS and reports
// with WM_VSCROLL or WM_HSCROLL. UI thread only.
#pragma once

#include "platform/gui/Wnd.h"

inline constexpr DWORD UDS_WRAP = 0x1;
inline constexpr DWORD UDS_SETBUDDYINT = 0x2;
inline constexpr DWORD UDS_ALIGNRIGHT = 0x4;
inline constexpr DWORD UDS_ALIGNLEFT = 0x8;
inline constexpr DWORD UDS_AUTOBUDDY = 0x10;
inline constexpr DWORD UDS_ARROWKEYS = 0x20;
inline constexpr DWORD UDS_HORZ = 0x40;
inline constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_ENDSCROLL = 8;
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;

struct NMUPDOWN {
  NMHDR hdr;
  int iPos = 0;
  int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;

class CSpinButtonCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;

  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const { return FromHandle(m_hBuddy); }
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const { lower = m_nLower; upper = m_nUpper; }
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  // Sets the position (clamped into the range); returns the previous one.
  int SetPos(int pos);
  int GetPos() const { return m_nPos; }
  int SetPos32(int pos) { return SetPos(pos); }
  int GetPos32() const { return m_nPos; }
  // One step as the buddy's arrow keys and the arrows make it: UDN_DELTAPOS first, then the new position.
  void ArrowKeyStep(int delta);

  // The repeat of a held arrow: first step at once, the next after kRepeatDelayMs, then every kRepeatMs.
  static constexpr UINT kRepeatDelayMs = 500;
  static constexpr UINT kRepeatMs = 100;
  static constexpr UINT_PTR kRepeatTimer = 0xFE01;

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnWidgetCreated() override { m_strClass = "msctls_updown32"; }

private:
  int DeltaAt(CPoint p) const;
  void Paint();
  void AlignToBuddy(CWnd* buddy);

  HWND m_hBuddy = nullptr;
  int m_nLower = 0;
  int m_nUpper = 100;
  int m_nPos = 0;
  int m_nHeldDelta = 0;
};
