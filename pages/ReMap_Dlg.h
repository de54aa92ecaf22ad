// CReMap_Dlg: the modal question asked before the output map changes: empty the map, restore the
// default map or do nothing. The opener reads m_nResult after the run. User-interface thread only.
#pragma once

#include "platform/gui/Controls.h"
#include "controls/DarkDialog.h"

class CReMap_Dlg : public CDarkDialog {
public:
  // What the opener does with the answer.
  enum { RESULT_CANCEL = 0, RESULT_EMPTY = 1, RESULT_DEFAULT = 2 };

  explicit CReMap_Dlg(CWnd* parent = nullptr);

  CStatic m_stText;
  CButton m_btnOK;
  CButton m_btnCancel;
  CButton m_btnDefault;
  int m_nResult = RESULT_CANCEL;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDefault();
  DECLARE_MESSAGE_MAP()
};
