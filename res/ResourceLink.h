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

// The upgrade dialog (270) and its controls.
inline constexpr UINT IDD_UPGRADE = 270;
inline constexpr int IDC_UPG_STATUS = 1886;
inline constexpr int IDC_UPG_INTERFACE_LABEL = 1887;
inline constexpr int IDC_UPG_FILE_GROUP = 1889;
inline constexpr int IDC_UPG_INTERFACE_GROUP = 1890;
inline constexpr int IDC_UPG_QUIT = 1891;
inline constexpr int IDC_UPG_PROGRESS = 1414;
inline constexpr int IDC_UPG_FILE_LABEL = 1878;
inline constexpr int IDC_UPG_FILE = 1882;
inline constexpr int IDC_UPG_UPDATE = 1881;
inline constexpr int IDC_UPG_BROWSE = 1883;
inline constexpr int IDC_UPG_USB = 1798;
inline constexpr int IDC_UPG_WIFI = 1880;
inline constexpr int IDC_UPG_COM = 1888;
inline constexpr int IDC_UPG_PORT = 1898;
// The window the upgrade dialog sizes itself to, in pixels.
inline constexpr int UPGRADE_WIDTH = 397;
inline constexpr int UPGRADE_HEIGHT = 160;

// The connection dialog (144) and its controls; the Link button is the dialog's OK (1).
inline constexpr UINT IDD_CONNECT = 144;
inline constexpr int IDC_CON_USB = 1798;
inline constexpr int IDC_CON_WIFI = 1799;
inline constexpr int IDC_CON_COM = 1888;
inline constexpr int IDC_CON_PORT = 1896;
