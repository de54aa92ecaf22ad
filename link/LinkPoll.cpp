#include "link/LinkHost.h"

#include "link/LinkMessages.h"
#include "link/SerialPort.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/core/MessageTarget.h"

#include <vector>

namespace {

constexpr int kNetDelayedAttempt = 20;  // a delayed frame goes at this attempt over the network
constexpr int kUsbDelayedAttempt = 50;
constexpr int kNetReconnectTicks = 80;  // ticks a sent frame waits before the socket is reconnected
constexpr int kUsbGiveUpTicks = 200;    // ticks before the USB link is given up
constexpr int kNetReconnectLimit = 3;

}  // namespace

// Serial transactions: the port's monitor writes the frame in flight and takes the reply; this side
// hands it the frame and waits until the reply is done, the port failed, or the driver stops.
std::optional<TimingId> CLinkHost::SerialPauseBefore(Kind) {
  if (!m_pSerial || !m_pSerial->IsOpen()) return TimingId::LinkIdlePause;
  return std::nullopt;
}

BOOL CLinkHost::SerialWriteStep(Kind) {
  return SerialPrepareFrame() && m_pSerial->StartTransaction();
}

BOOL CLinkHost::SerialReadStep(Kind) {
  CSerialPort& port = *m_pSerial;
  HANDLE wake[2] = {port.GetReplyDoneEvent(), m_hCommEvents[COMM_EXIT]};
  for (;;) {
    const DWORD r = WaitForMultipleObjects(2, wake, FALSE, TimingMs(TimingId::SerialReplyWait));
    if (r == WAIT_OBJECT_0) return TRUE;
    if (r != WAIT_TIMEOUT || port.IsClosedOnError() || g_nFlag[FLAG_POLL_STOP]) return FALSE;
  }
}

BOOL CLinkHost::SerialPrepareFrame() {
  if (!m_bConnected) return FALSE;
  {
    CSingleLock lock(&g_csSend, TRUE);
    if (m_command.GetHead()) {
      ClearCommFlagArray();
      g_nFlag[FLAG_SERIAL_FRAME] = 1;
      return TRUE;
    }
  }
  if (!g_nFlag[FLAG_UPDATE_MODE]) QueueNextChange();
  return FALSE;
}

// A second worker procedure on the caller's thread: one transaction per turn over the link of the
// current type (firmware steps while an update link is open), until FLAG_POLL_STOP is set or the
// host's exit event; it clears the flag on leaving.
void CLinkHost::LinkPollProc() {
  while (!g_nFlag[FLAG_POLL_STOP] && !ExitRequested()) {
    const ILinkTransport::Kind kind =
        g_nFlag[FLAG_UPDATE_MODE] ? ILinkTransport::Kind::Firmware : ILinkTransport::Kind::Parameters;
    ILinkTransport* transport = g_nLinkType == LINK_SERIAL ? &m_serialTransport : TransportFor(g_nLinkType);
    if (transport) RunTurn(*transport, kind);
    Pause(transport ? TimingId::ParamTransferPause : TimingId::LinkIdlePause);
  }
  g_nFlag[FLAG_POLL_STOP] = 0;
}

BOOL CLinkHost::IsHeadSkipped() {
  CSingleLock lock(&g_csSend, TRUE);
  const CSendData* head = m_command.GetHead();
  return head && head->GetSkip();
}

void CLinkHost::PollTick() {
  if (m_bConnected) UsbPollStep();
}

void CLinkHost::UsbPollStep() {
  if (IsHeadSkipped()) m_command.PopHead();
  if (!m_pHidDevice) return;
  TakeUsbReplies();
  const PollTurn turn = PollHead(kUsbDelayedAttempt);
  if (turn.send) {
    if (!m_command.SendFrameReports(*m_pHidDevice, turn.bytes)) return PostLinkLost(0);
    return CountPolledFrame(turn);
  }
  if (turn.waited >= kUsbGiveUpTicks) PostLinkLost(0);
}

void CLinkHost::NetPollStep() {
  if (!g_bNetConnected) return;
  TakeNetReplies();
  const PollTurn turn = PollHead(kNetDelayedAttempt);
  if (turn.send) {
    if (!m_net.Send(turn.bytes.data(), static_cast<int>(turn.bytes.size()))) return ReconnectPolledLink();
    return CountPolledFrame(turn);
  }
  if (turn.waited >= kNetReconnectTicks) ReconnectPolledLink();
}

// The head frame's part of one tick: a frame still marked to be sent goes now (a delayed one only
// at its attempt), its mark cleared; a frame sent already counts one attempt.
CLinkHost::PollTurn CLinkHost::PollHead(int delayedAttempt) {
  CSingleLock lock(&g_csSend, TRUE);
  CSendData* head = m_command.GetHead();
  PollTurn turn;
  if (!head) return turn;
  const int attempt = head->GetRetryCount() + 1;
  head->SetRetryCount(attempt);
  if (!head->HasMore(TRUE)) {
    turn.waited = attempt;
    return turn;
  }
  if (head->GetDelayed() && attempt < delayedAttempt) return turn;
  head->SetHasMore(FALSE);
  head->SetRetryCount(0);
  turn.send = true;
  turn.bytes.assign(head->GetData(), head->GetData() + head->GetLength());
  turn.counted = head->GetShowProgress();
  turn.lastOfWrite = head->IsLastOfWriteBatch();
  turn.lastOfRead = head->IsLastOfReadBatch();
  return turn;
}

void CLinkHost::CountPolledFrame(const PollTurn& turn) {
  if (turn.counted) m_ui.StepTransferBar();
  if (turn.lastOfWrite) PostMessage(m_hLinkWnd, WM_TRANSFER_DONE, 0, 1);
  if (turn.lastOfRead) PostMessage(m_hLinkWnd, WM_TRANSFER_DONE, 0, 0);
}

// The socket is opened again at most three times in a row; then the link is given up.
void CLinkHost::ReconnectPolledLink() {
  if (++m_nPollReconnects > kNetReconnectLimit) return PostLinkLost(0);
  ReopenNetSocket();
  m_command.RewindHead();
  CSingleLock lock(&g_csSend, TRUE);
  if (CSendData* head = m_command.GetHead()) {
    head->SetHasMore(TRUE);
    head->SetRetryCount(0);
  }
}

// Replies waiting now are handed to the engine; the tick never waits for one.
void CLinkHost::TakeUsbReplies() {
  while (m_pHidDevice->Read(m_byHidInReport, 0) > 0) FeedHidReport(HID_REPORT_SIZE);
}

void CLinkHost::TakeNetReplies() {
  m_net.SetRecvTimeout(static_cast<int>(TimingBaseMs(TimingId::UsbReadSlice)));
  int count = 0;
  while (m_net.Receive(&count) != NET_TIMEDOUT && count > 0) {
    if (JudgeReply(m_command.ReceiveNetworkData(m_net.RecvBuffer(), count)) == ReplyVerdict::Done) m_nPollReconnects = 0;
  }
  m_net.SetRecvTimeout(static_cast<int>(TimingBaseMs(TimingId::TcpRecvTimeout)));
}
