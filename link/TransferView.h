// What the command engine drives on the view: the transfer popup's progress bar and the upgrade
// dialog's progress bar and status line. Called on the link thread and never under g_csSend; an
// implementation hands each change to the user-interface thread and returns without waiting.
#pragma once

#include "platform/core/AfxString.h"

class ITransferView {
public:
  virtual ~ITransferView() = default;
  // Position of the "Data transmission" popup's bar.
  virtual void SetTransferPos(int pos) = 0;
  // The upgrade dialog's bar: its position, its upper bound, a new position.
  virtual int GetUpdatePos() = 0;
  virtual int GetUpdateUpper() = 0;
  virtual void SetUpdatePos(int pos) = 0;
  // The upgrade dialog's status line (UTF-8).
  virtual void SetUpdateStatus(const CString& text) = 0;
};
