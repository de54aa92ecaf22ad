// CSaveData_Dlg: the exit prompt asking whether to save the current presets file; nothing in the
// program opens it. Its result is IDYES, IDNO or IDCANCEL. User-interface thread only.
#pragma once

#include "controls/DarkDialog.h"

class CSaveData_Dlg : public CDarkDialog {
public:
  explicit CSaveData_Dlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnNo();

  int m_nResult = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  DECLARE_MESSAGE_MAP()

private:
  CButton m_btnYes;
  CButton m_btnCancel;
  CButton m_btnNo;
  CStatic m_question;
};
