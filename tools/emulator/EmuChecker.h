// The strict check of every frame the program sends: frame layout, system-item table, ranges.
// Stateless (the item-97 bracket is checked by the device state); any thread.
#pragma once

#include "tools/emulator/EmuFrame.h"

#include <string>
#include <vector>

namespace emu {

// One system item as the program may send it.
struct EmuItemEntry {
  int item = 0;
  int writeLength = -1;  // payload length of a write, -1 when the program never writes it
  bool readable = false; // the program may request it
  const char* name = "";
};

// Null for an item outside the table.
const EmuItemEntry* FindItemEntry(int item);
bool IsFirmwareItem(int item);

// Problems of one raw frame (sync found, length as its header says); empty when it is well formed.
std::vector<std::string> CheckFrame(const std::vector<BYTE>& raw);
// True when the problem list names a broken checksum or end byte: the device drops such frames.
bool IsTransmissionFault(const std::vector<std::string>& problems);

}  // namespace emu
