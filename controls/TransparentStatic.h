// CTransparentStatic: a static that draws its window text with its own font and the static's text
// styles on a transparent background, over the skin of its dialog. User-interface thread only.
#pragma once

#include "platform/gui/Controls.h"

// The DrawText flags a static's style asks for (alignment, centring, prefix, ellipses, word breaks).
UINT StaticTextFormat(DWORD style);

class CTransparentStatic : public CStatic {
public:
  CTransparentStatic() = default;
  ~CTransparentStatic() override;

  void SetTextColor(COLORREF colour);
  // Stores and shows the text only when it differs from the last one given here.
  virtual void SetText(const CString& text);

  COLORREF GetTextColor() const { return m_crText; }

protected:
  void OnPaint();
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  DECLARE_MESSAGE_MAP()

private:
  COLORREF m_crText = RGB(0, 0, 0);
  CString m_strText;
};
