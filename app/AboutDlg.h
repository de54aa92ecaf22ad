// CAboutDlg: the application's About dialog (the framework's About command). User-interface thread only.
#pragma once

#include "controls/DarkDialog.h"

class CAboutDlg : public CDarkDialog {
public:
  explicit CAboutDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

protected:
  void DoDataExchange(CDataExchange* dx) override;

private:
  CStatic m_version;
};
