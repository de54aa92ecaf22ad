/*
 * A one-button warning dialog that copies m_strText into its text control when it opens.
 */
#include "app/WarnDlg.h"

#include "model/GlobalData.h"
#include "res/Resource.h"

CWarnDlg::CWarnDlg(CWnd* parent) : CDarkDialog(IDD_WARN, parent) {}

void CWarnDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDC_WARN_TEXT, m_text);
}

BOOL CWarnDlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  // m_strText is read only here, so it must be set before the dialog is shown.
  m_text.SetWindowText(m_strText);
  m_btnOK.SetWindowText(g_nLanguage ? "退出" : "Quit");
  return TRUE;
}
