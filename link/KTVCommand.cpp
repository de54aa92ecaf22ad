#include "link/KTVCommand.h"

#include "model/FramePacket.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/core/MessageTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Positions within the assembled frame, which starts at the 0xEE sync byte (frame byte 3).
constexpr int kRxShift = FRAME_SYNC_COUNT - 1;
constexpr int kRxCommand = FRAME_COMMAND - kRxShift;
constexpr int kRxPreset = FRAME_PRESET - kRxShift;
constexpr int kRxBlock = FRAME_BLOCK - kRxShift;
constexpr int kRxChannel = FRAME_CHANNEL - kRxShift;
constexpr int kRxPiece = FRAME_PIECE - kRxShift;
constexpr int kRxLength = FRAME_LENGTH - kRxShift;
constexpr int kRxPayload = FRAME_HEADER_SIZE - kRxShift;
static_assert(kRxPayload + 2 == RX_HEADER_SIZE);

// g_byCommState fields the serial link reads.
constexpr int kStateFrameComplete = 1;
constexpr int kStateResend = 5;
constexpr int kStateSyncSeen = 10;

constexpr int kNameStoredChars = 13;
constexpr int kNameCopiedFromPreset = 15;
constexpr int kSystemItemBytes = 8;
constexpr int kBadFrame = -1;
constexpr BYTE kListSync = 0x5A;  // not consumed: the search goes on in the rest of the chunk

const char kTextBegin[] = "固件更新开始 请勿中断";
const char kTextBeginEn[] = "Firmware update begins Do not interrupt";
const char kTextProgramming[] = "数据传输中 请勿中断";
const char kTextProgrammingEn[] = "Programming Do not interrupt";
const char kTextDone[] = "更新完成";
const char kTextDoneEn[] = "Update successfully";

// Copies at most `size` payload bytes; the rest of the target keeps its bytes.
void CopyClipped(BYTE* target, int size, const BYTE* payload, int length) {
  std::memcpy(target, payload, static_cast<size_t>(std::clamp(length, 0, size)));
}

}  // namespace

CKTVCommand::CKTVCommand() {
  for (int i = 0; i < CHANNEL_LIST_SIZE; ++i) g_wChannelList[i] = static_cast<unsigned short>(i + 1);
}

CKTVCommand::~CKTVCommand() = default;

void CKTVCommand::Enqueue(std::unique_ptr<CSendData> frame) {
  if (!frame) return;
  CSingleLock lock(&g_csSend, TRUE);
  m_queue.Append(std::move(frame));
  ++m_nEnqueued;
}

WPARAM CKTVCommand::GetEnqueuedCount() {
  CSingleLock lock(&g_csSend, TRUE);
  return m_nEnqueued;
}

int CKTVCommand::GetQueueCount() {
  CSingleLock lock(&g_csSend, TRUE);
  return m_queue.GetCount();
}

BOOL CKTVCommand::HoldsLiveSetWrites() { return HoldsFrameThat(&WritesLiveSet); }

BOOL CKTVCommand::HoldsWrites() { return HoldsFrameThat(&IsWrite); }

BOOL CKTVCommand::HoldsFrameThat(bool (*test)(const CSendData&)) {
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < m_queue.GetCount(); ++i)
    if (test(*m_queue.GetAt(i))) return TRUE;
  return FALSE;
}

CSendData* CKTVCommand::GetHead() {
  CSingleLock lock(&g_csSend, TRUE);
  return m_queue.GetHead();
}

void CKTVCommand::PopHead() {
  CSingleLock lock(&g_csSend, TRUE);
  if (m_queue.IsEmpty()) return;
  m_queue.RemoveHead();
  ClearCommFlagArray();
  g_nFlag[FLAG_SERIAL_FRAME] = 0;
}

void CKTVCommand::ClearQueue() {
  CSingleLock lock(&g_csSend, TRUE);
  m_queue.RemoveAll();
  ResetReceiveState();
}

