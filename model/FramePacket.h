// The device frame (same layout both ways) and the builders of outgoing frames. Every builder
// takes g_csSend itself; a caller holds it across building and appending. Any thread.
#pragma once

#include "model/SendData.h"
#include "platform/core/WinTypes.h"

#include <memory>

// Frame: sync 89 89 89 EE, command, address, preset, block type, channel or item, piece, link
// flag, 0, 16-bit little-endian payload length L, L payload bytes, XOR of bytes 4 to 13 + L, AA.
inline constexpr int FRAME_SYNC_COUNT = 4;
inline constexpr BYTE FRAME_SYNC = 0x89;
inline constexpr BYTE FRAME_SYNC_LAST = 0xEE;
inline constexpr BYTE FRAME_END = 0xAA;
inline constexpr int FRAME_COMMAND = 4;
inline constexpr int FRAME_ADDRESS = 5;
inline constexpr int FRAME_PRESET = 6;
inline constexpr int FRAME_BLOCK = 7;
inline constexpr int FRAME_CHANNEL = 8;
inline constexpr int FRAME_PIECE = 9;
inline constexpr int FRAME_LINK = 10;
inline constexpr int FRAME_RESERVED = 11;
inline constexpr int FRAME_LENGTH = 12;
inline constexpr int FRAME_HEADER_SIZE = 14;
inline constexpr int FRAME_OVERHEAD = 16;  // header, checksum and end byte
inline constexpr int FRAME_MAX_PAYLOAD = 296;
inline constexpr BYTE DEVICE_ADDRESS = 1;

inline constexpr BYTE CMD_WRITE = 0xA1;
inline constexpr BYTE CMD_READ = 0xA2;
inline constexpr BYTE CMD_ACK = 0x51;
inline constexpr BYTE CMD_REJECT = 0x52;
inline constexpr BYTE CMD_DATA = 0x53;

// BuildItemPacket's block type that asks for the status poll instead of a piece.
inline constexpr int BLOCK_STATUS_POLL = 7;
// Piece byte of a whole-block read request (a read without it recalls a stored preset).
inline constexpr BYTE PIECE_WHOLE_BLOCK = 0x77;
inline constexpr int READ_REQUEST_PAYLOAD = 8;

// System items (block type 9).
inline constexpr int ITEM_PRESET_NAME = 0;
inline constexpr int ITEM_SOURCE_SET = 2;
inline constexpr int ITEM_STATUS = 3;
inline constexpr int ITEM_VERSION = 4;
inline constexpr int ITEM_SYSTEM_DATA = 5;
inline constexpr int ITEM_SPK_TYPE_LOW = 6;
inline constexpr int ITEM_SPK_TYPE_HIGH = 7;
inline constexpr int ITEM_CUR_PRESET = 52;
inline constexpr int ITEM_HEX_APPLY = 54;
inline constexpr int ITEM_HEX_START = 55;
inline constexpr int ITEM_HEX_DATA = 56;
inline constexpr int ITEM_HEX_END = 57;
inline constexpr int ITEM_DSP_REQUEST_INFO = 58;
inline constexpr int ITEM_DSP_DATA = 59;
inline constexpr int ITEM_DSP_DONE = 60;
inline constexpr int ITEM_SOUND_FIELD = 64;
inline constexpr int ITEM_WIFI_RESET = 65;
inline constexpr int ITEM_FACTORY_RESET = 96;
inline constexpr int ITEM_WRITE_BRACKET = 97;
inline constexpr int ITEM_CHANGE_NOTICE = 98;
inline constexpr int ITEM_HANDSHAKE = 0xCC;
inline constexpr int ITEM_FIRMWARE_FIRST = 255;

// The header fields a builder sets (bytes 4 to 10 and the length).
struct FRAME_FIELDS {
  BYTE command = CMD_WRITE;
  BYTE preset = 0;
  BYTE blockType = 0;
  BYTE channel = 0;
  BYTE piece = 0;
  BYTE linkFlag = 0;
  int payloadLength = 0;
};

// XOR of frame bytes 4 to length - 3 (command through the last payload byte).
BYTE FrameChecksum(const BYTE* frame, int length);
// Finishes a frame of `length` bytes in `buffer` from the header and payload in g_byTxFrame.
void FramePacket(BYTE* buffer, int length);
// Builds a frame from the fields and the payload; a null payload sends the shared payload bytes as
// they stand. Null when the payload does not fit. The firmware steps build their frames with it.
std::unique_ptr<CSendData> BuildFrame(const FRAME_FIELDS& fields, const BYTE* payload);

// Single 8-byte piece of the live set (block types 1 to 4), or the status poll (block type 7).
std::unique_ptr<CSendData> BuildItemPacket(int blockType, int channel, int piece);
// Whole block written to `preset`, taken from the live set or from that stored preset.
std::unique_ptr<CSendData> BuildBlockPacket(int preset, int blockType, int channel, BOOL fromLive,
                                            BOOL storedSource);
// Read request of a whole block; with recall set and a stored preset, the processor recalls it.
std::unique_ptr<CSendData> BuildReadRequest(int preset, int blockType, int channel, BOOL recall,
                                            BOOL storedSource);
std::unique_ptr<CSendData> BuildSystemRequest(int item, int preset);
// Write of a system item; null for an item this program never writes.
std::unique_ptr<CSendData> BuildSystemPacket(int item, int preset);

// Whether the frame writes part of the live set as the connect question compares it: a piece or block
// of preset 0, the source set, the system data or the speaker types. Reads, names, brackets, notices
// and stored presets are not.
bool WritesLiveSet(const CSendData& frame);
// Whether the frame writes anything to the processor (a piece, a block or a system item of any preset).
bool IsWrite(const CSendData& frame);
