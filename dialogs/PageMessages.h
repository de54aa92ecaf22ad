// Messages a page or dialog posts to itself from its key handling. Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

// Move the focus from field wParam in direction lParam (VK_LEFT or VK_RIGHT).
inline constexpr UINT WM_EDIT_NAVIGATE = WM_USER + 700;
// Enter in field wParam: focus the next field.
inline constexpr UINT WM_EDIT_NEXT_FIELD = WM_USER + 701;
// The response graph's band selection, posted to the page that owns the graph (wParam the band).
inline constexpr UINT WM_GRAPH_SELECT_BAND = WM_USER + 102;
