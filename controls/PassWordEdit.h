// CPassWordEdit: an edit that takes only digits, Latin letters and backspace. User-interface thread only.
#pragma once

#include "platform/gui/Edit.h"

class CPassWordEdit : public CEdit {
public:
  CPassWordEdit() = default;
  ~CPassWordEdit() override;

  static bool Accepts(UINT ch);

protected:
  void OnChar(UINT ch, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};
