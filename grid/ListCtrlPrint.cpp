/*
 * Prints the rows of a list control as a ruled table, page by page, through CPrinterJob's hooks.
 * PreparePrinting copies the row count and each header column's width, alignment and heading.
 * BeginPrinting then creates the fonts, turns the widths into edges scaled to the printable width,
 * and measures the header, headings and footer with calcOnly set to find the rows per page and the
 * page count. PrintPage draws the header, headings, its slice of rows and the footer from the
 * edges, fonts and row height that BeginPrinting left, so BeginPrinting must run first.
 */
#include "grid/ListCtrlPrint.h"

#include <algorithm>

namespace {

// Room for a heading's text and its terminator; the header control is given this limit through
// cchTextMax.
constexpr int kHeadingChars = 128;
// Added to the measured height of the list and header fonts, so text does not touch the rules.
constexpr int kCellPadding = 4;
// A HIMETRIC unit is a hundredth of a millimetre, so a 10 mm margin becomes 1000 before
// HIMETRICtoDP converts it.
constexpr int kHimetricPerMM = 100;

// The page-number format takes at most two integer conversions (and literal percent signs); any
// other conversion would read arguments that are not there.
bool IsPageFormat(const CString& format) {
  int conversions = 0;
  const char* s = format.GetString();
  for (size_t i = 0; s[i]; ++i) {
    if (s[i] != '%') continue;
    // "%%" is a literal percent sign: both characters are skipped and nothing is counted.
    if (s[i + 1] == '%') {
      ++i;
      continue;
    }
    // Anything but 'd' after '%' fails, including a lone '%' at the end, whose next character is
    // the terminator. "Page %d of %d" passes with two conversions; "%d/%d/%d" fails at the third.
    if (s[i + 1] != 'd' || ++conversions > 2) return false;
    ++i;
  }
  return true;
}

}  // namespace

CListCtrlPrint::CListCtrlPrint() = default;

// The minimum page is set before any check. No list, no rows, no header or no columns returns
// FALSE, and the print dialog is not shown.
BOOL CListCtrlPrint::PreparePrinting(CPrintInfo* info, BOOL preview) {
  info->SetMinPage(1);
  if (!m_pList) return FALSE;
  m_nRows = m_pList->GetItemCount();
  if (m_nRows <= 0) return FALSE;
  CHeaderCtrl* header = m_pList->GetHeaderCtrl();
  m_nColumns = header ? header->GetItemCount() : 0;
  if (m_nColumns <= 0) return FALSE;
  // One more edge than columns: edge 0 stays 0 and edge i+1 holds column i's screen width until
  // SpreadColumns sums them.
  m_nColEdges.assign(static_cast<size_t>(m_nColumns) + 1, 0);
  m_nColFormats.assign(static_cast<size_t>(m_nColumns), 0);
  m_strColHeadings.assign(static_cast<size_t>(m_nColumns), CString());
  for (int i = 0; i < m_nColumns; ++i) {
    char text[kHeadingChars] = {};
    HDITEM item;
    item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = kHeadingChars;
    header->GetItem(i, &item);
    m_nColEdges[static_cast<size_t>(i) + 1] = item.cxy;
    m_nColFormats[static_cast<size_t>(i)] = item.fmt;
    m_strColHeadings[static_cast<size_t>(i)] = text;
  }
  // The base class shows the print dialog unless this is a preview.
  return CPrinterJob::PreparePrinting(info, preview);
}

void CListCtrlPrint::MeasureFonts(CDC* dc) {
  // Fonts from an earlier job are released first, so another BeginPrinting can create them again.
  m_fontList.DeleteObject();
  m_fontHeader.DeleteObject();
  m_fontFooter.DeleteObject();
  // CreatePointFont takes tenths of a point, so the list size 8 becomes 80.
  m_fontList.CreatePointFont(m_nListSize * 10, m_strListFace, dc);
  m_fontHeader.CreatePointFont(m_nHeaderSize * 10, m_strHeaderFace, dc);
  m_fontFooter.CreatePointFont(m_nFooterSize * 10, m_strFooterFace, dc);
  CFont* old = dc->SelectObject(&m_fontList);
  m_szListCell = dc->GetTextExtent("X");
  dc->SelectObject(&m_fontHeader);
  m_szHeaderChar = dc->GetTextExtent("X");
  dc->SelectObject(&m_fontFooter);
  m_szFooterChar = dc->GetTextExtent("X");
  dc->SelectObject(old);
  // Only the list and header heights get padding; the footer's measured size is left as it is.
  m_szListCell.cy += kCellPadding;
  m_szHeaderChar.cy += kCellPadding;
}

