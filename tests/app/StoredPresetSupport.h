// Helpers of the stored-preset tests: names of stored presets and counts of queued item writes.
#pragma once

#include "ViewLinkFixture.h"

#include <cstring>
#include <string>
#include <vector>

inline void SetStoredName(int n, const char* name) {
  std::memset(g_Preset[n].byName, 0, PRESET_NAME_SIZE);
  std::memcpy(g_Preset[n].byName, name, std::strlen(name));
}

inline std::string NameOf(const BYTE* field) { return FieldToString(field, PRESET_NAME_SIZE).GetString(); }

inline size_t CountItemWrites(const std::vector<QueuedFrame>& frames, int item, int preset) {
  size_t count = 0;
  for (const QueuedFrame& f : frames) count += f.IsItemWrite(item) && f.preset == preset;
  return count;
}
