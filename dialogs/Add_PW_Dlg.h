// CAdd_PW_Dlg: the borderless dialog that asks for the built-in access code. OK always closes it with
// IDOK; the opener reads m_bResult (1 when the code matched). User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "controls/PassWordEdit.h"
#include "platform/gui/Dialog.h"

class CAdd_PW_Dlg : public CDialog {
public:
  explicit CAdd_PW_Dlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  int m_bResult = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnClose();
  void OnMinimise();
  LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
  BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

private:
  CBitButton m_btnClose;
  CBitButton m_btnMinimise;
  CPassWordEdit m_edCode;
  CBitButton m_btnOK;
  CBitmap m_bmpBack;
};
