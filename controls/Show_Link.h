// CShow_Link: the link lamp of the main window, an owner-drawn button shown as a dark grey field with
// a centred text that blinks red while no device is linked. User-interface thread only.
#pragma once

#include "controls/ControlNotify.h"
#include "controls/TextBlink.h"
#include "platform/gui/Controls.h"

inline constexpr UINT_PTR IDT_LINK_BLINK = 1000;
inline constexpr UINT LINK_BLINK_MS = 1001;

class CShow_Link : public CButton {
public:
  enum { DRAW_OWNER = BUTTON_KIND_PUSH, DRAW_FRAMEWORK = BUTTON_KIND_CHECK, DRAW_RADIO = BUTTON_KIND_RADIO };

  CShow_Link() = default;
  ~CShow_Link() override;

  void StartBlink();
  void StopBlink();
  void SetLinkText(const CString& text);
  void SetLinkFont(CFont* font) { m_pFont = font; }

  BOOL IsBlinking() const { return m_blink.on; }
  int GetButtonType() const { return m_nButtonType; }
  // The colour the text is drawn in now.
  COLORREF CurrentTextColor() const;

protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

private:
  void DrawLamp(CDC& dc);
  void DrawLampNow();

  int m_nButtonType = DRAW_OWNER;
  COLORREF m_crText = RGB(250, 250, 250);
  COLORREF m_crBlinkDim = RGB(250, 250, 250);
  COLORREF m_crBlinkOn = RGB(255, 0, 0);
  COLORREF m_crBack = RGB(76, 76, 76);
  CFont* m_pFont = nullptr;
  CTextBlink m_blink;
};
