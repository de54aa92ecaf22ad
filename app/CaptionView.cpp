#include "app/CaptionView.h"

#include "app/MainFrm.h"
#include "res/ResourceApp.h"
#include "res/SharedDrawing.h"

BEGIN_MESSAGE_MAP(CCaptionView, CFormView)
  ON_BN_CLICKED(IDC_START_MODE_1, &CCaptionView::OnMode1)
  ON_BN_CLICKED(IDC_START_MODE_2, &CCaptionView::OnMode2)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CCaptionView::CCaptionView() : CFormView(IDD_START_PAGE) {}

void CCaptionView::DoDataExchange(CDataExchange* dx) {
  CFormView::DoDataExchange(dx);
  DDX_Control(dx, IDC_START_MODE_2, m_btnMode2);
  DDX_Control(dx, IDC_START_MODE_1, m_btnMode1);
}

void CCaptionView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  m_bmpBack.LoadBitmap(IDB_START_PAGE_BACK);
}

// The mode command closes this page's document and with it this view, so it is posted: it runs once
// the click has been handled, never inside a handler of the view it closes.
void CCaptionView::SendModeCommand(UINT command) {
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, command, 0);
}

void CCaptionView::OnMode1() { SendModeCommand(ID_WORK_MODE_1); }
void CCaptionView::OnMode2() { SendModeCommand(ID_WORK_MODE_2); }

void CCaptionView::OnPaint() {
  CPaintDC dc(this);
  if (m_bmpBack.GetSafeHandle()) DrawBitmapAtOrigin(dc, m_bmpBack);
}
