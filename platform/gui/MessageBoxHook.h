// The framework's message-box call. The application installs the program's own box as the handler;
// tests install an answerer. User-interface thread only.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/gui/AfxConst.h"

#include <functional>

// text, type (buttons and icon bits), code (the help-context argument) -> the button id.
using MessageBoxHandler = std::function<int(LPCSTR text, UINT type, UINT code)>;

// Installs the handler and returns the one it replaces.
MessageBoxHandler AfxSetMessageBoxHandler(MessageBoxHandler handler);
// Shows a message box through the installed handler; IDOK when none is installed.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT code = 0);
