// Transient popups (a drop list's window, a popup menu) close when a press lands outside them, even
// outside the program, and when the program loses activation. While the focus sits in a window of
// the drop list's kind (top-level, captionless, a tool window with an owner) that window grabs the
// pointer, so presses anywhere on the screen reach the program. User-interface thread only.
#pragma once

class QWidget;

namespace PopupGrab {

// Watches the program's activation; the window layer's start calls it once.
void Install();
// Grabs the pointer for the popup holding the focus, or lets it go when none does; the window layer
// calls it whenever the focus moves or a window hides or goes.
void Update();
// The widget holding the pointer, null when none.
QWidget* Grabber();
// The focus leaves the popup for the popup's owner, which closes it without a choice; open popup
// menus close. A press outside every window of the program and the program's deactivation do this.
void Dismiss();

}  // namespace PopupGrab
