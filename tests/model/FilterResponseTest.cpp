// Responses of the filter kinds against values computed here independently: each design is
// written as its analog prototype and evaluated through the bilinear transform in long double.
#include "model/DataTable.h"
#include "model/Filter.h"
#include "model/GlobalData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace {

using Cx = std::complex<long double>;

// Both constants are angles per hertz for a 96 kHz rate: 2π / 96000. The design angle is rounded
// to seven significant digits and is used only for prewarping.
constexpr long double kDesign = 6.544985e-05L;
constexpr long double kEval = 6.2831852L / 96000;

// One analog section: numerator n2 s^2 + n1 s + n0 over d2 s^2 + d1 s + d0.
struct Analog {
  long double n2, n1, n0, d2, d1, d0;
};

// The bilinear transform prewarped at the design angle maps z = e^jw to s = j tan(w/2) / tan(w0/2).
long double LevelDb(const std::vector<Analog>& sections, long double designFreq, double gridFreq) {
  // The imaginary s is tan of half the grid angle over tan of half the design angle, so s is about
  // j when gridFreq equals designFreq, the corner of each section.
  const Cx s(0, std::tan(gridFreq * kEval / 2) / std::tan(designFreq * kDesign / 2));
  long double db = 0;
  for (const Analog& a : sections) {
    const Cx h = (a.n2 * s * s + a.n1 * s + a.n0) / (a.d2 * s * s + a.d1 * s + a.d0);
    db += 20 * std::log10(std::abs(h));
  }
  // Summed over sections and clamped to ±200 dB, so an exact zero of the response gives -200
  // instead of minus infinity.
  return std::max(-200.0L, std::min(200.0L, db));
}

struct PassDesign {
  std::vector<Analog> sections;
  long double freq;
};

// Second-order Butterworth-style sections from their 1/(2Q) values; a first-order section 0.
PassDesign FromHalfInverseQ(const std::vector<long double>& d, bool firstOrder, bool highPass, long double freq) {
  PassDesign out{{}, freq};
  for (size_t k = 0; k < d.size(); ++k) {
    // A zero entry adds no section.
    if (d[k] == 0) continue;
    // With firstOrder, entry 0 becomes s / (s + d) for a high-pass or 1 / (d s + 1) for a
    // low-pass. Every other entry is s^2 or 1 over s^2 + 2d s + 1, since 2d is 1/Q; d = 0.70422535
    // gives Q = 0.71.
    if (k == 0 && firstOrder)
      out.sections.push_back(highPass ? Analog{0, 1, 0, 0, 1, d[0]} : Analog{0, 0, 1, 0, d[0], 1});
    else
      out.sections.push_back(highPass ? Analog{1, 0, 0, 1, 2 * d[k], 1} : Analog{0, 0, 1, 1, 2 * d[k], 1});
  }
  return out;
}

// The section values of the processor's designs, rows 0 to 6 then row 10.
const std::vector<std::vector<long double>> kLr = {
    {1.0}, {1.0, 0.70422535211}, {0.70422535211, 0.70422535211}, {1.0, 0.62, 0.62}, {1.0, 0.5, 0.5},
    {1.0, 0.453134315, 0.92592592593, 0.453134315}, {0.92592592593, 0.373134315, 0.92592592593, 0.373134315},
    {1.0}};
std::vector<std::vector<long double>> Butterworth(bool highPass) {
  // The high-pass and low-pass rows differ only in row 6's first entry and in row 7.
  return {{0.70422535}, {1.0, 0.5}, {0.92592593, 0.38167939}, {1.0, 0.8064616129, 0.3086417953},
          {0.96153846, 0.70422535211, 0.2590673575}, {1.0, 0.90909090909, 0.625, 0.2222222222},
          {highPass ? 0.98039126L : 0.98039216L, 0.83333333, 0.55555556, 0.1953125}, {highPass ? 0.70422535L : 1.0L}};
}
const std::vector<std::vector<long double>> kBesselHp = {
    {0.70422535}, {0.756, 0.72463768}, {0.96153846, 0.61728395}, {0.6656, 0.8928571428, 0.54347826},
    {0.980392156, 0.819672131, 0.490196}, {0.5937, 0.943396226415, 0.757575757576, 0.4424778761},
    {0.98039216, 0.89285714, 0.70422535, 0.40650406}, {0.70422535}};
