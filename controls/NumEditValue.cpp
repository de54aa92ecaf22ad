/*
 * Converts between a parameter's raw step count and the text shown for it, for each value type.
 * Format dispatches on m_nType to FormatDelay, FormatLevel or FormatOther, which read the value,
 * range, step, offset, temperature code and unit. ToRaw goes the other way: it reads the leading
 * number of the text and hands it to a converter per family. That converter either clamps to the
 * range the type can show or refuses input outside it, as Fit asks. Commit and Parse, the two
 * readers of typed text, store through Store; Commit clamps and Parse rejects.
 */
#include "controls/NumEditValue.h"

#include "model/DataTable.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The longest time, in milliseconds, that the short-delay types show; the maximum raw value shows
// exactly this.
constexpr double kDelayMaxMs = 20.0;
// Milliseconds per raw step of the long-delay types, used above their first segment and in their
// centimetre and feet conversions.
constexpr double kLongDelayStepMs = 0.021;
constexpr double kFeetPerMetre = 3.2808;
// Equals 12 × 3.2808, so inches and feet agree.
constexpr double kInchesPerMetre = 39.3696;
// IsOffWord accepts either word whatever the current language.
const char* const kOffEn = "OFF";
const char* const kOffZh = "关闭";

// Truncation toward zero that saturates and reads NaN as 0.
int Truncate(double x) {
  // 2.9 gives 2, -2.9 gives -2, and 1e12 gives INT_MAX.
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (x <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

// Truncates a quotient of decimal numbers: 0.6 / 0.1 is 5.999... in binary and must give 6.
int TruncateQuotient(double x) { return Truncate(x + (x >= 0 ? 1e-9 : -1e-9)); }

// Adds 0.5 and then truncates toward zero: 2.5 gives 3, and -2.6 gives -2.
int RoundHalfUp(double x) { return Truncate(x + 0.5); }

// Keeps x within [lo, hi]: clamped, or refused when outside. NaN counts as below the range.
std::optional<double> FitInto(double x, double lo, double hi, bool clamp) {
  // FitInto(25, 0, 20, true) gives 20; with clamp false it gives nullopt.
  if (std::isnan(x) || x < lo) return clamp ? std::optional<double>(lo) : std::nullopt;
  if (x > hi) return clamp ? std::optional<double>(hi) : std::nullopt;
  return x;
}

bool IsOffWord(const CString& text) { return text == kOffEn || text == kOffZh; }

}  // namespace

// Scales by 10^(n+1), drops the last digit and adds ten when that digit is 5 or more.
// RoundTo(1.23456, 3) goes 12345.6 → 12345 → 12340 + 10 → 1.235. A negative n counts as 0, and for
// negative x the dropped digit is never 5 or more.
double CNumEditValue::RoundTo(double x, int n) {
  n = std::max(n, 0);
  for (int i = 0; i <= n; ++i) x *= 10;
  long long t = static_cast<long long>(x);
  const long long d = t % 10;
  t -= d;
  if (d >= 5) t += 10;
  double r = static_cast<double>(t);
  for (int i = 0; i <= n; ++i) r /= 10;
  return r;
}

// The digits, point and exponent a decimal reading takes; hex, "inf" and "nan" are not numbers here.
double CNumEditValue::LeadingDouble(const CString& text) {
  const std::string& s = text.str();
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  // The slice handed to the parser starts at the sign, not after it.
  const size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // Text with no digits, such as "OFF", "." or "-", reads as 0.
  if (digits == 0) return 0.0;
  // The exponent is taken only when a digit follows it: "1e" reads as 1, and "2e-3" as 0.002.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      i = j;
    }
  }
  // A failed parse also reads as 0.
  return ParseDoubleC(std::string_view(s).substr(start, i - start)).value_or(0.0);
}

// Reads only the integer part, so "-12abc" gives -12 and "3.7" gives 3. The digits are capped at
// 2^40 so they cannot overflow, and Truncate then saturates anything beyond INT_MAX.
int CNumEditValue::LeadingInt(const CString& text) {
  const std::string& s = text.str();
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long n = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
    n = std::min<long long>(n * 10 + (s[i] - '0'), 1LL << 40);
  return Truncate(static_cast<double>(negative ? -n : n));
}

