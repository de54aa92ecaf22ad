/*
 * Runs the firmware update dialog. OnInitDialog styles and labels it, builds the wait thread whose
 * ticks call the view's ReconnectForUpdate, and publishes the bar and status line so the engine's
 * changes land there. OnUpdate counts the HID devices, checks whether the network is reachable,
 * and then either starts at once or offers a menu. Both starts go through PrepareStart and then
 * AfterOpen, which either ranges the bar or starts the wait ticks. OnUpdateDeviceReady ends the
 * wait, and OnQuit asks before abandoning a running update.
 */
#include "app/UpgradeDlg.h"

#include "app/NarvelView.h"
#include "controls/MsgBox.h"
#include "link/LinkState.h"
#include "link/PortChoice.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/core/Timing.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Shell.h"
#include "res/ResourceLink.h"
#include "res/SharedDrawing.h"
#include "res/SkinLook.h"

#include <cstdio>

// Written only by CUpgradeDlg::Publish; MoveUpdateBar does nothing while it is null.
std::atomic<CGradientProgressCtrl*> g_pUpdateProgress{nullptr};

namespace {

constexpr COLORREF kStatusRed = RGB(255, 0, 0);
constexpr int kPopupBelow = 2;  // popups open this far below the Update button

struct DialogText {
  int id;  // 0: the caption
  const char* zh;
  const char* en;
};

// SetTexts applies these in order; id 0 sets the caption, and each other id names the control that
// takes the text in the current language.
constexpr DialogText kTexts[] = {
    {0, "设备固件更新", "Device Firmware Update"},
    {IDC_UPG_FILE_GROUP, "Hex文件", "Update File"},
    {IDC_UPG_INTERFACE_GROUP, "通信接口", "Communication interface"},
    {IDC_UPG_FILE_LABEL, "Hex文件", "Hex File"},
    {IDC_UPG_INTERFACE_LABEL, "通信接口", "Communication interface"},
    {IDC_UPG_BROWSE, "浏览文件", "Browse file"},
    {IDC_UPG_UPDATE, "更新", "Update"},
    {IDC_UPG_QUIT, "退出", "Quit"},
};

const char kNothingZh[] = "没有连接可以打开";
const char kNothingEn[] = "No connection can be opened";
const char kFailedZh[] = "固件更新失败";
const char kFailedEn[] = "The firmware update failed";
const char kQuitZh[] = "更新未完成，强行退出会损坏设备，是否退出?";
const char kQuitEn[] = "Update is not completed, will be forced to exit the damaged equipment, whether to exit?";

}  // namespace

BOOL ChooseUpdateFile(CNarvelView& view) {
  CFileDialog dialog(TRUE, g_strFirmwareExt, nullptr,
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                     g_strFirmwareFilter, &view);
  // The file dialog opens in the folder a firmware file was last chosen from.
  dialog.m_ofn.lpstrInitialDir = view.Folders().m_szHexDir;
  if (dialog.DoModal() != IDOK) return FALSE;
  // The path is kept even when the extension check below fails, so the path field then shows the
  // rejected file.
  g_strUpdateFile = dialog.GetPathName();
  if (dialog.GetFileExt() != g_strFirmwareExt) return FALSE;
  // snprintf cuts a folder path that is longer than the buffer and always ends it with a
  // terminator.
  std::snprintf(view.Folders().m_szHexDir, sizeof view.Folders().m_szHexDir, "%s", dialog.GetFolderPath().GetString());
  view.SaveDspMcuSettings();
  return TRUE;
}

CUpgradeDlg::CUpgradeDlg(CNarvelView* view, CWnd* parent)
    : CDarkDialog(IDD_UPGRADE, parent), m_nWaitPeriodMs(TimingMs(TimingId::UpdateReopenTick)), m_pView(view) {}

// The wait thread ends before the status line and the bar are withdrawn.
CUpgradeDlg::~CUpgradeDlg() {
  m_pWaitThread.reset();
  Publish(FALSE);
}

// clang-format off
BEGIN_MESSAGE_MAP(CUpgradeDlg, CDarkDialog)
  ON_BN_CLICKED(IDC_UPG_BROWSE, &CUpgradeDlg::OnBrowse)
  ON_BN_CLICKED(IDC_UPG_UPDATE, &CUpgradeDlg::OnUpdate)
  ON_BN_CLICKED(IDC_UPG_QUIT, &CUpgradeDlg::OnQuit)
  ON_COMMAND_RANGE(ID_LINK_PICK_FIRST, ID_LINK_PICK_LAST, &CUpgradeDlg::OnUsbMenu)
  ON_COMMAND(ID_LINK_USB, &CUpgradeDlg::OnMenuUsb)
  ON_COMMAND(ID_LINK_NETWORK, &CUpgradeDlg::OnMenuNetwork)
  ON_MESSAGE(WM_UPDATE_DEVICE_READY, &CUpgradeDlg::OnUpdateDeviceReady)
  ON_MESSAGE(WM_UPDATE_WAIT_TICK, &CUpgradeDlg::OnWaitTick)
  ON_MESSAGE(WM_UPDATE_STATUS_TEXT, &CUpgradeDlg::OnUpdateStatusText)
  ON_WM_CLOSE()
