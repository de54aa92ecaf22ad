// A whole firmware update of a combined file (the 0x3FFFF-byte signal-processor image and a
// 60000-byte controller image: 7213 frames) against the emulated processor with no reply and no
// erase delay, over USB (the processor leaves after "HEXApply" and is opened again) and over TCP on
// 127.0.0.1. Reported per update and per frame. Arguments: the transport (0 USB, 1 TCP) and the
// timing scale in percent; at 100 the update includes the burst and the pause after "HEXApply" as
// the user waits for them, at 1 those shrink to a few milliseconds and what remains is the
// program's own time per frame.
#include "bench/LinkBenchView.h"
#include "link/LinkHost.h"
#include "link/LinkMessages.h"
#include "link/NetTarget.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/Timing.h"
#include "platform/devices/Ipv4.h"
#include "platform/devices/ReachProbe.h"
#include "tools/emulator/Emulator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr size_t kDspImage = 0x3FFFF;
constexpr size_t kMcuImage = 60000;
// The first frame, "HEXApply", "IAP_DSP_REQUEST_INFO", the chunks of 44, "HEXStart", the chunks of
// 48 and "HEXEnd".
constexpr size_t kFrames = 3 + (kDspImage + 43) / 44 + 1 + (kMcuImage - 4 + 47) / 48 + 1;

class CLoopbackProbe : public IReachProbe {
public:
  bool Probe(const std::string& address, DWORD) override { return address.rfind("127.", 0) == 0; }
};

std::string CombinedFile() {
  std::string file = "WDSP";
  for (size_t i = 0; i < kDspImage; ++i) file.push_back(static_cast<char>(i * 7));
  file += "?WMCU";
  for (size_t i = 0; i < kMcuImage; ++i) file.push_back(static_cast<char>(i * 13));
  return file;
}

// The update link as the upgrade dialog opens it: the queue emptied, update mode, the worker started.
bool OpenUpdateLink(CLinkBenchView& view, bool overTcp) {
  if (overTcp) {
    g_nLinkType = LINK_NET;
    view.host.Net().m_bReachable = 1;
    if (!view.host.Net().Connect()) return false;
    g_bNetConnected = 1;
  } else if (!view.host.ConnectUsb()) {
    return false;
  }
  view.host.Command().ClearQueue();
  g_nFlag[FLAG_UPDATE_MODE] = 1;
  view.host.StartComm();
  return true;
}

void CloseUpdateLink(CLinkBenchView& view, bool overTcp) {
  view.host.StopComm(TRUE);
  g_nFlag[FLAG_UPDATE_MODE] = 0;
  if (overTcp) view.host.CloseNetworkLink();
  else view.host.CloseUsbLink();
}

void RunUpdates(benchmark::State& state, CLinkBenchView& view, bool overTcp) {
  for (auto _ : state) {
    const int before = view.Count(WM_UPDATE_FINISHED);
    if (!view.host.LoadUpdateFile() || !OpenUpdateLink(view, overTcp)) {
      state.SkipWithError("the update link did not open");
      break;
    }
    const bool done = PumpLinkUntil(
        [&] { return view.Count(WM_UPDATE_FINISHED) > before || view.Count(WM_LINK_LOST) > 0; },
        std::chrono::seconds(120));
    CloseUpdateLink(view, overTcp);
    if (!done || view.Count(WM_LINK_LOST) > 0) {
      state.SkipWithError("the update did not finish");
      break;
    }
  }
}

void BM_FirmwareUpdate(benchmark::State& state) {
  const bool overTcp = state.range(0) != 0;
  std::string dir = (std::filesystem::temp_directory_path() / "tavro-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data()) || !AtomicWriteFile(dir + "/update.bin", CombinedFile())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  SetLoopbackGuard(true);
  InitDefaultData();
  g_strUpdateFile = (dir + "/update.bin").c_str();
  SetTimingScale(static_cast<double>(state.range(1)) / 100.0);
  CLoopbackProbe probe;
  SetReachProbe(&probe);
  CSettingsStore store(dir + "/registry.ini");
  emu::EmuConfig config;
  config.replyDelayMs = 0;
  config.eraseDelayMs = 0;
  emu::CEmulator emulator(config);
  emulator.InstallHid();
  if (emulator.StartTcp(0)) {
    SetNetTarget("127.0.0.1", emulator.TcpPort());
    CLinkBenchView view(store);
    RunUpdates(state, view, overTcp);
    view.host.Net().StopMonitor(FALSE);
  } else {
    state.SkipWithError("the emulator cannot listen on 127.0.0.1");
  }
  state.counters["frames"] = static_cast<double>(kFrames);
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["violations"] = static_cast<double>(emulator.ViolationCount());
  SetReachProbe(nullptr);
  SetNetTarget(GetFactoryDeviceIp(), GetFactoryNetPort());
  SetTimingScale(1.0);
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_FirmwareUpdate)->ArgNames({"tcp", "scale"})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
// At the full timing a single update takes seconds: one is enough.
BENCHMARK(BM_FirmwareUpdate)
    ->ArgNames({"tcp", "scale"})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