void CKTVCommand::RewindHead() {
  CSingleLock lock(&g_csSend, TRUE);
  if (CSendData* head = m_queue.GetHead()) head->Rewind();
}

int CKTVCommand::MarkHeadRejected() {
  CSingleLock lock(&g_csSend, TRUE);
  CSendData* head = m_queue.GetHead();
  return head ? head->AddReject() : 0;
}

BOOL CKTVCommand::NotifyHeadResult(BOOL accepted) {
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData* head = m_queue.GetHead();
    if (!head || !head->GetReportResult()) return FALSE;
    if (!accepted) PopHead();
  }
  Post(WM_WIFI_RESET_RESULT, 0, accepted ? 1 : 0);
  return TRUE;
}

int CKTVCommand::GetHeadCommand() {
  CSingleLock lock(&g_csSend, TRUE);
  CSendData* head = m_queue.GetHead();
  return head ? head->GetCommand() : 0;
}

int CKTVCommand::ReceiveHidReport(BYTE* report, int count) {
  const int n = std::clamp(count - 1, 0, HID_REPORT_PAYLOAD);
  const int result = ParseBytes(report + 1, n);
  std::memset(report + 1, 0, static_cast<size_t>(n));
  return result;
}

int CKTVCommand::ReceiveNetworkData(BYTE* buffer, int count) {
  if (count <= 0) return RECV_NONE;
  const int result = ParseBytes(buffer, count);
  std::memset(buffer, 0, static_cast<size_t>(count));
  return result;
}

int CKTVCommand::ReceiveByte(BYTE byte) { return ParseBytes(&byte, 1); }

int CKTVCommand::ReceiveListReport(const BYTE* report, int count) {
  const int n = std::clamp(count - 1, 0, HID_REPORT_PAYLOAD);
  int dispatched = 0;
  for (int i = 1; i <= n; ++i) dispatched |= TakeListByte(report[i]);
  return dispatched;
}

// Two 0x5A bytes start a frame; its index and count bytes give its length.
int CKTVCommand::TakeListByte(BYTE byte) {
  if (m_nListSyncCount < 2) {
    m_nListSyncCount = byte == kListSync ? m_nListSyncCount + 1 : 0;
    m_nListCount = 0;
    return 0;
  }
  m_byListFrame[m_nListCount++] = byte;
  if (m_nListCount < 2 || m_nListCount < 2 + 2 * m_byListFrame[1] + 1) return 0;
  m_nListSyncCount = 0;
  return DispatchChannelList();
}

int CKTVCommand::DispatchChannelList() {
  const int entries = m_byListFrame[1];
  BYTE x = 0;
  for (int i = 0; i < 2 + 2 * entries; ++i) x ^= m_byListFrame[i];
  if (x != m_byListFrame[2 + 2 * entries]) return 0;
  bool lastWritten = false;
  for (int i = 0; i < entries; ++i) {
    const int index = m_byListFrame[0] + i;
    if (index >= CHANNEL_LIST_SIZE) break;
    g_wChannelList[index] = static_cast<unsigned short>(GetLEU16(m_byListFrame + 2 + 2 * i));
    lastWritten = index == CHANNEL_LIST_SIZE - 1;
  }
  if (lastWritten && m_hListWnd) SendMessageAbortable(m_hListWnd, WM_CHANNEL_LIST_READ, 0, 0, m_hAbortEvent, nullptr);
  return 1;
}

void CKTVCommand::FlushDropLogs() {
  for (CDropLog* log : {&m_refusedLog, &m_oversizeLog, &m_strayLog}) log->Flush();
}

void CKTVCommand::ResetReceiveState() {
  ResetAssembly();
  m_nSyncCount = 0;
  std::memset(m_byFrame, 0, 300);
}

void CKTVCommand::ResetAssembly() {
  m_nRxCount = 0;
  m_nFrameLength = 0;
  m_bSynced = FALSE;
}

