/*
 * A report-style list control and the header window that labels its columns. CListCtrl keeps
 * columns (heading, format, width) and rows (per-column texts, item data, state bits) in vectors,
 * plus a top row and a mark row. CHeaderCtrl stores no column data of its own; it reads it from
 * its parent list through List(), so header and list cannot disagree. ScrollTo clamps the top row,
 * updates the scroll bar, lays out the header and invalidates, and row, size and font changes all
 * go through it. Painting asks the parent for colours through NM_CUSTOMDRAW stages, or hands
 * owner-drawn rows to their owner. Clicks and keys select rows through SetItemState, which sends
 * LVN_ITEMCHANGED when a state changes.
 */
#include "platform/gui/ListCtrl.h"

#include "platform/gui/ScrollInfo.h"

#include <QWidget>
#include <algorithm>
#include <cstring>

namespace {

// Pixels on either side of a column's right edge where a press starts resizing that column.
constexpr int kTrackZone = 4;

int TextHeight(CFont* font) { return AfxMeasureText(font, "Ag").cy; }

UINT AlignmentOf(int format) {
  // Only the low two bits of a format choose the alignment; any other value draws left-aligned.
  return (format & 3) == LVCFMT_RIGHT ? DT_RIGHT : (format & 3) == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
}

}  // namespace

// A header whose parent is not a CListCtrl gets null here and reports no columns.
CListCtrl* CHeaderCtrl::List() const { return dynamic_cast<CListCtrl*>(GetParent()); }

int CHeaderCtrl::GetItemCount() const { return List() ? List()->ColumnCount() : 0; }

BOOL CHeaderCtrl::GetItemRect(int index, RECT* rc) const {
  CListCtrl* list = List();
  if (!list || !rc || index < 0 || index >= list->ColumnCount()) return FALSE;
  CRect client;
  GetClientRect(&client);
  // Column edges come from the list's running sum of widths, so the header lines up with the cells
  // below it.
  const int left = list->ColumnLeft(index);
  *rc = CRect(left, 0, left + list->GetColumnWidth(index), client.Height());
  return TRUE;
}

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const {
  CListCtrl* list = List();
  if (!list || !item) return FALSE;
  LVCOLUMN column;
  // Text is asked for only when the caller set HDI_TEXT, and it goes straight into the caller's
  // buffer.
  column.mask = LVCF_FMT | LVCF_WIDTH | ((item->mask & HDI_TEXT) ? LVCF_TEXT : 0);
  column.pszText = item->pszText;
  column.cchTextMax = item->cchTextMax;
  if (!list->GetColumn(index, &column)) return FALSE;
  if (item->mask & HDI_WIDTH) item->cxy = column.cx;
  if (item->mask & HDI_FORMAT) item->fmt = column.fmt & 3;
  return TRUE;
}

int CHeaderCtrl::LayoutHeight() {
  CRect area;
  if (CListCtrl* list = List()) list->GetClientRect(&area);
  WINDOWPOS pos;
  HDLAYOUT layout{&area, &pos};
  // The HDM_LAYOUT case below writes the header's height into pos and shrinks area, which starts
  // as the list's client rectangle.
  SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
  return pos.cy;
}

void CHeaderCtrl::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  dc.SelectObject(m_pFont);
  dc.SetBkMode(TRANSPARENT);
  CListCtrl* list = List();
  for (int i = 0; list && i < list->ColumnCount(); ++i) {
    CRect r;
    GetItemRect(i, &r);
    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    r.DeflateRect(4, 0);
    const auto& column = list->m_columns[static_cast<size_t>(i)];
    dc.DrawText(column.heading, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | AlignmentOf(column.format));
  }
}

