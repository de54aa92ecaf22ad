// Radio groups of the dialogs' templates: a group starts at a radio with WS_GROUP and runs over the
// radio buttons that follow it in the template up to the next WS_GROUP. User-interface thread only.
#pragma once

#include "platform/gui/Dialog.h"

#include <vector>

// The ids of the group that starts at the control firstId of the dialog's template, in template order.
std::vector<int> RadioGroupOf(const CDialog& dialog, int firstId);
// Exchanges the index of the checked radio of the group (-1 none) with value.
void DDX_RadioGroup(CDataExchange* dx, int firstId, int& value);
