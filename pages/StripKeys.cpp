/*
 * The one key filter shared by output strips and mix panels, so both treat copy, paste and dialog
 * keys alike.
 */
#include "pages/StripKeys.h"

#include "model/AppMessages.h"

bool TakeStripKey(CWnd& strip, const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  // A negative GetKeyState value means Ctrl is down.
  if (GetKeyState(VK_CONTROL) < 0) {
    if (msg.wParam == 'C') strip.PostMessage(WM_STRIP_COPY, 0, 0);
    else if (msg.wParam == 'V') strip.PostMessage(WM_STRIP_PASTE, 0, 0);
  }
  if (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE && msg.wParam != VK_TAB) return false;
  strip.SetFocus();
  return true;
}
