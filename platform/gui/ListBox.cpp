/*
 * A single-selection list box that keeps its rows (text plus item data), a selected index and a
 * top-row index in its own members, and draws them itself. Every change to rows, selection, top
 * row or row height ends in Changed, which sets the vertical scroll bar's range, page and position
 * and invalidates, so Paint redraws only the rows that fit. Mouse, key, wheel and scroll messages
 * reach DefWindowProc and become SelectByUser or SetTopIndex calls. User selections send
 * LBN_SELCHANGE to the parent only when the style has LBS_NOTIFY. Owner-drawn lists ask for their
 * row height once the widget exists and hand each row to AfxDrawOwnerItem.
 */
#include "platform/gui/ListBox.h"

#include "platform/gui/ScrollInfo.h"

#include <algorithm>

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("ListBox", "", style, rect, parent, id);
}

void CListBox::OnWidgetCreated() {
  m_strClass = "ListBox";
  if (!(m_dwStyle & LBS_OWNERDRAWFIXED)) return;
  // An owner-drawn list asks its parent once for the height of its rows.
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_LISTBOX;
  mis.CtlID = static_cast<UINT>(m_nID);
  mis.itemHeight = static_cast<UINT>(m_nItemHeight);
  // The question starts from the current m_nItemHeight, so a parent that leaves itemHeight
  // untouched keeps it. Without a parent, the list's own MeasureItem answers.
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_MEASUREITEM, static_cast<WPARAM>(m_nID), reinterpret_cast<LPARAM>(&mis));
  else MeasureItem(&mis);
  m_nItemHeight = static_cast<int>(mis.itemHeight);
}

int CListBox::AddString(LPCSTR text) { return InsertString(-1, text); }

int CListBox::InsertString(int index, LPCSTR text) {
  // An out-of-range index, including the -1 passed by AddString, appends: with 3 rows, index 7
  // becomes 3.
  if (index < 0 || index > GetCount()) index = GetCount();
  m_rows.insert(m_rows.begin() + index, Row{CString(text), 0});
  // The selection follows its row: with row 2 selected, inserting at 1 moves the selection to 3.
  // LB_ERR is never at or above index, so "no selection" stays as it is.
  if (m_nSel >= index) ++m_nSel;
  Changed();
  return index;
}

int CListBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  m_rows.erase(m_rows.begin() + index);
  // Deleting the selected row leaves no selection; a selection below the deleted row shifts up by
  // one.
  if (m_nSel == index) m_nSel = LB_ERR;
  else if (m_nSel > index) --m_nSel;
  // Keeps the top row on an existing row, or 0 once the list is empty: with 5 rows and top 4,
  // deleting one gives top 3.
  m_nTop = std::min(m_nTop, std::max(0, GetCount() - 1));
  Changed();
  return GetCount();
}

void CListBox::ResetContent() {
  m_rows.clear();
  m_nSel = LB_ERR;
  m_nTop = 0;
  Changed();
}

int CListBox::SetCurSel(int index) {
  // -1 is accepted and clears the selection, but it still returns LB_ERR.
  if (index < -1 || index >= GetCount()) return LB_ERR;
  m_nSel = index;
  if (index >= 0) {
    // Scrolls only as far as needed to show the row: with top 0 and 5 visible rows, selecting 7
    // sets top to 3.
    if (index < m_nTop) m_nTop = index;
    else if (index >= m_nTop + VisibleRows()) m_nTop = index - VisibleRows() + 1;
  }
  Changed();
  return index < 0 ? LB_ERR : index;
}

int CListBox::GetText(int index, CString& text) const {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  text = m_rows[static_cast<size_t>(index)].text;
  return text.GetLength();
}

int CListBox::GetTextLen(int index) const {
  return index < 0 || index >= GetCount() ? LB_ERR : m_rows[static_cast<size_t>(index)].text.GetLength();
}

int CListBox::SetItemData(int index, UINT_PTR data) {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  m_rows[static_cast<size_t>(index)].data = data;
  return 0;
}

UINT_PTR CListBox::GetItemData(int index) const {
  return index < 0 || index >= GetCount() ? static_cast<UINT_PTR>(LB_ERR) : m_rows[static_cast<size_t>(index)].data;
}

int CListBox::SetItemHeight(int, UINT height) {
  // The index is ignored because all rows share one height. The minimum of 1 keeps the divisions
  // in VisibleRows and ItemFromPoint nonzero.
  m_nItemHeight = std::max(1, static_cast<int>(height));
  Changed();
  return 0;
}

int CListBox::GetItemHeight(int) const { return m_nItemHeight; }

int CListBox::VisibleRows() const {
  CRect rc;
  GetClientRect(&rc);
  // At least 1 even when the client is shorter than a row, so the scroll page and page-key steps
  // stay positive.
  return std::max(1, rc.Height() / m_nItemHeight);
}

int CListBox::SetTopIndex(int index) {
  // Top 0 is accepted on an empty list. This does not clamp to LastTop, so callers clamp when they
  // must not leave space below.
  if (index < 0 || index >= std::max(GetCount(), 1)) return LB_ERR;
  m_nTop = index;
  Changed();
  return 0;
}