// Screen widths become edges spread over the printable width in the same proportions.
void CListCtrlPrint::SpreadColumns(const CRect& area) {
  // Sums the raw widths in place into running edges, so it expects the widths PreparePrinting
  // stored. Widths 100, 50, 50 on an 800-wide area give edges 0, 100, 150, 200, then scale 4 gives
  // 0, 400, 600, 800.
  for (size_t i = 1; i < m_nColEdges.size(); ++i) m_nColEdges[i] += m_nColEdges[i - 1];
  m_nColEdges[0] = 0;
  const int total = m_nColEdges.back();
  // Columns of no width on screen stay at no width rather than dividing by zero.
  const double scale = total > 0 ? static_cast<double>(area.Width()) / total : 0.0;
  // Truncated to whole device units, so the last edge can fall slightly short of the area's width.
  for (int& edge : m_nColEdges) edge = static_cast<int>(edge * scale);
}

void CListCtrlPrint::BeginPrinting(CDC* dc, CPrintInfo* info) {
  MeasureFonts(dc);
  CRect area = info->m_rectDraw;
  DeflateByMargins(dc, area);
  SpreadColumns(area);
  // Each measuring call moves an edge of area: the headings and header move its top down, the
  // footer moves its bottom up. What remains is the height left for rows.
  PrintColumnHeadings(dc, area, TRUE);
  PrintPageHeader(dc, area, 0, 0, TRUE);
  const CSize extra = PrintFooterExtra(dc, area, TRUE);
  const CSize footer = PrintPageFooter(dc, area, TRUE);
  // The footer band, reserved at the page bottom by PrintPage, is the extra and footer heights
  // plus 2. With 1000 units left and rows 20 high, a page takes 1000 / 21 - 1 = 46 rows, since
  // each row also takes one unit for its rule. 100 rows then need (100 + 45) / 46 = 3 pages.
  m_szFooterArea = CSize(0, extra.cy + footer.cy + 2);
  // A page too small for two rows still prints one a page, so the page count stays finite.
  m_nRowsPerPage = std::max(1, area.Height() / (m_szListCell.cy + 1) - 1);
  // Enough pages for every row and no more; an empty list still gets its one page.
  info->SetMaxPage(static_cast<UINT>(std::max(1, (m_nRows + m_nRowsPerPage - 1) / m_nRowsPerPage)));
}

// The margins are in millimetres and are turned into device units through the DC's mapping before
// they shrink the rectangle.
void CListCtrlPrint::DeflateByMargins(CDC* dc, CRect& rc) const {
  CSize topLeft(m_rcMarginMM.left * kHimetricPerMM, m_rcMarginMM.top * kHimetricPerMM);
  CSize bottomRight(m_rcMarginMM.right * kHimetricPerMM, m_rcMarginMM.bottom * kHimetricPerMM);
  HIMETRICtoDP(dc, &topLeft);
  HIMETRICtoDP(dc, &bottomRight);
  rc.left += topLeft.cx;
  rc.top += topLeft.cy;
  rc.right -= bottomRight.cx;
  rc.bottom -= bottomRight.cy;
}

// Column c spans edges c to c+1 from area.left and is one list row high; c must lie in 0 to
// m_nColumns - 1.
CRect CListCtrlPrint::CellRect(const CRect& area, int column, int y) const {
  const auto c = static_cast<size_t>(column);
  return CRect(area.left + m_nColEdges[c], y, area.left + m_nColEdges[c + 1], y + m_szListCell.cy);
}

void CListCtrlPrint::DrawCellText(CDC* dc, const CString& text, CRect cell, int column) const {
  const int format = m_nColFormats[static_cast<size_t>(column)];
  // A centred column wins over a right-aligned one; anything else is drawn left-aligned.
  const UINT align = (format & HDF_CENTER) ? DT_CENTER : (format & HDF_RIGHT) ? DT_RIGHT : DT_LEFT;
  dc->DrawText(text, &cell, DT_VCENTER | align);
}

