/*
 * Checks that the preset records keep fixed byte offsets and sizes, that 16-bit accessors store
 * little-endian and load sign-extended, and that runtime-offset accessors and block lookup refuse
 * positions outside a record or channel range. It also checks the shared helpers for number text,
 * delay text, comm-flag clearing and initial global values.
 */
#include "model/DataDefine.h"
#include "model/GlobalData.h"

#include <gtest/gtest.h>

namespace {

struct OffsetCase {
  const char* field;
  size_t actual;
  size_t expected;
};

TEST(Records, FieldOffsetsMatchTheProcessorLayout) {
  const OffsetCase cases[] = {
      {"image effect", offsetof(PRESET_IMAGE, Effect), 32},
      {"image mic", offsetof(PRESET_IMAGE, Mic), 184},
      {"image input 0", offsetof(PRESET_IMAGE, Input), 296},
      {"image output 0", offsetof(PRESET_IMAGE, Output), 1448},
      {"input stride", sizeof(INPUT_CHANNEL_RECORD), 288},
      {"output stride", sizeof(OUTPUT_CHANNEL_RECORD), 296},
      {"output on", OUT_ON, 248},
      {"output gain", OUT_GAIN, 250},
      {"output delay", OUT_DELAY, 252},
      {"output role", OUT_ROLE, 255},
      {"output xover", OUT_XOVER, 256},
      {"output mix B", OUT_MIX_B, 272},
      {"output limiter", OUT_LIM_THRESHOLD, 280},
      {"output link group", OUT_LINK_GROUP, 287},
      {"output lock mark", OUT_LOCK_MARK, 289},
      {"output password", OUT_PASSWORD, 290},
      {"input gain", IN_GAIN, 254},
      {"input gate", IN_NOISE_GATE, 264},
      {"input name", IN_NAME, 280},
      {"mic xover", MIC_XOVER, 80},
      {"mic name", MIC_NAME, 104},
      {"effect xover", EFF_XOVER, 120},
      {"effect name", EFF_NAME, 144},
  };
  // Each mismatch is reported with its field label, so one run shows every wrong offset rather
  // than stopping at the first.
  for (const OffsetCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;
  EXPECT_EQ(sizeof(g_CurImage), 3816u);
  // The eighth output record starts at 1448 + 7*296 = 3520, and 3520 + 296 = 3816 equals the image
  // size, so the output array runs to the image's end.
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&g_CurImage.Output[7]) - g_CurImage.Bytes(), 1448 + 7 * 296);
}

TEST(Records, SixteenBitFieldsAreLittleEndianAndLoadSignExtended) {
  OUTPUT_CHANNEL_RECORD rec{};
  // 600 is 0x0258, so its low byte 0x58 is stored first, at offset 250.
  rec.Put16<OUT_GAIN>(600);
  EXPECT_EQ(rec.by[250], 0x58);
  EXPECT_EQ(rec.by[251], 0x02);
  EXPECT_EQ(rec.Get16<OUT_GAIN>(), 600);
  // Raw 0xFFFF bytes read as -1 through Get16 but as 65535 through GetLEU16.
  rec.by[252] = 0xFF;
  rec.by[253] = 0xFF;
  EXPECT_EQ(rec.Get16<OUT_DELAY>(), -1);
  EXPECT_EQ(GetLEU16(rec.by + OUT_DELAY), 0xFFFF);
}

TEST(Records, RuntimeAccessOutsideARecordNeitherReadsNorWrites) {
  PRESET_IMAGE image{};
  OUTPUT_CHANNEL_RECORD& out = image.Output[0];
  // Piece 36 starts at 36*8 = 288 and is the last one starting inside the 296-byte record.
  EXPECT_EQ(out.Piece(36), out.by + 288);
  EXPECT_EQ(out.Piece(37), nullptr);
  EXPECT_EQ(out.Piece(-1), nullptr);
  // A 2-byte write at 295 would cross into Output[1]. The checks show nothing is written and a
  // read there yields 0.
  out.Put16At(295, 0x1234);
  EXPECT_EQ(image.Output[1].by[0], 0);
  EXPECT_EQ(out.Get16At(295), 0);
  // An 8-byte record at 292 would also cross the 296 boundary, so it must be dropped too.
  out.WriteAt(292, XOVER_RECORD{{1, 2, 3, 4, 5, 6, 7, 8}});
  EXPECT_EQ(image.Output[1].by[0], 0);
}

