// Dialog units to pixels through the template font's base units, from one fixed table so every
// machine lays out alike (96 dots per inch). Any thread.
#pragma once

#include "platform/core/AfxGeometry.h"

struct DialogBaseUnits {
  int cx = 6;   // average width of "A".."Z" and "a".."z" in pixels
  int cy = 14;  // cell height in pixels
};

// Base units of a template font (face, size in points).
DialogBaseUnits BaseUnitsForFont(const char* face, int pointSize);
// Converts a rectangle in dialog units to pixels: x * cx / 4 and y * cy / 8, rounded half away from zero.
CRect DialogUnitsToPixels(const RECT& units, const DialogBaseUnits& base);
