// The Wi-Fi watch: it reports the module once per change from unreachable to reachable, stores the
// reachable flag before the view hears of it, does not probe a module it already found, stores
// nothing after a stop, and never probes or connects to a target outside the loopback range.
#include "NetLinkFixture.h"

#include "platform/core/RecordingTarget.h"

#include <future>
#include <mutex>

namespace {

class PingWatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetTimingScale(0.05);
    SetReachProbe(&probe);
    SetNetTarget("127.0.0.1", DEFAULT_NET_PORT);
    g_bUpdateHalted = 0;
    net = std::make_unique<CNet_Socket>();
    net->SetNotifyWnd(view.GetTargetHandle());
  }
  void TearDown() override {
    net.reset();
    SetReachProbe(nullptr);
    SetNetTarget(GetFactoryDeviceIp(), GetFactoryNetPort());
    g_bUpdateHalted = 0;
    SetTimingScale(1.0);
  }

  bool WaitProbes(int n) { return PumpUntil([&] { return probe.calls >= n; }); }
  // A few watch steps' worth of time, long enough for any repeated probe or post to show.
  DWORD SomeSteps() const { return TimingMs(TimingId::WifiWatchStepPause) * 4; }

  CRecordingTarget view;
  CFakeProbe probe;
  std::unique_ptr<CNet_Socket> net;
};

}  // namespace