END_MESSAGE_MAP()
// clang-format on

void CUpgradeDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_UPG_PORT, m_cbPort);
  DDX_Control(dx, IDC_UPG_QUIT, m_btnQuit);
  DDX_Control(dx, IDC_UPG_FILE_GROUP, m_grpFile);
  DDX_Control(dx, IDC_UPG_INTERFACE_GROUP, m_grpInterface);
  DDX_Control(dx, IDC_UPG_INTERFACE_LABEL, m_stInterface);
  DDX_Control(dx, IDC_UPG_STATUS, m_stStatus);
  DDX_Control(dx, IDC_UPG_PROGRESS, m_ctlProgress);
  DDX_Control(dx, IDC_UPG_FILE_LABEL, m_stFile);
  DDX_Control(dx, IDC_UPG_FILE, m_edFile);
  DDX_Control(dx, IDC_UPG_UPDATE, m_btnUpdate);
  DDX_Control(dx, IDC_UPG_BROWSE, m_btnBrowse);
  DDX_Control(dx, IDC_UPG_USB, m_rbUsb);
  DDX_Control(dx, IDC_UPG_WIFI, m_rbWifi);
  DDX_Control(dx, IDC_UPG_COM, m_rbCom);
}

BOOL CUpgradeDlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  ShowDark();
  FillPortList();
  SetTexts();
  CNarvelView* view = m_pView;
  // The lambda captures the view pointer and not the dialog; the thread is given this dialog's
  // window for its posted ticks.
  m_pWaitThread = std::make_unique<CUpData_Thread>([view](BOOL quiet) { return view->ReconnectForUpdate(quiet); },
                                                   GetSafeHwnd());
  // A new dialog starts with no update waiting to reconnect.
  g_nFlag[FLAG_UPDATE_RUNNING] = 0;
  ShowPathField();
  Publish(TRUE);
  m_stStatus.SetTextColor(kStatusRed);
  m_stStatus.SetText("");
  SetWindowPos(nullptr, 0, 0, UPGRADE_WIDTH, UPGRADE_HEIGHT, SWP_NOMOVE | SWP_NOZORDER);
  m_menuLink.LoadMenu(IDR_LINK_MENU);
  return TRUE;
}

// The engine writes the status line and moves the bar only while the dialog is open.
void CUpgradeDlg::Publish(BOOL open) {
  if (open) {
    // Opening overwrites whatever controls any earlier dialog had published.
    g_pUpdateProgress = &m_ctlProgress;
    g_pUpdateStatus = &m_stStatus;
    return;
  }
  CGradientProgressCtrl* bar = &m_ctlProgress;
  // Each global is cleared only if it still points at this dialog's control, so controls that a
  // newer dialog published stay in place.
  g_pUpdateProgress.compare_exchange_strong(bar, nullptr);
  CWnd* status = &m_stStatus;
  g_pUpdateStatus.compare_exchange_strong(status, nullptr);
}

void CUpgradeDlg::SetTexts() {
  for (const DialogText& t : kTexts) {
    const char* text = InLanguage(t.zh, t.en);
    // The group boxes and labels take their text through their own SetText; any other id is looked
    // up as a plain control and skipped if it is missing.
    if (t.id == 0) SetWindowText(text);
    else if (t.id == IDC_UPG_FILE_GROUP) m_grpFile.SetText(text, FALSE);
    else if (t.id == IDC_UPG_INTERFACE_GROUP) m_grpInterface.SetText(text, FALSE);
    else if (t.id == IDC_UPG_FILE_LABEL) m_stFile.SetText(text);
    else if (t.id == IDC_UPG_INTERFACE_LABEL) m_stInterface.SetText(text);
    else if (CWnd* control = GetDlgItem(t.id)) control->SetWindowText(text);
  }
}

void FillPortCombo(CComboBox& list, CString& port) {
  std::vector<SERIAL_PORT_RECORD> records;
  EnumComPorts(records, FALSE);
  const PortChoice choice = ChoosePort(records, port);
  list.ResetContent();
  for (const CString& item : choice.items) list.AddString(item);
  list.SetCurSel(choice.selected);
  // The remembered port is replaced by ChoosePort's choice.
  port = choice.port;
}

