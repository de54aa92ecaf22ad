#include "link/LinkHost.h"

#include "link/LinkState.h"
#include "link/UpData_Thread.h"
#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kReportItem = 1 + FRAME_CHANNEL;  // a report's byte 9: the item of the frame it starts
constexpr BYTE kBurstOdd = 0x43;
constexpr BYTE kBurstEven = 0x11;

struct StepTiming {
  int step;
  TimingId usbLimit;    // reply limit over USB
  TimingId netTimeout;  // socket receive time-out over TCP
};

const StepTiming kStepTimings[] = {
    {ITEM_HEX_APPLY, TimingId::FwApplyReadLimit, TimingId::FwNetApplyTimeout},
    {ITEM_HEX_START, TimingId::FwStartReadLimit, TimingId::FwNetStartTimeout},
    {ITEM_HEX_DATA, TimingId::FwDataReadLimit, TimingId::FwNetDataTimeout},
    {ITEM_HEX_END, TimingId::FwEndReadLimit, TimingId::FwNetEndWindow},
    {ITEM_DSP_REQUEST_INFO, TimingId::FwEraseReadLimit, TimingId::FwNetEraseTimeout},
    {ITEM_DSP_DATA, TimingId::FwDspDataReadLimit, TimingId::FwNetDspDataTimeout},
    {ITEM_DSP_DONE, TimingId::FwDspDoneReadLimit, TimingId::FwNetDspDoneTimeout},
};

// Steps outside the table (none is built) wait as long as a data frame.
const StepTiming& TimingOf(int step) {
  for (const StepTiming& t : kStepTimings)
    if (t.step == step) return t;
  return kStepTimings[2];
}

const char kTextUsbZh[] = "连接Usb";
const char kTextUsbEn[] = "Connected Usb";
const char kTextNetZh[] = "连接网络";
const char kTextNetEn[] = "Connected NetWork";
const char kTextErasingZh[] = "擦除中......";
const char kTextErasingEn[] = "Erasing......";
const char kTextFailedZh[] = "固件更新失败";
const char kTextFailedEn[] = "The firmware update failed";
constexpr int kCodeTimedWarning = 2001;

// Report id 0, then 0x43 at odd and 0x11 at even positions.
void FillBurstReport(BYTE* report) {
  report[0] = 0;
  for (int i = 1; i < HID_REPORT_SIZE; ++i) report[i] = i % 2 ? kBurstOdd : kBurstEven;
}

}  // namespace

// A busy processor rejects the erase request ("IAP_DSP_REQUEST_INFO"): it goes up to four times. Over
// the network only a reject earns a write beyond a frame's two: a request that went unanswered already
// cost the erase's long time-out, so a silent module is given up after two writes as before.
const CLinkHost::FirmwareAttempts CLinkHost::kUsbFirmwareAttempts{2, 4, 4};
const CLinkHost::FirmwareAttempts CLinkHost::kNetFirmwareAttempts{2, 4, 2};

// Each reject the processor answered stands for one write of the erase request, so the writes that
// ended otherwise stay within their own limit.
int CLinkHost::FirmwareAttempts::LimitFor(const CSendData& frame) const {
  if (frame.GetCommand() != ITEM_DSP_REQUEST_INFO) return step;
  return std::min(erase, eraseUnrejected + frame.GetRejectCount());
}

void CLinkHost::ShowUpdateFailed() {
  if (m_pUpdateUi) m_pUpdateUi->ShowUpdateMessage(g_nLanguage ? kTextFailedZh : kTextFailedEn, kCodeTimedWarning);
  m_command.ShowUpdateStatus(kTextFailedZh, kTextFailedEn);
}

void CLinkHost::ResetUpdateState() {
  m_nUpdateStep = 0;
  m_nCurStep = 0;
  std::lock_guard lock(m_departureMutex);
  m_bDepartureOwed = false;
}

