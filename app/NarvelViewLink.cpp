// The view's link management: the connect button and its choice menu, open and close by link type,
// the messages with which the link reports, the connection lamp and the failure boxes.
#include "app/NarvelView.h"

#include "controls/MsgBox.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "link/NetTarget.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "platform/gui/MessageBoxHook.h"
#include "res/ResourceLink.h"

#include <cstring>

std::atomic<CWnd*> g_pUpdateStatus{nullptr};

namespace {

constexpr int kNetRetryLimit = 3;
constexpr int kSerialBaud = 57600;
constexpr DWORD kSerialEventMask = 9;
constexpr UINT kSerialWriteBuffer = 512;
constexpr int kPopupBelow = 2;  // the popup opens this far below the connect button

const char kNothingZh[] = "没有连接可以打开";
const char kNothingEn[] = "No connection can be opened";
const char kOutdatedZh[] = "设备异常 请更新固件!";
const char kOutdatedEn[] = "Please Update the Firmware!";
// The serial line has no text of its own: the words both other link failures begin with, without their
// hint at a USB cable or a Wi-Fi network.
const char kSerialLinkFailZh[] = "连接失败";
const char kSerialLinkFailEn[] = "Connection failure!";

struct ConnectLook {
  UINT bitmaps[6];
};
// By language (Chinese, English) and state (connected, not connected).
constexpr ConnectLook kConnectLooks[2][2] = {
    {{{IDB_CONNECT_ON_EN, IDB_CONNECT_ON_HOVER_EN, IDB_CONNECT_ON_HOVER_EN, 0, 0, 0}},
     {{IDB_CONNECT_OFF_EN, IDB_CONNECT_OFF_HOVER_EN, IDB_CONNECT_OFF_HOVER_EN, 0, 0, 0}}},
    {{{IDB_CONNECT_ON_ZH, IDB_CONNECT_ON_HOVER_ZH, IDB_CONNECT_ON_HOVER_ZH, 0, 0, 0}},
     {{IDB_CONNECT_OFF_ZH, IDB_CONNECT_OFF_HOVER_ZH, IDB_CONNECT_OFF_HOVER_ZH, 0, 0, 0}}},
};

}  // namespace

// The stop that every close needs first: the worker ends for good (and the Wi-Fi watch restarts).
void CNarvelView::StopAndClose() {
  m_link.StopComm(TRUE);
  CloseByLinkType();
}

void CNarvelView::CloseByLinkType() {
  m_owed.NoteLinkClosing();
  switch (g_nLinkType) {
  case LINK_USB: m_link.CloseUsbLink(); break;
  case LINK_NET: m_link.CloseNetworkLink(); break;
  case LINK_SERIAL: CloseSerialLink(); break;
  default: break;
  }
  m_owed.NoteLinkClosed();
}

void CNarvelView::ToggleConnection() {
  g_nFlag[FLAG_HANDSHAKE_WAIT] = 0;
  FinishPendingClose();
  if (m_link.IsConnected()) {
    CloseAsByButton();
    return;
  }
  g_arrHidPathUpd.RemoveAll();
  m_link.EnumHidDevices();
  for (const CString& path : m_link.GetHidPaths())
    if (m_link.IsDeviceUnclaimed(path)) g_arrHidPathUpd.Add(path);
  const int n = static_cast<int>(g_arrHidPathUpd.GetSize());
  const BOOL reachable = m_link.Net().m_bReachable != 0;
  if (n == 0) {
    if (reachable) ConnectNetworkOrShowFailure();
    else LanguageBox(kNothingZh, kNothingEn, BoxKind::TimedPrompt);
    return;
  }
  if (n == 1 && !reachable) {
    if (!m_link.ConnectUsbPath(g_arrHidPathUpd[0])) ShowUsbFailure();
    return;
  }
  if (n == 1) {
    CMenu* popup = m_menuLink.GetSubMenu(0);
    if (!popup) return;
    popup->ModifyMenu(ID_LINK_NETWORK, MF_BYCOMMAND | MF_STRING, ID_LINK_NETWORK, g_strWifiName);
    TrackLinkPopup(*popup);
    return;
  }
  CMenu popup;
  FillUsbPopup(popup, reachable);
  TrackLinkPopup(popup);
  popup.DestroyMenu();
}

