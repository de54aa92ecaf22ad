/*
 * Unit tests of the model's tables, conversions and shared data. They check fixed entries of the
 * frequency and Q tables, and how gain, frequency and delay conversions round. They also cover the
 * text-field writers and readers with the messages they report, the factory output records, the
 * bytes InitDefaultData writes, and small helpers on the live image. Tests that expect messages
 * derive from SinkTest, which installs a recording sink and forces language 0. Most tests that
 * change globals such as g_CurImage, g_nLinkGroup or g_byPcSourceSet first call InitDefaultData or
 * ResetLinkGroups, or restore what they change, because every test shares that state.
 */
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/LinkGroups.h"
#include "model/MessageSink.h"
#include "model/SpeakerRole.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Captures each model message with its help code in call order, so a test can count the messages
// and compare the last text and code.
struct RecordingSink : IModelMessageSink {
  struct Message {
    std::string text;
    int code;
  };
  std::vector<Message> messages;
  // The CString is turned into a std::string through str(), the form the expectations compare.
  void ShowModelMessage(const CString& text, int helpCode) override { messages.push_back({text.str(), helpCode}); }
};

// Installs a recording sink for the test's duration and restores the language.
class SinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    // SetModelMessageSink returns the sink it replaces; TearDown puts that one back so later tests
    // do not report into this fixture's member after it is gone.
    m_previous = SetModelMessageSink(&m_sink);
    m_language = g_nLanguage;
    // Language 0 gives the English texts such as "Char len error!"; a test that sets another
    // language is undone in TearDown.
    g_nLanguage = 0;
  }
  void TearDown() override {
    SetModelMessageSink(m_previous);
    g_nLanguage = m_language;
  }
  RecordingSink m_sink;
  IModelMessageSink* m_previous = nullptr;
  int m_language = 0;
};

TEST(FrequencyGrid, AnchorsOverridesAndTheHalfUpTrapHold) {
  const std::pair<int, double> anchors[] = {
      {0, 19.7},    {1, 20.3},    {2, 20.9},    {3, 21.5},    {4, 22.1},    {16, 31.3},   {56, 99.2},
      {57, 102},    {72, 158},    {76, 179},    {99, 344},    {105, 409},   {136, 1000},  {137, 1030},
      {138, 1060},  {139, 1090},  {140, 1123},  {142, 1190},  {182, 3776},  {192, 5000},  {217, 10374},
      {222, 11987}, {237, 18486}, {238, 19027}, {239, 19585}, {240, 20000},
  };
  // Entry 0 is just below 20 Hz and entry 240 is exactly 20000 Hz, the ends FreqToIndex clamps to
  // below.
  for (const auto& [k, hz] : anchors) EXPECT_DOUBLE_EQ(g_dFreqTable[k], hz) << "entry " << k;
  // Strict rise over all FREQ_TABLE_SIZE entries, so no two neighbouring entries are equal.
  for (int k = 1; k < FREQ_TABLE_SIZE; ++k) EXPECT_LT(g_dFreqTable[k - 1], g_dFreqTable[k]) << k;
}

TEST(QTable, AnchorsHoldAndTheTableFalls) {
  const std::pair<int, double> anchors[] = {{0, 28.852}, {52, 2.515}, {95, 1.414}, {134, 0.999}, {295, 0.404}};
  for (const auto& [i, q] : anchors) EXPECT_DOUBLE_EQ(g_dQTable[i], q) << "entry " << i;
  // The Q table runs the other way: entry 0 holds the largest Q and each later entry is strictly
  // smaller.
  for (int i = 1; i < Q_TABLE_SIZE; ++i) EXPECT_LT(g_dQTable[i], g_dQTable[i - 1]) << i;
}

TEST(Conversions, FreqToIndexTakesTheNearestEntryWithTiesUp) {
  const std::pair<double, int> cases[] = {
      {1000, 136}, {986, 136}, {985.9, 135}, {972, 135}, {10, 0},      {19.7, 0},
      {20000, 240}, {19999, 240}, {20001, 240}, {1e9, 240}, {0, 0}, {-5, 0},
  };
  // 986 and 985.9 straddle the boundary between entries 135 and 136: 986 goes up to 136 and 985.9
  // down to 135. Inputs below entry 0, including 0 and negative values, give 0, and inputs above
  // 20000 give 240.
  for (const auto& [hz, index] : cases) EXPECT_EQ(FreqToIndex(hz), index) << hz;
}