LRESULT CHeaderCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CListCtrl* list = List();
  switch (message) {
    case HDM_LAYOUT: {
      auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
      if (!layout || !layout->prc || !layout->pwpos) return FALSE;
      // The header is the font's text height plus 7 pixels.
      const int h = TextHeight(m_pFont) + 7;
      *layout->pwpos = WINDOWPOS{m_hWnd, layout->prc->left, layout->prc->top, layout->prc->right - layout->prc->left, h, 0};
      // Moves the area's top down by the header so the caller can lay out what goes below it.
      layout->prc->top += h;
      return TRUE;
    }
    case WM_LBUTTONDOWN: {
      const CPoint p(lParam);
      for (int i = 0; list && i < list->ColumnCount(); ++i) {
        CRect r;
        GetItemRect(i, &r);
        // Only a press within kTrackZone of a right edge counts, and the first matching column
        // wins. With edges at 60 and 120, a press at x 118 tracks column 1.
        if (std::abs(p.x - r.right) > kTrackZone) continue;
        NMHDR nm{m_hWnd, static_cast<UINT_PTR>(m_nID), HDN_BEGINTRACK};
        // The list forwards this notice to its parent; a nonzero answer refuses the resize.
        if (list->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_nID), reinterpret_cast<LPARAM>(&nm))) return 0;
        m_nTrackColumn = i;
        SetCapture();
        return 0;
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (m_nTrackColumn >= 0 && list)
        list->SetColumnWidth(m_nTrackColumn, std::max(0, CPoint(lParam).x - list->ColumnLeft(m_nTrackColumn)));
      return 0;
    case WM_LBUTTONUP:
      // Tracking ends on release whether or not the capture is still held.
      if (m_nTrackColumn >= 0 && GetCapture() == this) ReleaseCapture();
      m_nTrackColumn = -1;
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return TRUE;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("SysListView32", "", style, rect, parent, id);
}

void CListCtrl::OnWidgetCreated() {
  m_strClass = "SysListView32";
  // A list taken over from a template keeps its header window: this object's header takes it over too.
  for (CWnd* child : GetChildren())
    if (dynamic_cast<CHeaderCtrl*>(child) && child != &m_header && !m_header.m_hWnd) m_header.SubclassWindow(child->m_hWnd);
  // The header is created hidden when the style has LVS_NOCOLUMNHEADER; it still exists so header
  // lookups find a window.
  if (!m_header.m_hWnd) m_header.Create("SysHeader32", "", WS_CHILD | ((m_dwStyle & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE),
                                        CRect(0, 0, 0, 0), this, 0);
  // GetHeaderCtrl resolves this handle, so a template's header object is preferred over the
  // member.
  m_hHeader = m_header.m_hWnd;
  // The list keeps its own vertical bar; it takes room only while there are more rows than fit.
  m_dwStyle |= WS_VSCROLL;
  // The row height is measured first because the page size ScrollTo uses depends on it.
  Measure();
  ScrollTo(m_nTop);
}

void CListCtrl::ScrollTo(int top) {
  // Every path that changes rows, size or font comes through here, so the top row never passes
  // LastTop.
  m_nTop = std::clamp(top, 0, LastTop());
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = std::max(0, GetItemCount() - 1);
  si.nPage = static_cast<UINT>(GetCountPerPage());
  si.nPos = m_nTop;
  SetScrollInfo(SB_VERT, &si, TRUE);
  // The header is re-laid each time because the client width may have changed.
  LayoutHeader();
  Invalidate();
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  auto* current = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandle(m_hHeader));
  return current ? current : const_cast<CHeaderCtrl*>(&m_header);
}

// Row height: the font's, or what an owner-drawn list's parent answers.
void CListCtrl::Measure() {
  // The font's text height plus 3 pixels; owner-drawn lists let the parent change this.
  m_nRowHeight = TextHeight(m_pFont) + 3;
  if (!(m_dwStyle & LVS_OWNERDRAWFIXED)) return;
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_LISTVIEW;
  mis.CtlID = static_cast<UINT>(m_nID);
  mis.itemHeight = static_cast<UINT>(m_nRowHeight);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_MEASUREITEM, static_cast<WPARAM>(m_nID), reinterpret_cast<LPARAM>(&mis));
  // The parent's answer is kept at least 1 so row divisions stay nonzero.
  m_nRowHeight = std::max(1, static_cast<int>(mis.itemHeight));
}

int CListCtrl::HeaderHeight() const {
  // Uses the header widget's actual height, or 0 when the header is hidden by style or has no
  // widget.
  return (m_dwStyle & LVS_NOCOLUMNHEADER) || !Header()->GetWidget() ? 0 : Header()->GetWidget()->height();
}

