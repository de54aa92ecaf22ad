// Tips in the program's dark look, for every page that names its controls in tips. User-interface
// thread only.
#pragma once

#include "platform/gui/ToolTip.h"

// Light text on the panel colour.
void SetDarkTipColours(CToolTipCtrl& tip);