// The speed of sound in m/s. Temperature code 50 is 0 °C, so code 70 gives 331 + 12 = 343, or
// 343.4 from the 331.4 base.
double CNumEditValue::SoundSpeed(bool base3314) const {
  return (base3314 ? 331.4 : 331.0) + 0.6 * (m_nTemperature - 50);
}

// A reversed range pulls every value to m_nMax.
void CNumEditValue::PullIntoRange() { m_nValue = std::clamp(m_nValue, std::min(m_nMin, m_nMax), m_nMax); }

// Every conversion ends here, so the value stays within its range whatever the text was.
void CNumEditValue::Store(int value) { m_nValue = m_nMin <= m_nMax ? std::clamp(value, m_nMin, m_nMax) : value; }

CString CNumEditValue::FormatDelay(bool chinese) const {
  // At the maximum raw value the time is exactly 20 ms, whatever the step.
  const bool atMax = m_nValue == m_nMax;
  const double rawMs = atMax ? kDelayMaxMs : m_nValue * g_dDelayStepMs;
  const double ms = RoundTo(rawMs, 3);
  const bool withUnit = !m_strUnit.IsEmpty();
  CString text;
  if (m_nType == NUM_TYPE_DELAY_CM) {
    // From the exact time, as the whole-centimetre steps count it: a time rounded to 0.001 ms first
    // would show some steps one centimetre short.
    text.Format("%0.0f", RoundTo(SoundSpeed(false) / 1000 * rawMs * 100, 0));
    if (withUnit) text += chinese ? "厘米" : "CM";
  } else if (m_nType == NUM_TYPE_DELAY_INCH) {
    // Inches use c from 331.4 only at the maximum and 331 elsewhere. At code 50, 1 ms gives 0.331
    // m × 3.2808 × 12 = 13.03, shown as 13.
    text.Format("%0.0f", RoundTo(SoundSpeed(atMax) / 1000 * rawMs * kFeetPerMetre * 12, 0));
    if (withUnit) text += chinese ? "英寸" : "INCH";
  } else {
    text.Format("%0.3f", ms);
    if (withUnit) text += chinese ? "毫秒" : "MS";
  }
  return text;
}

CString CNumEditValue::FormatLevel(bool chinese) const {
  const CString off = chinese ? kOffZh : kOffEn;
  // With step 0.5 and offset 60, value 100 shows -10.0.
  double shown = m_nValue * m_dStep - m_dOffset;
  if (std::fabs(shown) < 1e-9) shown = 0;  // no "-0.0" from binary residue
  CString text;
  switch (m_nType) {
    case NUM_TYPE_GAIN: text.Format("%0.1f", shown); break;
    case NUM_TYPE_LEVEL:
      // LEVEL and GAIN_DB show the OFF word at their minimum; DBU_OFF_AT_MAX and VPP show it at
      // their maximum.
      if (m_nValue == m_nMin) return off;
      if (m_strUnit == "dBu") text.Format("%0.0fdBu", shown);
      else text.Format("%0.1fdB", shown);
      break;
    case NUM_TYPE_LEVEL_DBU: text.Format("%0.1fdBu", shown); break;
    case NUM_TYPE_GAIN_DB:
      if (m_nValue == m_nMin) return off;
      text.Format("%0.0fdB", shown);
      break;
    case NUM_TYPE_LEVEL_CLAMPED: text.Format(m_strUnit.IsEmpty() ? "%0.0fdBu" : "%0.0fdB", shown); break;
    case NUM_TYPE_LEVEL_DBU_OFF_AT_MAX:
      if (m_nValue == m_nMax) return off;
      text.Format("%0.1fdBu", shown);
      break;
    case NUM_TYPE_VPP:
      if (m_nValue == m_nMax) return off;
      // 0 dB shows 2.200Vpp and 6 dB shows 4.390Vpp.
      text.Format("%0.3fVpp", 2.2 * std::pow(10.0, shown / 20));
      break;
    // Counts downward from the offset: offset 0, step 1 and value 10 give -10. An empty unit shows
    // "dBu" and any other unit shows "dB".
    case NUM_TYPE_LEVEL_DOWNWARD: text.Format(m_strUnit.IsEmpty() ? "%0.0fdBu" : "%0.0fdB", m_dOffset - m_nValue * m_dStep); break;
    default: break;
  }
  return text;
}

