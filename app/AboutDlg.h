// CAboutDlg: the application's About dialog (the framework's About command). User-interface thread only.
#pragma once

#include "platform/gui/Dialog.h"

class CAboutDlg : public CDialog {
public:
  explicit CAboutDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

protected:
  void DoDataExchange(CDataExchange* dx) override;

private:
  CStatic m_version;
};
