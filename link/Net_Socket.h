// The TCP transport to the processor's Wi-Fi module, and the owner of the Wi-Fi watch that tells
// the view when the module becomes reachable.
// Threads: Connect and Close on the user-interface thread while the worker is stopped, or on the
// worker; Send, Receive, ReceiveShort and SetRecvTimeout on the worker; StartMonitor and
// StopMonitor on the user-interface thread; MonitorStep on the watch thread; IsSameSubnet and Ping
// on any thread. m_bReachable may be read and cleared from any thread.
#pragma once

#include "link/Ping_Net_Thread.h"
#include "model/AppMessages.h"
#include "platform/core/Timing.h"
#include "platform/core/WinTypes.h"
#include "platform/devices/TcpSocket.h"

#include <atomic>
#include <memory>

// Results of Receive beside a byte count, with the numbers the callers test for.
inline constexpr int NET_WOULDBLOCK = 10035;
inline constexpr int NET_CONNABORTED = 10053;
inline constexpr int NET_CONNRESET = 10054;  // also a connection the module closed
inline constexpr int NET_TIMEDOUT = 10060;

inline constexpr int NET_RECV_BUF_SIZE = 400;
inline constexpr int NET_RECV_SHORT = 16;

class CNet_Socket {
public:
  // Starts the watch thread (its timer stays off until StartMonitor).
  CNet_Socket();
  // Ends the watch and closes the socket.
  ~CNet_Socket();
  CNet_Socket(const CNet_Socket&) = delete;
  CNet_Socket& operator=(const CNet_Socket&) = delete;

  // The window WM_NET_DEVICE_FOUND goes to (the view). Set before StartMonitor.
  void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }

  // Opens the connection to g_strDeviceIp:g_nNetPort; needs the module reachable and answering a
  // fresh probe. A target the loopback guard forbids is refused before any socket or probe exists.
  BOOL Connect();
  // Closes the socket; harmless when none is open. Always 1.
  BOOL Close();
  BOOL IsOpen() const { return m_socket.IsOpen(); }
  // Sends the whole frame (partial sends are continued); 0 on a failure or the send time-out.
  BOOL Send(const BYTE* data, int count, int flags = 0);
  // One receive into the receive buffer, at most 400 (ReceiveShort: 16) bytes. *count is the byte
  // count (0 when none). The result is the count, or NET_TIMEDOUT on the receive time-out, or
  // NET_CONNRESET when the connection was reset or closed by the module or no socket is open.
  int Receive(int* count);
  int ReceiveShort(int* count);
  // Receives started so far; any thread (tests wait on it to know the worker sits in a read).
  size_t GetReceiveCount() const { return m_nReceives; }
  const BYTE* RecvBuffer() const { return m_byRecvBuf; }
  BYTE* RecvBuffer() { return m_byRecvBuf; }
  // Sets the receive time-out of the open socket; on failure the socket is closed and 0 returned.
  BOOL SetRecvTimeout(int ms);

  // 1 when a local adapter's subnet holds the module's address.
  BOOL IsSameSubnet();
  // 1 when the module answers the reachability probe within the probe limit.
  BOOL Ping();

  // The watch: ticks every WifiWatchTick until StopMonitor; StopMonitor(FALSE) also ends the thread.
  void StartMonitor();
  void StopMonitor(BOOL bKeepThread);
  // The watch's timer runs.
  BOOL IsMonitorOn() const { return m_pPingThread && m_pPingThread->m_bTimerOn; }
  // One watch step; returns the new m_bReachable (0 when stopped early).
  int MonitorStep(const std::atomic<BYTE>* keepRunning);

  std::atomic<int> m_bReachable{0};
  int m_nSendTimeout;  // milliseconds, the unscaled base; the timing table scales it at use
  int m_nRecvTimeout;

private:
  int ReceiveInto(int max, int* count);
  std::atomic<size_t> m_nReceives{0};
  // Waits the scaled time unless the watch is being stopped; false when it is.
  bool WatchPause(TimingId id);
  int FoundStep(const std::atomic<BYTE>* keepRunning);

  CTcpSocket m_socket;
  BYTE m_byRecvBuf[NET_RECV_BUF_SIZE] = {};
  HWND m_hNotifyWnd = nullptr;
  HANDLE m_hWatchStop;
  std::unique_ptr<CPing_Net_Thread> m_pPingThread;
};
