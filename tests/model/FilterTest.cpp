// CFilter: gain and bandwidth codes, the transmitted frequency's octave steps, bypass states,
// the changed flag and the texts of the report and the graph label.
#include "model/DataTable.h"
#include "model/Filter.h"
#include "model/GlobalData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// CFilter reads both globals: g_bSendLive decides whether an edit marks the filter changed, and
// g_nLanguage picks the report texts. Clearing them before and after each test stops one test's
// live setting or language from reaching the next.
class FilterTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_bSendLive = 0;
    g_nLanguage = 0;
  }
  void TearDown() override {
    g_bSendLive = 0;
    g_nLanguage = 0;
  }

  // The records the change scheduler would send: it calls TakeChange and packs the transmitted
  // frequency for as long as the filter stays changed.
  static std::vector<int> SentFrequencies(CFilter& f) {
    std::vector<int> sent;
    // The cap of 20 records ends the loop if a filter never clears its changed flag; no expected
    // list below has more than three entries.
    while (f.GetChanged() && sent.size() < 20) {
      f.TakeChange();
      sent.push_back(f.GetSentFreq());
    }
    return sent;
  }

  static void MakeCrossover(CFilter& f, int type, int freq) {
    f.SetType(type);
    f.SetBandCurve(0);
    f.SetFreq(freq, 0);
  }
};

TEST_F(FilterTest, GainIndexSetsGainAndBypass) {
  // A gain index counts tenths of a dB up from −20 dB, so 235 gives 23.5 − 20 = 3.5 dB and 200
  // gives 0 dB. Reaching 0 dB also turns the bypass on, while the index still reads back as 200.
  CFilter f;
  f.SetGainIndex(235);
  EXPECT_DOUBLE_EQ(f.GetGain(), 3.5);
  EXPECT_FALSE(f.IsBypassed());
  EXPECT_EQ(f.GetGainIndex(), 235);
  f.SetGainIndex(200);
  EXPECT_EQ(f.GetGain(), 0.0);
  EXPECT_TRUE(f.GetBypass());
  EXPECT_EQ(f.GetGainIndex(), 200);
  EXPECT_EQ(f.FormatGain(), "0.0dB");
}

// Rounding replaces the truncation after adding a half; both agree on every index of the range.
TEST_F(FilterTest, GainAndBandwidthCodesReadBackUnchangedInAndOutOfRange) {
  CFilter f;
  // Indexes far outside the usable range must still read back exactly as set; the derived gain is
  // checked only inside the range.
  for (int index = -600; index <= 600; ++index) {
    if (index == GAIN_INDEX_0DB) continue;
    f.SetGainIndex(index);
    ASSERT_EQ(f.GetGainIndex(), index);
    if (index >= 0 && index <= GAIN_INDEX_MAX) {
      // Gain back to index is (gain + 20) × 10. Adding a half rounds instead of truncating, so a
      // 3.5 dB gain that comes out as 234.9999… still gives 235.
      ASSERT_EQ(static_cast<int>((f.GetGain() + 20) * 100 / 10 + 0.5), index);
    }
  }
  for (int index = -300; index <= 600; ++index) {
    f.SetBandwidthIndex(index);
    ASSERT_EQ(f.GetQIndex(), index);
    if (index >= 0 && index <= Q_INDEX_MAX) {
      // Bandwidth is 0.05 octave plus 0.01 per index step, so index 52 is 0.57 octave. The added
      // 0.05 lifts a quotient that lands just under a whole step.
      ASSERT_EQ(static_cast<int>((f.GetBandwidth() - 0.05) / 0.01 + 0.05), index);
    }
  }
}

