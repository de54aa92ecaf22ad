/*
 * Checks the event, wait and lock primitives and the timing constants. The event tests use Events,
 * which creates four manual-reset or auto-reset events and closes them when it goes out of scope.
 * They check which index a wait on several events reports, whether a signal is kept or used up,
 * and whether a set from another thread wakes the wait. The lock test checks that the lock can be
 * taken again on the same thread and is refused to another thread. The timing tests change the
 * global timing scale and put it back before they end.
 */
#include "platform/core/SyncObjects.h"
#include "platform/core/Timing.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// Owns four unnamed events. Each case builds a new set so that no signal is left over from an
// earlier case.
struct Events {
  HANDLE h[4];
  explicit Events(BOOL manual) {
    for (HANDLE& e : h) e = CreateEvent(nullptr, manual, FALSE, nullptr);
  }
  ~Events() {
    for (HANDLE e : h) CloseHandle(e);
  }
};

TEST(SyncObjects, WaitOnSeveralEventsReturnsTheLowestSignalledIndex) {
  struct Case {
    std::vector<int> set;
    DWORD expected;
  };
  // With bWaitAll FALSE, the lowest signalled index wins. For example {1, 3} gives WAIT_OBJECT_0 +
  // 1. With no event set, the 1 ms wait times out.
  const Case cases[] = {
      {{}, WAIT_TIMEOUT}, {{3}, WAIT_OBJECT_0 + 3}, {{2, 3}, WAIT_OBJECT_0 + 2}, {{0, 1, 2, 3}, WAIT_OBJECT_0}, {{1, 3}, WAIT_OBJECT_0 + 1},
  };
  for (const Case& c : cases) {
    Events ev(TRUE);
    for (int i : c.set) SetEvent(ev.h[i]);
    EXPECT_EQ(WaitForMultipleObjects(4, ev.h, FALSE, 1), c.expected);
  }
}

TEST(SyncObjects, ManualEventsStaySetAndAutoEventsReleaseOneWait) {
  Events manual(TRUE), autoReset(FALSE);
  SetEvent(manual.h[0]);
  SetEvent(autoReset.h[0]);
  EXPECT_EQ(WaitForSingleObject(manual.h[0], 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual.h[0], 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoReset.h[0], 0), WAIT_OBJECT_0);
  // The auto-reset event was cleared by the wait above, so a second wait finds it unset.
  EXPECT_EQ(WaitForSingleObject(autoReset.h[0], 0), WAIT_TIMEOUT);
  ResetEvent(manual.h[0]);
  EXPECT_EQ(WaitForSingleObject(manual.h[0], 0), WAIT_TIMEOUT);
}

TEST(SyncObjects, AnEventSetFromAnotherThreadWakesTheWait) {
  Events ev(TRUE);
  std::thread setter([&] { SetEvent(ev.h[2]); });
  // With INFINITE, this wait can only return once the other thread sets event 2.
  EXPECT_EQ(WaitForMultipleObjects(4, ev.h, FALSE, INFINITE), WAIT_OBJECT_0 + 2);
  setter.join();
}

TEST(SyncObjects, CriticalSectionIsReentrant) {
  CCriticalSection cs;
  CSingleLock outer(&cs, TRUE);
  {
    // The same thread takes the lock a second time while the outer lock still holds it.
    CSingleLock inner(&cs, TRUE);
    EXPECT_TRUE(inner.IsLocked());
  }
  bool otherGotIt = true;
  // The inner lock has been released, but the outer one still holds the lock, so a try from
  // another thread must fail.
  std::thread other([&] { otherGotIt = cs.TryLock(); });
  other.join();
  EXPECT_FALSE(otherGotIt);
}

TEST(Timing, ScaleAppliesToEveryConstantAndNeverReachesZero) {
  double old = GetTimingScale();
  SetTimingScale(0.01);
  // Scaled values are the base times the scale. A small constant is held at 1 ms rather than
  // rounding to 0, while ScaleMs(0) stays 0. TimingBaseMs ignores the scale.
  EXPECT_EQ(TimingMs(TimingId::UsbReadWait), 20u);
  EXPECT_EQ(TimingMs(TimingId::ParamTransferPause), 1u);
  EXPECT_EQ(TimingBaseMs(TimingId::UsbReadWaitLong), 50000u);
  EXPECT_EQ(ScaleMs(0), 0u);
  SetTimingScale(1.0);
  EXPECT_EQ(TimingMs(TimingId::TcpReplyLimit), 4000u);
  // The scale is global, so the old value is restored for the tests that follow.
  SetTimingScale(old);
}

// An override replaces only its own constant, is scaled like the rest, and the reset brings the
// protocol's value back.
TEST(Timing, OverrideReplacesOneConstantUntilReset) {
  const double old = GetTimingScale();
  SetTimingScale(0.5);
  OverrideTimingBase(TimingId::TcpRecvTimeout, 60000);
  EXPECT_EQ(TimingBaseMs(TimingId::TcpRecvTimeout), 60000u);
  // The override is scaled like any other constant: 60000 × 0.5 = 30000.
  EXPECT_EQ(TimingMs(TimingId::TcpRecvTimeout), 30000u);
  EXPECT_EQ(TimingMs(TimingId::TcpSendTimeout), 500u);
  ResetTimingOverrides();
  EXPECT_EQ(TimingBaseMs(TimingId::TcpRecvTimeout), 1000u);
  SetTimingScale(old);
}

// The counter reads are taken one after another, so the second can equal the first but never be
// lower.
TEST(Timing, PerformanceCounterAdvances) {
  LARGE_INTEGER a, b, f;
  ASSERT_TRUE(QueryPerformanceFrequency(&f));
  ASSERT_TRUE(QueryPerformanceCounter(&a));
  ASSERT_TRUE(QueryPerformanceCounter(&b));
  EXPECT_GT(f.QuadPart, 0);
  EXPECT_GE(b.QuadPart, a.QuadPart);
}

}  // namespace