TEST(Conversions, QToIndexFindsTheFirstQNotAboveTheValue) {
  // Because the table falls, 28.0 is below entry 0's 28.852 and maps to entry 1, and 30 maps to
  // entry 0; a value below the last Q, such as 0.1, is held at entry 295.
  const std::pair<double, int> cases[] = {{30, 0}, {28.852, 0}, {28.0, 1}, {2.515, 52}, {1.0, 134}, {0.404, 295}, {0.1, 295}};
  for (const auto& [q, index] : cases) EXPECT_EQ(QToIndex(q), index) << q;
  EXPECT_DOUBLE_EQ(IndexToQ(95), 1.414);
}

TEST(Conversions, GainAndPositionRoundAsStated) {
  struct Case {
    double dB;
    int height;
    int pos;
  };
  const Case toPos[] = {
      {0, 200, 100}, {12, 200, 0}, {12, 37, 0}, {-12, 200, 200},
      {11.75, 48, 1},  // 0.5 + 0.5 rounds up
      {12.25, 48, 0},  // -0.5 + 0.5
      {12.5, 48, 0},   // -0.5 truncates toward zero, not down to -1
  };
  // The cases fit pos = trunc((12 - dB) * height / 24 + 0.5), with +12 dB at the top and -12 dB at
  // the bottom. For example, 0 dB on 200 pixels gives 100 + 0.5, which is 100.
  for (const Case& c : toPos) EXPECT_EQ(GainToPos(c.dB, c.height), c.pos) << c.dB << "/" << c.height;
  // The F form skips the rounding: (12 - 11.75) * 48 / 24 is 0.5.
  EXPECT_DOUBLE_EQ(GainToPosF(11.75, 48), 0.5);

  struct Back {
    int y;
    int height;
    double dB;
  };
  const Back toGain[] = {
      {100, 200, 0}, {0, 200, 12}, {200, 200, -12},
      {23, 48, 1},   // 0.5 away from zero
      {25, 48, -1},  // -0.5 away from zero
      {24, 48, 0},   {10, 0, 0},
  };
  // The reverse fits dB = 12 - 24 * y / height, rounded half away from zero: y 23 on 48 gives 12 -
  // 11.5 = 0.5, which becomes 1. A height of 0 returns 0 dB for any y.
  for (const Back& c : toGain) EXPECT_DOUBLE_EQ(PosToGain(c.y, c.height), c.dB) << c.y << "/" << c.height;
}

TEST(Conversions, FrequencyAxisCoversThreeDecadesWithRealDivision) {
  struct Case {
    double hz;
    int width;
    int pos;
  };
  const Case toPos[] = {{20, 300, 0}, {200, 300, 100}, {20000, 300, 300}, {2000, 301, 200}, {30, 300, 17}, {10, 300, -30}};
  // The cases fit three decades from 20 Hz to 20 kHz, with width / 3 whole pixels per decade and
  // truncation. 30 Hz on 300 gives 100 * 0.176 = 17.6, so 17. 301 and 302 pixels both give 100 per
  // decade, so 2000 Hz on 301 sits at 200. 10 Hz lies left of the plot at -30.
  for (const Case& c : toPos) EXPECT_EQ(FreqToPos(c.hz, c.width), c.pos) << c.hz << "/" << c.width;
  EXPECT_DOUBLE_EQ(FreqToPosF(200, 302), 100.0);
  // 0 Hz has no logarithm and gives INT_MIN.
  EXPECT_EQ(FreqToPos(0, 300), INT_MIN);

  const Case toFreq[] = {
      {20, 300, 0},  {200, 300, 100}, {2000, 300, 200}, {20000, 300, 300},
      {63, 300, 50},     // 20 * 10^0.5: an integer division would give 20
      {20000, 300, 400}, {20, 300, -50},
      {20, 2, 5},        // a plot narrower than 3 pixels
      {20, 0, 5},
  };
  // Positions map back as 20 * 10^(3 * pos / width) in whole hertz, held within 20 to 20000, so
  // positions 400 and -50 on 300 clamp to the ends. A plot narrower than 3 pixels returns 20 Hz.
  for (const Case& c : toFreq) EXPECT_EQ(PosToFreq(c.pos, c.width), c.hz) << c.pos << "/" << c.width;
}

