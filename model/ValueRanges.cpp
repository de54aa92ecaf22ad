#include "model/ValueRanges.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

constexpr int kBandGainCodeOffset = 400;

// A 16-bit field read as the pages read it: plain, or signed where a page takes it as a signed value.
enum class Sign { Unsigned, Signed };

struct Field16 {
  size_t offset;
  ValueRange range;
  Sign sign;
  int codeOffset = 0;  // what the image adds to the shown value
};

int Read16(const BYTE* at, Sign sign) {
  const int raw = GetLE16(at);
  return sign == Sign::Signed ? static_cast<int16_t>(raw) : raw;
}

// Calls visit with the place of every 16-bit bounded field of an output record.
void ForEachField16(const std::function<void(size_t, const Field16&)>& visit) {
  for (int b = 0; b < EQ_BANDS; ++b) {
    const size_t band = BandOffset(b);
    visit(band, {BAND_FREQ, RANGE_BAND_FREQ, Sign::Unsigned});
    visit(band, {BAND_BW, RANGE_BAND_Q, Sign::Unsigned});
    visit(band, {BAND_GAIN, RANGE_BAND_GAIN, Sign::Unsigned, kBandGainCodeOffset});
  }
  visit(OUT_XOVER, {XO_HP_FREQ, RANGE_XOVER_FREQ, Sign::Unsigned});
  visit(OUT_XOVER, {XO_LP_FREQ, RANGE_XOVER_FREQ, Sign::Unsigned});
  visit(0, {OUT_GAIN, RANGE_OUT_LEVEL, Sign::Signed});
  visit(0, {OUT_DELAY, RANGE_OUT_DELAY, Sign::Signed});
  visit(0, {OUT_LIM_ATTACK, RANGE_LIM_ATTACK, Sign::Signed});
  visit(0, {OUT_LIM_RELEASE, RANGE_LIM_RELEASE, Sign::Signed});
}

bool Inside(int value, const ValueRange& range) { return value >= range.min && value <= range.max; }

// Visits every bounded value of an output record with its value and a setter of a clamped value.
using ValueVisit = std::function<void(int value, const ValueRange& range, const std::function<void(int)>& set)>;

void ForEachValue(OUTPUT_CHANNEL_RECORD& output, const ValueVisit& visit) {
  BYTE* rec = output.by;
  ForEachField16([&](size_t base, const Field16& f) {
    BYTE* at = rec + base + f.offset;
    visit(Read16(at, f.sign) - f.codeOffset, f.range, [&](int v) { PutLE16(at, v + f.codeOffset); });
  });
  for (int k = 0; k < OUT_MIX_SOURCES; ++k) {
    BYTE* at = rec + OUT_MIX_A + k;
    visit(*at, RANGE_MIX_LEVEL, [&](int v) { *at = static_cast<BYTE>(v); });
  }
}

}  // namespace

int CountValuesOutOfRange(const OUTPUT_CHANNEL_RECORD& output) {
  OUTPUT_CHANNEL_RECORD copy = output;  // the visit passes setters; counting never calls them
  int outside = 0;
  ForEachValue(copy, [&](int v, const ValueRange& r, const std::function<void(int)>&) { outside += !Inside(v, r); });
  return outside;
}

void ClampValuesIntoRange(OUTPUT_CHANNEL_RECORD& output) {
  ForEachValue(output, [](int v, const ValueRange& r, const std::function<void(int)>& set) {
    if (!Inside(v, r)) set(std::clamp(v, r.min, r.max));
  });
}

int CountValuesOutOfRange(const PRESET_IMAGE& image) {
  int outside = 0;
  for (const OUTPUT_CHANNEL_RECORD& output : image.Output) outside += CountValuesOutOfRange(output);
  return outside;
}

void ClampValuesIntoRange(PRESET_IMAGE& image) {
  for (OUTPUT_CHANNEL_RECORD& output : image.Output) ClampValuesIntoRange(output);
}
