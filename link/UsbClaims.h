// Claims on processors between running copies: the settings subkey "USB" names each claimed device
// path (data "0"), and each claim also holds an advisory flock on a lock file per path, so the claim
// of a copy that died counts as free. Thread safe (the link worker may reopen a device).
#pragma once

#include "platform/core/Settings.h"

#include <map>
#include <mutex>
#include <string>

class CUsbClaims {
public:
  // lockDir holds one lock file per claimed path; created on demand.
  CUsbClaims(CSettingsStore& store, std::string lockDir = DefaultLockDir());
  ~CUsbClaims();
  CUsbClaims(const CUsbClaims&) = delete;
  CUsbClaims& operator=(const CUsbClaims&) = delete;

  // $XDG_RUNTIME_DIR/<the application's folder>, or a per-user folder under /tmp without it.
  static std::string DefaultLockDir();
  static std::string ClaimKey();

  void EnsureKey();
  // True when no copy holds the path: no claim value, or a value whose lock nobody holds.
  // A path this object holds counts as claimed.
  bool IsUnclaimed(const std::string& path);
  bool IsHeld(const std::string& path);
  // Takes the lock and writes the value; false when another copy (or object) holds the lock.
  bool Claim(const std::string& path);
  // Deletes the value and drops the lock, when this object holds it.
  void Release(const std::string& path);
  // Deletes and recreates the claim key (no processor is present at all).
  void ResetAll();
  std::string LockFilePath(const std::string& path) const;

private:
  int OpenLockFile(const std::string& path) const;
  bool LockIsFree(const std::string& path) const;

  CSettingsStore& m_store;
  const std::string m_lockDir;
  std::mutex m_mutex;
  std::map<std::string, int> m_held;  // path -> descriptor holding the lock, -1 when none could be made
};
