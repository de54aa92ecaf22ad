/*
 * Keeps the tabs as a vector of text, image and param records plus a selected index, and draws and
 * hit-tests them itself instead of relying on a native control. Layout computes each tab's
 * rectangle from left to right using the font or a fixed item size. GetItemRect, HitTest and Paint
 * each call Layout again, so no positions are cached between calls. Inserting or deleting a tab
 * moves the selection so it keeps naming the same tab, and every change invalidates the window. A
 * left click goes through ClickAt, which lets the parent veto the change with TCN_SELCHANGING
 * before it selects the tab and sends TCN_SELCHANGE.
 */
#include "platform/gui/TabCtrl.h"

#include <cstring>

namespace {

// Added to the text height to give the tab height, and added on each side of the text to give the
// tab width.
constexpr int kPadding = 6;
// The gap before the first tab and above the tab row, and the border that AdjustRect adds or
// removes on the left, right and bottom sides.
constexpr int kMargin = 2;

}  // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("SysTabControl32", "", style, rect, parent, id);
}

// Text only; the image stays -1 and the param 0, the same as the Tab defaults.
int CTabCtrl::InsertItem(int index, LPCSTR text) { return InsertItem(TCIF_TEXT, index, text, -1, 0); }

int CTabCtrl::InsertItem(UINT mask, int index, LPCSTR text, int image, LPARAM lParam) {
  Tab tab;
  if (mask & TCIF_TEXT) tab.text = text;
  if (mask & TCIF_IMAGE) tab.image = image;
  if (mask & TCIF_PARAM) tab.param = lParam;
  // An out-of-range index appends or prepends the tab instead of failing: with 3 tabs, index 10
  // inserts at 3 and returns 3.
  index = std::clamp(index, 0, GetItemCount());
  m_tabs.insert(m_tabs.begin() + index, tab);
  // The first tab inserted into an empty control becomes selected. A tab inserted at or before the
  // selection pushes it right: with selection 1, inserting at 1 makes it 2, so the same tab stays
  // selected.
  if (m_nSel < 0) m_nSel = 0;
  else if (index <= m_nSel && GetItemCount() > 1) ++m_nSel;
  Invalidate();
  return index;
}

BOOL CTabCtrl::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  m_tabs.erase(m_tabs.begin() + index);
  // Deleting the selected last tab selects the new last one, or -1 once the control is empty;
  // deleting a tab before the selection shifts it left. Example: 4 tabs with selection 2, delete
  // 0, and the selection becomes 1. Deleting the selected tab when it is not last leaves the index
  // where it is, so the following tab becomes selected.
  if (m_nSel >= GetItemCount()) m_nSel = GetItemCount() - 1;
  else if (index < m_nSel) --m_nSel;
  Invalidate();
  return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
  m_tabs.clear();
  m_nSel = -1;
  Invalidate();
  return TRUE;
}

// Returns the previous selection on success and -1 for a bad index, which leaves the selection
// unchanged; no notification is sent, unlike a click.
int CTabCtrl::SetCurSel(int index) {
  const int old = m_nSel;
  if (index < 0 || index >= GetItemCount()) return -1;
  m_nSel = index;
  Invalidate();
  return old;
}

BOOL CTabCtrl::GetItem(int index, TCITEM* item) const {
  if (!item || index < 0 || index >= GetItemCount()) return FALSE;
  const Tab& t = m_tabs[static_cast<size_t>(index)];
  // Text is copied only when there is a buffer with a positive size. The terminator is written by
  // hand because strncpy leaves none when it truncates: cchTextMax 4 with "Hello" yields "Hel".
  if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
    std::strncpy(item->pszText, t.text.GetString(), static_cast<size_t>(item->cchTextMax - 1));
    item->pszText[item->cchTextMax - 1] = '\0';
  }
  if (item->mask & TCIF_IMAGE) item->iImage = t.image;
  if (item->mask & TCIF_PARAM) item->lParam = t.param;
  return TRUE;
}

BOOL CTabCtrl::SetItem(int index, const TCITEM* item) {
  if (!item || index < 0 || index >= GetItemCount()) return FALSE;
  Tab& t = m_tabs[static_cast<size_t>(index)];
  if (item->mask & TCIF_TEXT) t.text = item->pszText;
  if (item->mask & TCIF_IMAGE) t.image = item->iImage;
  if (item->mask & TCIF_PARAM) t.param = item->lParam;
  Invalidate();
  return TRUE;
}

int CTabCtrl::TabHeight() const {
  // A positive fixed height wins; otherwise the height of "Ag", which has both a tall letter and a
  // descender, plus padding.
  if (m_itemSize.cy > 0) return m_itemSize.cy;
  return AfxMeasureText(m_pFont, "Ag").cy + kPadding;
}

