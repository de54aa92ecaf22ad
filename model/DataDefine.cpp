/*
 * Defines the global device data: the live preset image, the stored presets, the crossover
 * records, the system, source, speaker-role, sound-field and current-preset items, the transmit
 * frame buffer and the flag array. Most accessors read or write these under g_csSend. Reads return
 * a byte or a copy taken under the lock, and writes skip indexes that fall outside their item.
 * ImageBlock and BlockTransferSize map a block type and channel to its record in an image and its
 * size. The password helpers convert the fixed-length lock password field to text and back.
 */
#include "model/DataDefine.h"

#include "model/DataTable.h"
#include "model/GlobalData.h"

#include <algorithm>

PRESET_IMAGE g_CurImage;
PRESET_IMAGE g_Preset[PRESET_COUNT];
XOVER_RECORD g_OutXover[OUTPUT_CHANNELS];

BYTE g_byPcSourceSet[PC_SOURCE_SET_SIZE];
BYTE g_bySystemData[SYSTEM_DATA_SIZE];
BYTE g_bySystemSpkType[SYSTEM_SPK_TYPE_SIZE];
BYTE g_byCurPreset[CUR_PRESET_SIZE];
BYTE g_bySoundDelayField[SOUND_DELAY_FIELD_SIZE];
BYTE g_byItem97[ITEM97_SIZE];

namespace {

// Stores each (index, value) pair into its byte of `item` under g_csSend; indexes outside are skipped.
template <size_t N>
void StoreItemBytes(BYTE (&item)[N], std::initializer_list<std::pair<int, BYTE>> bytes) {
  // A single lock covers the whole list, so another thread holding g_csSend sees either none of
  // the pairs or all of them.
  CSingleLock lock(&g_csSend, TRUE);
  for (const auto& [index, value] : bytes)
    if (index >= 0 && static_cast<size_t>(index) < N) item[index] = value;
}

// Stores count bytes from `bytes` into `item` from `first` on under g_csSend; bytes outside are skipped.
template <size_t N>
void StoreItemRange(BYTE (&item)[N], int first, const BYTE* bytes, int count) {
  CSingleLock lock(&g_csSend, TRUE);
  // Each byte is bounds-checked on its own, so a range running past the end is cut short, not
  // refused. With N 16, first 14 and count 4, only bytes[0] and bytes[1] are stored, into 14 and
  // 15. The source must hold count bytes.
  for (int i = 0; i < count; ++i)
    if (first + i >= 0 && static_cast<size_t>(first + i) < N) item[first + i] = bytes[i];
}

// A copy of the whole item taken under g_csSend.
template <size_t N>
std::array<BYTE, N> ItemNow(const BYTE (&item)[N]) {
  std::array<BYTE, N> copy;
  CSingleLock lock(&g_csSend, TRUE);
  // The copy is taken under the lock and returned after the lock is released, so callers work on a
  // consistent snapshot.
  std::memcpy(copy.data(), item, N);
  return copy;
}

template <size_t N>
int ItemByte(const BYTE (&item)[N], int index) {
  // An index out of range yields 0 without taking the lock, so a result of 0 does not prove the
  // byte holds 0.
  if (index < 0 || static_cast<size_t>(index) >= N) return 0;
  CSingleLock lock(&g_csSend, TRUE);
  return item[index];
}

}  // namespace

int SourceSetByte(int index) { return ItemByte(g_byPcSourceSet, index); }

void StoreSourceSet(std::initializer_list<std::pair<int, BYTE>> bytes) { StoreItemBytes(g_byPcSourceSet, bytes); }

void StoreSourceSetByte(int index, BYTE value) { StoreSourceSet({{index, value}}); }

void SetSourceButtonBit(BYTE mask, BOOL on) {
  CSingleLock lock(&g_csSend, TRUE);
  BYTE& b = g_byPcSourceSet[SRC_BUTTON_LAYOUT];
  // The read, modify and write happen under one lock, so concurrent bit changes cannot overwrite
  // each other. For example, mask 0x04 with on set turns 0x01 into 0x05.
  b = static_cast<BYTE>(on ? b | mask : b & ~mask);
}

int SystemByte(int index) { return ItemByte(g_bySystemData, index); }

int MasterLevel() {
  CSingleLock lock(&g_csSend, TRUE);
  // Both bytes of the little-endian level are read under the lock, so a half-written value is
  // never returned.
  return GetLE16(&g_bySystemData[SYS_MASTER_VOLUME]);
}

void StoreMasterLevel(int level, bool unmute) {
  CSingleLock lock(&g_csSend, TRUE);
  PutLE16(&g_bySystemData[SYS_MASTER_VOLUME], level);
  // When unmute is false, the enable byte is left as it was.
  if (unmute) g_bySystemData[SYS_MASTER_ENABLE] = 1;
}

void StoreSystemData(std::initializer_list<std::pair<int, BYTE>> bytes) { StoreItemBytes(g_bySystemData, bytes); }

void StoreSystemByte(int index, BYTE value) { StoreSystemData({{index, value}}); }

void StoreOutputImageByte(int output, size_t offset, BYTE value) {
  if (output < 0 || output >= OUTPUT_CHANNELS || offset >= sizeof g_CurImage.Output[output].by) return;
  CSingleLock lock(&g_csSend, TRUE);
  g_CurImage.Output[output].by[offset] = value;
}

