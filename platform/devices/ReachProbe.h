// The reachability probe: does the host at an IPv4 address answer? The default probe runs the
// system's ping once; tests install another. Probe may be called from any thread.
#pragma once

#include "platform/core/WinTypes.h"

#include <string>

class IReachProbe {
public:
  virtual ~IReachProbe() = default;
  // True when the address answered within limitMs. The address is dotted IPv4 text.
  virtual bool Probe(const std::string& address, DWORD limitMs) = 0;
};

// Runs "ping -c 1 -W <wait> <address>" from an argument vector (no shell) and answers yes when its
// output holds "ttl=" in any case. Refuses, starting nothing, an address that is not dotted IPv4
// or that the loopback guard forbids. A ping still running after limitMs is killed: no answer.
class CSystemPingProbe : public IReachProbe {
public:
  explicit CSystemPingProbe(DWORD waitSeconds = 1) : m_waitSeconds(waitSeconds) {}
  bool Probe(const std::string& address, DWORD limitMs) override;

private:
  DWORD m_waitSeconds;
};

// True when the text holds "ttl=" in any case.
bool PingOutputAnswered(const std::string& output);

// The probe in use: the system ping unless a test installed another.
IReachProbe& GetReachProbe();
// Installs a probe (tests); null restores the system ping. The caller keeps ownership.
void SetReachProbe(IReachProbe* probe);
