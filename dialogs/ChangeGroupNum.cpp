/*
 * Lets the user join a link group by pressing one of four buttons. Groups 1 to 3 share a click
 * handler that turns the button id into the group number and closes with IDOK, while group 4 is
 * the template's OK button and goes through OnOK. The opener's m_bEnable flags enable the buttons
 * at init.
 */
#include "dialogs/ChangeGroupNum.h"

#include "model/GlobalData.h"
#include "res/ResourceDialogs.h"

BEGIN_MESSAGE_MAP(CChangeGroupNum, CDarkDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHANGE_GROUP_1, IDC_CHANGE_GROUP_3, &CChangeGroupNum::OnGroup)
END_MESSAGE_MAP()

// The enable flags are the opener's to set; unset they enable nothing.
CChangeGroupNum::CChangeGroupNum(CWnd* parent) : CDarkDialog(IDD_CHANGE_GROUP, parent), m_bEnable{0, 0, 0, 0} {}

void CChangeGroupNum::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_btnGroup4);
  DDX_Control(dx, IDC_CHANGE_GROUP_3, m_btnGroup3);
  DDX_Control(dx, IDC_CHANGE_GROUP_2, m_btnGroup2);
  DDX_Control(dx, IDC_CHANGE_GROUP_1, m_btnGroup1);
  DDX_Control(dx, IDC_CHANGE_GROUP_PROMPT, m_stPrompt);
}

BOOL CChangeGroupNum::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  // Reset at each opening, so Cancel or Escape leaves 0.
  m_nGroup = 0;
  SetWindowText(g_nLanguage ? "加入联调组" : "Join Group");
  CButton* buttons[4] = {&m_btnGroup1, &m_btnGroup2, &m_btnGroup3, &m_btnGroup4};
  for (int k = 0; k < 4; ++k) buttons[k]->EnableWindow(m_bEnable[k] != 0);
  m_stPrompt.SetWindowText(g_nLanguage ? "请选择要加入的联调组:" : "Please select the group you want to join:");
  return TRUE;
}

void CChangeGroupNum::OnGroup(UINT id) {
  // The three group ids must stay consecutive; the third button gives 2 + 1 = 3.
  m_nGroup = static_cast<int>(id) - IDC_CHANGE_GROUP_1 + 1;
  EndDialog(IDOK);
}

// Group 4 is the default button; Enter does not choose it while it is disabled.
void CChangeGroupNum::OnOK() {
  if (!m_btnGroup4.IsWindowEnabled()) return;
  m_nGroup = 4;
  EndDialog(IDOK);
}
