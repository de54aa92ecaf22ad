#include "controls/BaseTabCtrl.h"

#include "controls/ControlNotify.h"

namespace {

// Fills a rectangle with the DC's background colour, as an opaque empty text output does.
void FillWithBkColour(CDC* dc, const CRect& rc) { dc->ExtTextOut(0, 0, ETO_OPAQUE | ETO_CLIPPED, &rc, CString()); }

}  // namespace

BEGIN_MESSAGE_MAP(CBaseTabCtrl, CTabCtrl)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CBaseTabCtrl::CBaseTabCtrl(int drawMode) {
  m_hHandCursor = LoadHandCursor();
  SetDrawMode(drawMode);
}

void CBaseTabCtrl::SetBkColor(COLORREF colour) {
  m_crBack = colour;
  if (m_hWnd) Invalidate();
}

BOOL CBaseTabCtrl::SetDrawMode(int mode) {
  if (mode < DRAW_SYSTEM || mode > DRAW_ALL) return FALSE;
  m_nDrawMode = mode;
  if (!m_hWnd) return TRUE;
  if (mode != DRAW_SYSTEM) ModifyStyle(0, TCS_OWNERDRAWFIXED);
  else ModifyStyle(TCS_OWNERDRAWFIXED, 0);
  Invalidate();
  return TRUE;
}

void CBaseTabCtrl::PreSubclassWindow() {
  CTabCtrl::PreSubclassWindow();
  if (m_nDrawMode != DRAW_SYSTEM) ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

// The drawing hooks belong to a subclass; the base draws nothing.
void CBaseTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
void CBaseTabCtrl::DrawMainBorder(LPDRAWITEMSTRUCT) {}
void CBaseTabCtrl::DrawTabBorder(LPDRAWITEMSTRUCT) {}
COLORREF CBaseTabCtrl::GetTabColor(BOOL) { return RGB(255, 0, 0); }
COLORREF CBaseTabCtrl::GetTabTextColor(BOOL) { return GetSysColor(COLOR_WINDOWTEXT); }

COLORREF CBaseTabCtrl::BackColour() const {
  return m_crBack == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : m_crBack;
}

CRect CBaseTabCtrl::TabsUnion() const {
  CRect all;
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect tab;
    GetItemRect(i, &tab);
    all.UnionRect(all, tab);
  }
  return all;
}

// The strip above the tabs, a margin left of them and the area right of them take the background.
BOOL CBaseTabCtrl::OnEraseBkgnd(CDC* dc) {
  Default();
  CRect tabs = TabsUnion();
  const int th = tabs.Height();
  tabs.InflateRect(2, 3);
  dc->SetBkColor(BackColour());
  CRect client;
  GetClientRect(&client);
  FillWithBkColour(dc, CRect(client.left, client.top, client.right, tabs.top + 3));
  FillWithBkColour(dc, CRect(client.left, client.top, 2, client.top + th + 2));
  FillWithBkColour(dc, CRect(client.left + tabs.Width() - 2, client.top, client.right, client.top + th + 2));
  return TRUE;
}

void CBaseTabCtrl::OnPaint() {
  if (m_nDrawMode == DRAW_ALL) PaintAll();
  else Default();
}

// The main border first, then every tab from the last to the first, the selected one last and 2 px
// taller at each end.
void CBaseTabCtrl::PaintAll() {
  CPaintDC dc(this);
  CFont* oldFont = dc.SelectObject(GetFont());
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_TAB;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
  dis.hwndItem = m_hWnd;
  dis.pDC = &dc;
  dis.itemAction = ODA_DRAWENTIRE;
  CRect client;
  GetClientRect(&client);
  CRect area = client;
  AdjustRect(FALSE, &area);
  CRect border = client;
  border.top = area.top - 2;
  dis.rcItem = border;
  DrawMainBorder(&dis);
  const int selected = GetCurSel();
  for (int i = GetItemCount() - 1; i >= 0; --i) {
    if (i == selected) continue;
    CRect tab;
    GetItemRect(i, &tab);
    tab.bottom -= 2;
    dis.itemID = static_cast<UINT>(i);
    dis.itemState = 0;
    dis.rcItem = tab;
    DrawItem(&dis);
    DrawTabBorder(&dis);
  }
  CRect tab;
  if (selected >= 0 && GetItemRect(selected, &tab)) {
    tab.bottom += 2;
    tab.top -= 2;
    dis.itemID = static_cast<UINT>(selected);
    dis.itemState = ODS_SELECTED;
    dis.rcItem = tab;
    DrawItem(&dis);
    DrawTabBorder(&dis);
  }
  dc.SelectObject(oldFont);
}

BOOL CBaseTabCtrl::OnSetCursor(CWnd*, UINT, UINT) {
  if (m_bOverClickable) {
    ShowControlCursor(m_hHandCursor, TRUE);
    m_bOverClickable = FALSE;
  } else {
    ShowControlCursor(nullptr, FALSE);
  }
  return TRUE;
}

// Over a tab that a click would select (neither the plain tab nor the selected one) the next
// cursor is the hand.
void CBaseTabCtrl::OnMouseMove(UINT flags, CPoint point) {
  for (int i = GetItemCount() - 1; i >= 0; --i) {
    CRect tab;
    GetItemRect(i, &tab);
    if (!tab.PtInRect(point)) {
      m_bOverClickable = FALSE;
      continue;
    }
    m_bOverClickable = i != kPlainTab && i != GetCurSel();
    return;
  }
  CTabCtrl::OnMouseMove(flags, point);
}
