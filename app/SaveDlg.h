// CSaveDlg: asks the name under which the live set is stored as stored preset m_nPreset. The edit
// takes at most 13 bytes of the device's code page. User-interface thread only.
#pragma once

#include "controls/ChEnEdit.h"
#include "controls/DarkDialog.h"

class CSaveDlg : public CDarkDialog {
public:
  explicit CSaveDlg(CWnd* parent = nullptr);

  CButton m_btnOK;
  CButton m_btnCancel;
  CChEnEdit m_editName;
  CStatic m_stLabel;
  int m_nPreset = 1;
  CString m_strName;
  CString m_strLabel;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
};