TEST_F(PingWatchTest, FoundModuleIsPostedOnceAndNotProbedAgainUntilTheViewClearsTheFlag) {
  net->StartMonitor();
  ASSERT_TRUE(PumpUntil([&] { return view.Count(WM_NET_DEVICE_FOUND) == 1; }));
  EXPECT_EQ(net->m_bReachable, 1);
  EXPECT_FALSE(PumpFor(SomeSteps(), [&] { return view.Count(WM_NET_DEVICE_FOUND) > 1; }));
  EXPECT_EQ(probe.calls, 1);

  net->m_bReachable = 0;
  ASSERT_TRUE(PumpUntil([&] { return view.Count(WM_NET_DEVICE_FOUND) == 2; }));
  EXPECT_EQ(probe.calls, 2);
  EXPECT_EQ(probe.Addresses(), (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
}

TEST_F(PingWatchTest, SilentModuleIsProbedEveryStepAndNeverReported) {
  probe.answer = false;
  net->StartMonitor();
  ASSERT_TRUE(WaitProbes(3));
  EXPECT_EQ(view.Count(WM_NET_DEVICE_FOUND), 0u);
  EXPECT_EQ(net->m_bReachable, 0);
  EXPECT_FALSE(net->Connect());
}

// Stopping the watch while a step probes returns once the step has ended, and that step neither
// stores the flag nor tells the view.
TEST_F(PingWatchTest, StopDuringAProbeWaitsForTheStepWhichStoresAndPostsNothing) {
  probe.Hold();
  net->StartMonitor();
  ASSERT_TRUE(probe.WaitEntered(pump::kHangGuardMs));
  std::future<void> stopped = std::async(std::launch::async, [&] { net->StopMonitor(TRUE); });
  ASSERT_TRUE(PumpUntil([&] { return !net->IsMonitorOn(); }));
  EXPECT_EQ(stopped.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  probe.Release();
  stopped.get();
  EXPECT_EQ(net->m_bReachable, 0);
  EXPECT_FALSE(PumpFor(SomeSteps(), [&] { return view.Count(WM_NET_DEVICE_FOUND) > 0; }));
  EXPECT_EQ(probe.calls, 1);

  net->StartMonitor();
  EXPECT_TRUE(PumpUntil([&] { return view.Count(WM_NET_DEVICE_FOUND) == 1; }));
}

// After a firmware update the module restarts: the watch waits before reporting it, once.
TEST_F(PingWatchTest, ModuleFoundAfterAnUpdateIsReportedOnceAfterTheRestartWait) {
  g_bUpdateHalted = 1;
  probe.Hold();
  net->StartMonitor();
  ASSERT_TRUE(probe.WaitEntered(pump::kHangGuardMs));
  // The wait starts after the probe answers, so it cannot start before this clock does.
  const auto entered = std::chrono::steady_clock::now();
  probe.Release();
  ASSERT_TRUE(PumpUntil([&] { return view.Count(WM_NET_DEVICE_FOUND) == 1; }));
  EXPECT_GE(std::chrono::steady_clock::now() - entered, std::chrono::milliseconds(TimingMs(TimingId::UpdateHaltedWait) * 9 / 10));
  EXPECT_EQ(g_bUpdateHalted, 0);
  EXPECT_FALSE(PumpFor(SomeSteps(), [&] { return view.Count(WM_NET_DEVICE_FOUND) > 1; }));
}

// With the guard on, an address outside 127.0.0.0/8 gets no probe and no socket, whatever the
// adapters say and even when the flag claims the module reachable.
TEST_F(PingWatchTest, GuardedTargetOutsideLoopbackGetsNeitherProbeNorSocket) {
  SetNetTarget("10.10.100.254", DEFAULT_NET_PORT);
  std::atomic<BYTE> keepRunning{1};
  const NetStartCounts before = GetNetStartCounts();
  for (int step = 0; step < 3; ++step) net->MonitorStep(&keepRunning);
  net->m_bReachable = 1;
  EXPECT_FALSE(net->Connect());
  SetReachProbe(nullptr);
  EXPECT_FALSE(net->Ping());
  CTcpSocket raw;
  EXPECT_FALSE(raw.Connect(0x0A0A64FE, DEFAULT_NET_PORT, 100, 100, 100));
  EXPECT_FALSE(CSystemPingProbe().Probe("10.10.100.254", 100));
  const NetStartCounts after = GetNetStartCounts();
  EXPECT_EQ(after.sockets, before.sockets);
  EXPECT_EQ(after.probes, before.probes);
  EXPECT_EQ(probe.calls, 0);
  EXPECT_FALSE(net->IsOpen());
  EXPECT_EQ(view.Count(WM_NET_DEVICE_FOUND), 0u);
}

// Takes the guard's lines while it lives; standard error gets them again afterwards.
struct GuardLines {
  GuardLines() {
    SetGuardNoteSink([this](const std::string& line) {
      std::lock_guard lock(mutex);
      lines.push_back(line);
    });
  }
  ~GuardLines() { SetGuardNoteSink(nullptr); }
  std::vector<std::string> Taken() {
    std::lock_guard lock(mutex);
    return lines;
  }
  std::mutex mutex;
  std::vector<std::string> lines;
};

// Each refused address is named once on standard error with the reason, however often the watch's
// ping, a connect or a probe tries it; another refused address gets its own line, an allowed one none.
TEST_F(PingWatchTest, GuardNamesEachRefusedAddressOnceWithItsReason) {
  GuardLines guard;
  SetNetTarget("10.10.100.254", DEFAULT_NET_PORT);
  for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(net->Ping());
  net->m_bReachable = 1;
  EXPECT_FALSE(net->Connect());
  CTcpSocket raw;
  EXPECT_FALSE(raw.Connect(0x0A0A64FE, DEFAULT_NET_PORT, 100, 100, 100));
  EXPECT_FALSE(CSystemPingProbe().Probe("10.10.100.254", 100));
  std::vector<std::string> lines = guard.Taken();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("link: 10.10.100.254 is not tried: while ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(", links open only to 127.0.0.0/8"), std::string::npos) << lines[0];

  SetNetTarget("192.168.1.50", DEFAULT_NET_PORT);
  EXPECT_FALSE(net->Ping());
  EXPECT_FALSE(net->Ping());
  SetNetTarget("127.0.0.1", DEFAULT_NET_PORT);
  EXPECT_TRUE(net->Ping());
  lines = guard.Taken();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind("link: 192.168.1.50 is not tried", 0), 0u) << lines[1];
  EXPECT_EQ(probe.calls, 1) << "only the loopback address was probed";
}
