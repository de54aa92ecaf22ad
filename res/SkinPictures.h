// The painter of every numbered picture: a sheet of each id with its type, size, language, role and
// states, the code that paints it, and a cache by id and type (bitmap and PNG ids overlap).
// User-interface thread only (the cache is not locked).
#pragma once

#include "platform/gui/Resources.h"
#include "res/SkinLook.h"

#include <QImage>
#include <vector>

struct PictureSheetEntry {
  UINT id;
  PictureType type;
  int width;
  int height;
  const char* language;  // "zh", "en" or "-" for both
  const char* role;
  const char* states;
  QImage (*paint)(const PictureSheetEntry& entry);
};

// The language a sheet entry is painted in ("zh" Chinese, else English).
SkinLook::Language PictureLanguage(const PictureSheetEntry& entry);
// A picture of the entry's size filled with the panel's bottom colour, to paint on.
QImage PictureCanvas(const PictureSheetEntry& entry);
// The gain slider's channel with its ticks, at the entry's size.
QImage PaintSliderTrackPicture(const PictureSheetEntry& entry);

// Every picture painted so far, in id order.
const std::vector<PictureSheetEntry>& PictureSheet();
// Pictures up to this many pixels stay in the cache; larger ones (page backgrounds) are painted
// for each load and belong to the caller alone.
inline constexpr long long kLargestCachedPixels = 256 * 256;
// The picture from the cache, painted on first use; a null image for an unknown id or type.
QImage LoadSkinPicture(UINT id, PictureType type);
// Empties the cache (the next load paints again).
void ClearSkinPictureCache();
// How often pictures were painted since start, for tests of the cache.
int SkinPicturePaintCount();
