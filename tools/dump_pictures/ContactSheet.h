// Lays every painted picture out on one labelled contact sheet, with a strip of the look's button
// states in both languages and the channel accents. Called on the tool's main thread.
#pragma once

#include "res/SkinPictures.h"

#include <QImage>

QImage BuildContactSheet(const std::vector<PictureSheetEntry>& sheet);
// The file name of one picture: "bmp_0357.png" or "png_0357.png".
QString PictureFileName(const PictureSheetEntry& entry);
