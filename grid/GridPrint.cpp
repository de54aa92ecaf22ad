/*
 * Printing for the grid. Print runs the print dialog and drives StartDoc, then StartPage, OnPrint
 * and EndPage for each page, then EndDoc, or AbortDoc after a failed page. OnBeginPrinting must
 * come first: it creates m_fontPrint, measures the average character size, scales the logical page
 * to the paper's aspect and counts pages. OnPrint and FirstRowOfPage depend on the members it
 * sets. Each page has a header, the column headings, the rows that fit and a footer, all in an
 * anisotropic mapping. OnEndPrinting deletes the font.
 */
#include "grid/GridCtrl.h"

#include "platform/gui/Print.h"
#include "platform/gui/Resources.h"

#include <ctime>

namespace {

constexpr DWORD kPrintFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | 0x8 /* no page numbers */ |
                              0x100000 /* no print to file */ | PD_NOSELECTION;
constexpr UINT kAppTitle = 0xE000;
constexpr BYTE kCharacterPrecision = 2;
// The first 52 characters are measured and the width divided by 52, giving an average character
// width.
const char kMeasureText[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";

// A weight-700 copy of a font, for the header and footer texts.
void MakeBold(const CFont& font, CFont& bold) {
  LOGFONT lf;
  font.GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  bold.CreateFontIndirect(&lf);
}

}  // namespace

void CGridCtrl::Print() {
  CPrintDialog dialog(FALSE, kPrintFlags, nullptr);
  if (dialog.DoModal() != IDOK) return;
  CDC dc;
  // The dialog's printer DC is wrapped and detached again on every exit path.
  dc.Attach(dialog.GetPrinterDC());
  dc.m_bPrinting = TRUE;
  const CString title = AfxLoadString(kAppTitle);
  DOCINFO doc;
  doc.lpszDocName = title.GetString();
  if (StartDoc(dc.GetSafeHdc(), &doc) <= 0) {
    dc.Detach();
    return;
  }
  CPrintInfo info;
  info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
  OnBeginPrinting(&dc, &info);
  bool good = true;
  // Pages stop after the first EndPage failure, and the job is then aborted.
  for (UINT page = info.GetMinPage(); page <= info.GetMaxPage() && good; ++page) {
    StartPage(dc.GetSafeHdc());
    info.m_nCurPage = page;
    OnPrint(&dc, &info);
    good = EndPage(dc.GetSafeHdc()) > 0;
  }
  OnEndPrinting(&dc, &info);
  if (good) {
    EndDoc(dc.GetSafeHdc());
  } else {
    AbortDoc(dc.GetSafeHdc());
  }
  dc.Detach();
}

void CGridCtrl::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  if (!dc || !info) return;
  // A grid without rows to print still prints one page with its headings, never the open-ended range.
  info->SetMaxPage(1);
  // With no non-fixed rows the page count stays 1, and no font or sizes are computed.
  if (m_nRowCount - m_nFixedRowCount == 0) return;
  CDC* windowDC = IsWindow() ? GetDC() : nullptr;
  if (!windowDC) return;
  m_fontPrint.DeleteObject();
  m_fontPrint.CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, kCharacterPrecision, kCharacterPrecision, 0, 0,
                         "Times New Roman");
  CFont* old = dc->SelectObject(&m_fontPrint);
  m_sizePrintChar = dc->GetTextExtent(CString(kMeasureText, 52));
  m_sizePrintChar.cx /= 52;
  m_sizePrintPaper = CSize(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
  // The logical page width is the grid width plus 8 average characters, 4 each side to match the
  // window origin in OnPrint. The height keeps the paper's aspect: 1080 wide on 4800x6600 paper
  // gives 1485. The long long product avoids overflow.
  m_sizePrintPage.cx = static_cast<LONG>(GetVirtualWidth()) + 8 * m_sizePrintChar.cx;
  m_sizePrintPage.cy = m_sizePrintPaper.cx > 0
                           ? static_cast<LONG>(static_cast<long long>(m_sizePrintPage.cx) * m_sizePrintPaper.cy / m_sizePrintPaper.cx)
                           : 0;
  // The usable row height leaves out the headings and six character heights for the header and
  // footer area.
  m_nPrintPageHeight = m_sizePrintPage.cy - GetFixedRowHeight() - 6 * m_sizePrintChar.cy;
  UINT pages = 1;
  int total = 0;
  // A row that pushes the total past the usable height starts a new page. With height 100 and rows
  // of 30, the fourth row begins page 2 with a total of 30.
  for (int row = m_nFixedRowCount; row < m_nRowCount; ++row) {
    total += GetRowHeight(row);
    if (total > m_nPrintPageHeight) {
      ++pages;
      total = GetRowHeight(row);
    }
  }
  info->SetMaxPage(pages);
  info->m_nCurPage = 1;
  ReleaseDC(windowDC);
  dc->SelectObject(old);
}

