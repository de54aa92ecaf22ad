/*
 * Asks a window which part lies under a screen point, falling back to client-area containment when
 * it does not answer.
 */
#include "platform/gui/NcHitTest.h"

LRESULT AfxNcHitTest(CWnd* wnd, CPoint screen) {
  if (!wnd || !wnd->m_hWnd) return HTNOWHERE;
  const LRESULT code = wnd->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  if (code != HTNOWHERE) return code;
  CRect client;
  wnd->GetClientRect(&client);
  CPoint p = screen;
  wnd->ScreenToClient(&p);
  return client.PtInRect(p) ? HTCLIENT : HTNOWHERE;
}
