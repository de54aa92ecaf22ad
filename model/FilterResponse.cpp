/*
 * Turns each filter kind into up to four second-order sections, each normalised by its a0, and
 * evaluates their combined level in dB on the response grid. The peaking, shelf, high-pass and
 * low-pass builders pick a design from the type, characteristic, slope code and slope set. They
 * read per-section values from the constant tables and pass raw coefficients through MakeSection.
 * BuildResponseGrid must fill a RESPONSE_GRID before EvaluateSections, which then needs no
 * trigonometry per point; nothing is shared but the read-only tables and the caller's buffers.
 */
#include "model/FilterResponse.h"

#include <algorithm>
#include <cmath>

namespace {

// Values of the sections of a crossover design: each second-order value is 1/(2Q) of its
// section; a first-order section 0 uses d[0].
struct XOVER_DESIGN {
  double d[MAX_FILTER_SECTIONS];
};

struct BESSEL_HP_DESIGN {
  XOVER_DESIGN values;
  // The high-pass is designed at the filter frequency divided by this value.
  double divisor;
};

// (B, C) of each section of the low-pass Bessel designs; C = 0 is a first-order section.
struct BESSEL_LP_DESIGN {
  double b[MAX_FILTER_SECTIONS];
  double c[MAX_FILTER_SECTIONS];
  // The tangent prewarp uses the filter frequency divided by this value.
  double divisor;
};

// Rows are slope codes 0 to 6, then code 10.
constexpr int DESIGN_ROWS = 8;

// A zero entry yields no section, so a row gives one section per nonzero value; row 7 serves code
// 10 with a single section.
constexpr XOVER_DESIGN kLinkwitzRiley[DESIGN_ROWS] = {
    {{1.0, 0, 0, 0}},
    {{1.0, 0.70422535211, 0, 0}},
    {{0.70422535211, 0.70422535211, 0, 0}},
    {{1.0, 0.62, 0.62, 0}},
    {{1.0, 0.5, 0.5, 0}},
    {{1.0, 0.453134315, 0.92592592593, 0.453134315}},
    {{0.92592592593, 0.373134315, 0.92592592593, 0.373134315}},
    {{1.0, 0, 0, 0}},
};

constexpr XOVER_DESIGN kButterworth[DESIGN_ROWS] = {
    {{0.70422535, 0, 0, 0}},
    {{1.0, 0.5, 0, 0}},
    {{0.92592593, 0.38167939, 0, 0}},
    {{1.0, 0.8064616129, 0.3086417953, 0}},
    {{0.96153846, 0.70422535211, 0.2590673575, 0}},
    {{1.0, 0.90909090909, 0.625, 0.2222222222}},
    {{0.98039216, 0.83333333, 0.55555556, 0.1953125}},
    {{1.0, 0, 0, 0}},
};

constexpr BESSEL_HP_DESIGN kBesselHighPass[DESIGN_ROWS] = {
    {{{0.70422535, 0, 0, 0}}, 1.2683112435},
    {{{0.756, 0.72463768, 0, 0}}, 1.2854981442},
    {{{0.96153846, 0.61728395, 0, 0}}, 1.5006420029},
    {{{0.6656, 0.8928571428, 0.54347826, 0}}, 1.3854981442},
    {{{0.980392156, 0.819672131, 0.490196, 0}}, 1.5554981442},
    {{{0.5937, 0.943396226415, 0.757575757576, 0.4424778761}}, 1.5554981442},
    {{{0.98039216, 0.89285714, 0.70422535, 0.40650406}}, 1.679120141},
    {{{0.70422535, 0, 0, 0}}, 1.2683112435},
};

// Indexed directly by the exchanged Bessel code 0 to 6; code 10 never reaches this table.
constexpr BESSEL_LP_DESIGN kBesselLowPass[7] = {
    {{1.0, 0, 0, 0}, {0.3333333333, 0, 0, 0}, 1.3616541287},
    {{0.5693712514, 0.430628846, 0, 0}, {0.154812441, 0, 0, 0}, 1.75567236868},
    {{0.369, 0.6278294896, 0, 0}, {0.087858766, 0.109408, 0, 0}, 2.1139176749},
    {{0.6656, 1.1402, 0.6216, 0}, {0, 0.4128, 0.3245, 0}, 1.0},
    {{1.2217, 0.9686, 0.5131, 0}, {0.3887, 0.3505, 0.2756, 0}, 1.0},
    {{0.5937, 1.0944, 0.8304, 0.4332}, {0, 0.3395, 0.3011, 0.2381}, 1.0},
    {{0.117235677, 0.226516664, 0.3067559, 0.3494916166},
     {0.02064747, 0.0259273886, 0.0294683265, 0.031272257},
     3.17961723751},
};

// The Butterworth high-pass differs from the low-pass in two values.
XOVER_DESIGN ButterworthDesign(int row, bool highPass) {
  XOVER_DESIGN design = kButterworth[row];
  if (highPass && row == 6) design.d[0] = 0.98039126;
  if (highPass && row == 7) design.d[0] = 0.70422535;
  return design;
}

// Row of a design table for an effective slope code, or -1 when the code has no design.
int DesignRow(int code) {
  if (code >= 0 && code <= 6) return code;
  return code == SLOPE_CODE_6DB ? 7 : -1;
}

// For these codes the section built from d[0] is first order, while the remaining entries stay
// second order.
bool IsFirstOrderCode(int code) { return code == 1 || code == 3 || code == 5 || code == SLOPE_CODE_6DB; }

// The Bessel designs are stored in another order than the slope codes of the other characteristics.
int ExchangeBesselHighPass(int code) {
  static constexpr int kTo[4] = {5, 6, 3, 4};
  return code >= 3 && code <= 6 ? kTo[code - 3] : code;
}
int ExchangeBesselLowPass(int code) {
  static constexpr int kTo[4] = {6, 5, 3, 4};
  return code >= 3 && code <= 6 ? kTo[code - 3] : code;
}

// An a0 of exactly zero becomes 1e-10, so the division in MakeSection gives finite coefficients.
double GuardZero(double a0) { return a0 == 0.0 ? 1e-10 : a0; }

// A section past the fourth is dropped; each builder appends at most one per table column, so at
// most four.
void Append(FILTER_SECTIONS& out, const FILTER_SECTION& sec) {
  if (out.count < MAX_FILTER_SECTIONS) out.sec[out.count++] = sec;
}

// Butterworth/Linkwitz-Riley style sections at design frequency freq.
FILTER_SECTIONS XoverSections(const XOVER_DESIGN& design, bool firstOrder, double freq, bool highPass) {
  const double* d = design.d;
  const double w0 = freq * FILTER_DESIGN_SCALE;
  const double c0 = std::cos(w0), s0 = std::sin(w0), t = std::tan(w0 / 2);
  FILTER_SECTIONS out;
  for (int k = 0; k < MAX_FILTER_SECTIONS; ++k) {
    if (d[k] == 0.0) continue;
    // With a d[0] of 1 these reduce to the plain first-order bilinear high-pass (1, -1) over (t +
    // 1, t - 1) and low-pass (t, t) over (t + 1, t - 1).
    if (k == 0 && firstOrder) {
      Append(out, highPass ? MakeSection(1, -1, 0, GuardZero(d[0] * t + 1), d[0] * t - 1, 0)
                           : MakeSection(t, t, 0, GuardZero(t + d[0]), t - d[0], 0));
      continue;
    }
    const double alpha = s0 * d[k];
    const double b = highPass ? (1 + c0) / 2 : (1 - c0) / 2;
    const double b1 = highPass ? -(1 + c0) : 1 - c0;
    Append(out, MakeSection(b, b1, b, GuardZero(1 + alpha), -2 * c0, 1 - alpha));
  }
  return out;
}

// Each (B, C) becomes the bilinear image of the analogue section 1/(C s² + B s + 1), prewarped at
// the frequency over the row's divisor. A C of 0 therefore gives the first-order 1/(B s + 1) in
// second-order form, and a B of 0 skips the column.
FILTER_SECTIONS BesselLowPass(int row, double freq) {
  const BESSEL_LP_DESIGN& design = kBesselLowPass[row];
  const double t = std::tan(freq / design.divisor * FILTER_DESIGN_SCALE / 2);
  const double t2 = t * t;
  FILTER_SECTIONS out;
  for (int k = 0; k < MAX_FILTER_SECTIONS; ++k) {
    const double b = design.b[k], c = design.c[k];
    if (b == 0.0) continue;
    Append(out, MakeSection(t2, 2 * t2, t2, b * t + t2 + c, 2 * t2 - 2 * c, t2 - b * t + c));
  }
  return out;
}

}  // namespace

