// Window timers by id. In normal runs they follow real time through Qt timers; tests switch to a
// manual clock and advance it, so timers fire in a fixed order without waiting. UI thread only.
#pragma once

#include "platform/core/WinTypes.h"

class CWnd;

namespace GuiTimers {

// Starts or restarts the timer (window, id) with the period in milliseconds.
void Start(CWnd* wnd, UINT_PTR id, UINT elapse);
BOOL Stop(CWnd* wnd, UINT_PTR id);
void StopAll(CWnd* wnd);
bool IsRunning(const CWnd* wnd, UINT_PTR id);

// One-shot callback after the delay (hover detection uses it); follows the same clock.
using Callback = void (*)(HWND target, UINT_PTR cookie);
void StartCallback(HWND target, UINT_PTR cookie, UINT delay, Callback callback);
void StopCallback(HWND target, UINT_PTR cookie);

// Manual clock for tests: timers wait until AdvanceClock moves time past their due time.
void UseManualClock(bool manual);
bool IsManualClock();
// Moves the manual clock forward, firing every due timer in due order and running posted messages.
void AdvanceClock(UINT milliseconds);

}  // namespace GuiTimers
