// Start-up of the window layer: the Qt application at 96 dots per inch and device pixel ratio 1,
// the bridge that runs posted messages in the Qt event loop, and modal loops. UI thread only.
#pragma once

#include "platform/core/WinTypes.h"

class QApplication;

// Creates the Qt application when there is none and installs the message pump on this thread.
QApplication* AfxGuiInit();
// Runs posted messages and pending Qt events until both are idle (tests and modal hand-offs); outside
// every event loop it also frees the widgets of windows destroyed since.
void AfxPumpMessages();
// Runs the Qt event loop until AfxPostQuitMessage.
int AfxRunMessageLoop();
void AfxPostQuitMessage(int exitCode);
