// CUnEncryption: the password dialog of the data lock. Mode 0 asks for a new password (OK, Cancel),
// mode 1 for the password that unlocks, with a second button that clears the locked data. A password
// is exactly six GB2312 bytes; the caller reads m_strPassword (UTF-8) and m_bReset after the run.
// User-interface thread only.
#pragma once

#include "controls/TransparentStatic.h"
#include "controls/DarkDialog.h"
#include "platform/gui/Edit.h"

// Whether a typed text is a password: six bytes once written in GB2312, every character held by it.
BOOL IsValidLockPassword(const CString& text);

class CUnEncryption : public CDarkDialog {
public:
  enum { MODE_SET = 0, MODE_UNLOCK = 1 };
  explicit CUnEncryption(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

  CButton m_btnSecond;
  CButton m_btnOK;
  CEdit m_editPassword;
  CTransparentStatic m_stPrompt;
  CString m_strPassword;
  int m_bAccepted = 0;
  int m_bReset = 0;
  int m_nMode = MODE_SET;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnResetButton();
  void OnClose();
  DECLARE_MESSAGE_MAP()
};
