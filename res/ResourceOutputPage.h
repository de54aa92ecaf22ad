// Numbers of the output page's resources: its dialog template, the controls on it and its pictures.
// Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

inline constexpr UINT IDD_OUTPUT_PAGE = 136;
inline constexpr int OUT_BANDS = 31;

// Controls of the output page; a band control is its base id + band (0..30).
inline constexpr int IDC_OUT_GRAPH = 4000;
inline constexpr int IDC_OUT_DELAY_UNIT_LIST = 4001;
inline constexpr int IDC_OUT_LEVEL2_EDIT = 4002;
inline constexpr int IDC_OUT_LEVEL2_SPIN = 4003;
inline constexpr int IDC_OUT_LEVEL2_SLIDER = 4004;
inline constexpr int IDC_OUT_DELAY_MS_EDIT = 4010;
inline constexpr int IDC_OUT_DELAY_CM_EDIT = 4011;
inline constexpr int IDC_OUT_DELAY_INCH_EDIT = 4012;
inline constexpr int IDC_OUT_DELAY_MS_SPIN = 4013;
inline constexpr int IDC_OUT_DELAY_CM_SPIN = 4014;
inline constexpr int IDC_OUT_DELAY_INCH_SPIN = 4015;
inline constexpr int IDC_OUT_DELAY_MS_FACE = 4016;
inline constexpr int IDC_OUT_DELAY_CM_FACE = 4017;
inline constexpr int IDC_OUT_DELAY_INCH_FACE = 4018;
inline constexpr int IDC_OUT_FREQ_LIST_A = 4703;
inline constexpr int IDC_OUT_FREQ_LIST_B = 4704;
inline constexpr int IDC_OUT_TITLE = 2883;
inline constexpr int IDC_OUT_DELAY_MARKER = 5083;
inline constexpr int IDC_OUT_PANEL_PICTURE_A = 5085;
inline constexpr int IDC_OUT_PANEL_PICTURE_B = 5084;
inline constexpr int IDC_OUT_UNBOUND_FIRST = 5080;  // three statics 5080..5082 no member binds
inline constexpr int IDC_OUT_LANGUAGE_PICTURE = 5311;
inline constexpr int IDC_OUT_PAGE2 = 5689;
inline constexpr int IDC_OUT_SOURCE_PICTURE = 5688;
inline constexpr int IDC_OUT_EQ_RESET = 5687;
inline constexpr int IDC_OUT_EQ_MODE = 5686;
inline constexpr int IDC_OUT_ALL_BYPASS = 1976;
inline constexpr int IDC_OUT_BAND_FREQ_EDIT = 5200;
inline constexpr int IDC_OUT_BAND_FREQ_SPIN = 5240;
inline constexpr int IDC_OUT_BAND_Q_EDIT = 4500;
inline constexpr int IDC_OUT_BAND_Q_SPIN = 4540;
inline constexpr int IDC_OUT_BAND_GAIN_EDIT = 5000;
inline constexpr int IDC_OUT_BAND_GAIN_SPIN = 5040;
inline constexpr int IDC_OUT_BAND_SLIDER = 5100;
inline constexpr int IDC_OUT_BAND_LABEL = 5280;
inline constexpr int IDC_OUT_BAND_BYPASS = 5320;
inline constexpr int IDC_OUT_LPF_TYPE = 1011;
inline constexpr int IDC_OUT_LPF_SLOPE = 1013;
inline constexpr int IDC_OUT_HPF_TYPE = 1010;
inline constexpr int IDC_OUT_HPF_SLOPE = 1012;
inline constexpr int IDC_OUT_HPF_FREQ_EDIT = 1004;
inline constexpr int IDC_OUT_HPF_FREQ_SPIN = 1351;
inline constexpr int IDC_OUT_LPF_FREQ_EDIT = 1005;
inline constexpr int IDC_OUT_LPF_FREQ_SPIN = 1352;
inline constexpr int IDC_OUT_MUTE = 1001;
inline constexpr int IDC_OUT_POLARITY = 2825;
inline constexpr int IDC_OUT_LEVEL_EDIT = 2827;
inline constexpr int IDC_OUT_LEVEL_SPIN = 2829;
inline constexpr int IDC_OUT_LEVEL_SLIDER = 2826;
inline constexpr int IDC_OUT_DELAY_EDIT = 2817;
inline constexpr int IDC_OUT_DELAY_SPIN = 2828;
inline constexpr int IDC_OUT_POLARITY_PICTURE = 2853;
inline constexpr int IDC_OUT_ANGLE_EDIT = 2806;
inline constexpr int IDC_OUT_ANGLE_SPIN = 2848;
inline constexpr int IDC_OUT_FREQUENCY_EDIT = 2807;
inline constexpr int IDC_OUT_FREQUENCY_SPIN = 2849;
inline constexpr int IDC_OUT_SPEAKER_FIRST = 4600;  // 24 speaker-position buttons 4600..4623
inline constexpr int OUT_SPEAKER_BUTTONS = 24;

// Drop-list indices: the wParam of the lists' selection message.
inline constexpr int OUT_LIST_HPF_TYPE = 1014;
inline constexpr int OUT_LIST_HPF_SLOPE = 1015;
inline constexpr int OUT_LIST_LPF_TYPE = 1016;
inline constexpr int OUT_LIST_LPF_SLOPE = 1017;
inline constexpr int OUT_LIST_FREQ_A = 1100;
inline constexpr int OUT_LIST_FREQ_B = 1101;
inline constexpr int OUT_LIST_DELAY_UNIT = 1102;

