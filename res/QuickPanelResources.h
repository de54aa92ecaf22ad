// The preset quick panel's template and pictures, gathered into the dialogs' area.
#pragma once

#include "res/ResourceAreas.h"

AreaResources QuickPanelResources();
