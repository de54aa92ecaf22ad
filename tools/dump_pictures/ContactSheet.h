// Lays the painted pictures out on labelled contact sheets a reviewer can open: one or more sheets
// per resource area, none larger than kSheetMaxWidth x kSheetMaxHeight, each picture captioned with
// its type, id, size, language, role and states; a first sheet shows the look's button states in
// both languages and the channel accents. Called on the tool's main thread.
#pragma once

#include "res/SkinPictures.h"

#include <QImage>
#include <QString>
#include <vector>

inline constexpr int kSheetMaxWidth = 1600;
inline constexpr int kSheetMaxHeight = 2000;

struct ContactSheet {
  QString name;                        // "look", "shared", or "<area>_<n>" from 1
  QImage image;
  std::vector<const PictureSheetEntry*> pictures;  // the pictures on it, in their order
};

// The look's sheet, the sheets of the pictures no area owns ("shared"), then each area's sheets.
std::vector<ContactSheet> BuildContactSheets();
// The file name of one picture: "bmp_0357.png" or "png_0357.png".
QString PictureFileName(const PictureSheetEntry& entry);
