// Where the Wi-Fi module is: its address (g_strDeviceIp), its port (g_nNetPort) and the factory
// default address the module returns to after a reset. Each may be set from the environment before
// the view starts (TAVRO_MODULE_IP, TAVRO_MODULE_PORT, TAVRO_MODULE_FACTORY_IP); otherwise
// 10.10.100.254 and 8899. Any thread: reads and writes go through one lock.
#pragma once

#include "platform/core/AfxString.h"

inline constexpr int DEFAULT_NET_PORT = 8899;

extern int g_nNetPort;

// Reads the environment into g_strDeviceIp and g_nNetPort; invalid values are ignored.
void LoadNetTargetFromEnvironment();
// The factory default address and port, as the environment or the defaults give them.
CString GetFactoryDeviceIp();
int GetFactoryNetPort();

// A consistent copy of the address and the port, and their change (the network dialog, the reset).
void GetNetTarget(CString* ip, int* port);
void SetNetTarget(const CString& ip, int port);
