// Whether a numeric field shows each value it can hold whole: the texts of its values that do not fit
// between the field's own margins.
#pragma once

#include "controls/NumEdit.h"

#include <QFontMetrics>
#include <QWidget>
#include <string>
#include <vector>

// The values tried: the whole range when it is at most 2000 wide, else its first 2000 values, every
// 97th after them and the top (the widest texts lie at the ends and where a digit or a sign comes in).
inline std::vector<std::string> ValuesCutIn(CNumEdit& field) {
  constexpr int kEditMargins = 4;  // the field's own space left and right of its text
  constexpr int kWhole = 2000;
  QWidget* widget = field.GetWidget();
  const QFontMetrics metrics(widget->font());
  std::vector<std::string> cut;
  auto check = [&](int value) {
    field.SetValue(value);
    CString text;
    field.GetWindowText(text);
    if (metrics.horizontalAdvance(QString::fromUtf8(text.GetString())) + kEditMargins > widget->width())
      cut.push_back(text.GetString());
  };
  const int lower = field.GetMin(), upper = field.GetMax();
  for (int v = lower; v <= upper && v <= lower + kWhole; ++v) check(v);
  for (int v = lower + kWhole + 1; v < upper; v += 97) check(v);
  if (upper > lower + kWhole) check(upper);
  return cut;
}
