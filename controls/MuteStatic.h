// CMuteStatic: a two-state indicator static showing "On" or "OFF" in two colour schemes, with the
// hand cursor. User-interface thread only.
#pragma once

#include "platform/gui/Controls.h"

class CMuteStatic : public CStatic {
public:
  CMuteStatic();
  ~CMuteStatic() override;

  void SetState(int on);
  int GetState() const { return m_bOn; }
  void SetTextColors(COLORREF on, COLORREF off);
  void SetBkColors(COLORREF on, COLORREF off);
  void SetTexts(const CString& on, const CString& off);
  void SetFontStyle(int height, int weight);
  // The texts become "On" and "OFF" whatever the language.
  void SetLanguage(int language);

  CString CurrentText() const { return m_bOn ? m_strOn : m_strOff; }

protected:
  void PreSubclassWindow() override;
  void OnPaint();
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

private:
  void Redraw();

  COLORREF m_crOnBack = RGB(100, 105, 109);
  COLORREF m_crOffBack = RGB(200, 201, 205);
  COLORREF m_crOnText = RGB(255, 255, 255);
  COLORREF m_crOffText = RGB(255, 0, 0);
  CString m_strOn = "On";
  CString m_strOff = "OFF";
  int m_bOn = 1;
  int m_nFontHeight = 16;
  int m_nFontWeight = 900;
  HCURSOR m_hCursor = nullptr;
  int m_nLanguage = 0;
};
