/*
 * Runs the connection dialog, whose radio group is kept as a choice index (0 USB to 2 serial).
 * ShowChoice mirrors that index into the buttons and TakeChoice reads it back. Opening takes the
 * index from g_nLinkType and enables the port list only for serial, and each radio click moves the
 * index and redoes that enabling. A port picked in the list is kept in m_strPort. OK turns the
 * index back into a link type, flags whether it changed and stores it.
 */
#include "app/ConnectDlg.h"

#include "app/UpgradeDlg.h"
#include "link/LinkHost.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "res/ResourceLink.h"
#include "res/SharedDrawing.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kNoChoice = -1;
const char kLinkZh[] = "联机";

}  // namespace

CConnectDlg::CConnectDlg(CWnd* parent) : CDarkDialog(IDD_CONNECT, parent) {}

CConnectDlg::~CConnectDlg() = default;

// clang-format off
BEGIN_MESSAGE_MAP(CConnectDlg, CDarkDialog)
  ON_BN_CLICKED(IDC_CON_USB, &CConnectDlg::OnUsb)
  ON_BN_CLICKED(IDC_CON_WIFI, &CConnectDlg::OnWifi)
  ON_BN_CLICKED(IDC_CON_COM, &CConnectDlg::OnCom)
  ON_CONTROL(CBN_SELCHANGE, IDC_CON_PORT, &CConnectDlg::OnPortSelChange)
END_MESSAGE_MAP()
// clang-format on

void CConnectDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_CON_PORT, m_cbPort);
  DDX_Control(dx, IDOK, m_btnLink);
  DDX_Control(dx, IDC_CON_USB, m_rbUsb);
  DDX_Control(dx, IDC_CON_WIFI, m_rbWifi);
  DDX_Control(dx, IDC_CON_COM, m_rbCom);
}

BOOL CConnectDlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  for (CButtonRadio* radio : {&m_rbUsb, &m_rbWifi, &m_rbCom}) radio->SetTextColor(kBlack);
  if (g_nLanguage) {
    m_rbUsb.SetWindowText("使用USB连接到设备");
    m_rbWifi.SetWindowText("使用WIFI无线连接到设备");
    m_rbCom.SetWindowText("使用COM连接到设备");
    m_btnLink.SetWindowText(kLinkZh);
    SetWindowText(kLinkZh);
  }
  const int type = g_nLinkType;
  // Any link type outside LINK_USB..LINK_SERIAL gives kNoChoice, so no radio starts checked.
  m_nLinkChoice = type >= LINK_USB && type <= LINK_SERIAL ? type - LINK_USB : kNoChoice;
  m_cbPort.EnableWindow(type == LINK_SERIAL);
  FillPortList();
  ShowChoice();
  return TRUE;
}

void CConnectDlg::FillPortList() { FillPortCombo(m_cbPort, m_strPort); }

void CConnectDlg::ShowChoice() {
  CButtonRadio* radios[] = {&m_rbUsb, &m_rbWifi, &m_rbCom};
  for (int i = 0; i < 3; ++i) radios[i]->SetCheck(i == m_nLinkChoice ? BST_CHECKED : BST_UNCHECKED);
}

void CConnectDlg::TakeChoice() {
  const CButtonRadio* radios[] = {&m_rbUsb, &m_rbWifi, &m_rbCom};
  m_nLinkChoice = kNoChoice;
  // If several buttons read checked, the last in USB, Wi-Fi, serial order wins; if none does,
  // kNoChoice stays.
  for (int i = 0; i < 3; ++i)
    if (radios[i]->GetCheck() == BST_CHECKED) m_nLinkChoice = i;
}

// The clicked button is the group's choice; the others go off.
void CConnectDlg::OnChoiceClicked(int choice) {
  m_nLinkChoice = choice;
  ShowChoice();
  m_cbPort.EnableWindow(m_nLinkChoice == LINK_SERIAL - LINK_USB);
}

void CConnectDlg::OnUsb() { OnChoiceClicked(LINK_USB - LINK_USB); }
void CConnectDlg::OnWifi() { OnChoiceClicked(LINK_NET - LINK_USB); }
void CConnectDlg::OnCom() { OnChoiceClicked(LINK_SERIAL - LINK_USB); }

void CConnectDlg::OnPortSelChange() {
  const int sel = m_cbPort.GetCurSel();
  if (sel >= 0) m_cbPort.GetLBText(sel, m_strPort);
}

void CConnectDlg::OnOK() {
  TakeChoice();
  // An index i becomes LINK_USB + i, reversing OnInitDialog's mapping; kNoChoice becomes
  // LINK_NONE.
  const int type = m_nLinkChoice == kNoChoice ? LINK_NONE : m_nLinkChoice + LINK_USB;
  // The flag must be set before g_nLinkType is overwritten, because it compares the old type with
  // the new one.
  g_nFlag[FLAG_LINK_UNCHANGED] = g_nLinkType == type;
  g_nLinkType = type;
  CDialog::OnOK();
}