TEST_F(SinkTest, StringToFieldWritesTextsThatFitAndRefusesLongerOnes) {
  BYTE field[16];
  // 0xCC marks every byte the writer leaves alone.
  std::memset(field, 0xCC, sizeof(field));
  EXPECT_TRUE(StringToField(field, 16, "ABCDEFGHIJKLMNO"));
  EXPECT_EQ(std::memcmp(field, "ABCDEFGHIJKLMNO", 16), 0);  // 15 characters and the 0
  EXPECT_TRUE(StringToField(field, 16, "AB"));
  // A shorter text zero-fills the rest of the field, so none of the 0xCC fill survives.
  for (int i = 2; i < 16; ++i) EXPECT_EQ(field[i], 0) << i;
  EXPECT_TRUE(m_sink.messages.empty());

  // Sixteen characters leave no byte for the terminator: the call is refused, the field keeps
  // "AB", and one message with help code -3 is reported.
  EXPECT_FALSE(StringToField(field, 16, "ABCDEFGHIJKLMNOP"));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(field)), "AB");
  ASSERT_EQ(m_sink.messages.size(), 1u);
  EXPECT_EQ(m_sink.messages[0].text, "Char len error!");
  EXPECT_EQ(m_sink.messages[0].code, -3);

  g_nLanguage = 1;
  // With language 1 the message text switches, and StringToFieldFull takes the size last and
  // reports help code -2 instead of -3.
  EXPECT_FALSE(StringToFieldFull(field, "木吉他", 6));  // six GB2312 bytes do not fit in 6
  ASSERT_EQ(m_sink.messages.size(), 2u);
  EXPECT_EQ(m_sink.messages[1].text, "字符长度错误!");
  EXPECT_EQ(m_sink.messages[1].code, -2);
  // Seven bytes hold the encoded text and its terminator.
  EXPECT_TRUE(StringToFieldFull(field, "木吉他", 7));
  EXPECT_EQ(std::memcmp(field, "\xC4\xBE\xBC\xAA\xCB\xFB\0", 7), 0);
}

// The second text-field pair reads, writes and refuses exactly as the first.
TEST_F(SinkTest, SecondTextFieldPairBehavesAsTheFirst) {
  const BYTE padded[8] = {' ', 'A', 'B', ' ', 0, 'x', 'y', 'z'};
  const BYTE full[4] = {'A', 'B', 'C', 'D'};
  const BYTE chinese[8] = {0xC4, 0xBE, 0xBC, 0xAA, 0xCB, 0xFB, 0, 0};
  const std::pair<const BYTE*, int> fields[] = {{padded, 8}, {full, 4}, {full, 2}, {chinese, 8}, {full, 0}};
  // Covers data after an embedded 0, a field full to its width, a count shorter than the data,
  // multibyte text and a count of 0.
  for (const auto& [bytes, count] : fields)
    EXPECT_EQ(FieldToStringN2(bytes, count), FieldToStringN(bytes, count)) << count;

  // "Seven77" fits 8 bytes with its terminator, "Eight888" does not, the multibyte text fits 7 but
  // not 6, and an empty text fits 1 byte.
  const std::pair<const char*, int> texts[] = {{"Hall", 8}, {"Seven77", 8}, {"Eight888", 8}, {"木吉他", 7}, {"木吉他", 6}, {"", 1}};
  for (const auto& [text, size] : texts) {
    BYTE first[8], second[8];
    std::memset(first, 0xCC, sizeof first);
    std::memset(second, 0xCC, sizeof second);
    // Both fields start from the same 0xCC fill, so equal bytes mean the two writers leave the
    // same bytes everywhere, including past size.
    const BOOL a = StringToField(first, size, text);
    // Counted after the first call, so only the second writer's message is checked.
    const size_t messages = m_sink.messages.size();
    EXPECT_EQ(StringToField2(second, size, text), a) << text << "/" << size;
    EXPECT_EQ(std::memcmp(first, second, sizeof first), 0) << text << "/" << size;
    // The second writer reports exactly one message on refusal and none on success.
    ASSERT_EQ(m_sink.messages.size(), messages + (a ? 0 : 1)) << text << "/" << size;
    if (!a) {
      EXPECT_EQ(m_sink.messages.back().text, "Char len error!");
    }
  }
}

TEST_F(SinkTest, StringToFieldPaddedFillsWithSpacesOrZeros) {
  BYTE field[4];
  // The last argument picks the fill: 1 pads with spaces, 0 with zeros.
  EXPECT_TRUE(StringToFieldPadded(field, 4, "AB", 1));
  EXPECT_EQ(std::memcmp(field, "AB  ", 4), 0);
  // Unlike StringToField, a text as long as the field is accepted, with no terminator stored.
  EXPECT_TRUE(StringToFieldPadded(field, 4, "ABCD", 0));
  EXPECT_EQ(std::memcmp(field, "ABCD", 4), 0);
  EXPECT_TRUE(StringToFieldPadded(field, 4, "A", 0));
  EXPECT_EQ(std::memcmp(field, "A\0\0\0", 4), 0);
  // A text longer than the field is refused with one message.
  EXPECT_FALSE(StringToFieldPadded(field, 4, "ABCDE", 1));
  EXPECT_EQ(m_sink.messages.size(), 1u);
}