void CListCtrl::LayoutHeader() {
  CHeaderCtrl* header = Header();
  if (!header->m_hWnd || (m_dwStyle & LVS_NOCOLUMNHEADER)) return;
  CRect client;
  GetClientRect(&client);
  // The width comes from the list's client and the height from the header's HDM_LAYOUT answer.
  header->MoveWindow(0, 0, client.Width(), header->LayoutHeight());
}

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int) {
  column = std::clamp(column, 0, ColumnCount());
  // A negative width becomes 60; the last parameter is ignored.
  m_columns.insert(m_columns.begin() + column, Column{CString(heading), format, width < 0 ? 60 : width});
  // Every row gets an empty text at the new column, so each row's text indices keep lining up with
  // the columns.
  for (Row& r : m_rows) r.texts.insert(r.texts.begin() + column, CString());
  Header()->Invalidate();
  Invalidate();
  return column;
}

BOOL CListCtrl::DeleteColumn(int column) {
  if (column < 0 || column >= ColumnCount()) return FALSE;
  m_columns.erase(m_columns.begin() + column);
  for (Row& r : m_rows) r.texts.erase(r.texts.begin() + column);
  Header()->Invalidate();
  Invalidate();
  return TRUE;
}

BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const {
  if (!info || column < 0 || column >= ColumnCount()) return FALSE;
  const Column& c = m_columns[static_cast<size_t>(column)];
  if (info->mask & LVCF_FMT) info->fmt = c.format;
  if (info->mask & LVCF_WIDTH) info->cx = c.width;
  if ((info->mask & LVCF_TEXT) && info->pszText && info->cchTextMax > 0) {
    // Copies at most cchTextMax - 1 characters and always terminates, so longer headings are cut
    // off.
    std::strncpy(info->pszText, c.heading.GetString(), static_cast<size_t>(info->cchTextMax - 1));
    info->pszText[info->cchTextMax - 1] = '\0';
  }
  return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
  return column < 0 || column >= ColumnCount() ? 0 : m_columns[static_cast<size_t>(column)].width;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= ColumnCount()) return FALSE;
  m_columns[static_cast<size_t>(column)].width = width;
  Header()->Invalidate();
  Invalidate();
  return TRUE;
}

int CListCtrl::ColumnLeft(int column) const {
  int x = 0;
  // Sums the widths of the columns before this one; ColumnCount() gives the total width of all
  // columns.
  for (int i = 0; i < column && i < ColumnCount(); ++i) x += m_columns[static_cast<size_t>(i)].width;
  return x;
}

int CListCtrl::InsertItem(int index, LPCSTR text) {
  index = std::clamp(index, 0, GetItemCount());
  Row row;
  // At least one text slot, so an item can hold its label before any column exists.
  row.texts.resize(static_cast<size_t>(std::max(ColumnCount(), 1)));
  row.texts[0] = text;
  m_rows.insert(m_rows.begin() + index, row);
  // The mark follows its row; -1 is never at or above a valid index, so no mark stays none.
  if (m_nMark >= index) ++m_nMark;
  // Refreshes the scroll range and repaints without moving the top row.
  ScrollTo(m_nTop);
  return index;
}

BOOL CListCtrl::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  m_rows.erase(m_rows.begin() + index);
  // Deleting the marked row leaves no mark.
  if (m_nMark == index) m_nMark = -1;
  else if (m_nMark > index) --m_nMark;
  ScrollTo(m_nTop);
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  m_rows.clear();
  m_nMark = -1;
  ScrollTo(0);
  return TRUE;
}

BOOL CListCtrl::SetItemText(int row, int column, LPCSTR text) {
  // Column 0 is accepted even with no columns, matching the one slot InsertItem reserves.
  if (row < 0 || row >= GetItemCount() || column < 0 || column >= std::max(ColumnCount(), 1)) return FALSE;
  auto& texts = m_rows[static_cast<size_t>(row)].texts;
  if (static_cast<int>(texts.size()) <= column) texts.resize(static_cast<size_t>(column) + 1);
  texts[static_cast<size_t>(column)] = text;
  Invalidate();
  return TRUE;
}

