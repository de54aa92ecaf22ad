// CPrinterJob: one complete print job without a document or view: the print dialog, the file name
// when printing to a file, the spooler document and the pages of a range, printed by hooks a derived
// class fills. User-interface thread only.
#pragma once

#include "platform/gui/Controls.h"
#include "platform/gui/Print.h"

#include <memory>

// Set by the Cancel button of the job's progress window; the job stops after the page in print.
// Cleared when a job starts.
extern BYTE g_bPrintUserAbort;

// The small window a job shows while it prints: how far it is, and a Cancel button that asks the
// job to stop. User-interface thread only.
class CPrintProgressWnd : public CWnd {
public:
  BOOL Create(CWnd* owner);
  void ShowProgress(int percent);
  CStatic m_text;
  CButton m_btnCancel;

protected:
  void OnCancel();
  DECLARE_MESSAGE_MAP()
};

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
  // The progress window of the job running now, or null (tests press its Cancel button).
  CPrintProgressWnd* GetProgressWnd() const { return m_pProgress.get(); }

  CString m_strTitle;

private:
  bool AskOutputFile(CString& path) const;
  void ResetDrawRect(CDC& dc, CPrintInfo& info) const;
  bool PrintRange(CDC& dc, CPrintInfo& info);
  void Finish(CDC& dc, CPrintInfo& info);

  std::unique_ptr<CPrintProgressWnd> m_pProgress;
};
