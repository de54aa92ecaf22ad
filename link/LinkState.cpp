#include "link/LinkState.h"

#include "link/NetTarget.h"
#include "model/GlobalData.h"

#include <algorithm>
#include <cstring>

std::atomic<int> g_bCommStopped;
std::atomic<int> g_bUpdateHalted;
std::atomic<int> g_bCommPaused;
std::atomic<int> g_nNetRetry;
char g_szDeviceVersion[DEVICE_VERSION_SIZE];
unsigned short g_wChannelList[CHANNEL_LIST_SIZE];

DeviceVersionText DeviceVersionNow() {
  DeviceVersionText text;
  CSingleLock lock(&g_csSend, TRUE);
  std::memcpy(text.data(), g_szDeviceVersion, DEVICE_VERSION_SIZE);
  return text;
}

void StoreDeviceVersion(const BYTE* text, int length) {
  CSingleLock lock(&g_csSend, TRUE);
  std::memset(g_szDeviceVersion, 0, DEVICE_VERSION_SIZE);
  std::memcpy(g_szDeviceVersion, text, static_cast<size_t>(std::clamp(length, 0, DEVICE_VERSION_SIZE - 1)));
}

namespace {

// The link's part of the shared state as the program starts with it: no transaction stopped, halted or
// paused, no reconnect counted, no version text, no channel list, the module's default port.
void StartLinkState() {
  g_bCommStopped = 0;
  g_bUpdateHalted = 0;
  g_bCommPaused = 0;
  g_nNetRetry = 0;
  std::memset(g_szDeviceVersion, 0, sizeof g_szDeviceVersion);
  std::memset(g_wChannelList, 0, sizeof g_wChannelList);
  g_nNetPort = DEFAULT_NET_PORT;
}

[[maybe_unused]] const bool s_registered = RegisterStateStart(&StartLinkState);

}  // namespace
