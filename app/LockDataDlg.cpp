/*
 * Keeps a traffic log in two edit panes. AppendWrite and AppendRead both go through Append, which
 * adds the text, an optional time stamp from the performance counter formatted by
 * FormatDelaySeconds, and an optional line end. ShowLog empties both panes before showing the
 * window, and the global pointer is dropped when this dialog is destroyed.
 */
#include "app/LockDataDlg.h"

#include "model/GlobalData.h"
#include "platform/core/SyncObjects.h"
#include "res/ResourceApp.h"

CLockDataDlg* g_pLockDataDlg = nullptr;

CLockDataDlg::CLockDataDlg(CWnd* parent) : CDialog(IDD_LOCK_DATA, parent) {}

CLockDataDlg::~CLockDataDlg() {
  // Clears the global only if it still names this dialog, so a log set there later stays
  // registered.
  if (g_pLockDataDlg == this) g_pLockDataDlg = nullptr;
}

// clang-format off
BEGIN_MESSAGE_MAP(CLockDataDlg, CDialog)
  ON_BN_CLICKED(IDC_LOG_CLEAR, &CLockDataDlg::OnClear)
END_MESSAGE_MAP()
// clang-format on

void CLockDataDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_LOG_WRITE, m_edWrite);
  DDX_Control(dx, IDC_LOG_READ, m_edRead);
}

BOOL CLockDataDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pField1 = GetDlgItem(IDC_LOG_FIELD_1);
  m_pField2 = GetDlgItem(IDC_LOG_FIELD_2);
  return TRUE;
}

void CLockDataDlg::ShowLog() {
  OnClear();
  ShowWindow(SW_SHOW);
}

void CLockDataDlg::OnClear() {
  m_edWrite.SetWindowText("");
  m_edRead.SetWindowText("");
}

void CLockDataDlg::AppendWrite(const CString& text, BOOL timeStamp, BOOL lineEnd) { Append(m_edWrite, text, timeStamp, lineEnd); }

void CLockDataDlg::AppendRead(const CString& text, BOOL timeStamp, BOOL lineEnd) { Append(m_edRead, text, timeStamp, lineEnd); }

// The pane's whole text is read, extended and written back; SetSel at the new end leaves the caret
// after the text just added.
void CLockDataDlg::Append(CEdit& pane, const CString& text, BOOL timeStamp, BOOL lineEnd) {
  CString all;
  pane.GetWindowText(all);
  all += text;
  if (timeStamp) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    all += " (" + FormatDelaySeconds(&now) + ")";
  }
  if (lineEnd) all += "\r\n";
  pane.SetWindowText(all);
  const int end = all.GetLength();
  pane.SetSel(end, end);
}
