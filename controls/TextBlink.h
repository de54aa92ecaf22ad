// The blink of a control's text: on or off, and the phase its window timer toggles. User-interface
// thread only, inside the control that owns it.
#pragma once

#include "platform/gui/Wnd.h"

struct CTextBlink {
  BOOL on = FALSE;
  BOOL phase = FALSE;

  // Blinking starts in the clear phase.
  void Start(CWnd* wnd, UINT_PTR timerId, UINT periodMs) {
    on = TRUE;
    phase = FALSE;
    wnd->SetTimer(timerId, periodMs);
  }
  void Stop(CWnd* wnd, UINT_PTR timerId) {
    on = FALSE;
    phase = FALSE;
    wnd->KillTimer(timerId);
  }
  void Toggle() { phase = !phase; }
  COLORREF Colour(COLORREF steady, COLORREF phaseSet, COLORREF phaseClear) const {
    if (!on) return steady;
    return phase ? phaseSet : phaseClear;
  }
};
