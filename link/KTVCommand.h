// The command engine: the queue of outgoing frames, the frame assembler and the reply dispatcher.
// Queue operations may be called from any thread (each takes g_csSend for its own duration).
// Receiving, dispatch and progress run on the one link thread that reads the processor; the
// receive state is reset by ClearQueue only while no link thread runs.
#pragma once

#include "model/SendData.h"
#include "link/DropLog.h"
#include "link/TransferView.h"
#include "platform/core/WinTypes.h"

#include <memory>
#include <vector>

class IHidDevice;

// Result of feeding received bytes to the assembler.
enum ReceiveResult : int {
  RECV_NONE = 0,          // no frame completed yet, or a frame failed its checks and was dropped
  RECV_DISPATCHED = 1,    // a verified frame was dispatched (the head frame is answered or kept as the reply says)
  RECV_REJECTED = 2,      // the processor rejected the head frame: it is rewound and stays queued; write it again
  RECV_REJECT_LIMIT = 3,  // a parameter frame rejected REJECT_LIMIT times, or a firmware step answered empty: give up
};

inline constexpr int REJECT_LIMIT = 3;
inline constexpr int RX_FRAME_SIZE = 400;   // the frame from its 0xEE sync byte on
inline constexpr int RX_HEADER_SIZE = 13;   // bytes from 0xEE up to the end of the length field, + checksum, end
inline constexpr int RX_MAX_PAYLOAD = RX_FRAME_SIZE - RX_HEADER_SIZE;

class CKTVCommand {
public:
  // Fills g_wChannelList with 1 to 250.
  CKTVCommand();
  virtual ~CKTVCommand();
  CKTVCommand(const CKTVCommand&) = delete;
  CKTVCommand& operator=(const CKTVCommand&) = delete;

  // Where the engine's messages go (the view), and the view's progress and status surfaces.
  // Set before the link thread starts.
  void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }
  void SetTransferView(ITransferView* view) { m_pTransferView = view; }
  // The window the channel-list reply tells (WM_CHANNEL_LIST_READ, sent); nothing sets it in the program.
  void SetListWnd(HWND hWnd) { m_hListWnd = hWnd; }
  // Event that, once set, abandons a WM_DEVICE_SETUP_READ the link thread is waiting on.
  void SetAbortEvent(HANDLE hEvent) { m_hAbortEvent = hEvent; }

  // Queue operations; any thread.
  void Enqueue(std::unique_ptr<CSendData> frame);
  int GetQueueCount();
  // How many frames were ever queued: equal at two moments, nothing was queued in between.
  WPARAM GetEnqueuedCount();
  // Whether a queued frame (sent and unanswered, or not yet sent) writes part of the live set.
  BOOL HoldsLiveSetWrites();
  // Whether a queued frame (sent and unanswered, or not yet sent) writes anything to the processor.
  BOOL HoldsWrites();
  // The head frame, null when empty. It stays valid until the link thread removes it.
  CSendData* GetHead();
  void PopHead();
  void ClearQueue();
  void RewindHead();
  // Marks the head rejected and counts the reject; the count, 0 when the queue is empty.
  int MarkHeadRejected();
  // For a head frame that reports its result: removes it on a reject, posts WM_WIFI_RESET_RESULT, 1.
  BOOL NotifyHeadResult(BOOL accepted);
  int GetHeadCommand();

  // Receiving; the link thread. Each zeroes the bytes it took from the caller's buffer.
  // A 65-byte HID input report (byte 0 the report id); count is the report length read.
  int ReceiveHidReport(BYTE* report, int count);
  // Bytes of a network receive.
  int ReceiveNetworkData(BYTE* buffer, int count);
  // One byte of the serial link.
  int ReceiveByte(BYTE byte);
  void ResetReceiveState();
  // The assembler of the older replies that carry the channel list, fed bytes 1 to 64 of a HID input
  // report (count the report's length). Frame: 5A 5A, the first entry's index, the entry count n,
  // n 16-bit entries (little-endian), the XOR of the index, count and entry bytes. A verified frame
  // writes its entries into g_wChannelList (those past entry 250 are dropped) and, once entry 250
  // is written, sends WM_CHANNEL_LIST_READ. Non-zero when a frame was dispatched. Link thread.
  int ReceiveListReport(const BYTE* report, int count);

  // USB writes outside the worker's transactions (KTVCommandUsb.cpp); the thread that owns the device.
  // WriteHeadReport writes the head frame's next report (bytes 1 to 64, report id 0): 1 written, 0 the
  // queue is empty or the frame was handed out whole, -1 the write failed. SendFrameReports writes a
  // frame copied off the queue whole, as the timer-driven delivery sends it: TRUE once every report
  // went out, FALSE at the first failed write.
  int WriteHeadReport(IHidDevice& device);
  BOOL SendFrameReports(IHidDevice& device, const std::vector<BYTE>& frame);
  // The head frame is the firmware step "HEXApply" on its first or second attempt (its retry count
  // below 2). Any thread.
  BOOL IsHeadEarlyHexApply();

  // The end of a network firmware update: "HEXEnd" has been written and no reply is awaited.
  void FinishUpdate();
  // The upgrade dialog's status line in the current language; nothing while g_bCommPaused is set.
  void ShowUpdateStatus(const char* zh, const char* en);

  // Replies whose channel, preset or item numbers were refused: nothing stored, the request left
  // unanswered. And frames dropped for announcing more payload than a frame can hold.
  int GetRefusedReplyCount() const { return static_cast<int>(m_refusedLog.GetTotal()); }
  CDropLog& RefusedReplyLog() { return m_refusedLog; }
  CDropLog& OversizeFrameLog() { return m_oversizeLog; }
  // Replies passed over because they answer no waiting frame (the head keeps waiting).
  int GetStrayReplyCount() const { return static_cast<int>(m_strayLog.GetTotal()); }
  CDropLog& StrayReplyLog() { return m_strayLog; }
  // The link has closed and its reading thread has stopped: each log writes what it has not yet counted.
  void FlushDropLogs();
  int GetFirmwareReplyCount() const { return m_nSum_Pos; }

