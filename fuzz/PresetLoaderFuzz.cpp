// Feeds arbitrary bytes to the preset-file loaders and the output-map reader under the sanitizers.
// A refused input must leave every image, system array, the lock flag and the head texts as they were.
//
// Byte 0 picks the reader (bits 0-1: single, whole machine, output map), whether the rest is plain
// text to be scrambled first (bit 2), and whether the rest patches a valid file (bit 3: triples of a
// 16-bit offset and a byte written over a file this program saved), so short runs reach deep checks.
#include "app/preset/JsonPreset.h"
#include "app/preset/OutputMapFile.h"
#include "model/DataDefine.h"
#include "platform/core/AtomicFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

CJsonPreset g_preset;
std::string g_validText[2];

template <class T>
void AppendBytes(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Every byte a load may change.
std::string LoadTargets() {
  std::string bytes;
  AppendBytes(bytes, g_CurImage);
  AppendBytes(bytes, g_Preset);
  AppendBytes(bytes, g_byPcSourceSet);
  AppendBytes(bytes, g_bySystemData);
  AppendBytes(bytes, g_bySystemSpkType);
  AppendBytes(bytes, g_byCurPreset);
  AppendBytes(bytes, g_bySoundDelayField);
  AppendBytes(bytes, g_OutXover);
  AppendBytes(bytes, g_nFlag[FLAG_DATA_LOCKED]);
  return bytes;
}

std::string SavedText(bool bAll, const std::string& folder) {
  const std::string path = folder + (bAll ? "/all.vpax" : "/one.vpsx");
  std::string bytes;
  if (!(bAll ? g_preset.SaveAll(path.c_str()) : g_preset.SaveSingle(path.c_str())) || !ReadWholeFile(path, bytes, PRESET_FILE_MAX_ALL)) {
    std::abort();
  }
  CJsonPreset::Scramble(bytes);
  return bytes;
}

std::string Patched(std::string text, const uint8_t* data, size_t size) {
  for (size_t i = 0; i + 3 <= size; i += 3) {
    const size_t offset = (data[i] | (data[i + 1] << 8)) % text.size();
    text[offset] = static_cast<char>(data[i + 2]);
  }
  return text;
}

BOOL LoadWith(int nReader, const std::string& bytes) {
  switch (nReader) {
  case 0:
    return g_preset.LoadSingleBytes(bytes);
  case 1:
    return g_preset.LoadAllBytes(bytes);
  default:
    return ParseOutputMapBytes(bytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char tmpl[] = "/tmp/tavro-fuzz-XXXXXX";
  if (!::mkdtemp(tmpl)) std::abort();
  for (int n = 0; n < PRESET_COUNT; ++n) std::memcpy(g_Preset[n].byName, "Stored", 6);
  g_validText[0] = SavedText(false, tmpl);
  g_validText[1] = SavedText(true, tmpl);
  std::filesystem::remove_all(tmpl);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int mode = data[0];
  const int nReader = (mode & 3) == 3 ? 2 : mode & 3;
  std::string bytes;
  if ((mode & 8) && nReader < 2) {
    bytes = Patched(g_validText[nReader], data + 1, size - 1);
    CJsonPreset::Scramble(bytes);
  } else {
    bytes.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    if (mode & 4) CJsonPreset::Scramble(bytes);
  }

  const std::string before = LoadTargets();
  const PRESET_FILE_HEAD head = g_preset.Head();
  if (!LoadWith(nReader, bytes) && (LoadTargets() != before || !(g_preset.Head() == head))) {
    std::fprintf(stderr, "a refused input changed the images, arrays or head texts\n");
    std::abort();
  }
  return 0;
}
