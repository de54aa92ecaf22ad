// CCH_Link_Dlg: asks which channel of a pair (CH1/CH2, CH3/CH4, CH5/CH6) gives its data when the
// pair is linked. The opener sets m_nPair, runs it modally and reads m_nChoice after IDOK.
// User-interface thread only.
#pragma once

#include "controls/DarkDialog.h"

class CCH_Link_Dlg : public CDarkDialog {
public:
  explicit CCH_Link_Dlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

  int m_nChoice = 0;  // 0 the pair's first channel, 1 its second
  int m_nPair;        // 0 CH1/CH2, 1 CH3/CH4, 2 CH5/CH6; set by the opener

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnRadio(UINT id);
  DECLARE_MESSAGE_MAP()
};
