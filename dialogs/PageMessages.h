// Messages a page or dialog posts to itself from its key handling. Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

// Move the focus from field wParam in direction lParam (VK_LEFT or VK_RIGHT).
inline constexpr UINT WM_EDIT_NAVIGATE = WM_USER + 700;
// Enter in field wParam: focus the next field.
inline constexpr UINT WM_EDIT_NEXT_FIELD = WM_USER + 701;
