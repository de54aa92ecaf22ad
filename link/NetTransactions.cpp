#include "link/LinkHost.h"

#include "link/LinkMessages.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "platform/core/MessageTarget.h"

namespace {

constexpr int kMaxNetAttempts = 2;  // a frame is sent at most twice; the third attempt gives the link up

}  // namespace

BOOL CLinkHost::NetWriteFrame() {
  if (m_command.GetQueueCount() == 0) {
    QueueNextChange();
    return FALSE;
  }
  std::vector<BYTE> frame;
  Delivery delivery = Delivery::Send;
  BOOL reportResult = FALSE;
  if (!HeadFrameBytes(&frame, &delivery, &reportResult)) return FALSE;
  if (delivery == Delivery::GiveUp) {
    g_bNetConnected = 0;
    PostLinkLost(0);
  }
  if (delivery != Delivery::Send) return FALSE;
  if (!m_net.Send(frame.data(), static_cast<int>(frame.size()))) {
    ReopenNetSocket();
    return FALSE;
  }
  if (reportResult) return SendResetFrameResult();
  return TRUE;
}

// Counts the attempt on the head parameter frame and copies its bytes, so nothing the queue owns
// is touched while sending. FALSE for an empty queue or a firmware frame at the head.
BOOL CLinkHost::HeadFrameBytes(std::vector<BYTE>* bytes, Delivery* delivery, BOOL* reportResult) {
  CSingleLock lock(&g_csSend, TRUE);
  CSendData* head = m_command.GetHead();
  if (!head || head->GetCommand() != 0) return FALSE;
  *delivery = CountDelivery(*head, kMaxNetAttempts);
  head->Rewind();
  bytes->assign(head->GetData(), head->GetData() + head->GetLength());
  *reportResult = head->GetReportResult();
  return TRUE;
}

// The Wi-Fi module reset restarts the module: wait for it, then report. The frame stays queued and
// goes once more on the next turn. Both waits end early when the worker is told to exit.
BOOL CLinkHost::SendResetFrameResult() {
  if (!Pause(TimingId::WifiResetWait)) return FALSE;
  EndCountedTransfer();
  if (!Pause(TimingId::WifiResetResultWait)) return FALSE;
  PostMessage(m_hLinkWnd, WM_WIFI_RESET_RESULT, 0, 0);
  return FALSE;
}

// Reads until a reply is dispatched. A time-out, a reset or a connection the module closed reopens
// the socket at once while the module's subnet holds (the frame then goes once more), else the
// link is lost; the reply limit does the same while bytes keep coming without a whole frame.
BOOL CLinkHost::NetReadReply() {
  const double limit = TimingMs(TimingId::TcpReplyLimit);
  for (;;) {
    if (ExitRequested()) return FALSE;
    const int r = m_net.Receive(&m_nNetRecvLen);
    if (r == NET_TIMEDOUT || r == NET_CONNRESET) return RecoverNetLink(0, TRUE);
    const int fed = m_nNetRecvLen > 0 ? m_command.ReceiveNetworkData(m_net.RecvBuffer(), m_nNetRecvLen) : RECV_NONE;
    switch (JudgeReply(fed)) {
    case ReplyVerdict::Done: return TRUE;
    case ReplyVerdict::Resend: return FALSE;
    case ReplyVerdict::GiveUp:
      g_bNetConnected = 0;
      PostLinkLost(0);
      return FALSE;
    case ReplyVerdict::Wait: break;
    }
    if (ElapsedMs() >= limit) return m_bConnected ? RecoverNetLink(2, FALSE) : FALSE;
  }
}

// Reopens the socket while the module's subnet holds the address (result 0); otherwise reports
// the link lost with the code and gives lostResult.
BOOL CLinkHost::RecoverNetLink(LPARAM code, BOOL lostResult) {
  if (m_net.IsSameSubnet()) {
    ReopenNetSocket();
    return FALSE;
  }
  g_bNetConnected = 0;
  PostLinkLost(code);
  return lostResult;
}

// A reply cut off by the old connection must not swallow the start of the next one.
void CLinkHost::ReopenNetSocket() {
  m_net.Close();
  m_command.ResetReceiveState();
  if (Pause(TimingId::TcpReconnectPause)) m_net.Connect();
}

BOOL CLinkHost::ConnectNetwork() {
  if (g_nLinkType != LINK_NONE) return FALSE;
  g_nLinkType = LINK_NET;
  if (!m_net.IsSameSubnet() || !m_net.Connect()) {
    g_nLinkType = LINK_NONE;
    return FALSE;
  }
  m_command.SetNotifyWnd(m_hLinkWnd);
  g_bNetConnected = 1;
  BeginLinkSession();
  return TRUE;
}

// The worker has been stopped before (StopComm), so nothing uses the socket any more.
BOOL CLinkHost::CloseNetworkLink() {
  m_net.Close();
  m_bConnected = FALSE;
  g_bBusy = 0;
  g_bSendLive = 0;
  m_ui.ResetLinkControls();
  ClearModelChanged();
  m_ui.ShowConnectionState(FALSE);
  g_nLinkType = LINK_NONE;
  ClearNetLinkFlags();
  return TRUE;
}

void CLinkHost::OnNetDeviceFound() {
  if (ConnectNetwork()) PostMessage(m_hLinkWnd, WM_STOP_NET_MONITOR, 0, 0);
}

void CLinkHost::OnStopNetMonitor() { m_net.StopMonitor(TRUE); }

void CLinkHost::RestartNetWatch() { m_net.StartMonitor(); }
