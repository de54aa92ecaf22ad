/*
 * Runs the watch thread's loop. Run holds the mutex and waits in WaitForTick for one period after
 * StartTimer arms a new id, then releases the lock to call OnTimer, which runs the socket's
 * MonitorStep. m_bStepBusy and m_stepDone let StopTimer, called from another thread, block until
 * the running step ends. Each StartTimer takes a fresh id, so a wait armed under an older id
 * starts over rather than firing.
 */
#include "link/Ping_Net_Thread.h"

#include "link/Net_Socket.h"

#include <chrono>

CPing_Net_Thread::CPing_Net_Thread() : m_thread([this] { Run(); }) {}

CPing_Net_Thread::~CPing_Net_Thread() {
  StopTimer();
  Quit();
}

UINT CPing_Net_Thread::StartTimer(UINT periodMs) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_nPeriodMs = periodMs;
  m_nTimerId = ++m_nNextId;
  m_bTimerOn = 1;
  m_wake.notify_all();
  return m_nTimerId;
}

void CPing_Net_Thread::StopTimer() {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!m_bTimerOn) return;
  m_bTimerOn = 0;
  m_nTimerId = 0;
  m_wake.notify_all();
  // A stop made from inside a step, on this thread, returns at once, since waiting for m_bStepBusy
  // to clear here would never end.
  if (std::this_thread::get_id() == m_thread.get_id()) return;
  m_stepDone.wait(lock, [this] { return !m_bStepBusy; });
}

void CPing_Net_Thread::Quit() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bQuit = true;
    m_wake.notify_all();
  }
  if (m_thread.joinable() && std::this_thread::get_id() != m_thread.get_id()) m_thread.join();
}

void CPing_Net_Thread::OnTimer(UINT id) {
  CNet_Socket* socket = m_pSocket.load();
  // A tick whose timer was stopped or restarted after the wait armed it is dropped.
  if (id == 0 || id != m_nTimerId || !m_bTimerOn || !socket) return;
  socket->MonitorStep(&m_bTimerOn);
}

// Waits one period after the last step; false when the thread is to end.
bool CPing_Net_Thread::WaitForTick(std::unique_lock<std::mutex>& lock, UINT* id) {
  for (;;) {
    m_wake.wait(lock, [this] { return m_bQuit || m_bTimerOn; });
    if (m_bQuit) return false;
    const UINT armed = m_nTimerId;
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_nPeriodMs);
    // The wait ends early when StartTimer re-arms or StopTimer zeroes the id; the loop then starts
    // over with the new period or waits for the timer again.
    m_wake.wait_until(lock, due, [&] { return m_bQuit || m_nTimerId != armed; });
    if (m_bQuit) return false;
    if (m_bTimerOn && m_nTimerId == armed) {
      *id = armed;
      return true;
    }
  }
}

void CPing_Net_Thread::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  UINT id = 0;
  while (WaitForTick(lock, &id)) {
    m_bStepBusy = 1;
    // Unlocked during the step so StartTimer and StopTimer can run; the next period is timed from
    // the step's end.
    lock.unlock();
    OnTimer(id);
    lock.lock();
    m_bStepBusy = 0;
    m_stepDone.notify_all();
  }
}
