// Numbers of the stored-preset resources: the preset picker (1221) with its buttons and pictures, and
// the name entry (666). Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

// The preset picker: a borderless pop-up drawn over a 408 x 240 pixel background.
inline constexpr UINT IDD_LOAD_SAVE = 1221;
inline constexpr int IDC_PRESET_1 = 2819;  // 2818 + n belongs to stored preset n
inline constexpr int PRESET_BUTTON_BASE = 2818;
inline constexpr int LOAD_SAVE_WIDTH = 408;
inline constexpr int LOAD_SAVE_HEIGHT = 240;

// Backgrounds by mode and language.
inline constexpr UINT IDB_LOAD_SAVE_STORE_ZH = 1272;
inline constexpr UINT IDB_LOAD_SAVE_STORE_EN = 1270;
inline constexpr UINT IDB_LOAD_SAVE_RECALL_ZH = 1271;
inline constexpr UINT IDB_LOAD_SAVE_RECALL_EN = 1269;
// The close button: normal, hover, pressed.
inline constexpr UINT IDB_PICKER_CLOSE_ZH = 1246;  // 1246..1248
inline constexpr UINT IDB_PICKER_CLOSE_EN = 1223;  // 1223..1225
// Preset button n (1 to 6): normal base + n, hover and pressed base + n.
inline constexpr UINT IDB_PRESET_NORMAL_ZH_BASE = 1239;
inline constexpr UINT IDB_PRESET_LIT_ZH_BASE = 1254;
inline constexpr UINT IDB_PRESET_LIT_ZH_6 = 1261;  // preset 6's lit look in Chinese
inline constexpr UINT IDB_PRESET_NORMAL_EN_BASE = 1225;
inline constexpr UINT IDB_PRESET_LIT_EN_BASE = 1261;

// The name entry of a store.
inline constexpr UINT IDD_SAVE_NAME = 666;
inline constexpr int IDC_SAVE_NAME_EDIT = 2726;
inline constexpr int IDC_SAVE_NAME_LABEL = 2725;

// The grid manager of the stored presets.
inline constexpr UINT IDD_PROGRAM = 170;
inline constexpr int IDC_PROGRAM_GRID = 2724;
inline constexpr int IDC_PROGRAM_ACTION = 2727;
