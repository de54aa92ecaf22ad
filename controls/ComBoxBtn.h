// CComBoxBtn: a bitmap push button that works as a drop-down combo box. A click opens its drop list
// under the button (above it near the bottom of the work area), a picked row becomes the caption and
// is posted to the parent as WM_COMBO_SELECT, and the wheel steps through the rows without opening
// the list. User-interface thread only.
#pragma once

#include "controls/ControlNotify.h"
#include "controls/DropList.h"
#include "platform/gui/Controls.h"

// The alternate-source list of the main view draws its caption in the alternate colour while
// FLAG_SRC_COLOUR is set.
inline constexpr int IDC_ALT_SOURCE_LIST = 4706;

class CComBoxBtn : public CButton {
public:
  enum { DRAW_OWNER = 0, DRAW_FRAMEWORK = 2, DRAW_RADIO = 4 };

  CComBoxBtn();
  ~CComBoxBtn() override;

  // Keeps both ids and takes the size of the normal picture.
  void SetBitmaps(UINT normalId, UINT hoverId);
  // Makes the drop list as wide as the button; index travels as wParam of every WM_COMBO_SELECT.
  BOOL CreateDropList(CWnd* owner, int index);
  void AddString(LPCSTR text);
  void InsertString(int index, LPCSTR text);
  void ResetContent();
  // Selects a row (kept within the rows) and shows it as the caption; posts nothing.
  void SetCurSel(int index);
  int GetCurSel() const;
  int GetCount() const;
  void EnableHoverNotify(BOOL enable) { m_bHoverNotify = enable; }
  void SetDisabledBitmap(UINT id) { m_nDisabledBitmap = id; }
  void SetTextColors(COLORREF normal, COLORREF hover);
  void SetAltTextColor(int number, COLORREF colour);
  void SetAltColor(BOOL on);
  // Takes the caller's fonts (not owned) in place of the button's own.
  void SetFonts(CFont* normal, CFont* hover);
  void ShowDropList();

  CDropPopup* GetPopup() const { return m_pPopup.get(); }
  CDropList* GetList() const { return m_pPopup ? m_pPopup->GetList() : nullptr; }
  BOOL IsHover() const { return m_bHover; }
  void SetHover(BOOL hover) { m_bHover = hover; }
  int GetDrawMode() const { return m_nDrawMode; }
  CRect GetDropRect() const { return m_rcDrop; }
  // The font and the rectangle of the caption (left of the picture's arrow), so tests can check a
  // text fits.
  CFont* GetCaptionFont() const { return m_pNormalFont; }
  CRect GetCaptionRect() const;
  // What the last paint showed, so tests check ids and colours.
  UINT GetShownBitmap() const { return m_nShownBitmap; }
  COLORREF GetShownTextColor() const { return m_crShownText; }

protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnMouseLeave(WPARAM, LPARAM);
  LRESULT OnMouseHover(WPARAM, LPARAM);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnSetFocus(CWnd* old);
  void OnKillFocus(CWnd* next);
  void OnSize(UINT type, int cx, int cy);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  LRESULT OnComboSelect(WPARAM row, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  void DrawButton(LPDRAWITEMSTRUCT dis);
  void ShowRowAsCaption(int row);
  void StepByWheel(int step);
  void Redraw() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE); }

  int m_nDrawMode = DRAW_OWNER;
  LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
  UINT m_nNormalBitmap = 0;
  UINT m_nHoverBitmap = 0;
  int m_nAltNumber = 0;
  UINT m_nDisabledBitmap = 0;
  COLORREF m_crNormal = RGB(255, 255, 255);
  COLORREF m_crHover = RGB(255, 255, 255);
  COLORREF m_crAlt = RGB(255, 0, 0);
  COLORREF m_crDisabled = RGB(155, 155, 155);
  CFont* m_pNormalFont = nullptr;
  CFont* m_pHoverFont = nullptr;
  std::unique_ptr<CFont> m_pOwnNormalFont;
  std::unique_ptr<CFont> m_pOwnHoverFont;
  BOOL m_bAltColor = FALSE;
  BOOL m_bHover = FALSE;
  HCURSOR m_hHandCursor = nullptr;
  BOOL m_bHandCursor = TRUE;
  std::unique_ptr<CDropPopup> m_pPopup;
  int m_nDropWidth = 0;
  int m_nMaxDropHeight = 130;
  CWnd* m_pOwnerWnd = nullptr;
  int m_nListIndex = 0;
  CRect m_rcClient;
  CRect m_rcDrop;
  int m_nWheelSum = 0;
  int m_nItemCount = 0;
  BOOL m_bHoverNotify = FALSE;
  CPoint m_ptLast{-1, -1};
  UINT m_nShownBitmap = 0;
  COLORREF m_crShownText = 0;
};
