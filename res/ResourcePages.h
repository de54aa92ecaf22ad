// Numbers of the channel pages' resources: the gain strip, the delay-unit panel, the curve overlay
// strip, the input-mix page with its column panels, and their pictures. Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

// Master gain strip.
inline constexpr UINT IDD_GAIN_STRIP = 737;
inline constexpr int IDC_GAIN_LEVEL_EDIT = 2812;
inline constexpr int IDC_GAIN_LEVEL_SPIN = 2814;
inline constexpr int IDC_GAIN_UNIT_LIST = 2815;
inline constexpr int IDC_GAIN_LEVEL_SLIDER = 2816;
inline constexpr int IDC_GAIN_MINUS = 2817;
inline constexpr int IDC_GAIN_PLUS = 2818;
inline constexpr int IDC_GAIN_MUTE = 2819;
inline constexpr UINT IDB_GAIN_PLUS = 1208;
inline constexpr UINT IDB_GAIN_PLUS_HOVER = 1209;
inline constexpr UINT IDB_GAIN_MINUS = 1211;
inline constexpr UINT IDB_GAIN_MINUS_HOVER = 1212;
inline constexpr UINT IDB_GAIN_UNIT_LIST = 1148;

// Delay-unit panel.
inline constexpr UINT IDD_DELAY_UNITS = 103;
inline constexpr int IDC_DELAY_MS = 2819;
inline constexpr int IDC_DELAY_CM = 2820;
inline constexpr int IDC_DELAY_INCH = 2821;
inline constexpr int IDC_DELAY_LOCK = 2823;
inline constexpr int IDC_DELAY_LINK = 2824;
inline constexpr int IDC_DELAY_RESET = 2851;
inline constexpr UINT IDB_DELAY_BACK_ZH = 873;
inline constexpr UINT IDB_DELAY_BACK_EN = 1005;
// First of three faces (normal, hover, pressed) of each unit toggle.
inline constexpr UINT IDB_DELAY_MS_ZH = 4330;
inline constexpr UINT IDB_DELAY_CM_ZH = 4333;
inline constexpr UINT IDB_DELAY_INCH_ZH = 4336;
inline constexpr UINT IDB_DELAY_MS_EN = 4320;
inline constexpr UINT IDB_DELAY_CM_EN = 4323;
inline constexpr UINT IDB_DELAY_INCH_EN = 4326;

// Curve overlay selector strip.
inline constexpr UINT IDD_CURVE_LINE = 967;
inline constexpr UINT IDB_CURVE_LINE_BACK = 968;
inline constexpr int CURVE_LINE_CHANNELS = 12;

// Input-mix page.
inline constexpr UINT IDD_MIX_PAGE = 965;
inline constexpr UINT IDB_MIX_BACK_ZH = 993;
inline constexpr UINT IDB_MIX_BACK_EN = 994;
inline constexpr UINT IDB_MIX_TRACK_HILEVEL = 1182;
inline constexpr UINT IDB_MIX_TRACK_AUX = 1183;
inline constexpr UINT IDB_MIX_TRACK_SPDIF = 1184;
inline constexpr UINT IDB_MIX_TRACK_BT = 1185;
inline constexpr UINT IDB_MIX_BAR_TRACK = 1277;
inline constexpr UINT IDB_MIX_BAR_THUMB = 1278;
inline constexpr UINT IDB_MIX_THUMB = 1305;
inline constexpr UINT IDB_MIX_THUMB_FOCUS = 1308;
inline constexpr UINT IDB_MIX_PLUS = 1249;
inline constexpr UINT IDB_MIX_MINUS = 1252;

// Column panel of the input-mix page.
inline constexpr UINT IDD_ROUTE_MIX = 966;

// The controls of one source row of the input-mix page and where the template puts them.
struct MixRowIds {
  int edit, slider, spin, minus, plus, label, bar, onOff;
  int editX, editY, sliderX, sliderY;  // dialog units
};
inline constexpr int MIX_SOURCES = 16;
// Row of source k at index k - 1.
inline constexpr MixRowIds kMixRows[MIX_SOURCES] = {
    {2818, 2837, 2838, 2882, 2898, 2912, 2930, 2819, 116, 42, 193, 39},
    {2820, 2839, 2840, 2883, 2899, 2915, 2931, 2821, 616, 42, 693, 39},
    {2822, 2841, 2842, 2884, 2900, 2916, 2932, 2823, 116, 152, 193, 149},
    {2824, 2843, 2844, 2885, 2901, 2917, 2933, 2825, 616, 152, 693, 150},
    {2826, 2845, 2846, 2886, 2902, 2918, 2934, 2827, 116, 263, 193, 260},
    {2828, 2847, 2848, 2887, 2903, 2919, 2935, 2829, 616, 263, 693, 260},
    {2830, 2849, 2850, 2888, 2904, 2920, 2936, 2831, 116, 516, 193, 513},
    {2832, 2851, 2852, 2889, 2905, 2921, 2937, 2833, 616, 516, 693, 513},
    {2834, 2853, 2854, 2890, 2906, 2922, 2938, 2835, 116, 458, 193, 454},
    {2836, 2855, 2856, 2891, 2907, 2923, 2939, 2857, 616, 458, 693, 454},
    {2860, 2858, 2859, 2892, 2908, 2924, 2940, 2861, 116, 373, 193, 369},
    {2864, 2862, 2863, 2893, 2909, 2925, 2941, 2865, 616, 373, 693, 370},
    {2868, 2866, 2867, 2894, 2910, 2926, 2942, 2869, 116, 490, 193, 487},
    {2872, 2870, 2871, 2895, 2911, 2927, 2943, 2873, 616, 491, 693, 487},
    {2876, 2874, 2875, 2896, 2913, 2928, 2944, 2877, 116, 546, 193, 543},
    {2880, 2878, 2879, 2897, 2914, 2929, 2945, 2881, 616, 547, 693, 544},
};

// Button of overlay channel k at index k - 1: control id and its pictures (off normal, off hover,
// and the pressed one that also serves every on look).
struct CurveButtonIds {
  int id;
  UINT normal, hover, pressed;
};
inline constexpr CurveButtonIds kCurveButtons[CURVE_LINE_CHANNELS] = {
    {2839, 969, 970, 971},    {2840, 972, 973, 974},    {2819, 975, 976, 977},    {2820, 978, 979, 980},
    {2821, 981, 982, 983},    {2822, 984, 985, 987},    {2823, 988, 989, 986},    {2824, 990, 991, 992},
    {2825, 1193, 1194, 1195}, {2826, 1196, 1197, 1198}, {2827, 1199, 1200, 1201}, {2828, 1202, 1203, 1204},
};

// Advanced settings dialog (noise-gate threshold, and hidden source settings).
inline constexpr UINT IDD_INPUT_NOISE = 1189;
inline constexpr int IDC_NOISE_EDIT = 3584;
inline constexpr int IDC_NOISE_SPIN = 2852;
inline constexpr int IDC_SRC5_EDIT = 3581;
inline constexpr int IDC_SRC5_SPIN = 2855;
inline constexpr int IDC_SRC6_EDIT = 3582;
inline constexpr int IDC_SRC6_SPIN = 2853;
inline constexpr int IDC_SRC7_EDIT = 3583;
inline constexpr int IDC_SRC7_SPIN = 2854;
inline constexpr int IDC_NOISE_ALT_SOURCE = 2819;
inline constexpr int NOISE_ALT_LIST_INDEX = 1311;
inline constexpr UINT IDB_NOISE_BACK_ZH = 1190;
inline constexpr UINT IDB_NOISE_BACK_EN = 1191;
