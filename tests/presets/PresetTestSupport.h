// Helpers of the preset-file tests: known image contents, a whole copy of every image and array the
// preset files touch for before/after comparison, a temporary folder, and file text access.
#pragma once

#include "app/preset/JsonPreset.h"
#include "model/DataDefine.h"

#include <cstring>
#include <string>

// Everything a preset or output-map load may change.
struct PresetGlobals {
  PRESET_IMAGE Cur;
  PRESET_IMAGE Preset[PRESET_COUNT];
  BYTE byPcSourceSet[PC_SOURCE_SET_SIZE];
  BYTE bySystemData[SYSTEM_DATA_SIZE];
  BYTE bySystemSpkType[SYSTEM_SPK_TYPE_SIZE];
  BYTE byCurPreset[CUR_PRESET_SIZE];
  BYTE bySoundDelayField[SOUND_DELAY_FIELD_SIZE];
  XOVER_RECORD OutXover[OUTPUT_CHANNELS];
  INT_PTR nDataLocked;

  static PresetGlobals Capture();
  bool operator==(const PresetGlobals& other) const;
};

// Fills every image, system array and crossover entry with a pattern of the base; no lock marker set.
void FillPresetGlobals(int base);

// A fresh folder under /tmp, removed with the object.
class CTempFolder {
public:
  CTempFolder();
  ~CTempFolder();
  std::string Path(const char* name) const { return m_dir + "/" + name; }

private:
  std::string m_dir;
};

// The unscrambled text of a preset file.
std::string ReadPresetText(const std::string& path);
// Scrambles a text into preset-file bytes.
std::string ScrambledText(std::string text);
