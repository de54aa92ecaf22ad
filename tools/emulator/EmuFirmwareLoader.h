// The processor's firmware loader: armed by the 0x43/0x11 burst, then takes the update steps in
// order and keeps the images it received. Not thread safe: the device state holds its lock around it.
#pragma once

#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

namespace emu {

struct EmuFirmwareImages {
  std::vector<BYTE> dsp;  // signal-processor bytes by offset, the last chunk zero-filled to 44
  std::vector<BYTE> mcu;  // "HEXStart" bytes then "HEXData" bytes, the last chunk 0xFF-filled to 48
  bool finished = false;  // "HEXEnd" accepted
  BYTE checksum = 0;      // the checksum "HEXEnd" carried
  size_t burstBytes = 0;  // burst bytes seen since the loader was last idle
  std::string state;
};

class CEmuFirmwareLoader {
public:
  // Burst bytes arrived: the loader is armed for "HEXApply", also in the middle of an update that was
  // given up (the update starts over).
  void OnBurst(size_t count);
  // One update step (items 54 to 59). True when accepted; else problem says why.
  bool Step(int item, const std::vector<BYTE>& payload, std::string* problem, std::string* note);
  EmuFirmwareImages Images() const;
  void Reset();

private:
  enum class State { Idle, Armed, Applied, Erased, McuStarted, Finished };
  bool Expect(bool ok, const char* stepName, std::string* problem) const;
  bool Apply(std::string* problem);
  bool DspChunk(const std::vector<BYTE>& payload, std::string* problem, std::string* note);
  bool End(BYTE checksum, std::string* problem);
  bool McuChecksumMatches(BYTE checksum) const;
  static const char* StateName(State s);

  State m_state = State::Idle;
  EmuFirmwareImages m_images;
  size_t m_nextOffset = 0;
};

}  // namespace emu