void CListCtrlPrint::PrintPage(CDC* dc, CPrintInfo* info) {
  CRect area = info->m_rectDraw;
  DeflateByMargins(dc, area);
  // A transparent background keeps the text from painting over the rules.
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  PrintPageHeader(dc, area, static_cast<int>(info->m_nCurPage), static_cast<int>(info->GetMaxPage()), FALSE);
  PrintColumnHeadings(dc, area, FALSE);
  // Page n covers rows (n - 1) * perPage up to n * perPage; with 46 a page, page 2 holds rows 46
  // to 91.
  const int first = (static_cast<int>(info->m_nCurPage) - 1) * m_nRowsPerPage;
  const int end = static_cast<int>(info->m_nCurPage) * m_nRowsPerPage;
  int y = area.top;
  CFont* oldFont = dc->SelectObject(&m_fontList);
  for (int row = first; row < end; ++row) {
    CRect cell;
    for (int c = 0; c < m_nColumns; ++c) {
      cell = CellRect(area, c, y);
      // Rows past the list's end on the last page are still ruled as empty cells, so every page
      // has the same grid.
      if (row < m_nRows) DrawCellText(dc, m_pList->GetItemText(row, c), cell, c);
      // Each cell draws only its left and top edges; the row's right edge and the final bottom
      // rule close the grid.
      dc->MoveTo(cell.left, cell.bottom);
      dc->LineTo(cell.left, cell.top);
      dc->LineTo(cell.right, cell.top);
    }
    dc->LineTo(cell.right, cell.bottom);
    y += m_szListCell.cy + 1;
  }
  dc->MoveTo(area.left, y);
  dc->LineTo(area.right, y);
  dc->SelectObject(oldFont);

  // The area is rebuilt because the header and headings moved its top; the footer band is then
  // placed at the bottom using the height BeginPrinting measured.
  area = info->m_rectDraw;
  DeflateByMargins(dc, area);
  area.top = area.bottom - m_szFooterArea.cy;
  PrintFooterExtra(dc, area, FALSE);
  PrintPageFooter(dc, area, FALSE);
  dc->SetBkMode(oldMode);
}

CSize CListCtrlPrint::PrintPageHeader(CDC* dc, CRect& rc, int page, int pages, BOOL calcOnly) {
  CFont* old = dc->SelectObject(&m_fontHeader);
  CSize size(0, 0);
  // The format is checked before Format, since it is used as the format string with exactly two
  // ints.
  if (!m_strPageFormat.IsEmpty() && IsPageFormat(m_strPageFormat)) {
    CString text;
    text.Format(m_strPageFormat.GetString(), page, pages);
    // A zero-height box lets DT_CALCRECT grow it to the text's height. The offset then pushes the
    // measured box flush against the right edge.
    CRect box(rc.left, rc.top, rc.right, rc.top);
    dc->DrawText(text, &box, DT_CALCRECT | DT_WORDBREAK | DT_RIGHT);
    box.OffsetRect(rc.right - box.right, 0);
    if (!calcOnly) dc->DrawText(text, &box, DT_WORDBREAK | DT_RIGHT);
    size = box.Size();
  }
  if (!m_strHeader.IsEmpty()) {
    // The free header text gets the width left of the page number, and the header's height is the
    // taller of the two.
    CRect box(rc.left, rc.top, rc.right - size.cx, rc.top);
    dc->DrawText(m_strHeader, &box, DT_CALCRECT | DT_WORDBREAK);
    if (!calcOnly) dc->DrawText(m_strHeader, &box, DT_WORDBREAK);
    size.cy = std::max(size.cy, box.Height());
  }
  rc.top += size.cy;
  dc->SelectObject(old);
  return size;
}

CSize CListCtrlPrint::PrintColumnHeadings(CDC* dc, CRect& rc, BOOL calcOnly) {
  const int h = m_szListCell.cy;
  // With calcOnly set, only one list row's height is reserved.
  if (!calcOnly) {
    CFont* old = dc->SelectObject(&m_fontList);
    dc->MoveTo(rc.left, rc.top);
    dc->LineTo(rc.right, rc.top);
    dc->LineTo(rc.right, rc.top + h);
    dc->LineTo(rc.left, rc.top + h);
    dc->LineTo(rc.left, rc.top);
    for (int c = 0; c < m_nColumns; ++c) {
      const CRect cell = CellRect(rc, c, rc.top);
      dc->Rectangle(&cell);
      DrawCellText(dc, m_strColHeadings[static_cast<size_t>(c)], cell, c);
      dc->MoveTo(cell.left, cell.bottom);
      dc->LineTo(cell.left, cell.top);
      dc->LineTo(cell.right, cell.top);
    }
    dc->SelectObject(old);
  }
  rc.top += h;
  return CSize(0, h);
}

// A hook derived classes override; here it takes no room.
CSize CListCtrlPrint::PrintFooterExtra(CDC*, CRect&, BOOL) { return CSize(0, 0); }

CSize CListCtrlPrint::PrintPageFooter(CDC* dc, CRect& rc, BOOL calcOnly) {
  // An empty footer takes no room.
  if (m_strFooter.IsEmpty()) return CSize(0, 0);
  CFont* old = dc->SelectObject(&m_fontFooter);
  CRect box(rc.left, rc.top, rc.right, rc.top);
  dc->DrawText(m_strFooter, &box, DT_CALCRECT | DT_WORDBREAK);
  if (!calcOnly) dc->DrawText(m_strFooter, &box, DT_WORDBREAK);
  // Unlike the header, the footer moves the bottom edge up.
  rc.bottom -= box.Height();
  dc->SelectObject(old);
  return CSize(0, box.Height());
}