CString CNumEditValue::FormatOther() const {
  const int v = m_nValue;
  CString text;
  switch (m_nType) {
    // Centred on half the maximum, using integer division: max 40, v 25 and step 0.5 give 2.5.
    case NUM_TYPE_CENTRED: text.Format("%0.1f", (v - m_nMax / 2) * m_dStep); break;
    case NUM_TYPE_INTEGER: text.Format("%d", v); break;
    case NUM_TYPE_ATTACK:
      // v 0..6 shows 0.3..0.9 ms, and v 7 shows 1ms.
      if (v <= 6) text.Format("%0.1fms", (v + 3) * 0.1);
      else text.Format("%dms", v - 6);
      break;
    case NUM_TYPE_INTEGER_UNIT: text.Format("%d%s", v, m_strUnit.GetString()); break;
    case NUM_TYPE_OCTAVES: text.Format("%0.2f", v * m_dStep + 0.05); break;
    case NUM_TYPE_HZ: text.Format("%dHz", v); break;
    case NUM_TYPE_HZ_TO_20K: text = v == m_nMax ? CString("20000Hz") : CString(FormatC("%dHz", v)); break;
    case NUM_TYPE_Q: {
      // The index is clamped into the table, so no value reads outside it.
      const double q = g_dQTable[std::clamp(v, 0, Q_TABLE_SIZE - 1)];
      text.Format(q > 10 ? "%0.2f" : "%0.3f", q);
      break;
    }
    case NUM_TYPE_TEMPERATURE: {
      const int t = v - 50;
      // v 70 shows 20C(68F), since 20 × 1.8 + 32 + 0.5 = 68.5 truncates to 68.
      text.Format("%dC(%dF)", t, Truncate(t * 1.8 + 32 + 0.5));
      break;
    }
    case NUM_TYPE_PERCENT: text.Format("%d%%%s", Truncate(v * m_dStep), m_strUnit.GetString()); break;
    case NUM_TYPE_HUNDREDTHS: text.Format("%.2f%s", v * 0.01, m_strUnit.GetString()); break;
    case NUM_TYPE_INTEGER_CAPPED: text.Format("%d%s", std::min(v, m_nMax), m_strUnit.GetString()); break;
    case NUM_TYPE_LONG_DELAY_MS:
      // Up to 9615 steps of 0.0104 ms, where 9615 shows 99.996; from 9616 on, 100 ms plus 0.021 ms
      // per step.
      if (v <= 9615) text.Format("%0.4f", v * 0.0104);
      else text.Format("%0.3f", 100 + (v - 9616) * kLongDelayStepMs);
      break;
    // The centimetre and feet forms convert v × 0.021 ms straight, with c from 331.4.
    case NUM_TYPE_LONG_DELAY_CM: text.Format("%0.3f", SoundSpeed(true) / 1000 * v * kLongDelayStepMs * 100); break;
    case NUM_TYPE_LONG_DELAY_FEET: text.Format("%0.3f", SoundSpeed(true) / 1000 * v * kLongDelayStepMs * kFeetPerMetre); break;
    case NUM_TYPE_INTEGER_SCALED: text.Format("%d%s", Truncate(v * m_dStep), m_strUnit.GetString()); break;
    case NUM_TYPE_TENTHS: text.Format("%.1f%s", v * 0.1, m_strUnit.GetString()); break;
    case NUM_TYPE_DOUBLED_CAPPED: text.Format("%d%s", 2 * std::min(v, m_nMax), m_strUnit.GetString()); break;
    case NUM_TYPE_INTEGER_DB: text.Format("%ddB%s", Truncate(v * m_dStep), m_strUnit.GetString()); break;
    case NUM_TYPE_LOW_BAND_HZ: text = v == m_nMin ? CString("20Hz") : v == m_nMax ? CString("1000Hz") : CString(FormatC("%dHz", v)); break;
    case NUM_TYPE_HIGH_BAND_HZ: text = v == m_nMin ? CString("5000Hz") : v == m_nMax ? CString("20000Hz") : CString(FormatC("%dHz", v)); break;
    case NUM_TYPE_BALANCE:
      // Below 100 is the right side and above 100 the left; 100 shows the English OFF word in
      // either language, and a value above m_nMax leaves the text empty.
      if (v < 100) text.Format("R_%d%%", 100 - v);
      else if (v == 100) text = kOffEn;
      else if (v <= m_nMax) text.Format("L_%d%%", v - 100);
      break;
    case NUM_TYPE_INTEGER_IN_RANGE: text.Format("%d", v); break;
    case NUM_TYPE_PHASE: text.Format("%d°", (v - m_nMin) * 2); break;
    case NUM_TYPE_RATIO:
      // v 2 shows "1.1:1" and v 11 shows "2.0:1".
      if (v == 1) text = "1:1";
      else text.Format("%d.%d:1", (v + 9) / 10, (v + 9) % 10);
      break;
    default: break;
  }
  return text;
}

