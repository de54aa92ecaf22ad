/*
 * Gives each target a handle in a process-wide table that maps it to its object and to the queue
 * of the thread that built it. A post appends to that queue and wakes the queue's owner, whose
 * PumpPending takes messages out; Deliver then looks the handle up again, so a target destroyed
 * while its message waits is skipped. A send from another thread takes the same path with a
 * SendState attached and blocks on its event until Deliver stores the result.
 */
#include "platform/core/MessageTarget.h"

#include "platform/core/SyncObjects.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace {

// State of one synchronous send, shared by the sender and the delivering thread.
struct SendState {
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // Set by a sender that stopped waiting; Deliver then runs no handler but still sets the event,
  // which the message's shared pointer keeps alive.
  std::atomic<bool> abandoned{false};
  LRESULT result = 0;
  ~SendState() { CloseHandle(done); }
};

struct QueuedMessage {
  MSG msg;
  std::shared_ptr<SendState> send;  // set for SendMessage from another thread
};

}  // namespace

// Shared: each TargetEntry holds a copy, so a post still reaches the queue after LookUp has
// released the table lock. owner is the thread that ran ForCurrentThread first, since the Impl is
// made there.
struct CThreadMessageQueue::Impl {
  mutable std::mutex mutex;
  std::condition_variable cv;
  std::deque<QueuedMessage> messages;
  std::function<void()> waker;
  std::thread::id owner = std::this_thread::get_id();
};

namespace {

struct TargetEntry {
  CMessageTarget* target;
  std::shared_ptr<CThreadMessageQueue::Impl> queue;
};

std::mutex g_tableMutex;
std::unordered_map<std::uintptr_t, TargetEntry> g_targets;
// Only ever increases, so no handle is given to a second target and a stale handle stays dead.
std::uintptr_t g_nextHandle = 0x1000;

// Copies the entry out so that handlers run after the table lock is released; a handler may then
// build or destroy targets, which take that lock themselves.
bool LookUp(HWND h, TargetEntry& out) {
  std::lock_guard<std::mutex> lock(g_tableMutex);
  auto it = g_targets.find(reinterpret_cast<std::uintptr_t>(h));
  if (it == g_targets.end()) return false;
  out = it->second;
  return true;
}

// The waker is copied under the lock and called after it, so the waker may post or take the queue
// lock itself without deadlock.
void Enqueue(const std::shared_ptr<CThreadMessageQueue::Impl>& q, QueuedMessage m) {
  std::function<void()> waker;
  {
    std::lock_guard<std::mutex> lock(q->mutex);
    q->messages.push_back(std::move(m));
    waker = q->waker;
  }
  q->cv.notify_all();
  if (waker) waker();
}

void Deliver(QueuedMessage& m) {
  TargetEntry entry;
  LRESULT result = 0;
  bool skip = m.send && m.send->abandoned.load();
  // The result stays 0 when the send was abandoned or the target is gone.
  if (!skip && LookUp(m.msg.hwnd, entry)) result = entry.target->OnTargetMessage(m.msg.message, m.msg.wParam, m.msg.lParam);
  if (m.send) {
    m.send->result = result;
    SetEvent(m.send->done);
  }
}

}  // namespace

CMessageTarget::CMessageTarget() {
  auto queue = CThreadMessageQueue::ForCurrentThread().impl();
  std::lock_guard<std::mutex> lock(g_tableMutex);
  m_hTarget = reinterpret_cast<HWND>(g_nextHandle++);
  g_targets[reinterpret_cast<std::uintptr_t>(m_hTarget)] = TargetEntry{this, queue};
}

CMessageTarget::~CMessageTarget() { DetachTarget(); }

void CMessageTarget::DetachTarget() {
  std::lock_guard<std::mutex> lock(g_tableMutex);
  g_targets.erase(reinterpret_cast<std::uintptr_t>(m_hTarget));
}

CThreadMessageQueue& CThreadMessageQueue::ForCurrentThread() {
  thread_local CThreadMessageQueue queue(std::make_shared<Impl>());
  return queue;
}

void CThreadMessageQueue::SetWaker(std::function<void()> waker) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->waker = std::move(waker);
}

