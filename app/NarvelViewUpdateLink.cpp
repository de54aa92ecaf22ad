// The view's update links: opening and reopening the link of a firmware update, its end, its abort,
// the notices (boxes, the advanced dialog's reset button) that other threads ask the view for, and
// what the update shows on the view.
#include "app/NarvelView.h"

#include "app/UpdateTransferView.h"
#include "dialogs/Adv_Seting.h"
#include "controls/MsgBox.h"
#include "dialogs/MessageBox.h"
#include "link/LinkMessages.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"

namespace {

const char kFailedZh[] = "固件更新失败";
const char kFailedEn[] = "The firmware update failed";
const char kAbortedZh[] = "固件更新失败!";
const char kAbortedEn[] = "The firmware update failed!";
const char kDoneZh[] = "更新完成";
const char kDoneEn[] = "Update successfully";
const char kWaitUsbZh[] = "连接Usb";
const char kWaitUsbEn[] = "Connected Usb";
const char kWaitNetZh[] = "连接网络";
const char kWaitNetEn[] = "Connected NetWork";

}  // namespace

// "The firmware update failed" as box and as status line.
void CNarvelView::ShowUpdateFailedBox() {
  LanguageBox(kFailedZh, kFailedEn, BoxKind::TimedWarning);
  m_link.Command().ShowUpdateStatus(kFailedZh, kFailedEn);
}

// The queue starts empty and the worker starts in firmware mode.
BOOL CNarvelView::FinishUpdateOpen(BOOL network) {
  m_link.Command().ClearQueue();
  g_nFlag[FLAG_UPDATE_MODE] = 1;
  if (network) g_bNetConnected = 1;
  m_link.StartComm();
  return TRUE;
}

BOOL CNarvelView::ConnectUsbForUpdate(const CString& path) {
  if (!m_link.IsDeviceUnclaimed(path)) return FALSE;
  m_link.SetHidPath(path);
  if (!m_link.OpenUsbDevice()) return FALSE;
  return FinishUpdateOpen(FALSE);
}

BOOL CNarvelView::ConnectNetworkForUpdate() {
  if (!m_link.Net().m_bReachable || !m_link.Net().Connect()) return FALSE;
  return FinishUpdateOpen(TRUE);
}

// The upgrade dialog's wait tick; every box goes to the view as a posted notice, so the tick never
// waits on a box. A quiet try that does not open the link only fails (the tick tries again); the
// last, loud one ends the update as failed.
BOOL CNarvelView::ReconnectForUpdate(BOOL quiet) {
  switch (g_nLinkType) {
  case LINK_USB:
    if (m_link.ConnectUsb()) return FinishUpdateOpen(FALSE);
    if (quiet) {
      m_link.Command().ShowUpdateStatus(kWaitUsbZh, kWaitUsbEn);
      m_link.ReleaseDeviceClaim();
      return FALSE;
    }
    PostLinkNotice(NOTICE_LINK_FAILURE);
    m_link.Command().ClearQueue();
    if (g_pUpdateStatus) PostLinkNotice(NOTICE_UPDATE_ABORTED);
    LeaveUpdate();
    return FALSE;
  case LINK_NET:
    if (m_link.Net().m_bReachable && m_link.Net().Connect()) return FinishUpdateOpen(TRUE);
    if (quiet) {
      m_link.Command().ShowUpdateStatus(kWaitNetZh, kWaitNetEn);
      return FALSE;
    }
    m_link.Command().ClearQueue();
    m_link.Command().ShowUpdateStatus(kFailedZh, kFailedEn);
    PostMessage(WM_UPDATE_FAILED, 0, LINK_NET);
    LeaveUpdate();
    return FALSE;
  case LINK_SERIAL:
    if (OpenSerialLink()) {
      g_nFlag[FLAG_UPDATE_MODE] = 1;
      return m_link.StartComm();
    }
    if (quiet) return FALSE;
    PostLinkNotice(NOTICE_LINK_FAILURE);
    m_link.Command().ClearQueue();
    LeaveUpdate();
    return FALSE;
  default:
    return FALSE;
  }
}

// Nothing calls it: with the link unchanged it reopens in place and switches the worker to firmware.
BOOL CNarvelView::ReopenForUpdateAlt(BOOL quiet) {
  if (!g_nFlag[FLAG_LINK_UNCHANGED]) return ReconnectForUpdate(quiet);
  const BOOL reopened = g_nLinkType == LINK_USB ? m_link.ReopenUsb() : g_nLinkType == LINK_NET && m_link.Net().Connect();
  if (!reopened) return FALSE;
  g_nFlag[FLAG_UPDATE_MODE] = 1;
  SetEvent(m_link.GetCommEvent(CLinkHost::COMM_FIRMWARE));
  ResetEvent(m_link.GetCommEvent(CLinkHost::COMM_PARAMS));
  return TRUE;
}

