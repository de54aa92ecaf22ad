/*
 * Binds the version label, then on opening titles the dialog by g_nLanguage (nonzero picks
 * Chinese) and writes the fixed version text.
 */
#include "app/AboutDlg.h"

#include "model/GlobalData.h"
#include "res/Resource.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDarkDialog(IDD_ABOUTBOX, parent) {}

void CAboutDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_ABOUT_VERSION, m_version);
}

BOOL CAboutDlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  SetWindowText(g_nLanguage ? "帮助" : "About");
  m_version.SetWindowText("KX-304 Version 1.0");
  return TRUE;
}