// Queues the next step when the queue is empty and counts a delivery attempt on the head frame.
// False when there is nothing to write, or the head frame used up its attempts (the update fails).
bool CLinkHost::TakeFirmwareHead(FirmwareHead* head, const FirmwareAttempts& attempts) {
  if (m_command.GetQueueCount() == 0) NextUpdateFrame();
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData* frame = m_command.GetHead();
    if (frame) {
      head->step = frame->GetCommand();
      head->delivery = CountDelivery(*frame, attempts.LimitFor(*frame));
      m_nCurStep = head->step;
      m_nUpdateStep = head->step;
    }
  }
  if (head->step == ITEM_HEX_APPLY) OweDeparture();
  if (head->step == 0) {
    Pause(TimingId::FwNoFramePause);
    return false;
  }
  if (head->delivery == Delivery::Send) return true;
  FailFirmwareStep();
  return false;
}

// The update cannot go on: the worker suspends itself and the view ends the update as failed.
void CLinkHost::FailFirmwareStep() {
  SuspendCommThread();
  PostLinkLost(0);
}

// The processor refused the step. A processor still busy rejects the erase request: the request is
// written again on the next turn, and its attempt limit ends the update when the rejects go on. Any
// other refusal ends the update now. FALSE: the step is not done.
BOOL CLinkHost::OnFirmwareRefusal(int step, bool rejected) {
  if (rejected && step == ITEM_DSP_REQUEST_INFO) return FALSE;
  FailFirmwareStep();
  return FALSE;
}

// Every firmware frame fits one report; a frame handed out in an earlier turn is only read for again.
BOOL CLinkHost::UsbWriteFirmware() {
  if (!m_pHidDevice || !m_bUsbUp) return FALSE;
  FirmwareHead head;
  if (!TakeFirmwareHead(&head, kUsbFirmwareAttempts)) return FALSE;
  if (head.step == ITEM_FIRMWARE_FIRST) {
    SendUsbBurst();
    return FALSE;
  }
  return WriteHeadReports();
}

// The first frame is never written: a burst of 0x43/0x11 reports wakes the processor's loader, then
// the frame is dropped without a reply. The burst lasts its length from its first report, however late
// in the turn it begins. A failed write leaves the frame queued for the next attempt.
void CLinkHost::SendUsbBurst() {
  BYTE report[HID_REPORT_SIZE];
  FillBurstReport(report);
  m_command.ShowUpdateStatus(kTextUsbZh, kTextUsbEn);
  const double end = ElapsedMs() + TimingMs(TimingId::FwBurstUsb);
  do {
    if (!m_bUsbUp || !m_pHidDevice->Write(report)) return;
    if (!Pause(TimingId::FwBurstPause)) return;
  } while (ElapsedMs() <= end);
  m_command.PopHead();
}

// After "HEXApply" the processor restarts into its loader, unless it refused the step; a refusal
// (see OnFirmwareRefusal), and a silent or vanished processor at any other step, ends the update as
// failed.
BOOL CLinkHost::UsbReadFirmware() {
  const int step = m_nCurStep;
  if (step == ITEM_DSP_REQUEST_INFO) m_command.ShowUpdateStatus(kTextErasingZh, kTextErasingEn);
  const FirmwareReply reply = AwaitUsbFirmwareReply(step, TimingMs(TimingOf(step).usbLimit));
  if (reply == FirmwareReply::Stopped) return FALSE;
  const bool refused = reply == FirmwareReply::Rejected || reply == FirmwareReply::Refused;
  if (step == ITEM_HEX_APPLY && !refused) return ReopenAfterApply();
  switch (reply) {
  case FirmwareReply::Done:
  case FirmwareReply::UsbDown:
    return TRUE;
  case FirmwareReply::TimedOut:
    if (m_bUsbUp.exchange(FALSE)) FailFirmwareStep();
    return TRUE;
  case FirmwareReply::LimitPassed:
    Pause(TimingId::UsbLostPause);
    if (m_bUsbUp) FailFirmwareStep();
    return FALSE;
  case FirmwareReply::Rejected:
  case FirmwareReply::Refused:
    return OnFirmwareRefusal(step, reply == FirmwareReply::Rejected);
  default:
    FailFirmwareStep();
    return FALSE;
  }
}

