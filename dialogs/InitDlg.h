// CInitDlg: the confirmation shown before the processor is restored to its factory settings; the
// opener acts on IDOK. User-interface thread only.
#pragma once

#include "controls/DarkDialog.h"

class CInitDlg : public CDarkDialog {
public:
  explicit CInitDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  DECLARE_MESSAGE_MAP()

private:
  CStatic m_stMessage;
  CStatic m_stWarning;
  CButton m_btnCancel;
  CButton m_btnOK;
};