// Bytes behind a dispatched frame in the same chunk are dropped: one reply answers one request.
// A frame that fails its checks is dropped and the search goes on in the rest of the chunk.
int CKTVCommand::ParseBytes(const BYTE* data, int count) {
  int pos = 0;
  while (pos < count) {
    if (!m_bSynced) {
      pos += FindSync(data + pos, count - pos);
      if (!m_bSynced) return RECV_NONE;
    }
    pos += AppendBytes(data + pos, count - pos);
    if (m_nRxCount < RX_HEADER_SIZE) continue;
    const int payloadLength = GetLEU16(m_byFrame + kRxLength);
    if (payloadLength > RX_MAX_PAYLOAD) {
      m_oversizeLog.Count("announcing " + std::to_string(payloadLength) + " payload bytes");
      ResetAssembly();
      continue;
    }
    m_nFrameLength = payloadLength + RX_HEADER_SIZE;
    if (m_nRxCount < m_nFrameLength) continue;
    g_byCommState[kStateFrameComplete] = 1;
    const int result = CmdCallback();
    if (result != kBadFrame) return result;
  }
  return RECV_NONE;
}

// Scans for 89 89 89 EE; returns the bytes consumed. The 0xEE byte is the frame's first byte and is
// left for AppendBytes. A sync count carries over into the next chunk.
int CKTVCommand::FindSync(const BYTE* data, int count) {
  for (int i = 0; i < count; ++i) {
    if (data[i] == FRAME_SYNC) {
      ++m_nSyncCount;
      PutLE16(g_byCommState + kStateSyncSeen, 1);
    } else if (data[i] == FRAME_SYNC_LAST && m_nSyncCount == FRAME_SYNC_COUNT - 1) {
      m_nSyncCount = 0;
      m_bSynced = TRUE;
      return i;
    } else {
      m_nSyncCount = 0;
    }
  }
  return count;
}

// Appends what the frame still needs: its header first, then the rest of its announced length.
int CKTVCommand::AppendBytes(const BYTE* data, int count) {
  const int wanted = (m_nRxCount < RX_HEADER_SIZE ? RX_HEADER_SIZE : m_nFrameLength) - m_nRxCount;
  const int n = std::min(std::min(wanted, count), RX_FRAME_SIZE - m_nRxCount);
  std::memcpy(m_byFrame + m_nRxCount, data, static_cast<size_t>(n));
  m_nRxCount += n;
  return n;
}

bool CKTVCommand::VerifyFrame() const {
  if (m_byFrame[m_nFrameLength - 1] != FRAME_END) return false;
  BYTE x = 0;
  for (int i = 1; i <= m_nFrameLength - 3; ++i) x ^= m_byFrame[i];
  return x == m_byFrame[m_nFrameLength - 2];
}

int CKTVCommand::CmdCallback() {
  if (!VerifyFrame()) {
    ResetAssembly();
    g_byCommState[kStateResend] = 1;
    return kBadFrame;
  }
  m_nCmd = m_byFrame[kRxCommand];
  m_nPreset = m_byFrame[kRxPreset];
  m_nBlockType = m_byFrame[kRxBlock];
  m_nItem = m_byFrame[kRxChannel];
  m_nPiece = m_byFrame[kRxPiece];
  m_nPayloadLength = GetLEU16(m_byFrame + kRxLength);
  m_nReadPos = kRxPayload;
  ResetAssembly();
  switch (m_nCmd) {
  case CMD_ACK:
    if (IsStrayReply()) return PassOverStrayReply();
    UpDataPGRange(SnapshotHead());
    NotifyHeadResult(TRUE);
    PopHead();
    return RECV_DISPATCHED;
  case CMD_REJECT:
    return OnReject();
  case CMD_DATA:
    return OnDataFrame();
  default:
    return RECV_NONE;
  }
}

