// What the firmware update asks of the view beyond the engine's progress surfaces: the program's
// message box and the ranges of the two transfer bars. The view implements it; tests record the
// calls. ShowUpdateMessage and SetTransferRange on the user-interface thread; SetTransferPopupRange
// on the link worker, never under g_csSend: an implementation hands it to the user-interface thread
// and returns without waiting.
#pragma once

#include "platform/core/AfxString.h"

class IUpdateUi {
public:
  virtual ~IUpdateUi() = default;
  // The program's timed message box with the application title; code as the message box takes it
  // (-2 "提示", -3 "Prompting", 2001 the warning that closes itself).
  virtual void ShowUpdateMessage(const CString& text, int code) = 0;
  // The view's own transfer bar (m_progTransfer): range 0..upper.
  virtual void SetTransferRange(int upper) = 0;
  // The transfer popup's bar: range 0..upper.
  virtual void SetTransferPopupRange(int upper) = 0;
};
