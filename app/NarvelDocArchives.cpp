#include "app/NarvelDoc.h"

#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"

#include <array>
#include <cstring>
#include <vector>

const CString g_strAllPresetsArchiveText = "Narvel0_ALLFile_2.0";
const CString g_strPresetArchiveText = "Narvel0_File_2.0";
const CString g_strModeArchiveText = "Mode_File";

namespace {

// Where these archives put the data-lock marker and the first six password bytes in the live image.
constexpr size_t kLockMarkByte = 1736;
constexpr size_t kLockPasswordByte = 1738;
constexpr BYTE kLockedMark = '!';
constexpr int kStoredPresets = 6;
constexpr int kSystemBytes = 31;

using SystemBytes = std::array<BYTE, kSystemBytes>;

SystemBytes CollectSystemBytes() {
  SystemBytes b{};
  b[0] = static_cast<BYTE>(InputSource());
  b[1] = g_bySystemData[2];
  b[2] = g_bySystemData[0];
  b[3] = g_bySystemData[1];
  b[4] = static_cast<BYTE>(InputLayout());
  b[5] = g_bySystemData[3];
  b[6] = static_cast<BYTE>(InputSource());
  std::memcpy(&b[7], &g_byPcSourceSet[3], 5);
  std::memcpy(&b[12], &g_bySystemData[4], 3);
  const SpeakerRoleBytes roles = SpeakerRolesNow();
  std::memcpy(&b[15], roles.data(), roles.size());
  return b;
}

// In the order of the file, so the second input-source byte wins. The caller holds g_csSend, so the
// bytes are one edit.
void ApplySystemBytes(const SystemBytes& b) {
  SetInputSource(b[0]);
  g_bySystemData[2] = b[1];
  g_bySystemData[0] = b[2];
  g_bySystemData[1] = b[3];
  SetInputLayout(b[4]);
  g_bySystemData[3] = b[5];
  SetInputSource(b[6]);
  std::memcpy(&g_byPcSourceSet[3], &b[7], 5);
  std::memcpy(&g_bySystemData[4], &b[12], 3);
  StoreSpeakerRoles(&b[15], SYSTEM_SPK_TYPE_SIZE);
}

BOOL ReadHeader(CArchive& ar, const CString& expected) {
  CString text;
  ar >> text;
  return !ar.IsFailed() && text == expected;
}

}  // namespace

void CNarvelDoc::PackWithLockBytes() {
  m_ktvData.PackAll();
  BYTE* image = g_CurImage.Bytes();
  if (g_nFlag[FLAG_DATA_LOCKED]) {
    image[kLockMarkByte] = kLockedMark;
    WriteLockPassword(image + kLockPasswordByte, g_strLockPassword);
  } else {
    image[kLockMarkByte] = ' ';
  }
}

void CNarvelDoc::LoadLiveSet(const BYTE* image) {
  std::memcpy(g_CurImage.Bytes(), image, IMAGE_SIZE);
  g_nFlag[FLAG_DATA_LOCKED] = g_CurImage.Bytes()[kLockMarkByte] != ' ' ? 1 : 0;
}

// The source-button layout decides which loaded sources the processor cannot play: those give way to
// the source in use before the load.
void CNarvelDoc::CorrectInputSource(int before) {
  const int source = InputSource();
  switch (SourceButtonLayout()) {
    case 0: if (source == 0 || source == 2) SetInputSource(before); break;
    case 1: if (source == 0) SetInputSource(before); break;
    case 2: if (source == 2) SetInputSource(before); break;
    default: break;
  }
}

BOOL CNarvelDoc::SerializeAllPresets(CArchive& ar) {
  CSingleLock lock(&g_csSend, TRUE);
  if (ar.IsStoring()) {
    ar << g_strAllPresetsArchiveText;
    for (int p = 1; p <= kStoredPresets; ++p) ar.Write(g_Preset[p].Bytes(), IMAGE_SIZE);
    PackWithLockBytes();
    ar.Write(g_CurImage.Bytes(), IMAGE_SIZE);
    const SystemBytes system = CollectSystemBytes();
    ar.Write(system.data(), system.size());
    return TRUE;
  }
  if (!ReadHeader(ar, g_strAllPresetsArchiveText)) return FALSE;
  // Everything is read before anything is changed, so a short archive leaves the images as they were.
  std::vector<BYTE> presets(kStoredPresets * IMAGE_SIZE);
  ar.Read(presets.data(), presets.size());
  std::array<BYTE, IMAGE_SIZE> live{};
  ar.Read(live.data(), live.size());
  SystemBytes system{};
  ar.Read(system.data(), system.size());
  if (ar.IsFailed()) return FALSE;
  for (int p = 1; p <= kStoredPresets; ++p)
    std::memcpy(g_Preset[p].Bytes(), &presets[(p - 1) * IMAGE_SIZE], IMAGE_SIZE);
  const int before = InputSource();
  LoadLiveSet(live.data());
  ApplySystemBytes(system);
  m_ktvData.LoadFromBlock(&g_CurImage, -1);
  CorrectInputSource(before);
  return TRUE;
}

BOOL CNarvelDoc::SerializePreset(CArchive& ar) {
  CSingleLock lock(&g_csSend, TRUE);
  if (ar.IsStoring()) {
    ar << g_strPresetArchiveText;
    PackWithLockBytes();
    ar.Write(g_CurImage.Bytes(), IMAGE_SIZE);
    return TRUE;
  }
  if (!ReadHeader(ar, g_strPresetArchiveText)) return FALSE;
  std::array<BYTE, IMAGE_SIZE> live{};
  ar.Read(live.data(), live.size());
  if (ar.IsFailed()) return FALSE;
  LoadLiveSet(live.data());
  EnforceTweeterHighPass();
  m_ktvData.LoadFromBlock(&g_CurImage, -1);
  return TRUE;
}

// The current position and its table are taken in one hold; a load stores the position and its table
// as one edit.
BOOL CNarvelDoc::SerializeMode(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_strModeArchiveText;
    const SoundFieldBytes field = SoundFieldNow();
    const BYTE position = field[SOUND_FIELD_CURRENT];
    ar.Write(&position, 1);
    ar.Write(&field[SOUND_FIELD_TABLE_BYTES * (position % SOUND_FIELD_POSITIONS)], SOUND_FIELD_TABLE_BYTES);
    return TRUE;
  }
  if (!ReadHeader(ar, g_strModeArchiveText)) return FALSE;
  BYTE position = 0;
  BYTE table[SOUND_FIELD_TABLE_BYTES];
  ar >> position;
  ar.Read(table, sizeof table);
  // A position past the four tables would address bytes beyond the sound-field item.
  if (ar.IsFailed() || position >= SOUND_FIELD_POSITIONS) return FALSE;
  CSingleLock lock(&g_csSend, TRUE);
  StoreSoundFieldByte(SOUND_FIELD_LOADED, position);
  StoreSoundFieldBytes(SOUND_FIELD_TABLE_BYTES * position, table, SOUND_FIELD_TABLE_BYTES);
  return TRUE;
}