TEST_F(FilterTest, QOfABandwidthIndexOutsideTheTableIsTheNearestEnd) {
  CFilter f;
  f.SetBandwidthIndex(400);
  EXPECT_EQ(f.GetQIndex(), 400);
  // The stored index stays 400 while the Q lookup clamps to the table's last entry. Likewise −7
  // reads entry 0, which is the narrowest band at 0.05 octave and the highest Q, 28.85.
  EXPECT_EQ(f.GetQ(), g_dQTable[Q_INDEX_MAX]);
  EXPECT_EQ(f.FormatQ(), "0.404");
  f.SetBandwidthIndex(-7);
  EXPECT_EQ(f.GetQ(), g_dQTable[0]);
  EXPECT_EQ(f.FormatQ(), "28.85");
}

TEST_F(FilterTest, BandEditedLiveTravelsInOctaveStepsAndSendsTheLastFrequencyTwice) {
  struct Case {
    bool crossover;
    int from, to;
    std::vector<int> sent;
  };
  // A band going from 1000 to 4000 Hz doubles to 2000, then sends 4000 and repeats it. Going from
  // 1000 to 300 it halves to 500, then sends 300 twice. A target within one octave is reached in
  // one record: a band sends it once, while the crossover sends 800 twice but 1900 only once.
  const Case cases[] = {
      {false, 1000, 4000, {2000, 4000, 4000}},
      {false, 1000, 300, {500, 300, 300}},
      {false, 1000, 800, {800}},
      {true, 1000, 800, {800, 800}},
      {true, 1000, 4000, {2000, 4000, 4000}},
      {true, 1000, 1900, {1900}},
  };
  for (const Case& c : cases) {
    CFilter f;
    if (c.crossover) MakeCrossover(f, FILTER_HIGH_PASS, c.from);
    f.SetFreq(c.from, 0);
    g_bSendLive = 1;
    f.SetFreq(c.to, 1);
    EXPECT_EQ(f.GetChanged(), 1);
    EXPECT_EQ(SentFrequencies(f), c.sent) << c.crossover << " " << c.from << "->" << c.to;
    EXPECT_EQ(f.GetSentFreq(), c.to);
    g_bSendLive = 0;
  }
}

TEST_F(FilterTest, NotLiveBothFrequenciesFollowAtOnceAndNothingIsMarked) {
  for (bool crossover : {false, true}) {
    CFilter f;
    if (crossover) MakeCrossover(f, FILTER_LOW_PASS, 1000);
    // With live sending off, the transmitted frequency jumps straight to the target, for a
    // crossover or a band, and the filter stays unmarked.
    f.SetFreq(4000, 1);
    EXPECT_EQ(f.GetSentFreq(), 4000);
    EXPECT_EQ(f.GetChanged(), 0);
  }
  // A mark while not live also drops a pending change.
  CFilter f;
  g_bSendLive = 1;
  f.SetGainIndex(250);
  g_bSendLive = 0;
  // This edit is made with live sending off and drops the mark left by the live edit to index 250,
  // so nothing would be sent for either edit.
  f.SetGainIndex(260);
  EXPECT_EQ(f.GetChanged(), 0);
}

// A transmitted frequency of 0 (or a negative one from a record) cannot be doubled or halved
// toward the set one: it is replaced by the set frequency and sent once more.
TEST_F(FilterTest, TransmittedFrequencyOfZeroOrLessIsReplacedWithoutDividing) {
  struct Case {
    int freq, sent;
  };
  for (const Case& c : {Case{1000, 0}, Case{1000, -5}, Case{0, 1000}, Case{-20, 40}}) {
    CFilter f;
    f.SetFreq(c.freq, 0);
    f.SetSentFreq(c.sent);
    // Here SetChanged(0) is not a plain clear. When either frequency is zero or below, it copies
    // the set frequency into the transmitted one (set 0 with 1000 transmitted gives 0) and leaves
    // the filter marked, so a second call is needed to clear it.
    f.SetChanged(0);
    EXPECT_EQ(f.GetSentFreq(), c.freq);
    EXPECT_EQ(f.GetChanged(), 1);
    f.SetChanged(0);
    EXPECT_EQ(f.GetChanged(), 0);
  }
}

