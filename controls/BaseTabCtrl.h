// CBaseTabCtrl: a tab control with a background colour, three painting modes (the system's, owner-drawn
// tabs, or everything painted here through the hooks below) and a hand cursor over tabs that can be
// clicked. A subclass supplies the drawing hooks. User-interface thread only.
#pragma once

#include "platform/gui/TabCtrl.h"

class CBaseTabCtrl : public CTabCtrl {
public:
  enum { DRAW_SYSTEM = 0, DRAW_OWNERTABS = 1, DRAW_ALL = 2 };
  // The tab that never takes the hand cursor (nor, in CEnTabCtrl, a border).
  static constexpr int kPlainTab = 3;

  explicit CBaseTabCtrl(int drawMode = DRAW_SYSTEM);
  ~CBaseTabCtrl() override = default;

  // -1 stands for the system button face.
  void SetBkColor(COLORREF colour);
  COLORREF GetBkColorRef() const { return m_crBack; }
  // FALSE for a mode outside 0..2, which changes nothing.
  BOOL SetDrawMode(int mode);
  int GetDrawMode() const { return m_nDrawMode; }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  virtual void DrawMainBorder(LPDRAWITEMSTRUCT dis);
  virtual void DrawTabBorder(LPDRAWITEMSTRUCT dis);
  virtual COLORREF GetTabColor(BOOL selected);
  virtual COLORREF GetTabTextColor(BOOL selected);

protected:
  void PreSubclassWindow() override;
  // The background colour with -1 resolved.
  COLORREF BackColour() const;
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  void PaintAll();
  CRect TabsUnion() const;

  COLORREF m_crBack = static_cast<COLORREF>(-1);
  int m_nDrawMode = DRAW_SYSTEM;
  HCURSOR m_hHandCursor = nullptr;
  BOOL m_bOverClickable = FALSE;
};
