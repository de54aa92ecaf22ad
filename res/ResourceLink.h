// Resource ids of the link: the connect menu and the connect button's pictures.
#pragma once

#include "platform/core/WinTypes.h"

inline constexpr UINT IDR_LINK_MENU = 114;  // first popup: 732 "USB", 733 "Network"

// The connect button (1413): its normal look per state and language, and the look under the pointer.
inline constexpr UINT IDB_CONNECT_OFF_HOVER_ZH = 8740;  // not connected, hover and pressed
inline constexpr UINT IDB_CONNECT_ON_ZH = 8741;         // connected
inline constexpr UINT IDB_CONNECT_OFF_HOVER_EN = 8742;
inline constexpr UINT IDB_CONNECT_ON_EN = 8743;
inline constexpr UINT IDB_CONNECT_ON_HOVER_ZH = 8750;
inline constexpr UINT IDB_CONNECT_OFF_ZH = 8751;        // not connected
inline constexpr UINT IDB_CONNECT_ON_HOVER_EN = 8752;
inline constexpr UINT IDB_CONNECT_OFF_EN = 8753;
// Form 101 lays the button out 30 x 12 units at Arial 8 point.
inline constexpr int CONNECT_BTN_WIDTH = 45;
inline constexpr int CONNECT_BTN_HEIGHT = 21;