// "USB1", "USB2", ... one per free processor, then the module's address when it answers.
void CNarvelView::FillUsbPopup(CMenu& popup, BOOL withAddress) {
  popup.CreatePopupMenu();
  for (int i = 0; i < g_arrHidPathUpd.GetSize(); ++i) {
    CString text;
    text.Format("USB%d", i + 1);
    popup.AppendMenu(MF_STRING, ID_LINK_PICK_FIRST + i, text);
  }
  if (withAddress) {
    CString ip;
    int port = 0;
    GetNetTarget(&ip, &port);
    popup.AppendMenu(MF_STRING, ID_LINK_NETWORK, ip);
  }
}

void CNarvelView::TrackLinkPopup(CMenu& popup) {
  CRect rc;
  m_btnConnect.GetWindowRect(&rc);
  popup.TrackPopupMenu(TPM_RIGHTBUTTON, rc.left, rc.bottom + kPopupBelow, this);
}

void CNarvelView::OnLinkMenuPick(UINT id) {
  const int index = static_cast<int>(id) - static_cast<int>(ID_LINK_PICK_FIRST);
  if (index < 0 || index >= g_arrHidPathUpd.GetSize()) return;
  if (!m_link.ConnectUsbPath(g_arrHidPathUpd[index])) ShowUsbFailure();
}

void CNarvelView::OnConnectUsb() {
  g_nLinkType = LINK_USB;
  if (m_link.ConnectUsb()) {
    m_link.BeginLinkSession();
    return;
  }
  ShowUsbFailure();
  g_nLinkType = LINK_NONE;
}

BOOL CNarvelView::ConnectNetworkOrShowFailure() {
  FinishPendingClose();
  if (g_nLinkType != LINK_NONE) return FALSE;
  if (m_link.ConnectNetwork()) {
    g_nNetRetry = 0;
    return TRUE;
  }
  LanguageBox(g_strWifiLinkFailZh, g_strWifiLinkFailEn, BoxKind::TimedPrompt);
  return FALSE;
}

BOOL CNarvelView::OpenSerialLink() {
  const BOOL opened = m_serial.OpenPort(GetSafeHwnd(), g_strComPort, kSerialBaud, 'N', 8, 1, kSerialEventMask,
                                        kSerialWriteBuffer);
  if (opened) {
    m_serial.StartThread();
    m_link.SetConnected(TRUE);
  }
  return opened;
}

// The link type, the lamp and the popup stay as they are.
BOOL CNarvelView::CloseSerialLink() {
  m_serial.ClosePort();
  m_link.SetConnected(FALSE);
  g_bSendLive = 0;
  m_popup.ResetTransferBar();
  m_editName.SetWindowText("");
  m_btnPresetName.SetWindowText("");
  if (GetSafeHwnd()) KillTimer(IDT_METER_DEMO);
  if (m_pKtvData) m_pKtvData->ClearAllChanged(0);
  g_bBusy = 0;
  return TRUE;
}

void CNarvelView::ShowConnectionState(BOOL connected) {
  const bool zh = g_nLanguage != 0;
  const UINT* ids = kConnectLooks[zh][connected ? 0 : 1].bitmaps;
  m_btnConnect.SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
  const CString& text = connected ? (zh ? g_strConnectedZh : g_strConnectedEn)
                                  : (zh ? g_strNotConnectedZh : g_strNotConnectedEn);
  SetLampState(!connected, text);
}

void CNarvelView::ShowLinkFailure() { ShowLinkFailureFor(g_nLinkType); }

