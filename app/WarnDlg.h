// CWarnDlg: a one-button warning showing m_strText; nothing in the program opens it. User-interface
// thread only.
#pragma once

#include "controls/TransparentStatic.h"
#include "controls/DarkDialog.h"

class CWarnDlg : public CDarkDialog {
public:
  explicit CWarnDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

  CString m_strText;

protected:
  void DoDataExchange(CDataExchange* dx) override;

private:
  CButton m_btnOK;
  CTransparentStatic m_text;
};
