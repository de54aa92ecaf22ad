// Flags shared by the link worker, the command engine and the upgrade dialog, and the firmware
// version text of the processor. Any thread reads and writes the atomic flags; the version text is
// written by the link thread under g_csSend before WM_DEVICE_VERSION is posted, and read and written by
// the interface thread only through DeviceVersionNow and StoreDeviceVersion, which take g_csSend (the
// version dialog may read it while a new link's handshake stores it).
#pragma once

#include "platform/core/WinTypes.h"

#include <array>
#include <atomic>

extern std::atomic<int> g_bCommStopped;  // the processor answered with an empty payload: no parameter transactions
extern std::atomic<int> g_bUpdateHalted; // the firmware update has finished: no firmware transactions
extern std::atomic<int> g_bCommPaused;   // the upgrade dialog is aborting: no transactions, no firmware progress

// Reconnects of the network link in a row; a USB device opened while no link is open starts it anew.
extern std::atomic<int> g_nNetRetry;

inline constexpr int DEVICE_VERSION_SIZE = 12;  // 11 characters and a terminating 0
extern char g_szDeviceVersion[DEVICE_VERSION_SIZE];
using DeviceVersionText = std::array<char, DEVICE_VERSION_SIZE>;
DeviceVersionText DeviceVersionNow();
// Up to 11 characters of `text` (length bytes), zero-filled to the end.
void StoreDeviceVersion(const BYTE* text, int length);
// The firmware version this program was built for; a processor must share its family and major digit.
inline constexpr char DEVICE_BUILT_IN_VERSION[] = "MDZQ-FV1.00";

// The channel list of the older "0x5A" replies: 250 entries, 1 to 250 until a reply rewrites them.
// Written by the link thread that assembles such replies.
inline constexpr int CHANNEL_LIST_SIZE = 250;
extern unsigned short g_wChannelList[CHANNEL_LIST_SIZE];

// ResetSharedState (model/GlobalData.h) puts every value above back as the program starts with it.
