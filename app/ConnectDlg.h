// CConnectDlg: the connection dialog. The user chooses USB, Wi-Fi or a serial port (with its port) and
// the choice becomes the link type; nothing in the program opens it. User-interface thread only.
#pragma once

#include "controls/ButtonRadio.h"
#include "platform/gui/ComboBox.h"
#include "controls/DarkDialog.h"

class CConnectDlg : public CDarkDialog {
public:
  explicit CConnectDlg(CWnd* parent = nullptr);
  ~CConnectDlg() override;

  BOOL OnInitDialog() override;
  void FillPortList();
  CString GetPort() const { return m_strPort; }

  CComboBox m_cbPort;
  CButton m_btnLink;
  // The radio group: 0 USB, 1 Wi-Fi, 2 serial (link types 1 to 3); -1 none chosen.
  int m_nLinkChoice = 0;
  CButtonRadio m_rbUsb;
  CButtonRadio m_rbWifi;
  CButtonRadio m_rbCom;
  CString m_strPort;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnUsb();
  void OnWifi();
  void OnCom();
  void OnPortSelChange();
  DECLARE_MESSAGE_MAP()

private:
  // The radio group in and out of m_nLinkChoice, as the framework's radio exchange does.
  void ShowChoice();
  void TakeChoice();
  void OnChoiceClicked(int choice);
};
