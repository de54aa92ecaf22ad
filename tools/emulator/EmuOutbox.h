// A transport's queue of outputs, each due a scaled delay after the one before it. An output held by a
// gate (EmuFaultKind::Hold) is not due while its gate is shut, and the outputs behind it wait with it.
// Pushed by the thread that feeds the session, taken by the thread that transmits; thread safe.
#pragma once

#include "tools/emulator/EmuSession.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace emu {

class CEmuOutbox {
public:
  using Clock = std::chrono::steady_clock;

  // Queues the outputs; returns when the last of them falls due (now when there are none).
  Clock::time_point Push(const std::vector<EmuOutput>& outputs);
  // The first output when it is due, without waiting.
  std::optional<EmuOutput> PopDue();
  // Waits up to timeoutMs for the first output to fall due; nothing when the time passed, or when
  // Abort was called and nothing is due.
  std::optional<EmuOutput> WaitPop(DWORD timeoutMs);
  // Milliseconds until the first output is due (0 when due), -1 when the queue is empty; while the first
  // is held, the few milliseconds after which its gate is looked at again.
  int MsUntilNext() const;
  void Clear();
  // Makes waits return at once from now on (the device left or the transport closes).
  void Abort();
  bool Aborted() const;
  bool Empty() const;

private:
  struct Timed {
    Clock::time_point due;
    EmuOutput output;
  };
  // The first output, taken off the queue when it is due now; the caller holds the mutex.
  std::optional<EmuOutput> TakeDueLocked(Clock::time_point now);
  // Whether the first output waits for its gate; the caller holds the mutex.
  bool FrontHeldLocked() const;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Timed> m_queue;
  bool m_aborted = false;
};

}  // namespace emu
