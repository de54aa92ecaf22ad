// The bars and the status line the command engine drives, as the program's windows show them: the
// transfer popup's bar (g_pTransferProgress) and, while the upgrade dialog is open, its bar
// (g_pUpdateProgress) and status line (g_pUpdateStatus). Called on the link threads; every change is
// posted, never waited for: the bars' changes to the view, whose handlers move them (MoveTransferBar,
// MoveUpdateBar), so no link thread reads or writes a bar.
#pragma once

#include "link/TransferView.h"
#include "platform/core/WinTypes.h"

#include <atomic>

class CGradientProgressCtrl;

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

// On the user-interface thread, for the view's handlers of WM_TRANSFER_BAR_POS and WM_UPDATE_BAR_STEP:
// the transfer popup's bar to a position, and the upgrade dialog's bar (while it is open) by a step
// from where it stands. Each is a no-op while its bar is not there.
void MoveTransferBar(int pos);
void MoveUpdateBar(UpdateStep step);
