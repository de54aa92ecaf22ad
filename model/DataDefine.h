// Byte layout of the parameter image and its records, the in-memory images, the system-item
// arrays, the shared flag table and the frame header buffer. Plain data: the image carries no lock
// of its own; frames are cut from it only while g_csSend is held (any thread, under that rule).
#pragma once

#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <utility>

// Multi-byte fields are 16-bit little-endian. Loaders read them sign-extended.
inline int GetLE16(const BYTE* p) {
  return static_cast<SHORT>(static_cast<WORD>(p[0] | (p[1] << 8)));
}
inline int GetLEU16(const BYTE* p) { return p[0] | (p[1] << 8); }
inline void PutLE16(BYTE* p, int value) {
  p[0] = static_cast<BYTE>(value & 0xFF);
  p[1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

inline constexpr int PIECE_SIZE = 8;

// A record of N bytes with field access by offset. Template accessors check the offset at compile
// time; the runtime ones ignore a write and read 0 outside the record.
template <size_t N>
struct ByteRecord {
  static constexpr size_t SIZE = N;
  static constexpr int PIECES = static_cast<int>(N / PIECE_SIZE);

  BYTE by[N];

  template <size_t Off> int Get16() const {
    static_assert(Off + 2 <= N, "field outside the record");
    return GetLE16(by + Off);
  }
  template <size_t Off> void Put16(int value) {
    static_assert(Off + 2 <= N, "field outside the record");
    PutLE16(by + Off, value);
  }
  template <size_t Off> BYTE Get8() const {
    static_assert(Off < N, "field outside the record");
    return by[Off];
  }
  template <size_t Off> void Put8(BYTE value) {
    static_assert(Off < N, "field outside the record");
    by[Off] = value;
  }

  int Get16At(size_t off) const { return off + 2 <= N ? GetLE16(by + off) : 0; }
  void Put16At(size_t off, int value) {
    if (off + 2 <= N) PutLE16(by + off, value);
  }

  // Piece n of the record (8 bytes), or null when the record has no such piece.
  BYTE* Piece(int n) { return n >= 0 && n < PIECES ? by + n * PIECE_SIZE : nullptr; }
  const BYTE* Piece(int n) const { return n >= 0 && n < PIECES ? by + n * PIECE_SIZE : nullptr; }

  // Copies a sub-record (a band or crossover) out of or into the record at a byte offset.
  template <class R> R ReadAt(size_t off) const {
    R rec{};
    if (off + sizeof(R) <= N) std::memcpy(rec.by, by + off, sizeof(R));
    return rec;
  }
  template <class R> void WriteAt(size_t off, const R& rec) {
    if (off + sizeof(R) <= N) std::memcpy(by + off, rec.by, sizeof(R));
  }
};

// One equaliser band.
struct EQ_BAND_RECORD : ByteRecord<8> {};
inline constexpr size_t BAND_FREQ = 0;   // 16-bit Hz, the transmitted frequency
inline constexpr size_t BAND_GAIN = 2;   // 16-bit gain index + 400; 600 = 0 dB and bypass
inline constexpr size_t BAND_BW = 4;     // 16-bit bandwidth index 0 to 295
inline constexpr size_t BAND_SLOPE = 6;  // slope code
inline constexpr size_t BAND_TYPE = 7;   // 0 peaking, 1 low shelf, 2 high shelf, 3 high-pass, 4 low-pass
inline constexpr int BAND_GAIN_BYPASS = 600;

// The crossover of one channel: high-pass and low-pass.
struct XOVER_RECORD : ByteRecord<8> {};
inline constexpr size_t XO_HP_FREQ = 0;
inline constexpr size_t XO_HP_CHAR = 2;  // 0 Linkwitz-Riley, 1 Butterworth, 2 Bessel
inline constexpr size_t XO_HP_SLOPE = 3; // 0..6 = 12..48 dB/oct, 7 off, 10 = 6 dB/oct
inline constexpr size_t XO_LP_FREQ = 4;
inline constexpr size_t XO_LP_CHAR = 6;
inline constexpr size_t XO_LP_SLOPE = 7;
inline constexpr BYTE XO_SLOPE_OFF = 7;

inline constexpr int EQ_BANDS = 31;
inline constexpr int MIC_EQ_BANDS = 9;
inline constexpr int EFFECT_BAND_SLOTS = 8;

// Offset of band or piece n within a record.
constexpr size_t BandOffset(int band) { return static_cast<size_t>(band) * PIECE_SIZE; }

// Output channel, block type 4.
struct OUTPUT_CHANNEL_RECORD : ByteRecord<296> {};
inline constexpr size_t OUT_ON = 248;
inline constexpr size_t OUT_POLARITY = 249;
inline constexpr size_t OUT_GAIN = 250;      // 16-bit, dB = v * 0.1 - 60; 0 while muted
inline constexpr size_t OUT_DELAY = 252;     // 16-bit, steps of 1/48 ms, 0 to 960
inline constexpr size_t OUT_EQ_MODE = 254;   // 0 P.EQ, 1 G.EQ
inline constexpr size_t OUT_ROLE = 255;      // speaker role code
inline constexpr size_t OUT_XOVER = 256;
inline constexpr size_t OUT_MIX_A = 264;     // mix levels of sources 1 to 8
inline constexpr size_t OUT_MIX_B = 272;     // mix levels of sources 9 to 16
inline constexpr size_t OUT_LIM_THRESHOLD = 280;
inline constexpr size_t OUT_LIM_ATTACK = 282;
inline constexpr size_t OUT_LIM_RELEASE = 284;
inline constexpr size_t OUT_LIM_ZERO = 286;
inline constexpr size_t OUT_LINK_GROUP = 287;
inline constexpr size_t OUT_NAME = 288;      // piece 36: name and lock field
inline constexpr size_t OUT_LOCK_MARK = 289; // '!' locked, ' ' unlocked, 0 default
inline constexpr size_t OUT_PASSWORD = 290;  // six password characters (output 0)
inline constexpr int OUT_PASSWORD_LEN = 6;
// The password field of output record 0 (six GB2312 bytes): read up to the first zero byte and not
// trimmed, so any blank is part of it; written as the text's first six bytes, zero-filled.
CString ReadLockPassword(const BYTE* field);
void WriteLockPassword(BYTE* field, const CString& password);
inline constexpr int OUT_MIX_SOURCES = 16;
inline constexpr int OUT_PIECE_LEVEL = 31;
inline constexpr int OUT_PIECE_XOVER = 32;
inline constexpr int OUT_PIECE_MIX_A = 33;
inline constexpr int OUT_PIECE_MIX_B = 34;
inline constexpr int OUT_PIECE_LIMITER = 35;
inline constexpr int OUT_PIECE_NAME = 36;
// The limiter dialog shows a release this much above the stored value.
inline constexpr int LIMITER_RELEASE_SHOWN = 50;
inline constexpr BYTE LOCK_MARK_LOCKED = 0x21;
inline constexpr BYTE LOCK_MARK_UNLOCKED = 0x20;

// Input channel, block type 3.
struct INPUT_CHANNEL_RECORD : ByteRecord<288> {};
inline constexpr size_t IN_ZERO = 248;
inline constexpr size_t IN_POLARITY = 249;
inline constexpr size_t IN_EQ_MODE = 250;
inline constexpr size_t IN_ON = 251;
inline constexpr size_t IN_DELAY = 252;
inline constexpr size_t IN_GAIN = 254;       // 16-bit gain code; 0 while muted
inline constexpr size_t IN_XOVER = 256;
inline constexpr size_t IN_NOISE_GATE = 264; // 0 off, else dBu = v - 120
inline constexpr size_t IN_LEVEL = 272;      // 16-bit, shown as v * 0.1 - 30
inline constexpr size_t IN_LEVEL_B = 274;
inline constexpr size_t IN_LEVEL_C = 275;
inline constexpr size_t IN_NAME = 280;       // at most 7 characters, zero-filled
inline constexpr int IN_PIECE_LEVEL = 31;
inline constexpr int IN_PIECE_XOVER = 32;
inline constexpr int IN_PIECE_GATE = 33;
inline constexpr int IN_PIECE_LEVEL2 = 34;
inline constexpr int IN_PIECE_NAME = 35;

// Microphone channel, block type 1, channel 0.
struct MIC_CHANNEL_RECORD : ByteRecord<112> {};
inline constexpr size_t MIC_LEVEL_ON = 72;   // 0 = off
inline constexpr size_t MIC_POLARITY = 73;
inline constexpr size_t MIC_EQ_MODE = 74;
inline constexpr size_t MIC_ON = 75;
inline constexpr size_t MIC_DELAY = 76;
inline constexpr size_t MIC_GAIN = 78;
inline constexpr size_t MIC_XOVER = 80;
inline constexpr size_t MIC_NOISE_GATE = 88;
inline constexpr size_t MIC_LEVEL = 96;
inline constexpr size_t MIC_LEVEL_B = 98;
inline constexpr size_t MIC_LEVEL_C = 99;
inline constexpr size_t MIC_NAME = 104;
inline constexpr int MIC_PIECE_LEVEL = 9;
inline constexpr int MIC_PIECE_XOVER = 10;
inline constexpr int MIC_PIECE_GATE = 11;
inline constexpr int MIC_PIECE_LEVEL2 = 12;
inline constexpr int MIC_PIECE_NAME = 13;

// Effect block, block type 2; a whole-block transfer carries only its first 96 bytes.
struct EFFECT_RECORD : ByteRecord<152> {};
inline constexpr size_t EFF_XOVER = 120;
inline constexpr size_t EFF_GROUP_A = 128;
inline constexpr size_t EFF_A1 = 128;
inline constexpr size_t EFF_A2 = 129;
inline constexpr size_t EFF_A5 = 130;
inline constexpr size_t EFF_A3 = 131;
inline constexpr size_t EFF_A4 = 134;
inline constexpr size_t EFF_GROUP_B = 136;
inline constexpr size_t EFF_B2 = 136;
inline constexpr size_t EFF_B3 = 137;
inline constexpr size_t EFF_B4 = 138;
inline constexpr size_t EFF_B5 = 139;
inline constexpr size_t EFF_B1 = 140;
inline constexpr size_t EFF_B6 = 143;
inline constexpr size_t EFF_NAME = 144;
inline constexpr int EFFECT_TRANSFER_SIZE = 96;

inline constexpr int INPUT_CHANNELS = 4;
inline constexpr int OUTPUT_CHANNELS = 8;

// One complete parameter set as the processor stores it.
struct PRESET_IMAGE {
  BYTE byName[16];
  BYTE byReserved[16];
  EFFECT_RECORD Effect;
  MIC_CHANNEL_RECORD Mic;
  INPUT_CHANNEL_RECORD Input[INPUT_CHANNELS];
  OUTPUT_CHANNEL_RECORD Output[OUTPUT_CHANNELS];

  BYTE* Bytes() { return byName; }
  const BYTE* Bytes() const { return byName; }
};

inline constexpr size_t IMAGE_SIZE = 3816;
inline constexpr size_t IMG_NAME = 0;
inline constexpr size_t IMG_EFFECT = 32;
inline constexpr size_t IMG_MIC = 184;
inline constexpr size_t IMG_INPUT = 296;
inline constexpr size_t IMG_OUTPUT = 1448;
inline constexpr int PRESET_NAME_SIZE = 16;

static_assert(sizeof(EQ_BAND_RECORD) == 8 && sizeof(XOVER_RECORD) == 8);
static_assert(sizeof(EFFECT_RECORD) == 152 && sizeof(MIC_CHANNEL_RECORD) == 112);
static_assert(sizeof(INPUT_CHANNEL_RECORD) == 288 && sizeof(OUTPUT_CHANNEL_RECORD) == 296);
static_assert(OUTPUT_CHANNEL_RECORD::PIECES == 37 && INPUT_CHANNEL_RECORD::PIECES == 36);
static_assert(MIC_CHANNEL_RECORD::PIECES == 14 && EFFECT_RECORD::PIECES == 19);
static_assert(sizeof(PRESET_IMAGE) == IMAGE_SIZE);
static_assert(offsetof(PRESET_IMAGE, byReserved) == 16);
static_assert(offsetof(PRESET_IMAGE, Effect) == IMG_EFFECT);
static_assert(offsetof(PRESET_IMAGE, Mic) == IMG_MIC);
static_assert(offsetof(PRESET_IMAGE, Input) == IMG_INPUT);
static_assert(offsetof(PRESET_IMAGE, Output) == IMG_OUTPUT);
static_assert(OUT_XOVER == BandOffset(OUT_PIECE_XOVER) && OUT_NAME == BandOffset(OUT_PIECE_NAME));
static_assert(IN_NAME == BandOffset(IN_PIECE_NAME) && MIC_NAME == BandOffset(MIC_PIECE_NAME));
static_assert(BandOffset(EQ_BANDS) == OUT_ON && BandOffset(MIC_EQ_BANDS) == MIC_LEVEL_ON);

// Block types of the processor.
inline constexpr int BLOCK_MIC = 1;
inline constexpr int BLOCK_EFFECT = 2;
inline constexpr int BLOCK_INPUT = 3;
inline constexpr int BLOCK_OUTPUT = 4;
inline constexpr int BLOCK_SYSTEM = 9;

// The record of a block within an image, or null when type or channel names none.
BYTE* ImageBlock(PRESET_IMAGE& image, int blockType, int channel);
const BYTE* ImageBlock(const PRESET_IMAGE& image, int blockType, int channel);
// Bytes of a whole-block transfer of that type (96 for the effect block); 0 for an unknown type.
int BlockTransferSize(int blockType);

inline constexpr int PRESET_COUNT = 7;  // entry 0 unused, 1 to 6 the stored presets

extern PRESET_IMAGE g_CurImage;
extern PRESET_IMAGE g_Preset[PRESET_COUNT];
extern XOVER_RECORD g_OutXover[OUTPUT_CHANNELS];

// System-item arrays: one per processor system item.
inline constexpr int PC_SOURCE_SET_SIZE = 8;
inline constexpr int SYSTEM_DATA_SIZE = 8;
inline constexpr int SYSTEM_SPK_TYPE_SIZE = 16;
inline constexpr int CUR_PRESET_SIZE = 8;
inline constexpr int SOUND_DELAY_FIELD_SIZE = 66;
inline constexpr int ITEM97_SIZE = 8;

extern BYTE g_byPcSourceSet[PC_SOURCE_SET_SIZE];        // item 2
extern BYTE g_bySystemData[SYSTEM_DATA_SIZE];           // item 5
extern BYTE g_bySystemSpkType[SYSTEM_SPK_TYPE_SIZE];    // items 6 and 7
extern BYTE g_byCurPreset[CUR_PRESET_SIZE];             // item 52
extern BYTE g_bySoundDelayField[SOUND_DELAY_FIELD_SIZE]; // item 64
extern BYTE g_byItem97[ITEM97_SIZE];                    // item 97

// Bytes of g_byPcSourceSet and g_bySystemData.
inline constexpr int SRC_INPUT = 0;
inline constexpr int SRC_LAYOUT = 1;
inline constexpr int SRC_BUTTON_LAYOUT = 2;
inline constexpr int SRC_OPTION = 3;
inline constexpr int SRC_ALT = 4;          // fallback source; 6 and 255 mean none

// Item 2 is read on the link worker under g_csSend to build its frame and stored there by a read-back,
// so the interface thread reads and writes it only through these, which take g_csSend: a frame holds
// every byte of one edit or none of them, and the view never reads a byte half stored.
// The input source (byte 0) and the input layout variant (byte 1) are kept in item 2 alone, so the frame
// of item 2 and every page see one value.
int SourceSetByte(int index);
// Stores each (index, value) pair into its byte as one edit; indexes outside the item are skipped.
void StoreSourceSet(std::initializer_list<std::pair<int, BYTE>> bytes);
void StoreSourceSetByte(int index, BYTE value);
inline int InputSource() { return SourceSetByte(SRC_INPUT); }
inline void SetInputSource(int source) { StoreSourceSetByte(SRC_INPUT, static_cast<BYTE>(source)); }
inline int InputLayout() { return SourceSetByte(SRC_LAYOUT); }
inline void SetInputLayout(int layout) { StoreSourceSetByte(SRC_LAYOUT, static_cast<BYTE>(layout)); }
// Byte 2, the source-button layout: bit 1 the processor has the S/PDIF input, bit 0 the Bluetooth one.
inline constexpr BYTE SRC_HAS_SPDIF = 0x02;
inline constexpr BYTE SRC_HAS_PHONE = 0x01;
inline int SourceButtonLayout() { return SourceSetByte(SRC_BUTTON_LAYOUT); }
inline int SourceButtonSpdif() { return SourceButtonLayout() >> 1; }
// Sets or clears the bits of `mask` in byte 2, read and written in one hold.
void SetSourceButtonBit(BYTE mask, BOOL on);
inline void SetSourceButtonSpdif(BOOL on) { SetSourceButtonBit(SRC_HAS_SPDIF, on); }
inline void SetSourceButtonPhone(BOOL on) { SetSourceButtonBit(SRC_HAS_PHONE, on); }
inline constexpr int SYS_MASTER_VOLUME = 0; // 16-bit
inline constexpr int SYS_NOISE_THRESHOLD = 3;
inline constexpr int SYS_MANUAL_SOURCE_OFF = 4;
inline constexpr int SYS_MASTER_ENABLE = 6;

// Item 5 is read on the link worker under g_csSend to build its frame, so the interface thread writes
// it only through these, which take g_csSend: a frame holds every byte of one edit or none of them.
// One byte of item 5 as stored.
int SystemByte(int index);
// The master level, bytes 0 and 1 as a signed 16-bit value.
int MasterLevel();
// Stores the master level; with unmute the master is switched on in the same step.
void StoreMasterLevel(int level, bool unmute);
// Stores each (index, value) pair into its byte as one edit; indexes outside the item are skipped.
void StoreSystemData(std::initializer_list<std::pair<int, BYTE>> bytes);
void StoreSystemByte(int index, BYTE value);

// One byte of an output's record in the live image, which the link worker packs and sends: stored
// under g_csSend. An output or offset outside the record is skipped.
void StoreOutputImageByte(int output, size_t offset, BYTE value);

// The presets' names (the first 16 bytes of each image) and the current preset (byte 0 of item 52).
// The link worker stores them from the processor's replies and reads them into its frames, and its
// scheduler renames the live set "Custom" and clears the current preset, all under g_csSend; so the
// interface thread reads and writes them only through these, which take g_csSend, and a step that
// reads or writes several of them holds g_csSend across the calls. A stored preset outside 1 to 6
// reads as an empty name and takes nothing.
using PresetNameField = std::array<BYTE, PRESET_NAME_SIZE>;
// The live set's name and the stored preset it is (0 for none), taken or put back as one.
struct LiveSetNaming {
  PresetNameField name{};
  int preset = 0;
};
PresetNameField StoredPresetName(int preset);
// The name as the windows show it: up to its first zero byte, trimmed.
CString StoredPresetNameText(int preset);
void SetStoredPresetName(int preset, const BYTE* field);
PresetNameField LiveSetName();
CString LiveSetNameText();
void SetLiveSetName(const BYTE* field);
// The stored preset the live set is, 0 for none.
int CurrentPreset();
void SetCurrentPreset(int preset);

// A copy of an output's record in the live image, taken under g_csSend: the link worker packs pieces
// into it and a read-back stores it. An output outside 0 to 7 gives output 0's.
OUTPUT_CHANNEL_RECORD OutputRecordNow(int output);

// Items 6 and 7, the speaker role of each output (bytes 0 to 7, item 6) and of the slots past them
// (bytes 8 to 15, item 7). A read-back stores them on the link worker under g_csSend, so the interface
// thread reads and writes them only through these, which take g_csSend: a view never reads a role half
// stored, and a read-back never lands inside a load of several roles. A caller that holds g_csSend
// makes several of these one edit.
using SpeakerRoleBytes = std::array<BYTE, SYSTEM_SPK_TYPE_SIZE>;
SpeakerRoleBytes SpeakerRolesNow();
void StoreSpeakerRole(int index, BYTE role);
// Stores roles[0] to roles[count - 1] into bytes 0 to count - 1 as one edit; bytes past the item are skipped.
void StoreSpeakerRoles(const BYTE* roles, int count);

// Item 64, the listening positions: four tables of eight 16-bit output delays (16 bytes each), the
// current position (byte 64) and the position a mode file last loaded (byte 65). Stored by the link
// worker under g_csSend like items 6 and 7, and so read and written by the interface thread only
// through these.
inline constexpr int SOUND_FIELD_POSITIONS = 4;
inline constexpr int SOUND_FIELD_TABLE_BYTES = 16;
inline constexpr int SOUND_FIELD_CURRENT = 64;
inline constexpr int SOUND_FIELD_LOADED = 65;
static_assert(SOUND_FIELD_POSITIONS * SOUND_FIELD_TABLE_BYTES == SOUND_FIELD_CURRENT &&
              SOUND_FIELD_TABLE_BYTES == 2 * OUTPUT_CHANNELS && SOUND_FIELD_LOADED < SOUND_DELAY_FIELD_SIZE);
using SoundFieldBytes = std::array<BYTE, SOUND_DELAY_FIELD_SIZE>;
SoundFieldBytes SoundFieldNow();
void StoreSoundFieldByte(int index, BYTE value);
// Stores count bytes from `bytes` from byte `first` on as one edit; bytes past the item are skipped.
void StoreSoundFieldBytes(int first, const BYTE* bytes, int count);
// The output's delay in the table of the current position (byte 64, modulo the four positions), found
// and written in one hold.
void StoreSoundFieldDelay(int output, int value);

// The frame buffer: header under construction plus payload. The largest frame is 312 bytes
// (14 header, 296 payload, checksum, end byte); start-up also writes 0xAA into byte 315.
inline constexpr int TX_FRAME_MAX = 312;
inline constexpr int TX_FRAME_END_BYTE = 315;
inline constexpr int TX_FRAME_BUF_SIZE = 316;
static_assert(TX_FRAME_MAX <= TX_FRAME_BUF_SIZE && TX_FRAME_END_BYTE < TX_FRAME_BUF_SIZE);
extern BYTE g_byTxFrame[TX_FRAME_BUF_SIZE];

// The shared flag table, addressed only through the FLAG_ names below. Entries are read and written
// by the user-interface thread and the link worker.
inline constexpr int FLAG_COUNT = 40;
extern std::atomic<int> g_nFlag[FLAG_COUNT];

inline constexpr int FLAG_HAS_MCU_IMAGE = 12;
inline constexpr int FLAG_HAS_DSP_IMAGE = 13;
inline constexpr int FLAG_UPDATE_RUNNING = 14;
inline constexpr int FLAG_HANDSHAKE_WAIT = 15;
inline constexpr int FLAG_POLL_STOP = 16;
inline constexpr int FLAG_UPDATE_MODE = 17;
inline constexpr int FLAG_LINK_UNCHANGED = 18;
inline constexpr int FLAG_SERIAL_FRAME = 22;
inline constexpr int FLAG_MODE_DIRTY = 23;
inline constexpr int FLAG_ITEM5_DIRTY = 24;
inline constexpr int FLAG_ITEM2_DIRTY = 25;
// A group was founded by an output strip and no output has left a group since.
inline constexpr int FLAG_GROUP_FOUNDED = 27;
inline constexpr int FLAG_LOCK_FROM_BUTTON = 28;
inline constexpr int FLAG_DATA_LOCKED = 29;
inline constexpr int FLAG_DATA_UNLOCKED = 30;
inline constexpr int FLAG_PRESET_PANEL = 34;
inline constexpr int FLAG_ROLES_CHANGED = 35;
inline constexpr int FLAG_ITEM98_VALUE = 36;
inline constexpr int FLAG_SRC_COLOUR = 39;
