/*
 * Checks CNumEditValue through its public fields and static helpers. Make fills a value object
 * straight from a Config, and Shown runs Format and turns an empty result into "<unchanged>". The
 * table tests then compare shown texts, committed values and parsed values against fixed
 * expectations. Format turns m_nValue into text by type, Commit and Parse read typed text back,
 * and RoundTo and the Leading readers are the numeric pieces those results are checked against.
 * The round-trip tests tie both directions together by feeding each shown text back in.
 */
#include "controls/NumEditValue.h"

#include "model/DataTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Mirrors the fields Make copies into a CNumEditValue; step, offset and unit default to 1, 0 and
// empty, so most table rows only give type and range.
struct Config {
  int type;
  int min;
  int max;
  double step = 1.0;
  double offset = 0.0;
  const char* unit = "";
};

// Sets the fields directly, with no setter in between, so each case starts from exactly these
// numbers, including values outside [min, max] that the clamping tests need.
CNumEditValue Make(const Config& c, int value) {
  CNumEditValue v;
  v.m_nType = c.type;
  v.m_nMin = c.min;
  v.m_nMax = c.max;
  v.m_dStep = c.step;
  v.m_dOffset = c.offset;
  v.m_strUnit = c.unit;
  v.m_nValue = value;
  return v;
}

// Format gives no text for some types; that case becomes "<unchanged>" so it can sit in the same
// string tables as real texts.
std::string Shown(const Config& c, int value, bool chinese = false) {
  CNumEditValue v = Make(c, value);
  const std::optional<CString> text = v.Format(chinese);
  return text ? text->str() : std::string("<unchanged>");
}

struct FormatCase {
  Config config;
  int value;
  bool chinese;
  const char* text;
};

// Types are used by number, and each constant is a setup shared by several tables below. With step
// 0.1 and offset 20, kBandGain shows value 80 as 80 × 0.1 − 20 = −12.0 and 200 as 0.0; kLevel
// shows 1 as 0.1 − 60 = −59.9dB.
const Config kDelayMs{0, 0, 960};
const Config kDelayMsUnit{0, 0, 960, 1, 0, "MS"};
const Config kDelayCm{1, 0, 960};
const Config kDelayCmUnit{1, 0, 960, 1, 0, "CM"};
const Config kDelayInch{2, 0, 960};
const Config kDelayInchUnit{2, 0, 960, 1, 0, "INCH"};
const Config kBandGain{10, 80, 320, 0.1, 20};
const Config kLevel{23, 0, 600, 0.1, 60};
const Config kLevelDbu{23, 0, 120, 1, 120, "dBu"};
const Config kLimiterDbu{24, 0, 420, 0.1, 30};
const Config kMasterGain{25, 0, 66, 1, 60};
const Config kGateLevel{26, 0, 120, 1, 120};
const Config kGateLevelDb{26, 0, 120, 1, 120, "dB"};
const Config kDownLevel{38, 0, 120, 1, 120, "dB"};
const Config kOffAtTop{30, 0, 420, 0.1, 30};
const Config kVpp{32, 0, 420, 0.1, 30};
const Config kPhase{34, 20, 200};
const Config kMix{33, 0, 100};
const Config kAttack{5, 0, 106};
const Config kRatio{40, 1, 191};
const Config kQ{11, 0, Q_TABLE_SIZE - 1};
const Config kFreq{4, 20, 20000};
const Config kFreqHz{8, 20, 20000};
const Config kFreq20k{9, 20, 20000};
const Config kBalance{31, 0, 200};

