#include "link/Net_Socket.h"

#include "link/LinkState.h"
#include "link/NetTarget.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/SyncObjects.h"
#include "platform/devices/Ipv4.h"
#include "platform/devices/ReachProbe.h"

namespace {

// The module's address when it is one the link may reach: dotted IPv4 and allowed by the guard.
bool AllowedTarget(Ipv4* address, int* port) {
  CString ip;
  GetNetTarget(&ip, port);
  return ParseIpv4(ip.GetString(), address) && IsTargetAllowed(*address);
}

}  // namespace

CNet_Socket::CNet_Socket()
    : m_nSendTimeout(static_cast<int>(TimingBaseMs(TimingId::TcpSendTimeout))),
      m_nRecvTimeout(static_cast<int>(TimingBaseMs(TimingId::TcpRecvTimeout))),
      m_hWatchStop(CreateEvent(nullptr, TRUE, FALSE, nullptr)),
      m_pPingThread(std::make_unique<CPing_Net_Thread>()) {}

CNet_Socket::~CNet_Socket() {
  StopMonitor(FALSE);
  Close();
  CloseHandle(m_hWatchStop);
}

BOOL CNet_Socket::Connect() {
  Ipv4 address = 0;
  int port = 0;
  if (!m_bReachable || !AllowedTarget(&address, &port) || !Ping()) return FALSE;
  return m_socket.Connect(address, static_cast<WORD>(port), TimingMs(TimingId::TcpConnectLimit),
                          ScaleMs(static_cast<DWORD>(m_nSendTimeout)), ScaleMs(static_cast<DWORD>(m_nRecvTimeout)));
}

BOOL CNet_Socket::Close() {
  m_socket.Close();
  return TRUE;
}

BOOL CNet_Socket::Send(const BYTE* data, int count, int) { return m_socket.SendAll(data, count) == NetIo::Ok; }

int CNet_Socket::Receive(int* count) { return ReceiveInto(NET_RECV_BUF_SIZE, count); }

int CNet_Socket::ReceiveShort(int* count) { return ReceiveInto(NET_RECV_SHORT, count); }

// A connection the module closed reads as a reset, so no reader takes it for "no bytes yet".
int CNet_Socket::ReceiveInto(int max, int* count) {
  ++m_nReceives;
  switch (m_socket.Receive(m_byRecvBuf, max, count)) {
  case NetIo::Ok:
    return *count;
  case NetIo::Timeout:
    return NET_TIMEDOUT;
  default:
    return NET_CONNRESET;
  }
}

BOOL CNet_Socket::SetRecvTimeout(int ms) {
  if (m_socket.SetRecvTimeout(ScaleMs(static_cast<DWORD>(ms)))) return TRUE;
  Close();
  return FALSE;
}

BOOL CNet_Socket::IsSameSubnet() {
  CString ip;
  int port = 0;
  GetNetTarget(&ip, &port);
  Ipv4 device = 0;
  if (!ParseIpv4(ip.GetString(), &device)) return FALSE;
  for (const Ipv4Adapter& adapter : ListIpv4Adapters())
    if (MatchAdapterSubnet(adapter.mask, adapter.address, device)) return TRUE;
  return FALSE;
}

BOOL CNet_Socket::Ping() {
  Ipv4 address = 0;
  int port = 0;
  if (!AllowedTarget(&address, &port)) return FALSE;
  return GetReachProbe().Probe(FormatIpv4(address), TimingMs(TimingId::PingLimit));
}

void CNet_Socket::StartMonitor() {
  ResetEvent(m_hWatchStop);
  if (!m_pPingThread) m_pPingThread = std::make_unique<CPing_Net_Thread>();
  m_pPingThread->m_pSocket = this;
  m_pPingThread->StartTimer(TimingMs(TimingId::WifiWatchTick));
}

void CNet_Socket::StopMonitor(BOOL bKeepThread) {
  SetEvent(m_hWatchStop);
  if (!m_pPingThread) return;
  m_pPingThread->StopTimer();
  if (!bKeepThread) m_pPingThread.reset();
}

bool CNet_Socket::WatchPause(TimingId id) { return WaitForSingleObject(m_hWatchStop, TimingMs(id)) == WAIT_TIMEOUT; }

int CNet_Socket::MonitorStep(const std::atomic<BYTE>* keepRunning) {
  const BOOL sameSubnet = IsSameSubnet();
  if (!*keepRunning) return 0;
  if (sameSubnet) return FoundStep(keepRunning);
  m_bReachable = 0;
  WatchPause(TimingId::WifiWatchStepPause);
  return 0;
}

// A reachable module is not probed again while its subnet holds. The flag is stored before the
// view hears of the module, so the view's Connect sees it set. Only a step that probed stores it: a
// step that found the module already reachable writing that back could undo the view clearing the
// flag meanwhile, and the watch would never look again.
int CNet_Socket::FoundStep(const std::atomic<BYTE>* keepRunning) {
  const bool probe = !m_bReachable;
  const int pingOk = probe ? Ping() : 1;
  const bool found = probe && pingOk;
  if (found && g_bUpdateHalted) WatchPause(TimingId::UpdateHaltedWait);
  if (found) g_bUpdateHalted = 0;
  if (!*keepRunning) return 0;
  if (probe) m_bReachable = pingOk;
  if (found) PostMessage(m_hNotifyWnd, WM_NET_DEVICE_FOUND, 0, 0);
  WatchPause(TimingId::WifiWatchStepPause);
  return m_bReachable;
}