// The first non-fixed row printed on the page, by the page count of the begin step; -1 past the rows.
int CGridCtrl::FirstRowOfPage(UINT page) const {
  // Replays the page-count loop of OnBeginPrinting, so page breaks fall on the same rows.
  UINT current = 1;
  int total = 0;
  for (int row = m_nFixedRowCount; row < m_nRowCount; ++row) {
    if (current == page && total == 0) return row;
    total += GetRowHeight(row);
    if (total > m_nPrintPageHeight) {
      if (++current == page) return row;
      total = GetRowHeight(row);
    }
  }
  return -1;
}

void CGridCtrl::OnPrint(CDC* dc, CPrintInfo* info) {
  if (!dc || !info) return;
  const int cx = m_sizePrintChar.cx, cy = m_sizePrintChar.cy;
  CFont* old = dc->SelectObject(&m_fontPrint);
  // The window extent maps the logical page onto the paper's device size, so the grid's full width
  // fills the paper width.
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowExt(m_sizePrintPage);
  dc->SetViewportExt(m_sizePrintPaper);
  dc->SetWindowOrg(-4 * cx, 0);
  info->m_rectDraw = CRect(0, 0, m_sizePrintPage.cx - 8 * cx, 2 * cy);
  PrintHeader(dc, info);
  // Moves down past the 2-line header and a one-line gap.
  dc->OffsetWindowOrg(0, -2 * cy);
  dc->OffsetWindowOrg(0, -cy);
  info->m_rectDraw.bottom = GetFixedRowHeight();
  PrintColumnHeadings(dc, info);
  dc->OffsetWindowOrg(0, -GetFixedRowHeight());
  const int first = FirstRowOfPage(info->m_nCurPage);
  if (first < 0) {
    // The printer font is deleted at the end of the job, so it is not left selected here.
    dc->SetWindowOrg(0, 0);
    dc->SelectObject(old);
    return;
  }
  int top = 0;
  for (int row = first; row < m_nRowCount; ++row) {
    const int bottom = top + GetRowHeight(row) - 1;
    // Stops at the first row whose inclusive bottom passes the usable height, the same split used
    // in counting.
    if (bottom > m_nPrintPageHeight) break;
    int left = 0;
    for (int col = 0; col < m_nColCount; ++col) {
      const CRect rect(left, top, left + GetColumnWidth(col) - 1, bottom);
      DrawCell(dc, row, col, rect, FALSE);
      // The first row on a page has no upward extension. A top line is added only to row 0 of a
      // grid without headings.
      PrintCellLines(dc, rect, row, col, row == first ? 0 : 1, m_nFixedRowCount == 0 && row == 0);
      left = rect.right + 1;
    }
    top = bottom + 1;
  }
  info->m_rectDraw.bottom = 2 * cy;
  // Places logical y 0 at the page height minus 2cy, so the footer rect ends at the page bottom.
  dc->SetWindowOrg(-4 * cx, 2 * cy - m_sizePrintPage.cy);
  PrintFooter(dc, info);
  dc->SetWindowOrg(0, 0);
  dc->SelectObject(old);
}