TEST(TextFields, FieldToStringStopsAtZeroOrWidthAndTrims) {
  const BYTE padded[8] = {' ', ' ', 'A', 'B', ' ', 0, 'x', 'y'};
  const BYTE full[4] = {'A', 'B', 'C', 'D'};
  const BYTE chinese[8] = {0xC4, 0xBE, 0xBC, 0xAA, 0xCB, 0xFB, 0, 0};
  // Reading stops at the first 0 and trims spaces on both sides, so "xy" after the 0 is dropped.
  EXPECT_EQ(FieldToString(padded, 8), "AB");
  // From a 4-byte field without a 0, FieldToString keeps only 3 bytes; FieldToStringN returns all
  // 4.
  EXPECT_EQ(FieldToString(full, 4), "ABC");
  EXPECT_EQ(FieldToStringN(full, 4), "ABCD");
  // The multibyte bytes read back as the same text StringToFieldFull wrote.
  EXPECT_EQ(FieldToString(chinese, 8), "木吉他");
  EXPECT_EQ(FieldToString(full, 0), "");
  EXPECT_TRUE(IsBlankString("   "));
  EXPECT_TRUE(IsBlankString(""));
  EXPECT_FALSE(IsBlankString(" a "));
}

TEST(TextFields, PresetNameIsUsedOnlyByAnotherStoredPreset) {
  InitDefaultData();
  // Preset 2's stored name and the candidate agree in their first 13 bytes and differ in the 14th.
  std::memcpy(g_Preset[2].byName, "Road Trip 1234\0", 16);
  const BYTE* name = reinterpret_cast<const BYTE*>("Road Trip 1239");
  EXPECT_TRUE(IsPresetNameUsed(0, name, 1, 13));   // naming preset 1, preset 2 holds it
  EXPECT_FALSE(IsPresetNameUsed(1, name, 1, 13));  // naming preset 2 itself
  // A compare length of 14 reaches the differing byte, so nothing matches.
  EXPECT_FALSE(IsPresetNameUsed(0, name, 1, 14));
  // A third argument of 0 reports no match either.
  EXPECT_FALSE(IsPresetNameUsed(0, name, 0, 13));
}