// Per row, the Bessel high-pass design frequency is divided by this value.
const long double kBesselHpDivisor[] = {1.2683112435, 1.2854981442, 1.5006420029, 1.3854981442,
                                        1.5554981442, 1.5554981442, 1.679120141, 1.2683112435};
struct BesselLpRow {
  // Each pair is b and c of a low-pass section 1 / (c s^2 + b s + 1); c = 0 makes it first order.
  std::vector<std::pair<long double, long double>> bc;
  long double divisor;
};
const BesselLpRow kBesselLp[] = {
    {{{1.0, 0.3333333333}}, 1.3616541287},
    {{{0.5693712514, 0.154812441}, {0.430628846, 0}}, 1.75567236868},
    {{{0.369, 0.087858766}, {0.6278294896, 0.109408}}, 2.1139176749},
    {{{0.6656, 0}, {1.1402, 0.4128}, {0.6216, 0.3245}}, 1.0},
    {{{1.2217, 0.3887}, {0.9686, 0.3505}, {0.5131, 0.2756}}, 1.0},
    {{{0.5937, 0}, {1.0944, 0.3395}, {0.8304, 0.3011}, {0.4332, 0.2381}}, 1.0},
    {{{0.117235677, 0.02064747}, {0.226516664, 0.0259273886}, {0.3067559, 0.0294683265}, {0.3494916166, 0.031272257}},
     3.17961723751},
};

// Slope code 10 uses the last row, 7, and codes 0 to 6 use their own rows.
int Row(int code) { return code == 10 ? 7 : code; }
// For these codes entry 0 is read as a first-order section.
bool FirstOrder(int code) { return code == 1 || code == 3 || code == 5 || code == 10; }

PassDesign HighPassDesign(int characteristic, int code, int slopeSet, long double freq) {
  // In slope set 1, code 1 is designed as code 2.
  if (slopeSet == 1 && code == 1) code = 2;
  // Bessel high-passes in slope set 0 exchange codes 3 and 5 and codes 4 and 6. Example: 4 takes
  // row 6 and 5 takes row 3.
  if (slopeSet == 0 && characteristic == 2 && code >= 3 && code <= 6) code = (code <= 4) ? code + 2 : code - 2;
  if (characteristic == 0) return FromHalfInverseQ(kLr[Row(code)], FirstOrder(code), true, freq);
  if (characteristic == 1) return FromHalfInverseQ(Butterworth(true)[Row(code)], FirstOrder(code), true, freq);
  // Any characteristic other than 0 and 1 reaches the Bessel table here.
  return FromHalfInverseQ(kBesselHp[Row(code)], FirstOrder(code), true, freq / kBesselHpDivisor[Row(code)]);
}

PassDesign LowPassDesign(int characteristic, int code, int slopeSet, long double freq) {
  if (slopeSet == 1 && code == 1) code = 2;
  // Code 10 skips this branch and takes the Linkwitz-Riley table even for characteristic 2.
  if (characteristic == 2 && code != 10) {
    // Codes 3 to 6 read Bessel low-pass rows 6, 5, 3 and 4, in that order.
    const int exchanged[] = {0, 1, 2, 6, 5, 3, 4};
    const BesselLpRow& row = kBesselLp[exchanged[code]];
    PassDesign out{{}, freq / row.divisor};
    for (const auto& [b, c] : row.bc) out.sections.push_back(Analog{0, 0, 1, c, b, 1});
    return out;
  }
  if (characteristic == 1) return FromHalfInverseQ(Butterworth(false)[Row(code)], FirstOrder(code), false, freq);
  return FromHalfInverseQ(kLr[Row(code)], FirstOrder(code), false, freq);
}

class FilterResponseTest : public ::testing::Test {
protected:
  void SetUp() override { g_bSendLive = 0; }