// A reject moves no progress. A frame that reports its result is answered and removed; any
// other is rewound and sent again, a parameter frame up to REJECT_LIMIT rejects. A rejected firmware
// step is left to the update's own rules (the erase request goes again up to its attempt limit,
// any other step ends the update), so the engine never gives it up by its count of rejects.
int CKTVCommand::OnReject() {
  ResetReceiveState();
  if (NotifyHeadResult(FALSE)) return RECV_DISPATCHED;
  CSingleLock lock(&g_csSend, TRUE);
  if (m_queue.IsEmpty()) return RECV_REJECTED;
  RewindHead();
  const int rejects = MarkHeadRejected();
  if (GetHeadCommand() != 0) return RECV_REJECTED;
  return rejects >= REJECT_LIMIT ? RECV_REJECT_LIMIT : RECV_REJECTED;
}

// An empty payload answers a request this firmware does not know. A firmware step answered so cannot
// go on: the reply gives the step up as a last reject does, so the update ends as failed at once; any
// other request stops the parameter link and asks for a firmware update.
int CKTVCommand::OnEmptyReply() {
  if (GetHeadCommand() != 0) return RECV_REJECT_LIMIT;
  g_bCommStopped = 1;
  Post(WM_FIRMWARE_OUTDATED, 0, 0);
  return RECV_DISPATCHED;
}

bool CKTVCommand::IsHandshakeAnswer() const {
  return m_nBlockType == BLOCK_SYSTEM && m_nItem == ITEM_HANDSHAKE && m_nPayloadLength == 1 &&
         Payload()[0] == 0;
}

int CKTVCommand::OnDataFrame() {
  if (g_nFlag[FLAG_HANDSHAKE_WAIT]) {
    if (!IsHandshakeAnswer()) return RECV_DISPATCHED;
    UpDataPGRange(SnapshotHead());
    PopHead();
    g_nFlag[FLAG_HANDSHAKE_WAIT] = 0;
    return RECV_DISPATCHED;
  }
  if (m_nPayloadLength == 0) return OnEmptyReply();
  const bool stored = m_nBlockType == BLOCK_MIC || m_nBlockType == BLOCK_EFFECT ||
                      m_nBlockType == BLOCK_INPUT || m_nBlockType == BLOCK_OUTPUT ||
                      m_nBlockType == BLOCK_SYSTEM;
  if (!stored) return RECV_DISPATCHED;
  if (IsStrayReply()) return PassOverStrayReply();
  // A reply naming no record answers nothing: its request stays at the head, so the link's own
  // failure path (resend, then link lost) runs instead of a read-back ending on the old record.
  if (RefuseOutOfRange()) return kBadFrame;
  UpDataPGRange(SnapshotHead());
  if (m_nBlockType == BLOCK_INPUT) StoreInputBlock();
  if (m_nBlockType == BLOCK_OUTPUT) StoreOutputBlock();
  if (m_nBlockType == BLOCK_SYSTEM) StoreSystemItem();
  PopHead();
  return RECV_DISPATCHED;
}

// A reply that cannot answer the read request waiting at the head: an acknowledge (a read is
// answered by its data), or data that differs from the request in a field saying which record it
// fills: the block and item (channel), the preset of a block or name, and for a block the kind of
// read (a whole-block read of the preset, or a recall answered from the live set). Such a reply is a
// late or second answer to a frame already done, e.g. a write acknowledged twice after a resend, or
// one a confused processor sent; taking the read with it would lose the read's own reply and shift
// every later answer onto the wrong request, so a read-back would end a block early, a block marked
// for another preset would fill that preset's record, and a block of the other kind would fill the
// live set for a stored preset's read (or a stored preset for a recall) and end a transfer that
// was not asked. Replies to writes and firmware steps are taken as they come (the processor answers
// those in more than one form), and so is the acknowledge of the handshake, as is any reply while
// the queue is empty.
bool CKTVCommand::IsStrayReply() {
  if (g_nFlag[FLAG_HANDSHAKE_WAIT]) return false;
  CSingleLock lock(&g_csSend, TRUE);
  const CSendData* head = m_queue.GetHead();
  if (!head || !head->GetData() || head->GetLength() < FRAME_HEADER_SIZE) return false;
  const BYTE* request = head->GetData();
  if (request[FRAME_COMMAND] != CMD_READ) return false;
  if (m_nCmd == CMD_ACK) return true;
  if (request[FRAME_BLOCK] != m_nBlockType || request[FRAME_CHANNEL] != m_nItem) return true;
  if (NamesPreset() && request[FRAME_PRESET] != m_nPreset) return true;
  return IsBlockReply() && (request[FRAME_PIECE] == PIECE_WHOLE_BLOCK) != (m_nPiece == PIECE_WHOLE_BLOCK);
}

