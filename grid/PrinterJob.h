// CPrinterJob: one complete print job without a document or view: the print dialog, the file name
// when printing to a file, the spooler document and the pages of a range, printed by hooks a derived
// class fills. User-interface thread only.
#pragma once

#include "platform/gui/Print.h"

// Set to stop a running job at its next page; nothing in the program sets it.
extern BYTE g_bPrintUserAbort;

class CPrinterJob {
public:
  CPrinterJob();
  virtual ~CPrinterJob() = default;

  // Runs the job; returns when it has ended, was cancelled or failed, without a message.
  virtual void Run();
  virtual void PrintPage(CDC* dc, CPrintInfo* info) { (void)dc; (void)info; }
  virtual void EndPrinting(CDC* dc, CPrintInfo* info) { (void)dc; (void)info; }
  virtual void BeginPrinting(CDC* dc, CPrintInfo* info) { (void)dc; (void)info; }
  virtual BOOL PreparePrinting(CPrintInfo* info, BOOL preview);

  BOOL DoPreparePrinting(CPrintInfo* info);
  void OnPrepareDC(CDC* dc, CPrintInfo* info);
  // Keeps the user interface alive while spooling; FALSE stops the job.
  static BOOL AbortProc(HDC hdc, int code);

  CString m_strTitle;

private:
  bool AskOutputFile(CString& path) const;
  void ResetDrawRect(CDC& dc, CPrintInfo& info) const;
  bool PrintRange(CDC& dc, CPrintInfo& info);
  void Finish(CDC& dc, CPrintInfo& info);
};
