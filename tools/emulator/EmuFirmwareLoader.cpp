/*
 * Checks that the firmware update steps arrive in order and collects the two images they carry. A
 * burst arms it, item 54 moves it to Applied, 58 erases, 59 appends signal-processor chunks at
 * consecutive offsets, 55 and 56 gather controller bytes, and 57 finishes, checking the controller
 * checksum when controller data was sent. A step out of order leaves state and images untouched
 * and returns a problem naming the step and the current state. Images hands out a copy labelled
 * with the state's name.
 */
#include "tools/emulator/EmuFirmwareLoader.h"

#include <cstdio>

namespace emu {

namespace {

// Each item-59 payload holds a 4-byte offset, then 44 data bytes, so chunks must come at offsets
// 0, 44, 88 and so on.
constexpr size_t kDspChunk = 44;
// Seed of the controller checksum XOR.
constexpr BYTE kMcuChecksumStart = 0x12;

}  // namespace

const char* CEmuFirmwareLoader::StateName(State s) {
  switch (s) {
    case State::Idle: return "idle";
    case State::Armed: return "armed";
    case State::Applied: return "applied";
    case State::Erased: return "erased";
    case State::McuStarted: return "controller data";
    case State::Finished: return "finished";
  }
  return "";
}

void CEmuFirmwareLoader::Reset() {
  m_state = State::Idle;
  m_images = {};
  m_nextOffset = 0;
}

void CEmuFirmwareLoader::OnBurst(size_t count) {
  // Another burst while Armed only adds to the count; from any other state, also Finished or
  // mid-update, it drops the images and starts over.
  if (m_state != State::Armed) {
    m_images = {};
    m_nextOffset = 0;
    m_state = State::Armed;
  }
  m_images.burstBytes += count;
}

EmuFirmwareImages CEmuFirmwareLoader::Images() const {
  EmuFirmwareImages images = m_images;
  images.state = StateName(m_state);
  return images;
}

// On success problem is left as it was.
bool CEmuFirmwareLoader::Expect(bool ok, const char* stepName, std::string* problem) const {
  if (!ok) *problem = std::string(stepName) + " while the loader is " + StateName(m_state);
  return ok;
}

bool CEmuFirmwareLoader::Step(int item, const std::vector<BYTE>& payload, std::string* problem, std::string* note) {
  switch (item) {
    case 54: return Apply(problem);
    case 58:
      // A program whose erase answer was lost asks again: until the first data chunk it erases again.
      if (!Expect(m_state == State::Applied || (m_state == State::Erased && m_nextOffset == 0), "IAP_DSP_REQUEST_INFO",
                  problem))
        return false;
      m_state = State::Erased;
      *note = "erase done";
      return true;
    case 59: return DspChunk(payload, problem, note);
    case 55:
      // Controller data may start straight after apply, or after erase once at least one
      // signal-processor chunk arrived; Erased with no chunk is refused.
      if (!Expect(m_state == State::Applied || (m_state == State::Erased && !m_images.dsp.empty()), "HEXStart",
                  problem))
        return false;
      // Assign, not append: HEXStart begins the controller image afresh.
      m_images.mcu.assign(payload.begin(), payload.end());
      m_state = State::McuStarted;
      return true;
    case 56:
      if (!Expect(m_state == State::McuStarted, "HEXData", problem)) return false;
      m_images.mcu.insert(m_images.mcu.end(), payload.begin(), payload.end());
      return true;
    // An empty payload counts as checksum 0.
    case 57: return End(payload.empty() ? 0 : payload[0], problem);
    default:
      *problem = "firmware step " + std::to_string(item) + " is not handled by the loader";
      return false;
  }
}

bool CEmuFirmwareLoader::Apply(std::string* problem) {
  if (!Expect(m_state == State::Armed, "HEXApply", problem)) return false;
  m_state = State::Applied;
  return true;
}

bool CEmuFirmwareLoader::DspChunk(const std::vector<BYTE>& payload, std::string* problem, std::string* note) {
  if (!Expect(m_state == State::Erased, "signal-processor data", problem)) return false;
  // Little-endian offset: bytes 2C 00 00 00 give 44.
  const size_t offset = payload[0] | (payload[1] << 8) | (payload[2] << 16) | (static_cast<size_t>(payload[3]) << 24);
  // A repeated or skipped chunk is refused without moving m_nextOffset, so resending the expected
  // offset is still accepted.
  if (offset != m_nextOffset) {
    *problem = "signal-processor data at offset " + std::to_string(offset) + ", expected " +
               std::to_string(m_nextOffset);
    return false;
  }
  // Only the 44 bytes after the offset are kept; any further payload bytes are ignored.
  m_images.dsp.insert(m_images.dsp.end(), payload.begin() + 4, payload.begin() + 4 + kDspChunk);
  m_nextOffset += kDspChunk;
  *note = "offset " + std::to_string(offset);
  return true;
}

bool CEmuFirmwareLoader::McuChecksumMatches(BYTE checksum) const {
  const std::vector<BYTE>& mcu = m_images.mcu;
  BYTE sum = kMcuChecksumStart;
  // The XOR starts at index 4, leaving the first four HEXStart bytes out of the sum.
  for (size_t i = 4; i < mcu.size(); ++i) sum ^= mcu[i];
  // The last chunk is padded with 0xFF; an odd number of pad bytes flips every bit of the sum.
  const bool padded = !mcu.empty() && mcu.back() == 0xFF;
  return checksum == sum || (padded && checksum == static_cast<BYTE>(sum ^ 0xFF));
}

bool CEmuFirmwareLoader::End(BYTE checksum, std::string* problem) {
  // Finishing without controller data needs erase and at least one signal-processor chunk.
  const bool dspOnly = m_state == State::Erased && !m_images.dsp.empty();
  if (!Expect(m_state == State::McuStarted || dspOnly, "HEXEnd", problem)) return false;
  // With no controller data the carried checksum is not checked, only recorded.
  if (m_state == State::McuStarted && !McuChecksumMatches(checksum)) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "HEXEnd checksum 0x%02X does not match the controller image", checksum);
    *problem = buf;
    return false;
  }
  m_images.checksum = checksum;
  m_images.finished = true;
  m_state = State::Finished;
  return true;
}

}  // namespace emu
