/*
 * Writes the command engine's queued frames to a USB device outside the worker's transactions and
 * tells whether the head frame is an early "HEXApply" attempt. Each queue read takes g_csSend, but
 * device writes run after the lock is released.
 */
#include "link/KTVCommand.h"

#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "platform/devices/HidBackend.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kEarlyAttempts = 2;

}  // namespace

// The report is taken under g_csSend and written outside it, so no builder waits on the device.
int CKTVCommand::WriteHeadReport(IHidDevice& device) {
  BYTE report[HID_REPORT_SIZE] = {};
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData* head = m_queue.GetHead();
    if (!head || !head->GetNextHidReport(report)) return 0;
  }
  return device.Write(report) ? 1 : -1;
}

BOOL CKTVCommand::SendFrameReports(IHidDevice& device, const std::vector<BYTE>& frame) {
  for (size_t at = 0; at < frame.size(); at += HID_REPORT_PAYLOAD) {
    BYTE report[HID_REPORT_SIZE] = {};
    // Byte 0 stays 0 as the report id; a short tail is zero-padded, so a 100-byte frame goes out
    // as 64 bytes, then 36 bytes plus 28 zeros.
    std::memcpy(report + 1, frame.data() + at, std::min<size_t>(HID_REPORT_PAYLOAD, frame.size() - at));
    if (!device.Write(report)) return FALSE;
  }
  return TRUE;
}

BOOL CKTVCommand::IsHeadEarlyHexApply() {
  CSingleLock lock(&g_csSend, TRUE);
  const CSendData* head = m_queue.GetHead();
  // A retry count of 0 or 1 counts as early.
  return head && head->GetCommand() == ITEM_HEX_APPLY && head->GetRetryCount() < kEarlyAttempts;
}
