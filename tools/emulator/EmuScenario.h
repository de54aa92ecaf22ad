// Scenario files of the emulator program: the initial state and the scripted faults, as JSON.
// Plain functions, any thread.
//
// {
//   "version": "MDZQ-FV1.00", "replyDelayMs": 2, "eraseDelayMs": 3000, "replugDelayMs": 1500,
//   "wifiResetRefuseMs": 3000, "unknownItems": [64], "usbPlugged": true,
//   "presetNames": {"1": "Rock"}, "currentPreset": 1, "items": {"5": [60,0,0,55,0,0,1,0]},
//   "status": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,1],
//   "faults": [{"fault": "silence", "command": "read", "block": 9, "item": 4, "nth": 1},
//              {"fault": "replug", "delayMs": 2000, "replug": "new"}]
// }
// A fuller example: tools/emulator/example-scenario.json.
// Fault keys: "fault" (a name of FaultKindName), "command" ("read", "write" or a number), "block",
// "item" (or "channel"), "preset", "piece", "nth", "fromMs", "times", "delayMs", "size",
// "replug" ("same", "new", "never"). Delays are milliseconds before the timing scale.
#pragma once

#include "tools/emulator/EmuDevice.h"
#include "tools/emulator/EmuFaults.h"

#include <map>
#include <string>
#include <vector>

namespace emu {

class CEmulator;

struct EmuScenario {
  EmuConfig config;
  bool usbPlugged = true;
  std::map<int, std::string> presetNames;
  std::map<int, std::vector<BYTE>> items;
  std::vector<BYTE> status;
  std::vector<EmuFaultRule> faults;
};

// False with a message naming the key at fault when the text is not a valid scenario.
bool ParseScenario(const std::string& text, EmuScenario* scenario, std::string* error);
bool LoadScenarioFile(const std::string& path, EmuScenario* scenario, std::string* error);
// Puts names, items, status and faults into a running emulator (the configuration is given at construction).
void ApplyScenario(const EmuScenario& scenario, CEmulator& emulator);

}  // namespace emu
