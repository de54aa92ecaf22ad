// CBitButton: the owner-drawn on/off button of the skinned windows. Paints one of six pictures chosen
// by its on/off state and by hover and press, two more while disabled, and its text on top; the owner
// sets and reads the on state. Button 2830 reports single, double and right clicks; the preset buttons
// 2819..2824 report right clicks in the preset panel. User-interface thread only.
#pragma once

#include "controls/ControlNotify.h"
#include "model/AppMessages.h"
#include "platform/gui/Controls.h"

inline constexpr UINT_PTR IDT_GROUPBTN_CLICK = 501;
inline constexpr UINT GROUPBTN_CLICK_DELAY_MS = 200;
// The link-group button of an output strip and the range of the device-preset buttons.
inline constexpr int IDC_GROUP_BUTTON = 2830;
inline constexpr int IDC_PRESET_BUTTON_FIRST = 2819;
inline constexpr int IDC_PRESET_BUTTON_LAST = 2824;

class CBitButton : public CButton {
public:
  enum { DRAW_OWNER = 0, DRAW_FRAMEWORK = 2, DRAW_RADIO = 4 };
  // Index of a look within the off or the on set.
  enum { LOOK_NORMAL = 0, LOOK_HOVER = 1, LOOK_PRESSED = 2 };

  CBitButton();
  ~CBitButton() override;

  void SetBitmaps(UINT offNormal, UINT offHover, UINT offPressed, UINT onNormal, UINT onHover, UINT onPressed);
  void SetOnBitmaps(UINT id);
  void SetDisabledBitmaps(UINT offId, UINT onId);
  void SetAltBitmaps(UINT offId, UINT onId);
  void SetAltLook(BOOL alt);
  void SetTextColors(COLORREF offNormal, COLORREF offHover, COLORREF offPressed, COLORREF onNormal, COLORREF onHover,
                     COLORREF onPressed);
  void SetFonts(CFont* offNormal, CFont* offHover, CFont* offPressed, CFont* onNormal, CFont* onHover, CFont* onPressed);
  void SetDisabledTextColor(COLORREF colour) { m_crDisabledText = colour; }
  void SetDisabledFont(CFont* font) { m_pDisabledFont = font; }
  void SetDisabledTextFormat(UINT format) { m_nDisabledFormat = format; }
  void SetDisabledTextIndent(int pixels) { m_nDisabledIndent = pixels; }
  void SetOn(BOOL on);
  BOOL IsOn() const { return m_bOn; }
  void SetHover(BOOL hover);
  BOOL IsHover() const { return m_bHover; }
  void LinkButtons(CBitButton* first, CBitButton* second);
  void UpdateLinkedHover(BOOL hover);
  void SetMultiLine(BOOL multiLine) { m_bMultiLine = multiLine; }
  void EnableHoverNotify(BOOL enable) { m_bHoverNotify = enable; }
  void SetUserData(int data) { m_nUserData = data; }
  int GetUserData() const { return m_nUserData; }
  BOOL ShowWindow(int nCmdShow) override;

  // The picture the button shows now (0 none), and what the last paint drew, so tests check ids.
  UINT ChooseBitmap(BOOL disabled) const;
  UINT GetShownBitmap() const { return m_nShownBitmap; }
  int GetDrawMode() const { return m_nDrawMode; }
  UINT GetStyleAlign() const { return m_nStyleAlign; }
  CBitButton* GetLinked(int i) const { return m_pLinked[i]; }

protected:
  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  void OnMouseHover(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

private:
  int Look() const;
  void Repaint();
  void PaintBitmap(CDC* dc, UINT id);
  void PaintText(CDC* dc, BOOL disabled);
  void PostGroupClick(CWnd* parent, WPARAM kind);

  int m_nDrawMode = DRAW_OWNER;
  LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
  UINT m_nOffBitmap[3] = {0, 0, 0};
  UINT m_nOffAltBitmap = 0;
  COLORREF m_crOffText[3] = {0, 0, 0};
  CFont* m_pOffFont[3] = {nullptr, nullptr, nullptr};
  BOOL m_bOn = FALSE;
  CWnd* m_pGroupParent = nullptr;
  UINT m_nOnBitmap[3] = {0, 0, 0};
  UINT m_nOnAltBitmap = 0;
  COLORREF m_crOnText[3] = {0, 0, 0};
  CFont* m_pOnFont[3] = {nullptr, nullptr, nullptr};
  CFont* m_pDisabledFont = nullptr;
  UINT m_nDisabledOnBitmap = 0;
  UINT m_nDisabledOffBitmap = 0;
  COLORREF m_crDisabledText = 0;
  UINT m_nDisabledFormat = DT_CENTER;
  BOOL m_bHover = FALSE;
  BOOL m_bAltLook = FALSE;
  BOOL m_bPressed = FALSE;
  UINT m_nStyleAlign = DT_CENTER;
  BOOL m_bMultiLine = FALSE;
  HCURSOR m_hHandCursor = nullptr;
  BOOL m_bHandCursor = TRUE;
  int m_nDisabledIndent = 0;
  int m_nUserData = -1;
  BOOL m_bHoverNotify = FALSE;
  CPoint m_ptLastHover{-1, -1};
  CBitButton* m_pLinked[2] = {nullptr, nullptr};
  UINT m_nShownBitmap = 0;
};