bool CKTVCommand::IsBlockReply() const { return m_nBlockType == BLOCK_INPUT || m_nBlockType == BLOCK_OUTPUT; }

// The reply's preset byte names the record it fills: a block of a channel, or a preset's name.
bool CKTVCommand::NamesPreset() const {
  return IsBlockReply() || (m_nBlockType == BLOCK_SYSTEM && m_nItem == ITEM_PRESET_NAME);
}

// Nothing is stored or told; the search goes on behind the frame, where the head's reply may follow.
int CKTVCommand::PassOverStrayReply() {
  m_strayLog.Count("command " + std::to_string(m_nCmd) + " (block " + std::to_string(m_nBlockType) + ", item " +
                   std::to_string(m_nItem) + ", preset " + std::to_string(m_nPreset) + ", piece " +
                   std::to_string(m_nPiece) + ")");
  return kBadFrame;
}

bool CKTVCommand::RefuseReply(const char* what, int value) {
  m_refusedLog.Count(std::string(what) + " " + std::to_string(value) + " (block " + std::to_string(m_nBlockType) +
                     ", item " + std::to_string(m_nItem) + ")");
  return true;
}

// True, counted and logged, when a data reply names a channel, preset or current preset that the
// images do not have.
bool CKTVCommand::RefuseOutOfRange() {
  const int channels = m_nBlockType == BLOCK_INPUT ? INPUT_CHANNELS : OUTPUT_CHANNELS;
  if (IsBlockReply() && m_nItem >= channels) return RefuseReply("channel", m_nItem);
  if (NamesPreset() && m_nPreset >= PRESET_COUNT) return RefuseReply("preset", m_nPreset);
  const bool current = m_nBlockType == BLOCK_SYSTEM && m_nItem == ITEM_CUR_PRESET;
  if (current && Payload()[0] >= PRESET_COUNT) return RefuseReply("current preset", Payload()[0]);
  return false;
}

// The record a block reply fills: a stored preset for a whole-block read of it, otherwise the
// live set (whole-block read of preset 0, or the answer to a recall). The numbers were checked.
BYTE* CKTVCommand::BlockTarget(int blockType, int channel) {
  const bool stored = m_nPiece == PIECE_WHOLE_BLOCK && m_nPreset != 0;
  return ImageBlock(stored ? g_Preset[m_nPreset] : g_CurImage, blockType, channel);
}

void CKTVCommand::StoreInputBlock() {
  CSingleLock lock(&g_csSend, TRUE);
  CopyClipped(BlockTarget(BLOCK_INPUT, m_nItem), INPUT_CHANNEL_RECORD::SIZE, Payload(), m_nPayloadLength);
}

void CKTVCommand::StoreOutputBlock() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    CopyClipped(BlockTarget(BLOCK_OUTPUT, m_nItem), OUTPUT_CHANNEL_RECORD::SIZE, Payload(), m_nPayloadLength);
  }
  if (m_nItem != OUTPUT_CHANNELS - 1) return;
  if (m_nPiece != PIECE_WHOLE_BLOCK) {
    Post(WM_DEVICE_BLOCKS_READ, static_cast<WPARAM>(m_nPreset), 0);
  } else if (m_nPreset == 0) {
    Post(WM_DEVICE_BLOCKS_READ, 0, 0);
  } else if (m_nPreset == PRESET_COUNT - 1) {
    Post(WM_ALL_PRESETS_READ, static_cast<WPARAM>(m_nPreset), 0);
  }
}

