// CAll_Link_Dlg: asks in which direction the left/right link copies the settings of each mirror
// pair of outputs; the opener reads m_nDirection after IDOK. User-interface thread only.
#pragma once

#include "controls/ButtonRadio.h"
#include "controls/TransparentStatic.h"
#include "controls/DarkDialog.h"

class CAll_Link_Dlg : public CDarkDialog {
public:
  explicit CAll_Link_Dlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

  int m_nDirection = 0;  // 0 "Copy from left to right", 1 "Copy from right to left"

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnRadio(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  CButton m_btnOK;
  CButton m_btnCancel;
  CTransparentStatic m_stMessage;
  CButtonRadio m_rdLeftToRight;
  CButtonRadio m_rdRightToLeft;
};
