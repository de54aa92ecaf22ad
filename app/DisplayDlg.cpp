#include "app/DisplayDlg.h"

#include "dialogs/Adv_Seting.h"
#include "model/GlobalData.h"
#include "platform/gui/AfxFrame.h"
#include "platform/gui/ActivePopup.h"
#include "res/ResourceApp.h"
#include "res/SkinLook.h"

#include <utility>

CDisplayDlg* g_pDisplayDlg = nullptr;
CGradientProgressCtrl* g_pTransferProgress = nullptr;
CWnd* g_pProgramDlg = nullptr;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kFactoryUpper = 110;
// The bar creeps to this far below its end while the reset runs, and stays full this many ticks after.
constexpr int kFactoryCreepGap = 2;
constexpr int kFactoryHoldTicks = 10;
constexpr DWORD kNotBoldCentred = 0x01 | 0x20;

COLORREF RefOf(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The popup stands over the page in the program's dark look: the panel colour behind light text that
// blinks red while the transfer runs.
COLORREF PanelColour() { return RefOf(SkinLook::PanelTop()); }
COLORREF TextColour() { return RefOf(SkinLook::Text()); }

}  // namespace

CDisplayDlg::CDisplayDlg(CWnd* parent) : CDialog(IDD_DISPLAY, parent) {}

CDisplayDlg::~CDisplayDlg() {
  if (g_pDisplayDlg == this) {
    g_pDisplayDlg = nullptr;
    g_pTransferProgress = nullptr;
  }
}

// clang-format off
BEGIN_MESSAGE_MAP(CDisplayDlg, CDialog)
  ON_WM_TIMER()
  ON_WM_CTLCOLOR()
  ON_WM_CLOSE()
END_MESSAGE_MAP()
// clang-format on

void CDisplayDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_DISPLAY_PROGRESS, m_ctlProgress);
  DDX_Control(dx, IDC_DISPLAY_TEXT, m_stText);
}

BOOL CDisplayDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_brBack.CreateSolidBrush(PanelColour());
  m_stText.SetFont("", 18, TextColour(), kNotBoldCentred);
  m_stText.SetBkColor(PanelColour());
  m_ctlProgress.SetBkColor(RefOf(SkinLook::PanelBottom()));
  m_strTextZh = "数据正在传输中";
  m_strTextEn = "Data transmission";
  m_bFactoryMode = FALSE;
  return TRUE;
}

// Enter and Escape only take the focus, so neither closes the popup; other keys skip the dialog keys.
BOOL CDisplayDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) {
    SetFocus();
    return TRUE;
  }
  return FALSE;
}

void CDisplayDlg::SetText(const CString& zh, const CString& en) { m_stText.SetText(g_nLanguage ? zh : en); }

CString CDisplayDlg::GetMessageText() const {
  CString text;
  m_stText.GetWindowText(text);
  return text;
}

CWnd* CDisplayDlg::DialogUnder() const {
  CWnd* dialog = m_bFactoryMode ? static_cast<CWnd*>(g_pAdvSetDlg) : g_pProgramDlg;
  return dialog && dialog->GetSafeHwnd() ? dialog : nullptr;
}

void CDisplayDlg::Lock(CWnd* wnd) {
  if (!wnd || !wnd->GetSafeHwnd() || !wnd->IsWindowEnabled()) return;
  wnd->EnableWindow(FALSE);
  m_locked.push_back(wnd->m_hWnd);
}

void CDisplayDlg::LockWindowsFor(BOOL overDialog) {
  CWnd* dialog = overDialog ? DialogUnder() : nullptr;
  if (dialog) m_hDialogUnder = dialog->m_hWnd;
  Lock(overDialog ? dialog : m_pParentWnd);
  CWnd* top = m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : nullptr;
  CWnd* popup = top ? AfxGetLastActivePopup(top) : nullptr;
  if (popup && popup != top && popup != this) Lock(popup);
}

void CDisplayDlg::ShowTransfer(BOOL overDialog) {
  if (m_bFactoryMode) {
    SetText("正在恢复出厂设置", "Load factory defaults");
    SetWindowText(g_nLanguage ? "高级" : "Advanced");
  } else {
    SetText(m_strTextZh, m_strTextEn);
    SetWindowText(g_nLanguage ? "数据传输" : "Data transmission");
  }
  LockWindowsFor(overDialog);
  ModifyStyleEx(0, WS_EX_TOPMOST);
  CenterWindow(m_pParentWnd);
  m_bBlinkOn = TRUE;
  ShowWindow(SW_SHOW);
  // Shown already for an earlier transfer, it comes up again over the window that started this one.
  BringWindowToTop();
  SetTimer(IDT_TRANSFER, TRANSFER_TICK_MS, nullptr);
}

void CDisplayDlg::SetFactoryMode(int) {
  m_bFactoryMode = TRUE;
  m_ctlProgress.SetRange(0, kFactoryUpper);
  m_ctlProgress.SetPos(0);
  m_nFakePos = 0;
}

void CDisplayDlg::EndTransfer() {
  KillTimer(IDT_TRANSFER);
  for (HWND locked : std::exchange(m_locked, {}))
    if (CWnd* wnd = CWnd::FromHandle(locked)) wnd->EnableWindow(TRUE);
  m_hDialogUnder = nullptr;
  m_bFactoryMode = FALSE;
  m_bBlinkOn = FALSE;
  ShowWindow(SW_HIDE);
}

void CDisplayDlg::DestroyPopup() {
  m_brBack.DeleteObject();
  KillTimer(IDT_TRANSFER);
  DestroyWindow();
}

void CDisplayDlg::OnTimer(UINT_PTR id) {
  if (id != IDT_TRANSFER) return;
  if (g_bBusy) {
    m_bBlinkOn = !m_bBlinkOn;
    m_stText.SetTextColor(m_bBlinkOn ? TextColour() : kRed);
    if (!m_bFactoryMode) return;
    m_nFakePos = m_ctlProgress.GetPos();
    if (m_nFakePos < m_ctlProgress.GetRangeUpper() - kFactoryCreepGap) ++m_nFakePos;
    m_ctlProgress.SetPos(m_nFakePos);
    return;
  }
  if (!m_bFactoryMode) {
    SetText("数据传输结束", "End of data transmission");
    EndTransfer();
    return;
  }
  FactoryTick();
}

// After the reset's answer: the bar fills at once, then stays full for the hold ticks before the end.
void CDisplayDlg::FactoryTick() {
  const int upper = m_ctlProgress.GetRangeUpper();
  if (m_nFakePos > upper + kFactoryHoldTicks) {
    SetText("恢复出厂设置成功", "Load factory default success");
    EndTransfer();
  } else if (m_nFakePos >= upper) {
    ++m_nFakePos;
  } else {
    m_nFakePos = upper;
    m_ctlProgress.SetPos(upper);
  }
}

void CDisplayDlg::OnClose() {
  if (CWnd::FromHandle(m_hDialogUnder)) return;
  if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_CLOSE, 0, 0);
}

HBRUSH CDisplayDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (ctlColor == CTLCOLOR_DLG && m_brBack.GetSafeHandle()) return &m_brBack;
  return CDialog::OnCtlColor(dc, wnd, ctlColor);
}
