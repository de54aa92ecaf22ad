// Numbers of the settings and link dialogs' resources: their templates, the controls on them and
// their pictures. Constants only; any thread.
#pragma once

#include "model/DataDefine.h"
#include "platform/core/WinTypes.h"

// Left/right link chooser.
inline constexpr UINT IDD_ALL_LINK = 369;
// Control ids only have to be unique within one template, since each is looked up inside its own
// dialog window, so the dialogs below can reuse numbers such as 2819 and 2060 without clashing.
inline constexpr int IDC_ALL_LINK_MESSAGE = 2754;
inline constexpr int IDC_ALL_LINK_LEFT_TO_RIGHT = 2251;
inline constexpr int IDC_ALL_LINK_RIGHT_TO_LEFT = 2252;

// Factory-reset confirmation.
inline constexpr UINT IDD_INIT = 1276;
inline constexpr int IDC_INIT_WARNING = 2885;
inline constexpr int IDC_INIT_MESSAGE = 2884;

// Channel-pair link chooser.
inline constexpr UINT IDD_CH_LINK = 370;
inline constexpr int IDC_CH_LINK_FIRST = 2259;
inline constexpr int IDC_CH_LINK_SECOND = 2258;

// Join-group chooser; group 4 is the OK button.
inline constexpr UINT IDD_CHANGE_GROUP = 964;
inline constexpr int IDC_CHANGE_GROUP_PROMPT = 2834;
// Groups 1..3 take consecutive ids, so group g's button is 2818 + g; group 3 is 2821.
inline constexpr int IDC_CHANGE_GROUP_1 = 2819;
inline constexpr int IDC_CHANGE_GROUP_2 = 2820;
inline constexpr int IDC_CHANGE_GROUP_3 = 2821;

// Link-group dialog.
inline constexpr UINT IDD_JODESET = 963;
inline constexpr int IDC_JODESET_CHANNEL_LIST = 2832;
inline constexpr int IDC_JODESET_RELATION_LIST = 2833;
// These share 2819..2824 with the join-group chooser's buttons but not their roles: 2819 here is
// the new-group button and 2821 the second group.
inline constexpr int IDC_JODESET_TO_GROUP1 = 2822;
inline constexpr int IDC_JODESET_TO_GROUP2 = 2821;
inline constexpr int IDC_JODESET_TO_NEW = 2819;
inline constexpr int IDC_JODESET_TO_GROUP3 = 2823;
inline constexpr int IDC_JODESET_TO_GROUP4 = 2824;
inline constexpr int IDC_JODESET_UNDO = 2820;
inline constexpr int IDC_JODESET_CHANNEL_LABEL = 2835;
inline constexpr int IDC_JODESET_RELATION_LABEL = 2836;

// Access-code dialog and its pictures.
inline constexpr UINT IDD_ADD_PW = 938;
inline constexpr int IDC_ADD_PW_CODE = 2818;
inline constexpr int IDC_ADD_PW_CLOSE = 2819;
inline constexpr int IDC_ADD_PW_MINIMISE = 2820;
// The back picture and both OK pairs run 939..943, each OK look followed by its hover look; the
// minimise pair sits apart at 934 and 935.
inline constexpr UINT IDB_ADD_PW_BACK = 939;
inline constexpr UINT IDB_ADD_PW_OK_ZH = 940;
inline constexpr UINT IDB_ADD_PW_OK_ZH_HOVER = 941;
inline constexpr UINT IDB_ADD_PW_OK_EN = 942;
inline constexpr UINT IDB_ADD_PW_OK_EN_HOVER = 943;
inline constexpr UINT IDB_ADD_PW_CLOSE = 944;
inline constexpr UINT IDB_ADD_PW_MINIMISE = 934;
inline constexpr UINT IDB_ADD_PW_MINIMISE_HOVER = 935;

// Limiter and compressor dialog: per output n (0..7) a control id is its base + n.
inline constexpr UINT IDD_CURSYS = 108;
// Bases step by 10, so each output's controls stay apart: output 3's level edit is 5620 + 3 = 5623
// and its spin 5653, and output 7's 5627 stays below the attack edits at 5630.
inline constexpr int IDC_SYS_GROUP = 5610;
inline constexpr int IDC_SYS_GRAPH = 2513;
inline constexpr int IDC_SYS_LEVEL_EDIT = 5620;
inline constexpr int IDC_SYS_LEVEL_SPIN = 5650;
inline constexpr int IDC_SYS_ATTACK_EDIT = 5630;
inline constexpr int IDC_SYS_ATTACK_SPIN = 5660;
inline constexpr int IDC_SYS_RELEASE_EDIT = 5700;
inline constexpr int IDC_SYS_RELEASE_SPIN = 5710;
// The compressor bases step by 10 too, so threshold edits 9500..9507 end before the ratio edits at
// 9510.
inline constexpr int IDC_SYS_COMP_THRESHOLD_EDIT = 9500;
inline constexpr int IDC_SYS_COMP_THRESHOLD_SPIN = 9540;
inline constexpr int IDC_SYS_RATIO_EDIT = 9510;
inline constexpr int IDC_SYS_RATIO_SPIN = 9550;
inline constexpr int IDC_SYS_COMP_ATTACK_EDIT = 9520;
inline constexpr int IDC_SYS_COMP_ATTACK_SPIN = 9560;
inline constexpr int IDC_SYS_COMP_RELEASE_EDIT = 9530;
inline constexpr int IDC_SYS_COMP_RELEASE_SPIN = 9570;
// Six combos each, for outputs 0..5.
inline constexpr int SYS_COMBO_OUTPUTS = 6;
// Output n's combo is base + n for n in 0..5: the attack multipliers take 5640..5645, below the
// level spins, and the input modes take 9130..9135, just before the ratio labels at 9136 and 9137.
inline constexpr int IDC_SYS_ATTACK_MULT = 5640;
inline constexpr int IDC_SYS_INPUT_MODE = 9130;
// Row labels of the upper and lower row of boxes.
inline constexpr int IDC_SYS_LABEL_LEVEL_UP = 5600;
inline constexpr int IDC_SYS_LABEL_RATIO_UP = 9136;
inline constexpr int IDC_SYS_LABEL_ATTACK_UP = 5601;
inline constexpr int IDC_SYS_LABEL_RELEASE_UP = 5602;
inline constexpr int IDC_SYS_LABEL_LEVEL_DOWN = 5603;
inline constexpr int IDC_SYS_LABEL_RATIO_DOWN = 9137;
inline constexpr int IDC_SYS_LABEL_ATTACK_DOWN = 5604;
inline constexpr int IDC_SYS_LABEL_RELEASE_DOWN = 5605;
inline constexpr int IDC_SYS_SOURCE_LABEL = 2061;
inline constexpr int IDC_SYS_SOURCE = 2063;
inline constexpr int IDC_SYS_GATE_LABEL = 2062;
inline constexpr int IDC_SYS_GATE_EDIT = 2059;
inline constexpr int IDC_SYS_GATE_SPIN = 2060;

