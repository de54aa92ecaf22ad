// A view stand-in for the link benchmarks: a link host on a recording message target with a silent
// user interface, and a bounded pump of the benchmark thread's messages. Benchmark thread only.
#pragma once

#include "link/LinkHost.h"
#include "platform/core/MessageTarget.h"
#include "tests/support/PumpUntil.h"

#include <chrono>
#include <functional>
#include <map>

class CLinkBenchView : public CMessageTarget, public ILinkUi {
public:
  explicit CLinkBenchView(CSettingsStore& store) : host(*this, store) { host.SetLinkWnd(GetTargetHandle()); }
  ~CLinkBenchView() override { DetachTarget(); }
  LRESULT OnTargetMessage(UINT message, WPARAM, LPARAM) override {
    ++m_counts[message];
    return 0;
  }
  void ShowConnectionState(BOOL) override {}
  void ShowUsbFailure() override {}
  void ShowApplicationError(const CString&) override {}
  void ResetLinkControls() override {}
  void EnableWifiReset(BOOL) override {}
  void StepTransferBar() override {}
  // How often the message has arrived.
  int Count(UINT message) const {
    auto it = m_counts.find(message);
    return it == m_counts.end() ? 0 : it->second;
  }

private:
  std::map<UINT, int> m_counts;

public:
  CLinkHost host;  // last: it goes first
};

// Delivers the thread's messages until done() holds; false when the limit passed first.
inline bool PumpLinkUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
  return pump::Until(done, limit);
}
