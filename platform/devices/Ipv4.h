// IPv4 addresses as the link uses them: strict dotted-quad parsing, the local adapters with their
// masks, the subnet test, and the loopback guard that keeps tests and CI on 127.0.0.0/8.
// Every function may be called from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Addresses are held in host byte order: 10.10.100.254 is 0x0A0A64FE.
using Ipv4 = std::uint32_t;

// Parses exactly four decimal octets 0-255 separated by dots (no spaces, signs or leading zeros
// beyond a single "0"); false for anything else.
bool ParseIpv4(const char* text, Ipv4* address);
std::string FormatIpv4(Ipv4 address);

struct Ipv4Adapter {
  std::string name;
  Ipv4 address = 0;
  Ipv4 mask = 0;
};

// Every IPv4 address of every interface that is up, loopback included, in the system's order.
std::vector<Ipv4Adapter> ListIpv4Adapters();

// The module is on the adapter's subnet when at least one mask octet is 255 and the adapter's and
// the device's octets agree wherever the mask octet is 255; other mask octets are ignored.
bool MatchAdapterSubnet(Ipv4 mask, Ipv4 adapter, Ipv4 device);

// The loopback guard: on while the environment variable CI (or TAVRO_TEST) is set, or while a test
// has turned it on (turning it off never overrides the environment). While on, only 127.0.0.0/8
// may be connected to or probed. The first refusal of each address writes one line to standard
// error naming the address and the reason, so a user whose shell exports CI learns why no module
// is tried; later refusals of that address write nothing.
bool IsLoopbackGuardOn();
void SetLoopbackGuard(bool on);
bool IsTargetAllowed(Ipv4 address);

// Where the guard's lines go, standard error by default; a test takes them. Setting a sink forgets
// which addresses were already written.
using GuardNoteSink = std::function<void(const std::string&)>;
void SetGuardNoteSink(GuardNoteSink sink);

// How many sockets and reachability probes the process has started; lets tests show that a
// refused target created neither.
struct NetStartCounts {
  std::uint64_t sockets = 0;
  std::uint64_t probes = 0;
};
NetStartCounts GetNetStartCounts();
void CountSocketStarted();
void CountProbeStarted();