  static void ExpectNear(const CFilter& f, const PassDesign& d, const std::string& what) {
    // Eight grid indices span the table from 19.7 Hz to 20 kHz.
    for (int i : {0, 40, 100, 112, 136, 160, 200, 240}) {
      const long double want = LevelDb(d.sections, d.freq, g_dFreqTable[i]);
      // The tolerance grows with the level: at -200 dB it is 1e-6 + 2e-5.
      EXPECT_NEAR(f.GetResponse()[i], static_cast<double>(want), 1e-6 + 1e-7 * std::fabs(static_cast<double>(want)))
          << what << " at " << g_dFreqTable[i] << " Hz";
    }
  }

  static void MakeCrossover(CFilter& f, int type, int characteristic, int code, int slopeSet, int freq) {
    // Every crossover here is built in this order: type, band curve 0, slope set, characteristic,
    // slope code, then frequency.
    f.SetType(type);
    f.SetBandCurve(0);
    f.SetSlopeSet(slopeSet);
    f.SetXoverType(characteristic, 0);
    f.SetSlope(code, 0);
    f.SetFreq(freq, 0);
  }
};

// Reads the response at the grid index nearest hz.
double At(const CFilter& f, double hz) { return f.GetResponse()[FreqToIndex(hz)]; }

TEST_F(FilterResponseTest, CheckValuesOfTheProcessorCurves) {
  CFilter peak;
  peak.SetFreq(1000, 0);
  peak.SetBandwidthIndex(52);
  peak.SetGainIndex(260);
  // Gain index 260 is 6 dB, so the centre reads 6.000.
  EXPECT_NEAR(At(peak, 1000), 6.000, 5e-4);
  EXPECT_NEAR(At(peak, 500), 0.420, 5e-4);

  struct Case {
    int type, characteristic, code;
    double hz, want;
  };
  const Case cases[] = {
      {FILTER_HIGH_PASS, XOVER_LINKWITZ_RILEY, 0, 1000, -6.021}, {FILTER_HIGH_PASS, XOVER_LINKWITZ_RILEY, 0, 500, -13.983},
      {FILTER_HIGH_PASS, XOVER_BUTTERWORTH, 0, 1000, -2.975},    {FILTER_LOW_PASS, XOVER_LINKWITZ_RILEY, 2, 1000, -5.950},
      {FILTER_LOW_PASS, XOVER_LINKWITZ_RILEY, 2, 2000, -24.611}, {FILTER_HIGH_PASS, XOVER_LINKWITZ_RILEY, 10, 1000, -3.010},
  };
  for (const Case& c : cases) {
    CFilter f;
    MakeCrossover(f, c.type, c.characteristic, c.code, 0, 1000);
    EXPECT_NEAR(At(f, c.hz), c.want, 5e-4) << c.type << "/" << c.characteristic << "/" << c.code << " at " << c.hz;
  }

  CFilter shelf;
  shelf.SetType(FILTER_LOW_SHELF);
  shelf.SetSlope(0, 0);
  shelf.SetFreq(1000, 0);
  shelf.SetGainIndex(260);
  EXPECT_NEAR(At(shelf, 1000), 4.757, 5e-4);
}

TEST_F(FilterResponseTest, CrossoversOfEveryCharacteristicAndSlopeCodeMatchTheirPrototypes) {
  const int codes[] = {0, 1, 2, 3, 4, 5, 6, 10};
  for (int type : {FILTER_HIGH_PASS, FILTER_LOW_PASS})
    for (int characteristic : {0, 1, 2})
      for (int slopeSet : {0, 1})
        for (int code : codes) {
          // Slope set 1 is tried only with codes 0 and 1.
          if (slopeSet == 1 && code > 1) continue;
          for (int freq : {80, 1000, 12000}) {
            CFilter f;
            MakeCrossover(f, type, characteristic, code, slopeSet, freq);
            const PassDesign d = type == FILTER_HIGH_PASS ? HighPassDesign(characteristic, code, slopeSet, freq)
                                                          : LowPassDesign(characteristic, code, slopeSet, freq);
            ExpectNear(f, d,
                       "type " + std::to_string(type) + " char " + std::to_string(characteristic) + " set " +
                           std::to_string(slopeSet) + " code " + std::to_string(code) + " at " + std::to_string(freq));
          }
        }
}

