// The keys an output strip and a mix panel take before their dialog manager sees them, written once
// for both. User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

// Handles a key press for the strip: with Ctrl held, C and V post WM_STRIP_COPY and WM_STRIP_PASTE to
// the strip itself; Enter, Escape and Tab take the focus to the strip and return true, and the caller
// lets them go on untranslated, so the dialog manager never ends the strip or moves the focus out of
// it. Any other message returns false.
bool TakeStripKey(CWnd& strip, const MSG& msg);
