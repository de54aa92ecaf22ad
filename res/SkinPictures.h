// The painter of every numbered picture: a sheet of each id with its type, size, language, role and
// states, the code that paints it, and a cache by id and type (bitmap and PNG ids overlap).
// User-interface thread only (the cache is not locked).
#pragma once

#include "platform/gui/Resources.h"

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

// Every picture painted so far, in id order.
const std::vector<PictureSheetEntry>& PictureSheet();
// The picture from the cache, painted on first use; a null image for an unknown id or type.
QImage LoadSkinPicture(UINT id, PictureType type);
// Empties the cache (the next load paints again).
void ClearSkinPictureCache();
// How often pictures were painted since start, for tests of the cache.
int SkinPicturePaintCount();