void CNarvelView::ShowLinkFailureFor(int linkType) {
  switch (linkType) {
  case LINK_USB: LanguageBox(g_strUsbLinkFailZh, g_strUsbLinkFailEn, BoxKind::TimedPrompt); break;
  case LINK_NET: LanguageBox(g_strWifiLinkFailZh, g_strWifiLinkFailEn, BoxKind::TimedPrompt); break;
  case LINK_SERIAL: LanguageBox(kSerialLinkFailZh, kSerialLinkFailEn, BoxKind::TimedPrompt); break;
  default: break;
  }
}

void CNarvelView::ShowUsbFailure() {
  if (g_nFlag[FLAG_UPDATE_MODE]) return;
  LanguageBox(g_strUsbLinkFailZh, g_strUsbLinkFailEn, BoxKind::TimedPrompt);
}

// The one box that is the system's own rather than the program's.
void CNarvelView::ShowApplicationError(const CString& text) {
  SystemMessageBox(text.GetString(), "Application Error", MB_OK | MB_ICONERROR);
}

void CNarvelView::ResetLinkControls() {
  if (GetSafeHwnd()) KillTimer(IDT_METER_DEMO);
  m_popup.ResetTransferBar();
  m_editName.SetWindowText("");
  m_btnPresetName.SetWindowText("");
  m_btnPresetName.SetOn(FALSE);
  m_popup.EndTransferPopup();
}

// The advanced dialog's button follows through a posted notice, after the start that asked for it.
void CNarvelView::StepTransferBar() { m_popup.StepTransferBar(); }

void CNarvelView::EnableWifiReset(BOOL enable) {
  PostMessage(WM_LINK_NOTICE, enable ? NOTICE_WIFI_RESET_ON : NOTICE_WIFI_RESET_OFF, 0);
}

LRESULT CNarvelView::OnLinkLost(WPARAM, LPARAM) {
  if (!m_link.IsConnected()) return 0;
  m_link.StopComm(TRUE);
  const BOOL updating = g_nFlag[FLAG_UPDATE_MODE];
  if (updating) {
    g_nFlag[FLAG_UPDATE_MODE] = 0;
    ShowUpdateFailedBox();
  }
  ShowLinkFailure();
  CloseByLinkType();
  m_link.Command().ClearQueue();
  if (updating) LeaveUpdate();
  return 0;
}

bool CNarvelView::CloseAfterRemoval() {
  if (!m_link.IsConnected()) return true;
  StopAndClose();
  if (!g_nFlag[FLAG_UPDATE_MODE]) return true;
  ShowUpdateFailedBox();
  LeaveUpdate();
  return true;
}

// An empty reply ends an update as failed, as a reject does; outside an update it asks for new firmware.
LRESULT CNarvelView::OnFirmwareOutdated(WPARAM, LPARAM) {
  if (m_link.IsConnected()) StopAndClose();
  if (!g_nFlag[FLAG_UPDATE_MODE]) {
    LanguageBox(kOutdatedZh, kOutdatedEn, BoxKind::TimedWarning);
    return 0;
  }
  ShowUpdateFailedBox();
  LeaveUpdate();
  return 0;
}

BOOL CNarvelView::CloseLink() {
  FinishPendingClose();
  if (m_link.IsConnected()) StopAndClose();
  return FALSE;
}

// An end frame settles what its transfer owed. A write batch ends with its last frame answered; a read
// batch only once the set it read has been taken in (WM_DEVICE_BLOCKS_READ, WM_ALL_PRESETS_READ).
LRESULT CNarvelView::OnTransferDone(WPARAM, LPARAM lParam) {
  if (lParam == TRANSFER_DONE_END_FRAME) m_owed.SettleTransferEnd();
  if (lParam == TRANSFER_DONE_WRITE) EndCountedTransfer();
  m_owed.CloseIfDeferred();
  return 0;
}

