// Numbers of the program's resources: dialog templates, their controls, strings and pictures.
// Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

// Dialog templates and their controls.
inline constexpr UINT IDD_MESSAGEBOX = 115;
inline constexpr int IDC_MSGBOX_TEXT = 1001;
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr int IDC_ABOUT_VERSION = 1867;
inline constexpr UINT IDD_VERSION = 269;
inline constexpr int IDC_VERSION_PICTURE = 2065;
inline constexpr int IDC_VERSION_WEB_LINK = 1895;
inline constexpr int IDC_VERSION_NOTICE = 1894;
inline constexpr int IDC_VERSION_HELP = 8802;
inline constexpr int IDC_VERSION_SOFTWARE = 1875;
inline constexpr int IDC_VERSION_DEVICE = 1877;
inline constexpr int IDC_VERSION_EMPTY = 1876;
inline constexpr int IDC_VERSION_QUIT = 1874;
inline constexpr UINT IDD_WARN = 676;
inline constexpr int IDC_WARN_TEXT = 2753;
inline constexpr UINT IDD_SAVE_DATA = 719;
inline constexpr int IDC_SAVE_DATA_NO = 2790;
inline constexpr int IDC_SAVE_DATA_QUESTION = 2774;

// Strings.
inline constexpr UINT IDS_SOCKETS_FAILED = 105;
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDR_NARVELTYPE_STRING = 129;
inline constexpr UINT IDS_APP_TITLE = 57344;
inline constexpr UINT IDS_ROLE_EN_BASE = 6200;  // + role code 0..24
inline constexpr UINT IDS_ROLE_ZH_BASE = 6300;  // + role code 0..24

// Pictures of the first set (bitmaps).
inline constexpr UINT IDB_SLIDER_TRACK = 357;
inline constexpr UINT IDB_SLIDER_THUMB = 358;
inline constexpr UINT IDB_SLIDER_THUMB_ACTIVE = 282;
inline constexpr UINT IDB_GAIN_PANEL_ZH = 739;
inline constexpr UINT IDB_GAIN_PANEL_EN = 1153;
inline constexpr UINT IDB_MUTE_OFF_HOVER = 1006;
inline constexpr UINT IDB_MUTE_OFF = 1007;
inline constexpr UINT IDB_MUTE_ON = 1008;
inline constexpr UINT IDB_EQMODE_PEQ_EN = 740;
inline constexpr UINT IDB_EQMODE_GEQ_HOVER_EN = 741;
inline constexpr UINT IDB_EQMODE_GEQ_EN = 742;
inline constexpr UINT IDB_EQMODE_PEQ_HOVER_EN = 743;
inline constexpr UINT IDB_EQMODE_PEQ_ZH = 744;
inline constexpr UINT IDB_EQMODE_GEQ_HOVER_ZH = 745;
inline constexpr UINT IDB_EQMODE_GEQ_ZH = 746;
inline constexpr UINT IDB_EQMODE_PEQ_HOVER_ZH = 747;

// The version dialog's picture (73 x 61 dialog units of Arial 9 point).
inline constexpr UINT IDB_VERSION_PICTURE = 275;

// The response graph's logo, copied under the output plot (480 x 120).
inline constexpr UINT IDB_GRAPH_LOGO = 1268;
// Spin face of a read-only delay field: 0 inactive, 1 left end pressed, 2 active, 3 right end pressed.
inline constexpr UINT IDB_SPIN_FACE_INACTIVE = 804;
inline constexpr UINT IDB_SPIN_FACE_LEFT = 805;
inline constexpr UINT IDB_SPIN_FACE_ACTIVE = 806;
inline constexpr UINT IDB_SPIN_FACE_RIGHT = 807;