// Reads in slices until the step's reply is dispatched; only reports of the step reach the engine.
CLinkHost::FirmwareReply CLinkHost::AwaitUsbFirmwareReply(int step, double limitMs) {
  const DWORD slice = TimingMs(TimingId::FwReadSlice);
  const int slices = std::max(1, static_cast<int>(std::ceil(limitMs / slice)));
  for (int idle = 0;;) {
    if (!m_bUsbUp) return FirmwareReply::UsbDown;
    const int r = ReadReport(slice);
    if (ExitRequested()) return FirmwareReply::Stopped;
    if (r < 0) return FirmwareReply::DeviceError;
    if (r == 0) {
      if (!m_bUsbUp) return FirmwareReply::UsbDown;
      if (++idle >= slices) return FirmwareReply::TimedOut;
      continue;
    }
    if (g_bCommPaused) return FirmwareReply::Done;
    if (m_byHidInReport[kReportItem] == step) {
      const ReplyVerdict verdict = JudgeReply(FeedHidReport(HID_REPORT_SIZE));
      if (verdict == ReplyVerdict::Done) return FirmwareReply::Done;
      if (verdict == ReplyVerdict::Resend) return FirmwareReply::Rejected;
      if (verdict == ReplyVerdict::GiveUp) return FirmwareReply::Refused;
    }
    if (ElapsedMs() > limitMs) return FirmwareReply::LimitPassed;
  }
}

// The processor leaves the bus and comes back as its loader: after the pause it is opened again,
// by a fresh enumeration when the remembered path no longer opens. A loader that is not back yet is
// tried again a wait tick later, as often as the upgrade dialog tries, before the update fails. An
// unanswered "HEXApply" counts as done.
BOOL CLinkHost::ReopenAfterApply() {
  if (!Pause(TimingId::FwApplyReopenPause)) return FALSE;
  if (m_command.GetHeadCommand() == ITEM_HEX_APPLY) m_command.PopHead();
  ReleaseDeviceClaim();
  for (int tries = 0;; ++tries) {
    if (ReopenUsb() || (EnumHidDevices() && ConnectUsb())) return TRUE;
    if (tries == UPDATE_REOPEN_TRIES) break;
    if (!Pause(TimingId::UpdateReopenTick)) return FALSE;
  }
  FailFirmwareStep();
  return TRUE;
}

BOOL CLinkHost::NetWriteFirmware() {
  if (!m_net.m_bReachable) return FALSE;
  FirmwareHead head;
  if (!TakeFirmwareHead(&head, kNetFirmwareAttempts)) return FALSE;
  m_command.RewindHead();
  if (head.step == ITEM_FIRMWARE_FIRST) {
    SendNetBurst();
    return FALSE;
  }
  return SendNetReports();
}

// The burst goes in the report form, report id included, paced as over USB so the module is not
// flooded, and lasts its length from its first report; a failed send reconnects and goes on.
void CLinkHost::SendNetBurst() {
  BYTE report[HID_REPORT_SIZE];
  FillBurstReport(report);
  m_command.ShowUpdateStatus(kTextNetZh, kTextNetEn);
  const double end = ElapsedMs() + TimingMs(TimingId::FwBurstNet);
  do {
    if (!m_net.m_bReachable) return;
    if (!m_net.Send(report, HID_REPORT_SIZE)) {
      ReopenNetSocket();
    } else if (!Pause(TimingId::FwBurstPause)) {
      return;
    }
    if (ExitRequested()) return;
  } while (ElapsedMs() <= end);
  m_command.PopHead();
}

