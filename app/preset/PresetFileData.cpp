/*
 * Moves the parts of a preset file between the working copy CPresetFileData and the parameter
 * images. Take fills the copy from the live image and g_Preset, and Commit writes it back the same
 * way. Both copy only the name, inputs and outputs of each group plus the five system arrays, and
 * both stop at PRESET_COUNT groups. The static_asserts tie each file array to its global, so
 * copying the global's size never overruns the copy.
 */
#include "app/preset/PresetFileData.h"

#include <cstring>

namespace {

void CopyGroup(PRESET_FILE_GROUP& to, const PRESET_IMAGE& from) {
  std::memcpy(to.byName, from.byName, sizeof to.byName);
  std::memcpy(to.Input, from.Input, sizeof to.Input);
  std::memcpy(to.Output, from.Output, sizeof to.Output);
}

void CopyGroup(PRESET_IMAGE& to, const PRESET_FILE_GROUP& from) {
  std::memcpy(to.byName, from.byName, sizeof to.byName);
  std::memcpy(to.Input, from.Input, sizeof to.Input);
  std::memcpy(to.Output, from.Output, sizeof to.Output);
}

// Applies op(file copy, global array, size) to each of the five system arrays.
template <class System, class Op>
void ForEachSystemArray(System& sys, Op op) {
  // The size passed is always the global's; the static_asserts below make it equal to the file
  // array's.
  op(sys.byCurPreset, g_byCurPreset, sizeof g_byCurPreset);
  op(sys.byPcSourceSet, g_byPcSourceSet, sizeof g_byPcSourceSet);
  op(sys.bySoundDelayField, g_bySoundDelayField, sizeof g_bySoundDelayField);
  op(sys.bySystemData, g_bySystemData, sizeof g_bySystemData);
  op(sys.bySystemSpkType, g_bySystemSpkType, sizeof g_bySystemSpkType);
}

static_assert(sizeof(PRESET_FILE_SYSTEM::byCurPreset) == sizeof g_byCurPreset);
static_assert(sizeof(PRESET_FILE_SYSTEM::byPcSourceSet) == sizeof g_byPcSourceSet);
static_assert(sizeof(PRESET_FILE_SYSTEM::bySoundDelayField) == sizeof g_bySoundDelayField);
static_assert(sizeof(PRESET_FILE_SYSTEM::bySystemData) == sizeof g_bySystemData);
static_assert(sizeof(PRESET_FILE_SYSTEM::bySystemSpkType) == sizeof g_bySystemSpkType);

}  // namespace

// Group 0 maps to g_CurImage, so g_Preset[0] is never reached through this function.
PRESET_IMAGE& PresetFileImage(int nGroup) { return nGroup == 0 ? g_CurImage : g_Preset[nGroup]; }

void CPresetFileData::Take(int nGroups, const PRESET_IMAGE& live) {
  // Group 0 comes from live rather than PresetFileImage(0), so a caller can take a live set other
  // than g_CurImage. A zero or negative nGroups copies no group but still copies the system
  // arrays.
  for (int n = 0; n < nGroups && n < PRESET_COUNT; ++n) CopyGroup(Group[n], n == 0 ? live : PresetFileImage(n));
  ForEachSystemArray(System, [](BYTE* copy, const BYTE* global, size_t size) {
    std::memcpy(copy, global, size);
  });
}

void CPresetFileData::Commit(int nGroups) const {
  // Unlike Take, group 0 always goes to g_CurImage.
  for (int n = 0; n < nGroups && n < PRESET_COUNT; ++n) CopyGroup(PresetFileImage(n), Group[n]);
  ForEachSystemArray(System, [](const BYTE* copy, BYTE* global, size_t size) {
    std::memcpy(global, copy, size);
  });
}
