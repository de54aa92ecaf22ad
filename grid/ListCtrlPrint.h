// CListCtrlPrint: prints a report list as a ruled table over as many pages as needed, with a page
// header (free text and page number), the column headings, the rows and a footer on every page; the
// columns keep their on-screen proportions across the printable width. User-interface thread only.
#pragma once

#include "grid/PrinterJob.h"
#include "platform/gui/ListCtrl.h"

#include <vector>

class CListCtrlPrint : public CPrinterJob {
public:
  CListCtrlPrint();
  ~CListCtrlPrint() override = default;

  void PrintPage(CDC* dc, CPrintInfo* info) override;
  void EndPrinting(CDC* dc, CPrintInfo* info) override { (void)dc; (void)info; }
  void BeginPrinting(CDC* dc, CPrintInfo* info) override;
  BOOL PreparePrinting(CPrintInfo* info, BOOL preview) override;

  // Layout steps; each returns the size it takes and moves an edge of the area past it.
  void DeflateByMargins(CDC* dc, CRect& rc) const;
  CSize PrintPageHeader(CDC* dc, CRect& rc, int page, int pages, BOOL calcOnly);
  CSize PrintColumnHeadings(CDC* dc, CRect& rc, BOOL calcOnly);
  virtual CSize PrintFooterExtra(CDC* dc, CRect& rc, BOOL calcOnly);
  CSize PrintPageFooter(CDC* dc, CRect& rc, BOOL calcOnly);

  CListCtrl* m_pList = nullptr;
  CString m_strHeader;
  CString m_strFooter;
  // Two %d: the page and the page count.
  CString m_strPageFormat;

  // Layout for tests: rows a page and the column edges after BeginPrinting.
  int GetRowsPerPage() const { return m_nRowsPerPage; }
  const std::vector<int>& GetColumnEdges() const { return m_nColEdges; }
  int GetRowHeight() const { return m_szListCell.cy; }

private:
  void MeasureFonts(CDC* dc);
  void SpreadColumns(const CRect& area);
  CRect CellRect(const CRect& area, int column, int y) const;
  void DrawCellText(CDC* dc, const CString& text, CRect cell, int column) const;

  CRect m_rcMarginMM{10, 10, 10, 10};
  CFont m_fontList, m_fontHeader, m_fontFooter;
  CSize m_szListCell;
  CSize m_szHeaderChar;
  CSize m_szFooterChar;
  std::vector<int> m_nColEdges;
  std::vector<int> m_nColFormats;
  std::vector<CString> m_strColHeadings;
  int m_nRowsPerPage = 1;
  int m_nColumns = 0;
  int m_nRows = 0;
  CString m_strHeaderFace = "Arial";
  CString m_strFooterFace = "Times New Roman";
  CString m_strListFace = "Arial";
  int m_nHeaderSize = 12;
  int m_nFooterSize = 6;
  int m_nListSize = 8;
  CSize m_szFooterArea;
};
