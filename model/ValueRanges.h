// The raw ranges of every value the pages and dialogs show in bounded fields (their spins, fields and
// sliders take them from here and nowhere else), and a check of a parameter image against the output
// ranges: a set read from a file is brought into these ranges before it is shown or sent, so the
// processor never holds a value the pages cannot show. Callers hold the frame lock or run before the set
// is handed to the link.
#pragma once

#include "model/DataDefine.h"

struct ValueRange {
  int min;
  int max;
};

// Values of an output record (and of an input channel's bands).
inline constexpr ValueRange RANGE_BAND_FREQ{20, 20000};
inline constexpr ValueRange RANGE_BAND_Q{0, 295};
inline constexpr ValueRange RANGE_BAND_GAIN{80, 320};  // gain index; the image holds index + 400
inline constexpr ValueRange RANGE_XOVER_FREQ{20, 20000};
inline constexpr ValueRange RANGE_OUT_LEVEL{0, 600};
inline constexpr ValueRange RANGE_OUT_DELAY{0, 960};
// The limiter attack codes and releases an output can hold; the limiter dialog shows a release
// LIMITER_RELEASE_SHOWN above the stored value (50..5000 ms).
inline constexpr ValueRange RANGE_LIM_ATTACK{0, 206};
inline constexpr ValueRange RANGE_LIM_RELEASE{0, 4950};
inline constexpr ValueRange RANGE_MIX_LEVEL{0, 100};
inline constexpr ValueRange RANGE_LIM_RELEASE_SHOWN{RANGE_LIM_RELEASE.min + LIMITER_RELEASE_SHOWN,
                                                    RANGE_LIM_RELEASE.max + LIMITER_RELEASE_SHOWN};

// Values of the other fields: the limiter dialog's thresholds and ratio, an input channel's level,
// and the system bytes (master level, noise gates, the input-source bytes 5 to 7, system byte 2).
inline constexpr ValueRange RANGE_LIM_LEVEL{0, 420};
inline constexpr ValueRange RANGE_COMP_THRESHOLD{0, 360};
inline constexpr ValueRange RANGE_COMP_RATIO{1, 191};
inline constexpr ValueRange RANGE_IN_LEVEL{0, 600};
inline constexpr ValueRange RANGE_MASTER_LEVEL{0, 66};
inline constexpr ValueRange RANGE_NOISE_THRESHOLD{0, 80};  // the advanced settings dialog's gate
inline constexpr ValueRange RANGE_SYSTEM_GATE{0, 100};     // the gate of the limiter and network dialogs
inline constexpr ValueRange RANGE_SOURCE_LEVEL{0, 120};
inline constexpr ValueRange RANGE_SOURCE_TIME{2, 30};
inline constexpr ValueRange RANGE_SYSTEM_TIME{0, 100};
inline constexpr ValueRange RANGE_MODULE_PORT{1, 65535};

// The number of values of an output record, or of the image's eight outputs, outside their ranges.
int CountValuesOutOfRange(const OUTPUT_CHANNEL_RECORD& output);
int CountValuesOutOfRange(const PRESET_IMAGE& image);
// Moves every value of the output record (of the image's outputs) that is outside its range to the
// nearer end of the range.
void ClampValuesIntoRange(OUTPUT_CHANNEL_RECORD& output);
void ClampValuesIntoRange(PRESET_IMAGE& image);
