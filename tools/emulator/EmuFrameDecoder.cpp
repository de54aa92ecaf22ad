/*
 * Splits an incoming byte stream into tokens: complete frames, frames whose declared payload is
 * too long, runs of burst bytes and runs of other bytes. While searching it waits for three 0x89
 * followed by 0xEE; while collecting it gathers bytes until the header's length says the frame is
 * whole. Neighbouring bytes of one kind join a single run, and each Feed ends by flushing the run,
 * so runs never span calls while a partly gathered frame does.
 */
#include "tools/emulator/EmuFrameDecoder.h"

#include "tools/emulator/EmuFrame.h"

namespace emu {

namespace {

constexpr BYTE kSyncByte = 0x89;
constexpr BYTE kSyncLast = 0xEE;

// 0x43 and 0x11 are the bytes of the loader-arming burst.
bool IsBurstByte(BYTE b) { return b == 0x43 || b == 0x11; }

}  // namespace

void CEmuFrameDecoder::Reset() {
  m_frame.clear();
  m_collecting = false;
  m_run = {};
  m_hasRun = false;
}

std::vector<EmuToken> CEmuFrameDecoder::Feed(const BYTE* data, size_t count) {
  std::vector<EmuToken> out;
  for (size_t i = 0; i < count; ++i) {
    if (m_collecting) {
      Collect(data[i], out);
    } else {
      Search(data[i], out);
    }
  }
  FlushRun(out);
  return out;
}

void CEmuFrameDecoder::FlushRun(std::vector<EmuToken>& out) {
  if (!m_hasRun) return;
  out.push_back(std::move(m_run));
  m_run = {};
  m_hasRun = false;
}

void CEmuFrameDecoder::AddToRun(EmuToken::Kind kind, BYTE b, std::vector<EmuToken>& out) {
  if (m_hasRun && m_run.kind != kind) FlushRun(out);
  m_run.kind = kind;
  m_run.bytes.push_back(b);
  m_hasRun = true;
}

void CEmuFrameDecoder::Search(BYTE b, std::vector<EmuToken>& out) {
  if (b == kSyncByte) {
    // Example: 89 89 89 89 EE reports the first 89 as garbage and starts a frame with the rest.
    if (m_frame.size() == 3) {  // a fourth 0x89: the oldest one cannot start a frame
      AddToRun(EmuToken::Garbage, kSyncByte, out);
      m_frame.pop_back();
    }
    m_frame.push_back(b);
    return;
  }
  if (b == kSyncLast && m_frame.size() == 3) {
    FlushRun(out);
    m_frame.push_back(b);
    m_collecting = true;
    return;
  }
  // Sync bytes that did not lead to 0xEE are reported as garbage before this byte.
  for (BYTE s : m_frame) AddToRun(EmuToken::Garbage, s, out);
  m_frame.clear();
  // A zero is dropped but still ends any pending sync sequence.
  if (b == 0x00) return;  // zero fill of a report, tolerated between frames
  AddToRun(IsBurstByte(b) ? EmuToken::Burst : EmuToken::Garbage, b, out);
}

void CEmuFrameDecoder::Collect(BYTE b, std::vector<EmuToken>& out) {
  m_frame.push_back(b);
  // The length sits in header bytes 12 and 13, so nothing can be judged before 14 bytes.
  if (m_frame.size() < kHeaderSize) return;
  const size_t payload = FramePayloadLength(m_frame.data());
  // The token carries just the header; the decoder searches again, so the payload bytes that
  // follow are scanned as ordinary input.
  if (payload > kMaxPayload) {
    out.push_back({EmuToken::Oversize, std::move(m_frame)});
    m_frame.clear();
    m_collecting = false;
    return;
  }
  if (m_frame.size() < payload + kFrameOverhead) return;
  out.push_back({EmuToken::Frame, std::move(m_frame)});
  m_frame.clear();
  m_collecting = false;
}

}  // namespace emu
