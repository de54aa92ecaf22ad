#include "platform/core/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<long long> g_failAfter{-1};
std::atomic<bool> g_leaveTemporary{false};
std::atomic<unsigned> g_tempCounter{0};

// Temporary files are ".tavro-tmp-<pid>-<n>" beside the target: short, so a target name of the
// longest length the file system allows can still be saved, and carrying the writer's process id, so
// a later save can tell a leftover of a killed program from a file another copy is writing right now.
constexpr std::string_view kTempPrefix = ".tavro-tmp-";
constexpr int kMaxLinkHops = 40;  // as the kernel's own limit on links followed

bool WriteAll(int fd, std::string_view data) {
  size_t limit = data.size();
  long long failAfter = g_failAfter.load();
  bool inject = failAfter >= 0 && static_cast<size_t>(failAfter) < data.size();
  if (inject) limit = static_cast<size_t>(failAfter);
  size_t done = 0;
  while (done < limit) {
    ssize_t n = ::write(fd, data.data() + done, limit - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return !inject;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The file a save to the path replaces: the path itself, or the end of its chain of symbolic links
// (a link that names a missing file gives that file). Empty when the chain does not end.
std::string WriteTarget(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<size_t>(n) >= link.size()) return {};
    link.resize(static_cast<size_t>(n));
    path = link.front() == '/' ? link : DirectoryOf(path) + "/" + link;
  }
  return {};
}

// The process id in a temporary name, or 0 when the name is not one of ours.
pid_t TemporaryOwner(std::string_view name) {
  if (name.substr(0, kTempPrefix.size()) != kTempPrefix) return 0;
  name.remove_prefix(kTempPrefix.size());
  const size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return 0;
  long pid = 0;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 1'000'000'000) return 0;
    pid = pid * 10 + (c - '0');
  }
  return static_cast<pid_t>(pid);
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Leftovers of copies of this program that ended (killed during a save); the files of running copies,
// this one included, may be in the middle of a save and stay.
void RemoveLeftoverTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* entry = ::readdir(d)) {
    const pid_t owner = TemporaryOwner(entry->d_name);
    if (owner > 0 && owner != ::getpid() && ProcessIsGone(owner)) ::unlinkat(::dirfd(d), entry->d_name, 0);
  }
  ::closedir(d);
}

// Creates a new temporary file in the folder with the given mode, or, with no mode given, 0666 less
// the umask (the kernel applies it to a file it creates). Returns the descriptor and its path.
int CreateTemporary(const std::string& dir, const struct stat* existing, std::string& tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = dir + "/" + std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
               std::to_string(g_tempCounter.fetch_add(1));
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd >= 0 && existing && ::fchmod(fd, existing->st_mode & 07777) != 0) {
      ::close(fd);
      ::unlink(tempPath.c_str());
      return -1;
    }
    return fd;
  }
  return -1;
}

// Whether a save may replace the existing file. The rename of a temporary file needs only the folder's
// permission, so the file's own is asked here: an ordinary user gets the kernel's answer for a write
// (mode, access lists, a read-only mount). The superuser, whom the kernel lets write any file, is held
// back by the read-only mark itself, a file no one may write; judging the superuser by the owner, group
// or other bits instead would refuse a file of another user that its owner left writable.
bool MayReplace(const std::string& target, const struct stat& existing) {
  if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

void SetAtomicWriteFailAfterForTest(long long bytes) { g_failAfter.store(bytes); }
void SetAtomicWriteLeaveTemporaryForTest(bool leave) { g_leaveTemporary.store(leave); }

bool IsAtomicWriteTemporaryName(std::string_view fileName) { return TemporaryOwner(fileName) > 0; }

bool AtomicWriteFile(const std::string& path, std::string_view data) {
  const std::string target = WriteTarget(path);
  if (target.empty()) return false;
  struct stat existing {};
  const bool found = ::stat(target.c_str(), &existing) == 0;
  if (found && !MayReplace(target, existing)) return false;
  const bool exists = found && S_ISREG(existing.st_mode);
  const std::string dir = DirectoryOf(target);
  RemoveLeftoverTemporaries(dir);
  std::string temp;
  const int fd = CreateTemporary(dir, exists ? &existing : nullptr, temp);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok && g_leaveTemporary.load()) return false;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncDirectory(dir);
  return true;
}

FileRead ReadFileUpTo(const std::string& path, size_t maxBytes, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return FileRead::Failed;
  }
  if (!S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return FileRead::Refused;
  }
  // The size is read again as the bytes come: a file that grows past the limit meanwhile is refused.
  std::string data(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  FileRead result = FileRead::Read;
  for (;;) {
    if (done == data.size()) data.resize(std::min(maxBytes + 1, data.size() + 65536));
    const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = FileRead::Failed;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
    if (done > maxBytes) {
      result = FileRead::Refused;
      break;
    }
  }
  ::close(fd);
  if (result != FileRead::Read) return result;
  data.resize(done);
  out.swap(data);
  return FileRead::Read;
}

bool ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
  return ReadFileUpTo(path, maxBytes, out) == FileRead::Read;
}
