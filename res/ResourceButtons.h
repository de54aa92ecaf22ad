// Numbers of the skinned buttons' own pictures: a PNG button and a region button shown in the picture
// sheet and used by the buttons' tests. Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

// PNG button, soft-edged PNG images: the off and on looks, the disabled looks and the Chinese set.
inline constexpr UINT IDP_PNGBTN_OFF = 9900;
inline constexpr UINT IDP_PNGBTN_OFF_HOVER = 9901;
inline constexpr UINT IDP_PNGBTN_OFF_PRESSED = 9902;
inline constexpr UINT IDP_PNGBTN_ON = 9903;
inline constexpr UINT IDP_PNGBTN_ON_HOVER = 9904;
inline constexpr UINT IDP_PNGBTN_ON_PRESSED = 9905;
inline constexpr UINT IDP_PNGBTN_DISABLED_OFF = 9906;
inline constexpr UINT IDP_PNGBTN_DISABLED_ON = 9907;
inline constexpr UINT IDP_PNGBTN_ZH_OFF = 9908;  // 9908..9913: off normal .. on pressed
inline constexpr UINT IDP_PNGBTN_ZH_ON_PRESSED = 9913;
inline constexpr int PNGBTN_WIDTH = 48;
inline constexpr int PNGBTN_HEIGHT = 28;

// Region button bitmaps and the mask that cuts its shape (black keeps, white cuts away).
inline constexpr UINT IDB_SKINBTN_NORMAL = 9920;
inline constexpr UINT IDB_SKINBTN_PRESSED = 9921;
inline constexpr UINT IDB_SKINBTN_HOVER = 9922;
inline constexpr UINT IDB_SKINBTN_DISABLED = 9923;
inline constexpr UINT IDB_SKINBTN_FOCUS = 9924;
inline constexpr UINT IDB_SKINBTN_MASK = 9925;
inline constexpr int SKINBTN_WIDTH = 64;
inline constexpr int SKINBTN_HEIGHT = 24;