void CNarvelView::AbortUpdate() {
  if (m_link.IsConnected()) StopAndClose();
  LeaveUpdate();
  LanguageBox(kAbortedZh, kAbortedEn, BoxKind::TimedWarning);
}

// lParam: the link type of the failed reopen, which is over by the time the box shows.
LRESULT CNarvelView::OnUpdateFailed(WPARAM, LPARAM lParam) {
  ShowLinkFailureFor(static_cast<int>(lParam));
  LanguageBox(kFailedZh, kFailedEn, BoxKind::TimedWarning);
  return 0;
}

// The engine's bar changes, posted by the link threads, move the bars here.
LRESULT CNarvelView::OnTransferBarPos(WPARAM wParam, LPARAM) {
  MoveTransferBar(static_cast<int>(wParam));
  return 0;
}

LRESULT CNarvelView::OnUpdateBarStep(WPARAM wParam, LPARAM) {
  MoveUpdateBar(static_cast<UpdateStep>(wParam));
  return 0;
}

LRESULT CNarvelView::OnUpdateStatusText(WPARAM, LPARAM lParam) {
  ShowUpdateStatus(reinterpret_cast<const char*>(lParam));
  return 0;
}

LRESULT CNarvelView::OnUpdateFinished(WPARAM, LPARAM lParam) {
  if (lParam != UPDATE_FINISHED_CODE) return 0;
  m_link.StopComm(TRUE);
  g_nFlag[FLAG_UPDATE_MODE] = 0;
  CloseByLinkType();
  LeaveUpdate();
  LanguageBox(kDoneZh, kDoneEn, BoxKind::TimedPrompt);
  g_bUpdateDone = 1;
  return 0;
}

// A link still open, or still to be closed by its type, keeps the type; so does the serial type,
// which outlives its close (the port may stay open across a restart).
void CNarvelView::LeaveUpdate() {
  g_nFlag[FLAG_UPDATE_MODE] = 0;
  g_nFlag[FLAG_UPDATE_RUNNING] = 0;
  m_link.ResetUpdateState();
  if (!m_link.IsConnected() && !m_bClosePending && g_nLinkType != LINK_SERIAL) g_nLinkType = LINK_NONE;
}

BOOL CNarvelView::CheckUpdateTarget(int linkType, const CString& path) {
  if (linkType == LINK_NET) {
    if (m_link.Net().m_bReachable && m_link.Net().Ping()) return TRUE;
  } else {
    const BOOL ours = m_link.IsUsbOpen() && m_link.GetHidPath().CompareNoCase(path) == 0;
    BOOL present = FALSE;
    for (const CString& p : m_link.GetHidPaths()) present = present || p.CompareNoCase(path) == 0;
    if (present && (ours || m_link.IsDeviceUnclaimed(path))) return TRUE;
  }
  ShowLinkFailureFor(linkType);
  return FALSE;
}

// The link type travels with the notice: the failure box names the link that failed.
void CNarvelView::PostLinkNotice(LinkNotice notice) {
  PostMessage(WM_LINK_NOTICE, static_cast<WPARAM>(notice), static_cast<LPARAM>(g_nLinkType.load()));
}

LRESULT CNarvelView::OnLinkNotice(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
  case NOTICE_LINK_FAILURE: ShowLinkFailureFor(static_cast<int>(lParam)); break;
  case NOTICE_UPDATE_ABORTED: LanguageBox(kAbortedZh, kAbortedEn, BoxKind::TimedWarning); break;
  case NOTICE_WIFI_RESET_OFF:
  case NOTICE_WIFI_RESET_ON:
    if (g_pAdvSetDlg) g_pAdvSetDlg->EnableWifiReset(wParam == NOTICE_WIFI_RESET_ON);
    break;
  case NOTICE_POPUP_RANGE: m_popup.SetPopupRange(static_cast<int>(lParam)); break;
  default: break;
  }
  return 0;
}

void CNarvelView::ShowUpdateMessage(const CString& text, int code) {
  TimedMessageBox(this, text, g_strAppTitle, MB_OK, g_nLanguage, static_cast<UINT>(code));
}

void CNarvelView::SetTransferRange(int upper) { m_popup.SetTransferRange(upper); }

// Called on the link worker: the range reaches the popup through the view's own queue.
void CNarvelView::SetTransferPopupRange(int upper) { PostMessage(WM_LINK_NOTICE, NOTICE_POPUP_RANGE, upper); }
