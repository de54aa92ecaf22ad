// Numbers of the grid's resources: the texts and commands of its machine-preset menu. Constants only;
// any thread.
#pragma once

#include "platform/core/WinTypes.h"

// Commands of the grid's right-click menu; they reach the grid's parent window.
inline constexpr UINT ID_GRID_SAVEAS_PRESET = 713;
inline constexpr UINT ID_GRID_LOAD_PRESET = 714;
inline constexpr UINT ID_GRID_DELETE_PRESET = 715;

// Menu texts in Chinese and English.
inline constexpr UINT IDS_GRID_LOAD_PRESET_CN = 6100;
inline constexpr UINT IDS_GRID_SAVEAS_PRESET_CN = 6101;
inline constexpr UINT IDS_GRID_DELETE_PRESET_CN = 6102;
inline constexpr UINT IDS_GRID_LOAD_PRESET_EN = 6120;
inline constexpr UINT IDS_GRID_SAVEAS_PRESET_EN = 6121;
inline constexpr UINT IDS_GRID_DELETE_PRESET_EN = 6122;
