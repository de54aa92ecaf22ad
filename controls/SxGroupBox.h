// CSxGroupBox: a group box that paints itself: a frame of one or two geometric pen lines in an etched,
// double or flat style, with a gap in the top line for the caption drawn in its own font and colour.
// User-interface thread only.
#pragma once

#include "platform/gui/Controls.h"

#include <memory>

class CSxGroupBox : public CButton {
public:
  enum : UINT { STYLE_ETCHED = 11, STYLE_DOUBLE = 12, STYLE_FLAT = 0x8000 };
  enum : UINT { ALIGN_LEFT = 0x100, ALIGN_RIGHT = 0x200, ALIGN_CENTER = 0x300 };

  CSxGroupBox();
  ~CSxGroupBox() override;

  void SetText(const CString& text, BOOL redraw);
  // A colour of 0 takes the matching default (the system shadow and highlight colours).
  void SetColors(COLORREF line, COLORREF second, BOOL redraw);
  void GetColors(COLORREF* line, COLORREF* second) const;
  void SetTextColor(COLORREF colour, BOOL redraw);
  using CWnd::SetFont;
  // A new caption font; without a description, MS Sans Serif 8 point.
  void SetFont(const LOGFONT* lf = nullptr);
  void SetAlignment(UINT alignment);
  void SetIndents(int indent, int captionLift);
  void SetBoxStyle(UINT style);
  void SetPenWidth(int width) { m_nPenWidth = width; }
  // Reads caption, alignment and frame from the window again and repaints.
  void Refresh();
  void PaintBox();

  CString GetCaption() const { return m_strCaption; }
  UINT GetAlignment() const { return m_nAlignment; }
  UINT GetBoxStyle() const { return m_nBoxStyle; }
  CRect GetFrame() const { return m_rcFrame; }
  BOOL HasNoCaption() const { return m_bNoCaption; }
  CFont* GetCaptionFont() const { return m_pFont.get(); }
  // The caption gap in the top line, from its start to its end, for a caption of the given width.
  void CaptionGap(int captionWidth, int& start, int& end) const;

protected:
  void PreSubclassWindow() override;
  void OnPaint();
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  DECLARE_MESSAGE_MAP()

private:
  void Paint(CDC& dc);
  void DrawFrame(CDC& dc, int y, int sx, int ex, CPen& pen1, CPen& pen2) const;
  void RedrawNow();

  COLORREF m_crLine;
  COLORREF m_crSecond;
  COLORREF m_crDefaultLine;
  COLORREF m_crDefaultSecond;
  BYTE m_bNoCaption = 0;
  int m_nPenWidth = 1;
  COLORREF m_crCaption = RGB(0, 0, 0);
  std::unique_ptr<CFont> m_pFont;
  CString m_strCaption;
  UINT m_nAlignment = ALIGN_LEFT;
  int m_nIndent = 8;
  int m_nCaptionLift = 0;
  UINT m_nBoxStyle = STYLE_ETCHED;
  CRect m_rcFrame;
  CBrush m_brFill;
  BOOL m_bFill = FALSE;
};
