// CSpinBtn: the spin face of a read-only numeric field: an owner-drawn button over the field that shows the
// field's text on one of four state pictures and steps the field's spin control when held or
// double-clicked on its left or right end. User-interface thread only.
#pragma once

#include "platform/gui/Controls.h"

class CNumSpin;

inline constexpr UINT_PTR IDT_SPINBTN_REPEAT = 2;
inline constexpr UINT SPINBTN_REPEAT_MS = 100;
inline constexpr DWORD SPINBTN_HOLD_HOVER_MS = 1000;

class CSpinBtn : public CButton {
public:
  CSpinBtn();
  ~CSpinBtn() override;

  void SetBitmaps(UINT state0, UINT state1, UINT state2, UINT state3);
  void SetDisabledBitmap(UINT id) { m_nDisabledBitmap = id; }
  void SetBuddy(UINT id, CNumSpin* spin);
  void SetActive(BOOL active);

  // What tests look at: the look state, the picture the last paint showed and the hit zones.
  int GetState() const { return m_nState; }
  BOOL IsActive() const { return m_bActive; }
  UINT GetShownBitmap() const { return m_nShownBitmap; }
  CRect GetLeftZone() const { return m_rcLeft; }
  CRect GetMiddleZone() const { return m_rcMiddle; }
  CRect GetRightZone() const { return m_rcRight; }

protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseHover(UINT flags, CPoint point);
  void OnMouseLeave();
  void OnTimer(UINT_PTR id);
  void OnKillFocus(CWnd* next);
  void OnKeyDown(UINT ch, UINT rep, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  void Step();
  void ComputeZones();
  int ZoneState(CPoint p, int otherwise) const;
  void TrackHover(DWORD hoverMs);
  void DrawBitmap(CDC* dc, UINT id);

  int m_nDrawMode = 0;
  LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
  UINT m_nStateBitmap[4] = {0, 0, 0, 0};
  UINT m_nDisabledBitmap = 0;
  COLORREF m_crText = RGB(255, 255, 255);
  COLORREF m_crDisabledText = RGB(155, 155, 155);
  BOOL m_bActive = FALSE;
  BOOL m_bButtonDown = FALSE;
  UINT m_nStyleAlign = DT_CENTER;
  UINT m_nRepeatPeriod = SPINBTN_REPEAT_MS;
  UINT m_nRepeatTimer = IDT_SPINBTN_REPEAT;
  CRect m_rcLeft, m_rcMiddle, m_rcRight;
  int m_nState = 0;
  CNumSpin* m_pBuddy = nullptr;
  TRACKMOUSEEVENT m_tmeHold{};
  UINT m_nShownBitmap = 0;
  // Where the pointer was last seen over the face, so a face made active under a still pointer
  // shows (and steps by) the zone it is on.
  CPoint m_ptPointer;
  BOOL m_bPointerIn = FALSE;
};
