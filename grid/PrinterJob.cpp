/*
 * Runs a print job in a fixed order: PreparePrinting with the dialog, an optional output file,
 * BeginPrinting on the printer DC, StartDoc, then PrintRange calling PrintPage for each page.
 * EndDoc or AbortDoc follows, and Finish closes the progress window, enables the main window again
 * and calls EndPrinting. A cancel travels through g_bPrintUserAbort: the progress window's Cancel
 * button sets it, and AbortProc, called by GDI while spooling and after each page, then stops the
 * job.
 */
#include "grid/PrinterJob.h"

#include "model/GlobalData.h"
#include "platform/gui/AfxFrame.h"
#include "platform/gui/GuiApp.h"
#include "platform/gui/Shell.h"

#include <algorithm>

BYTE g_bPrintUserAbort = 0;

namespace {

// At start no print was cancelled.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] { g_bPrintUserAbort = 0; });

// A maximum page of this value marks a job with no known page count; OnPrepareDC then lets only
// page 1 print.
constexpr UINT kUnboundedPage = 0xFFFF;

}  // namespace

BEGIN_MESSAGE_MAP(CPrintProgressWnd, CWnd)
ON_BN_CLICKED(IDCANCEL, &CPrintProgressWnd::OnCancel)
END_MESSAGE_MAP()

BOOL CPrintProgressWnd::Create(CWnd* owner) {
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "AfxWnd", "Printing", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                CRect(200, 200, 420, 290), owner, 0))
    return FALSE;
  m_text.Create("0 %", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(10, 10, 210, 30), this);
  m_btnCancel.Create("Cancel", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(70, 40, 150, 64), this, IDCANCEL);
  return TRUE;
}

void CPrintProgressWnd::ShowProgress(int percent) {
  CString text;
  text.Format("%d %%", percent);
  m_text.SetWindowText(text);
}

void CPrintProgressWnd::OnCancel() {
  // This only sets the flag, which the job sees at its next AbortProc call. Disabling the button
  // makes a second click do nothing.
  g_bPrintUserAbort = 1;
  m_btnCancel.EnableWindow(FALSE);
}

CPrinterJob::CPrinterJob() : m_strTitle("senza nome") {}

BOOL CPrinterJob::PreparePrinting(CPrintInfo* info, BOOL preview) { return preview ? TRUE : DoPreparePrinting(info); }

BOOL CPrinterJob::DoPreparePrinting(CPrintInfo* info) {
  PRINTDLG& pd = info->m_pPD->m_pd;
  // Keeps the minimum page at or below the maximum, and presets the range to every page.
  if (pd.nMinPage > pd.nMaxPage) pd.nMaxPage = pd.nMinPage;
  pd.nFromPage = pd.nMinPage;
  pd.nToPage = pd.nMaxPage;
  if (info->m_pPD->DoModal() != IDOK) return FALSE;
  if (!info->m_pPD->GetPrinterDC()) return FALSE;
  info->m_nNumPreviewPages = 0;
  info->m_strPageDesc = AFX_TEXT_PREVIEW_PAGE_DESC;
  return TRUE;
}

void CPrinterJob::OnPrepareDC(CDC*, CPrintInfo* info) {
  if (!info) return;
  // With a known page count every page continues; an unbounded job stops after page 1.
  info->m_bContinuePrinting = info->GetMaxPage() != kUnboundedPage ? TRUE : info->m_nCurPage == 1;
}

BOOL CPrinterJob::AbortProc(HDC, int) {
  // Pending messages are handled only while no cancel was asked, so the Cancel click can get
  // through. FALSE tells GDI to abort the document.
  if (!g_bPrintUserAbort) AfxPumpMessages();
  return g_bPrintUserAbort == 0;
}

bool CPrinterJob::AskOutputFile(CString& path) const {
  CFileDialog dialog(FALSE, AFX_TEXT_PRINT_DEFAULT_EXT, AFX_TEXT_PRINT_FILE_NAME, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     AFX_TEXT_PRINT_FILTER);
  dialog.m_ofn.lpstrTitle = AFX_TEXT_PRINT_TO_FILE;
  if (dialog.DoModal() != IDOK) return false;
  path = dialog.GetPathName();
  return true;
}

