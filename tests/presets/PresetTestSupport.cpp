/*
 * Implements the preset test helpers. Capture copies every global a preset or output-map load may
 * change, and operator== compares those copies byte for byte. FillPresetGlobals gives each array
 * its own repeatable pattern, so a value moved to the wrong place or left unrestored shows up as a
 * mismatch. CTempFolder keeps file tests in a new folder of their own. ReadPresetText and
 * ScrambledText both use the same CJsonPreset::Scramble call, one on file bytes and one on plain
 * text.
 */
#include "PresetTestSupport.h"

#include "model/GlobalData.h"
#include "platform/core/AtomicFile.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

// The salt keeps arrays apart, and base 1 against base 2 shifts every byte by 37. The i >> 8 term
// moves each later run of 256 bytes up by one, so the pattern does not repeat exactly every 256
// bytes. Example: base 1, salt 0 gives 37, 44, 51, and so on.
void Fill(BYTE* bytes, size_t size, int base, int salt) {
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<BYTE>((base * 37 + salt * 101 + i * 7 + (i >> 8)) & 0xFF);
}

// Sets each output's lock-marker byte back to 0, whatever the fill pattern put there, as the
// header promises.
void ClearLockMarkers(PRESET_IMAGE& image) {
  for (auto& output : image.Output) output.by[OUT_LOCK_MARK] = 0;
}

}  // namespace

PresetGlobals PresetGlobals::Capture() {
  PresetGlobals g;
  g.Cur = g_CurImage;
  std::memcpy(g.Preset, g_Preset, sizeof g.Preset);
  std::memcpy(g.byPcSourceSet, g_byPcSourceSet, sizeof g.byPcSourceSet);
  std::memcpy(g.bySystemData, g_bySystemData, sizeof g.bySystemData);
  std::memcpy(g.bySystemSpkType, g_bySystemSpkType, sizeof g.bySystemSpkType);
  std::memcpy(g.byCurPreset, g_byCurPreset, sizeof g.byCurPreset);
  std::memcpy(g.bySoundDelayField, g_bySoundDelayField, sizeof g.bySoundDelayField);
  std::memcpy(g.OutXover, g_OutXover, sizeof g.OutXover);
  // Only the data-locked flag is taken from g_nFlag. Other flags a load changes would go
  // unnoticed.
  g.nDataLocked = g_nFlag[FLAG_DATA_LOCKED];
  return g;
}

bool PresetGlobals::operator==(const PresetGlobals& o) const {
  // Each member is compared with memcmp over its full size; nDataLocked is compared by value.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  return same(Cur, o.Cur) && same(Preset, o.Preset) && same(byPcSourceSet, o.byPcSourceSet) &&
         same(bySystemData, o.bySystemData) && same(bySystemSpkType, o.bySystemSpkType) &&
         same(byCurPreset, o.byCurPreset) && same(bySoundDelayField, o.bySoundDelayField) &&
         same(OutXover, o.OutXover) && nDataLocked == o.nDataLocked;
}

void FillPresetGlobals(int base) {
  Fill(g_CurImage.Bytes(), sizeof g_CurImage, base, 0);
  ClearLockMarkers(g_CurImage);
  // Presets get salts 1 to PRESET_COUNT, the current image gets 0, the system arrays 10 to 14, and
  // the crossovers 20 and up.
  for (int n = 0; n < PRESET_COUNT; ++n) {
    Fill(g_Preset[n].Bytes(), sizeof g_Preset[n], base, n + 1);
    ClearLockMarkers(g_Preset[n]);
  }
  Fill(g_byPcSourceSet, sizeof g_byPcSourceSet, base, 10);
  Fill(g_bySystemData, sizeof g_bySystemData, base, 11);
  Fill(g_bySystemSpkType, sizeof g_bySystemSpkType, base, 12);
  Fill(g_byCurPreset, sizeof g_byCurPreset, base, 13);
  Fill(g_bySoundDelayField, sizeof g_bySoundDelayField, base, 14);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) Fill(g_OutXover[i].by, sizeof g_OutXover[i].by, base, 20 + i);
  g_nFlag[FLAG_DATA_LOCKED] = 0;
}

CTempFolder::CTempFolder() {
  char tmpl[] = "/tmp/tavro-presets-XXXXXX";
  // mkdtemp replaces the XXXXXX in place. Throwing on failure keeps a test from going on with an
  // empty folder path.
  if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
  m_dir = tmpl;
}

CTempFolder::~CTempFolder() { std::filesystem::remove_all(m_dir); }

std::string ReadPresetText(const std::string& path) {
  std::string bytes;
  // Returns an empty string whenever ReadWholeFile fails with the PRESET_FILE_MAX_ALL limit.
  if (!ReadWholeFile(path, bytes, PRESET_FILE_MAX_ALL)) return {};
  CJsonPreset::Scramble(bytes);
  return bytes;
}

std::string ScrambledText(std::string text) {
  CJsonPreset::Scramble(text);
  return text;
}
