/*
 * Runs the data lock's password dialog. OnInitDialog labels the buttons in the current language
 * for set or unlock mode and clears the results. OnOK accepts only a text that IsValidLockPassword
 * passes, and the second button or the close box ends the dialog with IDCANCEL. The caller then
 * reads m_bAccepted, m_strPassword and m_bReset.
 */
#include "app/UnEncryption.h"

#include "controls/MsgBox.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/core/CodePage.h"
#include "res/ResourceApp.h"

BOOL IsValidLockPassword(const CString& text) {
  const std::string gb = Utf8ToGb2312(text.str());
  // The text must come back unchanged from GB2312, so a character that GB2312 cannot hold fails
  // even when the byte count is right.
  return gb.size() == OUT_PASSWORD_LEN && Gb2312ToUtf8(gb) == text.str();
}

CUnEncryption::CUnEncryption(CWnd* parent) : CDarkDialog(IDD_UNENCRYPTION, parent) {}

BEGIN_MESSAGE_MAP(CUnEncryption, CDarkDialog)
  ON_BN_CLICKED(IDC_UNLOCK_SECOND, &CUnEncryption::OnResetButton)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

void CUnEncryption::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_UNLOCK_SECOND, m_btnSecond);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDC_UNLOCK_PASSWORD, m_editPassword);
  DDX_Control(dx, IDC_UNLOCK_PROMPT, m_stPrompt);
}

BOOL CUnEncryption::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  const bool unlock = m_nMode == MODE_UNLOCK;
  if (g_nLanguage) {
    SetWindowText("提示");
    m_btnOK.SetWindowText("确定");
    m_btnSecond.SetWindowText(unlock ? "清除数据" : "取消");
    m_stPrompt.SetText("请输入6位数密码:");
  } else {
    SetWindowText("Prompted");
    m_btnOK.SetWindowText(unlock ? "Unlock" : "OK");
    m_btnSecond.SetWindowText(unlock ? "reset" : "Cancel");
    m_stPrompt.SetText("Enter password(6-digit):");
  }
  m_editPassword.LimitText(OUT_PASSWORD_LEN);
  // The results are reset on each run, so a reused dialog does not report an earlier answer.
  m_strPassword.Empty();
  m_bAccepted = 0;
  m_bReset = 0;
  return TRUE;
}

// Anything but six GB2312 bytes gets the format message and the dialog stays open with an empty edit.
void CUnEncryption::OnOK() {
  m_editPassword.GetWindowText(m_strPassword);
  if (IsValidLockPassword(m_strPassword)) {
    m_bAccepted = 1;
    EndDialog(IDOK);
    return;
  }
  LanguageBox("输入格式异常,请输入6位数密码!", "The password error, Please enter a 6-digit password!", BoxKind::TimedPrompt);
  m_editPassword.SetWindowText("");
  m_editPassword.SetFocus();
}

void CUnEncryption::OnResetButton() {
  // Reset is flagged only while the data is locked and the lock came from the button; in every
  // case the dialog closes with IDCANCEL.
  if (g_nFlag[FLAG_DATA_LOCKED] == 1 && g_nFlag[FLAG_LOCK_FROM_BUTTON]) m_bReset = 1;
  EndDialog(IDCANCEL);
}

// Closing by the title bar never sets m_bReset.
void CUnEncryption::OnClose() { EndDialog(IDCANCEL); }