TEST_F(FilterTest, SetTypeLowPassMovesTheTransmittedFrequencyTo20000) {
  CFilter f;
  f.SetFreq(300, 0);
  f.SetType(FILTER_LOW_PASS);
  EXPECT_EQ(f.GetSentFreq(), 20000);
  EXPECT_EQ(f.GetFreq(), 300);
}

// Each step starts with no pending change, so "marked" is that step's own mark.
TEST_F(FilterTest, BypassStateTransitions) {
  struct Step {
    const char* what;
    void (*act)(CFilter&);
    BOOL bypass, bypassAll, marked;
    double dbAt1k;
  };
  // Bypass-all never marks, and while it is on the response is flat. Turning it off restores the
  // bypass state from before the first on, however many times it was set. Turning bypass on during
  // bypass-all only ends bypass-all, with no mark.
  const Step steps[] = {
      {"bypass on", [](CFilter& f) { f.SetBypass(1); }, 1, 0, 1, 0.0},
      {"bypass-all on", [](CFilter& f) { f.SetBypassAll(1); }, 1, 1, 0, 0.0},
      {"bypass on in bypass-all only clears bypass-all", [](CFilter& f) { f.SetBypass(1); }, 1, 0, 0, 0.0},
      {"bypass off", [](CFilter& f) { f.SetBypass(0); }, 0, 0, 1, 5.0},
      {"bypass off again", [](CFilter& f) { f.SetBypass(0); }, 0, 0, 0, 5.0},
      {"bypass-all on", [](CFilter& f) { f.SetBypassAll(1); }, 0, 1, 0, 0.0},
      {"bypass-all on twice", [](CFilter& f) { f.SetBypassAll(1); }, 0, 1, 0, 0.0},
      {"bypass-all off restores the state before the first on", [](CFilter& f) { f.SetBypassAll(0); }, 0, 0, 0, 5.0},
      {"0 dB bypasses", [](CFilter& f) { f.SetGainIndex(200); }, 1, 0, 1, 0.0},
      {"a band at 0 dB stays bypassed", [](CFilter& f) { f.SetBypass(0); }, 1, 0, 0, 0.0},
  };
  g_bSendLive = 1;
  CFilter f;
  f.SetFreq(1000, 0);
  // Index 250 is +5 dB, the 5.0 the active steps expect at response point 136 with the band at
  // 1000 Hz.
  f.SetGainIndex(250);
  for (const Step& s : steps) {
    f.SetChanged(0);
    s.act(f);
    EXPECT_EQ(f.GetBypass(), s.bypass) << s.what;
    EXPECT_EQ(f.GetBypassAll(), s.bypassAll) << s.what;
    EXPECT_EQ(f.GetChanged(), s.marked) << s.what;
    EXPECT_NEAR(f.GetResponse()[136], s.dbAt1k, 1e-9) << s.what;
    // While either bypass is on, the index reads as 0 dB, yet 250 returns once both are off. Only
    // the explicit step to index 200 replaces the set gain.
    EXPECT_EQ(f.GetGainIndex(), s.bypass || s.bypassAll ? GAIN_INDEX_0DB : 250) << s.what;
  }
}

