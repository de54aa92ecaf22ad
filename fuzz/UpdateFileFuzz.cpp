// Feeds arbitrary firmware files to the update file loader and cuts every loaded file into its
// update frames, as the link worker does, checking each frame and that the frames carry the images.
//
// Byte 0 picks the layout the rest is put into: the bytes as they are, or a controller file
// "WMCU" + bytes (bit 0); only when its top five bits are all set, a combined file: "WDSP", the
// bytes repeated as the signal-processor image and, with bit 2, "WMCU" + bytes as the controller
// image behind it (bit 1 clear), or a combined file cut near its shortest length (bit 1 set). A
// combined file is cut into some 6000 frames, so it is kept to one input in 32.
#include "link/KTVCommand.h"
#include "link/UpdateFile.h"
#include "model/FramePacket.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "update frames: %s\n", what);
  std::abort();
}

std::vector<BYTE> Tagged(const char* tag, const uint8_t* data, size_t size) {
  std::vector<BYTE> file(tag, tag + UPDATE_TAG_SIZE);
  file.insert(file.end(), data, data + size);
  return file;
}

std::vector<BYTE> MakeFile(uint8_t mode, const uint8_t* data, size_t size) {
  if ((mode & 0xF8) != 0xF8) return (mode & 1) ? Tagged("WMCU", data, size) : std::vector<BYTE>(data, data + size);
  switch (mode & 2) {
  case 0: {
    std::vector<BYTE> file = Tagged("WDSP", nullptr, 0);
    file.resize(UPDATE_MCU_TAG_AT, 0);
    for (size_t i = UPDATE_TAG_SIZE; size && i < UPDATE_MCU_TAG_AT; ++i) file[i] = data[i % size];
    const std::vector<BYTE> tail = (mode & 4) ? Tagged("WMCU", data, size) : std::vector<BYTE>(data, data + size);
    file.insert(file.end(), tail.begin(), tail.end());
    return file;
  }
  default: {
    std::vector<BYTE> file = Tagged("WDSP", nullptr, 0);
    file.resize(UPDATE_COMBINED_MIN - 2 + (size % 8), 0);
    if (size > 1) std::memcpy(file.data() + file.size() - 2, data, 2);
    return file;
  }
  }
}

// What the frames carried, put back together.
struct Carried {
  std::vector<BYTE> dsp;
  std::vector<BYTE> mcu;
  int ends = 0;
  BYTE endChecksum = 0;
};

void TakeFrame(const CSendData& frame, Carried& carried) {
  const BYTE* f = frame.GetData();
  const int length = frame.GetLength();
  Check(length >= FRAME_OVERHEAD, "frame shorter than its overhead");
  const int payloadLength = f[FRAME_LENGTH] | (f[FRAME_LENGTH + 1] << 8);
  Check(length == payloadLength + FRAME_OVERHEAD, "length field disagrees with the frame");
  Check(f[0] == FRAME_SYNC && f[1] == FRAME_SYNC && f[2] == FRAME_SYNC && f[3] == FRAME_SYNC_LAST, "sync bytes");
  Check(f[length - 1] == FRAME_END, "end byte");
  Check(f[length - 2] == FrameChecksum(f, length), "checksum");
  const BYTE* payload = f + FRAME_HEADER_SIZE;
  switch (frame.GetCommand()) {
  case ITEM_DSP_DATA: {
    Check(payloadLength == 4 + UPDATE_DSP_CHUNK, "signal-processor frame size");
    const size_t offset = payload[0] | (payload[1] << 8) | (payload[2] << 16) | (static_cast<size_t>(payload[3]) << 24);
    Check(offset == carried.dsp.size(), "signal-processor offsets follow each other");
    carried.dsp.insert(carried.dsp.end(), payload + 4, payload + payloadLength);
    break;
  }
  case ITEM_HEX_START:
    Check(carried.mcu.empty(), "one HEXStart, first");
    carried.mcu.assign(payload, payload + payloadLength);
    break;
  case ITEM_HEX_DATA:
    Check(!carried.mcu.empty() && payloadLength == UPDATE_MCU_CHUNK, "HEXData after HEXStart, whole chunks");
    carried.mcu.insert(carried.mcu.end(), payload, payload + payloadLength);
    break;
  case ITEM_HEX_END:
    Check(payloadLength == 1, "HEXEnd carries the checksum");
    ++carried.ends;
    carried.endChecksum = payload[0];
    break;
  default: break;
  }
}

// The image as its frames carry it: cut into whole chunks, the last one filled.
bool SameImage(const std::vector<BYTE>& image, const std::vector<BYTE>& carried, size_t from, BYTE fill) {
  if (carried.size() < image.size() - from || carried.size() - (image.size() - from) >= 64) return false;
  for (size_t i = 0; i < carried.size(); ++i) {
    const BYTE want = from + i < image.size() ? image[from + i] : fill;
    if (carried[i] != want) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<BYTE> file = MakeFile(data[0], data + 1, size - 1);
  CUpdateFile update;
  CKTVCommand command;
  const bool loaded = update.Load(file);
  Carried carried;
  // Every step appends at least one frame until the sequences are done; a loaded file of this size
  // needs fewer steps than this bound.
  const int bound = static_cast<int>(file.size() / 40) + 16;
  int steps = 0;
  for (; steps < bound; ++steps) {
    update.AppendNextFrames(command);
    if (command.GetQueueCount() == 0) break;
    while (CSendData* head = command.GetHead()) {
      TakeFrame(*head, carried);
      command.PopHead();
    }
  }
  Check(steps < bound, "the sequences end");
  if (!loaded) {
    Check(steps == 0, "a refused file yields no frame");
    return 0;
  }
  Check(update.DspBytesLeft() == 0 && update.McuBytesLeft() == 0, "every image byte was cut");
  Check(carried.ends == 1, "one HEXEnd");
  Check(carried.endChecksum == update.GetMcuChecksum(), "HEXEnd carries the controller checksum");
  if (update.HasDspImage()) {
    const std::vector<BYTE> dsp(file.begin() + UPDATE_TAG_SIZE, file.begin() + UPDATE_TAG_SIZE + UPDATE_DSP_IMAGE_SIZE);
    Check(SameImage(dsp, carried.dsp, 0, 0), "the signal-processor frames carry its image");
  }
  if (update.HasMcuImage()) {
    const size_t at = update.HasDspImage() ? UPDATE_MCU_TAG_AT + UPDATE_TAG_SIZE : UPDATE_TAG_SIZE;
    const std::vector<BYTE> mcu(file.begin() + static_cast<long>(at), file.end());
    Check(SameImage(mcu, carried.mcu, 0, 0xFF), "the controller frames carry its image");
  }
  return 0;
}
