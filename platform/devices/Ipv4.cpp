#include "platform/devices/Ipv4.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace {

std::atomic<bool> g_guardSetByTest{false};

void WriteToStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// The addresses the guard has written a line for, and where the lines go.
struct GuardNotes {
  std::mutex mutex;
  std::set<Ipv4> written;
  GuardNoteSink sink = &WriteToStderr;
};

GuardNotes& Notes() {
  static GuardNotes notes;
  return notes;
}

const char* GuardReason() {
  if (std::getenv("CI")) return "CI is set in the environment";
  if (std::getenv("TAVRO_TEST")) return "TAVRO_TEST is set in the environment";
  return "the loopback guard is on";
}

void NoteRefused(Ipv4 address) {
  GuardNotes& notes = Notes();
  std::lock_guard lock(notes.mutex);
  // A duplicate insert returns false, so each address is written once until SetGuardNoteSink
  // clears the set. The sink runs with the notes mutex held.
  if (!notes.written.insert(address).second) return;
  notes.sink("link: " + FormatIpv4(address) + " is not tried: while " + GuardReason() +
             ", links open only to 127.0.0.0/8");
}

std::atomic<std::uint64_t> g_socketsStarted{0};
std::atomic<std::uint64_t> g_probesStarted{0};

// One octet: 1 to 3 digits, no leading zero unless it is "0"; advances p past it.
bool ParseOctet(const char*& p, unsigned* octet) {
  const char* start = p;
  unsigned value = 0;
  while (*p >= '0' && *p <= '9' && p - start < 3) value = value * 10 + static_cast<unsigned>(*p++ - '0');
  const long digits = p - start;
  // A fourth digit rejects the text, so "1234" fails.
  if (digits == 0 || (*p >= '0' && *p <= '9')) return false;
  // "0" passes, but "01" and "00" fail.
  if (digits > 1 && *start == '0') return false;
  // "256" reads as 256 and is rejected here.
  if (value > 255) return false;
  *octet = value;
  return true;
}

Ipv4 FromSockaddr(const sockaddr* sa) {
  // ntohl turns network order into host order, so the first octet ends up in the top byte.
  return ntohl(reinterpret_cast<const sockaddr_in*>(sa)->sin_addr.s_addr);
}

}  // namespace

bool ParseIpv4(const char* text, Ipv4* address) {
  if (!text) return false;
  const char* p = text;
  Ipv4 value = 0;
  for (int i = 0; i < 4; ++i) {
    unsigned octet = 0;
    if (!ParseOctet(p, &octet)) return false;
    value = (value << 8) | octet;
    if (i < 3 && *p++ != '.') return false;
  }
  // The text must end after the fourth octet, so "1.2.3.4.5" and trailing spaces fail.
  if (*p != '\0') return false;
  *address = value;
  return true;
}

std::string FormatIpv4(Ipv4 a) {
  return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." + std::to_string((a >> 8) & 0xFF) +
         "." + std::to_string(a & 0xFF);
}

std::vector<Ipv4Adapter> ListIpv4Adapters() {
  std::vector<Ipv4Adapter> adapters;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return adapters;
  for (const ifaddrs* it = list; it; it = it->ifa_next) {
    // Entries with no address, a non-IPv4 family, or a down interface are skipped.
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET || !(it->ifa_flags & IFF_UP)) continue;
    Ipv4Adapter a;
    a.name = it->ifa_name ? it->ifa_name : "";
    a.address = FromSockaddr(it->ifa_addr);
    // A missing netmask gives 0, which MatchAdapterSubnet never matches.
    a.mask = it->ifa_netmask ? FromSockaddr(it->ifa_netmask) : 0;
    adapters.push_back(a);
  }
  freeifaddrs(list);
  return adapters;
}

bool MatchAdapterSubnet(Ipv4 mask, Ipv4 adapter, Ipv4 device) {
  int counted = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    if (((mask >> shift) & 0xFF) != 0xFF) continue;
    ++counted;
    if (((adapter >> shift) & 0xFF) != ((device >> shift) & 0xFF)) return false;
  }
  // A mask with no full octet, such as 0, never matches.
  return counted > 0;
}

bool IsLoopbackGuardOn() {
  return g_guardSetByTest.load() || std::getenv("CI") != nullptr || std::getenv("TAVRO_TEST") != nullptr;
}

void SetLoopbackGuard(bool on) { g_guardSetByTest.store(on); }

bool IsTargetAllowed(Ipv4 address) {
  if (!IsLoopbackGuardOn() || (address >> 24) == 127) return true;
  NoteRefused(address);
  return false;
}

void SetGuardNoteSink(GuardNoteSink sink) {
  GuardNotes& notes = Notes();
  std::lock_guard lock(notes.mutex);
  notes.written.clear();
  // An empty sink restores stderr. Clearing the set lets refused addresses be reported again to
  // the new sink.
  notes.sink = sink ? std::move(sink) : GuardNoteSink(&WriteToStderr);
}

NetStartCounts GetNetStartCounts() { return {g_socketsStarted.load(), g_probesStarted.load()}; }
void CountSocketStarted() { ++g_socketsStarted; }
void CountProbeStarted() { ++g_probesStarted; }