TEST(TextFields, DelayStepToTextSwitchesFormatAtTenMilliseconds) {
  // Codes up to 476 print three decimals and codes from 477 print one decimal.
  const std::pair<int, const char*> cases[] = {{0, "0.000ms"}, {100, "2.100ms"}, {476, "9.996ms"}, {477, "11.0ms"}, {960, "494.0ms"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(DelayStepToText(code), text) << code;
}

// Distance sound travels during step s, at 346 m/s over s / 48 ms, with step 960 taken as 20 ms.
// 3.2808 * 12 converts metres to inches and 100 to centimetres; step 1 is 0.72 cm or 0.284 inch.
double StepInchesForTest(int s) { return 346.0 / 1000.0 * (s == 960 ? 20.0 : s / 48.0) * 3.2808 * 12.0; }
double StepCmForTest(int s) { return 346.0 / 1000.0 * (s == 960 ? 20.0 : s / 48.0) * 100.0; }

TEST(DelayStepping, EndsAndFirstSteps) {
  // One step is 0.72 cm, which rounds to 1 cm, so the first step up already moves a whole
  // centimetre.
  EXPECT_EQ(DelayStepByCm(0, +1), 1);
  EXPECT_EQ(DelayStepByCm(960, +1), 960);
  EXPECT_EQ(DelayStepByCm(0, -1), 0);
  EXPECT_EQ(DelayStepByInch(0, -1), 0);
  EXPECT_EQ(DelayStepByInch(960, +1), 960);
  EXPECT_EQ(DelayStepByInch(0, +1), 4);  // 1 inch is 3.52 steps
  // A direction of 0 returns the step unchanged.
  EXPECT_EQ(DelayStepByCm(500, 0), 500);
}

// Over the whole range and in both directions a step moves the way asked, by at least one whole
// unit of distance, and stops only at the ends.
TEST(DelayStepping, NeverMovesAgainstTheDirectionNorSticksInside) {
  using Stepper = int (*)(int, int);
  const struct {
    const char* unit;
    Stepper step;
    double (*distance)(int);
  } units[] = {{"cm", DelayStepByCm, StepCmForTest}, {"inch", DelayStepByInch, StepInchesForTest}};
  for (const auto& u : units) {
    for (int dir : {+1, -1}) {
      for (int s = 0; s <= 960; ++s) {
        int next = u.step(s, dir);
        ASSERT_GE(next, 0);
        ASSERT_LE(next, 960);
        // At the end in the direction asked, the step must stay where it is.
        bool atEnd = dir > 0 ? s == 960 : s == 0;
        if (atEnd) {
          EXPECT_EQ(next, s) << u.unit;
          continue;
        }
        EXPECT_EQ(next > s, dir > 0) << u.unit << " from " << s << " dir " << dir;
        EXPECT_NE(next, s) << u.unit << " stuck at " << s;
        // A move that lands on 0 or 960 may cover less than a whole unit, so the distance check
        // skips it.
        bool reachedEnd = next == 0 || next == 960;
        if (!reachedEnd) {
          EXPECT_GE(std::fabs(std::nearbyint(u.distance(next)) - std::nearbyint(u.distance(s))), 1.0)
              << u.unit << " from " << s;
        }
      }
      int s = dir > 0 ? 0 : 960;
      int moves = 0;
      while (s != (dir > 0 ? 960 : 0) && moves < 2000) s = u.step(s, dir), ++moves;
      EXPECT_LT(moves, 2000) << u.unit;
    }
  }
}

TEST(DelayStepping, InchResultSitsOnTheWholeInchDistance) {
  // From each step, one inch up must land within half a step's distance of the next whole inch.
  // From step 0 the target is 1 inch, and step 4, at 1.137 inches, is within the 0.142 allowed.
  for (int s = 0; s < 950; ++s) {
    int next = DelayStepByInch(s, +1);
    double target = std::nearbyint(StepInchesForTest(s)) + 1;
    EXPECT_NEAR(StepInchesForTest(next), target, StepInchesForTest(1) / 2 + 1e-9) << s;
  }
}

TEST(FactoryOutputs, RecordsHoldTheirRolesCrossoversAndMixes) {
  struct Case {
    int rec;
    int role, hp, hpChar, hpSlope, lp, lpChar, lpSlope;
    std::vector<int> at100, at50;
  };
  // Each case gives a record's role byte, its high-pass and low-pass frequency, characteristic and
  // slope code, and the mix sources at 100 or 50; every other source must be 0.
  const Case cases[] = {
      {0, 1, 20, 1, 6, 500, 1, 6, {1, 9, 13, 15}, {}},
      {3, 11, 600, 1, 6, 1500, 1, 6, {2, 10, 14, 16}, {}},
      {4, 21, 2200, 0, 1, 20000, 0, 1, {1, 9, 13, 15}, {}},
      {7, 24, 20, 1, 6, 20000, 1, 6, {4, 12, 14, 16}, {}},
      {10, 7, 20, 1, 6, 20000, 1, 6, {13, 14, 15, 16}, {1, 2, 9, 10}},
      {11, 11, 20, 0, 2, 150, 0, 2, {1, 2, 9, 10, 13, 14, 15, 16}, {}},
  };
  for (const Case& c : cases) {
    const OUTPUT_CHANNEL_RECORD& r = g_DefaultOutput[c.rec];
    EXPECT_EQ(r.by[OUT_ROLE], c.role) << c.rec;
    EXPECT_EQ(r.Get16At(OUT_XOVER + XO_HP_FREQ), c.hp) << c.rec;
    EXPECT_EQ(r.by[OUT_XOVER + XO_HP_CHAR], c.hpChar) << c.rec;
    EXPECT_EQ(r.by[OUT_XOVER + XO_HP_SLOPE], c.hpSlope) << c.rec;
    EXPECT_EQ(r.Get16At(OUT_XOVER + XO_LP_FREQ), c.lp) << c.rec;
    EXPECT_EQ(r.by[OUT_XOVER + XO_LP_CHAR], c.lpChar) << c.rec;
    EXPECT_EQ(r.by[OUT_XOVER + XO_LP_SLOPE], c.lpSlope) << c.rec;
    int expected[16] = {};
    // Sources are numbered from 1, so s - 1 indexes the bytes from OUT_MIX_A.
    for (int s : c.at100) expected[s - 1] = 100;
    for (int s : c.at50) expected[s - 1] = 50;
    for (int s = 0; s < 16; ++s) EXPECT_EQ(r.by[OUT_MIX_A + s], expected[s]) << c.rec << " source " << s + 1;
  }
  const BYTE tail[8] = {' ', 0, ' ', ' ', ' ', ' ', ' ', 0};
  // Every default record shares the same band, gain, delay and limiter codes and the same 8 name
  // bytes.
  for (const OUTPUT_CHANNEL_RECORD& r : g_DefaultOutput) {
    EXPECT_EQ(r.Get16At(BandOffset(0) + BAND_FREQ), 20);
    EXPECT_EQ(r.Get16At(BandOffset(30) + BAND_FREQ), 20000);
    EXPECT_EQ(r.Get16At(BandOffset(17) + BAND_GAIN), 600);
    EXPECT_EQ(r.Get16At(BandOffset(17) + BAND_BW), 52);
    EXPECT_EQ(r.by[OUT_ON], 1);
    EXPECT_EQ(r.Get16At(OUT_GAIN), 600);
    EXPECT_EQ(r.Get16At(OUT_DELAY), 0);
    EXPECT_EQ(r.Get16At(OUT_LIM_THRESHOLD), 420);
    EXPECT_EQ(r.Get16At(OUT_LIM_ATTACK), 20);
    EXPECT_EQ(r.Get16At(OUT_LIM_RELEASE), 20);
    EXPECT_EQ(std::memcmp(r.by + OUT_NAME, tail, 8), 0);
  }
}

// The start-up defaults over an image filled with 0xCC: the bytes written and a few left alone.
TEST(StartupDefaults, InitDefaultDataWritesItsBytesAndLeavesTheRest) {
  // The 0xCC fill makes every byte InitDefaultData leaves alone read as 0xCC afterwards.
  std::memset(&g_CurImage, 0xCC, sizeof(g_CurImage));
  // The frame starts zeroed and the connected flag set, so the sync bytes, the 0xAA and the
  // cleared flag can only come from InitDefaultData.
  std::memset(g_byTxFrame, 0, sizeof(g_byTxFrame));
  g_bNetConnected = 1;
  InitDefaultData();
  const BYTE* img = g_CurImage.Bytes();
  struct Case {
    const char* what;
    size_t offset;
    int value;
  };
  // The offsets assume this layout: the effect block from 32, the mic block from 184, four inputs
  // of 288 bytes from 296, and outputs of 296 bytes from 1448. Output 7's lock mark is therefore
  // at 1448 + 7 * 296 + 289.
  const Case bytes[] = {
      {"reserved untouched", 16, 0xCC},
      {"effect A5", 32 + 130, 0},           {"effect A1 untouched", 32 + 128, 0xCC},
      {"effect band 7 freq lo", 32 + 56, 0xE8}, {"effect band 7 gain hi", 32 + 59, 0x02},
      {"mic byte 89", 184 + 89, 0},         {"mic byte 103", 184 + 103, 0},
      {"mic level untouched", 184 + 96, 0xCC},
      {"mic band 8 bw", 184 + 68, 0},       {"mic band 9 untouched", 184 + 72, 0xCC},
      {"input 0 byte 248", 296 + 248, 0},   {"input 0 graphic mode", 296 + 250, 1},
      {"input 3 byte 271", 296 + 3 * 288 + 271, 0}, {"input 3 byte 279", 296 + 3 * 288 + 279, 0},
      {"input 0 polarity untouched", 296 + 249, 0xCC},
      {"input 2 band 30 freq hi", 296 + 2 * 288 + 241, 0x03},
      {"output 0 eq mode", 1448 + 254, 0},  {"output 0 on untouched", 1448 + 248, 0xCC},
      {"output 7 byte 286", 1448 + 7 * 296 + 286, 0}, {"output 7 lock mark", 1448 + 7 * 296 + 289, 0},
      {"output 7 password untouched", 1448 + 7 * 296 + 290, 0xCC},
      {"output 0 name", 1448 + 288, ' '},   {"output 0 password 0", 1448 + 290, ' '},
      {"output 0 password 5", 1448 + 295, ' '},
      {"output 0 mix source 1", 1448 + 264, 100}, {"output 0 mix source 11", 1448 + 274, 100},
      {"output 0 mix source 2", 1448 + 265, 0},
      {"output 5 mix source 2", 1448 + 5 * 296 + 265, 100}, {"output 5 mix source 12", 1448 + 5 * 296 + 275, 100},
      {"output 2 mix source 3", 1448 + 2 * 296 + 266, 100},
      {"output 6 mix source 1", 1448 + 6 * 296 + 264, 0},
  };
  for (const Case& c : bytes) EXPECT_EQ(img[c.offset], c.value) << c.what;

  const BYTE source[8] = {1, 0, 3, 0, 6, 0, 0, 2};
  const BYTE system[8] = {60, 0, 0, 55, 0, 0, 1, 0};
  // Only the first six speaker-type bytes are set; the other ten must be 0.
  const BYTE roles[16] = {6, 12, 15, 18, 22, 23};
  EXPECT_EQ(std::memcmp(g_byPcSourceSet, source, 8), 0);
  EXPECT_EQ(std::memcmp(g_bySystemData, system, 8), 0);
  EXPECT_EQ(std::memcmp(g_bySystemSpkType, roles, 16), 0);
  EXPECT_EQ(std::memcmp(g_Preset[6].byName, "               \0", 16), 0);
  const BYTE sync[4] = {0x89, 0x89, 0x89, 0xEE};
  EXPECT_EQ(std::memcmp(g_byTxFrame, sync, 4), 0);
  EXPECT_EQ(g_byTxFrame[315], 0xAA);
  const int readList[7] = {0, 52, 2, 5, 6, 7, 4};
  EXPECT_EQ(std::memcmp(g_nReadItemList, readList, sizeof(readList)), 0);
  EXPECT_EQ(g_nCurPage, 1);
  EXPECT_EQ(InputSource(), 1);
  EXPECT_EQ(g_bNetConnected, 0);
  // The live output roles start as a copy of the first 12 default roles.
  EXPECT_EQ(std::memcmp(g_SpkRoleDefault.byOutRole, g_SpkRole.byOutRole, 12), 0);
  EXPECT_FALSE(IsDataLocked());
}

TEST(LiveImage, TweeterHighPassIsEnforcedOnlyOnTweeters) {
  struct Case {
    int role, hp, lp, slope;
    int hpAfter, lpAfter, slopeAfter;
  };
  // For a tweeter role only, a high-pass below 20 becomes 20, a low-pass of 15 becomes 20000 while
  // 5000 stays, and slope code 7 becomes 0 while 3 and 1 stay. A woofer and the out-of-range role
  // 30 keep all three values.
  const Case cases[] = {
      {SPK_FL_TWEETER, 2200, 20000, 7, 2200, 20000, 0},
      {SPK_FR_TWEETER, 10, 15, 3, 20, 20000, 3},
      {SPK_C_TWEETER, 10, 5000, 7, 20, 5000, 0},
      {SPK_RR_TWEETER, -1, 15, 1, 20, 20000, 1},
      {SPK_FL_WOOFER, 10, 15, 7, 10, 15, 7},
      {30, 10, 15, 7, 10, 15, 7},  // an invalid role reads as none
  };
  InitDefaultData();
  for (const Case& c : cases) {
    // InitDefaultData runs once, so each case overwrites output 3's role and the three fields it
    // checks.
    g_SpkRole.byOutRole[3] = static_cast<BYTE>(c.role);
    OUTPUT_CHANNEL_RECORD& r = g_CurImage.Output[3];
    r.Put16<OUT_XOVER + XO_HP_FREQ>(c.hp);
    r.Put16<OUT_XOVER + XO_LP_FREQ>(c.lp);
    r.Put8<OUT_XOVER + XO_HP_SLOPE>(static_cast<BYTE>(c.slope));
    EnforceTweeterHighPass();
    EXPECT_EQ(r.Get16<OUT_XOVER + XO_HP_FREQ>(), c.hpAfter) << c.role;
    EXPECT_EQ(r.Get16<OUT_XOVER + XO_LP_FREQ>(), c.lpAfter) << c.role;
    EXPECT_EQ(r.Get8<OUT_XOVER + XO_HP_SLOPE>(), c.slopeAfter) << c.role;
  }
}

TEST(LiveImage, LockMarksAreByte289OfEveryOutput) {
  InitDefaultData();
  EXPECT_FALSE(IsDataLocked());
  // One '!' in any output is enough to lock.
  g_CurImage.Output[5].by[OUT_LOCK_MARK] = '!';
  EXPECT_TRUE(IsDataLocked());
  // Copy taken before the marks change, so the bytes before OUT_LOCK_MARK can be shown unchanged
  // by setting and clearing.
  OUTPUT_CHANNEL_RECORD before = g_CurImage.Output[1];
  SetDataLockMarks(TRUE);
  for (const OUTPUT_CHANNEL_RECORD& r : g_CurImage.Output) EXPECT_EQ(r.by[OUT_LOCK_MARK], '!');
  SetDataLockMarks(FALSE);
  // Clearing writes a space, not a 0.
  for (const OUTPUT_CHANNEL_RECORD& r : g_CurImage.Output) EXPECT_EQ(r.by[OUT_LOCK_MARK], ' ');
  EXPECT_FALSE(IsDataLocked());
  EXPECT_EQ(std::memcmp(before.by, g_CurImage.Output[1].by, OUT_LOCK_MARK), 0);
}

TEST(LiveImage, OutputsSharingAGroupAreLinked) {
  ResetLinkGroups();
  EXPECT_FALSE(IsOutputLinked(1));
  // Putting output 3 in group 1 links it with output 1 and leaves output 2 unlinked.
  g_nLinkGroup[3] = 1;
  EXPECT_TRUE(IsOutputLinked(1));
  EXPECT_TRUE(IsOutputLinked(3));
  EXPECT_TRUE(HasLinkPartner(3));
  EXPECT_FALSE(IsOutputLinked(2));
  EXPECT_FALSE(IsOutputLinked(8));
  EXPECT_FALSE(IsOutputLinked(-1));
  // Reset again so later tests start unlinked.
  ResetLinkGroups();
}

TEST(Helpers, SnapRatioSnapsTheLastDigitAndCaps) {
  // Above 10, the cases show units digits 2 to 5 moving up to 6, with 1 and 6 kept. Single digits
  // are kept, and 190 and above give 191.
  const std::pair<int, int> cases[] = {{5, 5}, {11, 11}, {12, 16}, {15, 16}, {16, 16}, {21, 21}, {23, 26}, {190, 191}, {195, 191}, {200, 191}};
  for (const auto& [in, out] : cases) EXPECT_EQ(SnapRatio(in), out) << in;
}

TEST(Helpers, SnapRatioValueSnapsAsSnapRatio) {
  // The range runs past both ends of the snapped values, from -5 to 260.
  for (int v = -5; v <= 260; ++v) EXPECT_EQ(SnapRatioValue(v), SnapRatio(v)) << v;
}

// Byte 2 of the source settings: bit 1 the S/PDIF input, bit 0 the Bluetooth one; the other bits stay.
TEST(Helpers, SourceButtonLayoutAccessorsSetAndClearTheirOwnBit) {
  const struct {
    BYTE before;
    void (*change)();
    BYTE after;
  } cases[] = {
      {0, [] { SetSourceButtonSpdif(TRUE); }, 2},     {1, [] { SetSourceButtonSpdif(TRUE); }, 3},
      {3, [] { SetSourceButtonSpdif(FALSE); }, 1},    {0xF2, [] { SetSourceButtonSpdif(FALSE); }, 0xF0},
      {0, [] { SetSourceButtonPhone(TRUE); }, 1},     {2, [] { SetSourceButtonPhone(TRUE); }, 3},
      {3, [] { SetSourceButtonPhone(FALSE); }, 2},    {0xF1, [] { SetSourceButtonPhone(FALSE); }, 0xF0},
      {3, [] { SetSourceButtonSpdif(TRUE); }, 3},     {0, [] { SetSourceButtonPhone(FALSE); }, 0},
  };
  // Saved to restore the shared source settings at the end.
  const BYTE saved[PC_SOURCE_SET_SIZE] = {g_byPcSourceSet[0], g_byPcSourceSet[1], g_byPcSourceSet[2], g_byPcSourceSet[3],
                                          g_byPcSourceSet[4], g_byPcSourceSet[5], g_byPcSourceSet[6], g_byPcSourceSet[7]};
  for (const auto& c : cases) {
    g_byPcSourceSet[SRC_BUTTON_LAYOUT] = c.before;
    c.change();
    EXPECT_EQ(g_byPcSourceSet[SRC_BUTTON_LAYOUT], c.after) << int(c.before);
    EXPECT_EQ(SourceButtonLayout(), c.after);
    EXPECT_EQ(SourceButtonSpdif(), c.after >> 1);
    // The bytes beside the layout byte must keep their saved values.
    EXPECT_EQ(g_byPcSourceSet[SRC_LAYOUT], saved[SRC_LAYOUT]) << "the neighbours stay";
    EXPECT_EQ(g_byPcSourceSet[SRC_OPTION], saved[SRC_OPTION]) << "the neighbours stay";
  }
  std::memcpy(g_byPcSourceSet, saved, sizeof saved);
}

TEST(Helpers, ClearUpdateHeaderZeroesTheLoaderFields) {
  // With every byte at 7, the fields that are cleared read 0 afterwards and the others keep 7.
  std::memset(g_byHexHeader, 7, sizeof(g_byHexHeader));
  std::memset(g_byHexVersion, 7, sizeof(g_byHexVersion));
  ClearUpdateHeader();
  EXPECT_EQ(g_byHexHeader[3], 7);
  EXPECT_EQ(g_byHexHeader[4], 0);
  EXPECT_EQ(g_byHexHeader[5], 0);
  EXPECT_EQ(g_byHexVersion[0], 0);
}

}  // namespace
