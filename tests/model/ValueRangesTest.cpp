#include "model/DataTable.h"
#include "model/ValueRanges.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

namespace {

PRESET_IMAGE DefaultImage() {
  PRESET_IMAGE image{};
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) image.Output[i] = g_DefaultOutput[i % DEFAULT_OUTPUT_COUNT];
  return image;
}

// Each value is read as its field shows it (a delay of 0xFFFF is -1) and moved to the nearer end of its
// range; every other byte stays.
TEST(ValueRanges, ValuesOutsideTheirFieldsAreCountedAndMovedToTheNearerEnd) {
  const PRESET_IMAGE defaults = DefaultImage();
  ASSERT_EQ(CountValuesOutOfRange(defaults), 0) << "the program's own defaults are all in range";
  const struct {
    const char* what;
    size_t at;  // within output 5's record
    bool wide;
    int stored, clamped;
  } cases[] = {
      {"mix level 255", OUT_MIX_B + 2, false, 255, 100},
      {"band frequency 19", BandOffset(0) + BAND_FREQ, true, 19, 20},
      {"band frequency 25000", BandOffset(30) + BAND_FREQ, true, 25000, 20000},
      {"band Q 300", BandOffset(3) + BAND_BW, true, 300, 295},
      {"band gain code 479", BandOffset(9) + BAND_GAIN, true, 479, 480},
      {"band gain code 900", BandOffset(9) + BAND_GAIN, true, 900, 720},
      {"low-pass 0 Hz", OUT_XOVER + XO_LP_FREQ, true, 0, 20},
      {"level 601", OUT_GAIN, true, 601, 600},
      {"delay -1", OUT_DELAY, true, 0xFFFF, 0},
      {"limiter attack 207", OUT_LIM_ATTACK, true, 207, 206},
      {"limiter attack -1", OUT_LIM_ATTACK, true, 0xFFFF, 0},
      {"limiter release 4951", OUT_LIM_RELEASE, true, 4951, 4950},
  };
  for (const auto& c : cases) {
    PRESET_IMAGE image = defaults;
    BYTE* at = image.Output[5].by + c.at;
    c.wide ? PutLE16(at, c.stored) : void(*at = static_cast<BYTE>(c.stored));
    EXPECT_EQ(CountValuesOutOfRange(image), 1) << c.what;
    ClampValuesIntoRange(image);
    EXPECT_EQ(c.wide ? GetLE16(at) : *at, c.clamped) << c.what;
    EXPECT_EQ(CountValuesOutOfRange(image), 0) << c.what;
    std::memcpy(at, defaults.Output[5].by + c.at, c.wide ? 2 : 1);
    EXPECT_EQ(std::memcmp(&image, &defaults, sizeof image), 0) << c.what << ": nothing else changed";
  }
}

// The limiter takes every attack code 0..206 and release 0..4950 the output page and the limiter
// dialog show: a set holding such values is loaded as it is.
TEST(ValueRanges, EveryLimiterValueTheFieldsShowIsInRange) {
  for (const auto& [what, at, value] : std::vector<std::tuple<const char*, size_t, int>>{
           {"attack 0", OUT_LIM_ATTACK, 0},    {"attack 10", OUT_LIM_ATTACK, 10},     {"attack 206", OUT_LIM_ATTACK, 206},
           {"release 0", OUT_LIM_RELEASE, 0}, {"release 4950", OUT_LIM_RELEASE, 4950}}) {
    PRESET_IMAGE image = DefaultImage();
    PutLE16(image.Output[2].by + at, value);
    EXPECT_EQ(CountValuesOutOfRange(image), 0) << what;
    ClampValuesIntoRange(image);
    EXPECT_EQ(GetLE16(image.Output[2].by + at), value) << what;
  }
}

}  // namespace
