// Resource ids of the input page (dialog 382) and its input-source picture panel (dialog 653).
#pragma once

#include "platform/gui/AfxConst.h"

// Input-source picture panel.
inline constexpr UINT IDD_INPUT_MODE = 653;
inline constexpr UINT IDP_INPUT_MODE_BACK = 654;  // PNG, 860 x 175
inline constexpr UINT IDC_MODE_HILEVEL = 2704;
inline constexpr UINT IDC_MODE_DIGITAL = 2705;
inline constexpr UINT IDC_MODE_AUX1 = 2706;
inline constexpr UINT IDC_MODE_AUX2 = 2707;
inline constexpr UINT IDC_MODE_AUX3 = 2708;
// The AUX channel variants skip 2709, running 2710..2714 after the three plain AUX buttons at
// 2706..2708.
inline constexpr UINT IDC_MODE_AUX1_CH4 = 2710;
inline constexpr UINT IDC_MODE_AUX2_CH56 = 2711;
inline constexpr UINT IDC_MODE_AUX3_CH78 = 2712;
inline constexpr UINT IDC_MODE_AUX1_CH6 = 2713;
inline constexpr UINT IDC_MODE_AUX2_CH78 = 2714;
inline constexpr UINT IDC_MODE_PHONE = 2715;

// Input page.
inline constexpr UINT IDD_INPUT_PAGE = 382;
inline constexpr UINT IDB_INPUT_BACK_EN = 383;
inline constexpr UINT IDB_INPUT_BACK_ZH = 389;
inline constexpr UINT IDM_INPUT_ALT_SOURCE = 173;
// Fallback code c maps to item 174 + c, so code 4 is item 178.
inline constexpr UINT IDM_ALT_SOURCE_FIRST = 174;  // items 174..180: fallback codes 0..6
inline constexpr int INPUT_BANDS = 31;
inline constexpr int INPUT_SHOWN_BANDS = 15;
// Each band base sits 50 above the last, so a run of INPUT_BANDS ids from it, such as the sliders'
// 3850..3880, ends before the next block; the gain label at 3881 comes right after the last
// slider, and the bypass run 3900..3930 ends below the EQ mode at 3940.
inline constexpr UINT IDC_IN_LABEL = 3500;
inline constexpr UINT IDC_IN_FREQ = 3550;
inline constexpr UINT IDC_IN_Q = 3600;
inline constexpr UINT IDC_IN_GAIN = 3650;
inline constexpr UINT IDC_IN_FREQ_SPIN = 3700;
inline constexpr UINT IDC_IN_Q_SPIN = 3750;
inline constexpr UINT IDC_IN_GAIN_SPIN = 3800;
inline constexpr UINT IDC_IN_SLIDER = 3850;
inline constexpr UINT IDC_IN_GAIN_LABEL = 3881;
inline constexpr UINT IDC_IN_BYPASS = 3900;
inline constexpr UINT IDC_IN_EQ_MODE = 3940;
inline constexpr UINT IDC_IN_EQ_BYPASS = 3950;
inline constexpr UINT IDC_IN_RESET_EQ = 3951;
inline constexpr UINT IDC_IN_GRAPH = 3952;
inline constexpr UINT IDC_IN_SOURCE_LABEL = 3953;
inline constexpr UINT IDC_IN_LAYOUT = 3956;  // 3956..3958
inline constexpr UINT IDC_IN_SOURCE = 3960;  // 3960..3965
inline constexpr UINT IDC_IN_ALT_SOURCE = 3967;
// The high-level one-way and two-way choices take 3980 and 3981, after the alternate-source
// control at 3967.
inline constexpr UINT IDC_IN_HILEVEL_1WAY = 3980;
inline constexpr UINT IDC_IN_HILEVEL_2WAY = 3981;
