// CButtonRadio: a standard radio or check button whose text background is transparent, so it sits on
// a skinned background, with a text colour of its own. User-interface thread only.
#pragma once

#include "platform/gui/Controls.h"

class CButtonRadio : public CButton {
public:
  CButtonRadio() = default;
  ~CButtonRadio() override;

  void SetTextColor(COLORREF colour) { m_crText = colour; }
  COLORREF GetTextColor() const { return m_crText; }
  // The reflected control colour: the text colour, a transparent mode and the hollow brush.
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);

protected:
  DECLARE_MESSAGE_MAP()

private:
  COLORREF m_crText = RGB(0, 0, 0);
};
