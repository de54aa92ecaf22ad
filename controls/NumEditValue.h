// CNumEditValue: the raw value of a numeric field with its range, value type and display scale; builds
// the shown text by type and takes typed text back into the raw value. No window: the field holds one.
// User-interface thread only (used headless in tests).
#pragma once

#include "platform/core/AfxString.h"

#include <optional>

// The value types of a numeric field (CNumEditValue::m_nType): how the raw value is shown and how
// typed text is taken back.
enum NumType : int {
  NUM_TYPE_DELAY_MS = 0,  // milliseconds, up to 20 ms
  NUM_TYPE_DELAY_CM = 1,  // a delay as centimetres
  NUM_TYPE_DELAY_INCH = 2,  // a delay as inches
  NUM_TYPE_CENTRED = 3,  // centred on the middle of the range
  NUM_TYPE_INTEGER = 4,  // plain integer (band frequencies)
  NUM_TYPE_ATTACK = 5,  // attack time
  NUM_TYPE_INTEGER_UNIT = 6,  // integer, the unit appended
  NUM_TYPE_OCTAVES = 7,  // bandwidth in octaves
  NUM_TYPE_HZ = 8,  // "%dHz"
  NUM_TYPE_HZ_TO_20K = 9,  // frequency, "20000Hz" at the maximum
  NUM_TYPE_GAIN = 10,  // gain "%0.1f"
  NUM_TYPE_Q = 11,  // Q from the Q table
  NUM_TYPE_TEMPERATURE = 12,  // temperature in C and F
  NUM_TYPE_PERCENT = 13,  // percentage
  NUM_TYPE_HUNDREDTHS = 14,  // hundredths
  NUM_TYPE_INTEGER_CAPPED = 15,  // integer capped at the maximum
  NUM_TYPE_LONG_DELAY_MS = 16,  // long delay in milliseconds
  NUM_TYPE_LONG_DELAY_CM = 17,  // long delay as centimetres
  NUM_TYPE_LONG_DELAY_FEET = 18,  // long delay as feet
  NUM_TYPE_DELAY_MS_TYPED_TO_60 = 19,  // milliseconds, typed text up to 60 ms
  NUM_TYPE_INTEGER_SCALED = 20,  // integer scaled by the step
  NUM_TYPE_TENTHS = 21,  // tenths
  NUM_TYPE_DOUBLED_CAPPED = 22,  // doubled integer capped at the maximum
  NUM_TYPE_LEVEL = 23,  // level, OFF at the minimum
  NUM_TYPE_LEVEL_DBU = 24,  // level in dBu
  NUM_TYPE_GAIN_DB = 25,  // gain in dB, OFF at the minimum
  NUM_TYPE_LEVEL_CLAMPED = 26,  // level pulled into the range
  NUM_TYPE_INTEGER_DB = 27,  // integer in dB
  NUM_TYPE_LOW_BAND_HZ = 28,  // low-band frequency
  NUM_TYPE_HIGH_BAND_HZ = 29,  // high-band frequency
  NUM_TYPE_LEVEL_DBU_OFF_AT_MAX = 30,  // level in dBu, OFF at the maximum
  NUM_TYPE_BALANCE = 31,  // balance R_/L_
  NUM_TYPE_VPP = 32,  // level as peak-to-peak voltage
  NUM_TYPE_INTEGER_IN_RANGE = 33,  // integer pulled into the range (mix levels)
  NUM_TYPE_PHASE = 34,  // phase in degrees
  NUM_TYPE_KEEPS_TEXT_35 = 35,  // the text is left as it is
  NUM_TYPE_KEEPS_TEXT_36 = 36,  // the text is left as it is
  NUM_TYPE_KEEPS_TEXT_37 = 37,  // the text is left as it is
  NUM_TYPE_LEVEL_DOWNWARD = 38,  // level counted downward
  NUM_TYPE_KEEPS_TEXT_39 = 39,  // the text is left as it is
  NUM_TYPE_RATIO = 40,  // compressor ratio
};
inline constexpr int NUM_TYPE_LAST = NUM_TYPE_RATIO;

class CNumEditValue {
public:
  int m_nValue = 0;
  int m_nType = NUM_TYPE_DELAY_MS;
  int m_nMax = 0;
  int m_nMin = 0;
  double m_dStep = 0.0;
  double m_dOffset = 0.0;
  int m_nTemperature = 75;  // degrees Celsius + 50
  CString m_strUnit;

  // The text of the value by its type (chinese picks the words and suffixes); nullopt for the types
  // that leave the text as it is. Some types pull an out-of-range value into the range first.
  std::optional<CString> Format(bool chinese);
  // The commit when the field loses the focus: takes the text into the value by type. Returns true
  // when the text is to be rebuilt and the parent told.
  bool Commit(const CString& text, bool modified);
  // The silent parse: a number outside the accepted range leaves the value as it is.
  void Parse(const CString& text);

  // Rounds a positive number half up at the n-th decimal (looking at the next digit only); cuts a
  // negative one toward zero.
  static double RoundTo(double x, int n);
  // Numbers at the start of a text as the standard conversions read them: blanks, a sign, digits;
  // whatever follows is ignored and no number reads as 0.
  static double LeadingDouble(const CString& text);
  static int LeadingInt(const CString& text);

private:
  enum class Fit { Clamp, Reject };
  std::optional<int> ToRaw(const CString& text, Fit fit) const;
  std::optional<int> DelayToRaw(double x, Fit fit) const;
  std::optional<int> LevelToRaw(const CString& text) const;
  std::optional<int> LongDelayToRaw(double x, Fit fit) const;
  std::optional<int> AttackToRaw(double x, Fit fit) const;
  std::optional<int> QToRaw(double x, Fit fit) const;
  std::optional<int> WholeToRaw(int n, Fit fit) const;
  double SoundSpeed(bool base3314) const;
  void PullIntoRange();
  void Store(int value);
  CString FormatDelay(bool chinese) const;
  CString FormatLevel(bool chinese) const;
  CString FormatOther() const;
};
