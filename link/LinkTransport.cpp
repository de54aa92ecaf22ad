/*
 * Ties the host's USB and network transports to the shared transaction shape. Each write and read
 * step picks the firmware or parameter routine by kind, and the four transaction wrappers run one
 * write-then-read through RunTransaction. CountDelivery and JudgeReply are the delivery policy
 * that the transports share.
 */
#include "link/LinkHost.h"

#include "link/LinkTransport.h"
#include "model/GlobalData.h"

// With maxAttempts 2, attempts 1 and 2 give Send, attempt 3 gives GiveUp and attempt 4 onward give
// GivenUp. GiveUp is returned only on the first attempt past the limit, while the frame's count
// keeps rising.
Delivery CountDelivery(CSendData& frame, int maxAttempts) {
  const int attempt = frame.GetRetryCount() + 1;
  frame.SetRetryCount(attempt);
  if (attempt <= maxAttempts) return Delivery::Send;
  return attempt == maxAttempts + 1 ? Delivery::GiveUp : Delivery::GivenUp;
}

// Any code other than the three listed means no whole reply yet, so the reader goes on reading.
ReplyVerdict JudgeReply(int received) {
  switch (received) {
  case RECV_DISPATCHED: return ReplyVerdict::Done;
  case RECV_REJECTED: return ReplyVerdict::Resend;
  case RECV_REJECT_LIMIT: return ReplyVerdict::GiveUp;
  default: return ReplyVerdict::Wait;
  }
}

// Parameter transactions need no up check: the write step reopens a vanished device itself.
std::optional<TimingId> CLinkHost::UsbPauseBefore(Kind kind) {
  if (kind == Kind::Firmware && !m_bUsbUp) return TimingId::LinkIdlePause;
  return std::nullopt;
}

BOOL CLinkHost::UsbWriteStep(Kind kind) {
  return kind == Kind::Firmware ? UsbWriteFirmware() : UsbWriteFrame();
}

BOOL CLinkHost::UsbReadStep(Kind kind) {
  return kind == Kind::Firmware ? UsbReadFirmware() : UsbReadReply();
}

// A firmware step also waits while the watch does not see the module.
std::optional<TimingId> CLinkHost::NetPauseBefore(Kind kind) {
  if (!g_bNetConnected) return TimingId::LinkIdlePause;
  if (kind == Kind::Firmware && !m_net.m_bReachable) return TimingId::FwNetUnreachablePause;
  return std::nullopt;
}

BOOL CLinkHost::NetWriteStep(Kind kind) {
  return kind == Kind::Firmware ? NetWriteFirmware() : NetWriteFrame();
}

BOOL CLinkHost::NetReadStep(Kind kind) {
  return kind == Kind::Firmware ? NetReadFirmware() : NetReadReply();
}

BOOL CLinkHost::UsbTransaction() { return RunTransaction(m_usbTransport, ILinkTransport::Kind::Parameters); }

BOOL CLinkHost::NetTransaction() { return RunTransaction(m_netTransport, ILinkTransport::Kind::Parameters); }

BOOL CLinkHost::UsbFirmwareTransaction() { return RunTransaction(m_usbTransport, ILinkTransport::Kind::Firmware); }

// RunTransaction never consults PauseBefore, so the unreachable wait is taken here before the
// transaction. g_bNetConnected is not checked on this path.
BOOL CLinkHost::NetFirmwareTransaction() {
  if (!m_net.m_bReachable) {
    Pause(TimingId::FwNetUnreachablePause);
    return FALSE;
  }
  return RunTransaction(m_netTransport, ILinkTransport::Kind::Firmware);
}
