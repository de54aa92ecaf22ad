/*
 * Builds and parses the processor's frames and gives each parameter block's place in a preset
 * image. A frame is four sync bytes, a 10-byte header whose last two bytes give the payload
 * length, the payload, an XOR checksum and an end byte. Replies are built from the request:
 * MakeAnswer copies the whole header, MakeData only the addressing fields. DescribeFrame and
 * HexBytes turn frames into single log lines.
 */
#include "tools/emulator/EmuFrame.h"

#include <algorithm>
#include <cstdio>

namespace emu {

bool GetBlockLayout(BYTE block, EmuBlockLayout* layout) {
  switch (block) {
    // Field order is offset, stride, record size, transfer size, channels. Example: input channel
    // 2 starts at 296 + 288 * 2 = 872; output channel 7 at 1448 + 296 * 7 = 3520, whose 296-byte
    // record ends at 3816, the image size.
    case kBlockMic: *layout = {184, 112, 112, 112, 1}; return true;
    case kBlockEffect: *layout = {32, 152, 152, 96, 1}; return true;
    case kBlockInput: *layout = {296, 288, 288, 288, 4}; return true;
    case kBlockOutput: *layout = {1448, 296, 296, 296, 8}; return true;
    default: return false;
  }
}

size_t RecordOffset(const EmuBlockLayout& layout, int channel) {
  return layout.offset + layout.stride * static_cast<size_t>(channel);
}

BYTE FrameChecksum(const BYTE* raw, size_t length) {
  BYTE sum = 0;
  // Covers bytes 4 up to the checksum byte, so header, length and payload; for an empty-payload
  // frame of 16 bytes that is bytes 4 to 13. Lengths under 3 give 0.
  for (size_t i = 4; i + 2 < length; ++i) sum ^= raw[i];
  return sum;
}

// Example: bytes 2C 01 give 300.
size_t FramePayloadLength(const BYTE* raw) { return raw[12] | (static_cast<size_t>(raw[13]) << 8); }

std::vector<BYTE> EncodeFrame(const EmuFrame& f) {
  const size_t length = f.payload.size() + kFrameOverhead;
  std::vector<BYTE> raw(length, 0);
  const BYTE header[kHeaderSize] = {0x89, 0x89, 0x89, 0xEE, f.command, f.address, f.preset, f.block, f.item,
                                    f.piece, f.link, f.reserved, static_cast<BYTE>(f.payload.size() & 0xFF),
                                    static_cast<BYTE>(f.payload.size() >> 8)};
  std::copy(header, header + kHeaderSize, raw.begin());
  std::copy(f.payload.begin(), f.payload.end(), raw.begin() + kHeaderSize);
  // Runs after header and payload are in place, so the length bytes are in the sum.
  raw[length - 2] = FrameChecksum(raw.data(), length);
  raw[length - 1] = kEndByte;
  return raw;
}

EmuFrame DecodeFrame(const std::vector<BYTE>& raw) {
  EmuFrame f;
  // Shorter input gives a default frame: command 0, address 1, no payload.
  if (raw.size() < kFrameOverhead) return f;
  f.command = raw[4];
  f.address = raw[5];
  f.preset = raw[6];
  f.block = raw[7];
  f.item = raw[8];
  f.piece = raw[9];
  f.link = raw[10];
  f.reserved = raw[11];
  size_t length = FramePayloadLength(raw.data());
  // Clipped to the bytes present: a claimed length of 100 in a 20-byte frame yields 4 payload
  // bytes.
  if (length > raw.size() - kFrameOverhead) length = raw.size() - kFrameOverhead;
  f.payload.assign(raw.begin() + kHeaderSize, raw.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + length));
  return f;
}

EmuFrame MakeAnswer(const EmuFrame& request, BYTE command) {
  // Address and link are echoed as well; reserved and payload are cleared.
  EmuFrame f = request;
  f.command = command;
  f.reserved = 0;
  f.payload.clear();
  return f;
}

EmuFrame MakeData(const EmuFrame& request, std::vector<BYTE> payload) {
  // Starts from a default frame, so address is 1 and link and reserved are 0 whatever the request
  // held.
  EmuFrame f;
  f.command = kCmdData;
  f.preset = request.preset;
  f.block = request.block;
  f.item = request.item;
  f.piece = request.piece;
  f.payload = std::move(payload);
  return f;
}

std::string CommandName(BYTE command) {
  switch (command) {
    case kCmdWrite: return "write";
    case kCmdRead: return "read";
    case kCmdAck: return "ack";
    case kCmdReject: return "reject";
    case kCmdData: return "data";
    default: return "unknown";
  }
}

std::string HexBytes(const BYTE* data, size_t count, size_t maxCount) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < count && i < maxCount; ++i) {
    // Four bytes fit a space, two hex digits and the terminator.
    std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", data[i]);
    s += buf;
  }
  if (count > maxCount) s += " ...";
  return s;
}

std::string DescribeFrame(const EmuFrame& f) {
  char buf[128];
  // Longer text is cut at 127 characters by snprintf.
  std::snprintf(buf, sizeof buf, "%02X %s a=%u p=%u b=%u i=%u pc=%u lf=%u r=%u L=%zu", f.command,
                CommandName(f.command).c_str(), f.address, f.preset, f.block, f.item, f.piece, f.link,
                f.reserved, f.payload.size());
  std::string s = buf;
  if (!f.payload.empty()) s += " [" + HexBytes(f.payload.data(), f.payload.size(), 16) + "]";
  return s;
}

}  // namespace emu
