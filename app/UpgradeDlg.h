// CUpgradeDlg: the firmware update dialog. The user picks a "bin" file and presses Update; the dialog
// chooses the link (USB, the Wi-Fi module, or the user's pick from a menu), loads the file, opens the
// update link through the main view and shows the engine's status line and progress. When the
// processor cannot be opened at once its wait thread's ticks retry. User-interface thread only; the
// wait thread reaches it by the posted WM_UPDATE_WAIT_TICK.
#pragma once

#include "controls/ButtonRadio.h"
#include "controls/DarkDialog.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "link/UpData_Thread.h"
#include "model/AppMessages.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Menu.h"

#include <atomic>
#include <memory>

class CNarvelView;

// The upgrade dialog's progress bar while that dialog is open, else null (its status line is
// g_pUpdateStatus, NarvelView.h).
extern std::atomic<CGradientProgressCtrl*> g_pUpdateProgress;

// The view's open-file dialog for a firmware file: g_strUpdateFile takes the chosen path; only a
// file whose extension is exactly "bin" counts, and then its folder is stored with the firmware
// settings. FALSE on cancel or another extension.
BOOL ChooseUpdateFile(CNarvelView& view);

// Fills a dialog's serial-port list and selects the remembered port (ChoosePort), which it updates.
void FillPortCombo(CComboBox& list, CString& port);

class CUpgradeDlg : public CDarkDialog {
public:
  explicit CUpgradeDlg(CNarvelView* view, CWnd* parent = nullptr);
  ~CUpgradeDlg() override;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void FillPortList();
  void StartUsbUpdate(const CString& path);
  void StartNetworkUpdate();

  CComboBox m_cbPort;
  CButton m_btnQuit;
  CSxGroupBox m_grpFile;
  CSxGroupBox m_grpInterface;
  CTransparentStatic m_stInterface;
  CTransparentStatic m_stStatus;
  CGradientProgressCtrl m_ctlProgress;
  CTransparentStatic m_stFile;
  CEdit m_edFile;
  CButton m_btnUpdate;
  CButton m_btnBrowse;
  CButtonRadio m_rbUsb;
  CButtonRadio m_rbWifi;
  CButtonRadio m_rbCom;
  CString m_strComPort;
  int m_bLinkOpened = 0;
  std::unique_ptr<CUpData_Thread> m_pWaitThread;
  CMenu m_menuLink;
  // The wait thread's tick; tests lengthen it and tick by hand.
  UINT m_nWaitPeriodMs;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnBrowse();
  void OnUpdate();
  void OnUsbMenu(UINT id);
  void OnMenuUsb();
  void OnMenuNetwork();
  void OnQuit();
  void OnClose();
  LRESULT OnUpdateDeviceReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnWaitTick(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpdateStatusText(WPARAM wParam, LPARAM lParam);
  void ShowDark();
  DECLARE_MESSAGE_MAP()

private:
  void SetTexts();
  void Publish(BOOL open);
  // Steps 1 to 3 of both starts (path: the processor's, USB only); FALSE, with the link untouched,
  // when the file does not load or the target cannot be opened.
  BOOL PrepareStart(int linkType, const CString& path);
  void AfterOpen();
  void ResetProgress();
  void TrackAtUpdateButton(CMenu& popup);
  void ShowPathField();

  CNarvelView* m_pView;
};
