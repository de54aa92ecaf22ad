// The bars and the status line the command engine drives, as the program's windows show them: the
// transfer popup's bar (g_pTransferProgress) and, while the upgrade dialog is open, its bar
// (g_pUpdateProgress) and status line (g_pUpdateStatus). Called on the link threads; every change is
// posted to the windows, never waited for.
#pragma once

#include "link/TransferView.h"

class CUpdateTransferView : public ITransferView {
public:
  void SetTransferPos(int pos) override;
  int GetUpdatePos() override;
  int GetUpdateUpper() override;
  void SetUpdatePos(int pos) override;
  void SetUpdateStatus(const CString& text) override;
};

// The one instance the view gives its command engine.
CUpdateTransferView& UpdateTransferView();
