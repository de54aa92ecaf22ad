// CDropLog: counts what the link drops (oversize frames, replies naming no record) and writes it to
// the log at most one line a second, so a processor sending garbage cannot flood the log. What the
// last line left uncounted is written when the link closes (Flush), so the totals written are whole.
// The clock and the line sink are seams for tests. Called by the one link thread that reads the
// processor, and Flush once that thread has stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CDropLog {
public:
  using Clock = std::function<std::uint64_t()>;          // milliseconds, never going back
  using Sink = std::function<void(const std::string&)>;  // one finished line, without its line end

  // what: the dropped thing in plural, as it reads in the line ("oversize frames").
  explicit CDropLog(const char* what);

  // Counts one drop; detail describes it. The first drop is written at once, later ones are summed
  // until a second has passed since the last line written.
  void Count(const std::string& detail);
  // The link has closed: writes the drops no line has counted yet, if any; the next drop is then
  // written at once.
  void Flush();
  std::uint64_t GetTotal() const { return m_total; }

  void SetClock(Clock clock) { m_clock = std::move(clock); }
  void SetSink(Sink sink) { m_sink = std::move(sink); }

  static constexpr std::uint64_t kIntervalMs = 1000;

private:
  void Write(const std::string& detail, const char* when);

  std::string m_what;
  std::string m_lastDetail;
  Clock m_clock;
  Sink m_sink;
  std::uint64_t m_total = 0;
  std::uint64_t m_unwritten = 0;
  std::uint64_t m_lastWrittenMs = 0;
  bool m_written = false;
};