CString CListCtrl::GetItemText(int row, int column) const {
  if (row < 0 || row >= GetItemCount()) return CString();
  const auto& texts = m_rows[static_cast<size_t>(row)].texts;
  return column >= 0 && column < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(column)] : CString();
}

BOOL CListCtrl::SetItemData(int row, UINT_PTR data) {
  if (row < 0 || row >= GetItemCount()) return FALSE;
  m_rows[static_cast<size_t>(row)].data = data;
  return TRUE;
}

UINT_PTR CListCtrl::GetItemData(int row) const {
  return row < 0 || row >= GetItemCount() ? 0 : m_rows[static_cast<size_t>(row)].data;
}

BOOL CListCtrl::SetItemState(int row, UINT state, UINT mask) {
  if (row < 0 || row >= GetItemCount()) return FALSE;
  // In single-select lists, selecting a row first clears the selected bit on every row; those rows
  // send no LVN_ITEMCHANGED.
  if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (m_dwStyle & LVS_SINGLESEL))
    for (Row& r : m_rows) r.state &= ~LVIS_SELECTED;
  UINT& s = m_rows[static_cast<size_t>(row)].state;
  const UINT old = s;
  // Only the bits in mask change: old 0x3, state 0, mask 0x2 gives 0x1.
  s = (s & ~mask) | (state & mask);
  // The mark moves to any row that ends up selected, but clearing a selection leaves the mark in
  // place.
  if (s & LVIS_SELECTED) m_nMark = row;
  Invalidate();
  // The parent is told only when the bits actually changed.
  if (old != s) Notify(LVN_ITEMCHANGED, row, 0, old, s);
  return TRUE;
}

UINT CListCtrl::GetItemState(int row, UINT mask) const {
  return row < 0 || row >= GetItemCount() ? 0 : m_rows[static_cast<size_t>(row)].state & mask;
}

int CListCtrl::GetNextItem(int start, UINT flags) const {
  // The search starts after start, so -1 searches from row 0. Without LVNI_SELECTED the next row
  // is returned.
  for (int i = start + 1; i < GetItemCount(); ++i)
    if (!(flags & LVNI_SELECTED) || (m_rows[static_cast<size_t>(i)].state & LVIS_SELECTED)) return i;
  return -1;
}

BOOL CListCtrl::GetItemRect(int row, RECT* rc, int) const {
  if (!rc || row < 0 || row >= GetItemCount()) return FALSE;
  // Rows are placed below the header, counted from the top row.
  const int top = HeaderHeight() + (row - m_nTop) * m_nRowHeight;
  *rc = CRect(0, top, ColumnLeft(ColumnCount()), top + m_nRowHeight);
  return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int row, int column, int code, CRect& rc) const {
  if (!GetItemRect(row, &rc, code) || column < 0 || column >= ColumnCount()) return FALSE;
  rc.left = ColumnLeft(column);
  rc.right = rc.left + GetColumnWidth(column);
  // Only column 0's label is indented, by 2 pixels.
  if (code == LVIR_LABEL && column == 0) rc.left += 2;
  return TRUE;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
  if (!info) return -1;
  info->iItem = -1;
  info->iSubItem = 0;
  // Points over the header hit no row.
  if (info->pt.y < HeaderHeight()) return -1;
  const int row = m_nTop + (info->pt.y - HeaderHeight()) / m_nRowHeight;
  if (row < 0 || row >= GetItemCount()) return -1;
  for (int c = 0; c < ColumnCount(); ++c)
    if (info->pt.x >= ColumnLeft(c) && info->pt.x < ColumnLeft(c + 1)) {
      info->iItem = row;
      info->iSubItem = c;
      return row;
    }
  return -1;
}

int CListCtrl::HitTest(CPoint p, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = p;
  const int row = SubItemHitTest(&info);
  if (flags) *flags = row >= 0 ? 0x6 : 0x1;
  return row;
}

int CListCtrl::GetCountPerPage() const {
  CRect client;
  GetClientRect(&client);
  // Rows that fit below the header, never fewer than 1.
  return std::max(1, (client.Height() - HeaderHeight()) / m_nRowHeight);
}