void CUpgradeDlg::FillPortList() { FillPortCombo(m_cbPort, m_strComPort); }

void CUpgradeDlg::ShowPathField() { m_edFile.SetWindowText(g_strUpdateFile); }

void CUpgradeDlg::OnBrowse() {
  // The path field is refreshed even after a cancel or a rejected file, and shows g_strUpdateFile
  // as ChooseUpdateFile left it.
  ChooseUpdateFile(*m_pView);
  ShowPathField();
}

void CUpgradeDlg::TrackAtUpdateButton(CMenu& popup) {
  CRect rc;
  m_btnUpdate.GetWindowRect(&rc);
  // The menu opens under the button's left edge, kPopupBelow pixels down; the picked item comes
  // back as a WM_COMMAND for OnUsbMenu, OnMenuUsb or OnMenuNetwork.
  popup.TrackPopupMenu(TPM_RIGHTBUTTON, rc.left, rc.bottom + kPopupBelow, this);
}

void CUpgradeDlg::OnUpdate() {
  // The handshake wait is cleared on every press, including presses ignored just below.
  g_nFlag[FLAG_HANDSHAKE_WAIT] = 0;
  // A press does nothing while in update mode or while a reconnect is being waited for.
  if (g_nFlag[FLAG_UPDATE_MODE] || g_nFlag[FLAG_UPDATE_RUNNING]) return;
  m_pView->Link().EnumHidDevices();
  g_arrHidPathUpd.RemoveAll();
  for (const CString& path : m_pView->Link().GetHidPaths()) g_arrHidPathUpd.Add(path);
  const int count = static_cast<int>(g_arrHidPathUpd.GetSize());
  const BOOL reachable = m_pView->Link().Net().m_bReachable != 0;
  // For example, no HID device with the network reachable starts the network update at once; with
  // neither, the timed "no connection" box is shown.
  if (count == 0) {
    if (reachable) StartNetworkUpdate();
    else LanguageBox(kNothingZh, kNothingEn, BoxKind::TimedPrompt);
    return;
  }
  if (count == 1 && !reachable) {
    StartUsbUpdate(g_arrHidPathUpd[0]);
    return;
  }
  // One device plus the network: the resource menu's first submenu is offered, with its network
  // item relabelled to the device's address.
  if (count == 1) {
    CMenu* popup = m_menuLink.GetSubMenu(0);
    if (!popup) return;
    popup->ModifyMenu(ID_LINK_NETWORK, MF_BYCOMMAND | MF_STRING, ID_LINK_NETWORK, g_strDeviceIp);
    TrackAtUpdateButton(*popup);
    return;
  }
  CMenu popup;
  popup.CreatePopupMenu();
  // The loop stops at the last reserved command id, so devices past ID_LINK_PICK_LAST get no
  // entry.
  for (int i = 0; i < count && ID_LINK_PICK_FIRST + i <= ID_LINK_PICK_LAST; ++i) {
    CString text;
    text.Format("USB%d", i + 1);
    popup.AppendMenu(MF_STRING, ID_LINK_PICK_FIRST + i, text);
  }
  if (reachable) popup.AppendMenu(MF_STRING, ID_LINK_NETWORK, g_strDeviceIp);
  TrackAtUpdateButton(popup);
  popup.DestroyMenu();
}

void CUpgradeDlg::OnUsbMenu(UINT id) {
  const int index = static_cast<int>(id - ID_LINK_PICK_FIRST);
  // An id past the current device list is ignored.
  if (index < g_arrHidPathUpd.GetSize()) StartUsbUpdate(g_arrHidPathUpd[index]);
}

void CUpgradeDlg::OnMenuUsb() {
  // The menu's USB entry always takes the first device.
  if (g_arrHidPathUpd.GetSize() > 0) StartUsbUpdate(g_arrHidPathUpd[0]);
}

void CUpgradeDlg::OnMenuNetwork() { StartNetworkUpdate(); }

// The open link is closed only once the file has loaded and the target can be opened.
BOOL CUpgradeDlg::PrepareStart(int linkType, const CString& path) {
  // Communication is unpaused and any earlier wait is forgotten before a new attempt.
  g_bCommPaused = 0;
  g_nFlag[FLAG_UPDATE_RUNNING] = 0;
  // The file comes from the path field as it stands now, which may have been typed rather than
  // browsed.
  m_edFile.GetWindowText(g_strUpdateFile);
  if (!m_pView->Link().LoadUpdateFile()) return FALSE;
  if (!m_pView->CheckUpdateTarget(linkType, path)) return FALSE;
  m_pView->CloseLink();
  g_nLinkType = linkType;
  g_nFlag[FLAG_LINK_UNCHANGED] = 0;
  return TRUE;
}

