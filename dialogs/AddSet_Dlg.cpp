#include "dialogs/AddSet_Dlg.h"

#include "controls/MsgBox.h"
#include "dialogs/Add_PW_Dlg.h"
#include "link/LinkMessages.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "res/ResourceQuickPanel.h"
#include "res/SharedDrawing.h"

#include <QWidget>
#include <QWindow>

namespace {

// Window-manager commands and the styles that give the panel its own task-bar button.
constexpr WPARAM kScMinimize = 0xF020;
constexpr WPARAM kScDragMove = 0xF012;
constexpr DWORD kMinimizeBox = 0x00020000;
constexpr DWORD kMaximizeBox = 0x00010000;
constexpr DWORD kExAppWindow = 0x00040000;

struct Faces {
  UINT ids[6];
};

// A face for the off states and one for the on states; the off normal look may differ.
Faces Two(UINT offNormal, UINT rest) { return {{offNormal, rest, rest, rest, rest, rest}}; }
Faces Three(UINT first) { return {{first, first + 1, first + 2, 0, 0, 0}}; }
// Normal and hover (also pressed), off and on.
Faces Paired(UINT first) { return {{first, first + 1, first + 1, first + 2, first + 3, first + 3}}; }
Faces OffPair(UINT first) { return {{first, first + 1, first + 1, 0, 0, 0}}; }

void Apply(CBitButton& b, const Faces& f) {
  b.SetBitmaps(f.ids[0], f.ids[1], f.ids[2], f.ids[3], f.ids[4], f.ids[5]);
}

}  // namespace

BEGIN_MESSAGE_MAP(CAddSet_Dlg, CDialog)
ON_COMMAND_RANGE(IDC_ADDSET_PRESET1, IDC_ADDSET_PRESET10, &CAddSet_Dlg::OnPreset)
ON_BN_CLICKED(IDC_ADDSET_CONNECT, &CAddSet_Dlg::OnConnect)
ON_BN_CLICKED(IDC_ADDSET_SHOW_PRESETS, &CAddSet_Dlg::OnShowPresets)
ON_BN_CLICKED(IDC_ADDSET_BACK, &CAddSet_Dlg::OnBack)
ON_BN_CLICKED(IDC_ADDSET_LANGUAGE, &CAddSet_Dlg::OnLanguage)
ON_BN_CLICKED(IDC_ADDSET_SETTINGS, &CAddSet_Dlg::OnSettings)
ON_BN_CLICKED(IDC_ADDSET_MINIMISE, &CAddSet_Dlg::OnMinimise)
ON_BN_CLICKED(IDC_ADDSET_CLOSE, &CAddSet_Dlg::OnClose)
ON_MESSAGE(WM_DEVICE_BLOCKS_READ, &CAddSet_Dlg::OnDeviceBlocksRead)
ON_MESSAGE(WM_LINK_LOST, &CAddSet_Dlg::OnLinkLost)
ON_MESSAGE(WM_SYSCOMMAND, &CAddSet_Dlg::OnSysCommand)
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CAddSet_Dlg::CAddSet_Dlg(CWnd* parent) : CDialog(IDD_ADDSET, parent), m_pView(GetMainDialogHost()) {}

void CAddSet_Dlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  for (int i = 0; i < 10; ++i) DDX_Control(dx, IDC_ADDSET_PRESET1 + i, m_btnPreset[i]);
  DDX_Control(dx, IDC_ADDSET_SHOW_PRESETS, m_btnShowPresets);
  DDX_Control(dx, IDC_ADDSET_BACK, m_btnBack);
  DDX_Control(dx, IDC_ADDSET_SETTINGS, m_btnSettings);
  DDX_Control(dx, IDC_ADDSET_MINIMISE, m_btnMinimise);
  DDX_Control(dx, IDC_ADDSET_LANGUAGE, m_btnLanguage);
  DDX_Control(dx, IDC_ADDSET_CONNECT, m_btnConnect);
  DDX_Control(dx, IDC_ADDSET_CLOSE, m_btnClose);
}