// Expects RESPONSE_POINTS grid frequencies; the cosines and sines computed here are reused by
// every later evaluation.
void BuildResponseGrid(const double* gridFreqs, RESPONSE_GRID& grid) {
  for (int i = 0; i < RESPONSE_POINTS; ++i) {
    const double w = gridFreqs[i] * FILTER_EVAL_SCALE;
    grid.cosw[i] = std::cos(w);
    grid.sinw[i] = std::sin(w);
  }
}

// a0 is folded into the other five coefficients, so a section keeps only b0, b1, b2, a1 and a2.
FILTER_SECTION MakeSection(double b0, double b1, double b2, double a0, double a1, double a2) {
  return FILTER_SECTION{b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// The range checks come before the cast because converting an out-of-range double to int is
// undefined: 3.9 gives 3, -3.9 gives -3, and 1e12 gives 2147483647.
int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundToInt(double v) { return TruncToInt(std::round(v)); }

double ClampLevel(double db) {
  if (std::isnan(db)) return 0.0;
  return std::clamp(db, -RESPONSE_LIMIT_DB, RESPONSE_LIMIT_DB);
}

// A is 10^(gain/40), and the bandwidth in octaves sets alpha through sinh, scaled by w0/sin(w0).
// At 0 dB, A is 1 and the numerator equals the denominator, so the section's level is 0 dB at
// every point.
FILTER_SECTIONS PeakingSections(double gridFreq, double gainDb, double bandwidthOct) {
  const double w0 = gridFreq * FILTER_DESIGN_SCALE;
  const double a = std::pow(10.0, gainDb / 40), sn = std::sin(w0), cs = std::cos(w0);
  const double alpha = sn * std::sinh(0.34657359 * bandwidthOct * w0 / sn);
  FILTER_SECTIONS out;
  Append(out, MakeSection(1 + alpha * a, -2 * cs, 1 - alpha * a, 1 + alpha / a, -2 * cs, 1 - alpha / a));
  return out;
}

// Gives nothing for 0 dB, for other types, or for slopes outside 0 and 1. The design angle is the
// filter frequency times a per-slope factor, so a low shelf of slope 0 at 1000 Hz is designed at
// 2000 Hz; the shelf slope, 0.5 or 1.3, enters alpha.
FILTER_SECTIONS ShelfSections(int type, int slope, double freq, double gainDb) {
  if ((type != FILTER_LOW_SHELF && type != FILTER_HIGH_SHELF) || slope < 0 || slope > 1 || gainDb == 0.0)
    return {};
  const bool low = type == FILTER_LOW_SHELF;
  const double shelfSlope = slope == 0 ? 0.5 : 1.3;
  const double factor = low ? (slope == 0 ? 2.0 : 1.2727272727) : (slope == 0 ? 0.4545454546 : 0.76923076923);
  const double w0 = freq * FILTER_DESIGN_SCALE * factor;
  const double a = std::pow(10.0, gainDb / 40), c0 = std::cos(w0);
  const double alpha = std::sin(w0) / 2 * std::sqrt((1 / shelfSlope - 1) * (1 / a + a) + 2);
  const double k = 2 * std::sqrt(a) * alpha;
  const double ap = a + 1, am = a - 1;
  FILTER_SECTIONS out;
  if (low)
    Append(out, MakeSection(a * (ap - am * c0 + k), 2 * a * (am - ap * c0), a * (ap - am * c0 - k),
                            ap + am * c0 + k, -2 * (am + ap * c0), ap + am * c0 - k));
  else
    Append(out, MakeSection(a * (ap + am * c0 + k), -2 * a * (am + ap * c0), a * (ap + am * c0 - k),
                            ap - am * c0 + k, 2 * (am - ap * c0), ap - am * c0 - k));
  return out;
}

// Slope set 1 turns code 1 into 2 and skips the Bessel exchange. A Bessel filter with set 0 and
// slope 3 reads row 5, first order in d[0], designed at the frequency over that row's divisor.
FILTER_SECTIONS HighPassSections(int characteristic, int slope, int slopeSet, double freq) {
  int code = slope;
  if (slopeSet == 1)
    code = code == 1 ? 2 : code;
  else if (characteristic == XOVER_BESSEL)
    code = ExchangeBesselHighPass(code);
  const int row = DesignRow(code);
  if (row < 0) return {};
  switch (characteristic) {
    case XOVER_LINKWITZ_RILEY: return XoverSections(kLinkwitzRiley[row], IsFirstOrderCode(code), freq, true);
    case XOVER_BUTTERWORTH: return XoverSections(ButterworthDesign(row, true), IsFirstOrderCode(code), freq, true);
    case XOVER_BESSEL:
      return XoverSections(kBesselHighPass[row].values, IsFirstOrderCode(code), freq / kBesselHighPass[row].divisor, true);
    default: return {};
  }
}

// Unlike the high-pass, slope set 1 still goes through the Bessel exchange after code 1 becomes 2.
// Bessel codes other than 10 use the (B, C) designs, and codes 7, 8, 9 or above 10 give none.
FILTER_SECTIONS LowPassSections(int characteristic, int slope, int slopeSet, double freq) {
  int code = slopeSet == 1 && slope == 1 ? 2 : slope;
  if (characteristic == XOVER_BESSEL && code != SLOPE_CODE_6DB) {
    code = ExchangeBesselLowPass(code);
    return code >= 0 && code <= 6 ? BesselLowPass(code, freq) : FILTER_SECTIONS{};
  }
  const int row = DesignRow(code);
  if (row < 0) return {};
  switch (characteristic) {
    case XOVER_LINKWITZ_RILEY: return XoverSections(kLinkwitzRiley[row], IsFirstOrderCode(code), freq, false);
    case XOVER_BUTTERWORTH: return XoverSections(ButterworthDesign(row, false), IsFirstOrderCode(code), freq, false);
    case XOVER_BESSEL: return XoverSections(kLinkwitzRiley[row], true, freq, false);  // code 10: first order, d0 1.0
    default: return {};
  }
}

// No sections read 0 dB everywhere. Each factor is the squared magnitude of a section's numerator
// or denominator at that angle, multiplied by e^{jw}, which leaves the magnitude unchanged. A
// point where num/den is 4 reads about 6.02 dB, a zero denominator reads +200 dB, and 0/0 reads 0
// dB.
void EvaluateSections(const FILTER_SECTIONS& sections, const RESPONSE_GRID& grid, double* out) {
  if (sections.count == 0) {
    std::fill(out, out + RESPONSE_POINTS, 0.0);
    return;
  }
  // The levels of the sections add, so one logarithm of the product of their power ratios serves.
  for (int i = 0; i < RESPONSE_POINTS; ++i) {
    const double c = grid.cosw[i], s = grid.sinw[i];
    double num = 1.0, den = 1.0;
    for (int k = 0; k < sections.count; ++k) {
      const FILTER_SECTION& sec = sections.sec[k];
      const double nr = (sec.b0 + sec.b2) * c + sec.b1, ni = (sec.b0 - sec.b2) * s;
      const double dr = (1 + sec.a2) * c + sec.a1, di = (1 - sec.a2) * s;
      num *= nr * nr + ni * ni;
      den *= dr * dr + di * di;
    }
    out[i] = ClampLevel(10 * std::log10(num / den));
  }
}
