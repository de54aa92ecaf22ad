// Splits the byte stream the program sends into frames, firmware bursts and stray bytes. One
// decoder per connection or open device; called only by the thread that feeds it.
#pragma once

#include "platform/core/WinTypes.h"

#include <vector>

namespace emu {

struct EmuToken {
  enum Kind {
    Frame,     // a whole frame from its sync bytes to its end byte (not yet checked)
    Burst,     // a run of the 0x43 0x11 bytes that arm the firmware loader
    Garbage,   // bytes outside any frame (zero padding of reports is not reported)
    Oversize,  // a header whose payload length no frame can have; the search starts again behind it
  };
  Kind kind = Frame;
  std::vector<BYTE> bytes;
};

class CEmuFrameDecoder {
public:
  // Largest payload length taken as a frame; a longer one is reported as oversize.
  static constexpr size_t kMaxPayload = 1024;

  std::vector<EmuToken> Feed(const BYTE* data, size_t count);
  // Forgets a frame in progress (a new connection or device handle).
  void Reset();
  // True while part of a frame has been collected.
  bool InFrame() const { return m_collecting; }

private:
  void Search(BYTE b, std::vector<EmuToken>& out);
  void Collect(BYTE b, std::vector<EmuToken>& out);
  void FlushRun(std::vector<EmuToken>& out);
  void AddToRun(EmuToken::Kind kind, BYTE b, std::vector<EmuToken>& out);

  std::vector<BYTE> m_frame;  // sync bytes seen so far, then the frame being collected
  bool m_collecting = false;
  EmuToken m_run;             // burst or garbage bytes not yet reported
  bool m_hasRun = false;
};

}  // namespace emu