TEST_F(FilterResponseTest, PeakingBandsMatchTheirPrototypeOnTheNearestGridFrequency) {
  struct Case {
    int freq, gainIndex, bwIndex;
  };
  // 1010 Hz and 37 Hz are off the grid: the band is drawn at the nearest grid frequency.
  const Case cases[] = {{1000, 260, 52}, {1010, 80, 0}, {37, 400, 295}, {15000, 150, 95}, {20000, 0, 200}};
  for (const Case& c : cases) {
    CFilter f;
    f.SetFreq(c.freq, 0);
    f.SetBandwidthIndex(c.bwIndex);
    f.SetGainIndex(c.gainIndex);
    // The prototype is built at the grid frequency nearest c.freq.
    const long double gridFreq = g_dFreqTable[FreqToIndex(c.freq)];
    const long double w0 = gridFreq * kDesign;
    // Gain index 260 gives 260 * 0.1 - 20 = 6 dB, so a = 10^(6/40); at the centre the section's
    // level is a^2, or 6 dB.
    const long double a = std::pow(10.0L, (c.gainIndex * 0.1L - 20) / 40);
    // Bandwidth in octaves is bwIndex * 0.01 + 0.05, so index 52 is 0.57 octave. 0.34657359 is ln
    // 2 / 2 in the usual sinh form for 1/Q.
    const long double invQ = 2 * std::sinh(0.34657359L * (c.bwIndex * 0.01L + 0.05L) * w0 / std::sin(w0));
    ExpectNear(f, {{{1, a * invQ, 1, 1, invQ / a, 1}}, gridFreq}, "peak " + std::to_string(c.freq));
  }
}

TEST_F(FilterResponseTest, ShelvesMatchTheirPrototypes) {
  for (int type : {FILTER_LOW_SHELF, FILTER_HIGH_SHELF})
    for (int slope : {0, 1})
      for (int gainIndex : {80, 150, 260, 400})
        for (int freq : {100, 2000, 9000}) {
          CFilter f;
          f.SetType(type);
          f.SetSlope(slope, 0);
          f.SetFreq(freq, 0);
          f.SetGainIndex(gainIndex);
          // Slope 0 designs with shelf slope 0.5 and slope 1 with 1.3.
          const long double shelfSlope = slope == 0 ? 0.5L : 1.3L;
          // The design frequency is freq times this factor; a slope-0 low shelf at 1000 Hz is
          // designed at 2000 Hz.
          const long double factor = type == FILTER_LOW_SHELF ? (slope == 0 ? 2.0L : 1.2727272727L)
                                                              : (slope == 0 ? 0.4545454546L : 0.76923076923L);
          const long double a = std::pow(10.0L, (gainIndex * 0.1L - 20) / 40);
          const long double k = std::sqrt(a) * std::sqrt((1 / shelfSlope - 1) * (a + 1 / a) + 2);
          const Analog low{a, a * k, a * a, a, k, 1};
          const Analog high{a * a, a * k, a, 1, k, a};
          ExpectNear(f, {{type == FILTER_LOW_SHELF ? low : high}, freq * factor},
                     "shelf " + std::to_string(type) + "/" + std::to_string(slope) + "/" + std::to_string(gainIndex));
        }
}

TEST_F(FilterResponseTest, OffCrossoversAndBypassedBandsAreFlat) {
  struct Case {
    int type, freq, code;
  };
  // Flat cases: a high-pass at 20 Hz, a low-pass at 20000 Hz, slope code 7 for both kinds, 8 for a
  // high-pass and 9 for a low-pass.
  const Case flat[] = {{FILTER_HIGH_PASS, 20, 2}, {FILTER_LOW_PASS, 20000, 2}, {FILTER_HIGH_PASS, 1000, 7},
                       {FILTER_LOW_PASS, 1000, 7}, {FILTER_HIGH_PASS, 1000, 8}, {FILTER_LOW_PASS, 1000, 9}};
  for (const Case& c : flat) {
    CFilter f;
    MakeCrossover(f, c.type, XOVER_LINKWITZ_RILEY, c.code, 0, c.freq);
    // The check is exact equality with 0, not a tolerance.
    for (int i = 0; i < RESPONSE_POINTS; ++i) ASSERT_EQ(f.GetResponse()[i], 0.0) << c.type << " " << c.freq << " " << c.code;
  }
  CFilter band;
  band.SetGainIndex(300);
  band.SetBypass(1);
  // Bypass flattens the band whatever its gain.
  for (int i = 0; i < RESPONSE_POINTS; ++i) ASSERT_EQ(band.GetResponse()[i], 0.0);
}

