// CXPButton: an owner-drawn button painted from bitmap resources, with a checked state that picks
// one of two triples (normal, hover, pressed). It paints through its own window context whenever a
// setting changes or the item is drawn, taking the size of the bitmap it shows. Also: the hand cursor,
// a hover notice on entry, and an own disabled look, override bitmaps, auto-repeat, an entry sound and
// a companion label, which nothing in the program switches on. User-interface thread only.
#pragma once

#include "controls/ControlNotify.h"
#include "controls/FontStatic.h"
#include "model/AppMessages.h"
#include "platform/gui/Controls.h"

inline constexpr UINT_PTR IDT_XPBTN_REPEAT = 7;
inline constexpr UINT XPBTN_REPEAT_MS = 80;

class CXPButton : public CButton {
public:
  CXPButton();
  ~CXPButton() override;

  void SetBitmaps(UINT checkedNormal, UINT checkedHover, UINT checkedPressed, UINT uncheckedNormal,
                  UINT uncheckedHover, UINT uncheckedPressed);
  void SetCheck(BOOL checked);
  BOOL GetCheck() const { return m_bChecked; }
  void SetDisabledBitmaps(UINT checkedId, UINT uncheckedId);
  void SetDisabled(BOOL disabled);
  void SetOverrideBitmaps(UINT checkedId, UINT uncheckedId);
  void SetOverride(BOOL on);
  BOOL GetOverride() const { return m_bOverride; }
  void SetTextColor(COLORREF colour);
  void SetAltTextColor(COLORREF colour);
  void SetHoverTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return m_crText; }
  COLORREF GetAltTextColor() const { return m_crAltText; }
  COLORREF GetHoverTextColor() const { return m_crHoverText; }
  void EnableHoverNotify(BOOL enable) { m_bHoverNotify = enable; }
  BOOL IsHover() const { return m_bHover; }
  void SetHandCursor(BOOL on) { m_bHandCursor = on; }
  void EnableRepeat(BOOL on) { m_bRepeat = on; }
  int GetRepeatCount() const { return m_nRepeatCount; }
  void EnableHoverSound(BOOL on) { m_bHoverSound = on; }
  BOOL IsHoverSoundEnabled() const { return m_bHoverSound; }
  void SetSound(BOOL on, const CString& name);
  void PlaySound();
  // The companion label, whose area the parent repaints after every paint of the button.
  void SetLabel(CFontStatic* label) { m_pLabel = label; }
  void Render();

  // The bitmap the button shows now and what the last paint drew (0 none), so tests check ids.
  UINT ChooseBitmap() const;
  UINT GetShownBitmap() const { return m_nShownBitmap; }

protected:
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnMouseLeave();
  void OnMouseHover(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

private:
  void PaintBitmap(CDC* dc, UINT id, const CRect& client);

  COLORREF m_crText = RGB(0, 0, 0);
  COLORREF m_crAltText = RGB(255, 0, 0);
  COLORREF m_crHoverText = RGB(255, 0, 0);
  UINT m_nUncheckedBitmap[3] = {0, 0, 0};
  UINT m_nCheckedBitmap[3] = {0, 0, 0};
  UINT m_nDisabledBitmap[2] = {0, 0};  // checked, unchecked
  UINT m_nOverrideBitmap[2] = {0, 0};  // unchecked, checked
  BOOL m_bHoverSound = FALSE;
  BOOL m_bChecked = TRUE;
  BOOL m_bOverride = FALSE;
  CFont m_fontCaption;
  HCURSOR m_hHandCursor = nullptr;
  BOOL m_bHandCursor = TRUE;
  BOOL m_bHover = FALSE;
  BOOL m_bPressed = FALSE;
  CString m_strSound;
  BOOL m_bSound = FALSE;
  BOOL m_bDisabled = FALSE;
  BOOL m_bRepeat = FALSE;
  CFontStatic* m_pLabel = nullptr;
  int m_nRepeatCount = 0;
  BOOL m_bHoverNotify = FALSE;
  CPoint m_ptLastHover{-1, -1};
  UINT m_nShownBitmap = 0;
};