LRESULT CNarvelView::OnTransferCut(WPARAM, LPARAM) {
  m_owed.ReportCut();
  return 0;
}

// The link's queue ran empty while a counted transfer ran, and nothing was queued since (wParam, the
// frames queued then): every end the link posted before has been taken (none is being taken in now),
// so a transfer still counted
// waits for a reply that came and went (one the engine took for another set) and would keep the window
// locked for ever. It ends here as failed, the window takes edits again and the user is told.
LRESULT CNarvelView::OnQueueDrained(WPARAM wParam, LPARAM) {
  if (m_bTakingSetIn || !g_bBusy || !m_link.IsConnected() || m_link.Command().GetEnqueuedCount() != wParam) return 0;
  g_bBusy = 0;
  g_bSendLive = 1;
  m_popup.EndTransferPopup();
  m_owed.ReportUnfinishedTransfer();
  m_owed.CloseIfDeferred();
  return 0;
}

// The Wi-Fi watch found the module: the link opens as by the connect button, and the watch then stops.
LRESULT CNarvelView::OnNetDeviceFoundMsg(WPARAM, LPARAM) {
  if (ConnectNetworkOrShowFailure()) PostMessage(WM_STOP_NET_MONITOR, 0, 0);
  return 0;
}

LRESULT CNarvelView::OnStopNetMonitorMsg(WPARAM, LPARAM) {
  m_link.OnStopNetMonitor();
  return 0;
}

LRESULT CNarvelView::OnDeviceChangeMsg(WPARAM, LPARAM) {
  FinishPendingClose();
  m_link.OnDeviceChangeMessage();
  return TRUE;
}

LRESULT CNarvelView::OnUsbReopenMsg(WPARAM, LPARAM) {
  m_link.OnUsbReopen();
  return 0;
}

// Nothing posts WM_NET_RETRY; kept with its two reconnects. The socket closes now and connects again
// after the pause (IDT_NET_RETRY).
LRESULT CNarvelView::OnNetRetry(WPARAM, LPARAM) {
  if (++g_nNetRetry >= kNetRetryLimit) {
    GiveUpNetRetry();
    return 0;
  }
  m_link.Net().Close();
  SetTimer(IDT_NET_RETRY, TimingMs(TimingId::LinkClosePause), nullptr);
  return 0;
}

void CNarvelView::OnNetRetryPause() {
  KillTimer(IDT_NET_RETRY);
  if (!NetReconnect()) {
    GiveUpNetRetry();
    return;
  }
  m_link.Command().ResetReceiveState();
  m_link.StartComm();
}

// The box before the close: the close clears the link type the box is chosen by.
void CNarvelView::GiveUpNetRetry() {
  m_link.StopComm(TRUE);
  ShowLinkFailure();
  m_link.CloseNetworkLink();
  g_nNetRetry = 0;
}

// The retry's connect once the socket has been closed and the pause has passed.
BOOL CNarvelView::NetReconnect() {
  if (!m_link.Net().Connect()) return FALSE;
  m_popup.EndTransferPopup();
  return TRUE;
}

// Called only by the main frame's work-mode commands under a flag nothing sets.
void CNarvelView::Reconnect() {
  if (g_nLinkType == LINK_USB) {
    if (!m_link.ConnectUsb()) {
      ShowLinkFailure();
      return;
    }
    m_link.Command().SetNotifyWnd(GetSafeHwnd());
    m_link.ResumeUsbSession();
  } else if (g_nLinkType == LINK_NET) {
    if (!ConnectNetworkOrShowFailure()) return;
  }
  m_link.StartComm();
}

void CNarvelView::SetLampState(BOOL blinking, const CString& text) {
  if (blinking) m_lampLink.StartBlink();
  else m_lampLink.StopBlink();
  m_lampLink.SetLinkText(text);
}

CString CNarvelView::GetLampText() const {
  CString text;
  m_lampLink.GetWindowText(text);
  return text;
}
