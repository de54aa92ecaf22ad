/*
 * Shows the save question and its buttons in the language g_nLanguage picks, and records the
 * button pressed in m_nResult. Yes ends the dialog through OnOK; No and Cancel both end it through
 * CDialog::OnCancel.
 */
#include "app/SaveData_Dlg.h"

#include "model/GlobalData.h"
#include "res/Resource.h"

BEGIN_MESSAGE_MAP(CSaveData_Dlg, CDarkDialog)
  ON_COMMAND(IDC_SAVE_DATA_NO, &CSaveData_Dlg::OnNo)
END_MESSAGE_MAP()

CSaveData_Dlg::CSaveData_Dlg(CWnd* parent) : CDarkDialog(IDD_SAVE_DATA, parent) {}

void CSaveData_Dlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_btnYes);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDC_SAVE_DATA_NO, m_btnNo);
  DDX_Control(dx, IDC_SAVE_DATA_QUESTION, m_question);
}

BOOL CSaveData_Dlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  const bool chinese = g_nLanguage != 0;
  m_btnYes.SetWindowText(chinese ? "是" : "YES");
  m_btnCancel.SetWindowText(chinese ? "取消" : "Cancel");
  m_btnNo.SetWindowText(chinese ? "否" : "NO");
  m_question.SetWindowText(chinese ? "是否保存当前场景文件?" : "Whether to save the current Presets file?");
  SetWindowText(chinese ? g_strPromptZh : g_strPromptEn);
  m_nResult = 1;
  return TRUE;
}

void CSaveData_Dlg::OnOK() {
  m_nResult = IDYES;
  CDialog::OnOK();
}

void CSaveData_Dlg::OnNo() {
  // DoModal returns the same value for No as for Cancel, so callers must read m_nResult to tell
  // them apart.
  m_nResult = IDNO;
  CDialog::OnCancel();
}

void CSaveData_Dlg::OnCancel() {
  m_nResult = IDCANCEL;
  CDialog::OnCancel();
}
