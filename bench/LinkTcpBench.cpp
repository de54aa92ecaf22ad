// A whole read-back over TCP on 127.0.0.1 against the emulated processor with no reply delay: the
// 23 requests queued after the version check (six stored names, items 0, 52, 2, 5 and 6, then the
// four input and eight output blocks of the live set), each sent, answered, received and
// dispatched by the link worker. Reported per read-back and per transaction. Argument: the timing
// scale in percent; at 100 every transaction includes the worker's 5 ms pause as the user sees it,
// at 20 the pause shrinks to 1 ms and what remains is the program's own time and the loopback's.
#include "link/LinkHost.h"
#include "link/LinkMessages.h"
#include "link/NetTarget.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/Timing.h"
#include "platform/devices/Ipv4.h"
#include "platform/devices/ReachProbe.h"
#include "tests/support/PumpUntil.h"
#include "tools/emulator/Emulator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

constexpr int kReadBackFrames = 23;

// The module on loopback always answers; nothing is started.
class CLoopbackProbe : public IReachProbe {
public:
  bool Probe(const std::string& address, DWORD) override { return address.rfind("127.", 0) == 0; }
};

class CTcpBenchView : public CMessageTarget, public ILinkUi {
public:
  explicit CTcpBenchView(CSettingsStore& store) : host(*this, store) { host.SetLinkWnd(GetTargetHandle()); }
  ~CTcpBenchView() override { DetachTarget(); }
  LRESULT OnTargetMessage(UINT message, WPARAM, LPARAM) override {
    versions += message == WM_DEVICE_VERSION;
    blocksRead += message == WM_DEVICE_BLOCKS_READ;
    lost += message == WM_LINK_LOST;
    return 0;
  }
  void ShowConnectionState(BOOL) override {}
  void ShowUsbFailure() override {}
  void ShowApplicationError(const CString&) override {}
  void ResetLinkControls() override {}
  void EnableWifiReset(BOOL) override {}
  void StepTransferBar() override {}

  int versions = 0;
  int blocksRead = 0;
  int lost = 0;
  CLinkHost host;
};

constexpr std::chrono::seconds kPumpLimit{30};

void RunReadBacks(benchmark::State& state, CTcpBenchView& view) {
  view.host.Net().m_bReachable = 1;
  if (!view.host.ConnectNetwork() || !pump::Until([&] { return view.versions > 0; }, kPumpLimit)) {
    state.SkipWithError("the emulated module did not answer the handshake");
    return;
  }
  for (auto _ : state) {
    const int before = view.blocksRead;
    view.host.QueueLiveReadBack();
    if (!pump::Until([&] { return view.blocksRead > before || view.lost > 0; }, kPumpLimit) || view.lost > 0) {
      state.SkipWithError("the read-back did not finish");
      break;
    }
  }
  view.host.StopComm(TRUE);
  view.host.Net().StopMonitor(FALSE);
  view.host.CloseNetworkLink();
}

void BM_TcpReadBack(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "tavro-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  SetLoopbackGuard(true);
  InitDefaultData();
  SetTimingScale(static_cast<double>(state.range(0)) / 100.0);
  CLoopbackProbe probe;
  SetReachProbe(&probe);
  CSettingsStore store(dir + "/registry.ini");
  emu::EmuConfig config;
  config.replyDelayMs = 0;
  emu::CEmulator emulator(config);
  if (emulator.StartTcp(0)) {
    SetNetTarget("127.0.0.1", emulator.TcpPort());
    CTcpBenchView view(store);
    RunReadBacks(state, view);
  } else {
    state.SkipWithError("the emulator cannot listen on 127.0.0.1");
  }
  state.counters["per_transaction"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kReadBackFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["violations"] = static_cast<double>(emulator.ViolationCount());
  SetReachProbe(nullptr);
  SetNetTarget(GetFactoryDeviceIp(), GetFactoryNetPort());
  SetTimingScale(1.0);
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_TcpReadBack)->Arg(100)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
