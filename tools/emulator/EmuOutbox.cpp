/*
 * Keeps a deque of outputs with absolute due times, each due its scaled delay after the one before
 * it. Only the front can be taken, so a late or held front keeps everything behind it waiting.
 * Opening a gate sends no notice, so a waiter polls a held front every few milliseconds. Abort
 * wakes waiters for good, though an output already due is still handed out.
 */
#include "tools/emulator/EmuOutbox.h"

#include "platform/core/Timing.h"

namespace emu {

namespace {

// How often a transport waiting behind a held output looks at its gate again.
constexpr std::chrono::milliseconds kGateLook{2};

}  // namespace

bool CEmuOutbox::FrontHeldLocked() const {
  return !m_queue.empty() && m_queue.front().output.gate && !m_queue.front().output.gate->IsOpen();
}

std::optional<EmuOutput> CEmuOutbox::TakeDueLocked(Clock::time_point now) {
  // Only the front is looked at, so a later output never overtakes it.
  if (m_queue.empty() || m_queue.front().due > now || FrontHeldLocked()) return std::nullopt;
  EmuOutput o = std::move(m_queue.front().output);
  m_queue.pop_front();
  return o;
}

CEmuOutbox::Clock::time_point CEmuOutbox::Push(const std::vector<EmuOutput>& outputs) {
  Clock::time_point last;
  {
    std::lock_guard lock(m_mutex);
    // Chaining starts from the later of now and the last due time: with the last output due 50 ms
    // ahead and scaled delays of 10 and 20, the new ones fall due at 60 and 80 ms, and 80 is
    // returned.
    last = m_queue.empty() ? Clock::now() : std::max(Clock::now(), m_queue.back().due);
    for (const EmuOutput& o : outputs) {
      last += std::chrono::milliseconds(ScaleMs(o.delayMs));
      m_queue.push_back({last, o});
    }
  }
  m_changed.notify_all();
  return last;
}

std::optional<EmuOutput> CEmuOutbox::PopDue() {
  std::lock_guard lock(m_mutex);
  return TakeDueLocked(Clock::now());
}

std::optional<EmuOutput> CEmuOutbox::WaitPop(DWORD timeoutMs) {
  std::unique_lock lock(m_mutex);
  const Clock::time_point limit = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (std::optional<EmuOutput> o = TakeDueLocked(now)) return o;
    // The take is tried before the abort check, so an output that is due is still delivered after
    // Abort.
    if (m_aborted || now >= limit) break;
    Clock::time_point wake = m_queue.empty() ? limit : std::min(limit, m_queue.front().due);
    // A held front is looked at again at least kGateLook later, so the wait does not spin on a
    // front that is already due.
    if (FrontHeldLocked()) wake = std::min(limit, std::max(wake, now + kGateLook));
    m_changed.wait_until(lock, wake);
  }
  return std::nullopt;
}

int CEmuOutbox::MsUntilNext() const {
  std::lock_guard lock(m_mutex);
  if (m_queue.empty()) return -1;
  if (FrontHeldLocked()) return static_cast<int>(kGateLook.count());
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_queue.front().due - Clock::now()).count();
  // duration_cast truncates, so 1 is added; a caller that sleeps that long then finds the output
  // due.
  return left <= 0 ? 0 : static_cast<int>(left) + 1;
}

void CEmuOutbox::Clear() {
  std::lock_guard lock(m_mutex);
  m_queue.clear();
}

void CEmuOutbox::Abort() {
  {
    std::lock_guard lock(m_mutex);
    m_aborted = true;
  }
  m_changed.notify_all();
}

bool CEmuOutbox::Aborted() const {
  std::lock_guard lock(m_mutex);
  return m_aborted;
}

bool CEmuOutbox::Empty() const {
  std::lock_guard lock(m_mutex);
  return m_queue.empty();
}

}  // namespace emu