private:
  BOOL HoldsFrameThat(bool (*test)(const CSendData&));
  // What the dispatcher needs of the head frame, read under g_csSend.
  struct HeadInfo {
    bool exists = false;
    int progressIndex = 0;
    int command = 0;
    BOOL lastOfRead = FALSE;
    BOOL lastOfWrite = FALSE;
    BOOL endsTransfer = FALSE;
    BOOL reportResult = FALSE;
  };

  int ParseBytes(const BYTE* data, int count);
  int FindSync(const BYTE* data, int count);
  int AppendBytes(const BYTE* data, int count);
  void ResetAssembly();
  int CmdCallback();
  bool VerifyFrame() const;
  int OnReject();
  int OnDataFrame();
  int OnEmptyReply();
  bool IsHandshakeAnswer() const;
  bool RefuseOutOfRange();
  void StoreInputBlock();
  void StoreOutputBlock();
  BYTE* BlockTarget(int blockType, int channel);
  void StoreSystemItem();
  void StoreSystemBytes(BYTE* target, int size);
  void StorePresetName();
  void StoreCurrentPreset();
  void StoreDeviceVersion();
  void StoreStatusData();
  bool RefuseReply(const char* what, int value);
  bool IsStrayReply();
  bool IsBlockReply() const;
  bool NamesPreset() const;
  int PassOverStrayReply();
  HeadInfo SnapshotHead();
  void UpDataPGRange(const HeadInfo& head);
  void FirmwareProgress(int step);
  void EndUpdate();
  void AnnounceUpdateEnd();
  void MoveUpdateBar(UpdateStep step);
  const BYTE* Payload() const { return m_byFrame + m_nReadPos; }
  void Post(UINT message, WPARAM wParam, LPARAM lParam);
  void Send(UINT message, WPARAM wParam, LPARAM lParam);

  int TakeListByte(BYTE byte);
  int DispatchChannelList();

  HWND m_hNotifyWnd = nullptr;
  HWND m_hListWnd = nullptr;
  ITransferView* m_pTransferView = nullptr;
  HANDLE m_hAbortEvent = nullptr;
  CSendDataQueue m_queue;
  WPARAM m_nEnqueued = 0;  // under g_csSend

  int m_nFrameLength = 0;
  BYTE m_byFrame[RX_FRAME_SIZE] = {};
  int m_nSyncCount = 0;
  int m_nRxCount = 0;
  BOOL m_bSynced = FALSE;

  int m_nReadPos = 0;
  int m_nPayloadLength = 0;
  int m_nCmd = 0;
  int m_nBlockType = 0;
  int m_nPreset = 0;
  int m_nItem = 0;
  int m_nPiece = 0;

  static constexpr int kListFrameMax = 4 + 2 * 255 + 1;
  BYTE m_byListFrame[kListFrameMax] = {};  // from the entry index on
  int m_nListCount = 0;
  int m_nListSyncCount = 0;

  BOOL m_bDataPhase = FALSE;
  int m_nSum_Pos = 0;
  CDropLog m_refusedLog{"replies naming no record"};
  CDropLog m_oversizeLog{"oversize frames"};
  CDropLog m_strayLog{"replies answering no waiting frame"};
};