// The printed grid lines of one cell: k lengthens the right edge up and the bottom edge left by one
// (k of the bottom is 0 in column 0); topLine adds a line along the cell's top.
void CGridCtrl::PrintCellLines(CDC* dc, const CRect& rect, int row, int column, int k, bool topLine) {
  (void)row;
  if (m_nLineMode == GRID_LINES_HORZ || m_nLineMode == GRID_LINES_BOTH) {
    // Horizontal lines start one unit left, except in column 0, to meet the previous cell's right
    // line.
    const int left = rect.left - (column == 0 ? 0 : 1);
    dc->MoveTo(left, rect.bottom);
    dc->LineTo(rect.right, rect.bottom);
    if (topLine) {
      dc->MoveTo(left, rect.top);
      dc->LineTo(rect.right, rect.top);
    }
  }
  if (m_nLineMode == GRID_LINES_VERT || m_nLineMode == GRID_LINES_BOTH) {
    dc->MoveTo(rect.right, rect.top - k);
    dc->LineTo(rect.right, rect.bottom);
    if (column == 0) {
      dc->MoveTo(rect.left, rect.top - k);
      dc->LineTo(rect.left, rect.bottom);
    }
  }
}

void CGridCtrl::PrintColumnHeadings(CDC* dc, CPrintInfo*) {
  CFont* old = dc->SelectObject(&m_fontPrint);
  int top = 0;
  for (int row = 0; row < m_nFixedRowCount; ++row) {
    const int bottom = top + GetRowHeight(row) - 1;
    int left = 0;
    for (int col = 0; col < m_nColCount; ++col) {
      const CRect rect(left, top, left + GetColumnWidth(col) - 1, bottom);
      DrawFixedCell(dc, row, col, rect, FALSE);
      // The first heading row closes the printed grid at its top.
      PrintCellLines(dc, rect, row, col, row == 0 ? 0 : 1, row == 0);
      left = rect.right + 1;
    }
    top = bottom + 1;
  }
  dc->SelectObject(old);
}

void CGridCtrl::PrintHeader(CDC* dc, CPrintInfo* info) {
  CFont bold;
  MakeBold(m_fontPrint, bold);
  CFont* old = dc->SelectObject(&bold);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CRect rect = info->m_rectDraw;
  dc->DrawText(AfxLoadString(kAppTitle), &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The application title is right-aligned, and the first nonempty caption among the ancestors is
  // centred.
  for (CWnd* parent = GetParent(); parent; parent = parent->GetParent()) {
    CString caption;
    parent->GetWindowText(caption);
    if (caption.IsEmpty()) continue;
    rect = info->m_rectDraw;
    dc->DrawText(caption, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    break;
  }
  dc->SetBkMode(oldMode);
  dc->SelectObject(old);
  bold.DeleteObject();
  // A rule along the bottom of the header rect.
  dc->SelectStockObject(BLACK_PEN);
  dc->MoveTo(info->m_rectDraw.left, info->m_rectDraw.bottom);
  dc->LineTo(info->m_rectDraw.right, info->m_rectDraw.bottom);
}

void CGridCtrl::PrintFooter(CDC* dc, CPrintInfo* info) {
  dc->MoveTo(info->m_rectDraw.left, info->m_rectDraw.top);
  dc->LineTo(info->m_rectDraw.right, info->m_rectDraw.top);
  CFont bold;
  MakeBold(m_fontPrint, bold);
  CFont* old = dc->SelectObject(&bold);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CRect rect = info->m_rectDraw;
  // The footer text sits half a character below the rule.
  rect.OffsetRect(0, m_sizePrintChar.cy / 2);
  CString page;
  page.Format("Page %d of %d", static_cast<int>(info->m_nCurPage), static_cast<int>(info->GetMaxPage()));
  const UINT flags = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
  dc->DrawText(page, &rect, DT_LEFT | flags);
  char when[128] = {};
  const std::time_t now = std::time(nullptr);
  // %c is the locale's date and time form.
  std::strftime(when, sizeof(when), "%c", std::localtime(&now));
  dc->DrawText(when, &rect, DT_RIGHT | flags);
  dc->SetBkMode(oldMode);
  dc->SelectObject(old);
  bold.DeleteObject();
}

// Releases the font created in OnBeginPrinting.
void CGridCtrl::OnEndPrinting(CDC*, CPrintInfo*) { m_fontPrint.DeleteObject(); }
