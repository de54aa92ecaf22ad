/*
 * Paints a report list cell by cell from four colour lists, under a subclassed gradient header
 * that also keeps each column's title and alignment code. The colour setters only append to or
 * replace those lists. DrawItem runs once per row of the owner-drawn list, and DrawCell works out
 * each cell's colours: first the selection, then the column lists, then the cell lists, so a cell
 * entry paints over a column entry. Row height reaches the list through MeasureItem, which
 * SetLineHeight makes the list call again. Column resizing and the navigation keys are swallowed
 * before the base list sees them.
 */
#include "controls/ListCtrlCl.h"

namespace {

// DrawCell cuts each cell's text to this many characters before drawing it.
constexpr int kMaxCellText = 255;
constexpr UINT kSwpNoOwnerZOrder = 0x200;
constexpr UINT kSwpFrameChanged = 0x20;
// The fill of column 0 is widened to the left by this many pixels beyond its label rectangle.
constexpr int kColumnZeroShift = 2;

// The keys the list ignores: no moving through it and no deleting.
bool IsSwallowedKey(UINT key) {
  switch (key) {
    case VK_TAB: case VK_NEXT: case VK_END: case VK_HOME: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

// Maps an LVCFMT format to the one-character code kept in the header's alignment string: '0' for
// left, '2' for right, and '1' for anything else, centre included.
char AlignmentCode(int format) {
  if (format == LVCFMT_LEFT) return '0';
  if (format == LVCFMT_RIGHT) return '2';
  return '1';
}

}  // namespace

BEGIN_MESSAGE_MAP(CListCtrlCl, CListCtrl)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CListCtrlCl::PreSubclassWindow() {
  // Owner-draw must be on before the base class finishes subclassing, so that the list sends
  // DrawItem and MeasureItem.
  ModifyStyle(0, LVS_OWNERDRAWFIXED);
  CListCtrl::PreSubclassWindow();
  CHeaderCtrl* header = GetHeaderCtrl();
  // The header is subclassed at most once. On a later call GetHeaderCtrl hands back m_header
  // itself, and the method stops there.
  if (!header || !header->m_hWnd || header == &m_header) return;
  // SWP_FRAMECHANGED makes the added hot-track style take effect at once.
  header->ModifyStyle(0, HDS_HOTTRACK, kSwpFrameChanged);
  m_header.SubclassWindow(header->m_hWnd);
}

int CListCtrlCl::InsertAlignedColumn(int column, LPCSTR heading, int format, int width, int subItem) {
  // A null heading is stored as an empty title, so there is still one title per inserted column.
  // The alignment code is appended whatever the column index, so the n-th code belongs to column n
  // only when columns are inserted left to right.
  m_header.m_arrTitles.Add(heading ? heading : "");
  m_header.m_strAlign += AlignmentCode(format);
  return InsertColumn(column, heading, format, width, subItem);
}

// Only the titles are cleared; the alignment string and the list's own columns stay.
BOOL CListCtrlCl::ClearColumnTitles() {
  m_header.m_arrTitles.RemoveAll();
  return TRUE;
}

void CListCtrlCl::SetHeaderBkColor(int r, int g, int b, int step) {
  m_header.m_nStartR = r;
  m_header.m_nStartG = g;
  m_header.m_nStartB = b;
  m_header.m_nStep = step;
}

void CListCtrlCl::SetHeaderHeight(float factor) { m_header.m_fHeightFactor = factor; }

void CListCtrlCl::SetHeaderTextColor(COLORREF color) { m_header.m_crCaption = color; }

// Appends, and the look-ups return the first match, so a later colour for the same column is never
// seen.
void CListCtrlCl::SetColumnBackColor(int column, COLORREF color) { m_colBack.push_back({0, column, color}); }

// assign(1, ...) also drops every earlier entry in the list, including whole rows set by
// SetRowBackColor.
void CListCtrlCl::SetOneCellBackColor(int column, int row, COLORREF color) { m_cellBack.assign(1, {row, column, color}); }

void CListCtrlCl::AddRow(ColorList& list, int row, COLORREF color) {
  // Uses the header's column count once it is subclassed, otherwise the list's own. With 3
  // columns, row 5 adds (5,0), (5,1) and (5,2); a row set before any column exists adds nothing.
  const int columns = m_header.m_hWnd ? m_header.GetItemCount() : ColumnCount();
  for (int c = 0; c < columns; ++c) list.push_back({row, c, color});
}

void CListCtrlCl::SetRowBackColor(int row, COLORREF color) { AddRow(m_cellBack, row, color); }

void CListCtrlCl::SetColumnTextColor(int column, COLORREF color) { m_colText.push_back({0, column, color}); }

void CListCtrlCl::SetOneCellTextColor(int column, int row, COLORREF color) { m_cellText.assign(1, {row, column, color}); }

void CListCtrlCl::SetRowTextColor(int row, COLORREF color) { AddRow(m_cellText, row, color); }

BOOL CListCtrlCl::SetDefaultTextColor(COLORREF color) {
  m_crDefaultText = color;
  return TRUE;
}

void CListCtrlCl::SetLineHeight(int height) {
  m_nRowHeight = height;
  // Before the window exists only the height is stored, and MeasureItem applies it when the list
  // first measures.
  if (!m_hWnd) return;
  CRect rc;
  GetWindowRect(&rc);
  // A WM_WINDOWPOSCHANGED carrying the window's current size makes the list measure its fixed
  // owner-drawn rows again. MeasureItem then returns the new height without the window visibly
  // changing size.
  WINDOWPOS pos{m_hWnd, 0, 0, rc.Width(), rc.Height(),
                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | kSwpNoOwnerZOrder};
  SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

bool CListCtrlCl::FindColumn(const ColorList& list, int column, COLORREF& color) {
  for (const LIST_COLOR_ITEM& item : list)
    if (item.nColumn == column) {
      color = item.color;
      return true;
    }
  return false;
}

bool CListCtrlCl::FindCell(const ColorList& list, int column, int row, COLORREF& color) {
  for (const LIST_COLOR_ITEM& item : list)
    if (item.nColumn == column && item.nRow == row) {
      color = item.color;
      return true;
    }
  return false;
}

bool CListCtrlCl::GetColumnBackColor(int column, COLORREF& color) const { return FindColumn(m_colBack, column, color); }
bool CListCtrlCl::GetColumnTextColor(int column, COLORREF& color) const { return FindColumn(m_colText, column, color); }
bool CListCtrlCl::GetCellBackColor(int column, int row, COLORREF& color) const {
  return FindCell(m_cellBack, column, row, color);
}
bool CListCtrlCl::GetCellTextColor(int column, int row, COLORREF& color) const {
  return FindCell(m_cellText, column, row, color);
}

void CListCtrlCl::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  // A height of 0 or less leaves the height the system proposed.
  if (m_nRowHeight > 0) mis->itemHeight = static_cast<UINT>(m_nRowHeight);
}

BOOL CListCtrlCl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
  // Answering HDN_BEGINTRACK (both the A and W forms) with 1 refuses the drag, so no column
  // divider can be moved.
  if (nm && (nm->code == HDN_BEGINTRACKA || nm->code == HDN_BEGINTRACKW)) {
    *result = 1;
    return TRUE;
  }
  return CListCtrl::OnNotify(wParam, lParam, result);
}

void CListCtrlCl::OnKeyDown(UINT ch, UINT rep, UINT flags) {
  if (IsSwallowedKey(ch)) return;
  CListCtrl::OnKeyDown(ch, rep, flags);
}

void CListCtrlCl::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || !dis->pDC) return;
  // Selected rows take the system highlight colour and none of the background lists.
  const bool selected = dis->itemState & ODS_SELECTED;
  LVCOLUMN column;
  column.mask = LVCF_FMT | LVCF_WIDTH;
  // GetColumn fails past the last column, which ends the loop; the mask asks only for the format
  // and the width.
  for (int c = 0; GetColumn(c, &column); ++c) DrawCell(*dis->pDC, static_cast<int>(dis->itemID), c, selected);
}