BOOL CListCtrl::EnsureVisible(int row, BOOL) {
  if (row < 0 || row >= GetItemCount()) return FALSE;
  // Scrolls only as far as needed to bring the row into view.
  if (row < m_nTop) ScrollTo(row);
  else if (row >= m_nTop + GetCountPerPage()) ScrollTo(row - GetCountPerPage() + 1);
  return TRUE;
}

LRESULT CListCtrl::Notify(UINT code, int row, int column, UINT oldState, UINT newState) {
  CWnd* parent = GetParent();
  if (!parent) return 0;
  NMLISTVIEW nm;
  nm.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(m_nID), code};
  nm.iItem = row;
  nm.iSubItem = column;
  nm.uOldState = oldState;
  nm.uNewState = newState;
  nm.uChanged = oldState != newState ? 0x8 : 0;
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_nID), reinterpret_cast<LPARAM>(&nm));
}

void CListCtrl::SelectByUser(int row) {
  if (row < 0 || row >= GetItemCount()) return;
  // Each other selected row loses its selected and focus bits through SetItemState, so each sends
  // its own LVN_ITEMCHANGED before the new row does.
  for (int i = 0; i < GetItemCount(); ++i)
    if (i != row && (m_rows[static_cast<size_t>(i)].state & LVIS_SELECTED)) SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The notice goes to the parent, which reflects it here; without a parent it comes here directly.
LRESULT CListCtrl::AskCustomDraw(NMLVCUSTOMDRAW& cd) {
  cd.nmcd.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(m_nID), NM_CUSTOMDRAW};
  const LPARAM lp = reinterpret_cast<LPARAM>(&cd);
  if (CWnd* parent = GetParent()) return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_nID), lp);
  LRESULT r = 0;
  // Dispatches to this list's own reflected NM_CUSTOMDRAW handler, as if the parent had reflected
  // the notice.
  DispatchFromMaps(WM_REFLECT_BASE + WM_NOTIFY, NM_CUSTOMDRAW, 0, static_cast<WPARAM>(m_nID), lp, &r);
  return r;
}

