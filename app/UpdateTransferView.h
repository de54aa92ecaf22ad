// The bars and the status line the command engine drives, as the program's windows show them: the
// transfer popup's bar (g_pTransferProgress) and, while the upgrade dialog is open, its bar
// (g_pUpdateProgress) and status line (g_pUpdateStatus). Called on the link threads; every change is
// posted to the view, never waited for, and its handlers move the bars and show the text
// (MoveTransferBar, MoveUpdateBar, ShowUpdateStatus), so no link thread touches a window.
#pragma once

#include "link/TransferView.h"
#include "platform/core/WinTypes.h"

#include <atomic>

class CUpdateTransferView : public ITransferView {
public:
  // The window the bars' changes are posted to (the main view), set before any link opens.
  void SetWindow(HWND view) { m_hView = view; }
  void SetTransferPos(int pos) override;
  void StepUpdate(UpdateStep step) override;
  void SetUpdateStatus(const CString& text) override;

private:
  std::atomic<HWND> m_hView{nullptr};
};

// The one instance the view gives its command engine.
CUpdateTransferView& UpdateTransferView();

// On the user-interface thread, for the view's handlers of WM_TRANSFER_BAR_POS, WM_UPDATE_BAR_STEP and
// WM_UPDATE_STATUS_TEXT: the transfer popup's bar to a position, the upgrade dialog's bar (while it is
// open) by a step from where it stands, and the dialog's status line to a text (handed to the dialog
// as WM_UPDATE_STATUS_TEXT). Each is a no-op while its window is not there.
void MoveTransferBar(int pos);
void MoveUpdateBar(UpdateStep step);
void ShowUpdateStatus(const char* text);