void CListCtrlCl::DrawCell(CDC& dc, int row, int column, bool selected) {
  CRect r;
  // If the cell's rectangle cannot be got, nothing is drawn for that cell.
  if (!GetSubItemRect(row, column, LVIR_LABEL, r)) return;
  const CString text = GetItemText(row, column).Left(kMaxCellText);
  CRect fill = r;
  if (column == 0) fill.left -= kColumnZeroShift;
  COLORREF color = 0;
  if (selected) {
    dc.FillSolidRect(&fill, GetSysColor(COLOR_HIGHLIGHT));
  } else {
    // The layers are painted in order (list background, column colour, cell colour), so the most
    // specific one shows.
    dc.FillSolidRect(&fill, GetBkColor());
    if (GetColumnBackColor(column, color)) dc.FillSolidRect(&fill, color);
    if (GetCellBackColor(column, row, color)) dc.FillSolidRect(&fill, color);
  }
  CFont* before = dc.GetCurrentFont();
  dc.SelectStockObject(DEFAULT_GUI_FONT);
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  // The vertical centring is measured with DEFAULT_GUI_FONT, which is selected only for this. For
  // a 24-pixel label and tmHeight 14, the rectangle moves down 5.
  r.OffsetRect(0, (r.Height() - tm.tmHeight) / 2);
  // Text colour precedence is default, then column, then cell; selected rows keep these text
  // colours.
  COLORREF textColor = m_crDefaultText;
  if (GetColumnTextColor(column, color)) textColor = color;
  if (GetCellTextColor(column, row, color)) textColor = color;
  dc.SetTextColor(textColor);
  dc.SelectObject(ListFontForLanguage());
  // The alignment comes from the header's code string at this column's index.
  dc.DrawText(text, &r, AlignmentOfCode(m_header.m_strAlign, column));
  // Puts back the font that was selected before, so the context is returned as it came.
  dc.SelectObject(before);
}