BOOL CAddSet_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bmpPresetsZh.DeleteObject();
  m_bmpPresetsEn.DeleteObject();
  m_bmpMain.DeleteObject();
  m_bmpPresetsZh.LoadBitmap(IDB_ADDSET_PRESETS_ZH);
  m_bmpPresetsEn.LoadBitmap(IDB_ADDSET_PRESETS_EN);
  m_bmpMain.LoadBitmap(IDB_ADDSET_MAIN);
  m_bAccess = 0;
  m_nCurPreset = 0;
  BITMAP bm;
  m_bmpPresetsZh.GetBitmap(&bm);
  SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
  Apply(m_btnLanguage, {{IDB_ADDSET_LANGUAGE, IDB_ADDSET_LANGUAGE + 1, IDB_ADDSET_LANGUAGE + 2, IDB_ADDSET_LANGUAGE + 3,
                         IDB_ADDSET_LANGUAGE + 4, IDB_ADDSET_LANGUAGE + 5}});
  for (int n = 5; n <= 6; ++n) Apply(Preset(n - 1), Two(IDB_ADDSET_PRESET_ZH + n, IDB_ADDSET_PRESET_ZH_MORE + n));
  Apply(m_btnMinimise, OffPair(IDB_ADDSET_MINIMISE));
  Apply(m_btnClose, OffPair(IDB_ADDSET_CLOSE));
  SetLanguageBitmaps();
  for (CBitButton* b : {&m_btnShowPresets, &m_btnBack, &m_btnSettings, &m_btnMinimise, &m_btnLanguage, &m_btnConnect, &m_btnClose})
    b->SetOn(FALSE);
  for (CBitButton& b : m_btnPreset) b.SetOn(FALSE);
  ModifyStyle(WS_CHILD, kMinimizeBox | kMaximizeBox);
  ModifyStyleEx(0, kExAppWindow);
  SetWindowText(g_strModelName);
  ShowPage(0);
  m_btnLanguage.SetOn(g_nLanguage != 0);
  return TRUE;
}

// The faces that differ by language: connect, back, presets 1 to 4, settings and show presets.
void CAddSet_Dlg::SetLanguageBitmaps() {
  const bool zh = g_nLanguage != 0;
  Apply(m_btnConnect, Paired(zh ? IDB_ADDSET_CONNECT_ZH : IDB_ADDSET_CONNECT_EN));
  Apply(m_btnBack, OffPair(zh ? IDB_ADDSET_BACK_ZH : IDB_ADDSET_BACK_EN));
  for (int n = 1; n <= 4; ++n)
    Apply(Preset(n - 1), zh ? Two(IDB_ADDSET_PRESET_ZH + n, IDB_ADDSET_PRESET_ZH_MORE + n)
                            : Two(IDB_ADDSET_PRESET_EN + n, IDB_ADDSET_PRESET_EN_MORE + n));
  Apply(m_btnSettings, Three(zh ? IDB_ADDSET_SETTINGS_ZH : IDB_ADDSET_SETTINGS_EN));
  Apply(m_btnShowPresets, OffPair(zh ? IDB_ADDSET_SHOW_ZH : IDB_ADDSET_SHOW_EN));
}

// Presets 1 to 6 and back belong to the preset page; settings, show presets and language to the
// main page. Presets 7 to 10 stay as they are.
void CAddSet_Dlg::ShowPage(int page) {
  m_nPageFlag = page;
  const int presetPage = page ? SW_SHOW : SW_HIDE;
  const int mainPage = page ? SW_HIDE : SW_SHOW;
  for (int i = 0; i < 6; ++i) Preset(i).ShowWindow(presetPage);
  m_btnBack.ShowWindow(presetPage);
  for (CBitButton* b : {&m_btnSettings, &m_btnShowPresets, &m_btnLanguage}) b->ShowWindow(mainPage);
  Invalidate();
}

BOOL CAddSet_Dlg::PreTranslateMessage(MSG* msg) {
  // Keys go to the focused control as they are; Enter and Escape only take the focus to the panel.
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) {
    SetFocus();
    return TRUE;
  }
  return FALSE;
}

