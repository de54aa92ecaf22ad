// A transport's queue of outputs, each due a scaled delay after the one before it. Pushed by the
// thread that feeds the session, taken by the thread that transmits; thread safe.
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
  // Milliseconds until the first output is due (0 when due), -1 when the queue is empty.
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
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Timed> m_queue;
  bool m_aborted = false;
};

}  // namespace emu
