/*
 * Serves one open handle over a shared link. A write feeds the report to the link's session and
 * queues its replies in the link's outbox, turning an Unplug output into a departure scheduled on
 * the backend. A read takes replies as they fall due and cuts them into reports. Both start by
 * carrying out the backend's due plug changes, so a processor that has left fails at once.
 */
#include "tools/emulator/EmuHidDevice.h"

#include "platform/core/Timing.h"
#include "tools/emulator/EmuHidBackend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <optional>

namespace emu {

namespace {

using Clock = std::chrono::steady_clock;

// The device leaves this long after its last reply fell due, so that reply can still be read.
constexpr DWORD kLeaveMarginMs = 200;
// Byte 0 of each report stays zero and the rest carry reply bytes; with 64-byte reports, a
// 100-byte reply becomes two reports of 63 and 37 bytes.
constexpr size_t kFramePart = kHidReportSize - 1;

class CEmuHidDevice : public IHidDevice {
public:
  CEmuHidDevice(CEmuHidBackend& backend, std::shared_ptr<EmuHidLink> link) : m_backend(backend), m_link(std::move(link)) {}

  // A stuck link takes the report into its session but drops every output, so it never answers.
  bool Write(const BYTE* report) override {
    m_backend.ApplyDueChanges();
    if (m_link->dead) return false;
    EmuSessionResult result = m_link->session.OnReport(report);
    if (result.writeError) return false;
    if (!m_link->stuck) Route(result.outputs);
    return true;
  }

  // Returns 1 with a report, 0 on timeout, and -1 when the link is dead or a ReadError output
  // comes. Reports left from an earlier reply are served without waiting, and the time left is
  // measured again on each pass and clamped at 0.
  int Read(BYTE* report, DWORD timeoutMs) override {
    m_backend.ApplyDueChanges();
    ++m_link->reads;
    if (TakeReport(report)) return 1;
    const Clock::time_point limit = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count();
      std::optional<EmuOutput> o = m_link->outbox.WaitPop(static_cast<DWORD>(std::max<long long>(left, 0)));
      if (!o) return m_link->dead ? -1 : 0;
      m_link->session.LogOutput(*o);
      if (o->kind == EmuActionKind::ReadError) return -1;
      Split(o->bytes);
      if (TakeReport(report)) return 1;
    }
  }

  // Drops queued replies and split reports; a killed link stays aborted.
  void Purge() override {
    m_link->outbox.Clear();
    m_reports.clear();
  }

private:
  // Replies go to the outbox; a departure is scheduled on the backend's thread after the replies before it.
  void Route(const std::vector<EmuOutput>& outputs) {
    std::vector<EmuOutput> replies;
    for (const EmuOutput& o : outputs) {
      if (o.kind != EmuActionKind::Unplug) {
        replies.push_back(o);
        continue;
      }
      // Replies before the Unplug are pushed first, and due is when the last of them falls due;
      // with replies and a delay of 0, the device leaves 200 ms (scaled) after that.
      const Clock::time_point due = m_link->outbox.Push(replies);
      const DWORD margin = replies.empty() ? 0 : kLeaveMarginMs;
      replies.clear();
      m_backend.ScheduleLeave(m_link->path, due + std::chrono::milliseconds(ScaleMs(o.delayMs + margin)), o.paramMs,
                              o.replug);
    }
    m_link->outbox.Push(replies);
  }

  void Split(const std::vector<BYTE>& bytes) {
    for (size_t at = 0; at < bytes.size(); at += kFramePart) {
      // Zero-filled, so the short last part is padded with zeros.
      std::array<BYTE, kHidReportSize> r{};
      const size_t n = std::min(kFramePart, bytes.size() - at);
      std::memcpy(r.data() + 1, bytes.data() + at, n);
      m_reports.push_back(r);
    }
  }

  bool TakeReport(BYTE* report) {
    if (m_reports.empty()) return false;
    std::memcpy(report, m_reports.front().data(), kHidReportSize);
    m_reports.pop_front();
    return true;
  }

  CEmuHidBackend& m_backend;
  std::shared_ptr<EmuHidLink> m_link;
  std::deque<std::array<BYTE, kHidReportSize>> m_reports;
};

}  // namespace

std::unique_ptr<IHidDevice> MakeEmuHidDevice(CEmuHidBackend& backend, std::shared_ptr<EmuHidLink> link) {
  return std::make_unique<CEmuHidDevice>(backend, std::move(link));
}

}  // namespace emu
