/*
 * Loads a model value into a spin, queuing a change notice when refused.
 */
#include "dialogs/RefusedValue.h"

#include "controls/NumSpin.h"
#include "dialogs/DialogHost.h"

bool LoadSpinValue(IDialogHost* host, CNumSpin& spin, int value) {
  if (spin.SetPos(value)) return true;
  if (host) host->SendChangeNotice();
  return false;
}
