// CUpData_Thread: the upgrade dialog's wait thread. While its timer runs it posts a tick
// (WM_UPDATE_WAIT_TICK, wParam the timer's id) to the dialog every period; the dialog runs the tick
// (OnTimer) on the user-interface thread, which reopens the update link quietly, and on success, or
// after 20 failed ticks and one reporting attempt, stops and posts WM_UPDATE_DEVICE_READY (lParam the
// result) to the dialog. A tick is posted only when the one before has run, and a tick for a dialog
// that has gone is dropped. StartTimer, StopTimer, Quit and OnTimer are called on the user-interface
// thread (tests call OnTimer directly as a manual tick).
#pragma once

#include "model/AppMessages.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Quiet reopening ticks before the reporting attempt.
inline constexpr int UPDATE_REOPEN_TRIES = 20;

class CUpData_Thread {
public:
  // The view's ReconnectForUpdate(quiet), called by OnTimer.
  using Reopen = std::function<BOOL(BOOL quiet)>;

  // Starts the thread; it waits until StartTimer.
  CUpData_Thread(Reopen reopen, HWND dlg);
  // Stops the timer and ends the thread.
  ~CUpData_Thread();
  CUpData_Thread(const CUpData_Thread&) = delete;
  CUpData_Thread& operator=(const CUpData_Thread&) = delete;

  // Starts ticking with the period and counts the ticks from 0; returns the timer's id.
  UINT StartTimer(UINT periodMs);
  // Stops ticking; a tick already running finishes.
  void StopTimer();
  // Ends the thread (the dialog's WM_QUIT); the object stays until destroyed.
  void Quit();
  // One tick of the timer with this id; ticks of another id are ignored. Lets the next tick be posted.
  void OnTimer(UINT id);

  HWND m_pDlg = nullptr;
  std::atomic<BYTE> m_bTimerOn{0};
  std::atomic<UINT> m_nTimerId{0};
  std::atomic<int> m_nTries{0};
  std::atomic<int> m_nResult{0};

private:
  void Run();
  void Finish(BOOL result);

  Reopen m_reopen;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  UINT m_nPeriodMs = 0;
  UINT m_nNextId = 0;
  bool m_bQuit = false;
  // A tick was posted and has not run yet.
  std::atomic<bool> m_bTickPending{false};
  std::thread m_thread;
};
