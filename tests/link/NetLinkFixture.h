// Set-up of the TCP link tests: the emulator's TCP front end on 127.0.0.1 with a free port as the
// module's address, the loopback guard on, a reachability probe the test controls, the timing
// table scaled down, and a view stand-in for the network link that acts on the watch's messages
// and closes the link on WM_LINK_LOST as the view does.
#pragma once

#include "LinkHostFixture.h"
#include "link/NetTarget.h"
#include "platform/devices/Ipv4.h"
#include "platform/devices/ReachProbe.h"

#include <mutex>

// Every suite in this executable runs with the guard on, whatever the environment says.
inline const bool g_bNetTestGuard = (SetLoopbackGuard(true), true);

// Answers as told, counts its calls and can hold a call until released.
class CFakeProbe : public IReachProbe {
public:
  CFakeProbe() : m_hEntered(CreateEvent(nullptr, TRUE, FALSE, nullptr)), m_hRelease(CreateEvent(nullptr, TRUE, TRUE, nullptr)) {}
  ~CFakeProbe() override {
    CloseHandle(m_hEntered);
    CloseHandle(m_hRelease);
  }
  bool Probe(const std::string& address, DWORD) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_addresses.push_back(address);
    }
    ++calls;
    SetEvent(m_hEntered);
    WaitForSingleObject(m_hRelease, INFINITE);
    return answer.load();
  }
  void Hold() { ResetEvent(m_hRelease); }
  void Release() { SetEvent(m_hRelease); }
  bool WaitEntered(DWORD ms) { return WaitForSingleObject(m_hEntered, ms) == WAIT_OBJECT_0; }
  std::vector<std::string> Addresses() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_addresses;
  }

  std::atomic<bool> answer{true};
  std::atomic<int> calls{0};

private:
  HANDLE m_hEntered;
  HANDLE m_hRelease;
  std::mutex m_mutex;
  std::vector<std::string> m_addresses;
};

// The view's side of the network link: WM_NET_DEVICE_FOUND opens it, WM_STOP_NET_MONITOR stops the
// watch, WM_LINK_LOST stops the worker and closes it. Records the reachable flag as the view found it.
class CNetTestView : public CTestLinkView {
public:
  using CTestLinkView::CTestLinkView;
  ~CNetTestView() override {
    DetachTarget();
    host.StopComm(TRUE);
    host.Net().StopMonitor(FALSE);
    if (host.IsConnected() || g_nLinkType == LINK_NET) host.CloseNetworkLink();
  }

  LRESULT OnTargetMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    CTestLinkView::OnTargetMessage(message, wParam, lParam);
    if (message == WM_NET_DEVICE_FOUND) {
      reachableWhenFound.push_back(host.Net().m_bReachable);
      host.OnNetDeviceFound();
    } else if (message == WM_STOP_NET_MONITOR) {
      host.OnStopNetMonitor();
    } else if (message == WM_LINK_LOST && host.IsConnected()) {
      host.StopComm(TRUE);
      host.CloseNetworkLink();
      host.Command().ClearQueue();
    }
    return 0;
  }

  std::vector<LPARAM> LostCodes() const {
    std::vector<LPARAM> codes;
    for (const MSG& m : messages)
      if (m.message == WM_LINK_LOST) codes.push_back(m.lParam);
    return codes;
  }

  std::vector<int> reachableWhenFound;
};

class NetLinkTest : public LinkHostTest {
protected:
  static constexpr double kNetScale = 0.2;  // receive time-out 200 ms, reconnect pause 400 ms, reply limit 800 ms

  void SetUp() override {
    LinkHostTest::SetUp();
    SetTimingScale(kNetScale);
    g_bNetConnected = 0;
    SetReachProbe(&probe);
    ASSERT_TRUE(emulator.StartTcp(0));
    SetNetTarget("127.0.0.1", emulator.TcpPort());
    net = std::make_unique<CNetTestView>(store);
  }

  void TearDown() override {
    net.reset();
    SetReachProbe(nullptr);
    SetNetTarget(GetFactoryDeviceIp(), GetFactoryNetPort());
    LinkHostTest::TearDown();
  }

  // Lets the watch find the module and waits until the handshake and the version went through.
  void ConnectOverTcp() {
    net->host.Net().StartMonitor();
    ASSERT_TRUE(PumpUntil([&] { return net->Count(WM_DEVICE_VERSION) > 0; }));
    ASSERT_EQ(g_nLinkType, LINK_NET);
  }

  bool WaitNetPolls(size_t more) {
    const size_t target = CountRequests(emulator, ItemRead(ITEM_STATUS)) + more;
    return PumpUntil([&] { return CountRequests(emulator, ItemRead(ITEM_STATUS)) >= target; });
  }

  void FailStatusReads(emu::EmuFaultKind kind, int nth, DWORD delayMs = 0) {
    emu::EmuFaultRule rule;
    rule.kind = kind;
    rule.command = emu::kCmdRead;
    rule.item = ITEM_STATUS;
    rule.nth = nth;
    rule.delayMs = delayMs;
    emulator.Faults().Add(rule);
  }

  CFakeProbe probe;
  std::unique_ptr<CNetTestView> net;
};
