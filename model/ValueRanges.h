// The ranges of the output values the pages show in bounded fields, and a check of a parameter image
// against them: a set read from a file is brought into these ranges before it is shown or sent, so the
// processor never holds a value the pages cannot show. Callers hold the frame lock or run before the set
// is handed to the link.
#pragma once

#include "model/DataDefine.h"

struct ValueRange {
  int min;
  int max;
};

inline constexpr ValueRange RANGE_BAND_FREQ{20, 20000};
inline constexpr ValueRange RANGE_BAND_Q{0, 295};
inline constexpr ValueRange RANGE_BAND_GAIN{80, 320};  // gain index; the image holds index + 400
inline constexpr ValueRange RANGE_XOVER_FREQ{20, 20000};
inline constexpr ValueRange RANGE_OUT_LEVEL{0, 600};
inline constexpr ValueRange RANGE_OUT_DELAY{0, 960};
inline constexpr ValueRange RANGE_LIM_ATTACK{20, 200};
inline constexpr ValueRange RANGE_LIM_RELEASE{20, 20000};
inline constexpr ValueRange RANGE_MIX_LEVEL{0, 100};

// The number of values of the image's eight outputs outside their ranges.
int CountValuesOutOfRange(const PRESET_IMAGE& image);
// Moves every value of the image's outputs that is outside its range to the nearer end of the range.
void ClampValuesIntoRange(PRESET_IMAGE& image);