// Page backgrounds (1280 x 612).
inline constexpr UINT IDB_OUT_BACK_EN = 286;
inline constexpr UINT IDB_OUT_BACK_ZH = 287;
// Hidden panel pictures.
inline constexpr UINT IDB_OUT_PANEL_A = 713;
inline constexpr UINT IDB_OUT_PANEL_B = 712;
// Language picture (disabled looks).
inline constexpr UINT IDB_OUT_LANGUAGE_EN = 797;
inline constexpr UINT IDB_OUT_LANGUAGE_ZH = 796;
// Input-source pictures: base + source 0..6.
inline constexpr UINT IDB_OUT_SOURCE_EN = 452;
inline constexpr UINT IDB_OUT_SOURCE_ZH = 459;
// List buttons: crossover and frequency lists, delay unit list.
inline constexpr UINT IDB_OUT_LIST = 701;
inline constexpr UINT IDB_OUT_LIST_HOVER = 702;
inline constexpr UINT IDB_OUT_UNIT_LIST = 870;
inline constexpr UINT IDB_OUT_UNIT_LIST_HOVER = 872;
// Polarity button: the set-up look, then the Chinese and the English sets.
inline constexpr UINT IDB_OUT_POL_SETUP_PRESSED = 4372;
inline constexpr UINT IDB_OUT_POL_ZH = 4380;
inline constexpr UINT IDB_OUT_POL_ZH_HOVER = 4381;
inline constexpr UINT IDB_OUT_POL_ZH_PRESSED = 4383;
inline constexpr UINT IDB_OUT_POL_ZH_ON_HOVER = 4374;
inline constexpr UINT IDB_OUT_POL_EN = 4370;
inline constexpr UINT IDB_OUT_POL_EN_HOVER = 4371;
inline constexpr UINT IDB_OUT_POL_EN_PRESSED = 4373;
inline constexpr UINT IDB_OUT_POL_EN_ON_HOVER = 279;
// EQ reset button.
inline constexpr UINT IDB_OUT_RESET_ZH = 7004;
inline constexpr UINT IDB_OUT_RESET_ZH_HOVER = 7003;
inline constexpr UINT IDB_OUT_RESET_EN = 359;
inline constexpr UINT IDB_OUT_RESET_EN_HOVER = 360;
// All-bypass button: checked (every filter bypassed), checked hover, unchecked, unchecked hover.
inline constexpr UINT IDB_OUT_ALLBYP_ZH = 7002;
inline constexpr UINT IDB_OUT_ALLBYP_ZH_HOVER = 7001;
inline constexpr UINT IDB_OUT_ALLBYP_ZH_OFF = 7000;
inline constexpr UINT IDB_OUT_ALLBYP_ZH_OFF_HOVER = 7005;
inline constexpr UINT IDB_OUT_ALLBYP_EN = 8822;
inline constexpr UINT IDB_OUT_ALLBYP_EN_HOVER = 8823;
inline constexpr UINT IDB_OUT_ALLBYP_EN_OFF = 8820;
inline constexpr UINT IDB_OUT_ALLBYP_EN_OFF_HOVER = 8821;
// Output on/off (mute) button: off, off hover, pressed, on.
inline constexpr UINT IDB_OUT_MUTE = 526;
inline constexpr UINT IDB_OUT_MUTE_HOVER = 530;
inline constexpr UINT IDB_OUT_MUTE_PRESSED = 528;
inline constexpr UINT IDB_OUT_MUTE_ON = 1307;
// Level sliders: channel, active channel, active thumbs (the normal thumbs are 358 and 282).
inline constexpr UINT IDB_OUT_LEVEL_CHANNEL = 281;
inline constexpr UINT IDB_OUT_LEVEL_CHANNEL_ACTIVE = 283;
inline constexpr UINT IDB_OUT_LEVEL_THUMB_ACTIVE = 280;
// Polarity indicator: channel and thumbs.
inline constexpr UINT IDB_OUT_POL_INDICATOR = 1175;
inline constexpr UINT IDB_OUT_POL_NORMAL = 1178;
inline constexpr UINT IDB_OUT_POL_INVERTED = 1179;
// Band gain sliders: channel, active channel and thumbs (outside and inside the crossover band).
inline constexpr UINT IDB_OUT_BAND_CHANNEL = 615;
inline constexpr UINT IDB_OUT_BAND_CHANNEL_ACTIVE = 610;
inline constexpr UINT IDB_OUT_BAND_THUMB = 611;
inline constexpr UINT IDB_OUT_BAND_THUMB_OUTSIDE = 612;
inline constexpr UINT IDB_OUT_BAND_THUMB_INSIDE = 613;
// Band bypass button: checked (bypassed), checked hover, unchecked, unchecked hover.
inline constexpr UINT IDB_OUT_BYPASS_ON = 8832;
inline constexpr UINT IDB_OUT_BYPASS_ON_HOVER = 8833;
inline constexpr UINT IDB_OUT_BYPASS_OFF = 8830;
inline constexpr UINT IDB_OUT_BYPASS_OFF_HOVER = 8831;
// The Chinese faces of the on/off and band bypass buttons, in the order of the English ones above.
inline constexpr UINT IDB_OUT_MUTE_ZH = 8840;
inline constexpr UINT IDB_OUT_MUTE_ZH_HOVER = 8841;
inline constexpr UINT IDB_OUT_MUTE_ZH_PRESSED = 8842;
inline constexpr UINT IDB_OUT_MUTE_ZH_ON = 8843;
inline constexpr UINT IDB_OUT_BYPASS_ZH_ON = 8844;
inline constexpr UINT IDB_OUT_BYPASS_ZH_ON_HOVER = 8845;
inline constexpr UINT IDB_OUT_BYPASS_ZH_OFF = 8846;
inline constexpr UINT IDB_OUT_BYPASS_ZH_OFF_HOVER = 8847;