void CTabCtrl::Layout(std::vector<CRect>& out) const {
  out.clear();
  const int h = TabHeight();
  int x = kMargin;
  for (const Tab& t : m_tabs) {
    // The fixed width applies only with TCS_FIXEDWIDTH and a positive cx. Otherwise text 40 wide
    // gives a tab 52 wide, and tabs abut: the first spans x 2..54 and the next starts at 54.
    const int w = (m_dwStyle & TCS_FIXEDWIDTH) && m_itemSize.cx > 0 ? m_itemSize.cx
                                                                      : AfxMeasureText(m_pFont, t.text).cx + 2 * kPadding;
    out.emplace_back(x, kMargin, x + w, kMargin + h);
    x += w;
  }
}

BOOL CTabCtrl::GetItemRect(int index, RECT* rc) const {
  std::vector<CRect> rects;
  Layout(rects);
  // Layout runs before the checks; a null rc or an index outside the tabs returns FALSE and leaves
  // rc untouched.
  if (!rc || index < 0 || index >= static_cast<int>(rects.size())) return FALSE;
  *rc = rects[static_cast<size_t>(index)];
  return TRUE;
}

void CTabCtrl::AdjustRect(BOOL larger, RECT* rc) const {
  if (!rc) return;
  // The display area starts below the margin and the tab row: a tab height of 20 moves the top by
  // 22.
  const int top = kMargin + TabHeight();
  if (larger) {
    rc->left -= kMargin;
    rc->right += kMargin;
    rc->bottom += kMargin;
    rc->top -= top;
  } else {
    rc->left += kMargin;
    rc->right -= kMargin;
    rc->bottom -= kMargin;
    rc->top += top;
  }
}

int CTabCtrl::HitTest(TCHITTESTINFO* info) const {
  std::vector<CRect> rects;
  Layout(rects);
  // Tabs are tried from last to first; a null info or a point outside every tab gives -1, and
  // info->flags is not written.
  for (int i = static_cast<int>(rects.size()) - 1; info && i >= 0; --i)
    if (rects[static_cast<size_t>(i)].PtInRect(info->pt)) return i;
  return -1;
}

CSize CTabCtrl::SetItemSize(CSize size) {
  const CSize old = m_itemSize;
  m_itemSize = size;
  Invalidate();
  return old;
}

LRESULT CTabCtrl::NotifyParent(UINT code) {
  CWnd* parent = GetParent();
  if (!parent) return 0;
  NMHDR nm{m_hWnd, static_cast<UINT_PTR>(m_nID), code};
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_nID), reinterpret_cast<LPARAM>(&nm));
}

void CTabCtrl::ClickAt(CPoint p) {
  TCHITTESTINFO hit;
  hit.pt = p;
  const int index = HitTest(&hit);
  // A click on empty space or on the tab already selected sends no notifications.
  if (index < 0 || index == m_nSel) return;
  // Any nonzero reply to TCN_SELCHANGING cancels the change.
  if (NotifyParent(TCN_SELCHANGING)) return;
  SetCurSel(index);
  NotifyParent(TCN_SELCHANGE);
}

void CTabCtrl::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CRect body = client;
  AdjustRect(FALSE, &body);
  // Shrinking to the display area and growing back by the margin gives a frame across the full
  // client width whose top lies kMargin above the tabs' bottom edge: with tab height 20 the tabs
  // span y 2..22 and the frame starts at y 20.
  body.InflateRect(kMargin, kMargin);
  dc.Draw3dRect(&body, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  std::vector<CRect> rects;
  Layout(rects);
  dc.SelectObject(m_pFont);
  dc.SetBkMode(TRANSPARENT);
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    CRect r = rects[static_cast<size_t>(i)];
    const bool selected = i == m_nSel;
    // The selected tab grows 2 pixels up and down, so it covers the frame line beneath it.
    if (selected) r.InflateRect(0, 2);
    // With owner drawing, each tab is handed over through AfxDrawOwnerItem and the control's own
    // fill, border and text are skipped.
    if (m_dwStyle & TCS_OWNERDRAWFIXED) {
      AfxDrawOwnerItem(this, &dc, ODT_TAB, static_cast<UINT>(i), selected ? ODS_SELECTED : 0, r);
      continue;
    }
    dc.FillSolidRect(&r, GetSysColor(selected ? COLOR_WINDOW : COLOR_BTNFACE));
    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    // DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter.
    dc.DrawText(m_tabs[static_cast<size_t>(i)].text, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      // lParam packs the click's client coordinates.
      ClickAt(CPoint(lParam));
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND: {
      auto* dc = reinterpret_cast<CDC*>(wParam);
      CRect rc;
      GetClientRect(&rc);
      // The whole client area is filled with the button face colour before Paint draws the frame
      // and tabs.
      dc->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
      return TRUE;
    }
    case TCM_GETIMAGELIST:
      // No image list is kept, so the answer is always null.
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
