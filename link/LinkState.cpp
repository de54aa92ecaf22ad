#include "link/LinkState.h"

std::atomic<int> g_bCommStopped;
std::atomic<int> g_bUpdateHalted;
std::atomic<int> g_bCommPaused;
char g_szDeviceVersion[DEVICE_VERSION_SIZE];
unsigned short g_wChannelList[CHANNEL_LIST_SIZE];