std::optional<CString> CNumEditValue::Format(bool chinese) {
  switch (m_nType) {
    case NUM_TYPE_DELAY_MS: case NUM_TYPE_DELAY_CM: case NUM_TYPE_DELAY_INCH: case NUM_TYPE_DELAY_MS_TYPED_TO_60: return FormatDelay(chinese);
    case NUM_TYPE_LEVEL_CLAMPED: case NUM_TYPE_VPP: case NUM_TYPE_LEVEL_DOWNWARD:
      // These types are pulled into range before formatting, which changes m_nValue itself; that
      // is why Format is not const.
      PullIntoRange();
      return FormatLevel(chinese);
    case NUM_TYPE_GAIN: case NUM_TYPE_LEVEL: case NUM_TYPE_LEVEL_DBU: case NUM_TYPE_GAIN_DB: case NUM_TYPE_LEVEL_DBU_OFF_AT_MAX: return FormatLevel(chinese);
    case NUM_TYPE_INTEGER_IN_RANGE: case NUM_TYPE_PHASE:
      PullIntoRange();
      return FormatOther();
    // nullopt leaves the field's current text untouched.
    case NUM_TYPE_KEEPS_TEXT_35: case NUM_TYPE_KEEPS_TEXT_36: case NUM_TYPE_KEEPS_TEXT_37: case NUM_TYPE_KEEPS_TEXT_39: return std::nullopt;
    default:
      // Types outside 0..NUM_TYPE_LAST give nothing. Listed types with no case in FormatOther give
      // an empty string.
      if (m_nType < 0 || m_nType > NUM_TYPE_LAST) return std::nullopt;
      return FormatOther();
  }
}

// Delay types 0 and 19 (milliseconds), 1 (centimetres at c from 331) and 2 (inches at c from 331.4).
std::optional<int> CNumEditValue::DelayToRaw(double x, Fit fit) const {
  const bool clamp = fit == Fit::Clamp;
  double ms = x;
  // The distance is held to what sound covers in 20 ms (662 cm at code 50) and then turned back
  // into time. For example, 331 cm is 3.31 m, which is 10 ms.
  if (m_nType == NUM_TYPE_DELAY_CM || m_nType == NUM_TYPE_DELAY_INCH) {
    const double c = SoundSpeed(m_nType == NUM_TYPE_DELAY_INCH);
    const double limit = m_nType == NUM_TYPE_DELAY_CM ? c / 1000 * kDelayMaxMs * 100 : c / 1000 * kDelayMaxMs * kFeetPerMetre * 12;
    const std::optional<double> d = FitInto(x, 0, limit, clamp);
    if (!d) return std::nullopt;
    const double metres = m_nType == NUM_TYPE_DELAY_CM ? *d / 100 : *d / kInchesPerMetre;
    ms = metres * 1000 / c;
  } else {
    const double limit = m_nType == NUM_TYPE_DELAY_MS_TYPED_TO_60 ? 60.0 : kDelayMaxMs;
    // With Reject, the millisecond types refuse text outside 0..limit; type 19 accepts up to 60,
    // though anything from 20 up becomes m_nMax.
    if (!clamp && (x < 0 || x > limit)) return std::nullopt;
    if (x < 0) return m_nMin;
  }
  // Anything at or beyond 20 ms gives exactly m_nMax, which matches the display at the maximum.
  if (ms >= kDelayMaxMs) return m_nMax;
  // Otherwise the nearest whole step of g_dDelayStepMs.
  return RoundHalfUp(ms / g_dDelayStepMs);
}

