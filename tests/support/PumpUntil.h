// The one bounded wait of the tests and benchmarks: pump the calling thread until a condition holds.
// Real time only bounds a wait for another thread (the link worker, the emulator); between rounds the
// thread waits at most 5 ms for its next message, it never sleeps a fixed time.
#pragma once

#include "platform/core/MessageTarget.h"

#include <chrono>
#include <functional>

namespace pump {

// The bound of every wait for something that must come: only a hang reaches it, however loaded the
// machine (a sanitizer build beside a whole parallel test run), so it never decides a normal run.
inline constexpr DWORD kHangGuardMs = 60000;

// Delivers the calling thread's posted messages.
inline void ThreadMessages() { CThreadMessageQueue::ForCurrentThread().PumpPending(); }

// Runs deliver(), then asks done(), until done() holds (true) or the limit has passed (false). deliver
// is what is due each round: the thread's messages (the default) or the window layer's as well.
inline bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit,
                  const std::function<void()>& deliver = ThreadMessages) {
  const auto end = std::chrono::steady_clock::now() + limit;
  CThreadMessageQueue& queue = CThreadMessageQueue::ForCurrentThread();
  for (;;) {
    deliver();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    queue.WaitForMessage(5);
  }
}

}  // namespace pump
