/*
 * Asks for the access code in a borderless window sized to its background picture. OnInitDialog
 * clears m_bResult, limits the field to six characters and picks the OK pictures by g_nLanguage.
 * OK, from the button or from Enter in the field, compares the text with g_strAccessCode, sets
 * m_bResult and closes with IDOK, showing a two-language message first on a mismatch. Close sets
 * m_bResult to 0 and ends with IDCANCEL. The minimise button sends the dialog a minimise system
 * command, and its handler minimises the underlying Qt widget.
 */
#include "dialogs/Add_PW_Dlg.h"

#include "controls/MsgBox.h"
#include "model/GlobalData.h"
#include "res/ResourceDialogs.h"
#include "res/SharedDrawing.h"

#include <QWidget>

namespace {

// The window manager's minimise command and the styles that give the dialog its own task-bar button.
constexpr WPARAM kScMinimize = 0xF020;
constexpr DWORD kMinimizeBox = 0x00020000;
constexpr DWORD kMaximizeBox = 0x00010000;
constexpr DWORD kExAppWindow = 0x00040000;

}  // namespace

BEGIN_MESSAGE_MAP(CAdd_PW_Dlg, CDialog)
ON_BN_CLICKED(IDC_ADD_PW_CLOSE, &CAdd_PW_Dlg::OnClose)
ON_BN_CLICKED(IDC_ADD_PW_MINIMISE, &CAdd_PW_Dlg::OnMinimise)
ON_MESSAGE(WM_SYSCOMMAND, &CAdd_PW_Dlg::OnSysCommand)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CAdd_PW_Dlg::CAdd_PW_Dlg(CWnd* parent) : CDialog(IDD_ADD_PW, parent) {}

void CAdd_PW_Dlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_ADD_PW_CLOSE, m_btnClose);
  DDX_Control(dx, IDC_ADD_PW_MINIMISE, m_btnMinimise);
  DDX_Control(dx, IDC_ADD_PW_CODE, m_edCode);
  DDX_Control(dx, IDOK, m_btnOK);
}

BOOL CAdd_PW_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bmpBack.DeleteObject();
  m_bmpBack.LoadBitmap(IDB_ADD_PW_BACK);
  BITMAP bm;
  m_bmpBack.GetBitmap(&bm);
  // The window takes the bitmap's size, so the picture drawn by OnEraseBkgnd fills it exactly.
  SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
  m_bResult = 0;
  m_edCode.LimitText(6);
  m_edCode.SetWindowText("");
  if (g_nLanguage) m_btnOK.SetBitmaps(IDB_ADD_PW_OK_ZH, IDB_ADD_PW_OK_ZH_HOVER, IDB_ADD_PW_OK_ZH_HOVER, 0, 0, 0);
  else m_btnOK.SetBitmaps(IDB_ADD_PW_OK_EN, IDB_ADD_PW_OK_EN_HOVER, IDB_ADD_PW_OK_EN_HOVER, 0, 0, 0);
  m_btnMinimise.SetBitmaps(IDB_ADD_PW_MINIMISE, IDB_ADD_PW_MINIMISE_HOVER, IDB_ADD_PW_MINIMISE_HOVER, 0, 0, 0);
  m_btnClose.SetBitmaps(IDB_ADD_PW_CLOSE, IDB_ADD_PW_CLOSE, IDB_ADD_PW_CLOSE, 0, 0, 0);
  for (CBitButton* b : {&m_btnOK, &m_btnMinimise, &m_btnClose}) b->SetOn(FALSE);
  // Dropping WS_CHILD and adding the minimise and maximise boxes, then the app-window extended
  // style, lets the dialog stand as a top-level window with its own task-bar button.
  ModifyStyle(WS_CHILD, kMinimizeBox | kMaximizeBox);
  ModifyStyleEx(0, kExAppWindow);
  SetWindowText(g_strModelName);
  m_edCode.SetFocus();
  // FALSE tells the framework the focus was placed here, on the code field, so it is kept.
  return FALSE;
}

// Enter in the code field runs OK; Escape only takes the focus to the dialog, so it never closes it.
BOOL CAdd_PW_Dlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && GetFocus() == &m_edCode) {
    OnOK();
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    SetFocus();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CAdd_PW_Dlg::OnOK() {
  CString code;
  m_edCode.GetWindowText(code);
  // The end code is IDOK whether or not the code matched, so m_bResult is the only sign of
  // success.
  m_bResult = code == g_strAccessCode ? 1 : 0;
  if (!m_bResult) LanguageBox("密码错误!", "Password error!", BoxKind::Plain);
  EndDialog(IDOK);
}

void CAdd_PW_Dlg::OnClose() {
  m_bResult = 0;
  EndDialog(IDCANCEL);
}

void CAdd_PW_Dlg::OnMinimise() { SendMessage(WM_SYSCOMMAND, kScMinimize); }

LRESULT CAdd_PW_Dlg::OnSysCommand(WPARAM wParam, LPARAM) {
  // The low four bits of a system command are masked off before the comparison. Without a widget
  // nothing happens, and the message still counts as handled.
  if ((wParam & 0xFFF0) == kScMinimize && GetWidget()) GetWidget()->setWindowState(GetWidget()->windowState() | Qt::WindowMinimized);
  return 0;
}

BOOL CAdd_PW_Dlg::OnEraseBkgnd(CDC* dc) {
  DrawBitmapAtOrigin(*dc, m_bmpBack);
  return TRUE;
}
