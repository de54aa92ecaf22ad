// CChangeGroupNum: asks which of the link groups 1 to 4 an output joins; the opener enables the
// group buttons through m_bEnable and reads m_nGroup (0 none) after IDOK. User-interface thread only.
#pragma once

#include "controls/TransparentStatic.h"
#include "controls/DarkDialog.h"

class CChangeGroupNum : public CDarkDialog {
public:
  explicit CChangeGroupNum(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

  int m_nGroup = 0;    // the chosen group 1..4, 0 none
  int m_bEnable[4];    // groups 1..4; set by the opener

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnGroup(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  CButton m_btnGroup4;
  CButton m_btnGroup3;
  CButton m_btnGroup2;
  CButton m_btnGroup1;
  CTransparentStatic m_stPrompt;
};
