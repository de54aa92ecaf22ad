// Hit testing of a window at a screen point (WM_NCHITTEST), the non-client mouse messages a window
// receives outside its client area, and the other input messages a pop-up hands on to the window
// beneath it. User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;

inline constexpr LRESULT HTNOWHERE = 0;
inline constexpr LRESULT HTCLIENT = 1;
inline constexpr LRESULT HTHSCROLL = 6;
inline constexpr LRESULT HTVSCROLL = 7;
inline constexpr LRESULT HTBORDER = 18;

// The window's answer to WM_NCHITTEST for the screen point; a window that does not answer it
// (HTNOWHERE) reports HTCLIENT inside its client area, as the default handling does.
LRESULT AfxNcHitTest(CWnd* wnd, CPoint screen);
