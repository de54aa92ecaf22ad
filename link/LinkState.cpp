#include "link/LinkState.h"

#include <cstring>

std::atomic<int> g_bCommStopped;
std::atomic<int> g_bUpdateHalted;
std::atomic<int> g_bCommPaused;
std::atomic<int> g_nNetRetry;
char g_szDeviceVersion[DEVICE_VERSION_SIZE];
unsigned short g_wChannelList[CHANNEL_LIST_SIZE];

void ResetLinkFlags() {
  g_bCommStopped = 0;
  g_bUpdateHalted = 0;
  g_bCommPaused = 0;
  std::memset(g_szDeviceVersion, 0, sizeof g_szDeviceVersion);
}
