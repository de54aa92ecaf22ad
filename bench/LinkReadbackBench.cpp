// A whole read-back over USB against the emulated processor with no reply delay: the 23 requests
// queued after the version check (six stored names, items 0, 52, 2, 5 and 6, then the four input
// and eight output blocks of the live set), each written, answered, read and dispatched. Reported
// per transaction; the emulator answers inside the write, so its checking counts in.
// BM_UsbReadBack runs the link worker; its argument is the timing scale in percent: at 100 every
// transaction includes the worker's 5 ms pause as the user sees it, at 20 the pause is 1 ms.
// BM_UsbReadBackTransactions runs the same transactions one after another on the benchmark's
// thread without the worker: the program's own time per transaction.
#include "LinkBenchView.h"
#include "link/LinkHost.h"
#include "link/LinkMessages.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "platform/core/Timing.h"
#include "platform/devices/Ipv4.h"
#include "tools/emulator/Emulator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int kReadBackFrames = 23;

// A temporary runtime folder and settings store, the emulated processor with no reply delay.
struct BenchLink {
  std::string dir;
  std::unique_ptr<CSettingsStore> store;
  std::unique_ptr<emu::CEmulator> emulator;

  explicit BenchLink(double timingScale) {
    dir = (std::filesystem::temp_directory_path() / "tavro-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) dir.clear();
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    SetLoopbackGuard(true);  // the Wi-Fi watch restarts when the link closes
    InitDefaultData();
    SetTimingScale(timingScale);
    store = std::make_unique<CSettingsStore>(dir + "/registry.ini");
    emu::EmuConfig config;
    config.replyDelayMs = 0;
    emulator = std::make_unique<emu::CEmulator>(config);
    emulator->InstallHid();
  }
  ~BenchLink() {
    emulator.reset();
    SetTimingScale(1.0);
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
};

void ReportPerTransaction(benchmark::State& state, const BenchLink& link) {
  state.counters["per_transaction"] = benchmark::Counter(static_cast<double>(state.iterations()) * kReadBackFrames,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["violations"] = static_cast<double>(link.emulator->ViolationCount());
}

void BM_UsbReadBack(benchmark::State& state) {
  BenchLink link(static_cast<double>(state.range(0)) / 100.0);
  {
    CLinkBenchView view(*link.store);
    const bool open = view.host.ConnectUsbPath(emu::CEmuHidBackend::kDefaultPath);
    if (!open || !PumpLinkUntil([&] { return view.Count(WM_DEVICE_VERSION) > 0; })) {
      state.SkipWithError("the emulated processor did not answer the handshake");
      return;
    }
    for (auto _ : state) {
      const int before = view.Count(WM_DEVICE_BLOCKS_READ);
      view.host.QueueLiveReadBack();
      if (!PumpLinkUntil([&] { return view.Count(WM_DEVICE_BLOCKS_READ) > before; })) {
        state.SkipWithError("the read-back did not finish");
        break;
      }
    }
    view.host.StopComm(TRUE);
    view.host.CloseUsbLink();
  }
  ReportPerTransaction(state, link);
}

void BM_UsbReadBackTransactions(benchmark::State& state) {
  BenchLink link(1.0);
  {
    CLinkBenchView view(*link.store);
    if (!view.host.ConnectUsb()) {
      state.SkipWithError("the emulated processor did not open");
      return;
    }
    for (auto _ : state) {
      const int before = view.Count(WM_DEVICE_BLOCKS_READ);
      view.host.QueueLiveReadBack();
      while (view.host.Command().GetQueueCount() > 0) view.host.UsbTransaction();
      CThreadMessageQueue::ForCurrentThread().PumpPending();
      if (view.Count(WM_DEVICE_BLOCKS_READ) == before) {
        state.SkipWithError("the read-back did not finish");
        break;
      }
    }
    view.host.CloseUsbLink();
  }
  ReportPerTransaction(state, link);
}

}  // namespace

BENCHMARK(BM_UsbReadBack)->Arg(100)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UsbReadBackTransactions)->Unit(benchmark::kMicrosecond)->UseRealTime();
