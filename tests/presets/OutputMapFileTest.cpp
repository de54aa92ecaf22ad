/*
 * Checks the output-map file against globals set to known values. FillPresetGlobals and
 * SetKnownMap run in that order: a base pattern everywhere, then known speaker types and
 * crossovers. BuildOutputMapBytes turns the speaker-type array and each output's crossover record
 * into one fixed 92-byte image. WriteOutputMapFile and ReadOutputMapFile move that image through a
 * temporary folder, and ParseOutputMapBytes must refuse any malformed image without touching a
 * global.
 */
#include "PresetTestSupport.h"

#include "app/preset/OutputMapFile.h"
#include "model/DataDefine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Output i: high-pass 20 + i Hz, Butterworth, slope 2; low-pass 1000 * (i + 1) Hz, Bessel, slope 6.
void SetKnownMap() {
  // The first 12 speaker-type entries get 24 down to 13 and the rest get 0, so both a counting run
  // and a zero tail show up in the file.
  for (int i = 0; i < SYSTEM_SPK_TYPE_SIZE; ++i) g_bySystemSpkType[i] = static_cast<BYTE>(i < 12 ? 24 - i : 0);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    XOVER_RECORD& x = g_OutXover[i];
    // HP frequencies 20 to 27 fit in one byte, so each entry's high frequency byte is expected to
    // be 0.
    x.Put16<XO_HP_FREQ>(20 + i);
    x.Put8<XO_HP_CHAR>(1);
    x.Put8<XO_HP_SLOPE>(2);
    x.Put16<XO_LP_FREQ>(1000 * (i + 1));
    x.Put8<XO_LP_CHAR>(2);
    x.Put8<XO_LP_SLOPE>(6);
  }
}

TEST(OutputMapFile, BytesAreLaidOutAsTheFileFormat) {
  FillPresetGlobals(1);
  SetKnownMap();
  const std::string bytes = BuildOutputMapBytes();
  // The layout is one length byte, 11 magic characters and 16 speaker-type bytes (28 in all), then
  // 8 bytes per output.
  ASSERT_EQ(bytes.size(), 92u);
  EXPECT_EQ(bytes[0], 11);
  EXPECT_EQ(bytes.substr(1, 11), "Narvel0_Map");
  for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<BYTE>(bytes[12 + i]), i < 12 ? 24 - i : 0) << i;
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    const std::string entry = bytes.substr(28 + 8 * i, 8);
    const int lp = 1000 * (i + 1);
    // Frequencies are stored low byte first, and each slope comes before its characteristic, the
    // reverse of the order SetKnownMap writes them in. For output 1: {21, 0, 2, 1, 0xD0, 0x07, 6,
    // 2}, since 2000 = 0x07D0.
    const std::string want = {static_cast<char>(20 + i), 0, 2, 1, static_cast<char>(lp & 0xFF), static_cast<char>(lp >> 8), 6, 2};
    EXPECT_EQ(entry, want) << i;
  }
}

// Only the speaker types and crossovers may come back from the file. Every other field must keep
// its base-2 value, so any extra field the read changes breaks the equality.
TEST(OutputMapFile, FileRoundTripRestoresRolesAndCrossovers) {
  CTempFolder dir;
  FillPresetGlobals(1);
  SetKnownMap();
  const PresetGlobals saved = PresetGlobals::Capture();
  ASSERT_TRUE(WriteOutputMapFile(dir.Path("map.vpsx").c_str()));
  FillPresetGlobals(2);
  PresetGlobals expected = PresetGlobals::Capture();
  std::memcpy(expected.bySystemSpkType, saved.bySystemSpkType, sizeof expected.bySystemSpkType);
  std::memcpy(expected.OutXover, saved.OutXover, sizeof expected.OutXover);
  ASSERT_TRUE(ReadOutputMapFile(dir.Path("map.vpsx").c_str()));
  EXPECT_TRUE(PresetGlobals::Capture() == expected);
}

TEST(OutputMapFile, ShortOrForeignFilesAreRefusedAndChangeNothing) {
  FillPresetGlobals(1);
  SetKnownMap();
  const std::string good = BuildOutputMapBytes();
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string oneCharOff = good;
  // Index 7 lies inside the magic text, which runs from byte 1 to byte 11.
  oneCharOff[7] = '1';
  std::string longerLength = good;
  longerLength[0] = 12;
  // The preset text is scrambled the way preset files are and padded past 92 bytes, so it is
  // refused for its content and not for its size.
  const Case cases[] = {
      {"empty", ""},
      {"91 bytes", good.substr(0, 91)},
      {"magic only", good.substr(0, 12)},
      {"one character of the magic text differs", oneCharOff},
      {"length byte 12", longerLength},
      {"a preset file", ScrambledText("{\n\t\"vrt\":\t{}\n}" + std::string(92, ' '))},
  };
  FillPresetGlobals(2);
  const PresetGlobals before = PresetGlobals::Capture();
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseOutputMapBytes(c.bytes)) << c.name;
    EXPECT_TRUE(PresetGlobals::Capture() == before) << c.name;
  }
  CTempFolder dir;
  // A missing file and a folder that doesn't exist both fail. The check after them shows that the
  // failed calls also leave the globals as they were.
  EXPECT_FALSE(ReadOutputMapFile(dir.Path("none.vpsx").c_str()));
  EXPECT_FALSE(WriteOutputMapFile(dir.Path("no/folder.vpsx").c_str()));
  EXPECT_TRUE(PresetGlobals::Capture() == before);
}

}  // namespace