// The vertical bar shows the rows as its range, the visible rows as its page and the top row as its position.
void CListBox::Changed() {
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = std::max(0, GetCount() - 1);
  si.nPage = static_cast<UINT>(VisibleRows());
  si.nPos = m_nTop;
  SetScrollInfo(SB_VERT, &si, TRUE);
  Invalidate();
}

// The highest top row that still fills the view: with 20 rows and 8 visible rows this is 12.
int CListBox::LastTop() const { return std::max(0, GetCount() - VisibleRows()); }

void CListBox::Scroll(UINT code, int thumb) {
  // A negative result from AfxScrolledTop leaves the top row where it is.
  const int top = AfxScrolledTop(code, thumb, m_nTop, VisibleRows(), LastTop());
  if (top >= 0) SetTopIndex(top);
}

int CListBox::GetItemRect(int index, RECT* rc) const {
  if (!rc || index < 0 || index >= GetCount()) return LB_ERR;
  CRect client;
  GetClientRect(&client);
  // Rows above the top row get negative coordinates and rows past the view lie below the client.
  const int top = (index - m_nTop) * m_nItemHeight;
  *rc = CRect(0, top, client.Width(), top + m_nItemHeight);
  return 0;
}

UINT CListBox::ItemFromPoint(CPoint p, BOOL& outside) const {
  // Points above the client count as the top row. The clamp keeps the returned row valid, and on
  // an empty list it returns 0 with outside TRUE.
  const int index = m_nTop + (p.y < 0 ? 0 : p.y / m_nItemHeight);
  outside = index >= GetCount();
  return static_cast<UINT>(std::clamp(index, 0, std::max(0, GetCount() - 1)));
}

void CListBox::Notify(UINT code) {
  if (!(m_dwStyle & LBS_NOTIFY)) return;
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(m_nID), static_cast<WORD>(code)), reinterpret_cast<LPARAM>(m_hWnd));
}

void CListBox::SelectByUser(int index, bool evenIfSelected) {
  // evenIfSelected lets a click on the selected row notify again. Keys leave it false, so pressing
  // Down on the last row sends nothing.
  if (index < 0 || index >= GetCount() || (index == m_nSel && !evenIfSelected)) return;
  SetCurSel(index);
  Notify(LBN_SELCHANGE);
}

void CListBox::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The parent may give the list its background (WM_CTLCOLORLISTBOX, which it can reflect to the list).
  CWnd* parent = GetParent();
  // The parent's answer is read as a brush pointer; zero falls back to the system window colour.
  auto* brush = parent ? reinterpret_cast<CBrush*>(parent->SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(&dc),
                                                                        reinterpret_cast<LPARAM>(m_hWnd)))
                       : nullptr;
  if (brush) dc.FillRect(&client, brush);
  else dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
  dc.SelectObject(m_pFont);
  // Stops once a row would start below the client, so a partly visible last row is still drawn.
  for (int i = m_nTop; i < GetCount() && (i - m_nTop) * m_nItemHeight < client.Height(); ++i) {
    CRect row;
    GetItemRect(i, &row);
    const bool selected = i == m_nSel;
    if (m_dwStyle & LBS_OWNERDRAWFIXED) {
      AfxDrawOwnerItem(this, &dc, ODT_LISTBOX, static_cast<UINT>(i), selected ? ODS_SELECTED : 0, row,
                       m_rows[static_cast<size_t>(i)].data);
      continue;
    }
    dc.FillSolidRect(&row, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc.SetBkMode(TRANSPARENT);
    // The full row is filled first; only the text is indented 2 pixels.
    row.left += 2;
    dc.DrawText(m_rows[static_cast<size_t>(i)].text, &row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      SetFocus();
      BOOL outside = FALSE;
      const UINT index = ItemFromPoint(CPoint(lParam), outside);
      // A click reports the row even when it is the selected one already, as the platform's list does.
      if (!outside) SelectByUser(static_cast<int>(index), true);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      Notify(LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN:
      // With no selection, m_nSel is -1, so Down and Up both pick row 0. On an empty list the
      // targets are -1, which SelectByUser rejects. SetCurSel scrolls the new row into view.
      if (wParam == VK_DOWN) SelectByUser(std::min(m_nSel + 1, GetCount() - 1));
      if (wParam == VK_UP) SelectByUser(std::max(m_nSel - 1, 0));
      if (wParam == VK_HOME) SelectByUser(0);
      if (wParam == VK_END) SelectByUser(GetCount() - 1);
      // A page moves one row less than fit, at least one: with 8 visible rows, Page Up from row 10
      // selects row 3.
      if (wParam == VK_PRIOR) SelectByUser(std::max(m_nSel - std::max(VisibleRows() - 1, 1), 0));
      if (wParam == VK_NEXT) SelectByUser(std::min(m_nSel + std::max(VisibleRows() - 1, 1), GetCount() - 1));
      return 0;
    case WM_MOUSEWHEEL: {
      SetTopIndex(std::clamp(m_nTop + WheelScrollRows(wParam), 0, LastTop()));
      return 0;
    }
    case WM_VSCROLL:
      // The thumb position arrives as the signed high word.
      Scroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_SIZE:
      // A list made taller shows more rows above its top row rather than space below its last.
      m_nTop = std::clamp(m_nTop, 0, LastTop());
      Changed();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the erase so the background is not cleared separately; Paint fills the whole client
      // itself.
      return TRUE;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
