// Feeds random chunks to the frame assembler and reply dispatcher. The first byte of each piece
// picks how the chunk arrives (network receive, HID report or single bytes) and what the queue holds.
#include "model/FramePacket.h"
#include "link/KTVCommand.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void QueueSomething(CKTVCommand& engine, std::uint8_t selector) {
  auto frame = BuildSystemRequest(ITEM_STATUS, 0);
  frame->SetProgressIndex(selector & 3);
  frame->SetCommand((selector & 4) ? ITEM_HEX_APPLY + (selector >> 5) : 0);
  frame->SetReportResult(selector & 8);
  frame->SetEndsTransfer(selector & 16);
  engine.Enqueue(std::move(frame));
}

// Gives every frame found in the chunk a correct checksum and end byte, so that random input
// also reaches the dispatcher's branches and not only the checks.
void RepairFrames(std::vector<BYTE>& chunk) {
  for (size_t i = 0; i + FRAME_OVERHEAD <= chunk.size(); ++i) {
    if (chunk[i] != FRAME_SYNC || chunk[i + 1] != FRAME_SYNC || chunk[i + 2] != FRAME_SYNC ||
        chunk[i + 3] != FRAME_SYNC_LAST) {
      continue;
    }
    const size_t length = static_cast<size_t>(chunk[i + 12] | (chunk[i + 13] << 8)) + FRAME_OVERHEAD;
    if (i + length > chunk.size()) return;
    chunk[i + length - 2] = FrameChecksum(chunk.data() + i, static_cast<int>(length));
    chunk[i + length - 1] = FRAME_END;
  }
}

void FeedChunk(CKTVCommand& engine, std::uint8_t how, std::vector<BYTE>& chunk) {
  const int n = static_cast<int>(chunk.size());
  switch (how % 3) {
  case 0:
    engine.ReceiveNetworkData(chunk.data(), n);
    break;
  case 1: {
    BYTE report[HID_REPORT_SIZE] = {};
    // An empty chunk has no buffer: copying from it would pass memcpy a null pointer.
    if (n > 0) std::memcpy(report + 1, chunk.data(), static_cast<size_t>(std::min(n, HID_REPORT_PAYLOAD)));
    engine.ReceiveHidReport(report, HID_REPORT_SIZE);
    break;
  }
  default:
    for (BYTE b : chunk) engine.ReceiveByte(b);
    break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  CKTVCommand engine;
  g_nFlag[FLAG_HANDSHAKE_WAIT] = size > 0 && (data[0] & 1);
  size_t pos = 0;
  while (pos + 2 <= size) {
    const std::uint8_t how = data[pos];
    const size_t length = std::min<size_t>(data[pos + 1] * 4u, size - pos - 2);
    pos += 2;
    if (how & 0x80) QueueSomething(engine, how);
    std::vector<BYTE> chunk(data + pos, data + pos + length);
    if (how & 0x40) RepairFrames(chunk);
    FeedChunk(engine, how, chunk);
    pos += length;
  }
  return 0;
}
