// What the link machinery asks of the user interface: the connection indicators, the USB failure
// box, the serial port's error box, the controls a closed link resets, the advanced dialog's Wi-Fi reset button and the close
// after a removal. The view implements it and owns the link host that calls it; tests record the
// calls. Called on the user-interface thread.
#pragma once

#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

class ILinkUi {
public:
  virtual ~ILinkUi() = default;
  // The connect button's pictures, the lamp's blinking and its text.
  virtual void ShowConnectionState(BOOL connected) = 0;
  // The USB "Connection failure!" box, unless an update link is open.
  virtual void ShowUsbFailure() = 0;
  // What a closed USB link resets: the meter timer, the view's progress bar, the preset-name edit
  // and button, and the transfer popup.
  virtual void ResetLinkControls() = 0;
  // The advanced settings dialog's Wi-Fi module reset button, when that dialog exists.
  virtual void EnableWifiReset(BOOL enable) = 0;
  // The system's own message box, without an owner, caption "Application Error" and the error icon:
  // the serial port's report of a failing call.
  virtual void ShowApplicationError(const CString& text) = 0;
  // The view's own transfer bar one step on, after the poll delivery sent a counted frame.
  virtual void StepTransferBar() = 0;
  // The close after the USB device in use was removed, when the user interface closes the link its
  // own way (true); false leaves it to the host's CloseOnRemoval.
  virtual bool CloseAfterRemoval() { return false; }
};
