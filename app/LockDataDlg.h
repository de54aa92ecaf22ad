// CLockDataDlg: the traffic log, two panes for the written and the read data with optional time
// stamps. The view creates it hidden; nothing shows or fills it. User-interface thread only.
#pragma once

#include "platform/gui/Dialog.h"
#include "platform/gui/Edit.h"

class CLockDataDlg;
// The log, set by the main view when it creates it; null before and after.
extern CLockDataDlg* g_pLockDataDlg;

class CLockDataDlg : public CDialog {
public:
  explicit CLockDataDlg(CWnd* parent = nullptr);
  ~CLockDataDlg() override;

  BOOL OnInitDialog() override;
  // Empties both panes and shows the log.
  void ShowLog();
  // Appends the text, then with timeStamp " (" + the counter in seconds + ")", with lineEnd "\r\n".
  void AppendWrite(const CString& text, BOOL timeStamp, BOOL lineEnd);
  void AppendRead(const CString& text, BOOL timeStamp, BOOL lineEnd);
  void OnClear();

  CEdit m_edWrite;
  CEdit m_edRead;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  DECLARE_MESSAGE_MAP()

private:
  static void Append(CEdit& pane, const CString& text, BOOL timeStamp, BOOL lineEnd);

  CWnd* m_pField1 = nullptr;
  CWnd* m_pField2 = nullptr;
};
