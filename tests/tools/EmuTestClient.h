// A small client for the emulator tests, with its own few lines of frame code so the emulator's
// encoder and decoder are checked against something written apart from them. Test thread only.
// A wait for what must come is bounded by the hang guard unless the caller gives a limit.
#pragma once

#include "platform/devices/HidBackend.h"
#include "tests/support/PumpUntil.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

namespace emutest {

using Bytes = std::vector<BYTE>;

inline Bytes Frame(BYTE cmd, BYTE preset, BYTE block, BYTE item, BYTE piece, const Bytes& payload = Bytes(8, 0),
                   BYTE link = 0) {
  Bytes f{0x89, 0x89, 0x89, 0xEE, cmd, 1, preset, block, item, piece, link, 0};
  f.push_back(static_cast<BYTE>(payload.size() & 0xFF));
  f.push_back(static_cast<BYTE>(payload.size() >> 8));
  for (BYTE b : payload) f.push_back(b);
  BYTE x = 0;
  for (size_t i = 4; i < f.size(); ++i) x ^= f[i];
  f.push_back(x);
  f.push_back(0xAA);
  return f;
}

inline Bytes WritePiece(BYTE block, BYTE channel, BYTE piece, BYTE link = 0) {
  return Frame(0xA1, 0, block, channel, piece, Bytes(8, 3), link);
}
inline Bytes ReadItem(BYTE item, BYTE preset = 0) { return Frame(0xA2, preset, 9, item, 0); }
inline Bytes WriteItem(BYTE item, const Bytes& payload, BYTE preset = 0) { return Frame(0xA1, preset, 9, item, 0, payload); }
inline Bytes ReadBlock(BYTE block, BYTE channel, BYTE preset = 0, BYTE piece = 0x77) {
  return Frame(0xA2, preset, block, channel, piece);
}

struct Reply {
  BYTE cmd = 0, address = 0, preset = 0, block = 0, item = 0, piece = 0, link = 0;
  Bytes payload;
  bool intact = false;  // checksum and end byte right
};

// Length of the frame at the start of bytes, 0 while it is incomplete.
inline size_t WholeFrameLength(const Bytes& b) {
  if (b.size() < 14) return 0;
  const size_t length = 16 + (b[12] | (b[13] << 8));
  return b.size() >= length ? length : 0;
}

inline Reply Parse(const Bytes& f) {
  Reply r;
  if (f.size() < 16) return r;
  r.cmd = f[4];
  r.address = f[5];
  r.preset = f[6];
  r.block = f[7];
  r.item = f[8];
  r.piece = f[9];
  r.link = f[10];
  const size_t length = f[12] | (f[13] << 8);
  r.payload.assign(f.begin() + 14, f.begin() + 14 + static_cast<std::ptrdiff_t>(std::min(length, f.size() - 16)));
  BYTE x = 0;
  for (size_t i = 4; i + 2 < f.size(); ++i) x ^= f[i];
  r.intact = f.size() == length + 16 && f[f.size() - 2] == x && f.back() == 0xAA;
  return r;
}

// Drops bytes before the next sync; true when bytes now starts with one.
inline bool SkipToSync(Bytes& b) {
  for (size_t i = 0; i + 3 < b.size(); ++i) {
    if (b[i] == 0x89 && b[i + 1] == 0x89 && b[i + 2] == 0x89 && b[i + 3] == 0xEE) {
      b.erase(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

inline constexpr int kWaitMs = static_cast<int>(pump::kHangGuardMs);

class TcpClient {
public:
  ~TcpClient() { Close(); }
  bool Connect(WORD port) {
    Close();
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return true;
    Close();
    return false;
  }
  void Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
  }
  bool Send(const Bytes& b) { return m_fd >= 0 && ::send(m_fd, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size()); }
  // Bytes that arrive within timeoutMs; stops early once at least one byte came and the line is quiet.
  Bytes ReadSome(int timeoutMs) {
    if (!Fill(timeoutMs)) return TakeAll();
    return TakeAll();
  }
  // The next whole frame, or nothing after timeoutMs.
  std::optional<Bytes> ReadFrame(int timeoutMs = kWaitMs) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (SkipToSync(m_buffer)) {
        if (size_t n = WholeFrameLength(m_buffer)) {
          Bytes f(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(n));
          m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(n));
          return f;
        }
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()).count();
      if (left <= 0 || !Fill(static_cast<int>(left))) return std::nullopt;
    }
  }
  Reply Ask(const Bytes& request, int timeoutMs = kWaitMs) {
    Send(request);
    std::optional<Bytes> f = ReadFrame(timeoutMs);
    return f ? Parse(*f) : Reply{};
  }
  // True when the peer closed or reset the connection within timeoutMs.
  bool WaitClosed(int timeoutMs = kWaitMs) {
    for (;;) {
      pollfd p{m_fd, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) return false;
      BYTE b[256];
      const ssize_t n = ::recv(m_fd, b, sizeof b, 0);
      if (n <= 0) return true;
    }
  }
  int Fd() const { return m_fd; }

private:
  bool Fill(int timeoutMs) {
    pollfd p{m_fd, POLLIN, 0};
    if (m_fd < 0 || ::poll(&p, 1, timeoutMs) <= 0) return false;
    BYTE b[4096];
    const ssize_t n = ::recv(m_fd, b, sizeof b, 0);
    if (n <= 0) return false;
    m_buffer.insert(m_buffer.end(), b, b + n);
    return true;
  }
  Bytes TakeAll() {
    Bytes out;
    out.swap(m_buffer);
    return out;
  }
  int m_fd = -1;
  Bytes m_buffer;
};

// A frame as 65-byte reports: report id 0, then 64 frame bytes, the last report zero-filled.
inline std::vector<Bytes> Reports(const Bytes& frame) {
  std::vector<Bytes> reports;
  for (size_t at = 0; at < frame.size(); at += 64) {
    Bytes r(65, 0);
    std::memcpy(r.data() + 1, frame.data() + at, std::min<size_t>(64, frame.size() - at));
    reports.push_back(r);
  }
  return reports;
}

inline bool HidWrite(IHidDevice& d, const Bytes& frame) {
  for (const Bytes& r : Reports(frame))
    if (!d.Write(r.data())) return false;
  return true;
}

// Reads reports until a whole frame has come; nothing on a time-out or an error.
inline std::optional<Bytes> HidReadFrame(IHidDevice& d, DWORD timeoutMs = pump::kHangGuardMs) {
  Bytes collected;
  for (;;) {
    Bytes r(65, 0);
    if (d.Read(r.data(), timeoutMs) != 1) return std::nullopt;
    collected.insert(collected.end(), r.begin() + 1, r.end());
    if (!SkipToSync(collected)) continue;
    if (size_t n = WholeFrameLength(collected)) return Bytes(collected.begin(), collected.begin() + static_cast<std::ptrdiff_t>(n));
  }
}

inline Reply HidAsk(IHidDevice& d, const Bytes& request, DWORD timeoutMs = pump::kHangGuardMs) {
  if (!HidWrite(d, request)) return {};
  std::optional<Bytes> f = HidReadFrame(d, timeoutMs);
  return f ? Parse(*f) : Reply{};
}

// The 65-byte report of the firmware burst: 0x43 at odd and 0x11 at even positions after the id.
inline Bytes BurstReport() {
  Bytes r(65, 0);
  for (size_t i = 1; i < r.size(); ++i) r[i] = (i % 2) ? 0x43 : 0x11;
  return r;
}

}  // namespace emutest
