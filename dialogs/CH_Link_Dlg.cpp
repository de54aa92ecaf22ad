/*
 * Shows the modal prompt for one linked channel pair: m_nPair picks a row of a text table that
 * labels the two radio buttons and the title, and each radio click pulls the selection into
 * m_nChoice through data exchange.
 */
#include "dialogs/CH_Link_Dlg.h"

#include "dialogs/RadioGroup.h"
#include "res/ResourceDialogs.h"

BEGIN_MESSAGE_MAP(CCH_Link_Dlg, CDarkDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CH_LINK_SECOND, IDC_CH_LINK_FIRST, &CCH_Link_Dlg::OnRadio)
END_MESSAGE_MAP()

// The pair is the opener's to set; an unset pair keeps the template's texts.
CCH_Link_Dlg::CCH_Link_Dlg(CWnd* parent) : CDarkDialog(IDD_CH_LINK, parent), m_nPair(-1) {}

void CCH_Link_Dlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_RadioGroup(dx, IDC_CH_LINK_FIRST, m_nChoice);
}

BOOL CCH_Link_Dlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  static const char* const kTexts[3][3] = {
      {"CH1 be applied?", "CH2 be applied? ", "Linking of CH1 and CH2 channel"},
      {"CH3 be applied? ", "CH4 be applied? ", "Linking of CH3 and CH4 channel"},
      {"CH5 be applied? ", "CH6 be applied? ", "Linking of CH5 and CH6 channel"},
  };
  // Any other pair, such as the constructor's -1, keeps the template texts; pair 1 shows "CH3 be
  // applied? " and "CH4 be applied? ".
  if (m_nPair >= 0 && m_nPair < 3) {
    SetDlgItemText(IDC_CH_LINK_FIRST, kTexts[m_nPair][0]);
    SetDlgItemText(IDC_CH_LINK_SECOND, kTexts[m_nPair][1]);
    SetWindowText(kTexts[m_nPair][2]);
  }
  return TRUE;
}

void CCH_Link_Dlg::OnRadio(UINT) {
  UpdateData(TRUE);
}
