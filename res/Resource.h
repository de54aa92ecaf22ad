// Numbers of the program's resources: dialog templates, their controls, strings and pictures.
// Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

// Dialog templates and their controls.
inline constexpr UINT IDD_MESSAGEBOX = 115;
inline constexpr int IDC_MSGBOX_TEXT = 1001;

// Strings.
inline constexpr UINT IDS_SOCKETS_FAILED = 105;
inline constexpr UINT IDR_MAINFRAME = 128;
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

// The response graph's logo, copied under the output plot (480 x 120).
inline constexpr UINT IDB_GRAPH_LOGO = 1268;
