// The processor's frame and record layout as the emulated device sees it: constants, the decoded
// header, encoding of replies and a one-line description for the log. Plain functions, any thread.
#pragma once

#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

namespace emu {

inline constexpr size_t kFrameOverhead = 16;  // sync 4, header 10, checksum, end byte
inline constexpr size_t kHeaderSize = 14;
inline constexpr BYTE kEndByte = 0xAA;
inline constexpr BYTE kPieceWhole = 0x77;
inline constexpr size_t kImageSize = 3816;
inline constexpr size_t kNameSize = 16;

enum : BYTE { kCmdWrite = 0xA1, kCmdRead = 0xA2, kCmdAck = 0x51, kCmdReject = 0x52, kCmdData = 0x53 };
enum : BYTE { kBlockMic = 1, kBlockEffect = 2, kBlockInput = 3, kBlockOutput = 4, kBlockSystem = 9 };

struct EmuFrame {
  BYTE command = 0;
  BYTE address = 1;
  BYTE preset = 0;
  BYTE block = 0;
  BYTE item = 0;  // channel for block types 1 to 4
  BYTE piece = 0;
  BYTE link = 0;
  BYTE reserved = 0;
  std::vector<BYTE> payload;
};

// Where a block's record lies in a parameter image and how much of it a whole-block transfer carries.
struct EmuBlockLayout {
  size_t offset = 0;
  size_t stride = 0;
  size_t recordSize = 0;
  size_t transferSize = 0;
  int channels = 0;
};

// False for block types other than 1 to 4.
bool GetBlockLayout(BYTE block, EmuBlockLayout* layout);
// Image offset of a channel's record (the layout must exist).
size_t RecordOffset(const EmuBlockLayout& layout, int channel);

// A complete frame: sync, header, payload, XOR of bytes 4 to 13 + L, end byte.
std::vector<BYTE> EncodeFrame(const EmuFrame& frame);
// Header and payload of a raw frame of at least 16 bytes; length from bytes 12-13, clipped to the data.
EmuFrame DecodeFrame(const std::vector<BYTE>& raw);
// XOR of bytes 4 to length - 3 of a raw frame.
BYTE FrameChecksum(const BYTE* raw, size_t length);
// Payload length field of a raw frame (bytes 12-13, little-endian).
size_t FramePayloadLength(const BYTE* raw);

// The acknowledge or reject of a request: its bytes 5 to 10 echoed, no payload.
EmuFrame MakeAnswer(const EmuFrame& request, BYTE command);
// A data reply echoing preset, block type, item or channel and piece.
EmuFrame MakeData(const EmuFrame& request, std::vector<BYTE> payload);

// "A2 read p=0 b=9 i=4 pc=0 lf=0 L=8" plus the first payload bytes.
std::string DescribeFrame(const EmuFrame& frame);
std::string HexBytes(const BYTE* data, size_t count, size_t maxCount = 48);
std::string CommandName(BYTE command);

}  // namespace emu
