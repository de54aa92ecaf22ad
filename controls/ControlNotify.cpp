/*
 * Helpers shared by the skinned controls: sorting a button style into a kind, loading and showing
 * the hand cursor, sending hover notices to the parent, asking for mouse tracking and repainting
 * the parent under a control.
 */
#include "controls/ControlNotify.h"

namespace {
// Stands for the program's own module when asking for its cursors.
int g_programModule;
}  // namespace

int ButtonKindFromStyle(DWORD style) {
  // Tested first because the owner-drawn style's low bits would also pass the check-box test
  // below. Example: style 9 fails (9 & 3) == 3 and passes (9 & 9) == 9, so it is a radio.
  if ((style & BS_TYPEMASK) == BS_OWNERDRAW) return BUTTON_KIND_PUSH;
  if ((style & 3) == 3) return BUTTON_KIND_CHECK;
  if ((style & 9) == 9) return BUTTON_KIND_RADIO;
  return BUTTON_KIND_PUSH;
}

HCURSOR LoadHandCursor() { return LoadCursor(&g_programModule, IDC_HAND_CURSOR); }

void ShowControlCursor(HCURSOR hand, BOOL useHand) {
  ::SetCursor(useHand && hand ? hand : LoadCursor(nullptr, IDC_ARROW));
}

void SendHoverNotice(CWnd* control, BOOL enabled, CPoint& last, UINT flags, CPoint point) {
  // A repeated point sends nothing, so a resting pointer does not flood the parent.
  if (!enabled || point == last) return;
  last = point;
  // The flags go as wParam and the control's id as lParam, so the parent can tell its controls
  // apart.
  if (CWnd* parent = control->GetParent()) parent->SendMessage(WM_CTRL_HOVER, flags, control->GetDlgCtrlID());
}

BOOL TrackMouse(CWnd* wnd, DWORD flags, DWORD hoverTimeMs) {
  TRACKMOUSEEVENT tme;
  tme.dwFlags = flags;
  tme.hwndTrack = wnd->m_hWnd;
  tme.dwHoverTime = hoverTimeMs;
  return TrackMouseEvent(&tme);
}

void InvalidateUnderControl(CWnd* control) {
  CWnd* parent = control->GetParent();
  if (!parent) return;
  CRect rc;
  // GetWindowRect gives screen coordinates, so the rectangle is moved into the parent's client
  // space before invalidating.
  control->GetWindowRect(&rc);
  parent->ScreenToClient(&rc);
  parent->InvalidateRect(&rc, TRUE);
}
