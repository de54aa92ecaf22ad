/*
 * Asks whether a host answers by running the system ping once, with no shell, and looking for
 * "ttl=" in its output. Probe first parses the address and checks the loopback guard. It then
 * starts ping with stdout and stderr on one pipe and reads at most kOutputLimit bytes until the
 * pipe closes or limitMs runs out. A ping past the deadline is killed, and the child is always
 * reaped. GetReachProbe returns the probe installed through an atomic pointer, or else a
 * function-local CSystemPingProbe.
 */
#include "platform/devices/ReachProbe.h"

#include "platform/devices/Ipv4.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cerrno>

// Passed to posix_spawnp so ping inherits this process's environment.
extern char** environ;

namespace {

// Only the first 1023 bytes are kept; later output is still read, so the pipe keeps draining and
// ping is not blocked on a full pipe.
constexpr size_t kOutputLimit = 1023;

std::atomic<IReachProbe*> g_probe{nullptr};

// Starts ping with its output into a pipe; the child's pid, or -1.
pid_t StartPing(const std::string& address, DWORD waitSeconds, int* readFd) {
  int fds[2];
  // Both ends are close-on-exec. dup2 onto stdout and stderr gives the child copies that lack the
  // flag, so ping keeps only those.
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string wait = std::to_string(waitSeconds);
  // A copy, because argv needs non-const char pointers.
  std::string target = address;
  char arg0[] = "ping", argC[] = "-c", arg1[] = "1", argW[] = "-W";
  char* argv[] = {arg0, argC, arg1, argW, wait.data(), target.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, "ping", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return -1;
  }
  *readFd = fds[0];
  return pid;
}

// Reads the child's output until it closes the pipe or the deadline passes; false on the deadline.
bool ReadUntil(int fd, std::chrono::steady_clock::time_point deadline, std::string* output) {
  char chunk[256];
  for (;;) {
    // The remaining time is recomputed on each pass, so many short chunks together never wait past
    // the deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(left.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 means ping closed its output (it ended). A read error other than EINTR also ends
    // the wait as "ended".
    if (n <= 0) return true;
    // The append is cut to the space left: with 1000 bytes held and 256 read, only 23 are kept.
    if (output->size() < kOutputLimit) output->append(chunk, std::min(static_cast<size_t>(n), kOutputLimit - output->size()));
  }
}

}  // namespace

bool PingOutputAnswered(const std::string& output) {
  static const char kNeedle[] = "ttl=";
  // i + 4 <= size keeps the four-byte compare inside the string. The lower-cased input is compared
  // with a lower-case needle, so "TTL=" also matches.
  for (size_t i = 0; i + 4 <= output.size(); ++i) {
    size_t k = 0;
    while (k < 4 && std::tolower(static_cast<unsigned char>(output[i + k])) == kNeedle[k]) ++k;
    if (k == 4) return true;
  }
  return false;
}

bool CSystemPingProbe::Probe(const std::string& address, DWORD limitMs) {
  Ipv4 ip = 0;
  if (!ParseIpv4(address.c_str(), &ip) || !IsTargetAllowed(ip)) return false;
  int fd = -1;
  // The deadline is fixed before the spawn, so time spent starting ping counts against limitMs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  const pid_t pid = StartPing(address, m_waitSeconds, &fd);
  if (pid < 0) return false;
  // Counted only once a child exists; a refused address or a failed spawn leaves the count
  // unchanged.
  CountProbeStarted();
  std::string output;
  const bool ended = ReadUntil(fd, deadline, &output);
  ::close(fd);
  // Killed only when the deadline passed. The waitpid below runs in both cases, so no zombie is
  // left.
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A ping that was killed never counts as an answer, even if its partial output already held
  // "ttl=".
  return ended && PingOutputAnswered(output);
}

IReachProbe& GetReachProbe() {
  static CSystemPingProbe systemPing;
  IReachProbe* probe = g_probe.load();
  return probe ? *probe : systemPing;
}

void SetReachProbe(IReachProbe* probe) { g_probe.store(probe); }
