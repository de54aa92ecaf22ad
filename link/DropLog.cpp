/*
 * Rate-limits drop reports. Count tallies each drop and writes a line only when none has been
 * written yet or kIntervalMs has passed since the last. Flush writes what remains, and Write
 * builds the line and clears the unwritten count.
 */
#include "link/DropLog.h"

#include <chrono>
#include <cstdio>

namespace {

std::uint64_t SteadyMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void WriteToStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

CDropLog::CDropLog(const char* what) : m_what(what), m_clock(&SteadyMs), m_sink(&WriteToStderr) {}

void CDropLog::Count(const std::string& detail) {
  ++m_total;
  ++m_unwritten;
  const std::uint64_t now = m_clock();
  // Drops at 0, 300, 900 and 1200 ms: the first is written, the next two wait, and at 1200 the
  // line says "dropped 3 (4 in all)".
  if (m_written && now - m_lastWrittenMs < kIntervalMs) {
    m_lastDetail = detail;
    return;
  }
  Write(detail, "");
  m_lastWrittenMs = now;
  m_written = true;
}

void CDropLog::Flush() {
  if (m_unwritten != 0) Write(m_lastDetail, " up to the link's close");
  // Cleared so the first drop after the close is written at once.
  m_written = false;
}

void CDropLog::Write(const std::string& detail, const char* when) {
  m_sink("link: dropped " + std::to_string(m_unwritten) + " " + m_what + " (" + std::to_string(m_total) +
         " in all)" + when + ", the last " + detail);
  m_unwritten = 0;
}