// Firmware frames travel in the USB report form, 65 bytes per send. After a failed send the socket
// is reopened while the module is reachable and the frame goes again from its start next turn.
BOOL CLinkHost::SendNetReports() {
  BYTE report[HID_REPORT_SIZE];
  for (;;) {
    {
      CSingleLock lock(&g_csSend, TRUE);
      CSendData* head = m_command.GetHead();
      if (!head || !head->GetNextHidReport(report)) return head != nullptr;
    }
    if (m_net.Send(report, HID_REPORT_SIZE)) continue;
    m_net.Close();
    if (!Pause(TimingId::FwNetSendRetryPause)) return FALSE;
    if (!m_net.m_bReachable) {
      FailFirmwareStep();
      return FALSE;
    }
    m_command.ResetReceiveState();
    m_net.Connect();
    m_command.RewindHead();
    return FALSE;
  }
}

// Replies are read 16 bytes at a time until the step's receive time-out has passed. A time-out or a reset
// reopens the socket while the module is reachable (the frame then goes once more) and otherwise
// loses the link. A refusal ends the read at once: the reject is the processor's whole answer, so a
// rejected erase request goes again on the next turn over the open socket, without waiting out the
// erase's long time-out (see OnFirmwareRefusal).
BOOL CLinkHost::NetReadFirmware() {
  const int step = m_nCurStep;
  if (step == ITEM_HEX_END) return AwaitNetHexEnd();
  if (step == ITEM_DSP_REQUEST_INFO) m_command.ShowUpdateStatus(kTextErasingZh, kTextErasingEn);
  const double until = TimingMs(TimingOf(step).netTimeout);
  for (;;) {
    if (!m_net.m_bReachable) return FALSE;
    int count = 0;
    const int r = ReceiveFirmwareBytes(&count, until);
    if (ExitRequested()) return FALSE;
    if (r == NET_TIMEDOUT || r == NET_CONNRESET) {
      ReopenOrFailNet();
      return TRUE;
    }
    if (count <= 0) return FALSE;
    const ReplyVerdict verdict = JudgeReply(m_command.ReceiveNetworkData(m_net.RecvBuffer(), count));
    if (verdict == ReplyVerdict::Done) return TRUE;
    if (verdict != ReplyVerdict::Wait) return OnFirmwareRefusal(step, verdict == ReplyVerdict::Resend);
  }
}

// Over the network "HEXEnd" needs no reply: the update ends when the window passes, or with the
// processor's acknowledgement, unless the processor rejects it within the window.
BOOL CLinkHost::AwaitNetHexEnd() {
  const double window = TimingMs(TimingId::FwNetEndWindow);
  for (;;) {
    int count = 0;
    const int r = ReceiveFirmwareBytes(&count, window);
    if (ExitRequested()) return FALSE;
    if (r == NET_TIMEDOUT || r == NET_CONNRESET || count <= 0) break;
    const ReplyVerdict verdict = JudgeReply(m_command.ReceiveNetworkData(m_net.RecvBuffer(), count));
    if (verdict == ReplyVerdict::Done) return TRUE;
    if (verdict != ReplyVerdict::Wait) {
      FailFirmwareStep();
      return FALSE;
    }
  }
  m_command.FinishUpdate();
  return TRUE;
}

// At most 16 bytes before untilMs (counted from the transaction's start), read with a short socket
// time-out so that an exit request is seen within a slice even during the long erase.
int CLinkHost::ReceiveFirmwareBytes(int* count, double untilMs) {
  m_net.SetRecvTimeout(static_cast<int>(TimingBaseMs(TimingId::FwReadSlice)));
  for (;;) {
    const int r = m_net.ReceiveShort(count);
    if (r != NET_TIMEDOUT || ExitRequested() || ElapsedMs() >= untilMs) return r;
  }
}

void CLinkHost::ReopenOrFailNet() {
  if (m_net.m_bReachable) ReopenNetSocket();
  else FailFirmwareStep();
}