void CAddSet_Dlg::MarkPreset(int index) {
  Preset(m_nCurPreset).SetOn(FALSE);
  m_nCurPreset = index;
  Preset(index).SetOn(TRUE);
}

// The processor stores presets 1 to PRESET_COUNT - 1; the panel's further buttons name none.
static bool IsStoredPreset(int n) { return n >= 1 && n < PRESET_COUNT; }

// While a transfer runs a recall would interleave with it: the click is not taken.
void CAddSet_Dlg::OnPreset(UINT id) {
  const int n = static_cast<int>(id) - IDC_ADDSET_PRESET1 + 1;
  if (!IsStoredPreset(n) || g_bBusy) return;
  if (!m_pView || !m_pView->IsConnected()) {
    LanguageBox("连接失败  请检查USB线缆是否插好或重启计算机和设备后再尝试连接!", "Connection failure!", BoxKind::Plain);
    return;
  }
  m_pView->ReadPresetFromDevice(n);
  MarkPreset(n - 1);
}

void CAddSet_Dlg::OnConnect() {
  if (m_pView) m_pView->ToggleConnectionState();
  if (m_pView && m_pView->IsConnected()) {
    m_btnConnect.SetOn(TRUE);
    return;
  }
  m_btnConnect.SetOn(FALSE);
  Preset(m_nCurPreset).SetOn(FALSE);
}

LRESULT CAddSet_Dlg::OnDeviceBlocksRead(WPARAM wParam, LPARAM) {
  if (wParam >= 1 && wParam < static_cast<WPARAM>(PRESET_COUNT)) MarkPreset(static_cast<int>(wParam) - 1);
  return 0;
}

LRESULT CAddSet_Dlg::OnLinkLost(WPARAM, LPARAM) {
  m_btnConnect.SetOn(FALSE);
  Preset(m_nCurPreset).SetOn(FALSE);
  return 0;
}

void CAddSet_Dlg::OnShowPresets() { ShowPage(1); }
void CAddSet_Dlg::OnBack() { ShowPage(0); }

void CAddSet_Dlg::OnLanguage() {
  g_nLanguage = g_nLanguage ? 0 : 1;
  m_btnLanguage.SetOn(g_nLanguage != 0);
  SetLanguageBitmaps();
  if (m_pView) m_pView->ApplyLanguage();
  Invalidate();
}

void CAddSet_Dlg::OnSettings() {
  CAdd_PW_Dlg dlg;
  dlg.DoModal();
  if (dlg.m_bResult != 1) return;
  m_bAccess = 1;
  EndDialog(IDOK);
}

void CAddSet_Dlg::OnMinimise() { SendMessage(WM_SYSCOMMAND, kScMinimize); }

// The transfer popup belongs to the view; the panel leaves it alone and only stays open while it shows.
void CAddSet_Dlg::OnClose() {
  if (m_pView && m_pView->GetTransferPopupShown() >= 0) return;
  EndDialog(IDCANCEL);
}

LRESULT CAddSet_Dlg::OnSysCommand(WPARAM wParam, LPARAM) {
  QWidget* w = GetWidget();
  if (!w) return 0;
  if ((wParam & 0xFFF0) == kScMinimize) w->setWindowState(w->windowState() | Qt::WindowMinimized);
  else if (wParam == kScDragMove && w->windowHandle()) w->windowHandle()->startSystemMove();
  return 0;
}

// A press on the background moves the panel with the mouse.
void CAddSet_Dlg::OnLButtonDown(UINT, CPoint) { SendMessage(WM_SYSCOMMAND, kScDragMove); }

BOOL CAddSet_Dlg::OnEraseBkgnd(CDC* dc) {
  CBitmap& back = m_nPageFlag ? (g_nLanguage ? m_bmpPresetsZh : m_bmpPresetsEn) : m_bmpMain;
  DrawBitmapAtOrigin(*dc, back);
  return TRUE;
}
