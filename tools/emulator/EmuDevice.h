// The emulated processor's state and its answers: live set, stored presets 1 to 6, system items,
// status, version text, the item-97 bracket, the firmware loader and the mute timeline.
// Thread safe: every front end shares one device.
#pragma once

#include "tools/emulator/EmuFirmwareLoader.h"
#include "tools/emulator/EmuFrame.h"

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace emu {

// Delays are in milliseconds before scaling with the link's timing scale.
struct EmuConfig {
  std::string version = "MDZQ-FV1.00";
  DWORD replyDelayMs = 2;           // every reply
  DWORD eraseDelayMs = 3000;        // the answer to "IAP_DSP_REQUEST_INFO"
  DWORD replugDelayMs = 1500;       // USB: the device leaves after "HEXApply" and returns after this
  bool leavesBusAfterApply = true;  // USB: false keeps the device on the bus while its loader starts
  DWORD wifiResetRefuseMs = 3000;   // TCP: connections refused after the Wi-Fi module reset
  std::set<int> unknownItems;       // readable items this firmware answers with an empty payload
};

enum class EmuFollowUp { None, WifiReset, LeaveBus };

// What the device does with one request.
struct EmuAnswer {
  bool hasReply = false;
  EmuFrame reply;
  DWORD delayMs = 0;                  // before scaling
  EmuFollowUp followUp = EmuFollowUp::None;
  std::vector<std::string> problems;  // protocol violations only the state can see
  std::string note;                   // what the request did, for the log
};

struct EmuMuteEvent {
  DWORD ms = 0;  // since the device was created
  BYTE enable = 0;
};

class CEmuDevice {
public:
  explicit CEmuDevice(EmuConfig config = {});

  EmuAnswer Answer(const EmuFrame& request, bool overUsb);
  void OnBurst(size_t count);
  // Restores the factory state (item 96); the configuration stays.
  void FactoryReset();

  EmuConfig Config() const;
  void SetVersion(const std::string& version);
  void SetUnknownItems(const std::set<int>& items);
  void SetDelays(DWORD replyMs, DWORD eraseMs);

  // Images and items (copies; preset 0 is the live set).
  std::vector<BYTE> Image(int preset) const;
  void SetImage(int preset, const std::vector<BYTE>& image);
  std::string PresetName(int preset) const;
  void SetPresetName(int preset, const std::string& name);
  std::vector<BYTE> Item(int item) const;
  void SetItem(int item, const std::vector<BYTE>& bytes);
  std::vector<BYTE> Status() const;
  void SetStatus(const std::vector<BYTE>& status);
  int CurrentPreset() const;
  bool BracketOpen(int* preset = nullptr) const;
  std::vector<EmuMuteEvent> MuteTimeline() const;
  EmuFirmwareImages Firmware() const;

private:
  EmuAnswer AnswerRead(const EmuFrame& f);
  EmuAnswer AnswerWrite(const EmuFrame& f, bool overUsb);
  EmuAnswer ReadItem(const EmuFrame& f);
  EmuAnswer ReadBlock(const EmuFrame& f);
  EmuAnswer WriteItem(const EmuFrame& f);
  EmuAnswer WriteBlock(const EmuFrame& f);
  EmuAnswer WriteFirmware(const EmuFrame& f, bool overUsb);
  void StoreItem(int item, const std::vector<BYTE>& payload, EmuAnswer& a);
  void Bracket(const std::vector<BYTE>& payload, EmuAnswer& a);
  void ResetLocked();
  EmuAnswer Data(const EmuFrame& f, std::vector<BYTE> payload) const;
  EmuAnswer Ack(const EmuFrame& f, BYTE command) const;

  EmuConfig m_config;
  const std::chrono::steady_clock::time_point m_start;
  mutable std::mutex m_mutex;
  std::vector<BYTE> m_images[7];
  std::map<int, std::vector<BYTE>> m_items;
  std::vector<BYTE> m_status;
  bool m_bracketOpen = false;
  int m_bracketPreset = 0;
  std::vector<EmuMuteEvent> m_mute;
  CEmuFirmwareLoader m_loader;
};

}  // namespace emu
