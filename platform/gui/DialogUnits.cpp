/*
 * Resolves the base units of a template font, from a fixed table when face and size both match and
 * otherwise by measuring the font, and scales dialog-unit rectangles to pixels with them.
 */
#include "platform/gui/DialogUnits.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

struct FixedUnits {
  const char* face;
  int pointSize;
  DialogBaseUnits units;
};

// The template fonts of the program, fixed so layouts never depend on the installed font's hinting.
constexpr FixedUnits kTable[] = {
    {"Arial", 7, {5, 12}},
    {"Arial", 8, {6, 14}},
    {"Arial", 9, {7, 15}},
    {"Arial", 10, {7, 16}},
    {"MS Shell Dlg", 8, {6, 13}},
    {"MS Sans Serif", 8, {6, 13}},
    {"宋体", 9, {6, 12}},
};

// Multiplies in 64 bits, then divides rounding half away from zero: 7*6/4 gives (42+2)/4 = 11, and
// -7*6/4 gives (-42-2)/4 = -11.
int MulDivRound(int a, int b, int c) {
  const long long n = static_cast<long long>(a) * b;
  return static_cast<int>(n >= 0 ? (n + c / 2) / c : (n - c / 2) / c);
}

DialogBaseUnits Measured(const char* face, int pointSize) {
  QFont font(QString::fromUtf8(face));
  // Points become pixels at 96 dots per inch, rounded: 8 points gives (768+36)/72 = 11.
  font.setPixelSize((pointSize * 96 + 36) / 72);
  const QFontMetricsF fm(font);
  const double avg = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
  return DialogBaseUnits{static_cast<int>(std::lround(avg)), static_cast<int>(std::ceil(fm.ascent() + fm.descent()))};
}

}  // namespace

DialogBaseUnits BaseUnitsForFont(const char* face, int pointSize) {
  for (const FixedUnits& f : kTable)
    if (strcasecmp(f.face, face ? face : "") == 0 && f.pointSize == pointSize) return f.units;
  return Measured(face ? face : "Arial", pointSize);
}

CRect DialogUnitsToPixels(const RECT& units, const DialogBaseUnits& base) {
  return CRect(MulDivRound(units.left, base.cx, 4), MulDivRound(units.top, base.cy, 8),
               MulDivRound(units.right, base.cx, 4), MulDivRound(units.bottom, base.cy, 8));
}
