// CTransferPopup: the transfer popup (CDisplayDlg, also reached as g_pDisplayDlg) and the view's own
// transfer bar as the view's transfers and the link drive them: the popup shown while a counted
// transfer runs (its message blinks while g_bBusy is set), both bars' ranges, the factory-reset mode and
// the end. Its state is kept for the view's own checks. The main view owns one. User-interface thread
// only.
#pragma once

#include "platform/core/WinTypes.h"

#include <memory>

class CDisplayDlg;
class CGradientProgressCtrl;
class CWnd;

class CTransferPopup {
public:
  // bar: the view's transfer bar (control 1414), which the popup's ranges follow.
  explicit CTransferPopup(CGradientProgressCtrl& bar);
  ~CTransferPopup();
  CTransferPopup(const CTransferPopup&) = delete;
  CTransferPopup& operator=(const CTransferPopup&) = delete;

  // Creates the popup over parent, hidden, and sets g_pDisplayDlg and g_pTransferProgress; Destroy
  // clears both first.
  void Create(CWnd* parent);
  void Destroy();
  // The end of a batch's set-up: both bars to 0..count, one more counted transfer (g_bBusy), the popup
  // shown.
  void StartBusyTransfer(int count, int popupFlag);
  void ShowTransferPopup(BOOL flag);
  // The popup of a read-back into the live set (preset 0) or of a recall of stored preset n: the view
  // under it takes no edit until the set has been read, as the read values overwrite whatever is edited
  // meanwhile. A recall the machine-preset manager made locks that dialog instead, which stands over
  // the view.
  void ShowReadBackPopup(int preset);
  void EndTransferPopup();
  void SetTransferPopupFactoryMode();
  void SetPopupRange(int upper);
  // The view's own bar: range 0..upper from 0, one step, back to 0.
  void SetTransferRange(int upper);
  void StepTransferBar();
  void ResetTransferBar();

  CDisplayDlg* Dialog() const { return m_pDisplayDlg.get(); }
  // -1 ended, else the flag of the last ShowTransferPopup.
  int Shown() const { return m_nPopupShown; }
  BOOL IsFactoryMode() const { return m_bPopupFactoryMode; }
  int Upper() const { return m_nPopupUpper; }

private:
  CGradientProgressCtrl& m_bar;
  std::unique_ptr<CDisplayDlg> m_pDisplayDlg;
  int m_nPopupShown = -1;
  BOOL m_bPopupFactoryMode = FALSE;
  int m_nPopupUpper = 0;
};
