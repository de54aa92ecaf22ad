/*
 * Runs a wait thread that posts timed ticks to the dialog, and handles each tick on the dialog's
 * thread by reopening the update link. StartTimer and StopTimer change the timer under m_mutex and
 * wake Run. Run waits one period, then posts a tick for the id it armed, unless a quit, restart or
 * stop came first.
 */
#include "link/UpData_Thread.h"

#include "platform/core/MessageTarget.h"

#include <chrono>

CUpData_Thread::CUpData_Thread(Reopen reopen, HWND dlg)
    : m_pDlg(dlg), m_reopen(std::move(reopen)), m_thread([this] { Run(); }) {}

CUpData_Thread::~CUpData_Thread() {
  StopTimer();
  Quit();
}

UINT CUpData_Thread::StartTimer(UINT periodMs) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_nPeriodMs = periodMs;
  m_nTries = 0;
  // A fresh id on each start makes a tick still queued from an earlier timer fail OnTimer's id
  // check.
  m_nTimerId = ++m_nNextId;
  m_bTimerOn = 1;
  m_wake.notify_all();
  return m_nTimerId;
}

void CUpData_Thread::StopTimer() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bTimerOn = 0;
  m_nTimerId = 0;
  m_wake.notify_all();
}

void CUpData_Thread::Quit() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bQuit = true;
    m_wake.notify_all();
  }
  // The join is skipped when Quit runs on the worker itself, since a thread cannot join itself.
  if (m_thread.joinable() && std::this_thread::get_id() != m_thread.get_id()) m_thread.join();
}

void CUpData_Thread::Finish(BOOL result) {
  m_nResult = result;
  PostMessage(m_pDlg, WM_UPDATE_DEVICE_READY, 0, result);
}

void CUpData_Thread::OnTimer(UINT id) {
  // Cleared before the id check, so Run may post again even when this tick is ignored.
  m_bTickPending = false;
  if (id == 0 || id != m_nTimerId || !m_bTimerOn) return;
  // Ticks with tries 0 to 19 reopen quietly and stop on the first success; tries 20 is the
  // reporting attempt, whose result is posted either way.
  const int tries = m_nTries++;
  if (tries < UPDATE_REOPEN_TRIES) {
    m_nResult = m_reopen(TRUE);
    if (!m_nResult) return;
    StopTimer();
    Finish(TRUE);
  } else if (tries == UPDATE_REOPEN_TRIES) {
    StopTimer();
    Finish(m_reopen(FALSE));
  }
}

// One tick per period while the timer runs, posted to the dialog; a tick still waiting to run holds
// back the next one, so a slow reopen does not pile ticks up.
void CUpData_Thread::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_bQuit || m_bTimerOn; });
    if (m_bQuit) return;
    const UINT armed = m_nTimerId;
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_nPeriodMs);
    // True means quit, restart or stop woke the wait early, so no tick is posted for the old id.
    if (m_wake.wait_until(lock, due, [&] { return m_bQuit || m_nTimerId != armed; })) continue;
    if (!m_bTickPending.exchange(true)) PostMessage(m_pDlg, WM_UPDATE_WAIT_TICK, armed, 0);
  }
}
