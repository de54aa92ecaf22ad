// Printing outside a document and view: the print dialog over Qt's printer, the print information
// of one job, and the spooler calls on a printer device context (document, pages, abort). A printer
// context draws each page into a 96 dpi page image that is handed to the printer when the page ends;
// tests answer the dialog through a hook and print to a PDF file. User-interface thread only.
#pragma once

#include "platform/gui/DC.h"
#include "platform/gui/Wnd.h"

#include <QImage>
#include <functional>
#include <memory>

class QPrinter;

inline constexpr DWORD PD_ALLPAGES = 0x0;
inline constexpr DWORD PD_SELECTION = 0x1;
inline constexpr DWORD PD_PAGENUMS = 0x2;
inline constexpr DWORD PD_NOSELECTION = 0x4;
inline constexpr DWORD PD_PRINTTOFILE = 0x20;
inline constexpr DWORD PD_USEDEVMODECOPIES = 0x40000;

// The framework's own texts of printing.
inline constexpr const char* AFX_TEXT_PREVIEW_PAGE_DESC = "Page %u\nPages %u-%u\n";
inline constexpr const char* AFX_TEXT_PRINT_DEFAULT_EXT = "prn";
inline constexpr const char* AFX_TEXT_PRINT_FILE_NAME = "Output.prn";
inline constexpr const char* AFX_TEXT_PRINT_FILTER = "Printer Files (*.prn)|*.prn|All Files (*.*)|*.*||";
inline constexpr const char* AFX_TEXT_PRINT_TO_FILE = "Print to File";

struct PRINTDLG {
  DWORD Flags = 0;
  WORD nFromPage = 0;
  WORD nToPage = 0;
  WORD nMinPage = 0;
  WORD nMaxPage = 0;
  WORD nCopies = 1;
  HDC hDC = nullptr;
};

struct DOCINFO {
  int cbSize = 20;
  LPCSTR lpszDocName = nullptr;
  LPCSTR lpszOutput = nullptr;  // a file to print to, or null for the printer
};

using ABORTPROC = BOOL (*)(HDC hdc, int code);

class CPrintDialog;
// Answers a print dialog in tests: sets the dialog's choices (page range, flags, output file)
// and returns IDOK or IDCANCEL.
using PrintDialogHook = std::function<INT_PTR(CPrintDialog& dialog)>;
void AfxSetPrintDialogHook(PrintDialogHook hook);
// Receives every finished page image (tests).
using PrintPageHook = std::function<void(const QImage& page)>;
void AfxSetPrintPageHook(PrintPageHook hook);

class CPrintDialog {
public:
  explicit CPrintDialog(BOOL printSetupOnly, DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION,
                        CWnd* parent = nullptr);
  virtual ~CPrintDialog();
  CPrintDialog(const CPrintDialog&) = delete;
  CPrintDialog& operator=(const CPrintDialog&) = delete;

  // Runs the dialog; on IDOK the printer device context exists (m_pd.hDC), except after a print setup,
  // whose printer and page every later print dialog of the process starts from instead.
  virtual INT_PTR DoModal();
  BOOL IsPrintSetupOnly() const { return m_bPrintSetupOnly; }
  // The printer the dialog sets up (tests answer the dialog through it).
  QPrinter& Printer() { return *m_printer; }
  HDC GetPrinterDC() const { return m_pd.hDC; }
  BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
  // The file the printer writes to when no spooler output is named (a PDF); empty for a device.
  void SetOutputFileName(const CString& path);
  CString GetOutputFileName() const;

  PRINTDLG m_pd;

private:
  void CreatePrinterDC();
  void KeepAsPrinterSetup() const;

  std::unique_ptr<QPrinter> m_printer;
  BOOL m_bPrintSetupOnly;
  QImage m_page;
  std::unique_ptr<CDC> m_printerDC;
  CWnd* m_pParent;
};

// One print job's settings and state (page range, current page, drawing rectangle).
struct CPrintInfo {
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
  void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
  UINT GetToPage() const { return m_pPD->m_pd.nToPage; }

  CPrintDialog* m_pPD;
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 0;
  CString m_strPageDesc;
  CRect m_rectDraw;
};

// Spooler calls on a printer device context; the results follow the platform: above 0 for success.
int StartDoc(HDC hdc, const DOCINFO* info);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int SetAbortProc(HDC hdc, ABORTPROC proc);
// Converts a size in hundredths of a millimetre to the context's device pixels.
void HIMETRICtoDP(CDC* dc, SIZE* size);
