// Numbers of the preset quick panel's resources: its template, its buttons and their pictures.
// Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

inline constexpr UINT IDD_ADDSET = 874;
inline constexpr int IDC_ADDSET_CONNECT = 2819;
inline constexpr int IDC_ADDSET_MINIMISE = 2820;
inline constexpr int IDC_ADDSET_CLOSE = 2821;
inline constexpr int IDC_ADDSET_PRESET1 = 2822;  // 2822..2831: presets 1..10
inline constexpr int IDC_ADDSET_PRESET10 = 2831;
inline constexpr int IDC_ADDSET_SETTINGS = 2832;
inline constexpr int IDC_ADDSET_SHOW_PRESETS = 2833;
inline constexpr int IDC_ADDSET_BACK = 2834;
inline constexpr int IDC_ADDSET_LANGUAGE = 2835;

// Backgrounds; the preset page's by language.
inline constexpr UINT IDB_ADDSET_PRESETS_ZH = 875;
inline constexpr UINT IDB_ADDSET_PRESETS_EN = 876;
inline constexpr UINT IDB_ADDSET_MAIN = 877;
inline constexpr int ADDSET_BACK_WIDTH = 374;
inline constexpr int ADDSET_BACK_HEIGHT = 632;

// Button faces. Language: six states. Connect and back: off normal, hover (= pressed), on normal,
// on hover. Presets 1..4: off normal at base + n, every other state at the second base + n.
inline constexpr UINT IDB_ADDSET_LANGUAGE = 878;  // 878..883
inline constexpr UINT IDB_ADDSET_CONNECT_ZH = 884;  // 884..887
inline constexpr UINT IDB_ADDSET_BACK_ZH = 888;     // 888, 889
inline constexpr UINT IDB_ADDSET_CONNECT_EN = 890;  // 890..893
inline constexpr UINT IDB_ADDSET_BACK_EN = 894;     // 894, 895
inline constexpr UINT IDB_ADDSET_PRESET_ZH = 895;       // + n, n = 1..6 (5 and 6 in both languages)
inline constexpr UINT IDB_ADDSET_PRESET_ZH_MORE = 905;  // + n
inline constexpr UINT IDB_ADDSET_PRESET_EN = 915;       // + n, n = 1..4
inline constexpr UINT IDB_ADDSET_PRESET_EN_MORE = 919;  // + n
inline constexpr UINT IDB_ADDSET_SETTINGS_ZH = 924;  // 924..926
inline constexpr UINT IDB_ADDSET_SETTINGS_EN = 927;  // 927..929
inline constexpr UINT IDB_ADDSET_SHOW_ZH = 930;      // 930, 931
inline constexpr UINT IDB_ADDSET_SHOW_EN = 932;      // 932, 933
inline constexpr UINT IDB_ADDSET_MINIMISE = 934;     // shared with the access-code dialog
inline constexpr UINT IDB_ADDSET_MINIMISE_HOVER = 935;
inline constexpr UINT IDB_ADDSET_CLOSE = 936;        // 936, 937
