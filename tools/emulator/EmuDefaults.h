// Factory state of the emulated processor: a plausible parameter image and the system items.
// Plain functions, any thread.
#pragma once

#include "platform/core/WinTypes.h"

#include <map>
#include <vector>

namespace emu {

// A factory parameter set: ISO-centred flat equalisers, outputs on at 0 dB with crossovers and mix
// levels, inputs on at their default gain, the given name.
std::vector<BYTE> FactoryImage(const char* name);
// Factory payloads of the stored system items (2, 5, 6, 7, 52, 64), each at its full array size.
std::map<int, std::vector<BYTE>> FactoryItems();
// Size of a stored system item's array, 0 for items the device keeps no array for.
size_t ItemArraySize(int item);

}  // namespace emu
