// Working copies of what a preset file carries: the name, input and output records of the live set
// and the stored presets, and the five system arrays. Loads fill a copy and commit it whole, so a
// refused file changes nothing. User-interface thread; the caller holds g_csSend around Take and Commit.
#pragma once

#include "model/DataDefine.h"

#include <cstddef>
#include <span>

// The part of one parameter set that a preset file holds.
struct PRESET_FILE_GROUP {
  BYTE byName[PRESET_NAME_SIZE];
  INPUT_CHANNEL_RECORD Input[INPUT_CHANNELS];
  OUTPUT_CHANNEL_RECORD Output[OUTPUT_CHANNELS];
};

// The system arrays a preset file holds.
struct PRESET_FILE_SYSTEM {
  BYTE byCurPreset[CUR_PRESET_SIZE];
  BYTE byPcSourceSet[PC_SOURCE_SET_SIZE];
  BYTE bySoundDelayField[SOUND_DELAY_FIELD_SIZE];
  BYTE bySystemData[SYSTEM_DATA_SIZE];
  BYTE bySystemSpkType[SYSTEM_SPK_TYPE_SIZE];
};

// Group 0 is the live set, groups 1 to 6 the stored presets.
struct CPresetFileData {
  PRESET_FILE_GROUP Group[PRESET_COUNT];
  PRESET_FILE_SYSTEM System;

  // Copies groups 0 to nGroups - 1 and the system arrays out of the images, group 0 from live.
  void Take(int nGroups, const PRESET_IMAGE& live = g_CurImage);
  // Copies them back into the images; nothing else of an image changes.
  void Commit(int nGroups) const;
};

// The parameter set a group number names: the live image for 0, a stored preset otherwise.
PRESET_IMAGE& PresetFileImage(int nGroup);
