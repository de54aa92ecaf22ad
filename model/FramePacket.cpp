/*
 * Builds the outgoing device frames. Each builder takes g_csSend, puts its header fields and
 * payload into the shared g_byTxFrame buffer, and BuildFrame copies that buffer into a new
 * CSendData of payload length plus 16 bytes, closing it with an XOR checksum and the end byte. A
 * null payload pointer means the bytes already in the shared payload are sent as they stand, so
 * the block, system and read builders stage or edit their payload there before framing. IsWrite
 * and WritesLiveSet read header bytes back from a finished frame.
 */
#include "model/FramePacket.h"

#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/LinkGroups.h"

#include <algorithm>
#include <cstring>

// Ties TX_FRAME_MAX to the largest frame: 14 header bytes, 296 payload bytes, then the checksum
// and end byte, 312 in all.
static_assert(FRAME_HEADER_SIZE + FRAME_MAX_PAYLOAD + 2 == TX_FRAME_MAX);

namespace {

BYTE* TxPayload() { return g_byTxFrame + FRAME_HEADER_SIZE; }

// Bytes in one record of the block type; 0 for any other type, so BuildItemPacket refuses every
// piece of such a block.
int RecordSize(int blockType) {
  switch (blockType) {
  case BLOCK_MIC: return static_cast<int>(MIC_CHANNEL_RECORD::SIZE);
  case BLOCK_EFFECT: return static_cast<int>(EFFECT_RECORD::SIZE);
  case BLOCK_INPUT: return static_cast<int>(INPUT_CHANNEL_RECORD::SIZE);
  case BLOCK_OUTPUT: return static_cast<int>(OUTPUT_CHANNEL_RECORD::SIZE);
  default: return 0;
  }
}

// The effect block has one record whatever channel is named.
const BYTE* Block(const PRESET_IMAGE& image, int blockType, int channel) {
  return ImageBlock(image, blockType, blockType == BLOCK_EFFECT ? 0 : channel);
}

// The live image whenever fromLive is set, whatever preset is named; otherwise the stored preset,
// or null for an index outside 0 to PRESET_COUNT - 1.
const PRESET_IMAGE* SourceImage(int preset, BOOL fromLive) {
  if (fromLive) return &g_CurImage;
  return preset >= 0 && preset < PRESET_COUNT ? &g_Preset[preset] : nullptr;
}

void WriteHeader(const FRAME_FIELDS& f) {
  g_byTxFrame[0] = g_byTxFrame[1] = g_byTxFrame[2] = FRAME_SYNC;
  g_byTxFrame[3] = FRAME_SYNC_LAST;
  g_byTxFrame[FRAME_COMMAND] = f.command;
  g_byTxFrame[FRAME_ADDRESS] = DEVICE_ADDRESS;
  g_byTxFrame[FRAME_PRESET] = f.preset;
  g_byTxFrame[FRAME_BLOCK] = f.blockType;
  g_byTxFrame[FRAME_CHANNEL] = f.channel;
  g_byTxFrame[FRAME_PIECE] = f.piece;
  g_byTxFrame[FRAME_LINK] = f.linkFlag;
  g_byTxFrame[FRAME_RESERVED] = 0;
  PutLE16(g_byTxFrame + FRAME_LENGTH, f.payloadLength);
}

// Output 0's block from the live set carries the lock marker and password while locked, and a
// cleared marker after an unlock.
void ApplyDataLock(BYTE* block) {
  if (g_nFlag[FLAG_DATA_LOCKED]) {
    block[OUT_NAME] = LOCK_MARK_LOCKED;
    WriteLockPassword(block + OUT_PASSWORD, g_strLockPassword);
  } else if (g_nFlag[FLAG_DATA_UNLOCKED]) {
    block[OUT_NAME] = LOCK_MARK_UNLOCKED;
  }
}

FRAME_FIELDS SystemFields(BYTE command, int item, int preset, int length) {
  FRAME_FIELDS f;
  f.command = command;
  f.preset = static_cast<BYTE>(preset);
  f.blockType = BLOCK_SYSTEM;
  f.channel = static_cast<BYTE>(item);
  f.payloadLength = length;
  return f;
}

// The payload of a system-item write, written into `out`; its length, or -1 for an item not written.
int SystemPayload(int item, int preset, BYTE* out) {
  constexpr int kEight = 8;
  switch (item) {
  case ITEM_PRESET_NAME: {
    // Preset 0 names the live set, so its name is taken from the live image rather than a stored
    // preset.
    const PRESET_IMAGE* image = SourceImage(preset, preset == 0);
    if (!image) return -1;
    // Copies one byte short of the field and puts a zero in its last byte, so the payload always
    // ends in a terminator even if the stored name does not.
    std::memcpy(out, image->byName, PRESET_NAME_SIZE - 1);
    out[PRESET_NAME_SIZE - 1] = 0;
    return PRESET_NAME_SIZE;
  }
  case ITEM_SOURCE_SET: std::memcpy(out, g_byPcSourceSet, kEight); return kEight;
  case ITEM_SYSTEM_DATA: std::memcpy(out, g_bySystemData, kEight); return kEight;
  case ITEM_SPK_TYPE_LOW: std::memcpy(out, g_bySystemSpkType, kEight); return kEight;
  // The speaker types span 16 bytes and go out as two 8-byte items: the low item carries bytes 0
  // to 7, the high item bytes 8 to 15.
  case ITEM_SPK_TYPE_HIGH: std::memcpy(out, g_bySystemSpkType + kEight, kEight); return kEight;
  case ITEM_CUR_PRESET: out[0] = g_byCurPreset[0]; return 1;
  case ITEM_SOUND_FIELD: std::memcpy(out, g_bySoundDelayField, SOUND_DELAY_FIELD_SIZE); return SOUND_DELAY_FIELD_SIZE;
  case ITEM_WIFI_RESET:
  case ITEM_FACTORY_RESET: std::memset(out, 0, kEight); return kEight;
  case ITEM_WRITE_BRACKET: std::memcpy(out, g_byItem97, kEight); return kEight;
  case ITEM_CHANGE_NOTICE:
    std::memset(out, 0, kEight);
    // Only the flag's low byte is sent, in payload byte 0; the other seven bytes stay zero.
    out[0] = static_cast<BYTE>(g_nFlag[FLAG_ITEM98_VALUE] & 0xFF);
    return kEight;
  default: return -1;
  }
}

}  // namespace

