#include "model/DataTable.h"
#include "model/ValueRanges.h"

#include <gtest/gtest.h>

#include <cstring>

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
      {"limiter attack 10", OUT_LIM_ATTACK, true, 10, 20},
      {"limiter release 30000", OUT_LIM_RELEASE, true, 30000, 20000},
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

}  // namespace
