// Ids of the level and delay page: its template, controls and pictures. Constants only; any thread.
#pragma once

#include "model/DataDefine.h"
#include "platform/core/WinTypes.h"

inline constexpr UINT IDD_LEVEL_DELAY = 522;

// Master level and the left/right link picture.
inline constexpr int IDC_LD_MASTER_EDIT = 2568;
inline constexpr int IDC_LD_MASTER_SPIN = 2569;
inline constexpr int IDC_LD_MASTER_SLIDER = 2570;
inline constexpr int IDC_LD_MASTER_ONOFF = 2755;
inline constexpr int IDC_LD_LR_LINK = 2771;
// Source rows: + row index 0..5 (the spins run to 3016).
inline constexpr int IDC_LD_SRC_EDIT = 3000;
inline constexpr int IDC_LD_SRC_SPIN = 3010;
inline constexpr int IDC_LD_SRC_SLIDER = 3020;
inline constexpr int IDC_LD_SRC_BUTTON = 4460;
inline constexpr int LD_SOURCE_ROWS = 6;
inline constexpr int LD_SOURCE_SPINS = 7;
// Rows with an input channel behind them.
inline constexpr int LD_CHANNEL_ROWS = 4;
// Output columns: + output index 0..7.
inline constexpr int IDC_LD_OUT_EDIT = 3030;
inline constexpr int IDC_LD_OUT_SPIN = 3040;
inline constexpr int IDC_LD_OUT_SLIDER = 3050;
inline constexpr int IDC_LD_OUT_ONOFF = 3060;
inline constexpr int IDC_LD_OUT_POLARITY = 3070;
inline constexpr int IDC_LD_OUT_PLACEHOLDER = 2791;
inline constexpr int IDC_LD_OUT_ROLE = 2696;
inline constexpr int IDC_LD_OUT_METER = 4800;
// Delay units: milliseconds, centimetres, inches.
inline constexpr int IDC_LD_UNIT_MS = 2683;
inline constexpr int IDC_LD_UNIT_CM = 2684;
inline constexpr int IDC_LD_UNIT_INCH = 2685;
// Delay fields and spins: + field index 0..14; the fields' embedded spin faces.
inline constexpr int IDC_LD_DELAY_EDIT = 6000;
inline constexpr int IDC_LD_DELAY_SPIN = 6020;
inline constexpr int IDC_LD_DELAY_FACE = 5800;
inline constexpr int LD_DELAY_FIELDS = 15;
// Speaker-position pictures 6040..6063 and group-link buttons 6800..6811.
inline constexpr int IDC_LD_POSITION = 6040;
inline constexpr int LD_POSITIONS = 24;
inline constexpr int IDC_LD_GROUP_LINK = 6800;
inline constexpr int LD_GROUP_LINKS = 12;

// Bitmaps.
inline constexpr UINT IDB_LD_BACK_EN = 523;
inline constexpr UINT IDB_LD_BACK_ZH = 7030;
inline constexpr UINT IDB_LD_SRC_CHANNEL = 388;
inline constexpr UINT IDB_LD_SRC_THUMB = 387;
inline constexpr UINT IDB_LD_OUT_CHANNEL = 539;
inline constexpr UINT IDB_LD_OUT_THUMB = 538;
// Source buttons of rows 1..4 (+ row): off normal, hover, pressed, lit while the source is fixed by hand.
inline constexpr UINT IDB_LD_SRC_EN = 4810;
inline constexpr UINT IDB_LD_SRC_ZH = 4850;
// Master on/off: six faces each (off normal, hover, pressed, on normal, hover, pressed).
inline constexpr UINT IDB_LD_MASTER_EN = 4890;
inline constexpr UINT IDB_LD_MASTER_ZH = 4900;
// Output on/off: off normal, hover, pressed 529..531, on 526..528; disabled off and on.
inline constexpr UINT IDB_LD_ONOFF_ON = 526;
inline constexpr UINT IDB_LD_ONOFF_OFF = 529;
inline constexpr UINT IDB_LD_ONOFF_DISABLED_OFF = 4376;
inline constexpr UINT IDB_LD_ONOFF_DISABLED_ON = 4377;
// Polarity: six faces, then the disabled off and on faces.
inline constexpr UINT IDB_LD_POL_EN = 4370;
inline constexpr UINT IDB_LD_POL_EN_DISABLED = 4378;
inline constexpr UINT IDB_LD_POL_ZH = 4380;
inline constexpr UINT IDB_LD_POL_ZH_DISABLED = 4388;
// Role labels: + role code 0..24; 4200 is also the no-role placeholder.
inline constexpr UINT IDB_LD_ROLE_EN = 4200;
inline constexpr UINT IDB_LD_ROLE_ZH = 4230;
// Delay unit buttons: three faces per unit.
inline constexpr UINT IDB_LD_UNIT_EN = 4320;
inline constexpr UINT IDB_LD_UNIT_ZH = 4330;
// The embedded spin face of a delay field.
inline constexpr UINT IDB_LD_DELAY_FACE = 800;
// PNG images: the left/right link picture and the group-link chains (b .. b + 5).
inline constexpr UINT IDP_LD_LR_LINK = 710;
inline constexpr UINT IDP_LD_LINK_FIRST = 7330;
inline constexpr UINT IDP_LD_LINK_LAST = 7440;
