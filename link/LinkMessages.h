// Window messages the link posts (or sends) to the view, numbered in the program's message table,
// and the code WM_UPDATE_FINISHED carries. Constants only; any thread.
#pragma once

#include "model/AppMessages.h"
#include "platform/core/WinTypes.h"

inline constexpr LPARAM UPDATE_FINISHED_CODE = 57;