// Example: with an 8-byte payload the frame is 24 bytes long, bytes 4 through 21 are XORed, and
// FramePacket stores the result at byte 22.
BYTE FrameChecksum(const BYTE* frame, int length) {
  BYTE x = 0;
  for (int i = FRAME_COMMAND; i <= length - 3; ++i) x ^= frame[i];
  return x;
}

void FramePacket(BYTE* buffer, int length) {
  // The payload length is read back from the header WriteHeader stored, so the header must already
  // be written; length must equal that payload length plus FRAME_OVERHEAD, or the checksum and end
  // byte land in the wrong place.
  const int payloadLength = GetLEU16(g_byTxFrame + FRAME_LENGTH);
  std::memcpy(buffer, g_byTxFrame, FRAME_HEADER_SIZE);
  std::memcpy(buffer + FRAME_HEADER_SIZE, TxPayload(), static_cast<size_t>(payloadLength));
  buffer[length - 2] = FrameChecksum(buffer, length);
  buffer[length - 1] = FRAME_END;
}

std::unique_ptr<CSendData> BuildFrame(const FRAME_FIELDS& fields, const BYTE* payload) {
  // Checked before the lock is taken and before anything is written, so a payload that does not
  // fit leaves the shared buffer untouched.
  if (fields.payloadLength < 0 || fields.payloadLength > FRAME_MAX_PAYLOAD) return nullptr;
  CSingleLock lock(&g_csSend, TRUE);
  auto frame = std::make_unique<CSendData>();
  const int length = fields.payloadLength + FRAME_OVERHEAD;
  auto bytes = std::make_unique<BYTE[]>(static_cast<size_t>(length));
  WriteHeader(fields);
  // memmove because the caller's bytes may overlap the shared payload; when they already are the
  // shared payload, or are null, nothing is moved.
  if (payload && payload != TxPayload()) {
    std::memmove(TxPayload(), payload, static_cast<size_t>(fields.payloadLength));
  }
  FramePacket(bytes.get(), length);
  frame->SetData(std::move(bytes));
  frame->SetLength(length);
  return frame;
}

std::unique_ptr<CSendData> BuildItemPacket(int blockType, int channel, int piece) {
  CSingleLock lock(&g_csSend, TRUE);
  if (blockType == BLOCK_STATUS_POLL) {
    // The poll's payload is whatever the previous frame left in the shared buffer.
    return BuildFrame(SystemFields(CMD_READ, ITEM_STATUS, 0, READ_REQUEST_PAYLOAD), nullptr);
  }
  const BYTE* block = Block(g_CurImage, blockType, channel);
  // Piece p passes only when (p + 1) * PIECE_SIZE is at most the record's size, so the whole piece
  // lies inside the record; a negative piece or a block type with no record is refused.
  if (!block || piece < 0 || (piece + 1) * PIECE_SIZE > RecordSize(blockType)) return nullptr;
  FRAME_FIELDS f;
  f.blockType = static_cast<BYTE>(blockType);
  f.channel = static_cast<BYTE>(channel);
  f.piece = static_cast<BYTE>(piece);
  // The level piece and every output piece from OUT_PIECE_MIX_B on carry link flag 0; the other
  // output pieces carry the channel's link flag.
  const bool linkedPiece = piece != OUT_PIECE_LEVEL && piece < OUT_PIECE_MIX_B;
  f.linkFlag = blockType == BLOCK_OUTPUT && linkedPiece ? OutputLinkFlag(channel) : 0;
  f.payloadLength = PIECE_SIZE;
  return BuildFrame(f, block + piece * PIECE_SIZE);
}

