// CFontStatic: a static that draws its window text in Arial at its own height and colour, aligned
// left, centred or right, optionally on a filled background, and can blink its text red. User-interface
// thread only.
#pragma once

#include "controls/TextBlink.h"
#include "platform/gui/Controls.h"

inline constexpr UINT_PTR IDT_FONTSTATIC_BLINK = 1001;
inline constexpr UINT FONTSTATIC_BLINK_MS = 1000;
// Style flags of CFontStatic::ApplyStyle that choose the alignment.
inline constexpr DWORD FONTSTATIC_CENTER = 0x20;
inline constexpr DWORD FONTSTATIC_LEFT = 0x40;
inline constexpr DWORD FONTSTATIC_RIGHT = 0x80;

// Tells the user, in the current language, that a font could not be created.
void ReportFontNotCreated();

class CFontStatic : public CStatic {
public:
  CFontStatic() = default;
  ~CFontStatic() override;

  using CWnd::SetFont;
  // The height always; colour and alignment flags only when the colour differs from the current one.
  // The face is not used: the text is always drawn in Arial.
  void SetFont(const CString& face, int height, COLORREF colour, DWORD flags);
  void ApplyStyle(DWORD flags);
  void SetBkColor(COLORREF colour);
  void SetTextColor(COLORREF colour);
  void SetText(const CString& text);
  void SetFontSize(int height);
  void SetLeftAlign(BOOL left) { m_bAlignLeft = left; }
  void SetRightAlign(BOOL right) { m_bAlignRight = right; }
  // Keeps the offset and suffix of ShowNumber; the first two values have no use.
  void SetNumberFormat(int unused1, int unused2, int offset, const CString& suffix);
  void ShowNumber(int value);
  void StartBlink();
  void StopBlink();
  void RepaintParentArea();
  // Draws the text at once, as a paint would.
  void Redraw();

  COLORREF GetTextColor() const { return m_crText; }
  int GetFontSize() const { return m_nFontSize; }
  BOOL IsBlinking() const { return m_blink.on; }
  // The colour the text is drawn in now (blink phase included) and the DrawText flags of the alignment.
  COLORREF CurrentTextColor() const;
  UINT TextFormat() const;

  // Non-zero: the text is drawn left-aligned and word-wrapped on several lines; its owner writes it.
  int m_bMultiLine = 0;

protected:
  void PreSubclassWindow() override;
  void OnPaint();
  void OnTimer(UINT_PTR id);
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  DECLARE_MESSAGE_MAP()

private:
  void Draw(CDC& dc);

  BYTE m_bFillBack = 0;
  int m_bAlignCenter = 1;
  int m_bAlignLeft = 0;
  int m_bAlignRight = 0;
  COLORREF m_crText = RGB(0, 0, 0);
  COLORREF m_crBack = 0;
  int m_nFontSize = 14;
  int m_nNumberOffset = 0;
  CString m_strNumberSuffix;
  CTextBlink m_blink;
};
