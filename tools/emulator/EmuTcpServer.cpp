/*
 * Runs the loopback TCP side of the emulator on one thread that polls a wake pipe, the listener
 * and the single client. Other threads never touch the sockets. TakeListenerDown and DropClient
 * queue a Control under m_controlMutex, and RefuseNewClients sets an atomic flag; each then writes
 * to the wake pipe so poll returns. Each loop pass runs queued controls, follows the refusal flag,
 * accepts, receives, carries the outputs the outbox says are due, and reopens a listener whose
 * downtime ended. Received bytes go to a per-client CEmuSession, whose outputs wait in m_outbox
 * for their delays.
 */
#include "tools/emulator/EmuTcpServer.h"

#include "platform/core/Timing.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace emu {

namespace {

constexpr const char* kChannel = "tcp";
constexpr size_t kReceiveSize = 4096;

void SendAll(int fd, const std::vector<BYTE>& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. A partial send
    // loops for the rest, and an error abandons the remaining bytes.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

CEmuTcpServer::CEmuTcpServer(CEmuDevice& device, CEmuFaults& faults, CEmuLog& log)
    : m_device(device), m_faults(faults), m_log(log) {}

CEmuTcpServer::~CEmuTcpServer() { Stop(); }

bool CEmuTcpServer::Start(WORD port) {
  // Stops first, so Start on a running server restarts it on the new port.
  Stop();
  m_port = port;
  // Non-blocking, so Wake never blocks on a full pipe and the drain loop in Run ends.
  if (::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  if (!OpenListener()) {
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    m_wake[0] = m_wake[1] = -1;
    return false;
  }
  // Cleared before the thread starts, since Stop left it true.
  m_stop = false;
  m_thread = std::thread([this] { Run(); });
  return true;
}

void CEmuTcpServer::Stop() {
  if (m_thread.joinable()) {
    // Set before the wake so the thread sees it as soon as poll returns.
    m_stop = true;
    Wake();
    m_thread.join();
  }
  // After the join, only the calling thread touches the descriptors.
  if (m_clientFd >= 0) CloseClient(false, "emulator stopped");
  CloseListener();
  m_refusing = false;
  m_closedForRefusal = false;
  for (int& fd : m_wake) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

bool CEmuTcpServer::OpenListener() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(m_port.load());
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) {
    m_log.Add(EmuDir::Event, kChannel, std::string("cannot listen: ") + std::strerror(errno));
    ::close(fd);
    return false;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  m_port = ntohs(addr.sin_port);
  m_listenFd = fd;
  m_listening = true;
  m_log.Add(EmuDir::Event, kChannel, "listening on 127.0.0.1:" + std::to_string(m_port.load()));
  return true;
}

void CEmuTcpServer::CloseListener() {
  if (m_listenFd < 0) return;
  ::close(m_listenFd);
  m_listenFd = -1;
  m_listening = false;
}

void CEmuTcpServer::Wake() {
  if (m_wake[1] < 0) return;
  const BYTE b = 1;
  // The result is ignored: a full pipe already wakes poll.
  [[maybe_unused]] ssize_t n = ::write(m_wake[1], &b, 1);
}

void CEmuTcpServer::TakeListenerDown(DWORD ms) {
  {
    std::lock_guard lock(m_controlMutex);
    m_controls.push_back({EmuActionKind::ListenerDown, ms});
  }
  Wake();
}

void CEmuTcpServer::DropClient(bool reset) {
  {
    std::lock_guard lock(m_controlMutex);
    m_controls.push_back({reset ? EmuActionKind::ResetClient : EmuActionKind::CloseClient, 0});
  }
  Wake();
}

void CEmuTcpServer::RefuseNewClients(bool refuse) {
  m_refusing = refuse;
  Wake();
}

// Closes or reopens the listener as the refusal asks; a listener down for another reason stays down.
void CEmuTcpServer::FollowRefusal() {
  // Acts only on an open listener, so a listener already down through ListenerDown is not marked
  // and is not reopened when refusal ends.
  if (m_refusing && m_listenFd >= 0) {
    CloseListener();
    m_closedForRefusal = true;
    m_log.Add(EmuDir::Event, kChannel, "new connections refused");
  } else if (!m_refusing && m_closedForRefusal) {
    m_closedForRefusal = false;
    OpenListener();
    m_log.Add(EmuDir::Event, kChannel, "new connections taken again");
  }
}

void CEmuTcpServer::RunControls() {
  std::vector<Control> controls;
  {
    std::lock_guard lock(m_controlMutex);
    // Swapped out under the lock so Carry runs without holding it.
    controls.swap(m_controls);
  }
  for (const Control& c : controls) {
    EmuOutput o;
    o.kind = c.kind;
    o.paramMs = c.paramMs;
    // Controls go through Carry, the same path as scripted actions.
    Carry(o);
  }
}

int CEmuTcpServer::PollTimeout() const {
  // A negative value leaves poll unbounded; a pending reopen then sets the limit alone.
  int timeout = m_outbox.MsUntilNext();
  if (m_reopenPending) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_reopenAt - std::chrono::steady_clock::now());
    // duration_cast truncates, so 1 ms is added: 2.4 ms left gives 3, so poll wakes at or after
    // the deadline.
    const int reopen = left.count() <= 0 ? 0 : static_cast<int>(left.count()) + 1;
    timeout = timeout < 0 ? reopen : std::min(timeout, reopen);
  }
  return timeout;
}

void CEmuTcpServer::Run() {
  while (!m_stop) {
    // poll ignores entries with a negative descriptor, so a missing listener or client is simply
    // skipped.
    pollfd fds[3] = {{m_wake[0], POLLIN, 0}, {m_listenFd, POLLIN, 0}, {m_clientFd, POLLIN, 0}};
    ::poll(fds, 3, PollTimeout());
    if (fds[0].revents & POLLIN) {
      BYTE drain[64];
      // Empties the pipe so the next poll does not return at once.
      while (::read(m_wake[0], drain, sizeof drain) > 0) {
      }
    }
    RunControls();
    FollowRefusal();
    // Runs only after the controls, since a control may have closed the listener or the client.
    if (m_listenFd >= 0 && (fds[1].revents & POLLIN)) Accept();
    // Comparing fds[2].fd ignores readiness that was reported for a client descriptor closed
    // earlier in this pass.
    if (m_clientFd >= 0 && fds[2].fd == m_clientFd && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) Receive();
    while (std::optional<EmuOutput> o = m_outbox.PopDue()) Carry(*o);
    // If refusal is on, FollowRefusal closes the reopened listener again on the next pass.
    if (m_reopenPending && std::chrono::steady_clock::now() >= m_reopenAt) {
      m_reopenPending = false;
      OpenListener();
    }
  }
}

void CEmuTcpServer::Accept() {
  const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  // A second client is closed at once, without a session.
  if (m_clientFd >= 0) {
    m_log.Add(EmuDir::Event, kChannel, "second client refused: one client at a time");
    ::close(fd);
    return;
  }
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  m_clientFd = fd;
  m_clientSpoke = false;
  m_hasClient = true;
  ++m_clients;
  // A new session per client, so decoder state from an earlier client is not reused.
  m_session = std::make_unique<CEmuSession>(m_device, m_faults, m_log, false, kChannel);
  m_log.Add(EmuDir::Event, kChannel, "client connected");
}

void CEmuTcpServer::Receive() {
  BYTE buffer[kReceiveSize];
  const ssize_t n = ::recv(m_clientFd, buffer, sizeof buffer, 0);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    // A connection that closes before sending any byte counts as a probe; once it has spoken, the
    // close is an ordinary one.
    if (n == 0 && !m_clientSpoke) {
      ++m_probes;
      CloseClient(false, "reachability probe (closed without data)");
    } else {
      CloseClient(false, n == 0 ? "client closed the connection" : "client connection failed");
    }
    return;
  }
  m_clientSpoke = true;
  const EmuSessionResult result = m_session->OnBytes(buffer, static_cast<size_t>(n));
  m_outbox.Push(result.outputs);
}

