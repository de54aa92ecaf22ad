// Events, waits, the re-entrant critical section, sleeping and the high-resolution counter,
// shaped as the program's code calls them. Every function here may be called from any thread.
#pragma once

#include "platform/core/WinTypes.h"

#include <mutex>

// Events: manual-reset events stay set until reset; auto-reset events release one wait and clear.
HANDLE CreateEvent(void* security, BOOL bManualReset, BOOL bInitialState, const char* name);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);
// Closes an event handle; a null handle is ignored.
BOOL CloseHandle(HANDLE h);
// Waits for one event; WAIT_OBJECT_0 or WAIT_TIMEOUT.
DWORD WaitForSingleObject(HANDLE h, DWORD milliseconds);
// Waits for any (bWaitAll FALSE) or all of the events; with several set, the lowest index wins.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL bWaitAll, DWORD milliseconds);

void Sleep(DWORD milliseconds);
DWORD GetTickCount();
BOOL QueryPerformanceCounter(LARGE_INTEGER* counter);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// The re-entrant critical section: the owning thread may lock it again.
class CCriticalSection {
public:
  BOOL Lock() { lock(); return TRUE; }
  BOOL Unlock() { unlock(); return TRUE; }
  bool TryLock() { return try_lock(); }
  // Satisfies the standard Lockable requirements, so std::lock_guard and std::scoped_lock work.
  void lock() {
    m_mutex.lock();
    ++m_nHolds;
  }
  void unlock() {
    if (m_nHolds == 1 && m_pWatcher) m_pWatcher(m_pWatcherContext);
    --m_nHolds;
    m_mutex.unlock();
  }
  bool try_lock() {
    if (!m_mutex.try_lock()) return false;
    ++m_nHolds;
    return true;
  }
  // Test seam: a watcher the owning thread calls as it lets go of its outermost hold, as the last step
  // under the section, so the watcher sees what the next thread to take the section finds. It may take
  // the section again. A null watcher (the default) removes it. Set under the section.
  using ReleaseWatcher = void (*)(void* context);
  void SetReleaseWatcher(ReleaseWatcher watcher, void* context) {
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    m_pWatcher = watcher;
    m_pWatcherContext = context;
  }

private:
  std::recursive_mutex m_mutex;
  // Read and written only by the thread that owns m_mutex.
  int m_nHolds = 0;
  ReleaseWatcher m_pWatcher = nullptr;
  void* m_pWatcherContext = nullptr;
};

// Scoped lock in the framework's shape: locked on construction when asked, unlocked on destruction.
class CSingleLock {
public:
  explicit CSingleLock(CCriticalSection* cs, BOOL bInitialLock = FALSE) : m_cs(cs) {
    if (bInitialLock) Lock();
  }
  ~CSingleLock() { Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;
  BOOL Lock() {
    if (!m_locked && m_cs) { m_cs->Lock(); m_locked = true; }
    return TRUE;
  }
  BOOL Unlock() {
    if (m_locked) { m_cs->Unlock(); m_locked = false; }
    return TRUE;
  }
  BOOL IsLocked() const { return m_locked; }

private:
  CCriticalSection* m_cs;
  bool m_locked = false;
};
