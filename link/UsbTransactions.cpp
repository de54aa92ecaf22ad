#include "link/LinkHost.h"

#include "link/LinkMessages.h"
#include "model/GlobalData.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int kReadStopped = -2;  // the worker was told to exit while it read

}  // namespace

BOOL CLinkHost::UsbWriteFrame() {
  if (!m_pHidDevice) {
    if (OpenUsbDevice()) m_command.RewindHead();
    else PostLinkLost();
    return FALSE;
  }
  if (!m_bUsbUp) return FALSE;
  if (m_command.GetQueueCount() == 0) {
    QueueNextChange();
    return FALSE;
  }
  return WriteHeadReports();
}

// One synchronous write per report, so the report buffer is free again when the write returns.
// A frame handed out completely in an earlier turn is not written again.
BOOL CLinkHost::WriteHeadReports() {
  for (;;) {
    BOOL more = FALSE;
    {
      CSingleLock lock(&g_csSend, TRUE);
      CSendData* head = m_command.GetHead();
      if (!head) return FALSE;
      more = head->GetNextHidReport(m_byHidOutReport);
    }
    if (!more) return TRUE;
    if (!m_pHidDevice->Write(m_byHidOutReport)) {
      PostLinkLost();
      return FALSE;
    }
    if (!m_bUsbUp || ExitRequested()) return FALSE;
  }
}

BOOL CLinkHost::HeadWantsLongWait() {
  CSingleLock lock(&g_csSend, TRUE);
  CSendData* head = m_command.GetHead();
  return head && head->GetReportResult();
}

// Reads until a reply is dispatched. A read that fails, a silent device or a reply still incomplete
// at the limit report the link lost once and end the transaction; a reject ends it so the rewound
// frame is written again on the next turn.
BOOL CLinkHost::UsbReadReply() {
  const bool longWait = HeadWantsLongWait();
  const DWORD readWait = TimingMs(longWait ? TimingId::UsbReadWaitLong : TimingId::UsbReadWait);
  const double limit = TimingMs(longWait ? TimingId::UsbTransactionLimitLong : TimingId::UsbTransactionLimit);
  for (;;) {
    if (!m_bUsbUp) return FALSE;
    const int r = ReadReport(readWait);
    if (r == kReadStopped) return FALSE;
    if (r < 0) {
      PostLinkLost();
      return FALSE;
    }
    if (r == 0) {
      m_pHidDevice->Purge();
      if (m_bUsbUp) PostLinkLost();
      return TRUE;
    }
    switch (JudgeReply(FeedHidReport(HID_REPORT_SIZE))) {
    case ReplyVerdict::Done: return TRUE;
    case ReplyVerdict::Resend: return FALSE;
    case ReplyVerdict::GiveUp: PostLinkLost(); return FALSE;
    case ReplyVerdict::Wait: break;
    }
    if (ElapsedMs() > limit) {
      Pause(TimingId::UsbLostPause);
      if (m_bUsbUp) PostLinkLost();
      return FALSE;
    }
  }
}

// One report within waitMs, read in slices so that an exit request ends the wait early.
// 1 read, 0 timed out, -1 device error, kReadStopped when the worker must leave.
int CLinkHost::ReadReport(DWORD waitMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(waitMs);
  const DWORD slice = TimingMs(TimingId::UsbReadSlice);
  for (;;) {
    if (ExitRequested()) return kReadStopped;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return 0;
    const int r = m_pHidDevice->Read(m_byHidInReport, std::min<DWORD>(slice, static_cast<DWORD>(left)));
    if (r != 0) return r;
  }
}

int CLinkHost::FeedHidReport(int count) {
  if (count == 0 || !m_pHidDevice) return RECV_DISPATCHED;
  return m_command.ReceiveHidReport(m_byHidInReport, count);
}
