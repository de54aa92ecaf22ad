// The emulator's bounded log: every frame in both directions with its decoded fields and verdict,
// faults and link events, and the count of protocol violations. Thread safe.
#pragma once

#include "tools/emulator/EmuFrame.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace emu {

enum class EmuDir { In, Out, Event };

struct EmuLogEntry {
  DWORD ms = 0;            // since the log was created
  EmuDir dir = EmuDir::Event;
  std::string channel;     // "tcp", "hid:<path>", "device"
  std::string text;        // decoded frame or event
  std::string verdict;     // "ok", "VIOLATION: ...", "fault: ...", or empty
  std::optional<EmuFrame> frame;  // the decoded frame of an In or Out entry, when it was whole
};

class CEmuLog {
public:
  explicit CEmuLog(size_t capacity = 20000);
  ~CEmuLog();
  CEmuLog(const CEmuLog&) = delete;
  CEmuLog& operator=(const CEmuLog&) = delete;

  // Also writes every entry, as it is added, to this file; false when it cannot be opened.
  bool OpenFile(const std::string& path);
  void Add(EmuDir dir, const std::string& channel, const std::string& text, const std::string& verdict = {},
           std::optional<EmuFrame> frame = std::nullopt);
  // Adds an entry whose verdict lists the problems and counts one violation per problem.
  void AddViolations(EmuDir dir, const std::string& channel, const std::string& text,
                     const std::vector<std::string>& problems, std::optional<EmuFrame> frame = std::nullopt);

  size_t ViolationCount() const;
  // The violation texts (the first 1000 kept).
  std::vector<std::string> Violations() const;
  std::vector<EmuLogEntry> Entries() const;
  // Entries whose text or verdict contains the needle.
  size_t CountContaining(const std::string& needle) const;
  // Waits (up to timeoutMs) until CountContaining(needle) reaches count.
  bool WaitFor(const std::string& needle, DWORD timeoutMs, size_t count = 1) const;
  // The decoded frames of one direction still in the log, oldest first.
  std::vector<EmuFrame> Frames(EmuDir dir) const;
  // Waits (up to timeoutMs) until the log holds count frames of the direction.
  bool WaitForFrames(EmuDir dir, size_t count, DWORD timeoutMs) const;
  // Entries added since the log was made, those dropped for its capacity and by Clear included: it
  // only grows, so a wait for the next entry is never misled by the bound.
  size_t Added() const;
  // Waits (up to timeoutMs) until Added() reaches count.
  bool WaitForAdded(size_t count, DWORD timeoutMs) const;
  void Clear();

  static std::string Format(const EmuLogEntry& entry);
  // Every entry still held, one formatted line each (for a failing test's output).
  std::string Text() const;

private:
  size_t CountLocked(const std::string& needle) const;
  size_t FrameCountLocked(EmuDir dir) const;

  const size_t m_capacity;
  const std::chrono::steady_clock::time_point m_start;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::deque<EmuLogEntry> m_entries;
  std::vector<std::string> m_violations;
  size_t m_violationCount = 0;
  size_t m_added = 0;
  FILE* m_file = nullptr;
};

}  // namespace emu
