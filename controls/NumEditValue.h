// CNumEditValue: the raw value of a numeric field with its range, value type and display scale; builds
// the shown text by type and takes typed text back into the raw value. No window: the field holds one.
// User-interface thread only (used headless in tests).
#pragma once

#include "platform/core/AfxString.h"

#include <optional>

class CNumEditValue {
public:
  int m_nValue = 0;
  int m_nType = 0;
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
