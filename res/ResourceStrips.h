// Numbers of the output strips' resources: the strip, its link-group menu, the phase panel, the
// re-map prompt, and the pictures they show. Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

// Output strip.
inline constexpr UINT IDD_OUT_STRIP = 110;
inline constexpr int IDC_STRIP_TITLE = 2636;
inline constexpr int IDC_STRIP_SPEAKER_TYPE = 2847;
inline constexpr int IDC_STRIP_LINK_GROUP = 2830;
inline constexpr int STRIP_SOURCE_COUNT = 16;
inline constexpr int kStripSourceIds[STRIP_SOURCE_COUNT] = {2819, 2820, 2821, 2822, 2823, 2824, 2831, 2832,
                                                            2833, 2834, 2835, 2836, 2837, 2838, 2839, 2840};
// The link-group context menu and its commands.
inline constexpr UINT IDR_STRIP_LINK_MENU = 962;
inline constexpr UINT ID_STRIP_NEW_GROUP = 32771;
inline constexpr UINT ID_STRIP_JOIN_GROUP = 32772;
inline constexpr UINT ID_STRIP_LEAVE_GROUP = 32773;
inline constexpr UINT ID_STRIP_DISSOLVE_GROUP = 32774;
// The speaker-role menus (items 4100 + role) in Chinese and English.
inline constexpr UINT IDR_SPEAKER_ROLE_MENU_ZH = 106;
inline constexpr UINT IDR_SPEAKER_ROLE_MENU_EN = 107;
inline constexpr UINT ID_SPEAKER_ROLE_FIRST = 4100;

inline constexpr UINT IDB_STRIP_BACK_ZH = 1151;
inline constexpr UINT IDB_STRIP_BACK_EN = 1152;
inline constexpr UINT IDB_STRIP_GROUP_NONE_ZH = 1018;
inline constexpr UINT IDB_STRIP_GROUP_NONE_EN = 1019;
inline constexpr UINT IDB_STRIP_TYPE = 594;
inline constexpr UINT IDB_STRIP_TYPE_HOVER = 595;
inline constexpr UINT IDB_STRIP_TYPE_ACTIVE = 596;
inline constexpr UINT IDB_STRIP_TYPE_DISABLED = 641;
// Title/select button of output i: hover 817 + 3i, normal 818 + 3i, pressed and on 819 + 3i.
inline constexpr UINT IDB_STRIP_TITLE_HOVER = 817;
inline constexpr int STRIP_GROUP_SLOTS = 12;
inline constexpr UINT kStripGroupBmpZh[STRIP_GROUP_SLOTS] = {1020, 1021, 1022, 1023, 1024, 1025,
                                                           1026, 1027, 1101, 1102, 1103, 1104};
inline constexpr UINT kStripGroupBmpEn[STRIP_GROUP_SLOTS] = {1028, 1029, 1030, 1031, 1032, 1033,
                                                           1034, 1035, 1105, 1106, 1107, 1108};

// The three faces of source toggle k (N hover when off, A, B) and its hover face when on.
struct StripToggleBitmaps {
  UINT n, a, b, h;
};
inline constexpr StripToggleBitmaps kStripToggleBitmaps[STRIP_SOURCE_COUNT] = {
    {1059, 1060, 1061, 1117}, {1062, 1063, 1064, 1118}, {1065, 1066, 1067, 1119}, {1068, 1069, 1070, 1120},
    {1071, 1072, 1073, 1121}, {1074, 1075, 1076, 1122}, {1077, 1088, 1078, 1123}, {1079, 1080, 1081, 1124},
    {1048, 1047, 1049, 1109}, {1050, 1051, 1052, 1110}, {1053, 1054, 1055, 1111}, {1056, 1057, 1058, 1112},
    {1089, 1090, 1091, 1115}, {1092, 1093, 1094, 1116}, {1082, 1083, 1084, 1113}, {1085, 1086, 1087, 1114}};

// Phase panel.
inline constexpr UINT IDD_PHASE_PANEL = 1137;
inline constexpr int IDC_PHASE_POLARITY = 2819;
inline constexpr int IDC_PHASE_SLIDER_A = 2850;
inline constexpr int IDC_PHASE_SLIDER_B = 2854;
inline constexpr UINT IDB_PHASE_BACK_ZH = 1173;
inline constexpr UINT IDB_PHASE_BACK_EN = 1174;
inline constexpr UINT IDB_PHASE_CHANNEL_A = 1205;
inline constexpr UINT IDB_PHASE_THUMB_A = 1177;
inline constexpr UINT IDB_PHASE_CHANNEL_B = 1175;
inline constexpr UINT IDB_PHASE_THUMB_B = 1206;
inline constexpr UINT IDB_PHASE_POL_ZH_SET_HOVER = 4384;

// Re-map prompt.
inline constexpr UINT IDD_REMAP = 711;
inline constexpr int IDC_REMAP_DEFAULT = 2768;
inline constexpr int IDC_REMAP_TEXT = 2769;