TEST(Records, ImageBlockFindsRecordsAndRefusesUnknownChannels) {
  PRESET_IMAGE& image = g_Preset[3];
  EXPECT_EQ(ImageBlock(image, BLOCK_MIC, 0), image.Bytes() + 184);
  EXPECT_EQ(ImageBlock(image, BLOCK_EFFECT, 0), image.Bytes() + 32);
  EXPECT_EQ(ImageBlock(image, BLOCK_INPUT, 3), image.Bytes() + 296 + 3 * 288);
  EXPECT_EQ(ImageBlock(image, BLOCK_OUTPUT, 7), image.Bytes() + 1448 + 7 * 296);
  // Input channels stop at 3 and output channels at 7. Negative channels, a mic index above 0 and
  // the system block all give null.
  EXPECT_EQ(ImageBlock(image, BLOCK_INPUT, 4), nullptr);
  EXPECT_EQ(ImageBlock(image, BLOCK_OUTPUT, 8), nullptr);
  EXPECT_EQ(ImageBlock(image, BLOCK_OUTPUT, -1), nullptr);
  EXPECT_EQ(ImageBlock(image, BLOCK_MIC, 1), nullptr);
  EXPECT_EQ(ImageBlock(image, BLOCK_SYSTEM, 0), nullptr);
  EXPECT_EQ(BlockTransferSize(BLOCK_EFFECT), 96);
  EXPECT_EQ(BlockTransferSize(BLOCK_MIC), 112);
  EXPECT_EQ(BlockTransferSize(BLOCK_INPUT), 288);
  EXPECT_EQ(BlockTransferSize(BLOCK_OUTPUT), 296);
  EXPECT_EQ(BlockTransferSize(BLOCK_SYSTEM), 0);
}

TEST(SharedGlobals, IntToTextPadsOnlyHexToFourDigits) {
  struct Case {
    int value;
    int radix;
    const char* text;
  };
  const Case cases[] = {
      {10, 16, "000A"}, {255, 16, "00FF"}, {0xABCDE, 16, "ABCDE"}, {300, 10, "300"},
      {5, 2, "101"},    {-5, 10, "-5"},    {0, 16, "0000"},         {7, 1, ""},
  };
  // Hex is zero-padded to four digits, but longer values keep every digit. Other radixes are
  // unpadded, and radix 1 gives an empty string.
  for (const Case& c : cases) EXPECT_EQ(IntToText(c.value, c.radix), c.text) << c.value << " r" << c.radix;
}

TEST(SharedGlobals, FormatDelaySecondsDividesByTheCounterFrequency) {
  LARGE_INTEGER saved = g_liPerfFreq;
  // At 1,000,000 ticks per second, 250000 ticks print as 0.250000.
  g_liPerfFreq.QuadPart = 1000000;
  LARGE_INTEGER count;
  count.QuadPart = 1000000;
  EXPECT_EQ(FormatDelaySeconds(&count), "延时(秒)=1.000000 ");
  count.QuadPart = 250000;
  EXPECT_EQ(FormatDelaySeconds(&count), "延时(秒)=0.250000 ");
  // A zero frequency prints 0 rather than dividing by zero. The saved frequency is restored so
  // later tests see the real value.
  g_liPerfFreq.QuadPart = 0;
  EXPECT_EQ(FormatDelaySeconds(&count), "延时(秒)=0.000000 ");
  g_liPerfFreq = saved;
}

TEST(SharedGlobals, ClearCommFlagArrayZeroesAllFourteenBytes) {
  for (BYTE& b : g_byCommState) b = 0x5A;
  ClearCommFlagArray();
  for (BYTE b : g_byCommState) EXPECT_EQ(b, 0);
}

TEST(SharedGlobals, InitialTexts) {
  EXPECT_EQ(g_strDeviceIp, "10.10.100.254");
  EXPECT_EQ(g_strUnlockInput, "000000");
  EXPECT_EQ(g_strComPort, "NULL");
  EXPECT_EQ(g_strAppTitle, "Tavro");
  EXPECT_EQ(g_nWorkMode, 1);
  EXPECT_EQ(g_clrEffect, 0xDCD7AD1Au);
}

}  // namespace
