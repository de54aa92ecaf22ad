// Window messages the link posts (or sends) to the view. Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

inline constexpr UINT WM_DEVICE_BLOCKS_READ = WM_USER + 110;  // wParam: preset number, 0 the live set
inline constexpr UINT WM_ALL_PRESETS_READ = WM_USER + 111;    // wParam 6
inline constexpr UINT WM_DEVICE_SETUP_READ = WM_USER + 112;   // wParam 0 or 1
inline constexpr UINT WM_DEVICE_STATUS = WM_USER + 113;       // lParam: status bytes stored
inline constexpr UINT WM_TRANSFER_DONE = WM_USER + 150;       // lParam: a TransferDone value
inline constexpr UINT WM_UPDATE_FINISHED = WM_USER + 151;     // lParam 57
inline constexpr UINT WM_LINK_LOST = WM_USER + 154;           // lParam 0, 2 or 3
inline constexpr UINT WM_FIRMWARE_OUTDATED = WM_USER + 160;
inline constexpr UINT WM_DEVICE_VERSION = WM_USER + 161;
inline constexpr UINT WM_CHANNEL_LIST_READ = WM_USER + 163;   // to the list window, after entry 250
inline constexpr UINT WM_WIFI_RESET_RESULT = WM_USER + 300;   // lParam 1 acknowledged, 0 refused

inline constexpr LPARAM UPDATE_FINISHED_CODE = 57;

// What WM_TRANSFER_DONE reports: a read batch's last frame answered, a write batch's, or the
// acknowledge of a frame marked to end a transfer (CSendData::SetEndsTransfer).
enum TransferDone : LPARAM { TRANSFER_DONE_READ = 0, TRANSFER_DONE_WRITE = 1, TRANSFER_DONE_END_FRAME = 2 };