// Level types: the value counts steps of m_dStep above -offset (type 38 below +offset). The noise
// gate (type 23) shows its minimum as the OFF word, so the word reads back as that minimum.
std::optional<int> CNumEditValue::LevelToRaw(const CString& text) const {
  double x = LeadingDouble(text);
  // The OFF word maps to a fixed level, which is then clamped like typed text; LEVEL maps it
  // straight to its minimum.
  if (IsOffWord(text)) {
    switch (m_nType) {
      case NUM_TYPE_LEVEL: return m_nMin;
      case NUM_TYPE_LEVEL_DBU: x = 20; break;
      case NUM_TYPE_LEVEL_DBU_OFF_AT_MAX: case NUM_TYPE_VPP: x = 12; break;
      case NUM_TYPE_GAIN_DB: x = -60; break;
      default: return std::nullopt;  // no OFF value: the value stays
    }
  } else if (m_nType == NUM_TYPE_VPP) {
    // 2.2 Vpp reads as 0 dB. A non-positive voltage reads as minus infinity, which the clamp below
    // turns into the lowest level.
    x = x > 0 ? 20 * std::log10(x / 2.2) : -std::numeric_limits<double>::infinity();
  }
  if (m_nType == NUM_TYPE_LEVEL_DOWNWARD) {
    // With clamp true FitInto always returns a value. With offset 0 and step 0.5, "-10" gives (0 +
    // 10) × 10 / 5 = 20.
    const double d = *FitInto(x, m_dOffset - m_nMax * m_dStep, m_dOffset - m_nMin * m_dStep, true);
    return TruncateQuotient((m_dOffset - d) * 10 / (m_dStep * 10));
  }
  const double d = *FitInto(x, m_nMin * m_dStep - m_dOffset, m_nMax * m_dStep - m_dOffset, true);
  // A level from a rounded voltage lands between steps: the nearest step, not the one below.
  if (m_nType == NUM_TYPE_VPP) return RoundHalfUp((d + m_dOffset) * 10 / (m_dStep * 10));
  // With step 0.5 and offset 60, "-10" gives 50 × 10 / 5 = 100; TruncateQuotient keeps quotients
  // such as 5.999… from dropping a step.
  return TruncateQuotient((d + m_dOffset) * 10 / (m_dStep * 10));
}

std::optional<int> CNumEditValue::LongDelayToRaw(double x, Fit fit) const {
  const bool clamp = fit == Fit::Clamp;
  if (m_nType == NUM_TYPE_LONG_DELAY_MS) {
    // The millisecond form covers 0..8400 ms; Reject refuses anything outside that.
    if (!clamp && (x < 0 || x > 8400)) return std::nullopt;
    if (x < 0) return m_nMin;
    if (x > 8400) return m_nMax;
    return RoundHalfUp(x / kLongDelayStepMs);
  }
  const double c = SoundSpeed(true);
  // The limit is the distance sound covers in 8400 ms at the 331.4 base.
  const double metresLimit = c / 1000 * 8400;
  const double limit = m_nType == NUM_TYPE_LONG_DELAY_CM ? metresLimit * 100 : metresLimit * kFeetPerMetre;
  const std::optional<double> d = FitInto(x, 0, limit, clamp);
  if (!d) return std::nullopt;
  const double metres = m_nType == NUM_TYPE_LONG_DELAY_CM ? *d / 100 : *d / kFeetPerMetre;
  return RoundHalfUp((metres * 1000 / c) / kLongDelayStepMs);
}

