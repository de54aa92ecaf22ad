// The JSON inside the program's single-preset and whole-machine files, unscrambled, for journeys that
// make a file no window of the program writes (a value beyond its field, a head the user filled in
// elsewhere).
#pragma once

#include "app/PresetFiles.h"
#include "app/preset/JsonPreset.h"
#include "platform/core/AtomicFile.h"

#include <cjson/cJSON.h>

#include <memory>
#include <string>

namespace journey {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

inline JsonPtr ReadPresetJson(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, PRESET_FILE_MAX_ALL)) return JsonPtr(nullptr, cJSON_Delete);
  CJsonPreset::Scramble(bytes);
  return JsonPtr(cJSON_Parse(bytes.c_str()), cJSON_Delete);
}

inline bool WritePresetJson(const std::string& path, const cJSON* root) {
  char* text = cJSON_Print(root);
  std::string bytes(text);
  cJSON_free(text);
  CJsonPreset::Scramble(bytes);
  return AtomicWriteFile(path, bytes);
}

// Byte n of output record i of a group object.
inline cJSON* GroupOutputByte(cJSON* group, int output, size_t n) {
  cJSON* records = cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(group, "output"), "output");
  return cJSON_GetArrayItem(cJSON_GetArrayItem(records, output), static_cast<int>(n));
}

// Byte n of output record i in a single-preset file.
inline cJSON* OutputByte(cJSON* root, int output, size_t n) {
  return GroupOutputByte(cJSON_GetObjectItemCaseSensitive(root, "data"), output, n);
}

// Byte n of output record i of set g in a whole-machine file (0: the live set, 1 to 6: stored presets).
inline cJSON* MachineOutputByte(cJSON* root, int set, int output, size_t n) {
  return GroupOutputByte(cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(root, "data"), set), output, n);
}

// The name of set g in a whole-machine file, written as the program writes names (zeros after it).
inline void SetMachineSetName(cJSON* root, int set, const std::string& name) {
  cJSON* field = cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(root, "data"), set), "group_name");
  for (int k = 0; k < cJSON_GetArraySize(field); ++k) {
    const int byte = k < static_cast<int>(name.size()) ? static_cast<unsigned char>(name[static_cast<size_t>(k)]) : 0;
    cJSON_SetNumberValue(cJSON_GetArrayItem(field, k), byte);
  }
}

// The name of set g in a whole-machine file, up to its first zero byte.
inline std::string MachineSetName(cJSON* root, int set) {
  const cJSON* field =
      cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(root, "data"), set), "group_name");
  std::string name;
  for (int k = 0; k < cJSON_GetArraySize(field); ++k) {
    const int byte = static_cast<int>(cJSON_GetNumberValue(cJSON_GetArrayItem(field, k)));
    if (byte == 0) break;
    name += static_cast<char>(byte);
  }
  return name;
}

// The current preset (byte 0 of item 52) under a whole-machine file's "system" object; -1 when missing.
inline int MachineCurrentPreset(cJSON* root) {
  const cJSON* item = cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(root, "system"), "cur_password_data");
  const cJSON* byte = cJSON_GetArrayItem(item, 0);
  return cJSON_IsNumber(byte) ? static_cast<int>(cJSON_GetNumberValue(byte)) : -1;
}

// Byte n of the system data (item 5) under a file's "system" object: the root holds it in a
// whole-machine file, the "data" object in a single-preset file.
inline cJSON* SystemDataByte(cJSON* holder, int n) {
  return cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(holder, "system"), "system_data"), n);
}

// The 16-bit value of two bytes of a file's output record (low byte first); -1 when either is missing.
inline int Get16(const cJSON* low, const cJSON* high) {
  if (!cJSON_IsNumber(low) || !cJSON_IsNumber(high)) return -1;
  return static_cast<int>(cJSON_GetNumberValue(low)) | static_cast<int>(cJSON_GetNumberValue(high)) << 8;
}

// A 16-bit value written into two bytes of a file's output record.
inline void Set16(cJSON* low, cJSON* high, int value) {
  const int lowByte = value & 0xFF, highByte = value >> 8;
  cJSON_SetNumberValue(low, lowByte);
  cJSON_SetNumberValue(high, highByte);
}

}  // namespace journey
