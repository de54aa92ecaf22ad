// A blocking IPv4 TCP client socket with send and receive time-outs, a bounded connect and no
// SIGPIPE. One thread uses it at a time (the link worker, or the user-interface thread while the
// worker is stopped); Close may be called any number of times.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/devices/Ipv4.h"

#include <atomic>

enum class NetIo {
  Ok,       // bytes moved
  Timeout,  // the time-out passed with nothing moved (EAGAIN)
  Closed,   // the peer closed the connection
  Failed,   // reset, refused, or any other error; also when no socket is open
};

class CTcpSocket {
public:
  CTcpSocket() = default;
  ~CTcpSocket() { Close(); }
  CTcpSocket(const CTcpSocket&) = delete;
  CTcpSocket& operator=(const CTcpSocket&) = delete;

  // Closes any open socket, then connects within connectLimitMs. Refused without creating a socket
  // when the loopback guard forbids the address. TCP_NODELAY and both time-outs are set on success.
  bool Connect(Ipv4 address, WORD port, DWORD connectLimitMs, DWORD sendTimeoutMs, DWORD recvTimeoutMs);
  bool IsOpen() const { return m_fd.load() >= 0; }
  bool SetRecvTimeout(DWORD ms);
  bool SetSendTimeout(DWORD ms);
  // Sends every byte, continuing partial sends; Timeout when the send time-out passed first.
  NetIo SendAll(const BYTE* data, int count);
  // One receive of at most max bytes; *received is the count (0 unless Ok).
  NetIo Receive(BYTE* buffer, int max, int* received);
  // Leaves the socket invalid; harmless when none is open.
  void Close();

private:
  std::atomic<int> m_fd{-1};
};
