// CxSkinButton: an owner-drawn button skinned with up to six bitmaps (normal, pressed, hover,
// disabled, focused and a mask). The mask cuts the window's shape and lets the parent show through
// where it is white. Acts as a push button, check box or radio button by its style (a checked radio
// unchecks the rest of its group), with a tool tip, a centred caption, a hover look, the hand cursor
// and an optional auto-repeat. User-interface thread only.
#pragma once

#include "controls/ControlNotify.h"
#include "model/AppMessages.h"
#include "platform/gui/Controls.h"
#include "platform/gui/ToolTip.h"

#include <memory>

inline constexpr UINT_PTR IDT_SKINBTN_REPEAT = 6;
inline constexpr UINT SKINBTN_REPEAT_MS = 200;

class CxSkinButton : public CButton {
public:
  enum { KIND_PUSH = BUTTON_KIND_PUSH, KIND_CHECK = BUTTON_KIND_CHECK, KIND_RADIO = BUTTON_KIND_RADIO };
  enum { DRAW_NORMAL = 0, DRAW_STRETCH = 1, DRAW_TILE = 2 };

  CxSkinButton();
  ~CxSkinButton() override;

  void SetSkinBitmaps(UINT normal, UINT pressed, UINT hover, UINT disabled, UINT focus, UINT mask, short drawMode,
                      short border, short margin);
  COLORREF SetCaptionColor(COLORREF colour);
  void SetTipText(const CString& text);
  void SetTipColors(COLORREF text, COLORREF background);
  void RelayToTip(UINT message, WPARAM wParam, LPARAM lParam);
  void EnableRepeat(int value);
  // Clears the check and the press being tracked, and repaints.
  void ClearCheck();
  // Ends the press being tracked: the mouse capture is released when the button holds it; repaints.
  void CancelTracking();

  // State and shape, so tests check them rather than pixels.
  int GetKind() const { return m_nKind; }
  BOOL IsChecked() const { return m_bChecked; }
  BOOL IsHover() const { return m_bHover; }
  short GetDrawMode() const { return m_nDrawMode; }
  short GetMargin() const { return m_nMargin; }
  const CRgn* GetShape() const { return m_pShape.get(); }
  CToolTipCtrl* GetToolTip() { return m_tip.m_hWnd ? &m_tip : nullptr; }
  // The bitmap the last paint drew (0 the face colour), so tests check ids.
  UINT GetShownBitmap() const { return m_nShownBitmap; }

protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnKillFocus(CWnd* next);
  void OnKeyDown(UINT ch, UINT rep, UINT flags);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnTimer(UINT_PTR id);
  void OnMouseLeave();
  LRESULT OnUncheck(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  bool IsShownPushed() const { return (GetState() & BST_PUSHED) != 0; }
  bool IsCursorOver(CPoint client) const;
  bool FollowDrag();
  void UncheckGroup();
  void DrawFace(CDC* dc, CBitmap& bitmap, const CRect& item);
  void PaintBitmap(CDC* dc, CBitmap& bitmap, const CRect& item, short drawMode);
  void PaintMasked(CDC* dc, CBitmap& bitmap, const CRect& item, short drawMode);
  void DrawCaption(CDC* dc, const CString& text, CRect rc, BOOL disabled);
  static std::unique_ptr<CRgn> BuildRegionFromMask(const CBitmap& mask, COLORREF key);

  HCURSOR m_hHandCursor = nullptr;
  BOOL m_bChecked = FALSE;
  int m_nKind = KIND_PUSH;
  BOOL m_bHover = FALSE;
  BOOL m_bTracking = FALSE;
  CToolTipCtrl m_tip;
  CBitmap m_bmpNormal, m_bmpPressed, m_bmpDisabled, m_bmpMask, m_bmpHover, m_bmpFocus;
  short m_nMargin = 0;
  COLORREF m_crCaption = RGB(0, 0, 0);
  COLORREF m_crHoverCaption = RGB(255, 0, 0);
  std::unique_ptr<CRgn> m_pShape;  // the shape given to the window, kept to be read back
  int m_nBorder = 0;
  short m_nDrawMode = DRAW_STRETCH;
  CFont m_fontCaption;
  BOOL m_bRepeat = FALSE;
  int m_nRepeatValue = 0;
  UINT m_nShownBitmap = 0;
};
