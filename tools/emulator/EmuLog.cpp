/*
 * Holds a deque of entries stamped in milliseconds since creation, bounded by the capacity, and
 * optionally appends each entry to a file as it is added. Every add notifies a condition variable,
 * so the waits rescan the entries after each one. Violations are counted apart, with the first
 * 1000 texts kept. Counts, frame lists and waits see only the entries still held, while Added
 * counts every entry ever made.
 */
#include "tools/emulator/EmuLog.h"

namespace emu {

namespace {

constexpr size_t kViolationsKept = 1000;

const char* DirMark(EmuDir dir) {
  switch (dir) {
    case EmuDir::In: return "<-";
    case EmuDir::Out: return "->";
    default: return "**";
  }
}

bool Contains(const EmuLogEntry& e, const std::string& needle) {
  return e.text.find(needle) != std::string::npos || e.verdict.find(needle) != std::string::npos;
}

}  // namespace

// A capacity of 0 is taken as 1, so the newest entry is always kept.
CEmuLog::CEmuLog(size_t capacity) : m_capacity(capacity ? capacity : 1), m_start(std::chrono::steady_clock::now()) {}

CEmuLog::~CEmuLog() {
  if (m_file) std::fclose(m_file);
}

bool CEmuLog::OpenFile(const std::string& path) {
  std::lock_guard lock(m_mutex);
  if (m_file) std::fclose(m_file);
  m_file = std::fopen(path.c_str(), "ae");  // not inherited by a program --run starts
  return m_file != nullptr;
}

std::string CEmuLog::Format(const EmuLogEntry& e) {
  char head[48];
  // The head is padded to 8 digits, and 48 bytes leave room for the largest DWORD and the mark.
  std::snprintf(head, sizeof head, "%8u ms %s ", e.ms, DirMark(e.dir));
  std::string line = head + e.channel + " " + e.text;
  if (!e.verdict.empty()) line += " | " + e.verdict;
  return line;
}

std::string CEmuLog::Text() const {
  std::lock_guard lock(m_mutex);
  std::string text;
  for (const EmuLogEntry& e : m_entries) text += Format(e) + "\n";
  return text;
}

void CEmuLog::Add(EmuDir dir, const std::string& channel, const std::string& text, const std::string& verdict,
                  std::optional<EmuFrame> frame) {
  // The time is read before the lock is taken, so two adds racing each other can land in the deque
  // with their milliseconds out of order.
  const auto elapsed = std::chrono::steady_clock::now() - m_start;
  EmuLogEntry e{static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()), dir,
                channel, text, verdict, std::move(frame)};
  {
    std::lock_guard lock(m_mutex);
    if (m_file) {
      // Written under the mutex, so the file has its lines in the same order as the deque.
      std::fprintf(m_file, "%s\n", Format(e).c_str());
      std::fflush(m_file);
    }
    m_entries.push_back(std::move(e));
    ++m_added;
    while (m_entries.size() > m_capacity) m_entries.pop_front();
  }
  // Notified after the lock is released, so woken waiters can take it at once.
  m_changed.notify_all();
}

void CEmuLog::AddViolations(EmuDir dir, const std::string& channel, const std::string& text,
                            const std::vector<std::string>& problems, std::optional<EmuFrame> frame) {
  // Problems "a" and "b" give the verdict "VIOLATION: a; b;". The count grows by every problem,
  // while the kept texts stop at 1000.
  std::string verdict = "VIOLATION:";
  for (const std::string& p : problems) verdict += " " + p + ";";
  {
    std::lock_guard lock(m_mutex);
    m_violationCount += problems.size();
    for (const std::string& p : problems)
      if (m_violations.size() < kViolationsKept) m_violations.push_back(p + " (" + text + ")");
  }
  Add(dir, channel, text, verdict, std::move(frame));
}

size_t CEmuLog::ViolationCount() const {
  std::lock_guard lock(m_mutex);
  return m_violationCount;
}

std::vector<std::string> CEmuLog::Violations() const {
  std::lock_guard lock(m_mutex);
  return m_violations;
}

std::vector<EmuLogEntry> CEmuLog::Entries() const {
  std::lock_guard lock(m_mutex);
  return {m_entries.begin(), m_entries.end()};
}

size_t CEmuLog::CountLocked(const std::string& needle) const {
  size_t n = 0;
  for (const EmuLogEntry& e : m_entries)
    if (Contains(e, needle)) ++n;
  return n;
}

size_t CEmuLog::CountContaining(const std::string& needle) const {
  std::lock_guard lock(m_mutex);
  return CountLocked(needle);
}

// Counts only entries still held, so matches that the capacity pushed out no longer count toward
// count.
bool CEmuLog::WaitFor(const std::string& needle, DWORD timeoutMs, size_t count) const {
  std::unique_lock lock(m_mutex);
  return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return CountLocked(needle) >= count; });
}

size_t CEmuLog::FrameCountLocked(EmuDir dir) const {
  size_t n = 0;
  for (const EmuLogEntry& e : m_entries)
    if (e.dir == dir && e.frame) ++n;
  return n;
}

std::vector<EmuFrame> CEmuLog::Frames(EmuDir dir) const {
  std::lock_guard lock(m_mutex);
  std::vector<EmuFrame> frames;
  for (const EmuLogEntry& e : m_entries)
    if (e.dir == dir && e.frame) frames.push_back(*e.frame);
  return frames;
}

bool CEmuLog::WaitForFrames(EmuDir dir, size_t count, DWORD timeoutMs) const {
  std::unique_lock lock(m_mutex);
  // A frame is counted only when the entry carries its decoded frame, so an entry without one
  // never satisfies the wait.
  return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return FrameCountLocked(dir) >= count; });
}

size_t CEmuLog::Added() const {
  std::lock_guard lock(m_mutex);
  return m_added;
}

bool CEmuLog::WaitForAdded(size_t count, DWORD timeoutMs) const {
  std::unique_lock lock(m_mutex);
  return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_added >= count; });
}

// m_added is kept, so a wait on Added still sees every entry made before the clear.
void CEmuLog::Clear() {
  std::lock_guard lock(m_mutex);
  m_entries.clear();
  m_violations.clear();
  m_violationCount = 0;
}

}  // namespace emu