TEST_F(FilterTest, ResetAndCopyDoNotMark) {
  g_bSendLive = 1;
  CFilter a, b;
  a.SetType(FILTER_HIGH_SHELF);
  a.SetSlope(1, 1);
  a.SetGainIndex(150);
  a.SetBandwidthIndex(95);
  a.SetFreq(3000, 1);
  b.SetFreq(1000, 0);
  b.CopyFrom(a);
  EXPECT_EQ(b.GetChanged(), 0);
  EXPECT_EQ(b.GetType(), FILTER_HIGH_SHELF);
  EXPECT_EQ(b.GetFreq(), 3000);
  // After its live edit to 3000, a's own transmitted frequency may still be stepping toward it;
  // the copy takes the set 3000 as already transmitted.
  EXPECT_EQ(b.GetSentFreq(), 3000);
  EXPECT_EQ(b.GetGainIndex(), 150);
  EXPECT_EQ(b.GetQIndex(), 95);
  EXPECT_EQ(b.GetSlope(), 1);
  for (int i = 0; i < RESPONSE_POINTS; ++i) ASSERT_EQ(a.GetResponse()[i], b.GetResponse()[i]);

  b.ResetBand(500);
  EXPECT_EQ(b.GetChanged(), 0);
  EXPECT_EQ(b.GetSentFreq(), 500);
  EXPECT_TRUE(b.IsBypassed());
  EXPECT_DOUBLE_EQ(b.GetBandwidth(), 0.57);
}

TEST_F(FilterTest, BandTypeCodesMoveShelvesToTheirSideOf2000Hz) {
  struct Case {
    int code, freq, type, slope, freqAfter;
  };
  // Codes 1 and 2 are low shelves with slope 0 and 1, codes 3 and 4 are high shelves, and code 0
  // is a peak. A shelf on the wrong side of 2000 Hz (a low shelf at 5000 or a high shelf at 500)
  // is moved to 2000; one already on its side keeps its frequency.
  const Case cases[] = {{1, 5000, FILTER_LOW_SHELF, 0, 2000},  {2, 500, FILTER_LOW_SHELF, 1, 500},
                        {3, 500, FILTER_HIGH_SHELF, 0, 2000},  {4, 9000, FILTER_HIGH_SHELF, 1, 9000},
                        {0, 700, FILTER_PEAK, 2, 700}};
  for (const Case& c : cases) {
    CFilter f;
    f.SetFreq(c.freq, 0);
    f.SetBandTypeCode(c.code);
    EXPECT_EQ(f.GetType(), c.type);
    EXPECT_EQ(f.GetSlope(), c.slope);
    EXPECT_EQ(f.GetFreq(), c.freqAfter);
    EXPECT_EQ(f.GetBandTypeCode(), c.code);
  }
}

TEST_F(FilterTest, ReportTextsInBothLanguages) {
  CFilter f;
  f.SetFreq(125, 0);
  f.SetGainIndex(165);
  f.SetBandwidthIndex(52);
  struct Row {
    int language;
    const char* type;
    const char* xover;
  };
  // Index 165 is −3.5 dB and bandwidth index 52 is 0.57 octave, shown as Q 2.515. The numeric
  // texts are the same in both languages; only the names are translated.
  for (const Row& r : {Row{0, "PEQ", "Link-Ril"}, Row{1, "参量均衡", "宁克-锐"}}) {
    g_nLanguage = r.language;
    EXPECT_EQ(f.FormatFreq(), "125Hz");
    EXPECT_EQ(f.FormatGain(), "-3.5dB");
    EXPECT_EQ(f.FormatBandwidth(), "0.57Oct");
    EXPECT_EQ(f.FormatQ(), "2.515");
    EXPECT_EQ(f.FormatType(), r.type);
    EXPECT_EQ(f.FormatXoverType(), r.xover);
  }
  struct Text {
    void (*set)(CFilter&, int);
    CString (CFilter::*format)() const;
    int value;
    const char* en;
    const char* zh;
  };
  auto setType = [](CFilter& x, int v) { x.SetType(v); };
  auto setXover = [](CFilter& x, int v) { x.SetXoverType(v, 0); };
  const Text texts[] = {
      {setType, &CFilter::FormatType, 1, "Lo_Shf", "低架"},         {setType, &CFilter::FormatType, 2, "Hi_Shf", "高架"},
      {setType, &CFilter::FormatType, 5, "", ""},                   {setXover, &CFilter::FormatXoverType, 1, "Butter-W", "巴特沃斯"},
      {setXover, &CFilter::FormatXoverType, 2, "Bessel", "贝塞尔"}, {setXover, &CFilter::FormatXoverType, 3, "", ""},
  };
  for (const Text& t : texts) {
    t.set(f, t.value);
    g_nLanguage = 0;
    EXPECT_EQ((f.*t.format)(), t.en);
    g_nLanguage = 1;
    EXPECT_EQ((f.*t.format)(), t.zh);
  }
}