namespace {

static_assert(sizeof(PRESET_IMAGE::byName) == PRESET_NAME_SIZE);

// Index 0 is not a stored preset, so stored presets run from 1 to PRESET_COUNT - 1.
bool IsStoredPreset(int preset) { return preset >= 1 && preset < PRESET_COUNT; }

CString NameText(const PresetNameField& name) { return FieldToString(name.data(), PRESET_NAME_SIZE); }

}  // namespace

PresetNameField StoredPresetName(int preset) {
  // A preset out of range yields a value-initialized field, not an error.
  return IsStoredPreset(preset) ? ItemNow(g_Preset[preset].byName) : PresetNameField{};
}

CString StoredPresetNameText(int preset) { return NameText(StoredPresetName(preset)); }

void SetStoredPresetName(int preset, const BYTE* field) {
  // The field must hold PRESET_NAME_SIZE bytes.
  if (IsStoredPreset(preset)) StoreItemRange(g_Preset[preset].byName, 0, field, PRESET_NAME_SIZE);
}

PresetNameField LiveSetName() { return ItemNow(g_CurImage.byName); }

CString LiveSetNameText() { return NameText(LiveSetName()); }

void SetLiveSetName(const BYTE* field) { StoreItemRange(g_CurImage.byName, 0, field, PRESET_NAME_SIZE); }

int CurrentPreset() { return ItemByte(g_byCurPreset, 0); }

// The preset is cut to one byte.
void SetCurrentPreset(int preset) { StoreItemBytes(g_byCurPreset, {{0, static_cast<BYTE>(preset)}}); }

OUTPUT_CHANNEL_RECORD OutputRecordNow(int output) {
  CSingleLock lock(&g_csSend, TRUE);
  // An output out of range falls back to output 0. The record is returned by value under the lock.
  return g_CurImage.Output[output >= 0 && output < OUTPUT_CHANNELS ? output : 0];
}

SpeakerRoleBytes SpeakerRolesNow() { return ItemNow(g_bySystemSpkType); }

void StoreSpeakerRole(int index, BYTE role) { StoreItemRange(g_bySystemSpkType, index, &role, 1); }

void StoreSpeakerRoles(const BYTE* roles, int count) { StoreItemRange(g_bySystemSpkType, 0, roles, count); }

SoundFieldBytes SoundFieldNow() { return ItemNow(g_bySoundDelayField); }

void StoreSoundFieldByte(int index, BYTE value) { StoreItemRange(g_bySoundDelayField, index, &value, 1); }

void StoreSoundFieldBytes(int first, const BYTE* bytes, int count) {
  StoreItemRange(g_bySoundDelayField, first, bytes, count);
}

void StoreSoundFieldDelay(int output, int value) {
  if (output < 0 || output >= OUTPUT_CHANNELS) return;
  CSingleLock lock(&g_csSend, TRUE);
  // The current-position byte selects one of the per-position tables. The modulo keeps that
  // selection in range. Each output takes two bytes, so position 1 and output 3 write at
  // SOUND_FIELD_TABLE_BYTES + 6.
  const int position = g_bySoundDelayField[SOUND_FIELD_CURRENT] % SOUND_FIELD_POSITIONS;
  PutLE16(&g_bySoundDelayField[position * SOUND_FIELD_TABLE_BYTES + output * 2], value);
}

BYTE g_byTxFrame[TX_FRAME_BUF_SIZE];
std::atomic<int> g_nFlag[FLAG_COUNT];

// The microphone and effect blocks accept only channel 0. Any other type or channel yields null,
// which callers must check.
const BYTE* ImageBlock(const PRESET_IMAGE& image, int blockType, int channel) {
  switch (blockType) {
  case BLOCK_MIC:
    return channel == 0 ? image.Mic.by : nullptr;
  case BLOCK_EFFECT:
    return channel == 0 ? image.Effect.by : nullptr;
  case BLOCK_INPUT:
    return channel >= 0 && channel < INPUT_CHANNELS ? image.Input[channel].by : nullptr;
  case BLOCK_OUTPUT:
    return channel >= 0 && channel < OUTPUT_CHANNELS ? image.Output[channel].by : nullptr;
  default:
    return nullptr;
  }
}

BYTE* ImageBlock(PRESET_IMAGE& image, int blockType, int channel) {
  return const_cast<BYTE*>(ImageBlock(static_cast<const PRESET_IMAGE&>(image), blockType, channel));
}

// An unknown block type yields size 0.
int BlockTransferSize(int blockType) {
  switch (blockType) {
  case BLOCK_MIC:
    return static_cast<int>(MIC_CHANNEL_RECORD::SIZE);
  case BLOCK_EFFECT:
    return EFFECT_TRANSFER_SIZE;
  case BLOCK_INPUT:
    return static_cast<int>(INPUT_CHANNEL_RECORD::SIZE);
  case BLOCK_OUTPUT:
    return static_cast<int>(OUTPUT_CHANNEL_RECORD::SIZE);
  default:
    return 0;
  }
}

CString ReadLockPassword(const BYTE* field) {
  int length = 0;
  while (length < OUT_PASSWORD_LEN && field[length] != 0) ++length;
  return CString(reinterpret_cast<const char*>(field), length);
}

void WriteLockPassword(BYTE* field, const CString& password) {
  // The field is cleared first, so a shorter password leaves zeros behind it. A longer one is cut
  // at OUT_PASSWORD_LEN.
  std::memset(field, 0, OUT_PASSWORD_LEN);
  std::memcpy(field, password.GetString(), static_cast<size_t>(std::min(password.GetLength(), OUT_PASSWORD_LEN)));
}
