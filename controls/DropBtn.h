// CDropBtn: a plainly drawn drop-down button (a filled box, a caption and a small triangle) that opens
// the drop list under itself and posts a pick to its parent as WM_COMBO_SELECT.
// User-interface thread only.
#pragma once

#include "controls/DropList.h"
#include "platform/gui/Controls.h"

class CDropBtn : public CButton {
public:
  CDropBtn() = default;
  ~CDropBtn() override;

  // Called on an existing button window; a colour of -1 takes the default, a null font an own
  // 15-px "Arial". The text and rectangle are not used. Rows are added through GetList().
  BOOL Init(LPCSTR text, const RECT* rect, CWnd* spare, int listIndex, COLORREF back, COLORREF hover, COLORREF arrow,
            COLORREF textColour, CFont* font);
  void ShowDropList();
  CDropPopup* GetPopup() const { return m_pPopup.get(); }
  CDropList* GetList() const { return m_pPopup ? m_pPopup->GetList() : nullptr; }
  BOOL IsHover() const { return m_bHover; }
  CRect GetDropRect() const { return m_rcDrop; }
  COLORREF GetArrowColor() const { return m_crArrow; }
  CFont* GetDrawFont() const { return m_pFont; }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnSetFocus(CWnd* old);
  void OnSize(UINT type, int cx, int cy);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  LRESULT OnComboSelect(WPARAM row, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  void DrawArrow(CDC* dc, int x, int y, int size);
  BOOL IsListVisible() const { return m_pPopup && m_pPopup->IsWindowVisible(); }
  void Redraw() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE); }

  int m_nDropWidth = 0;
  int m_nMaxDropHeight = 100;
  int m_nListIndex = 0;
  BYTE m_bShowPick = 1;
  BYTE m_bHover = 0;
  CWnd* m_pSpare = nullptr;
  CRect m_rcClient;
  CRect m_rcDrop;
  CPen m_framePen;
  CPen m_arrowPen;
  std::unique_ptr<CFont> m_pOwnFont;
  CFont* m_pFont = nullptr;
  CBrush m_backBrush;
  CBrush m_hoverBrush;
  CBrush m_arrowBrush;
  COLORREF m_crArrow = 0;
  COLORREF m_crText = 0;
  std::unique_ptr<CDropPopup> m_pPopup;
};
