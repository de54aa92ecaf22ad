/*
 * Draws a mix panel's background and filters its input. A paint picks the selected or the normal
 * bitmap by comparing m_nOutput with g_nCurOutput, and PreTranslateMessage sees clicks, mouse
 * moves and keys before the dialog manager does. Activate and Deactivate only record the output
 * selected when each is called.
 */
#include "pages/RouteMixCom.h"

#include "model/GlobalData.h"
#include "pages/StripKeys.h"
#include "res/ResourcePages.h"
#include "res/SharedDrawing.h"

BEGIN_MESSAGE_MAP(CRouteMixCom, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRouteMixCom::CRouteMixCom(CWnd* parent) : CDialog(IDD_ROUTE_MIX, parent) {}

CRouteMixCom::~CRouteMixCom() = default;

void CRouteMixCom::Activate() { m_nActivatedFor = g_nCurOutput; }

void CRouteMixCom::Deactivate() { m_nDeactivatedFor = g_nCurOutput; }

void CRouteMixCom::OnPaint() {
  CPaintDC dc(this);
  CBitmap& back = m_nOutput == g_nCurOutput ? m_bmpSelected : m_bmpNormal;
  // A bitmap with no handle is skipped, leaving the panel unpainted.
  if (back.GetSafeHandle()) DrawBitmapAtOrigin(dc, back);
}

// Reporting the background as already erased leaves OnPaint's bitmap as the only drawing.
BOOL CRouteMixCom::OnEraseBkgnd(CDC*) { return TRUE; }

void CRouteMixCom::OnLButtonDown(UINT, CPoint) {
  if (m_nOutput != g_nCurOutput) m_bPressed = 0;
}

BOOL CRouteMixCom::PreTranslateMessage(MSG* msg) {
  switch (msg->message) {
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<UINT>(msg->wParam), CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)));
      SetFocus();
      break;
    case WM_MOUSEMOVE:
      if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
      break;
    case WM_KEYDOWN:
      // FALSE skips the dialog manager, so Enter, Escape and Tab neither end the panel nor move
      // the focus out.
      if (TakeStripKey(*this, *msg)) return FALSE;
      break;
    default:
      break;
  }
  return CDialog::PreTranslateMessage(msg);
}