void CPrinterJob::ResetDrawRect(CDC& dc, CPrintInfo& info) const {
  // The whole printable area in logical units, reset before BeginPrinting and before each page.
  info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
  dc.DPtoLP(&info.m_rectDraw);
}

void CPrinterJob::Run() {
  g_bPrintUserAbort = 0;
  CPrintInfo info;
  if (!PreparePrinting(&info, FALSE)) return;
  CString output;
  // Printing to a file needs a path, and cancelling the file dialog ends the job quietly.
  if (info.m_pPD->PrintToFile() && !AskOutputFile(output)) return;
  DOCINFO doc;
  doc.lpszDocName = m_strTitle.GetString();
  doc.lpszOutput = output.IsEmpty() ? nullptr : output.GetString();

  CDC dc;
  // The DC belongs to the print dialog, so Finish detaches it rather than deleting it.
  dc.Attach(info.m_pPD->GetPrinterDC());
  dc.m_bPrinting = TRUE;
  ResetDrawRect(dc, info);
  BeginPrinting(&dc, &info);
  // While the job runs the user can only reach its Cancel button, which the abort procedure sees
  // between pages.
  if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(FALSE);
  m_pProgress = std::make_unique<CPrintProgressWnd>();
  m_pProgress->Create(AfxGetMainWnd());
  SetAbortProc(dc.GetSafeHdc(), &CPrinterJob::AbortProc);
  // A failed StartDoc still runs Finish, so the main window is enabled again and the progress
  // window closed.
  if (StartDoc(dc.GetSafeHdc(), &doc) <= 0) {
    Finish(dc, info);
    return;
  }
  if (PrintRange(dc, info)) EndDoc(dc.GetSafeHdc());
  else AbortDoc(dc.GetSafeHdc());
  Finish(dc, info);
}

// The pages from the from-page towards the to-page (backwards when it lies below); false on an error.
bool CPrinterJob::PrintRange(CDC& dc, CPrintInfo& info) {
  const UINT minPage = info.GetMinPage(), maxPage = info.GetMaxPage();
  const auto clampPage = [&](UINT page) { return std::min(std::max(page, minPage), maxPage); };
  const UINT to = clampPage(info.GetToPage());
  const UINT from = clampPage(info.GetFromPage());
  // As an unsigned value, -1 wraps around, so adding it counts down. From 5 to 2 gives end 1 and 4
  // pages; from 1 to 3 gives end 4 and 3 pages.
  const UINT step = to >= from ? 1u : static_cast<UINT>(-1);
  const UINT end = to == kUnboundedPage ? kUnboundedPage : to + step;
  const UINT count = static_cast<UINT>(std::abs(static_cast<int>(end) - static_cast<int>(from)));
  UINT done = 0;
  for (info.m_nCurPage = from; info.m_nCurPage != end; info.m_nCurPage += step) {
    OnPrepareDC(&dc, &info);
    // No more pages counts as success, not as an error.
    if (!info.m_bContinuePrinting) return true;
    ResetDrawRect(dc, info);
    if (StartPage(dc.GetSafeHdc()) <= 0) return false;
    OnPrepareDC(&dc, &info);
    // Saving and restoring the DC keeps one page's changes from reaching the next.
    const int saved = dc.SaveDC();
    PrintPage(&dc, &info);
    ++done;
    // Pages done over pages in range; the second of four shows 50.
    m_pProgress->ShowProgress(static_cast<int>(done * 100 / std::max(count, 1u)));
    if (EndPage(dc.GetSafeHdc()) <= 0 || !AbortProc(dc.GetSafeHdc(), 0)) return false;
    dc.RestoreDC(saved);
  }
  return true;
}

void CPrinterJob::Finish(CDC& dc, CPrintInfo& info) {
  if (m_pProgress) m_pProgress->DestroyWindow();
  m_pProgress.reset();
  if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(TRUE);
  EndPrinting(&dc, &info);
  dc.Detach();
}