TEST_F(FilterTest, SlopeTextsPerSlopeSet) {
  struct Case {
    int set, code;
    const char* xover;
    const char* shelf;
  };
  // The name a slope code gets depends on the slope set: code 1 is 18 dB/Oct in set 0 but 24 in
  // set 1, and code 7 in set 0 is OFF. Codes without a name give empty text, the shelf text names
  // only codes 0 and 1, and none of these texts change with the language.
  const Case cases[] = {{0, 0, "12dB/Oct", "6dB/Oct"}, {0, 1, "18dB/Oct", "12dB/Oct"}, {0, 2, "24dB/Oct", ""},
                        {0, 6, "48dB/Oct", ""},         {0, 7, "OFF", ""},              {0, 8, "", ""},
                        {0, 10, "6dB/Oct", ""},         {1, 0, "12dB/Oct", "6dB/Oct"},  {1, 1, "24dB/Oct", "12dB/Oct"},
                        {1, 2, "", ""}};
  for (const Case& c : cases) {
    CFilter f;
    f.SetSlopeSet(c.set);
    f.SetSlope(c.code, 0);
    for (int language : {0, 1}) {
      g_nLanguage = language;
      EXPECT_EQ(f.FormatXoverSlope(), c.xover) << c.set << "/" << c.code;
      EXPECT_EQ(f.FormatShelfSlope(), c.shelf) << c.code;
    }
  }
}

TEST_F(FilterTest, GraphLabelsPerFilterKindInBothLanguages) {
  struct Case {
    int type, freq, gainIndex, bwIndex, slope, gainOnly;
    const char* en;
    const char* zh;
  };
  // A peak shows frequency, Q and gain, or only the gain when gain-only is set. Shelves add Lo or
  // Hi and their slope. The high-pass shows just its frequency and a space. Only the low-pass at
  // slope 7, OFF, is translated.
  const Case cases[] = {
      {FILTER_PEAK, 1000, 260, 52, 2, 0, "1000Hz 2.515Q 6.0dB", "1000Hz 2.515Q 6.0dB"},
      {FILTER_PEAK, 1000, 200, 0, 2, 0, "1000Hz 28.85Q 0.0dB", "1000Hz 28.85Q 0.0dB"},
      {FILTER_PEAK, 1000, 235, 52, 2, 1, "3.5dB", "3.5dB"},
      {FILTER_LOW_SHELF, 100, 170, 52, 0, 0, "Lo 100Hz 6dB/Oct -3.0dB", "Lo 100Hz 6dB/Oct -3.0dB"},
      {FILTER_HIGH_SHELF, 8000, 290, 52, 1, 0, "Hi 8000Hz 12dB/Oct 9.0dB", "Hi 8000Hz 12dB/Oct 9.0dB"},
      {FILTER_HIGH_PASS, 80, 200, 52, 2, 0, "80Hz ", "80Hz "},
      {FILTER_LOW_PASS, 20000, 200, 52, 7, 0, "OFF", "关闭"},
  };
  for (const Case& c : cases) {
    CFilter f;
    f.SetType(c.type);
    f.SetFreq(c.freq, 0);
    f.SetGainIndex(c.gainIndex);
    f.SetBandwidthIndex(c.bwIndex);
    f.SetSlope(c.slope, 0);
    f.SetGainOnly(c.gainOnly);
    g_nLanguage = 0;
    EXPECT_EQ(f.GetLabelText(), c.en);
    g_nLanguage = 1;
    EXPECT_EQ(f.GetLabelText(), c.zh);
  }
}

}  // namespace
