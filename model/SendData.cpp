/*
 * Defines the shared output report and how a frame is cut into HID reports.
 */
#include "model/SendData.h"

#include <algorithm>
#include <cstring>

BYTE g_byHidOutReport[HID_REPORT_SIZE];

BOOL CSendData::GetNextHidReport(BYTE* report65) {
  if (m_nSendOffset >= m_nLength || !m_pData) return FALSE;
  std::memset(report65, 0, HID_REPORT_SIZE);
  // A 100-byte frame gives 64 bytes, then 36 bytes and 28 zeros, then FALSE.
  const int n = std::min(HID_REPORT_PAYLOAD, m_nLength - m_nSendOffset);
  std::memcpy(report65 + 1, m_pData.get() + m_nSendOffset, static_cast<size_t>(n));
  m_nSendOffset += n;
  return TRUE;
}