TEST(NumEditValueFormat, EveryTypeShowsItsUnitAtTheEndsAndRoundingPoints) {
  // Type 0 with max 960 shows 1 as 0.021 and 480 as 10.000, matching 1/48 = 0.0208 rounded at
  // three places. Attack runs in tenths from 0.3 to 0.9 ms over values 0–6, then in whole ms, so 7
  // is 1ms and 106 is 100ms. Ratio is 1 + (value − 1) × 0.1, so 16 gives 2.5:1. Level types with
  // an empty unit fall back to dBu, type 38 shows offset minus value (120 − 20 = 100dB), and phase
  // shows (value − 20) × 2 degrees. Chinese swaps only units and OFF, and balance keeps OFF in
  // both.
  const std::vector<FormatCase> cases = {
      {kDelayMs, 0, false, "0.000"},
      {kDelayMs, 1, false, "0.021"},
      {kDelayMs, 47, false, "0.979"},
      {kDelayMs, 480, false, "10.000"},
      {kDelayMs, 960, false, "20.000"},
      {{0, 0, 500}, 500, false, "20.000"},
      {kDelayMsUnit, 480, false, "10.000MS"},
      {kDelayMsUnit, 480, true, "10.000毫秒"},
      {{19, 0, 960}, 480, false, "10.000"},
      {kDelayCm, 0, false, "0"},
      {kDelayCm, 48, false, "35"},
      {kDelayCm, 34, false, "25"},
      {kDelayCm, 960, false, "692"},
      {kDelayCmUnit, 48, false, "35CM"},
      {kDelayCmUnit, 48, true, "35厘米"},
      {kDelayInch, 48, false, "14"},
      {kDelayInch, 960, false, "273"},
      {kDelayInchUnit, 48, false, "14INCH"},
      {kDelayInchUnit, 48, true, "14英寸"},
      {{3, 0, 100, 0.5}, 0, false, "-25.0"},
      {{3, 0, 100, 0.5}, 50, false, "0.0"},
      {{3, 0, 100, 0.5}, 100, false, "25.0"},
      {kFreq, 1000, false, "1000"},
      {kAttack, 0, false, "0.3ms"},
      {kAttack, 6, false, "0.9ms"},
      {kAttack, 7, false, "1ms"},
      {kAttack, 106, false, "100ms"},
      {{6, 0, 100, 1, 0, "ms"}, 10, false, "10ms"},
      {{7, 0, 295, 0.01}, 0, false, "0.05"},
      {{7, 0, 295, 0.01}, 295, false, "3.00"},
      {kFreqHz, 20, false, "20Hz"},
      {kFreqHz, 20000, false, "20000Hz"},
      {kFreq20k, 19999, false, "19999Hz"},
      {{9, 20, 19999}, 19999, false, "20000Hz"},
      {kBandGain, 80, false, "-12.0"},
      {kBandGain, 199, false, "-0.1"},
      {kBandGain, 200, false, "0.0"},
      {kBandGain, 201, false, "0.1"},
      {kBandGain, 320, false, "12.0"},
      {kQ, 0, false, "28.85"},
      {kQ, Q_TABLE_SIZE - 1, false, "0.404"},
      {{12, 0, 200}, 75, false, "25C(77F)"},
      {{12, 0, 200}, 40, false, "-10C(14F)"},
      {{12, 0, 200}, 0, false, "-50C(-57F)"},
      {{13, 0, 100, 1, 0, "x"}, 50, false, "50%x"},
      {{14, 0, 1000, 0.01, 0, "V"}, 123, false, "1.23V"},
      {{15, 0, 10, 1, 0, "x"}, 5, false, "5x"},
      {{16, 0, 20000}, 0, false, "0.0000"},
      {{16, 0, 20000}, 100, false, "1.0400"},
      {{16, 0, 20000}, 9616, false, "100.000"},
      {{16, 0, 20000}, 9617, false, "100.021"},
      {{17, 0, 20000}, 1000, false, "727.440"},
      {{18, 0, 20000}, 1000, false, "23.866"},
      {{20, 0, 100, 1, 0, "s"}, 5, false, "5s"},
      {{21, 0, 100}, 15, false, "1.5"},
      {{22, 0, 10}, 3, false, "6"},
      {{22, 0, 10}, 12, false, "20"},
      {kLevel, 0, false, "OFF"},
      {kLevel, 0, true, "关闭"},
      {kLevel, 1, false, "-59.9dB"},
      {kLevel, 600, false, "0.0dB"},
      {kLevelDbu, 0, false, "OFF"},
      {kLevelDbu, 100, false, "-20dBu"},
      {kLimiterDbu, 0, false, "-30.0dBu"},
      {kLimiterDbu, 300, false, "0.0dBu"},
      {kMasterGain, 0, true, "关闭"},
      {kMasterGain, 60, false, "0dB"},
      {kMasterGain, 66, false, "6dB"},
      {kGateLevel, 100, false, "-20dBu"},
      {kGateLevelDb, 100, false, "-20dB"},
      {{27, 0, 100, 1, 0, "!"}, 6, false, "6dB!"},
      {{28, 20, 1000}, 20, false, "20Hz"},
      {{28, 20, 1000}, 500, false, "500Hz"},
      {{28, 20, 1000}, 1000, false, "1000Hz"},
      {{29, 5000, 20000}, 5000, false, "5000Hz"},
      {{29, 5000, 20000}, 20000, false, "20000Hz"},
      {kOffAtTop, 0, false, "-30.0dBu"},
      {kOffAtTop, 420, false, "OFF"},
      {kOffAtTop, 420, true, "关闭"},
      {kBalance, 50, false, "R_50%"},
      {kBalance, 100, false, "OFF"},
      {kBalance, 100, true, "OFF"},
      {kBalance, 150, false, "L_50%"},
      {kBalance, 201, false, ""},
      {kVpp, 100, false, "0.220Vpp"},
      {kVpp, 300, false, "2.200Vpp"},
      {kVpp, 420, false, "OFF"},
      {kVpp, 420, true, "关闭"},
      {kMix, 0, false, "0"},
      {kMix, 100, false, "100"},
      {kPhase, 20, false, "0°"},
      {kPhase, 65, false, "90°"},
      {kPhase, 200, false, "360°"},
      {kDownLevel, 20, false, "100dB"},
      {{38, 0, 120, 1, 120}, 120, false, "0dBu"},
      {kRatio, 1, false, "1:1"},
      {kRatio, 2, false, "1.1:1"},
      {kRatio, 10, false, "1.9:1"},
      {kRatio, 11, false, "2.0:1"},
      {kRatio, 16, false, "2.5:1"},
      {kRatio, 191, false, "20.0:1"},
      {{35, 0, 10}, 5, false, "<unchanged>"},
      {{36, 0, 10}, 5, false, "<unchanged>"},
      {{37, 0, 10}, 5, false, "<unchanged>"},
      {{39, 0, 10}, 5, false, "<unchanged>"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(Shown(c.config, c.value, c.chinese), c.text) << "type " << c.config.type << " value " << c.value;
}

// Types 26, 32, 33, 34 and 38 pull an out-of-range m_nValue into [min, max] as a side effect of
// Format: max + 7 must come back as max, and min − 3 as min.
TEST(NumEditValueFormat, PullingTypesStoreTheValueInRange) {
  for (const Config& c : {kGateLevel, kVpp, kMix, kPhase, kDownLevel}) {
    CNumEditValue v = Make(c, c.max + 7);
    v.Format(false);
    EXPECT_EQ(v.m_nValue, c.max) << "type " << c.type;
    v.m_nValue = c.min - 3;
    v.Format(false);
    EXPECT_EQ(v.m_nValue, c.min) << "type " << c.type;
  }
}

// Sweeps every value of the level-like setups and fails on any text that starts with "-0" and
// holds no nonzero digit, such as "-0.0" or "-0dB".
TEST(NumEditValueFormat, NoLevelShowsANegativeZero) {
  for (const Config& c : {kBandGain, kLevel, kLimiterDbu, kOffAtTop, kMasterGain, kGateLevel}) {
    for (int v = c.min; v <= c.max; ++v) {
      const std::string text = Shown(c, v);
      // EXPECT_NE against true asserts that the combined condition is false for each value.
      EXPECT_NE(text.rfind("-0", 0) == 0 && text.find_first_of("123456789") == std::string::npos, true)
          << "type " << c.type << " value " << v << " shows " << text;
    }
  }
}

TEST(NumEditValueRoundTo, RoundsHalfUpOnTheNextDigitAndCutsNegativesTowardZero) {
  struct Case {
    double x;
    int n;
    double expected;
  };
  for (const Case& c : {Case{2.0004999, 3, 2.0}, Case{1.2346, 3, 1.235}, Case{-1.2346, 3, -1.234},
                        Case{34.6, 0, 35.0}, Case{34.4, -2, 34.0}, Case{0.0208333, 3, 0.021}})
    EXPECT_DOUBLE_EQ(CNumEditValue::RoundTo(c.x, c.n), c.expected) << c.x << " at " << c.n;
}

// LeadingDouble and LeadingInt read only the number at the start of the text, after spaces and an
// optional sign, and give 0 when there is none. The int reader stops at '.' or 'e' (".5" gives 0,
// "1e2" gives 1) and saturates at 2147483647. "inf", "nan" and hex are not taken as numbers.
TEST(NumEditValueReading, NumbersAreReadFromTheStartInTheCLocale) {
  struct Case {
    const char* text;
    double x;
    int n;
  };
  for (const Case& c : {Case{"  12.5dB", 12.5, 12}, Case{"-3", -3, -3}, Case{"+7Hz", 7, 7}, Case{"OFF", 0, 0},
                        Case{"", 0, 0}, Case{"1e2", 100, 1}, Case{"1e", 1, 1}, Case{".5", 0.5, 0},
                        Case{"inf", 0, 0}, Case{"nan", 0, 0}, Case{"0x1A", 0, 0}, Case{"99999999999", 99999999999.0, 2147483647}}) {
    EXPECT_DOUBLE_EQ(CNumEditValue::LeadingDouble(c.text), c.x) << c.text;
    EXPECT_EQ(CNumEditValue::LeadingInt(c.text), c.n) << c.text;
  }
}

// modified goes to Commit as the flag that the text was edited; notify is what Commit returns, the
// request to tell the parent.
struct CommitCase {
  Config config;
  int before;
  const char* text;
  bool modified;
  int after;
  bool notify;
};

TEST(NumEditValueCommit, TypedTextBecomesTheValueByType) {
  // Commit clamps out-of-range text, unlike Parse. OFF goes to min for types 23 and 25, to max for
  // 24, 30 and 32, and leaves type 26 unchanged while still notifying. Division is cut, not
  // rounded, for "51%" / 2, which gives 25, and for "7.9", which gives 7, yet "0.29" / 0.01 gives
  // 29. Types 12, 31, 40 and 35 refuse typed text: the value is kept and no notice is sent.
  const std::vector<CommitCase> cases = {
      {kDelayMs, 5, "0.979", true, 47, true},
      {kDelayMs, 5, "25", true, 960, true},
      {kDelayMs, 5, "20", true, 960, true},
      {kDelayMs, 5, "19.99", true, 960, true},
      {kDelayMs, 5, "-1", true, 0, true},
      {kDelayMs, 5, "", true, 0, true},
      {kDelayMs, 5, "10.000MS", true, 480, true},
      {kDelayMs, 5, "0.979", false, 5, false},
      {kDelayCm, 5, "100", true, 139, true},
      {kDelayCm, 5, "1000", true, 960, true},
      {kDelayCm, 5, "-4", true, 0, true},
      {kDelayInch, 5, "14", true, 49, true},
      {kDelayInch, 5, "400", true, 960, true},
      {{3, 0, 100, 0.5}, 0, "10", true, 70, true},
      {{3, 0, 100, 0.5}, 0, "-99", true, 0, true},
      {kFreq, 1000, "500", true, 500, true},
      {kFreq, 1000, "500", false, 500, false},
      {kFreq, 1000, "30000", true, 20000, true},
      {kFreq, 1000, "5", true, 20, true},
      {kFreqHz, 1000, "OFF", true, 1000, false},
      {kFreqHz, 1000, "OFF", false, 1000, false},
      {{28, 20, 1000}, 500, "2000Hz", false, 1000, false},
      {kAttack, 20, "0.9", true, 6, true},
      {kAttack, 20, "0.6", true, 3, true},
      {kAttack, 20, "0.7", true, 4, true},
      {kAttack, 20, "0.2", true, 0, true},
      {kAttack, 20, "150", true, 106, true},
      {kAttack, 20, "0.95", true, 20, true},
      {{6, 0, 100, 1, 0, "ms"}, 5, "250ms", true, 100, true},
      {{7, 0, 295, 0.01}, 0, "3.5", true, 295, true},
      {{7, 0, 295, 0.01}, 0, "0.33", true, 28, true},
      {kBandGain, 200, "5", true, 250, true},
      {kBandGain, 200, "99", true, 320, true},
      {kBandGain, 200, "-11.9", true, 81, true},
      {kBandGain, 200, "OFF", true, 200, true},
      {kBandGain, 200, "5", false, 200, false},
      {kQ, 100, "50", true, 0, true},
      {kQ, 100, "0.1", true, Q_TABLE_SIZE - 1, true},
      {{23, 0, 120, 1, 120}, 100, "OFF", true, 0, true},
      {{23, 0, 120, 1, 120}, 100, "关闭", true, 0, true},
      {{23, 0, 120, 1, 120}, 100, "-130", true, 0, true},
      {{23, 20, 120, 1, 120}, 100, "OFF", true, 20, true},
      {kLevel, 300, "OFF", true, 0, true},
      {kLimiterDbu, 0, "OFF", true, 420, true},
      {kMasterGain, 60, "OFF", true, 0, true},
      {kMasterGain, 60, "-100", true, 0, true},
      {kOffAtTop, 0, "OFF", true, 420, true},
      {kGateLevel, 50, "OFF", true, 50, true},
      {kDownLevel, 50, "100", true, 20, true},
      {kDownLevel, 50, "500", true, 0, true},
      {{13, 0, 100, 2}, 0, "51%", true, 25, true},
      {{14, 0, 100, 0.01}, 0, "0.29", true, 29, true},
      {{14, 0, 100, 0.01}, 0, "7", true, 100, true},
      {{21, 0, 100}, 0, "0.3", true, 3, true},
      {{15, 0, 10}, 0, "7.9", true, 7, true},
      {{22, 0, 10}, 0, "9", true, 4, true},
      {{16, 0, 400000}, 0, "1.05", true, 50, true},
      {{16, 0, 400000}, 0, "9000", true, 400000, true},
      {{16, 0, 400000}, 7, "-1", true, 0, true},
      {{17, 0, 400000}, 0, "727.44", true, 1000, true},
      {{18, 0, 400000}, 0, "23.866", true, 1000, true},
      {kVpp, 0, "2.2", true, 300, true},
      {kVpp, 100, "OFF", true, 420, true},
      {kVpp, 100, "0", true, 0, true},
      {kVpp, 100, "-5", true, 0, true},
      {kMix, 10, "150", true, 100, true},
      {kMix, 10, "-3", true, 0, true},
      {kPhase, 20, "90", true, 65, true},
      {kPhase, 20, "91", true, 65, true},
      {kPhase, 20, "500", true, 200, true},
      {{12, 0, 200}, 75, "30", true, 75, false},
      {kBalance, 50, "100", true, 50, false},
      {kRatio, 11, "5", true, 11, false},
      {{35, 0, 10}, 5, "1", true, 5, false},
  };
  for (const CommitCase& c : cases) {
    CNumEditValue v = Make(c.config, c.before);
    const bool notify = v.Commit(c.text, c.modified);
    EXPECT_EQ(v.m_nValue, c.after) << "type " << c.config.type << " text " << c.text;
    EXPECT_EQ(notify, c.notify) << "type " << c.config.type << " text " << c.text;
  }
}

struct ParseCase {
  Config config;
  int before;
  const char* text;
  int after;
};

// Parse is the silent read. Most types leave the value when the text falls outside the range, as
// with delay "25", kFreq "30000" and attack "0.2" and "101". Types 19, 6, 10, 33 and 34 clamp
// instead, and type 0 takes exactly its shown top "20" as 960. OFF still selects 0 for type 23 and
// 420 for type 32.
TEST(NumEditValueParse, OutOfRangeTextLeavesTheValueUnlessTheTypeClamps) {
  const std::vector<ParseCase> cases = {
      {kDelayMs, 5, "0.979", 47},
      {kDelayMs, 5, "20", 960},
      {kDelayMs, 5, "25", 5},
      {kDelayMs, 5, "-1", 5},
      {{19, 0, 960}, 5, "40", 960},
      {kDelayCm, 5, "1000", 5},
      {kFreq, 1000, "30000", 1000},
      {kFreq, 1000, "OFF", 1000},
      {kAttack, 20, "0.2", 20},
      {kAttack, 20, "101", 20},
      {kAttack, 20, "100", 106},
      {{6, 0, 100}, 5, "250", 100},
      {kBandGain, 200, "99", 320},
      {kQ, 100, "50", 100},
      {kQ, 100, "0.1", 100},
      {{23, 0, 120, 1, 120}, 100, "OFF", 0},
      {kGateLevel, 50, "OFF", 50},
      {{14, 0, 100, 0.01}, 0, "7", 0},
      {{16, 0, 400000}, 9, "-1", 9},
      {kVpp, 100, "OFF", 420},
      {kMix, 10, "150", 100},
      {kPhase, 20, "500", 200},
      {kRatio, 11, "5", 11},
  };
  for (const ParseCase& c : cases) {
    CNumEditValue v = Make(c.config, c.before);
    v.Parse(c.text);
    EXPECT_EQ(v.m_nValue, c.after) << "type " << c.config.type << " text " << c.text;
  }
}

// What a field shows, typed back unchanged, gives the same value: both by the commit and by the silent
// parse a host's GetValue runs after it.
TEST(NumEditValueRoundTrip, EveryShownValueOfTheHostsTypesReadsBackAsItself) {
  const std::vector<Config> configs = {kDelayMs, kDelayMsUnit, kBandGain, kLevel, {23, 20, 120, 1, 120, "dBu"},
                                       kLimiterDbu, kMasterGain, kGateLevel, kGateLevelDb, kDownLevel, kOffAtTop,
                                       kPhase, kMix, kAttack, kQ, kFreq, kFreqHz, {6, 0, 2000, 1, 0, "ms"},
                                       {14, 0, 1000, 0.01}, {20, 0, 300, 1, 0, "s"}};
  for (const Config& c : configs) {
    // Ranges wider than 3000 are walked in steps of 7, all others value by value.
    for (int v = c.min; v <= c.max; v += (c.max - c.min > 3000 ? 7 : 1)) {
      const std::string text = Shown(c, v);
      // Starting from another value (max when v is min, else min) means an unchanged value cannot
      // pass by accident.
      CNumEditValue committed = Make(c, c.min == v ? c.max : c.min);
      committed.Commit(text.c_str(), true);
      EXPECT_EQ(committed.m_nValue, v) << "type " << c.type << " commit of " << text;
      CNumEditValue parsed = Make(c, c.min == v ? c.max : c.min);
      parsed.Parse(text.c_str());
      EXPECT_EQ(parsed.m_nValue, v) << "type " << c.type << " parse of " << text;
    }
  }
}

// A host reads the field again right after the commit (GetValue parses the shown text): the value must
// not move by that. Voltages and distances are shown coarser than a step, so this is all they promise.
TEST(NumEditValueRoundTrip, ReadingTheCommittedTextAgainKeepsTheValue) {
  // These types show fewer distinct texts than values, so a commit may land on a value other than
  // v; inch "14" commits to 49 though 48 shows 14. Only the stability of that value under a second
  // Parse is checked.
  for (const Config& c : {kVpp, kDelayCm, kDelayCmUnit, kDelayInch, kDelayInchUnit, kLevelDbu}) {
    for (int v = c.min; v <= c.max; ++v) {
      CNumEditValue field = Make(c, c.min);
      field.Commit(Shown(c, v).c_str(), true);
      const int committed = field.m_nValue;
      // The second read uses the field's own shown text, as a host reading the field back would.
      field.Parse(field.Format(false)->GetString());
      EXPECT_EQ(field.m_nValue, committed) << "type " << c.type << " from " << Shown(c, v);
    }
  }
}

}  // namespace