void CEmuTcpServer::CloseClient(bool reset, const char* why) {
  if (m_clientFd < 0) return;
  if (reset) {
    // Linger on with timeout 0 makes close reset the connection instead of closing it gracefully.
    const linger hard{1, 0};
    ::setsockopt(m_clientFd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  }
  ::close(m_clientFd);
  m_clientFd = -1;
  m_hasClient = false;
  // Pending outputs for this client are discarded, so none reach the next client.
  m_outbox.Clear();
  m_log.Add(EmuDir::Event, kChannel, why);
}

void CEmuTcpServer::Carry(const EmuOutput& o) {
  switch (o.kind) {
    case EmuActionKind::Send:
      // A due reply whose client is gone is logged and dropped.
      if (m_clientFd < 0) {
        m_log.Add(EmuDir::Event, kChannel, "reply dropped: no client");
        break;
      }
      m_session->LogOutput(o);
      SendAll(m_clientFd, o.bytes);
      break;
    case EmuActionKind::CloseClient: CloseClient(false, "client closed by the device"); break;
    case EmuActionKind::ResetClient: CloseClient(true, "client reset by the device"); break;
    case EmuActionKind::ListenerDown:
      CloseClient(false, "client closed: listener going down");
      CloseListener();
      // paramMs 0 leaves the listener down until Start; otherwise the downtime is scaled by
      // ScaleMs.
      m_reopenPending = o.paramMs != 0;
      m_reopenAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(ScaleMs(o.paramMs));
      m_log.Add(EmuDir::Event, kChannel, "listener down");
      break;
    case EmuActionKind::Unplug:
    // USB actions do nothing over TCP.
    case EmuActionKind::ReadError:
      break;
  }
}

}  // namespace emu
