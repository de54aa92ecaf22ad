/*
 * Name entry for a stored preset: the edit starts with the name stored for m_nPreset when that
 * number is in range, the label shows the number, and OK copies the edit's text into m_strName.
 */
#include "app/SaveDlg.h"

#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "res/ResourcePresets.h"

// Caps what the edit takes; MakeStoredPresetName still checks the name's length and uniqueness
// when it is stored.
inline constexpr int SAVE_NAME_LIMIT = 13;

CSaveDlg::CSaveDlg(CWnd* parent) : CDarkDialog(IDD_SAVE_NAME, parent) {}

void CSaveDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDC_SAVE_NAME_EDIT, m_editName);
  DDX_Control(dx, IDC_SAVE_NAME_LABEL, m_stLabel);
}

BOOL CSaveDlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  m_editName.LimitText(SAVE_NAME_LIMIT);
  m_editName.SetMode(1);
  if (m_nPreset >= 1 && m_nPreset < PRESET_COUNT)
    m_editName.SetWindowText(StoredPresetNameText(m_nPreset));
  const bool zh = g_nLanguage != 0;
  m_strLabel.Format("%s%d", zh ? "序号:" : "No.", m_nPreset);
  m_stLabel.SetWindowText(m_strLabel);
  m_btnOK.SetWindowText(zh ? "确定" : "OK");
  m_btnCancel.SetWindowText(zh ? "取消" : "Cancel");
  SetWindowText(zh ? "请输入场景名" : "Please enter the preset name");
  m_editName.SetFocus();
  // FALSE because the focus was set to the edit; returning TRUE would let the dialog move the
  // focus to its first control.
  return FALSE;
}

void CSaveDlg::OnOK() {
  m_editName.GetWindowText(m_strName);
  EndDialog(IDOK);
}

// Cancel leaves m_strName as it was.
void CSaveDlg::OnCancel() { EndDialog(IDCANCEL); }
