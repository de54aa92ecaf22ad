// The upgrade dialog's wait thread: quiet reopening ticks, the one reporting attempt after 20 of them,
// the result posted to the dialog, and ticks that must not count.
#include "link/UpData_Thread.h"
#include "platform/core/RecordingTarget.h"
#include "platform/core/Timing.h"
#include "tests/support/PumpUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The view's reopen as the thread sees it: records each call's quiet flag and answers on one tick.
struct ScriptedReopen {
  int succeedOnCall = 0;  // 1-based; 0 never
  BOOL reportingResult = FALSE;
  std::vector<BOOL> calls;

  BOOL operator()(BOOL quiet) {
    calls.push_back(quiet);
    if (!quiet) return reportingResult;
    return static_cast<int>(calls.size()) == succeedOnCall;
  }
};

class UpDataThreadTest : public ::testing::Test {
protected:
  // A period no test waits for: ticks come from the test alone.
  static constexpr UINT kManualPeriodMs = 3600 * 1000;

  std::unique_ptr<CUpData_Thread> MakeThread() {
    return std::make_unique<CUpData_Thread>([this](BOOL quiet) { return reopen(quiet); }, dialog.GetTargetHandle());
  }

  void Pump() { CThreadMessageQueue::ForCurrentThread().PumpPending(); }

  std::vector<LPARAM> ReadyResults() const {
    std::vector<LPARAM> results;
    for (const MSG& m : dialog.Messages())
      if (m.message == WM_UPDATE_DEVICE_READY) results.push_back(m.lParam);
    return results;
  }

  ScriptedReopen reopen;
  CRecordingTarget dialog;
};

TEST_F(UpDataThreadTest, TicksReopenQuietlyUntilSuccessOrReportOnceAfterTwenty) {
  const struct {
    const char* name;
    int succeedOnCall;
    BOOL reportingResult;
    size_t quietCalls;
    bool reported;
    LPARAM posted;
  } cases[] = {
      {"back on the 7th tick", 7, FALSE, 7, false, 1},
      {"back on the first tick", 1, FALSE, 1, false, 1},
      {"back on the 20th tick", 20, FALSE, 20, false, 1},
      {"never back, reporting fails", 0, FALSE, 20, true, 0},
      {"back only for the reporting attempt", 0, TRUE, 20, true, 1},
  };
  for (const auto& c : cases) {
    reopen = ScriptedReopen{c.succeedOnCall, c.reportingResult, {}};
    dialog.Clear();
    auto thread = MakeThread();
    const UINT id = thread->StartTimer(kManualPeriodMs);
    for (int tick = 0; tick < 30; ++tick) thread->OnTimer(id);
    Pump();
    size_t quiet = 0;
    for (BOOL q : reopen.calls) quiet += q ? 1 : 0;
    EXPECT_EQ(quiet, c.quietCalls) << c.name;
    EXPECT_EQ(reopen.calls.size() - quiet, c.reported ? 1u : 0u) << c.name;
    if (c.reported) {
      EXPECT_FALSE(reopen.calls.back()) << c.name << ": the reporting attempt comes last";
    }
    EXPECT_EQ(ReadyResults(), std::vector<LPARAM>{c.posted}) << c.name;
    EXPECT_EQ(thread->m_bTimerOn, 0) << c.name << ": the timer stops with the result";
  }
}

TEST_F(UpDataThreadTest, TicksOfAnotherOrAStoppedTimerDoNothing) {
  auto thread = MakeThread();
  thread->OnTimer(1);
  const UINT id = thread->StartTimer(kManualPeriodMs);
  thread->OnTimer(id + 1);
  thread->OnTimer(0);
  EXPECT_TRUE(reopen.calls.empty());
  thread->OnTimer(id);
  EXPECT_EQ(reopen.calls.size(), 1u);
  thread->StopTimer();
  thread->OnTimer(id);
  EXPECT_EQ(reopen.calls.size(), 1u);
  // A new start counts its tries from zero again.
  const UINT again = thread->StartTimer(kManualPeriodMs);
  EXPECT_NE(again, id);
  EXPECT_EQ(thread->m_nTries, 0);
}

// The dialog's side of the tick: runs it where the dialog lives, as the upgrade dialog does.
class TickingDialog : public CRecordingTarget {
public:
  CUpData_Thread* thread = nullptr;
  LRESULT OnTargetMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT r = CRecordingTarget::OnTargetMessage(message, wParam, lParam);
    if (message == WM_UPDATE_WAIT_TICK && thread) thread->OnTimer(static_cast<UINT>(wParam));
    return r;
  }
};

// The reopen starts the worker and may show boxes: it must run on the dialog's thread, never on the
// wait thread.
TEST_F(UpDataThreadTest, TheThreadsTicksRunOnTheDialogsThreadAndPostTheResult) {
  TickingDialog ticking;
  std::vector<std::thread::id> reopenThreads;
  reopen.succeedOnCall = 3;
  CUpData_Thread thread(
      [&](BOOL quiet) {
        reopenThreads.push_back(std::this_thread::get_id());
        return reopen(quiet);
      },
      ticking.GetTargetHandle());
  ticking.thread = &thread;
  thread.StartTimer(1);
  ASSERT_TRUE(pump::Until([&] { return ticking.Count(WM_UPDATE_DEVICE_READY) > 0; },
                          std::chrono::milliseconds(pump::kHangGuardMs)));
  ASSERT_EQ(ticking.Count(WM_UPDATE_DEVICE_READY), 1u);
  EXPECT_EQ(reopen.calls.size(), 3u);
  for (const std::thread::id& id : reopenThreads) EXPECT_EQ(id, std::this_thread::get_id());
  thread.Quit();
}

// Ticks for a dialog that has gone are dropped: nothing reopens and nothing is posted.
TEST_F(UpDataThreadTest, ATickAfterTheDialogHasGoneRunsNothing) {
  auto gone = std::make_unique<TickingDialog>();
  const HWND handle = gone->GetTargetHandle();
  gone.reset();
  CUpData_Thread thread([this](BOOL quiet) { return reopen(quiet); }, handle);
  thread.StartTimer(1);
  for (int i = 0; i < 20; ++i) {
    CThreadMessageQueue::ForCurrentThread().WaitForMessage(5);
    Pump();
  }
  thread.Quit();
  Pump();
  EXPECT_TRUE(reopen.calls.empty());
}

TEST_F(UpDataThreadTest, QuitEndsAnIdleOrTickingThread) {
  auto idle = MakeThread();
  idle->Quit();
  auto ticking = MakeThread();
  ticking->StartTimer(kManualPeriodMs);
  ticking->StopTimer();
  ticking->Quit();
  EXPECT_TRUE(reopen.calls.empty());
}

}  // namespace