void CListCtrl::DrawCell(CDC& dc, int row, int column, COLORREF text, COLORREF back) {
  CRect cell;
  GetSubItemRect(row, column, LVIR_LABEL, cell);
  // Only column 0 is highlighted unless LVS_EX_FULLROWSELECT is set.
  const bool highlight = (m_rows[static_cast<size_t>(row)].state & LVIS_SELECTED) && (column == 0 || (m_dwExtended & LVS_EX_FULLROWSELECT));
  dc.FillSolidRect(&cell, highlight ? GetSysColor(COLOR_HIGHLIGHT) : back);
  dc.SetTextColor(highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
  CRect area = cell;
  area.DeflateRect(4, 0);
  dc.DrawText(GetItemText(row, column), &area, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                                                   AlignmentOf(m_columns[static_cast<size_t>(column)].format));
  if (m_dwExtended & LVS_EX_GRIDLINES) dc.Draw3dRect(&cell, RGB(220, 220, 220), RGB(220, 220, 220));
}

// Each row asks the parent for its colours through the custom-draw stages it asked for: the item
// stage when the paint stage answered CDRF_NOTIFYITEMDRAW, the cell stage when the item stage
// answered CDRF_NOTIFYSUBITEMDRAW. Owner-drawn rows are drawn by their owner instead.
void CListCtrl::DrawRow(CDC& dc, int row, bool perItem) {
  const Row& r = m_rows[static_cast<size_t>(row)];
  if (m_dwStyle & LVS_OWNERDRAWFIXED) {
    CRect bounds;
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    AfxDrawOwnerItem(this, &dc, ODT_LISTVIEW, static_cast<UINT>(row), (r.state & LVIS_SELECTED) ? ODS_SELECTED : 0, bounds, r.data);
    return;
  }
  NMLVCUSTOMDRAW cd;
  cd.nmcd.hdc = &dc;
  cd.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
  cd.nmcd.uItemState = r.state;
  cd.nmcd.lItemlParam = static_cast<LPARAM>(r.data);
  GetItemRect(row, &cd.nmcd.rc, LVIR_BOUNDS);
  cd.clrText = m_crText;
  // CLR_DEFAULT for the text background falls back to the list's background colour.
  cd.clrTextBk = m_crTextBk == CLR_DEFAULT ? m_crBk : m_crTextBk;
  cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
  // The item stage is asked only when the paint stage requested it, and its answer decides whether
  // each cell is asked.
  const bool perCell = perItem && (AskCustomDraw(cd) & CDRF_NOTIFYSUBITEMDRAW) != 0;
  const COLORREF rowText = cd.clrText, rowBack = cd.clrTextBk;
  for (int c = 0; c < ColumnCount(); ++c) {
    // Each cell starts from the row's colours, so one cell's change does not spill into the next.
    cd.clrText = rowText;
    cd.clrTextBk = rowBack;
    cd.iSubItem = c;
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    if (perCell) AskCustomDraw(cd);
    DrawCell(dc, row, c, cd.clrText, cd.clrTextBk);
  }
}

void CListCtrl::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_crBk);
  dc.SelectObject(m_pFont);
  dc.SetBkMode(TRANSPARENT);
  NMLVCUSTOMDRAW cd;
  cd.nmcd.hdc = &dc;
  cd.nmcd.dwDrawStage = CDDS_PREPAINT;
  cd.nmcd.rc = client;
  // Owner-drawn lists send no pre-paint notice at all.
  const bool perItem = (m_dwStyle & LVS_OWNERDRAWFIXED) == 0 && (AskCustomDraw(cd) & CDRF_NOTIFYITEMDRAW) != 0;
  // One row beyond the page is drawn to cover a partly visible last row.
  const int last = std::min(GetItemCount(), m_nTop + GetCountPerPage() + 1);
  for (int row = m_nTop; row < last; ++row) DrawRow(dc, row, perItem);
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus();
      LVHITTESTINFO info;
      info.pt = CPoint(lParam);
      const int row = SubItemHitTest(&info);
      // A double-click does not change the selection. Both clicks notify the parent even on a
      // miss, with iItem -1.
      if (row >= 0 && message == WM_LBUTTONDOWN) SelectByUser(row);
      Notify(message == WM_LBUTTONDOWN ? NM_CLICK : NM_DBLCLK, info.iItem, info.iSubItem);
      return 0;
    }
    case WM_KEYDOWN: {
      // Keys move from the mark row; -2 means no move. With no mark, Down picks 0 and Up gives -2,
      // which is ignored.
      const int next = wParam == VK_DOWN ? m_nMark + 1 : wParam == VK_UP ? m_nMark - 1 : wParam == VK_HOME ? 0
                       : wParam == VK_END ? GetItemCount() - 1 : -2;
      if (next >= 0 && next < GetItemCount()) {
        SelectByUser(next);
        EnsureVisible(next, FALSE);
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // ScrollTo clamps the wheel's result to the valid range.
      ScrollTo(m_nTop + WheelScrollRows(wParam));
      return 0;
    case WM_VSCROLL: {
      // A negative result from AfxScrolledTop leaves the top row in place.
      const int top = AfxScrolledTop(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), m_nTop, GetCountPerPage(), LastTop());
      if (top >= 0) ScrollTo(top);
      return 0;
    }
    case WM_SIZE:
      ScrollTo(m_nTop);
      return 0;
    case WM_SETFONT:
      // The header follows the list's font, and the row height is measured again before scrolling.
      if (Header()->m_hWnd) Header()->SetFont(m_pFont, FALSE);
      Measure();
      ScrollTo(m_nTop);
      return 0;
    case WM_NOTIFY: {
      // Header notices the list does not answer itself go on to its parent.
      auto* nm = reinterpret_cast<NMHDR*>(lParam);
      CWnd* parent = GetParent();
      // Only notices from this list's header are passed on, so the parent can answer
      // HDN_BEGINTRACK; all others answer 0.
      return nm && parent && nm->hwndFrom == Header()->m_hWnd ? parent->SendMessage(WM_NOTIFY, wParam, lParam) : 0;
    }
    case WM_WINDOWPOSCHANGED:
      // A move or resize may follow a font change, so the row height is measured again before
      // scrolling.
      Measure();
      ScrollTo(m_nTop);
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return TRUE;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
