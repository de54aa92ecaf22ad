// Throughput of the frame assembler and reply dispatcher: output-block replies of a read-back as
// they arrive over USB (64-byte reports), TCP (one receive per reply) and serial (byte by byte),
// and the idle poll's request and acknowledge.
#include "model/FramePacket.h"
#include "link/KTVCommand.h"
#include "model/DataDefine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// The reply to a whole-block read of output `channel` of the live set.
std::vector<BYTE> OutputReply(int channel) {
  std::vector<BYTE> f = {0x89, 0x89, 0x89, 0xEE, CMD_DATA, 1, 0, BLOCK_OUTPUT,
                         static_cast<BYTE>(channel), PIECE_WHOLE_BLOCK, 0, 0, 0x28, 0x01};
  for (int i = 0; i < 296; ++i) f.push_back(static_cast<BYTE>(i * 7 + channel));
  BYTE x = 0;
  for (size_t i = 4; i < f.size(); ++i) x ^= f[i];
  f.push_back(x);
  f.push_back(FRAME_END);
  return f;
}

// Seven replies (outputs 0 to 6: output 7 would tell the view) back to back.
std::vector<std::vector<BYTE>> ReadBackReplies() {
  std::vector<std::vector<BYTE>> replies;
  for (int ch = 0; ch < 7; ++ch) replies.push_back(OutputReply(ch));
  return replies;
}

void BM_AssembleUsbReports(benchmark::State& state) {
  CKTVCommand engine;
  std::vector<std::vector<BYTE>> reports;
  for (const auto& reply : ReadBackReplies()) {
    for (size_t off = 0; off < reply.size(); off += HID_REPORT_PAYLOAD) {
      std::vector<BYTE> report(HID_REPORT_SIZE, 0);
      std::memcpy(report.data() + 1, reply.data() + off, std::min<size_t>(HID_REPORT_PAYLOAD, reply.size() - off));
      reports.push_back(report);
    }
  }
  BYTE scratch[HID_REPORT_SIZE];
  int frames = 0;
  for (auto _ : state) {
    for (const auto& report : reports) {
      std::memcpy(scratch, report.data(), HID_REPORT_SIZE);
      frames += engine.ReceiveHidReport(scratch, HID_REPORT_SIZE);
    }
  }
  benchmark::DoNotOptimize(frames);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reports.size()) * HID_REPORT_PAYLOAD);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 7);
}
BENCHMARK(BM_AssembleUsbReports);

void BM_AssembleNetworkReceives(benchmark::State& state) {
  CKTVCommand engine;
  const auto replies = ReadBackReplies();
  std::vector<BYTE> scratch(replies[0].size());
  int frames = 0;
  for (auto _ : state) {
    for (const auto& reply : replies) {
      std::memcpy(scratch.data(), reply.data(), reply.size());
      frames += engine.ReceiveNetworkData(scratch.data(), static_cast<int>(reply.size()));
    }
  }
  benchmark::DoNotOptimize(frames);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 7 * static_cast<int64_t>(replies[0].size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 7);
}
BENCHMARK(BM_AssembleNetworkReceives);

void BM_AssembleSerialBytes(benchmark::State& state) {
  CKTVCommand engine;
  const auto replies = ReadBackReplies();
  int frames = 0;
  for (auto _ : state) {
    for (const auto& reply : replies) {
      for (BYTE b : reply) frames += engine.ReceiveByte(b);
    }
  }
  benchmark::DoNotOptimize(frames);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 7 * static_cast<int64_t>(replies[0].size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 7);
}
BENCHMARK(BM_AssembleSerialBytes);

// One idle-link turn without I/O: build and queue the status poll, then dispatch its acknowledge.
void BM_PollRequestAndAcknowledge(benchmark::State& state) {
  CKTVCommand engine;
  const std::vector<BYTE> ack = {0x89, 0x89, 0x89, 0xEE, CMD_ACK, 1, 0, BLOCK_SYSTEM, ITEM_STATUS, 0, 0, 0, 0, 0,
                                 CMD_ACK ^ 1 ^ BLOCK_SYSTEM ^ ITEM_STATUS, FRAME_END};
  std::vector<BYTE> scratch(ack.size());
  for (auto _ : state) {
    engine.Enqueue(BuildItemPacket(BLOCK_STATUS_POLL, 0, 0));
    std::memcpy(scratch.data(), ack.data(), ack.size());
    engine.ReceiveNetworkData(scratch.data(), static_cast<int>(scratch.size()));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PollRequestAndAcknowledge);

}  // namespace