// Advanced network and device dialog, its menu and pictures.
inline constexpr UINT IDD_ADV_SETING = 675;
inline constexpr int IDC_ADV_DESCRIPTION = 2805;
inline constexpr int IDC_ADV_LINE_SET = 2797;
inline constexpr int IDC_ADV_COMBO = 2796;
// Spins and edits pair by name, not by adjacency: source 7's spin is 2794 and its edit 2792, while
// 2793 is source 6's spin.
inline constexpr int IDC_ADV_SRC7_SPIN = 2794;
inline constexpr int IDC_ADV_SRC7_EDIT = 2792;
inline constexpr int IDC_ADV_SRC6_SPIN = 2793;
inline constexpr int IDC_ADV_SRC6_EDIT = 2791;
inline constexpr int IDC_ADV_WIFI_RESET = 2790;
inline constexpr int IDC_ADV_NOISE_EDIT = 2765;
inline constexpr int IDC_ADV_NOISE_SPIN = 2060;
inline constexpr int IDC_ADV_GRAPH = 2764;
inline constexpr int IDC_ADV_LEVEL_SPIN = 2761;
inline constexpr int IDC_ADV_RELEASE_SPIN = 2763;
inline constexpr int IDC_ADV_ATTACK_SPIN = 2762;
inline constexpr int IDC_ADV_LEVEL_EDIT = 2758;
inline constexpr int IDC_ADV_RELEASE_EDIT = 2760;
inline constexpr int IDC_ADV_ATTACK_EDIT = 2759;
inline constexpr int IDC_ADV_VPP_SPIN = 2780;
inline constexpr int IDC_ADV_VPP_EDIT = 2778;
inline constexpr int IDC_ADV_CHANNEL_LIST = 2757;
inline constexpr int IDC_ADV_APPLY = 2743;
inline constexpr int IDC_ADV_PORT = 2741;
inline constexpr int IDC_ADV_ADDRESS = 2739;
inline constexpr int IDC_ADV_SRC5_SPIN = 2732;
inline constexpr int IDC_ADV_SYS2_SPIN = 2735;
inline constexpr int IDC_ADV_SRC5_EDIT = 2731;
inline constexpr int IDC_ADV_SYS2_EDIT = 2734;
inline constexpr int IDC_ADV_ALT_SOURCE = 2729;
// Same numbers as the input page's IDM_INPUT_ALT_SOURCE and IDM_ALT_SOURCE_FIRST, so both source
// menus carry the same command ids.
inline constexpr UINT IDR_ADV_SOURCE_MENU = 173;
// Source s's command is 174 + s, so source 2 is 176 and the none entry, 6, is 180.
inline constexpr UINT ID_ADV_SOURCE_FIRST = 174;  // + alternate source 0..6 (6 none)
inline constexpr UINT IDB_ADV_BACK_EN = 788;
inline constexpr UINT IDB_ADV_BACK_ZH = 789;
inline constexpr UINT IDB_ADV_CANCEL_EN = 790;     // 790 normal, 791 pressed, 792 hover
inline constexpr UINT IDB_ADV_CANCEL_ZH = 793;     // 793 normal, 794 pressed, 795 hover
inline constexpr UINT IDB_ADV_LINESET_EN = 704;    // 704 off, 705 on
inline constexpr UINT IDB_ADV_LINESET_ZH = 706;    // 706 off, 707 on
// Four faces each, so the English apply set fills 7200..7203 and the Chinese set starts at 7204;
// the WiFi-reset sets keep the same spacing at 7210 and 7214.
inline constexpr UINT IDB_ADV_APPLY_EN = 7200;     // normal, hover, pressed, disabled
inline constexpr UINT IDB_ADV_APPLY_ZH = 7204;
inline constexpr UINT IDB_ADV_WIFI_RESET_EN = 7210;
inline constexpr UINT IDB_ADV_WIFI_RESET_ZH = 7214;
// With sources 0..6 the normal faces end at 3206, below the hover block: source 2 uses 3202 and,
// under the pointer, 3212; the English set uses 3222 and 3232.
inline constexpr UINT IDB_ADV_ALT_ZH = 3200;        // + source; hover and pressed 3210 + source
inline constexpr UINT IDB_ADV_ALT_ZH_HOVER = 3210;
inline constexpr UINT IDB_ADV_ALT_EN = 3220;
inline constexpr UINT IDB_ADV_ALT_EN_HOVER = 3230;
