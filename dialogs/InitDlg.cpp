/*
 * Builds the factory-reset confirmation. OnInitDialog takes every caption from g_nLanguage.
 * OnCtlColor gives the warning static red text over a hollow brush, and every other control keeps
 * the base dialog's colouring.
 */
#include "dialogs/InitDlg.h"

#include "model/GlobalData.h"
#include "res/ResourceDialogs.h"
#include "res/SharedDrawing.h"

BEGIN_MESSAGE_MAP(CInitDlg, CDarkDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CInitDlg::CInitDlg(CWnd* parent) : CDarkDialog(IDD_INIT, parent) {}

void CInitDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_INIT_MESSAGE, m_stMessage);
  DDX_Control(dx, IDC_INIT_WARNING, m_stWarning);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDOK, m_btnOK);
}

BOOL CInitDlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  SetFont(&g_fontArial16Bold);
  m_stWarning.SetFont(&g_fontArial24);
  // Any nonzero g_nLanguage selects the Chinese texts; zero selects English.
  const bool zh = g_nLanguage != 0;
  m_stWarning.SetWindowText(zh ? "警告!" : "Warning! ");
  m_stMessage.SetWindowText(zh ? "   该操作将引起设备重启并恢复到出厂时的状态" : "   This operation will restore factory Settings");
  m_btnOK.SetWindowText(zh ? "确定" : "OK");
  m_btnCancel.SetWindowText(zh ? "取消" : "Quit");
  SetWindowText(zh ? "恢复出厂设置" : "Restore factory settings");
  return TRUE;
}

// The warning word is red on the dialog's own background.
HBRUSH CInitDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  // The control is matched by id, so only IDC_INIT_WARNING changes colour. The null brush with
  // transparent mode leaves the parent's painting visible behind the text.
  if (wnd && wnd->GetDlgCtrlID() == IDC_INIT_WARNING) {
    dc->SetTextColor(RGB(255, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    return static_cast<CBrush*>(GetStockObject(NULL_BRUSH));
  }
  return CDarkDialog::OnCtlColor(dc, wnd, ctlColor);
}
