// One queued outgoing frame with its delivery attributes (CSendData), and the ordered queue of them
// (CSendDataQueue). A frame is touched by its builder until appended, then by the link thread; the
// user-interface thread reaches queued frames only through the command engine's queue operations.
#pragma once

#include "platform/core/WinTypes.h"

#include <deque>
#include <memory>

inline constexpr int HID_REPORT_SIZE = 65;
inline constexpr int HID_REPORT_PAYLOAD = 64;

// The shared HID output report: byte 0 the report id (0), bytes 1 to 64 frame bytes. Used only by
// the thread that runs the USB transactions.
extern BYTE g_byHidOutReport[HID_REPORT_SIZE];

class CSendData {
public:
  CSendData() = default;
  virtual ~CSendData() = default;
  CSendData(const CSendData&) = delete;
  CSendData& operator=(const CSendData&) = delete;

  // Takes ownership of the frame bytes.
  void SetData(std::unique_ptr<BYTE[]> data) { m_pData = std::move(data); }
  const BYTE* GetData() const { return m_pData.get(); }
  void SetLength(int length) { m_nLength = length; }
  int GetLength() const { return m_nLength; }

  void SetRetryCount(int n) { m_nRetry = n; }
  int GetRetryCount() const { return m_nRetry; }
  void SetHasMore(BOOL b) { m_bHasMore = b; }
  // The mark of the dormant poll steps while a link is open; otherwise whether bytes are left to hand out.
  BOOL HasMore(BOOL linkOpen) const { return linkOpen ? m_bHasMore : m_nSendOffset < m_nLength; }
  void SetShowProgress(BOOL b) { m_bShowProgress = b; }
  BOOL GetShowProgress() const { return m_bShowProgress; }
  void SetProgressIndex(int n) { m_nProgressIndex = n; }
  int GetProgressIndex() const { return m_nProgressIndex; }
  void SetLastOfReadBatch(BOOL b) { m_bLastOfReadBatch = b; }
  BOOL IsLastOfReadBatch() const { return m_bLastOfReadBatch; }
  void SetLastOfWriteBatch(BOOL b) { m_bLastOfWriteBatch = b; }
  BOOL IsLastOfWriteBatch() const { return m_bLastOfWriteBatch; }
  void SetSkip(BOOL b) { m_bSkip = b; }
  BOOL GetSkip() const { return m_bSkip; }
  void SetDelayed(BOOL b) { m_bDelayed = b; }
  BOOL GetDelayed() const { return m_bDelayed; }
  // Firmware step of the frame (54 to 60, 255); 0 for parameter frames.
  void SetCommand(int step) { m_nCommand = step; }
  int GetCommand() const { return m_nCommand; }
  void SetEndsTransfer(BOOL b) { m_bEndsTransfer = b; }
  BOOL GetEndsTransfer() const { return m_bEndsTransfer; }
  // Long reply wait and a reported result: the Wi-Fi module reset.
  void SetReportResult(BOOL b) { m_bReportResult = b; }
  BOOL GetReportResult() const { return m_bReportResult; }
  void SetRejected(BOOL b) { m_bRejected = b; }
  BOOL IsRejected() const { return m_bRejected; }
  // Rejects the processor has answered to this frame; the engine gives up at a limit.
  int AddReject() { m_bRejected = TRUE; return ++m_nRejectCount; }
  int GetRejectCount() const { return m_nRejectCount; }

  // Fills g_byHidOutReport with the next 64 frame bytes (zero-filled behind the end); FALSE when
  // the whole frame has been handed out (the report is then left untouched).
  BOOL GetNextHidReport() { return GetNextHidReport(g_byHidOutReport); }
  BOOL GetNextHidReport(BYTE* report65);
  // Hands the frame out again from its first byte.
  void Rewind() { m_nSendOffset = 0; }
  int GetSendOffset() const { return m_nSendOffset; }

private:
  std::unique_ptr<BYTE[]> m_pData;
  int m_nLength = 0;
  int m_nRetry = 0;
  BOOL m_bHasMore = TRUE;
  BOOL m_bShowProgress = FALSE;
  int m_nProgressIndex = 0;
  BOOL m_bLastOfReadBatch = FALSE;
  BOOL m_bLastOfWriteBatch = FALSE;
  int m_nSendOffset = 0;
  BOOL m_bSkip = FALSE;
  BOOL m_bDelayed = FALSE;
  int m_nCommand = 0;
  BOOL m_bEndsTransfer = FALSE;
  BOOL m_bReportResult = FALSE;
  BOOL m_bRejected = FALSE;
  int m_nRejectCount = 0;
};

// The queued frames, head (index 0) first. It owns them: removing or clearing frees them. Not
// locked itself: only the command engine uses it, under g_csSend.
class CSendDataQueue {
public:
  void Append(std::unique_ptr<CSendData> frame) { m_frames.push_back(std::move(frame)); }
  int GetCount() const { return static_cast<int>(m_frames.size()); }
  bool IsEmpty() const { return m_frames.empty(); }
  CSendData* GetHead() const { return m_frames.empty() ? nullptr : m_frames.front().get(); }
  CSendData* GetAt(int i) const { return m_frames.at(static_cast<size_t>(i)).get(); }
  void RemoveHead() {
    if (!m_frames.empty()) m_frames.pop_front();
  }
  void RemoveAll() { m_frames.clear(); }

private:
  std::deque<std::unique_ptr<CSendData>> m_frames;
};
