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

// The system's own message box, not the program's: no owner, the caption, the text, and the icon and
// buttons of type (MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL, MB_RETRYCANCEL). Returns the button
// id. A handler installed in its place (tests) answers instead of the box.
using SystemMessageBoxHandler = std::function<int(LPCSTR text, LPCSTR caption, UINT type)>;
SystemMessageBoxHandler SetSystemMessageBoxHandler(SystemMessageBoxHandler handler);
int SystemMessageBox(LPCSTR text, LPCSTR caption, UINT type = MB_OK);
