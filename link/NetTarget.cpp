/*
 * Keeps the module's address and port behind one mutex and fills them from environment variables,
 * falling back to the defaults when a value is missing or does not parse.
 */
#include "link/NetTarget.h"

#include "model/GlobalData.h"
#include "platform/devices/Ipv4.h"

#include <cstdlib>
#include <mutex>

int g_nNetPort = DEFAULT_NET_PORT;

namespace {

std::mutex& TargetMutex() {
  static std::mutex m;
  return m;
}

// The parsed address is discarded; it serves only to accept or reject the text.
CString EnvAddress(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  Ipv4 ip = 0;
  return value && ParseIpv4(value, &ip) ? CString(value) : CString(fallback);
}

}  // namespace

CString GetFactoryDeviceIp() { return EnvAddress("TAVRO_MODULE_FACTORY_IP", DEFAULT_DEVICE_IP); }

int GetFactoryNetPort() {
  const char* value = std::getenv("TAVRO_MODULE_PORT");
  if (!value) return DEFAULT_NET_PORT;
  char* end = nullptr;
  const long port = std::strtol(value, &end, 10);
  // "8899x" fails because end stops short of the terminator, an empty value because end equals
  // value, and 0 or 70000 because they are out of range.
  return end != value && *end == '\0' && port > 0 && port <= 65535 ? static_cast<int>(port) : DEFAULT_NET_PORT;
}

void LoadNetTargetFromEnvironment() {
  // An unusable module address falls back to the factory address, which may itself come from the
  // environment.
  SetNetTarget(EnvAddress("TAVRO_MODULE_IP", GetFactoryDeviceIp().GetString()), GetFactoryNetPort());
}

void GetNetTarget(CString* ip, int* port) {
  std::lock_guard<std::mutex> lock(TargetMutex());
  *ip = g_strDeviceIp;
  *port = g_nNetPort;
}

void SetNetTarget(const CString& ip, int port) {
  std::lock_guard<std::mutex> lock(TargetMutex());
  g_strDeviceIp = ip;
  g_nNetPort = port;
}
