#include "app/MainFrm.h"

#include "app/CaptionView.h"
#include "app/Narvel.h"
#include "app/NarvelView.h"
#include "model/GlobalData.h"

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_MESSAGE(WM_DISPLAYCHANGE, &CMainFrame::OnDisplayChange)
  ON_COMMAND(ID_WORK_MODE_1, &CMainFrame::OnWorkMode1)
  ON_COMMAND(ID_WORK_MODE_2, &CMainFrame::OnWorkMode2)
  ON_COMMAND(ID_START_PAGE, &CMainFrame::OnStartPage)
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CFrameCreate& cs) {
  if (!CMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
  cs.x = 0;
  cs.y = 0;
  cs.cx = MAIN_FRAME_WIDTH;
  cs.cy = MAIN_FRAME_HEIGHT;
  cs.style &= ~(WS_THICKFRAME | FWS_PREFIXTITLE);
  cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
  return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
  CenterWindow();
  ModifyStyle(WS_CAPTION | WS_BORDER | WS_THICKFRAME, 0);
  return 0;
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
  CMDIFrameWnd::OnSize(type, cx, cy);
  if ((type == SIZE_MAXIMIZED || type == SIZE_RESTORED) && (g_nWorkMode == 1 || g_nWorkMode == 2))
    SetWindowText(g_strAppTitle);
  SetClippingRegion();
}

// The window manager's close of a window under a modal dialog never comes here; a close the program
// passes on or carries out while a dialog keeps the window disabled waits for the dialog's end, so
// nothing is destroyed under it.
void CMainFrame::OnClose() {
  if (!IsWindowEnabled()) {
    PostCloseWhenEnabled();
    return;
  }
  if (g_pMainView && g_pMainView->DeferCloseUntilDelivered()) return;
  CMDIFrameWnd::OnClose();
}

// The outer 2 pixels on the left, the right and the bottom are not drawn.
void CMainFrame::SetClippingRegion() {
  CRect rc;
  GetWindowRect(&rc);
  rc.OffsetRect(-rc.left, -rc.top - 2);
  rc.left += 2;
  rc.right -= 2;
  CRgn region;
  region.CreateRectRgnIndirect(&rc);
  SetWindowRgn(&region, TRUE);
}

LRESULT CMainFrame::OnDisplayChange(WPARAM, LPARAM) {
  SetWindowPos(nullptr, 0, 0, MAIN_FRAME_WIDTH, MAIN_FRAME_HEIGHT, SWP_SHOWWINDOW);
  return 1;
}

// Nothing sends this command: the start page opens on a new document of the main template, in a frame
// from resource 233 holding the start page's view.
void CMainFrame::OnStartPage() {
  theApp.CloseAllDocuments();
  if (!theApp.m_pDocTemplate) return;
  theApp.m_pDocTemplate->OpenDocumentWithView(IDR_START_PAGE_FRAME, [] { return std::make_unique<CCaptionView>(); });
  if (CMDIChildWnd* child = MDIGetActive()) {
    child->ShowWindow(SW_SHOWMAXIMIZED);
    child->BringWindowToTop();
  }
  SetWindowText(g_strAppTitle);
}

void CMainFrame::OnWorkMode1() {
  g_nWorkMode = 1;
  g_nLanguage = 0;
  ReopenMainDocument();
}

void CMainFrame::OnWorkMode2() {
  g_nWorkMode = 2;
  ReopenMainDocument();
}

// Closes the open document and opens a new one with its frame and main view through the main template.
void CMainFrame::ReopenMainDocument() {
  theApp.CloseAllDocuments();
  if (theApp.m_pDocTemplate) theApp.m_pDocTemplate->OpenDocumentFile(nullptr, TRUE);
  if (CMDIChildWnd* child = MDIGetActive()) child->ShowWindow(SW_SHOWMAXIMIZED);
  SetWindowText(g_strAppTitle);
}
