/*
 * Runs the modal question shown before the output map changes, worded in Chinese or English by
 * g_nLanguage. Each button, and cancelling, stores its answer in m_nResult and ends the dialog; OK
 * and Default both end with IDOK, so the opener tells them apart only by m_nResult.
 */
#include "pages/ReMap_Dlg.h"

#include "model/GlobalData.h"
#include "res/ResourceStrips.h"

BEGIN_MESSAGE_MAP(CReMap_Dlg, CDarkDialog)
ON_BN_CLICKED(IDC_REMAP_DEFAULT, &CReMap_Dlg::OnDefault)
END_MESSAGE_MAP()

CReMap_Dlg::CReMap_Dlg(CWnd* parent) : CDarkDialog(IDD_REMAP, parent) {}

void CReMap_Dlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_REMAP_TEXT, m_stText);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDC_REMAP_DEFAULT, m_btnDefault);
}

BOOL CReMap_Dlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  const bool zh = g_nLanguage != 0;
  m_btnOK.SetWindowText(zh ? "清空" : "Emptied");
  m_btnDefault.SetWindowText(zh ? "默认" : "Default");
  m_btnCancel.SetWindowText(zh ? "取消" : "Cancel");
  m_stText.SetWindowText(zh ? "输出配置清空或恢复默认" : "The output map emptied or restore default");
  SetWindowText(zh ? "提示" : "Prompting");
  // The answer starts as empty on every opening, whatever an earlier run of the same object left.
  m_nResult = RESULT_EMPTY;
  return TRUE;
}

void CReMap_Dlg::OnOK() {
  m_nResult = RESULT_EMPTY;
  EndDialog(IDOK);
}

void CReMap_Dlg::OnDefault() {
  m_nResult = RESULT_DEFAULT;
  EndDialog(IDOK);
}

void CReMap_Dlg::OnCancel() {
  m_nResult = RESULT_CANCEL;
  EndDialog(IDCANCEL);
}
