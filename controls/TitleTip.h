// CTitleTip: a top-most tool window laid exactly over a cell whose text is cut off, showing the
// whole text; it gets out of the way when the mouse leaves the cell and passes clicks and keys on
// to the window beneath or to its parent. User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

class CTitleTip : public CWnd {
public:
  CTitleTip() = default;
  ~CTitleTip() override = default;

  // Keeps the parent and creates the hidden tip window ("ZTitleTip").
  virtual BOOL Create(CWnd* parent);
  using CWnd::Create;
  // Rectangles in the parent's client coordinates; the tip shows only when the text does not fit.
  void Show(CRect rectTitle, LPCSTR text, int xoffset = 0, const RECT* hover = nullptr, const LOGFONT* font = nullptr);
  void Hide();
  BOOL PreTranslateMessage(MSG* msg) override;

  const CRect& GetHoverRect() const { return m_rectHover; }
  const CString& GetShownText() const { return m_strShown; }

protected:
  void OnMouseMove(UINT flags, CPoint point);
  void OnPaint();
  COLORREF DefaultBackground() const override;
  DECLARE_MESSAGE_MAP()

private:
  CWnd* ResolveTarget(CPoint screen) const;

  CWnd* m_pParentWnd = nullptr;
  CRect m_rectHover;
  CString m_strShown;
  CFont m_font;
};