// Counting first means messages posted by handlers during this pump wait for the next call, so a
// handler that posts to its own target cannot keep the loop running. If Peek removed messages
// meanwhile, the number actually delivered is returned. Each message is taken under the lock and
// delivered without it.
size_t CThreadMessageQueue::PumpPending() {
  size_t count;
  {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    count = m_impl->messages.size();
  }
  for (size_t i = 0; i < count; ++i) {
    QueuedMessage m;
    {
      std::lock_guard<std::mutex> lock(m_impl->mutex);
      if (m_impl->messages.empty()) return i;
      m = std::move(m_impl->messages.front());
      m_impl->messages.pop_front();
    }
    Deliver(m);
  }
  return count;
}

bool CThreadMessageQueue::WaitForMessage(DWORD milliseconds) {
  std::unique_lock<std::mutex> lock(m_impl->mutex);
  auto ready = [this] { return !m_impl->messages.empty(); };
  if (milliseconds == INFINITE) {
    m_impl->cv.wait(lock, ready);
    return true;
  }
  return m_impl->cv.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
}

size_t CThreadMessageQueue::PendingCount() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->messages.size();
}

bool CThreadMessageQueue::Peek(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, bool remove) {
  const bool anyNumber = filterMin == 0 && filterMax == 0;
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  for (auto it = m_impl->messages.begin(); it != m_impl->messages.end(); ++it) {
    if (it->send) continue;
    if (hWnd && it->msg.hwnd != hWnd) continue;
    if (!anyNumber && (it->msg.message < filterMin || it->msg.message > filterMax)) continue;
    if (msg) *msg = it->msg;
    // Returns right after the erase, so the invalidated iterator is never used again.
    if (remove) m_impl->messages.erase(it);
    return true;
  }
  return false;
}

namespace {

PeekInputSource& InputSource() {
  static PeekInputSource source;
  return source;
}

}  // namespace

void AfxSetPeekInputSource(PeekInputSource source) { InputSource() = std::move(source); }

BOOL PeekMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
  const bool remove = (removeMsg & PM_REMOVE) != 0;
  const PeekInputSource& input = InputSource();
  // collect runs first so input the window system holds is visible to this call; posted messages
  // still come before it.
  if (input.collect) input.collect();
  if (CThreadMessageQueue::ForCurrentThread().Peek(msg, hWnd, filterMin, filterMax, remove)) return TRUE;
  return input.peek && input.peek(msg, hWnd, filterMin, filterMax, remove) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
  TargetEntry entry;
  if (!msg || !LookUp(msg->hwnd, entry)) return 0;
  return entry.target->OnTargetMessage(msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TargetEntry entry;
  if (!LookUp(hWnd, entry)) return FALSE;
  Enqueue(entry.queue, QueuedMessage{MSG{hWnd, message, wParam, lParam}, nullptr});
  return TRUE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  SendMessageAbortable(hWnd, message, wParam, lParam, nullptr, &result);
  return result;
}

BOOL SendMessageAbortable(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, HANDLE abortEvent,
                          LRESULT* result) {
  TargetEntry entry;
  if (result) *result = 0;
  if (!LookUp(hWnd, entry)) return FALSE;
  // A send to a target of this thread runs the handler at once: queued, it would wait for a pump
  // this thread never reaches while it blocks here.
  if (entry.queue->owner == std::this_thread::get_id()) {
    LRESULT r = entry.target->OnTargetMessage(message, wParam, lParam);
    if (result) *result = r;
    return TRUE;
  }
  auto state = std::make_shared<SendState>();
  Enqueue(entry.queue, QueuedMessage{MSG{hWnd, message, wParam, lParam}, state});
  if (abortEvent) {
    HANDLE waits[2] = {state->done, abortEvent};
    // Any other return (the abort event, or a failed wait) leaves the message queued; abandoned
    // makes Deliver skip the handler if it has not run yet.
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
      state->abandoned.store(true);
      return FALSE;
    }
  } else {
    WaitForSingleObject(state->done, INFINITE);
  }
  if (result) *result = state->result;
  return TRUE;
}

BOOL IsTargetAlive(HWND hWnd) {
  TargetEntry entry;
  return LookUp(hWnd, entry) ? TRUE : FALSE;
}