// A crossover at 0 Hz comes from an image whose crossover was never filled: it must draw flat
// and finite instead of taking the logarithm of zero into an integer.
TEST_F(FilterResponseTest, CrossoverAtZeroHertzIsFlatAndItsCurveStaysOnThePlot) {
  for (int type : {FILTER_HIGH_PASS, FILTER_LOW_PASS, FILTER_PEAK, FILTER_LOW_SHELF}) {
    CFilter f;
    f.SetType(type);
    // Crossover types take band curve 0 and the others curve 1; only the non-crossover types get a
    // gain.
    f.SetBandCurve(type >= FILTER_HIGH_PASS ? 0 : 1);
    if (type < FILTER_HIGH_PASS) f.SetGainIndex(300);
    f.SetRect(CRect(0, 0, 600, 240));
    f.SetFreq(0, 0);
    for (int i = 0; i < RESPONSE_POINTS; ++i) {
      ASSERT_EQ(f.GetResponse()[i], 0.0) << type;
      // Curve points start at index 1, one per response point, and a flat response puts each at y
      // 130 on this rect.
      ASSERT_EQ(f.GetCurvePoints()[1 + i].y, 130) << type;
    }
    // The handle must still be drawable.
    EXPECT_FALSE(f.GetHandleRect().IsRectEmpty());
  }
}

TEST_F(FilterResponseTest, LevelsOutsideTheLimitAreClampedAndNotANumberReadsFlat) {
  EXPECT_EQ(ClampLevel(-INFINITY), -RESPONSE_LIMIT_DB);
  EXPECT_EQ(ClampLevel(1e9), RESPONSE_LIMIT_DB);
  // Not-a-number reads as 0 dB rather than as either limit.
  EXPECT_EQ(ClampLevel(NAN), 0.0);
  // A deep stopband: 48 dB/Oct high-pass at 15 kHz, read at 19.7 Hz.
  CFilter f;
  f.SetType(FILTER_HIGH_PASS);
  f.SetBandCurve(0);
  f.SetSlope(6, 0);
  f.SetFreq(15000, 0);
  // Entry 0, at 19.7 Hz, lies far below this corner and is held at the limit.
  EXPECT_EQ(f.GetResponse()[0], -RESPONSE_LIMIT_DB);
  // A record's gain code of 0 is -60 dB, where the steep shelf's design has no real solution.
  CFilter shelf;
  shelf.SetType(FILTER_HIGH_SHELF);
  shelf.SetSlope(1, 0);
  // Gain index -400 gives -400 * 0.1 - 20 = -60 dB. With shelf slope 1.3 and a = 10^-1.5, about
  // 0.0316, the radicand in k is (1/1.3 - 1)(a + 1/a) + 2, about -5.3.
  shelf.SetGainIndex(-400);
  for (int i = 0; i < RESPONSE_POINTS; ++i) ASSERT_TRUE(std::isfinite(shelf.GetResponse()[i]));
}

TEST(FilterConversions, SaturateInsteadOfOverflowing) {
  // Truncation goes toward zero and RoundToInt rounds halves away from zero. Out-of-range values
  // saturate to the int limits, and NaN gives 0.
  EXPECT_EQ(TruncToInt(2.9), 2);
  EXPECT_EQ(TruncToInt(-2.9), -2);
  EXPECT_EQ(RoundToInt(-2.5), -3);
  EXPECT_EQ(TruncToInt(1e300), 2147483647);
  EXPECT_EQ(TruncToInt(-1e300), -2147483647 - 1);
  EXPECT_EQ(TruncToInt(NAN), 0);
}

}  // namespace
