// A whole read-back over USB against the emulated processor with no reply delay: the 23 requests
// queued after the version check (six stored names, items 0, 52, 2, 5 and 6, then the four input
// and eight output blocks of the live set), each written, answered, read and dispatched by the link
// worker. Reported per transaction. The emulator answers inside the worker's write, so its
// checking counts in. Argument: the timing scale in percent; at 100 every transaction includes the
// worker's 5 ms pause as the user sees it, at 20 the pause shrinks to 1 ms and what remains is
// the program's own time.
#include "link/LinkHost.h"
#include "link/LinkMessages.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/Timing.h"
#include "platform/devices/Ipv4.h"
#include "tools/emulator/Emulator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

constexpr int kReadBackFrames = 23;

class CBenchView : public CMessageTarget, public ILinkUi {
public:
  explicit CBenchView(CSettingsStore& store) : host(*this, store) { host.SetLinkWnd(GetTargetHandle()); }
  ~CBenchView() override { DetachTarget(); }
  LRESULT OnTargetMessage(UINT message, WPARAM, LPARAM) override {
    if (message == WM_DEVICE_VERSION) ++versions;
    if (message == WM_DEVICE_BLOCKS_READ) ++blocksRead;
    return 0;
  }
  void ShowConnectionState(BOOL) override {}
  void ShowUsbFailure() override {}
  void ResetLinkControls() override {}
  void EnableWifiReset(BOOL) override {}

  int versions = 0;
  int blocksRead = 0;
  CLinkHost host;
};

bool PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  CThreadMessageQueue& queue = CThreadMessageQueue::ForCurrentThread();
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    queue.WaitForMessage(10);
    queue.PumpPending();
  }
  return true;
}

// The read-back the view queues after the version check, under one hold of g_csSend.
void QueueReadBack(CLinkHost& host) {
  CSingleLock lock(&g_csSend, TRUE);
  host.RequestDeviceInfo(1);
  auto counted = [&](std::unique_ptr<CSendData> frame, int index) {
    frame->SetProgressIndex(index);
    frame->SetShowProgress(TRUE);
    host.Command().Enqueue(std::move(frame));
  };
  int index = 11;
  for (int ch = 0; ch < INPUT_CHANNELS; ++ch) counted(BuildReadRequest(0, BLOCK_INPUT, ch, TRUE, TRUE), index++);
  for (int ch = 0; ch < OUTPUT_CHANNELS - 1; ++ch) counted(BuildReadRequest(0, BLOCK_OUTPUT, ch, TRUE, TRUE), index++);
  auto last = BuildReadRequest(0, BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, TRUE, TRUE);
  last->SetLastOfReadBatch(TRUE);
  counted(std::move(last), index);
}

void BM_UsbReadBack(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "tavro-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  SetLoopbackGuard(true);  // the Wi-Fi watch restarts when the link closes
  InitDefaultData();
  SetTimingScale(static_cast<double>(state.range(0)) / 100.0);
  CSettingsStore store(dir + "/registry.ini");
  emu::EmuConfig config;
  config.replyDelayMs = 0;
  emu::CEmulator emulator(config);
  emulator.InstallHid();
  {
    CBenchView view(store);
    if (!view.host.ConnectUsbPath(emu::CEmuHidBackend::kDefaultPath) || !PumpUntil([&] { return view.versions > 0; })) {
      state.SkipWithError("the emulated processor did not answer the handshake");
      return;
    }
    for (auto _ : state) {
      const int before = view.blocksRead;
      QueueReadBack(view.host);
      if (!PumpUntil([&] { return view.blocksRead > before; })) {
        state.SkipWithError("the read-back did not finish");
        break;
      }
    }
    view.host.StopComm(TRUE);
    view.host.CloseUsbLink();
  }
  state.counters["per_transaction"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kReadBackFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["violations"] = static_cast<double>(emulator.ViolationCount());
  SetTimingScale(1.0);
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_UsbReadBack)->Arg(100)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
