/*
 * Colours list cells from a vector of rules. The setters append a rule and repaint at once, and
 * the delete overrides keep each rule's row in step with the list's rows. The custom-draw handler
 * asks for per-cell notices and gives each cell the colours of its last matching rule, or the
 * system window colours when none matches.
 */
#include "dialogs/ColorListCtrl.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CColorListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CColorListCtrl::OnCustomDraw)
END_MESSAGE_MAP()

void CColorListCtrl::SetItemColor(int row, int column, COLORREF text, COLORREF back) {
  // A cell set twice keeps both rules; the draw scan lets the later one win.
  m_colors.push_back(ITEM_COLOR{row, column, text, back});
  Invalidate();
  UpdateWindow();
}

void CColorListCtrl::SetRowColor(int row, COLORREF text, COLORREF back) {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || !header->m_hWnd) return;
  // One rule per column present now, and so one repaint per column; columns added later get none
  // from this call.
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

// The deleted row's rules go; the rules of later rows move up with their rows.
BOOL CColorListCtrl::DeleteItem(int row) {
  const BOOL done = CListCtrl::DeleteItem(row);
  if (!done) return done;
  // Deleting row 2 drops its rules and turns a rule for row 5 into one for row 4.
  std::erase_if(m_colors, [row](const ITEM_COLOR& c) { return c.nRow == row; });
  for (ITEM_COLOR& c : m_colors)
    if (c.nRow > row) --c.nRow;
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
