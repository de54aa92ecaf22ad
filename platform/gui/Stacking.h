// How the program's top-level windows stand over each other, and the rule that keeps a question in
// front of the user: a modal window (a dialog, a message box, a file dialog) shown while a top-most
// window of the program shows joins the top-most windows, and a top-most window shown or raised while
// modal windows run goes under each of them that takes input. A modal window the program has disabled
// (one covered by a transfer it started) is left where it is. So no question the program asks ever
// opens or stays under one of its own top-most windows. A window the rule raised is top-most only for
// the sake of those windows: it is no reason to raise the next one, and when the last top-most window
// of the program hides, every window the rule raised goes back to the normal layer (at its top, above
// the window it belongs to), so no question stays above other programs with nothing of ours under it.
//
// The window system keeps the order on the screen; where it keeps none (the offscreen platform of the
// tests, which has no window manager), this layer keeps it as a window manager would: the window shown
// or raised last stands above the others of its layer (menus and tool tips over top-most windows over
// the rest), and a window stays above the window it belongs to. User-interface thread only.
#pragma once

#include <QPoint>

class QWidget;

namespace Stacking {

// Watches the program's windows being shown; the window layer's start calls it once.
void Install();
// Raises a top-level window to the top of its layer, then keeps the running modal windows above it.
void Raise(QWidget* window);
// Lowers a top-level window to the bottom of its layer.
void Lower(QWidget* window);
// The program's widget a point of the screen shows (the deepest child under it), or null outside every
// shown window.
QWidget* WidgetAt(QPoint screen);

}  // namespace Stacking
