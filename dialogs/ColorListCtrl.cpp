#include "dialogs/ColorListCtrl.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CColorListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CColorListCtrl::OnCustomDraw)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CColorListCtrl::SetItemColor(int row, int column, COLORREF text, COLORREF back) {
  m_colors.push_back(ITEM_COLOR{row, column, text, back});
  Invalidate();
  UpdateWindow();
}

void CColorListCtrl::SetRowColor(int row, COLORREF text, COLORREF back) {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || !header->m_hWnd) return;
  for (int column = 0; column < header->GetItemCount(); ++column) SetItemColor(row, column, text, back);
}

void CColorListCtrl::ClearColors() {
  m_colors.clear();
  Invalidate();
  UpdateWindow();
}

BOOL CColorListCtrl::DeleteAllItems() {
  const BOOL done = CListCtrl::DeleteAllItems();
  ClearColors();
  return done;
}

// Rules of later rows keep their numbers and so colour the row that moves up into their place.
BOOL CColorListCtrl::DeleteItem(int row) {
  const BOOL done = CListCtrl::DeleteItem(row);
  if (done) std::erase_if(m_colors, [row](const ITEM_COLOR& c) { return c.nRow == row; });
  return done;
}

// Column dividers cannot be dragged: the header's start of a drag is refused.
BOOL CColorListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
  if (nm && (nm->code == HDN_BEGINTRACK || nm->code == HDN_BEGINTRACKW)) {
    *result = 1;
    return TRUE;
  }
  return CListCtrl::OnNotify(wParam, lParam, result);
}

void CColorListCtrl::OnCustomDraw(NMHDR* nm, LRESULT* result) {
  auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
  *result = 0;
  switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      *result = CDRF_NOTIFYITEMDRAW;
      return;
    case CDDS_ITEMPREPAINT:
      *result = CDRF_NOTIFYSUBITEMDRAW;
      return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      COLORREF text = GetSysColor(COLOR_WINDOWTEXT), back = GetSysColor(COLOR_WINDOW);
      const int row = static_cast<int>(cd->nmcd.dwItemSpec);
      for (const ITEM_COLOR& c : m_colors)
        if (c.nRow == row && c.nColumn == cd->iSubItem) {
          text = c.crText;
          back = c.crBack;
        }
      cd->clrText = text;
      cd->clrTextBk = back;
      *result = CDRF_DODEFAULT;
      return;
    }
    default:
      return;
  }
}

// The notice goes to the parent, which reflects it here; without a parent it comes here directly.
LRESULT CColorListCtrl::AskCustomDraw(NMLVCUSTOMDRAW& cd) {
  cd.nmcd.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), NM_CUSTOMDRAW};
  const LPARAM lp = reinterpret_cast<LPARAM>(&cd);
  if (CWnd* parent = GetParent()) return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), lp);
  return SendMessage(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), lp);
}

void CColorListCtrl::DrawCell(CDC& dc, int row, int column, COLORREF text, COLORREF back) {
  CRect cell;
  GetSubItemRect(row, column, LVIR_LABEL, cell);
  const bool selected = GetItemState(row, LVIS_SELECTED) && (column == 0 || (GetExtendedStyle() & LVS_EX_FULLROWSELECT));
  dc.FillSolidRect(&cell, selected ? GetSysColor(COLOR_HIGHLIGHT) : back);
  dc.SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
  LVCOLUMN info;
  info.mask = LVCF_FMT;
  GetColumn(column, &info);
  const UINT align = (info.fmt & 3) == LVCFMT_RIGHT ? DT_RIGHT : (info.fmt & 3) == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
  CRect area = cell;
  area.DeflateRect(4, 0);
  dc.DrawText(GetItemText(row, column), &area, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | align);
  if (GetExtendedStyle() & LVS_EX_GRIDLINES) dc.Draw3dRect(&cell, RGB(220, 220, 220), RGB(220, 220, 220));
}

// Paints the rows as the list does, with each cell's colours from the custom-draw stages.
void CColorListCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetBkColor());
  dc.SelectObject(m_pFont);
  dc.SetBkMode(TRANSPARENT);
  NMLVCUSTOMDRAW cd;
  cd.nmcd.hdc = &dc;
  cd.nmcd.dwDrawStage = CDDS_PREPAINT;
  const bool perItem = (AskCustomDraw(cd) & CDRF_NOTIFYITEMDRAW) != 0;
  const int last = std::min(GetItemCount(), GetTopIndex() + GetCountPerPage() + 1);
  for (int row = GetTopIndex(); row < last; ++row) {
    cd.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    const bool perCell = perItem && (AskCustomDraw(cd) & CDRF_NOTIFYSUBITEMDRAW) != 0;
    for (int column = 0; column < ColumnCount(); ++column) {
      cd.clrText = GetSysColor(COLOR_WINDOWTEXT);
      cd.clrTextBk = GetBkColor();
      cd.iSubItem = column;
      cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
      if (perCell) AskCustomDraw(cd);
      DrawCell(dc, row, column, cd.clrText, cd.clrTextBk);
    }
  }
}
