// Numbers of the settings and link dialogs' resources: their templates, the controls on them and
// their pictures. Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

// Left/right link chooser.
inline constexpr UINT IDD_ALL_LINK = 369;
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
inline constexpr int IDC_CHANGE_GROUP_1 = 2819;
inline constexpr int IDC_CHANGE_GROUP_2 = 2820;
inline constexpr int IDC_CHANGE_GROUP_3 = 2821;

// Link-group dialog.
inline constexpr UINT IDD_JODESET = 963;
inline constexpr int IDC_JODESET_CHANNEL_LIST = 2832;
inline constexpr int IDC_JODESET_RELATION_LIST = 2833;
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
inline constexpr UINT IDB_ADD_PW_BACK = 939;
inline constexpr UINT IDB_ADD_PW_OK_ZH = 940;
inline constexpr UINT IDB_ADD_PW_OK_ZH_HOVER = 941;
inline constexpr UINT IDB_ADD_PW_OK_EN = 942;
inline constexpr UINT IDB_ADD_PW_OK_EN_HOVER = 943;
inline constexpr UINT IDB_ADD_PW_CLOSE = 944;
inline constexpr UINT IDB_ADD_PW_MINIMISE = 934;
inline constexpr UINT IDB_ADD_PW_MINIMISE_HOVER = 935;