void CKTVCommand::StoreSystemBytes(BYTE* target, int size) {
  CSingleLock lock(&g_csSend, TRUE);
  CopyClipped(target, size, Payload(), m_nPayloadLength);
}

void CKTVCommand::StoreSystemItem() {
  switch (m_nItem) {
  case ITEM_PRESET_NAME: StorePresetName(); break;
  case ITEM_SOURCE_SET:
    StoreSystemBytes(g_byPcSourceSet, PC_SOURCE_SET_SIZE);
    Post(WM_SOURCE_SET_READ, 0, 0);
    break;
  case ITEM_STATUS: StoreStatusData(); break;
  case ITEM_VERSION: StoreDeviceVersion(); break;
  case ITEM_SYSTEM_DATA: StoreSystemBytes(g_bySystemData, SYSTEM_DATA_SIZE); break;
  case ITEM_SPK_TYPE_LOW:
    StoreSystemBytes(g_bySystemSpkType, kSystemItemBytes);
    Send(WM_DEVICE_SETUP_READ, 0, 0);
    break;
  case ITEM_SPK_TYPE_HIGH:
    StoreSystemBytes(g_bySystemSpkType + kSystemItemBytes, kSystemItemBytes);
    Send(WM_DEVICE_SETUP_READ, 1, 0);
    break;
  case ITEM_CUR_PRESET: StoreCurrentPreset(); break;
  case ITEM_SOUND_FIELD:
    StoreSystemBytes(g_bySoundDelayField, SOUND_DELAY_FIELD_SIZE);
    Post(WM_DEVICE_SETUP_READ, 0, 0);
    break;
  default: break;
  }
}

// Up to 13 characters into the name field, zero-filled through byte 14; byte 15 keeps its value.
void CKTVCommand::StorePresetName() {
  CSingleLock lock(&g_csSend, TRUE);
  BYTE* name = m_nPreset == 0 ? g_CurImage.byName : g_Preset[m_nPreset].byName;
  std::memset(name, 0, PRESET_NAME_SIZE - 1);
  CopyClipped(name, kNameStoredChars, Payload(), m_nPayloadLength);
}

// The live name read before this item is the processor's own and stays; only a processor that keeps
// none gets the stored preset's name, so the name written back after the read-back changes nothing.
void CKTVCommand::StoreCurrentPreset() {
  const int n = Payload()[0];
  CSingleLock lock(&g_csSend, TRUE);
  const bool nameless = g_CurImage.byName[0] == 0;
  if (n > 0 && nameless) std::memcpy(g_CurImage.byName, g_Preset[n].byName, kNameCopiedFromPreset);
  g_byCurPreset[0] = static_cast<BYTE>(n);
}

void CKTVCommand::StoreDeviceVersion() {
  ::StoreDeviceVersion(Payload(), m_nPayloadLength);
  Post(WM_DEVICE_VERSION, 0, 0);
}

// Written under g_csSend, as the view takes it (DeviceStatusNow) when the message comes.
void CKTVCommand::StoreStatusData() {
  const int n = std::min(m_nPayloadLength, DEV_STATUS_COUNT);
  {
    CSingleLock lock(&g_csSend, TRUE);
    for (int i = 0; i < n; ++i) g_nDevStatus[i] = Payload()[i];
  }
  Post(WM_DEVICE_STATUS, 0, n);
}

CKTVCommand::HeadInfo CKTVCommand::SnapshotHead() {
  CSingleLock lock(&g_csSend, TRUE);
  HeadInfo info;
  const CSendData* head = m_queue.GetHead();
  if (!head) return info;
  info.exists = true;
  info.progressIndex = head->GetProgressIndex();
  info.command = head->GetCommand();
  info.lastOfRead = head->IsLastOfReadBatch();
  info.lastOfWrite = head->IsLastOfWriteBatch();
  info.endsTransfer = head->GetEndsTransfer();
  info.reportResult = head->GetReportResult();
  return info;
}

