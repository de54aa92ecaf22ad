// What the skinned controls share: the hover notice they send their parent, the program's hand
// cursor they show, the kind an owner-drawn button takes from its style, and the helpers that send
// and set them. User-interface thread only.
#pragma once

#include "model/AppMessages.h"
#include "platform/gui/Wnd.h"

// The program's pointing-hand cursor resource.
inline constexpr UINT IDC_HAND_CURSOR = 213;

// Kinds of owner-drawn buttons, taken from the template style when subclassed.
inline constexpr int BUTTON_KIND_PUSH = 0;
inline constexpr int BUTTON_KIND_CHECK = 2;
inline constexpr int BUTTON_KIND_RADIO = 4;
// (style & 3) = 3 check-box-like, else (style & 9) = 9 radio-like, else push. A template button that is
// owner-drawn already counts as a push button, though its low style bits are those of a check box.
int ButtonKindFromStyle(DWORD style);

// The program's hand cursor; null when it cannot be loaded (the control then shows the arrow).
HCURSOR LoadHandCursor();
// Shows the hand cursor when it is wanted and loaded, else the standard arrow.
void ShowControlCursor(HCURSOR hand, BOOL useHand);
// Sends WM_CTRL_HOVER to the control's parent when notices are on and the point is new (remembered in last).
void SendHoverNotice(CWnd* control, BOOL enabled, CPoint& last, UINT flags, CPoint point);
// Asks for the window's hover or leave notices (TrackMouseEvent); with TME_CANCEL stops the ones named.
BOOL TrackMouse(CWnd* wnd, DWORD flags, DWORD hoverTimeMs = HOVER_DEFAULT);
// Asks the parent to repaint (with erase) the area under the control, for controls over a skin.
void InvalidateUnderControl(CWnd* control);
