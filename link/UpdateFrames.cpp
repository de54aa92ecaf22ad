/*
 * Cuts the loaded images into queued update frames: a burst frame, then the signal-processor
 * apply, request, data and end steps, then the controller apply, start, data and end steps. Each
 * AppendNextFrames call adds at most one data chunk, together with any header frames its step
 * still owes, and advances m_nDspStep or m_nMcuStep. The caller therefore calls it again, under
 * g_csSend, each time its queue empties. Progress indexes come from the queue count, and HEXEnd's
 * index becomes the popup's upper bound.
 */
#include "link/UpdateFile.h"

#include "link/KTVCommand.h"
#include "link/LinkHost.h"
#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFirstFramePayload = 48;
constexpr BYTE kBurstOdd = 0x43;
constexpr BYTE kBurstEven = 0x11;
constexpr int kRequestPayload = 16;  // "HEXApply" and "IAP_DSP_REQUEST_INFO": zeros
constexpr int kDspOffsetBytes = 4;
constexpr int kDspFramePayload = kDspOffsetBytes + UPDATE_DSP_CHUNK;
constexpr BYTE kMcuFill = 0xFF;

// Little-endian, so offset 0x1234 is written as 34 12 00 00.
void PutLE32(BYTE* p, size_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(value >> (8 * i));
}

FRAME_FIELDS UpdateFields(int item, int length) {
  FRAME_FIELDS f;
  f.command = CMD_WRITE;
  f.blockType = BLOCK_SYSTEM;
  f.channel = static_cast<BYTE>(item);
  f.payloadLength = length;
  return f;
}

}  // namespace

int CUpdateFile::AppendStep(CKTVCommand& command, int item, const BYTE* payload, int length) {
  std::unique_ptr<CSendData> frame = BuildFrame(UpdateFields(item, length), payload);
  // With 3 frames queued, the new frame carries 4. HEXEnd repeats the previous frame's index
  // instead of taking its own.
  if (item != ITEM_HEX_END) m_nLastIndex = command.GetQueueCount() + 1;
  frame->SetCommand(item);
  frame->SetProgressIndex(m_nLastIndex);
  command.Enqueue(std::move(frame));
  return m_nLastIndex;
}

int CUpdateFile::AppendNextFrames(CKTVCommand& command) {
  // The first frame goes out on a call of its own; the next call starts the image sequences.
  if (m_bFirstFramePending) {
    BuildFirstUpdateFrame(command);
    m_bFirstFramePending = false;
    return 0;
  }
  // The whole signal-processor image is queued before any controller frame.
  if (DspBytesLeft() > 0) return BuildDspUpdateFrames(command);
  if (McuBytesLeft() > 0) return BuildMcuUpdateFrames(command);
  return 0;
}

// The link sends the burst in its place; the frame itself is never written.
void CUpdateFile::BuildFirstUpdateFrame(CKTVCommand& command) {
  BYTE payload[kFirstFramePayload];
  // The 48 bytes alternate 0x43, 0x11, 0x43, and so on.
  for (int i = 0; i < kFirstFramePayload; ++i) payload[i] = i % 2 == 0 ? kBurstOdd : kBurstEven;
  std::unique_ptr<CSendData> frame = BuildFrame(UpdateFields(ITEM_FIRMWARE_FIRST, kFirstFramePayload), payload);
  // This frame is built without AppendStep, so it carries no progress index and leaves
  // m_nLastIndex unchanged.
  frame->SetCommand(ITEM_FIRMWARE_FIRST);
  command.Enqueue(std::move(frame));
}

