/*
 * Checks the thread rules of message targets. A target belongs to the thread that created it.
 * Posts from other threads are queued and wait until that thread pumps. Sends from other threads
 * block until the owner's handler runs and returns its result. A post to a destroyed target is
 * refused, and a message queued before the target died is dropped when it is pumped. An abortable
 * send gives up when its event is set and is never delivered later. CRecordingTarget keeps each
 * message its handler received, and SetReply sets the value the handler returns.
 */
#include "platform/core/MessageTarget.h"
#include "platform/core/RecordingTarget.h"
#include "platform/core/SyncObjects.h"
#include "tests/support/PumpUntil.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// Private message number above WM_USER, so it cannot clash with system messages.
constexpr UINT WM_TEST = WM_USER + 1;

// Pumps the current thread's queue until the target has recorded count messages. A wait that
// outlasts the hang guard fails the assertion and returns at once, so a lost message cannot hang
// the test.
void PumpUntil(size_t count, CRecordingTarget& target) {
  auto& queue = CThreadMessageQueue::ForCurrentThread();
  while (target.Messages().size() < count) {
    ASSERT_TRUE(queue.WaitForMessage(pump::kHangGuardMs));
    queue.PumpPending();
  }
}

// kCount posts are queued from a second thread, then pumped here. Each post carries its index in
// wParam and the negated index in lParam, so both the order and the signed value can be checked.
TEST(MessageTarget, PostsFromOtherThreadsArriveInOrderOnTheOwningThread) {
  CRecordingTarget target;
  HWND h = target.GetTargetHandle();
  constexpr int kCount = 2000;
  std::thread poster([h] {
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(PostMessage(h, WM_TEST, static_cast<WPARAM>(i), -i));
  });
  poster.join();  // posting never waited for the receiver: nothing has been pumped yet
  EXPECT_TRUE(target.Messages().empty());
  PumpUntil(kCount, target);
  ASSERT_EQ(target.Messages().size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(target.Messages()[static_cast<size_t>(i)].wParam, static_cast<WPARAM>(i));
    EXPECT_EQ(target.Messages()[static_cast<size_t>(i)].lParam, -i);
  }
}

TEST(MessageTarget, PostToADestroyedTargetIsDropped) {
  auto target = std::make_unique<CRecordingTarget>();
  HWND h = target->GetTargetHandle();
  // This message is still in the queue when the target is reset, so the pump below finds it.
  ASSERT_TRUE(PostMessage(h, WM_TEST, 1, 0));  // queued while alive, delivered after death: dropped
  target.reset();
  EXPECT_FALSE(PostMessage(h, WM_TEST, 2, 0));
  EXPECT_FALSE(IsTargetAlive(h));
  // The message queued before the reset is taken from the queue and counted, but it never reaches
  // a handler.
  EXPECT_EQ(CThreadMessageQueue::ForCurrentThread().PumpPending(), 1u);
  // A send to a dead target returns 0 and has no handler to run.
  EXPECT_EQ(SendMessage(h, WM_TEST, 3, 0), 0);
}

TEST(MessageTarget, SendFromAnotherThreadRunsTheHandlerOnTheOwnerAndReturnsItsResult) {
  CRecordingTarget target;
  target.SetReply(77);
  HWND h = target.GetTargetHandle();
  std::atomic<LRESULT> got{0};
  // This send blocks until the owner thread pumps, so the join must come after PumpUntil.
  std::thread sender([&] { got = SendMessage(h, WM_TEST, 5, 6); });
  PumpUntil(1, target);
  sender.join();
  EXPECT_EQ(got.load(), 77);
  EXPECT_EQ(SendMessage(h, WM_TEST, 0, 0), 77);  // same thread: direct call
  // One message came from the other thread and one from the direct call.
  EXPECT_EQ(target.Messages().size(), 2u);
}

TEST(MessageTarget, AbortableSendGivesUpWhenTheAbortEventIsSetAndIsNotDeliveredLater) {
  CRecordingTarget target;
  HWND h = target.GetTargetHandle();
  // Manual-reset event, created unset, so it stays set once the sender sees it.
  HANDLE abort = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> outcome{-1};
  std::thread sender([&] {
    LRESULT r = 0;
    outcome = SendMessageAbortable(h, WM_TEST, 1, 2, abort, &r);
  });
  // Waits only until the send request is queued here. It is never pumped before the abort.
  ASSERT_TRUE(CThreadMessageQueue::ForCurrentThread().WaitForMessage(pump::kHangGuardMs));
  SetEvent(abort);  // the owner is busy stopping the sender instead of pumping
  sender.join();
  EXPECT_EQ(outcome.load(), FALSE);
  // The withdrawn request must be gone by now, so pumping hands nothing to the handler.
  CThreadMessageQueue::ForCurrentThread().PumpPending();
  EXPECT_TRUE(target.Messages().empty());
  CloseHandle(abort);
}

}  // namespace
