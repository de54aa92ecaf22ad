/*
 * Shows the modal prompt that picks the copy direction for the left/right link. Data exchange ties
 * the two radio buttons to m_nDirection, and each click reads the choice back at once. When
 * g_nLanguage is nonzero, the init step swaps the template's English texts for Chinese ones.
 */
#include "dialogs/All_Link_Dlg.h"

#include "dialogs/RadioGroup.h"
#include "model/GlobalData.h"
#include "res/ResourceDialogs.h"

BEGIN_MESSAGE_MAP(CAll_Link_Dlg, CDarkDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_ALL_LINK_LEFT_TO_RIGHT, IDC_ALL_LINK_RIGHT_TO_LEFT, &CAll_Link_Dlg::OnRadio)
END_MESSAGE_MAP()

CAll_Link_Dlg::CAll_Link_Dlg(CWnd* parent) : CDarkDialog(IDD_ALL_LINK, parent) {}

void CAll_Link_Dlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDC_ALL_LINK_MESSAGE, m_stMessage);
  DDX_Control(dx, IDC_ALL_LINK_LEFT_TO_RIGHT, m_rdLeftToRight);
  DDX_Control(dx, IDC_ALL_LINK_RIGHT_TO_LEFT, m_rdRightToLeft);
  DDX_RadioGroup(dx, IDC_ALL_LINK_LEFT_TO_RIGHT, m_nDirection);
}

BOOL CAll_Link_Dlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  if (g_nLanguage) {
    m_stMessage.SetWindowText("联调前需要同步左右通道的数据,\n请选择同步方式");
    m_rdLeftToRight.SetWindowText("从左复制到右");
    m_rdRightToLeft.SetWindowText("从右复制到左");
    m_btnOK.SetWindowText("确定");
    m_btnCancel.SetWindowText("取消");
  }
  // The title comes from the shared prompt strings in both languages.
  SetWindowText(g_nLanguage ? g_strPromptZh : g_strPromptEn);
  return TRUE;
}

void CAll_Link_Dlg::OnRadio(UINT) {
  UpdateData(TRUE);
}