void CUpgradeDlg::StartUsbUpdate(const CString& path) {
  if (!PrepareStart(LINK_USB, path)) return;
  // ConnectUsbForUpdate's result tells AfterOpen whether the bar starts or the wait ticks retry.
  m_bLinkOpened = m_pView->ConnectUsbForUpdate(path);
  AfterOpen();
}

void CUpgradeDlg::StartNetworkUpdate() {
  if (!PrepareStart(LINK_NET, CString())) return;
  m_bLinkOpened = m_pView->ConnectNetworkForUpdate();
  AfterOpen();
}

void CUpgradeDlg::AfterOpen() {
  // If the link opened at once, the bar restarts. If not, the wait thread ticks every
  // m_nWaitPeriodMs, and FLAG_UPDATE_RUNNING blocks further presses of Update until the wait ends.
  if (m_bLinkOpened) {
    ResetProgress();
    return;
  }
  m_pWaitThread->StartTimer(m_nWaitPeriodMs);
  g_nFlag[FLAG_UPDATE_RUNNING] = 1;
}

void CUpgradeDlg::ResetProgress() {
  // For example, a file of 200 update frames gives the bar a range of 0..200, starting at 0.
  m_ctlProgress.SetRange(0, m_pView->Link().GetUpdateFile().GetUpdateFrameCount());
  m_ctlProgress.SetPos(0);
}

LRESULT CUpgradeDlg::OnUpdateDeviceReady(WPARAM, LPARAM lParam) {
  // lParam 1 means the device opened: the bar restarts and the retries stop. 0 shows the failure
  // text. Any other value only ends the wait.
  if (lParam == 1) {
    ResetProgress();
    m_pWaitThread->StopTimer();
  }
  g_nFlag[FLAG_UPDATE_RUNNING] = 0;
  if (lParam == 0) m_stStatus.SetText(InLanguage(kFailedZh, kFailedEn));
  return 0;
}

// The wait thread's tick runs here, on the user-interface thread that owns the link and its boxes.
LRESULT CUpgradeDlg::OnWaitTick(WPARAM wParam, LPARAM) {
  if (m_pWaitThread) m_pWaitThread->OnTimer(static_cast<UINT>(wParam));
  return 0;
}

LRESULT CUpgradeDlg::OnUpdateStatusText(WPARAM, LPARAM lParam) {
  // The pointer is read during ShowUpdateStatus's SendMessage, while its interned text is still
  // held.
  m_stStatus.SetText(reinterpret_cast<const char*>(lParam));
  return 0;
}

void CUpgradeDlg::OnQuit() {
  // In update mode, a forced quit needs a Yes. Communication is paused around AbortUpdate, and
  // then the dialog closes.
  if (g_nFlag[FLAG_UPDATE_MODE]) {
    if (AfxMessageBox(InLanguage(kQuitZh, kQuitEn), MB_YESNO, MSGBOX_CODE_WARNING_ZH) != IDYES) return;
    g_bCommPaused = 1;
    m_pView->AbortUpdate();
    g_bCommPaused = 0;
    EndDialog(IDOK);
    return;
  }
  // While only waiting to reconnect, the retries stop and the thread is told to quit before the
  // view leaves update.
  if (g_nFlag[FLAG_UPDATE_RUNNING]) {
    m_pWaitThread->StopTimer();
    m_pWaitThread->Quit();
    m_pView->LeaveUpdate();
  }
  EndDialog(IDOK);
}

// The title-bar close asks as Quit does.
void CUpgradeDlg::OnClose() {
  // Posted as a click on Quit so that the same question and clean-up run; OnCancel is empty, so
  // nothing else closes the dialog.
  PostMessage(WM_COMMAND, MAKELONG(IDC_UPG_QUIT, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnQuit.GetSafeHwnd()));
}

// Enter and Escape only take the focus, so neither closes the dialog; other keys skip the dialog keys.
BOOL CUpgradeDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  if (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE) return FALSE;
  SetFocus();
  return TRUE;
}

// The group boxes and the bar in the dialog's dark look: each frame a dark groove with a light edge
// and its caption in the light text colour, the bar's empty part a shade darker than the body.
void CUpgradeDlg::ShowDark() {
  // Turns a skin colour into a COLORREF.
  const auto ref = [](const QColor& c) { return RGB(c.red(), c.green(), c.blue()); };
  for (CSxGroupBox* group : {&m_grpFile, &m_grpInterface}) {
    group->SetColors(ref(SkinLook::PanelBottom()), ref(SkinLook::PanelBorder()), FALSE);
    group->SetTextColor(ref(SkinLook::Text()), FALSE);
  }
  // The bar's background takes the panel's bottom colour, the same one the group boxes use.
  m_ctlProgress.SetBkColor(ref(SkinLook::PanelBottom()));
}
