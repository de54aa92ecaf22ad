// The tests' own reading and writing of the device frame, kept apart from the link's builders so
// that a fault in one is not mirrored by the other.
#pragma once

#include "tests/support/PumpUntil.h"

#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct CheckedFrame {
  std::string error;  // empty when the frame is well formed
  int command = 0, address = 0, preset = 0, block = 0, item = 0, piece = 0, link = 0, reserved = 0;
  Bytes payload;
};

// Validates sync, length, checksum and end byte of one whole frame and decodes it.
inline CheckedFrame CheckFrame(const std::uint8_t* f, int n) {
  CheckedFrame c;
  if (n < 16) { c.error = "shorter than 16 bytes"; return c; }
  if (f[0] != 0x89 || f[1] != 0x89 || f[2] != 0x89 || f[3] != 0xEE) { c.error = "bad sync"; return c; }
  const int len = f[12] | (f[13] << 8);
  if (n != len + 16) { c.error = "length " + std::to_string(n) + " for L " + std::to_string(len); return c; }
  std::uint8_t x = 0;
  for (int i = 4; i < 14 + len; ++i) x = static_cast<std::uint8_t>(x ^ f[i]);
  if (f[14 + len] != x) { c.error = "bad checksum"; return c; }
  if (f[15 + len] != 0xAA) { c.error = "bad end byte"; return c; }
  c.command = f[4]; c.address = f[5]; c.preset = f[6]; c.block = f[7];
  c.item = f[8]; c.piece = f[9]; c.link = f[10]; c.reserved = f[11];
  c.payload.assign(f + 14, f + 14 + len);
  return c;
}

// A frame as the processor would send it.
inline Bytes MakeFrame(int command, int preset, int block, int item, int piece, const Bytes& payload) {
  Bytes f = {0x89, 0x89, 0x89, 0xEE, static_cast<std::uint8_t>(command), 1,
             static_cast<std::uint8_t>(preset), static_cast<std::uint8_t>(block),
             static_cast<std::uint8_t>(item), static_cast<std::uint8_t>(piece), 0, 0,
             static_cast<std::uint8_t>(payload.size() & 0xFF),
             static_cast<std::uint8_t>(payload.size() >> 8)};
  f.insert(f.end(), payload.begin(), payload.end());
  std::uint8_t x = 0;
  for (size_t i = 4; i < f.size(); ++i) x = static_cast<std::uint8_t>(x ^ f[i]);
  f.push_back(x);
  f.push_back(0xAA);
  return f;
}

inline Bytes Ack(int block = 9, int item = 3) { return MakeFrame(0x51, 0, block, item, 0, {}); }
inline Bytes Reject(int block = 9, int item = 3) { return MakeFrame(0x52, 0, block, item, 0, {}); }
inline Bytes SystemReply(int item, const Bytes& payload, int preset = 0) {
  return MakeFrame(0x53, preset, 9, item, 0, payload);
}
inline Bytes BlockReply(int preset, int block, int channel, int piece, const Bytes& payload) {
  return MakeFrame(0x53, preset, block, channel, piece, payload);
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

inline Bytes Head(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(n)); }
inline Bytes Tail(const Bytes& b, size_t n) { return Bytes(b.begin() + static_cast<long>(n), b.end()); }

inline Bytes Pattern(int n, int base) {
  Bytes b(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) b[static_cast<size_t>(i)] = static_cast<std::uint8_t>((i * 31 + base) & 0xFF);
  return b;
}

// Reads from a file descriptor (the master side of a pseudo-terminal) until one whole frame, as its
// length field counts it, has arrived, or nothing comes for timeoutMs (by default the hang guard).
inline Bytes ReadFrameFrom(int fd, int timeoutMs = static_cast<int>(pump::kHangGuardMs)) {
  Bytes got;
  std::uint8_t chunk[256];
  while (got.size() < 16 || got.size() < static_cast<size_t>(16 + (got[12] | (got[13] << 8)))) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) break;
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    got.insert(got.end(), chunk, chunk + n);
  }
  return got;
}
