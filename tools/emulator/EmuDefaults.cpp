/*
 * Builds the factory state of the emulated processor. FactoryImage starts from a zeroed kImageSize
 * buffer and writes the name into it. It then fills the mic block, three bands at offset 32, and
 * each input and output channel record, found with GetBlockLayout and RecordOffset. Multi-byte
 * values are stored little-endian through Put16. FactoryItems gives the stored system items at the
 * sizes ItemArraySize reports, and the device reads and writes those arrays only within those
 * sizes.
 */
#include "tools/emulator/EmuDefaults.h"

#include "tools/emulator/EmuFrame.h"

#include <cstring>

namespace emu {

namespace {

// The 31 band centres put on every equaliser. The mic block takes the first 9, and the block at
// offset 32 takes the first 3.
const int kIsoCentres[31] = {20,   25,   32,   40,   50,   63,   80,   100,  125,   160,   200,
                             250,  315,  400,  500,  630,  800,  1000, 1250, 1600,  2000,  2500,
                             3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
// The role of each of the eight output channels. Item 6 is built from this same table, so the
// stored roles match the output records.
const BYTE kOutputRoles[8] = {6, 12, 15, 18, 22, 23, 0, 0};

void Put16(std::vector<BYTE>& image, size_t at, int value) {
  // Little-endian: 20000 (0x4E20) is stored as 0x20 then 0x4E.
  image[at] = static_cast<BYTE>(value & 0xFF);
  image[at + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

void PutBands(std::vector<BYTE>& image, size_t record, int count) {
  for (int b = 0; b < count; ++b) {
    // Each band is 8 bytes: centre, 600 and 52 as 16-bit values at +0, +2 and +4, with the last
    // two bytes left zero. So 31 bands fill bytes 0 to 247 of a record.
    const size_t at = record + 8 * static_cast<size_t>(b);
    Put16(image, at, kIsoCentres[b]);
    Put16(image, at + 2, 600);
    Put16(image, at + 4, 52);
  }
}

// Two 4-byte halves, each a 16-bit frequency followed by the bytes 1 and 7: the high-pass at +0
// and the low-pass at +4.
void PutCrossover(std::vector<BYTE>& image, size_t at, int highPass, int lowPass) {
  Put16(image, at, highPass);
  image[at + 2] = 1;
  image[at + 3] = 7;
  Put16(image, at + 4, lowPass);
  image[at + 6] = 1;
  image[at + 7] = 7;
}

// Mix sources (1-based) fed to an output by its role.
void PutMix(std::vector<BYTE>& image, size_t record, BYTE role) {
  // Mix levels start at record+264, one byte per source. For role 15, for example, sources 3 and
  // 11 are set to 100 at record+266 and record+274.
  auto set = [&](int source, BYTE level) { image[record + 264 + static_cast<size_t>(source - 1)] = level; };
  // Role 0, used by channels 7 and 8, leaves the mix at zero. Roles 22 and 23 are taken by the
  // first two branches, so the last branch covers only roles above 23.
  if (role == 0) return;
  if (role <= 6 || role == 22) { set(1, 100); set(11, 100); }
  else if (role <= 12 || role == 23) { set(2, 100); set(12, 100); }
  else if (role <= 15) { set(3, 100); set(11, 100); }
  else if (role <= 18) { set(4, 100); set(12, 100); }
  else if (role <= 21) { set(1, 50); set(2, 50); set(11, 50); set(12, 50); }
  else { set(1, 100); set(2, 100); set(11, 100); set(12, 100); }
}

// Calls put(record offset, channel) for every channel of the block type.
template <typename PutRecord>
void ForEachRecord(BYTE block, PutRecord put) {
  EmuBlockLayout layout;
  GetBlockLayout(block, &layout);
  for (int ch = 0; ch < layout.channels; ++ch) put(RecordOffset(layout, ch), ch);
}

void PutOutputs(std::vector<BYTE>& image) {
  ForEachRecord(kBlockOutput, [&](size_t rec, int ch) {
    PutBands(image, rec, 31);
    // Byte 248 follows straight after the 31 bands.
    image[rec + 248] = 1;
    Put16(image, rec + 250, 600);
    image[rec + 255] = kOutputRoles[ch];
    PutCrossover(image, rec + 256, 20, 20000);
    PutMix(image, rec, kOutputRoles[ch]);
    Put16(image, rec + 280, 420);
    Put16(image, rec + 282, 20);
    Put16(image, rec + 284, 20);
    std::memcpy(&image[rec + 288], " \0     \0", 8);
  });
}

void PutInputs(std::vector<BYTE>& image) {
  ForEachRecord(kBlockInput, [&](size_t rec, int ch) {
    PutBands(image, rec, 31);
    image[rec + 250] = 1;
    image[rec + 251] = 1;
    // Channel 0 gets 450 at +254, and every other input channel gets 600.
    Put16(image, rec + 254, ch == 0 ? 450 : 600);
    PutCrossover(image, rec + 256, 20, 20000);
    Put16(image, rec + 272, 500);
  });
}

}  // namespace

std::vector<BYTE> FactoryImage(const char* name) {
  std::vector<BYTE> image(kImageSize, 0);
  // The image is zeroed and at most kNameSize-1 bytes are copied, so the name field always ends in
  // a 0. That is the terminator the checker demands of item 0.
  std::strncpy(reinterpret_cast<char*>(image.data()), name, kNameSize - 1);
  EmuBlockLayout mic;
  GetBlockLayout(kBlockMic, &mic);
  // Nine bands for the mic block, followed by its own fields at +75 and +78.
  PutBands(image, mic.offset, 9);
  image[mic.offset + 75] = 1;
  Put16(image, mic.offset + 78, 600);
  PutBands(image, 32, 3);
  PutInputs(image);
  PutOutputs(image);
  return image;
}

size_t ItemArraySize(int item) {
  switch (item) {
    // Item 52 keeps an 8-byte array, although the device reads back only its first byte.
    case 2: case 5: case 6: case 7: case 52: return 8;
    case 64: return 66;
    default: return 0;
  }
}

std::map<int, std::vector<BYTE>> FactoryItems() {
  std::map<int, std::vector<BYTE>> items;
  // Byte 0 of item 2 is also mirrored into the status source byte by the device.
  items[2] = {1, 0, 3, 0, 6, 0, 0, 2};
  items[5] = {60, 0, 0, 55, 0, 0, 1, 0};
  items[6] = std::vector<BYTE>(kOutputRoles, kOutputRoles + 8);
  items[7] = std::vector<BYTE>(8, 0);
  items[52] = std::vector<BYTE>(8, 0);
  items[64] = std::vector<BYTE>(66, 0);
  return items;
}

}  // namespace emu
