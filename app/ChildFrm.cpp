/*
 * Shapes the child frame into a bare 1284 x 732 window at 0,0: styles are cut before creation, and
 * the caption after it.
 */
#include "app/ChildFrm.h"

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CChildFrame::PreCreateWindow(CFrameCreate& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  cs.style &= ~(WS_SYSMENU | FWS_PREFIXTITLE | WS_BORDER | WS_THICKFRAME);
  cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
  cs.x = 0;
  cs.y = 0;
  cs.cx = CHILD_FRAME_WIDTH;
  cs.cy = CHILD_FRAME_HEIGHT;
  return TRUE;
}

int CChildFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CMDIChildWnd::OnCreate(cs) == -1) return -1;
  // WS_CAPTION is cleared only here, since PreCreateWindow left it in the style.
  ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
  return 0;
}
