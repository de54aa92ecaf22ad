/*
 * The panel keeps one flag per unit, and each toggle's faces follow its flag and the current
 * language. A click on a unit turns that unit on and the other two off, then posts
 * WM_DELAY_UNIT_CHANGED to the parent. Reset, Lock and Link go to an empty handler, and their
 * faces depend only on the language.
 */
#include "pages/DelayDlg.h"

#include "model/GlobalData.h"
#include "res/ResourcePages.h"
#include "res/SharedDrawing.h"

BEGIN_MESSAGE_MAP(CDelayDlg, CDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_DELAY_MS, &CDelayDlg::OnMsClicked)
ON_BN_CLICKED(IDC_DELAY_CM, &CDelayDlg::OnCmClicked)
ON_BN_CLICKED(IDC_DELAY_INCH, &CDelayDlg::OnInchClicked)
ON_BN_CLICKED(IDC_DELAY_RESET, &CDelayDlg::OnIdleButton)
ON_BN_CLICKED(IDC_DELAY_LOCK, &CDelayDlg::OnIdleButton)
ON_BN_CLICKED(IDC_DELAY_LINK, &CDelayDlg::OnIdleButton)
END_MESSAGE_MAP()

CDelayDlg::CDelayDlg(CWnd* parent) : CDialog(IDD_DELAY_UNITS, parent) {}

CDelayDlg::~CDelayDlg() = default;

void CDelayDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_DELAY_RESET, m_btnReset);
  DDX_Control(dx, IDC_DELAY_LINK, m_btnLink);
  DDX_Control(dx, IDC_DELAY_LOCK, m_btnLock);
  DDX_Control(dx, IDC_DELAY_MS, m_btnMs);
  DDX_Control(dx, IDC_DELAY_CM, m_btnCm);
  DDX_Control(dx, IDC_DELAY_INCH, m_btnInch);
}

BOOL CDelayDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Flags set through SetMs, SetCm or SetInch before the window existed are drawn onto the buttons
  // here.
  SetMs(m_bMs);
  SetCm(m_bCm);
  SetInch(m_bInch);
  SetOtherFaces();
  return TRUE;
}

// A toggle that is on shows its pressed picture as normal and hover face, and its normal one while
// pressed; the on-state pictures are left empty so the off-state ones serve.
void CDelayDlg::SetToggle(CBitButton& button, BOOL& flag, BOOL on, UINT firstZh, UINT firstEn) {
  flag = on;
  // Each unit's pictures are three consecutive ids from its first one: normal, hover, pressed. A
  // nonzero g_nLanguage picks the Chinese set.
  const UINT first = g_nLanguage ? firstZh : firstEn;
  if (on) button.SetBitmaps(first + 2, first + 2, first, 0, 0, 0);
  else button.SetBitmaps(first, first + 1, first + 2, 0, 0, 0);
}

void CDelayDlg::SetMs(BOOL on) { SetToggle(m_btnMs, m_bMs, on, IDB_DELAY_MS_ZH, IDB_DELAY_MS_EN); }
void CDelayDlg::SetCm(BOOL on) { SetToggle(m_btnCm, m_bCm, on, IDB_DELAY_CM_ZH, IDB_DELAY_CM_EN); }
void CDelayDlg::SetInch(BOOL on) { SetToggle(m_btnInch, m_bInch, on, IDB_DELAY_INCH_ZH, IDB_DELAY_INCH_EN); }

// Unlike a click, this neither forces a single unit nor tells the parent.
void CDelayDlg::SetUnits(BOOL ms, BOOL cm, BOOL inch) {
  SetMs(ms);
  SetCm(cm);
  SetInch(inch);
  SetOtherFaces();
}

// Reset gets three faces, while Lock and Link get six each from the language's set.
void CDelayDlg::SetOtherFaces() {
  if (g_nLanguage) {
    m_btnReset.SetBitmaps(1166, 1167, 1168, 0, 0, 0);
    m_btnLock.SetBitmaps(1146, 1150, 1156, 1160, 1161, 1146);
    m_btnLink.SetBitmaps(1138, 1139, 1140, 1140, 1141, 1138);
  } else {
    m_btnReset.SetBitmaps(1169, 1170, 1171, 0, 0, 0);
    m_btnLock.SetBitmaps(1157, 1158, 1159, 1162, 1163, 1157);
    m_btnLink.SetBitmaps(1142, 1143, 1144, 1144, 1145, 1142);
  }
}

// Exactly one flag ends up on. The parent receives the panel's control id in wParam, so it can
// tell panels apart, and the unit code 1..3 in lParam.
void CDelayDlg::ChooseUnit(int unit) {
  SetMs(unit == DELAY_UNIT_MS);
  SetCm(unit == DELAY_UNIT_CM);
  SetInch(unit == DELAY_UNIT_INCH);
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_DELAY_UNIT_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()), unit);
}

void CDelayDlg::OnMsClicked() { ChooseUnit(DELAY_UNIT_MS); }
void CDelayDlg::OnCmClicked() { ChooseUnit(DELAY_UNIT_CM); }
void CDelayDlg::OnInchClicked() { ChooseUnit(DELAY_UNIT_INCH); }

void CDelayDlg::OnPaint() {
  CPaintDC dc(this);
  // The background picture is the one for the current language.
  m_back.Draw(dc);
}

// Enter and Escape take the focus to the panel and go no further, so neither closes it.
BOOL CDelayDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    SetFocus();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