// Attack: 0.3 to 0.9 ms in tenths (values 0..6), then whole milliseconds (value = ms + 6).
std::optional<int> CNumEditValue::AttackToRaw(double x, Fit fit) const {
  if (fit == Fit::Clamp) x = std::min(std::max(x, 0.3), static_cast<double>(m_nMax - 6));
  // 0.5 ms gives (0.5 - 0.3) / 0.1 = 2.
  if (x >= 0.3 && x <= 0.9) return TruncateQuotient((x - 0.3) / 0.1);
  // 5.7 ms gives 5 + 6 = 11.
  if (x >= 1 && x <= m_nMax - 6) return Truncate(x) + 6;
  return std::nullopt;
}

// The table index whose Q is nearest, so every shown Q reads back as its own index.
std::optional<int> CNumEditValue::QToRaw(double x, Fit fit) const {
  // The range runs from the table's last entry to its first, the Q values falling from index 0.
  const std::optional<double> q = FitInto(x, g_dQTable[Q_TABLE_SIZE - 1], g_dQTable[0], fit == Fit::Clamp);
  if (!q) return std::nullopt;
  const int i = QToIndex(*q);
  // Between index i and the one before it, the closer Q wins; a tie goes to i - 1.
  if (i > 0 && std::fabs(g_dQTable[i - 1] - *q) <= std::fabs(*q - g_dQTable[i])) return i - 1;
  return i;
}

std::optional<int> CNumEditValue::WholeToRaw(int n, Fit fit) const {
  const std::optional<double> d = FitInto(n, m_nMin, m_nMax, fit == Fit::Clamp);
  if (!d) return std::nullopt;
  return static_cast<int>(*d);
}

std::optional<int> CNumEditValue::ToRaw(const CString& text, Fit fit) const {
  const bool clamp = fit == Fit::Clamp;
  const double x = LeadingDouble(text);
  switch (m_nType) {
    case NUM_TYPE_DELAY_MS: case NUM_TYPE_DELAY_CM: case NUM_TYPE_DELAY_INCH: case NUM_TYPE_DELAY_MS_TYPED_TO_60: return DelayToRaw(x, fit);
    case NUM_TYPE_CENTRED: {
      // With max 40 and step 0.5, "2.5" gives 20 + 5 = 25.
      const std::optional<double> d = FitInto(x, (m_nMin - m_nMax / 2) * m_dStep, (m_nMax / 2) * m_dStep, clamp);
      if (!d) return std::nullopt;
      return TruncateQuotient(m_nMax / 2 + *d / m_dStep);
    }
    // These types read only the integer part: "440.7Hz" gives 440.
    case NUM_TYPE_INTEGER: case NUM_TYPE_HZ: case NUM_TYPE_HZ_TO_20K: case NUM_TYPE_LOW_BAND_HZ: case NUM_TYPE_HIGH_BAND_HZ: return WholeToRaw(LeadingInt(text), fit);
    case NUM_TYPE_ATTACK: return AttackToRaw(x, fit);
    // These two types clamp even under Reject, so Parse stores them too.
    case NUM_TYPE_INTEGER_UNIT: case NUM_TYPE_INTEGER_IN_RANGE: return WholeToRaw(LeadingInt(text), Fit::Clamp);
    case NUM_TYPE_OCTAVES: {
      const std::optional<double> d = FitInto(x, 0.05, 3.0, clamp);
      if (!d) return std::nullopt;
      // With step 0.05, "0.55" gives 0.5000011 × 200 / 10 = 10.00002, which truncates to 10; the
      // small bias keeps exact steps from falling one short.
      return Truncate((*d - 0.05 + 0.0000011) * ((1 / m_dStep) * 10) / 10);
    }
    case NUM_TYPE_GAIN: case NUM_TYPE_LEVEL: case NUM_TYPE_LEVEL_DBU: case NUM_TYPE_GAIN_DB: case NUM_TYPE_LEVEL_CLAMPED: case NUM_TYPE_LEVEL_DBU_OFF_AT_MAX: case NUM_TYPE_VPP: case NUM_TYPE_LEVEL_DOWNWARD: return LevelToRaw(text);
    case NUM_TYPE_Q: return QToRaw(x, fit);
    case NUM_TYPE_PERCENT: case NUM_TYPE_INTEGER_SCALED: case NUM_TYPE_INTEGER_DB: {
      const std::optional<double> d = FitInto(x, m_nMin * m_dStep, m_nMax * m_dStep, clamp);
      if (!d) return std::nullopt;
      // With step 0.5, "50" gives 100.
      return TruncateQuotient(*d / m_dStep);
    }
    case NUM_TYPE_HUNDREDTHS: case NUM_TYPE_TENTHS: {
      const double scale = m_nType == NUM_TYPE_HUNDREDTHS ? 0.01 : 0.1;
      const std::optional<double> d = FitInto(x, m_nMin * scale, m_nMax * scale, clamp);
      if (!d) return std::nullopt;
      return TruncateQuotient(*d / scale);
    }
    case NUM_TYPE_INTEGER_CAPPED: case NUM_TYPE_DOUBLED_CAPPED: {
      // The doubled type halves what is typed: 20 gives 10.
      const std::optional<double> d = FitInto(m_nType == NUM_TYPE_DOUBLED_CAPPED ? x / 2 : x, m_nMin, m_nMax, clamp);
      if (!d) return std::nullopt;
      return Truncate(*d);
    }
    case NUM_TYPE_LONG_DELAY_MS: case NUM_TYPE_LONG_DELAY_CM: case NUM_TYPE_LONG_DELAY_FEET: return LongDelayToRaw(x, fit);
    case NUM_TYPE_PHASE: {
      const int degrees = std::clamp(LeadingInt(text), 0, 360);
      // 90° gives 90 / 2 + 20 = 65, which FormatOther shows as 90° when m_nMin is 20.
      return std::clamp(degrees / 2 + 20, std::min(m_nMin, m_nMax), m_nMax);
    }
    default: return std::nullopt;
  }
}

