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
inline constexpr UINT IDC_MODE_AUX1_CH4 = 2710;
inline constexpr UINT IDC_MODE_AUX2_CH56 = 2711;
inline constexpr UINT IDC_MODE_AUX3_CH78 = 2712;
inline constexpr UINT IDC_MODE_AUX1_CH6 = 2713;
inline constexpr UINT IDC_MODE_AUX2_CH78 = 2714;
inline constexpr UINT IDC_MODE_PHONE = 2715;
