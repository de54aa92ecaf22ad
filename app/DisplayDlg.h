// CDisplayDlg: the transfer popup. While a counted transfer runs (g_bBusy) it shows a blinking message
// and the transfer's progress bar, which the command engine moves; it hides itself once the transfer is
// done. In factory-reset mode it creeps its own bar while the Wi-Fi module restores its settings.
// User-interface thread only (the bar takes positions from any thread).
#pragma once

#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "platform/gui/Dialog.h"

inline constexpr UINT_PTR IDT_TRANSFER = 8;
inline constexpr UINT TRANSFER_TICK_MS = 200;

class CDisplayDlg;
// The popup and its bar, set by the main view when it creates them; null before and after.
extern CDisplayDlg* g_pDisplayDlg;
extern CGradientProgressCtrl* g_pTransferProgress;
// The open machine-preset dialog, or null; set by that dialog while it is open.
extern CWnd* g_pProgramDlg;

class CDisplayDlg : public CDialog {
public:
  explicit CDisplayDlg(CWnd* parent = nullptr);
  ~CDisplayDlg() override;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Shows the popup; overDialog disables the open machine-preset dialog (the advanced dialog in
  // factory-reset mode) instead of the parent for the duration.
  void ShowTransfer(BOOL overDialog);
  // Factory-reset mode: the bar runs 0..110 on the popup's own ticks.
  void SetFactoryMode(int unused);
  void EndTransfer();
  BOOL IsOverDialog() const { return m_bOverDialog; }
  void DestroyPopup();

  BOOL IsFactoryMode() const { return m_bFactoryMode; }
  BOOL IsBlinkOn() const { return m_bBlinkOn; }
  CString GetMessageText() const;

  CGradientProgressCtrl m_ctlProgress;
  CFontStatic m_stText;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnTimer(UINT_PTR id);
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  // The window manager gives the popup the focus while it shows, so a close it sends (Alt+F4) is the
  // user's close of the program: it goes on to the main window, which carries it out once the transfer
  // has ended. Over a dialog it disabled (the advanced settings during a factory reset, the
  // machine-preset manager) the dialog stays the user's, and the close is ignored.
  void OnClose();
  DECLARE_MESSAGE_MAP()

private:
  // The window ShowTransfer disabled, chosen by the current flags; null when it is not open.
  CWnd* DisabledWindow() const;
  void FactoryTick();
  void SetText(const CString& zh, const CString& en);

  CBrush m_brBack;
  CString m_strTextZh = "数据正在传输中";
  CString m_strTextEn = "Data transmission";
  BOOL m_bBlinkOn = FALSE;
  BOOL m_bOverDialog = FALSE;
  BOOL m_bFactoryMode = FALSE;
  int m_nFakePos = 0;
  // A popup of the main window the user was in when the transfer began (the stored-preset picker):
  // it takes no click until the transfer ends.
  HWND m_hCoveredPopup = nullptr;
};