std::unique_ptr<CSendData> BuildBlockPacket(int preset, int blockType, int channel, BOOL fromLive,
                                            BOOL /*storedSource*/) {
  CSingleLock lock(&g_csSend, TRUE);
  // With fromLive the live image is the source, yet the preset is still range-checked and written
  // into the header as the destination.
  const PRESET_IMAGE* image = SourceImage(preset, fromLive);
  const BYTE* block = image ? Block(*image, blockType, channel) : nullptr;
  if (!block || preset < 0 || preset >= PRESET_COUNT) return nullptr;
  FRAME_FIELDS f;
  f.preset = static_cast<BYTE>(preset);
  f.blockType = static_cast<BYTE>(blockType);
  f.channel = static_cast<BYTE>(channel);
  f.linkFlag = blockType == BLOCK_OUTPUT ? OutputLinkFlag(channel) : 0;
  f.payloadLength = BlockTransferSize(blockType);
  // The block is staged in the shared payload, so the lock marker written below changes only the
  // copy that is sent, not the image.
  std::memcpy(TxPayload(), block, static_cast<size_t>(f.payloadLength));
  if (fromLive && (blockType == BLOCK_INPUT || blockType == BLOCK_OUTPUT)) g_bDataChanged = 1;
  if (fromLive && blockType == BLOCK_OUTPUT && channel == 0) ApplyDataLock(TxPayload());
  return BuildFrame(f, nullptr);
}

std::unique_ptr<CSendData> BuildReadRequest(int preset, int blockType, int channel, BOOL recall,
                                            BOOL /*storedSource*/) {
  // The live image is consulted only to check that the block type and channel exist; the request
  // carries no block data.
  if (preset < 0 || preset >= PRESET_COUNT || !Block(g_CurImage, blockType, channel)) return nullptr;
  CSingleLock lock(&g_csSend, TRUE);
  FRAME_FIELDS f;
  f.command = CMD_READ;
  f.preset = static_cast<BYTE>(preset);
  f.blockType = static_cast<BYTE>(blockType);
  f.channel = static_cast<BYTE>(channel);
  // A recall of a stored preset asks with piece 0; every other read asks for the whole block with
  // PIECE_WHOLE_BLOCK.
  f.piece = recall && preset != 0 ? 0 : PIECE_WHOLE_BLOCK;
  f.payloadLength = READ_REQUEST_PAYLOAD;
  std::memset(TxPayload(), 0, READ_REQUEST_PAYLOAD);
  return BuildFrame(f, nullptr);
}

std::unique_ptr<CSendData> BuildSystemRequest(int item, int preset) {
  if (preset < 0 || preset >= PRESET_COUNT) return nullptr;
  CSingleLock lock(&g_csSend, TRUE);
  std::memset(TxPayload(), 0, READ_REQUEST_PAYLOAD);
  return BuildFrame(SystemFields(CMD_READ, item, preset, READ_REQUEST_PAYLOAD), nullptr);
}

std::unique_ptr<CSendData> BuildSystemPacket(int item, int preset) {
  if (preset < 0 || preset >= PRESET_COUNT) return nullptr;
  CSingleLock lock(&g_csSend, TRUE);
  // SystemPayload writes straight into the shared payload and BuildFrame is given null, so those
  // bytes are sent exactly as written.
  const int length = SystemPayload(item, preset, TxPayload());
  if (length < 0) return nullptr;
  return BuildFrame(SystemFields(CMD_WRITE, item, preset, length), nullptr);
}

bool IsWrite(const CSendData& frame) {
  // The length check keeps the read of the command byte inside the frame's data.
  return frame.GetLength() >= FRAME_HEADER_SIZE && frame.GetData()[FRAME_COMMAND] == CMD_WRITE;
}

bool WritesLiveSet(const CSendData& frame) {
  if (!IsWrite(frame)) return false;
  const BYTE* data = frame.GetData();
  if (data[FRAME_PRESET] != 0) return false;
  // Any non-system block of preset 0 counts; among system items, only the four whose data belong
  // to the live set do.
  if (data[FRAME_BLOCK] != BLOCK_SYSTEM) return true;
  switch (data[FRAME_CHANNEL]) {
  case ITEM_SOURCE_SET:
  case ITEM_SYSTEM_DATA:
  case ITEM_SPK_TYPE_LOW:
  case ITEM_SPK_TYPE_HIGH: return true;
  default: return false;
  }
}
