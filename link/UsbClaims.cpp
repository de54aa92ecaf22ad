#include "link/UsbClaims.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kClaimData = "0";

// A file name for any device path: letters, digits, '.', '_' and '-' stay, every other byte is %XX.
std::string LockFileName(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string name;
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-';
    if (plain) {
      name += static_cast<char>(c);
    } else {
      name += '%';
      name += hex[c >> 4];
      name += hex[c & 15];
    }
  }
  return name + ".lock";
}

}  // namespace

CUsbClaims::CUsbClaims(CSettingsStore& store, std::string lockDir) : m_store(store), m_lockDir(std::move(lockDir)) {}

CUsbClaims::~CUsbClaims() {
  for (const auto& [path, fd] : m_held) {
    if (fd >= 0) ::close(fd);
  }
}

std::string CUsbClaims::DefaultLockDir() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const bool inRuntime = runtime && *runtime;
  // Appended rather than joined with operator+, which GCC 12 reports as a false out-of-bounds copy.
  std::string dir = inRuntime ? runtime : "/tmp";
  dir.append("/").append(kAppConfigFolder);
  if (!inRuntime) dir.append("-").append(std::to_string(::getuid()));
  return dir;
}

std::string CUsbClaims::ClaimKey() { return AppSubKey("USB"); }

std::string CUsbClaims::LockFilePath(const std::string& path) const { return m_lockDir + "/" + LockFileName(path); }

void CUsbClaims::EnsureKey() {
  if (!m_store.KeyExists(ClaimKey())) m_store.CreateKey(ClaimKey());
}

int CUsbClaims::OpenLockFile(const std::string& path) const {
  ::mkdir(m_lockDir.c_str(), 0700);
  return ::open(LockFilePath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// A lock nobody holds: the copy that wrote the claim has ended. A lock file that cannot be opened
// leaves the claim standing.
bool CUsbClaims::LockIsFree(const std::string& path) const {
  const int fd = OpenLockFile(path);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

bool CUsbClaims::IsHeld(const std::string& path) {
  std::lock_guard lock(m_mutex);
  return m_held.count(path) != 0;
}

bool CUsbClaims::IsUnclaimed(const std::string& path) {
  EnsureKey();
  if (!m_store.GetString(ClaimKey(), path)) return true;
  if (IsHeld(path)) return false;
  return LockIsFree(path);
}

// Without a usable lock folder the claim rests on the settings value alone, as between copies
// that cannot lock; the processor stays usable.
bool CUsbClaims::Claim(const std::string& path) {
  {
    std::lock_guard lock(m_mutex);
    if (!m_held.count(path)) {
      const int fd = OpenLockFile(path);
      if (fd < 0) {
        std::fprintf(stderr, "link: no lock file for %s in %s; the claim is not locked\n", path.c_str(),
                     m_lockDir.c_str());
      } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
      }
      m_held[path] = fd;
    }
  }
  m_store.SetString(ClaimKey(), path, kClaimData);
  return true;
}

void CUsbClaims::Release(const std::string& path) {
  std::lock_guard lock(m_mutex);
  auto it = m_held.find(path);
  if (it == m_held.end()) return;
  m_store.DeleteValue(ClaimKey(), path);
  if (it->second >= 0) ::close(it->second);
  m_held.erase(it);
}

void CUsbClaims::ResetAll() {
  m_store.DeleteKey(ClaimKey());
  m_store.CreateKey(ClaimKey());
}