int CUpdateFile::BuildDspUpdateFrames(CKTVCommand& command) {
  static const BYTE kZeros[kRequestPayload] = {};
  if (m_nDspStep == DSP_APPLY) {
    AppendStep(command, ITEM_HEX_APPLY, kZeros, kRequestPayload);
    AppendStep(command, ITEM_DSP_REQUEST_INFO, kZeros, kRequestPayload);
    m_nDspStep = DSP_DATA;
  }
  if (m_nDspStep == DSP_DATA) {
    // Decided before the chunk moves the offset. A 0x3FFFF-byte image gives 5957 full chunks, so
    // the last chunk holds 262143 - 262108 = 35 bytes.
    const bool last = DspBytesLeft() <= static_cast<size_t>(UPDATE_DSP_CHUNK);
    AppendDspChunk(command);
    // When a controller image follows, no HEXEnd is sent here; the single checksum frame closes
    // the controller sequence.
    if (last) m_nDspStep = McuBytesLeft() > 0 ? DSP_MCU_FOLLOWS : DSP_END;
  }
  if (m_nDspStep != DSP_END) return 0;
  const int upper = AppendStep(command, ITEM_HEX_END, &m_byMcuChecksum, 1);
  m_nDspStep = DSP_DONE;
  return upper;
}

// The last chunk is zero-filled behind the image's end.
void CUpdateFile::AppendDspChunk(CKTVCommand& command) {
  BYTE payload[kDspFramePayload] = {};
  // The offset before this chunk, so frames carry 0, 44, 88 and so on.
  PutLE32(payload, m_nDspOffset);
  const size_t n = std::min(DspBytesLeft(), static_cast<size_t>(UPDATE_DSP_CHUNK));
  std::memcpy(payload + kDspOffsetBytes, m_arrDspImage.data() + m_nDspOffset, n);
  AppendStep(command, ITEM_DSP_DATA, payload, kDspFramePayload);
  m_nDspOffset += n;
}

int CUpdateFile::BuildMcuUpdateFrames(CKTVCommand& command) {
  static const BYTE kZeros[kRequestPayload] = {};
  // In the combined layout Load starts at MCU_START, so only the signal-processor sequence sends
  // HEXApply.
  if (m_nMcuStep == MCU_APPLY) {
    AppendStep(command, ITEM_HEX_APPLY, kZeros, kRequestPayload);
    m_nMcuStep = MCU_START;
  }
  if (m_nMcuStep == MCU_START) {
    // Load refused controller images shorter than these 4 bytes, and its checksum starts after
    // them, matching the data chunks' start.
    AppendStep(command, ITEM_HEX_START, m_arrMcuImage.data(), UPDATE_MCU_START);
    m_nMcuOffset = UPDATE_MCU_START;
    m_nMcuStep = MCU_DATA;
  }
  if (m_nMcuStep == MCU_DATA) {
    // With 100 controller bytes, 96 remain after HEXStart. The first call sends 48 (not last); the
    // second sends 48 and HEXEnd together.
    const bool last = McuBytesLeft() <= static_cast<size_t>(UPDATE_MCU_CHUNK);
    AppendMcuChunk(command);
    if (last) m_nMcuStep = MCU_END;
  }
  if (m_nMcuStep != MCU_END) return 0;
  const int upper = AppendStep(command, ITEM_HEX_END, &m_byMcuChecksum, 1);
  m_nMcuStep = MCU_DONE;
  return upper;
}

// The last chunk is filled with 0xFF behind the image's end.
void CUpdateFile::AppendMcuChunk(CKTVCommand& command) {
  BYTE payload[UPDATE_MCU_CHUNK];
  // With 20 bytes left, the last 28 payload bytes stay 0xFF.
  std::memset(payload, kMcuFill, sizeof payload);
  const size_t n = std::min(McuBytesLeft(), static_cast<size_t>(UPDATE_MCU_CHUNK));
  std::memcpy(payload, m_arrMcuImage.data() + m_nMcuOffset, n);
  AppendStep(command, ITEM_HEX_DATA, payload, UPDATE_MCU_CHUNK);
  m_nMcuOffset += n;
}

// The worker asks whenever its queue is empty; the popup's range is set after the lock is released.
void CLinkHost::NextUpdateFrame() {
  int upper = 0;
  {
    CSingleLock lock(&g_csSend, TRUE);
    upper = m_update.AppendNextFrames(m_command);
  }
  if (upper && m_pUpdateUi) m_pUpdateUi->SetTransferPopupRange(upper);
}
