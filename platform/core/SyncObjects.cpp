/*
 * Implements the Windows-shaped events, waits, sleeping and counters on the standard library. Each
 * HANDLE points to a heap EventObject. All events share one mutex and condition variable: SetEvent
 * wakes every waiter, and each waiter checks its own handles again through TakeSignalled. An
 * auto-reset event is cleared by whichever wait takes it. Ticks and the performance counter both
 * come from steady_clock.
 */
#include "platform/core/SyncObjects.h"

#include <chrono>
#include <condition_variable>
#include <thread>
#include <vector>

namespace {

// All events share one mutex and condition variable: events are few and waits on several at once
// must see a consistent picture of all of them.
std::mutex& EventMutex() {
  static std::mutex m;
  return m;
}
std::condition_variable& EventCv() {
  static std::condition_variable cv;
  return cv;
}

struct EventObject {
  bool manualReset;
  bool signalled;
};

EventObject* AsEvent(HANDLE h) { return static_cast<EventObject*>(h); }

// With the event mutex held: index of the first signalled event (consuming an auto-reset one), or -1.
int TakeSignalled(DWORD count, const HANDLE* handles, BOOL waitAll) {
  // With waitAll, nothing is consumed unless every event is set, so a wait that fails never clears
  // an auto-reset event; success always reports index 0.
  if (waitAll) {
    for (DWORD i = 0; i < count; ++i)
      if (!AsEvent(handles[i])->signalled) return -1;
    for (DWORD i = 0; i < count; ++i)
      if (!AsEvent(handles[i])->manualReset) AsEvent(handles[i])->signalled = false;
    return 0;
  }
  // An any-wait scans in order: with handles A and B both set it returns 0, consumes only A and
  // leaves B set for the next wait.
  for (DWORD i = 0; i < count; ++i) {
    EventObject* e = AsEvent(handles[i]);
    if (e->signalled) {
      if (!e->manualReset) e->signalled = false;
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

// The security and name arguments are ignored, so every call makes a separate unnamed event.
HANDLE CreateEvent(void*, BOOL bManualReset, BOOL bInitialState, const char*) {
  return new EventObject{bManualReset != 0, bInitialState != 0};
}

BOOL SetEvent(HANDLE h) {
  if (!h) return FALSE;
  {
    std::lock_guard<std::mutex> lock(EventMutex());
    AsEvent(h)->signalled = true;
  }
  // The notify comes after the lock is released, and it wakes all waiters because waiters on
  // different events share one condition variable.
  EventCv().notify_all();
  return TRUE;
}

BOOL ResetEvent(HANDLE h) {
  if (!h) return FALSE;
  std::lock_guard<std::mutex> lock(EventMutex());
  AsEvent(h)->signalled = false;
  return TRUE;
}

BOOL CloseHandle(HANDLE h) {
  if (!h) return FALSE;
  std::lock_guard<std::mutex> lock(EventMutex());
  // The handle must not be waited on, set or closed again after this.
  delete AsEvent(h);
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE h, DWORD milliseconds) { return WaitForMultipleObjects(1, &h, FALSE, milliseconds); }

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL bWaitAll, DWORD milliseconds) {
  // Null handles are rejected before the mutex is taken, so TakeSignalled never dereferences null.
  if (count == 0 || !handles) return WAIT_FAILED;
  for (DWORD i = 0; i < count; ++i)
    if (!handles[i]) return WAIT_FAILED;
  std::unique_lock<std::mutex> lock(EventMutex());
  // The deadline is fixed once, so spurious or unrelated wakeups do not lengthen the wait; with
  // INFINITE it is never used.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    int idx = TakeSignalled(count, handles, bWaitAll);
    if (idx >= 0) return WAIT_OBJECT_0 + static_cast<DWORD>(idx);
    // A zero-time wait only tests: a timed wait on the condition variable would sleep a timer tick.
    if (milliseconds == 0) return WAIT_TIMEOUT;
    if (milliseconds == INFINITE) {
      EventCv().wait(lock);
    } else if (EventCv().wait_until(lock, deadline) == std::cv_status::timeout) {
      // One last check after the time-out, so an event set right at the deadline still counts.
      idx = TakeSignalled(count, handles, bWaitAll);
      return idx >= 0 ? WAIT_OBJECT_0 + static_cast<DWORD>(idx) : WAIT_TIMEOUT;
    }
  }
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

DWORD GetTickCount() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  // Only the low 32 bits are kept, so the value wraps every 2^32 ms (about 49.7 days); compare
  // ticks by unsigned subtraction.
  return static_cast<DWORD>(ms.count());
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* counter) {
  if (!counter) return FALSE;
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  counter->QuadPart = ns.count();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  // The counter is in nanoseconds, so elapsed seconds are the difference of two counts divided by
  // 1000000000.
  frequency->QuadPart = 1000000000LL;
  return TRUE;
}
