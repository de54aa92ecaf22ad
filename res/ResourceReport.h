// Numbers of the parameter report's resources: its dialog template, controls and close command.
// Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

inline constexpr UINT IDD_DATA_VIEW = 102;
inline constexpr int IDC_DATAVIEW_PRINT = 1366;
inline constexpr int IDC_DATAVIEW_LIST = 1367;
// Closes the report as OK; no control of the template carries it.
inline constexpr UINT ID_DATAVIEW_CLOSE = 1368;
inline constexpr int IDC_DATAVIEW_EXPORT = 1369;
