// Message targets: a window handle (HWND) names an object that receives messages on the thread
// that created it. PostMessage may be called from any thread and never blocks; SendMessage runs the
// handler synchronously on the target's thread. A message for a target that is gone is dropped.
#pragma once

#include "platform/core/WinTypes.h"

#include <functional>
#include <memory>

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

class CThreadMessageQueue;

// Base of every object that can receive messages (windows, the view, test recorders).
// Construct and destroy it on its owning thread; its handler runs only on that thread.
class CMessageTarget {
public:
  CMessageTarget(const CMessageTarget&) = delete;
  CMessageTarget& operator=(const CMessageTarget&) = delete;

  HWND GetTargetHandle() const { return m_hTarget; }
  // Handles one message; called on the owning thread only.
  virtual LRESULT OnTargetMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
  CMessageTarget();
  virtual ~CMessageTarget();
  // Stops delivery at once; derived destructors call it first so no message reaches a half-destroyed object.
  void DetachTarget();

private:
  HWND m_hTarget = nullptr;
};

// The per-thread message queue. Posts from any thread; Pump and Wait only on the owning thread.
class CThreadMessageQueue {
public:
  static CThreadMessageQueue& ForCurrentThread();

  // Called from the posting thread after each post (the window layer wakes its event loop with it).
  void SetWaker(std::function<void()> waker);
  // Delivers the messages queued before the call, in order; returns how many were taken.
  size_t PumpPending();
  // Blocks until a message is queued or the time-out passes; true when one is waiting.
  bool WaitForMessage(DWORD milliseconds);
  size_t PendingCount() const;
  // Looks for the first posted message for hWnd (any target when null) with a number in
  // [filterMin, filterMax] (both 0: any); with remove it leaves the queue. Messages sent from other
  // threads are never returned: they wait for the pump.
  bool Peek(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, bool remove);

  struct Impl;
  explicit CThreadMessageQueue(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}
  const std::shared_ptr<Impl>& impl() const { return m_impl; }

private:
  std::shared_ptr<Impl> m_impl;
};

// Queues the message to the target's thread; FALSE when the handle names no live target.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the target's handler and returns its result (0 when the target is gone). From another
// thread it waits until the owning thread pumps the message.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// SendMessage for link threads: gives up (returns FALSE) when abortEvent is set before the handler ran,
// so a user-interface thread that is stopping the caller is never deadlocked.
BOOL SendMessageAbortable(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, HANDLE abortEvent,
                          LRESULT* result);
// True while the handle names a live target.
BOOL IsTargetAlive(HWND hWnd);

inline constexpr UINT PM_NOREMOVE = 0x0;
inline constexpr UINT PM_REMOVE = 0x1;
// Looks into the calling thread's queue without waiting: its posted messages first (see
// CThreadMessageQueue::Peek), then the input that waits for its windows (mouse, keys) when the window
// layer gave a source for it.
BOOL PeekMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg);
// The window layer's waiting input, for PeekMessage: `collect` takes what the window system holds
// for the calling thread into the layer's input queue; `peek` looks into that queue as
// CThreadMessageQueue::Peek does. Set once at the window layer's start; user-interface thread only.
struct PeekInputSource {
  std::function<void()> collect;
  std::function<bool(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, bool remove)> peek;
};
void AfxSetPeekInputSource(PeekInputSource source);
// Hands a message taken by PeekMessage to its target; 0 when the target is gone.
LRESULT DispatchMessage(const MSG* msg);
// Keys are already turned into characters by the window layer's input: nothing to translate.
inline BOOL TranslateMessage(const MSG*) { return FALSE; }
