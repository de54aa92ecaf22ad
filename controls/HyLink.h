// CHyLink: a static that shows its window text as a link: red while the pointer is over it, the hand
// cursor, and a click opens the text with the desktop's "open" handler. User-interface thread only.
#pragma once

#include "platform/gui/Controls.h"

class CHyLink : public CStatic {
public:
  CHyLink();
  ~CHyLink() override;

  // Clears the hover look and lets the mouse go; returns 0.
  LRESULT ResetHover(WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL IsHover() const { return m_bHover; }
  COLORREF CurrentTextColor() const { return m_bHover ? m_crHover : m_crNormal; }

protected:
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnMouseMove(UINT flags, CPoint point);
  void OnPaint();
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  void OnClicked();
  DECLARE_MESSAGE_MAP()

private:
  void LoadHandCursor();
  void RedrawNow();

  BOOL m_bHover = FALSE;
  COLORREF m_crNormal = RGB(0, 0, 0);
  COLORREF m_crHover = RGB(255, 0, 0);
  COLORREF m_crBack = RGB(229, 229, 229);
  HCURSOR m_hCursor = nullptr;
};
