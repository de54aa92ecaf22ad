// The Wi-Fi watch's thread: a timer of its own that, every tick while it runs, has the socket object
// run one watch step on this thread. Steps run one after another; ticks that fall due during a step
// are merged into one. StartTimer, StopTimer and Quit may be called from any thread but the watch
// thread itself; OnTimer runs on the watch thread only.
#pragma once

#include "platform/core/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class CNet_Socket;

class CPing_Net_Thread {
public:
  // Starts the thread; it waits until StartTimer.
  CPing_Net_Thread();
  // Stops the timer and ends the thread.
  ~CPing_Net_Thread();
  CPing_Net_Thread(const CPing_Net_Thread&) = delete;
  CPing_Net_Thread& operator=(const CPing_Net_Thread&) = delete;

  // Starts (or restarts) ticking with the period; returns the timer's id.
  UINT StartTimer(UINT periodMs);
  // Stops ticking; returns after a running step has ended.
  void StopTimer();
  // Ends the thread (after StopTimer); the object stays until destroyed.
  void Quit();
  // One tick: runs the socket's step when the id is the running timer's.
  void OnTimer(UINT id);

  std::atomic<CNet_Socket*> m_pSocket{nullptr};  // set before StartTimer; read by each step
  std::atomic<BYTE> m_bTimerOn{0};   // the running step's keep-running flag
  std::atomic<int> m_bStepBusy{0};
  std::atomic<UINT> m_nTimerId{0};

private:
  void Run();
  bool WaitForTick(std::unique_lock<std::mutex>& lock, UINT* id);

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_stepDone;
  UINT m_nPeriodMs = 0;
  UINT m_nNextId = 0;
  bool m_bQuit = false;
  std::thread m_thread;
};
