// The window of a top-level window's family the user is in, as the platform's last active popup:
// new dialogs belong to it, and a window that covers the work in progress disables it.
// User-interface thread only.
#pragma once

class CWnd;

// The shown, enabled popup holding the focus that the owner owns, directly or through other
// popups; else the owner itself.
CWnd* AfxGetLastActivePopup(CWnd* owner);
