// Messages a page or dialog posts to itself from its key handling (WM_EDIT_NAVIGATE,
// WM_EDIT_NEXT_FIELD, WM_GRAPH_SELECT_BAND), numbered in the program's message table. Any thread.
#pragma once

#include "model/AppMessages.h"
#include "platform/core/WinTypes.h"