bool CNumEditValue::Commit(const CString& text, bool modified) {
  // These five types read the text even when nothing was typed.
  const bool readsUnmodified = m_nType == NUM_TYPE_INTEGER || m_nType == NUM_TYPE_HZ || m_nType == NUM_TYPE_HZ_TO_20K ||
                               m_nType == NUM_TYPE_LOW_BAND_HZ || m_nType == NUM_TYPE_HIGH_BAND_HZ;
  if (!modified && !readsUnmodified) return false;
  // In these fields the OFF word is not a number and leaves the value as it is.
  if ((m_nType == NUM_TYPE_INTEGER || m_nType == NUM_TYPE_HZ || m_nType == NUM_TYPE_HZ_TO_20K) && text == kOffEn) return false;
  switch (m_nType) {
    case NUM_TYPE_TEMPERATURE: case NUM_TYPE_BALANCE: case NUM_TYPE_RATIO:
    // Display-only types are never read back from their text.
    case NUM_TYPE_KEEPS_TEXT_35: case NUM_TYPE_KEEPS_TEXT_36: case NUM_TYPE_KEEPS_TEXT_37: case NUM_TYPE_KEEPS_TEXT_39:
      return false;
    default: break;
  }
  if (m_nType < 0 || m_nType > NUM_TYPE_LAST) return false;
  // nullopt from the converter (for example an OFF word with no level) leaves the value as it is.
  if (const std::optional<int> raw = ToRaw(text, Fit::Clamp)) Store(*raw);
  // Returns whether the user typed, not whether the value changed, so the field refreshes and
  // notifies only after typing.
  return modified;
}

void CNumEditValue::Parse(const CString& text) {
  // Out-of-range text is refused, except for the converters that clamp regardless (the level
  // types, phase and the integer-with-unit types).
  if (const std::optional<int> raw = ToRaw(text, Fit::Reject)) Store(*raw);
}
