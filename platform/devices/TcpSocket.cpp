/*
 * An IPv4 TCP client built on blocking sockets. Connect checks the loopback guard before creating
 * a socket and bounds the connect with poll on a non-blocking socket. It then restores blocking
 * mode and sets TCP_NODELAY and the send and receive time-outs. As a result, later send and recv
 * calls block at most those times, and EAGAIN becomes NetIo::Timeout. The descriptor is atomic so
 * that Close can swap it to -1 and close it once.
 */
#include "platform/devices/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool SetTimeout(int fd, int option, DWORD ms) {
  timeval tv{};
  // Milliseconds are split into seconds and microseconds: 2500 becomes 2 s and 500000 µs. 0 means
  // the call never times out.
  tv.tv_sec = static_cast<time_t>(ms / 1000);
  tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
  return setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

bool SetBlocking(int fd, bool blocking) {
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  return fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

// A non-blocking connect waited for at most limitMs.
bool ConnectWithin(int fd, const sockaddr_in& to, DWORD limitMs) {
  // Non-blocking, so connect returns EINPROGRESS at once instead of waiting for the system's own
  // connect time-out.
  if (!SetBlocking(fd, false)) return false;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
    // An immediate success skips the wait.
    if (errno != EINPROGRESS) return false;
    pollfd p{fd, POLLOUT, 0};
    int r;
    do r = poll(&p, 1, static_cast<int>(limitMs));
    while (r < 0 && errno == EINTR);
    // A poll result of 0 is the limit passing.
    if (r <= 0) return false;
    int error = 0;
    socklen_t len = sizeof error;
    // Writability only means the attempt finished. SO_ERROR tells whether it succeeded, and it is
    // non-zero for a refused connection, for example.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) return false;
  }
  // Back to blocking, so the socket time-outs, not EAGAIN, govern SendAll and Receive.
  return SetBlocking(fd, true);
}

bool IsTimeout(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

bool CTcpSocket::Connect(Ipv4 address, WORD port, DWORD connectLimitMs, DWORD sendTimeoutMs, DWORD recvTimeoutMs) {
  Close();
  // Checked before socket(), so a refused target starts no socket and leaves the count unchanged.
  if (!IsTargetAllowed(address)) return false;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0) return false;
  CountSocketStarted();
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  // Ipv4 is in host order; the socket address needs network order.
  to.sin_addr.s_addr = htonl(address);
  const int one = 1;
  const bool ok = ConnectWithin(fd, to, connectLimitMs) &&
                  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) == 0 &&
                  SetTimeout(fd, SO_SNDTIMEO, sendTimeoutMs) && SetTimeout(fd, SO_RCVTIMEO, recvTimeoutMs);
  // Any failed step closes the new descriptor. m_fd is still -1 from the Close above.
  if (!ok) {
    ::close(fd);
    return false;
  }
  // Stored only when fully set up, so IsOpen never reports a half-configured socket.
  m_fd.store(fd);
  return true;
}

bool CTcpSocket::SetRecvTimeout(DWORD ms) {
  const int fd = m_fd.load();
  return fd >= 0 && SetTimeout(fd, SO_RCVTIMEO, ms);
}

bool CTcpSocket::SetSendTimeout(DWORD ms) {
  const int fd = m_fd.load();
  return fd >= 0 && SetTimeout(fd, SO_SNDTIMEO, ms);
}

NetIo CTcpSocket::SendAll(const BYTE* data, int count) {
  const int fd = m_fd.load();
  if (fd < 0) return NetIo::Failed;
  int sent = 0;
  while (sent < count) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE (Failed) instead of raising
    // SIGPIPE.
    const ssize_t n = send(fd, data + sent, static_cast<size_t>(count - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A Timeout can follow a partial send; the bytes already sent are not taken back.
    return n < 0 && IsTimeout(errno) ? NetIo::Timeout : NetIo::Failed;
  }
  return NetIo::Ok;
}

NetIo CTcpSocket::Receive(BYTE* buffer, int max, int* received) {
  *received = 0;
  const int fd = m_fd.load();
  if (fd < 0) return NetIo::Failed;
  for (;;) {
    const ssize_t n = recv(fd, buffer, static_cast<size_t>(max), 0);
    if (n > 0) {
      *received = static_cast<int>(n);
      return NetIo::Ok;
    }
    // A recv of 0 bytes means the peer closed.
    if (n == 0) return NetIo::Closed;
    if (errno == EINTR) continue;
    return IsTimeout(errno) ? NetIo::Timeout : NetIo::Failed;
  }
}

void CTcpSocket::Close() {
  // exchange ensures that repeated calls close the descriptor only once.
  const int fd = m_fd.exchange(-1);
  if (fd >= 0) ::close(fd);
}