// Progress for an answered head frame.
void CKTVCommand::UpDataPGRange(const HeadInfo& head) {
  if (!head.exists) return;
  if (head.endsTransfer) {
    Post(WM_TRANSFER_DONE, 0, TRANSFER_DONE_END_FRAME);
    return;
  }
  if (head.progressIndex == 0) return;
  if (head.command != 0) {
    FirmwareProgress(head.command);
    return;
  }
  if (m_pTransferView) m_pTransferView->SetTransferPos(head.progressIndex);
  if (head.lastOfWrite) Post(WM_TRANSFER_DONE, 0, TRANSFER_DONE_WRITE);
  if (head.lastOfRead) Post(WM_TRANSFER_DONE, 0, TRANSFER_DONE_READ);
}

void CKTVCommand::FirmwareProgress(int step) {
  UpdateStep move = UpdateStep::Forward;
  switch (step) {
  case ITEM_HEX_APPLY:
    m_bDataPhase = FALSE;
    ShowUpdateStatus(kTextBegin, kTextBeginEn);
    break;
  case ITEM_HEX_START:
    m_bDataPhase = FALSE;
    break;
  case ITEM_HEX_DATA:
    if (m_bDataPhase) break;
    ShowUpdateStatus(kTextProgramming, kTextProgrammingEn);
    move = UpdateStep::ShortOfEnd;
    m_bDataPhase = TRUE;
    break;
  case ITEM_HEX_END:
    EndUpdate();
    move = UpdateStep::ToEnd;
    break;
  case ITEM_DSP_REQUEST_INFO:
    ShowUpdateStatus(kTextProgramming, kTextProgrammingEn);
    m_bDataPhase = TRUE;
    break;
  case ITEM_DSP_DATA:
    ShowUpdateStatus(kTextProgramming, kTextProgrammingEn);
    move = UpdateStep::ShortOfEnd;
    m_bDataPhase = TRUE;
    break;
  case ITEM_DSP_DONE:
    if (!g_nFlag[FLAG_HAS_MCU_IMAGE]) {
      AnnounceUpdateEnd();
      move = UpdateStep::ToEnd;
    }
    m_bDataPhase = FALSE;
    break;
  default:
    break;
  }
  ++m_nSum_Pos;
  MoveUpdateBar(move);
}

// The update has ended: final text, phase over, firmware transactions stop, the view is told.
void CKTVCommand::EndUpdate() {
  m_bDataPhase = FALSE;
  g_bUpdateHalted = 1;
  AnnounceUpdateEnd();
}

// Every end of an update tells it here: "HEXEnd" answered or finished, and item 60 answered for a
// file without a controller image. The view is told the update is over before the status line says
// so: a Quit pressed on seeing the text then finds the update ended, never the question about
// breaking off a running update.
void CKTVCommand::AnnounceUpdateEnd() {
  Post(WM_UPDATE_FINISHED, 0, UPDATE_FINISHED_CODE);
  ShowUpdateStatus(kTextDone, kTextDoneEn);
}

void CKTVCommand::FinishUpdate() {
  EndUpdate();
  MoveUpdateBar(UpdateStep::ToEnd);
  PopHead();
}

void CKTVCommand::MoveUpdateBar(UpdateStep step) {
  if (m_pTransferView && !g_bCommPaused) m_pTransferView->StepUpdate(step);
}

void CKTVCommand::ShowUpdateStatus(const char* zh, const char* en) {
  if (m_pTransferView && !g_bCommPaused) m_pTransferView->SetUpdateStatus(g_nLanguage ? zh : en);
}

void CKTVCommand::Post(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hNotifyWnd) PostMessage(m_hNotifyWnd, message, wParam, lParam);
}

void CKTVCommand::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hNotifyWnd) SendMessageAbortable(m_hNotifyWnd, message, wParam, lParam, m_hAbortEvent, nullptr);
}
