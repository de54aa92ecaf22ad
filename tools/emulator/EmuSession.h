// One conversation between the program and the emulated device over one transport (a TCP client or
// an open USB device): decodes the bytes it is given, checks and logs every frame, asks the device
// for the answer, applies the scripted faults and returns what the transport must do, in order.
// Called only by the thread that owns the transport.
#pragma once

#include "tools/emulator/EmuDevice.h"
#include "tools/emulator/EmuFaults.h"
#include "tools/emulator/EmuFrameDecoder.h"
#include "tools/emulator/EmuLog.h"

#include <optional>
#include <string>
#include <vector>

namespace emu {

enum class EmuActionKind {
  Send,          // bytes to the program
  CloseClient,   // TCP: close the connection
  ResetClient,   // TCP: reset the connection
  ListenerDown,  // TCP: close the connection and refuse new ones for paramMs (0: for good)
  Unplug,        // USB: the device leaves; replug says if and where it returns after paramMs
  ReadError,     // USB: the read fails
};

struct EmuOutput {
  EmuActionKind kind = EmuActionKind::Send;
  std::vector<BYTE> bytes;
  DWORD delayMs = 0;  // after the previous output, before scaling
  DWORD paramMs = 0;  // before scaling
  EmuReplug replug = EmuReplug::Never;
  std::shared_ptr<const CEmuGate> gate{};  // held until this gate opens, with every output after it
};

struct EmuSessionResult {
  std::vector<EmuOutput> outputs;
  bool writeError = false;  // USB: the write that carried the request fails
};

class CEmuSession {
public:
  CEmuSession(CEmuDevice& device, CEmuFaults& faults, CEmuLog& log, bool overUsb, std::string channel);

  EmuSessionResult OnBytes(const BYTE* data, size_t count);
  // One 65-byte USB report: report id 0, then 64 frame bytes.
  EmuSessionResult OnReport(const BYTE* report);
  void Reset() { m_decoder.Reset(); }
  const std::string& Channel() const { return m_channel; }

  // Logs an output as the transport carries it out.
  void LogOutput(const EmuOutput& output) const;

private:
  void HandleToken(const EmuToken& token, EmuSessionResult& result);
  void HandleFrame(const std::vector<BYTE>& raw, EmuSessionResult& result);
  void AddFollowUp(EmuFollowUp followUp, std::vector<EmuOutput>& outputs) const;
  // Logs the length of a burst once the first frame behind it arrives (a burst runs for seconds).
  void EndBurst();

  CEmuDevice& m_device;
  CEmuFaults& m_faults;
  CEmuLog& m_log;
  const bool m_overUsb;
  const std::string m_channel;
  CEmuFrameDecoder m_decoder;
  size_t m_burstBytes = 0;
};

// The outputs for one answer after the fired rules were applied in order.
EmuSessionResult ApplyFaults(const EmuFrame& request, const EmuAnswer& answer,
                             const std::vector<EmuFaultRule>& rules);
// The frame when the bytes are exactly one frame (whatever its checksum and end byte).
std::optional<EmuFrame> WholeFrame(const std::vector<BYTE>& bytes);
// "data p=0 b=9 ..." for a whole frame, else the raw bytes.
std::string DescribeBytes(const std::vector<BYTE>& bytes);

}  // namespace emu
