// CDisplayDlg: the transfer popup. While counted transfers run (g_bBusy) it shows a blinking message
// and the transfer's progress bar, which the command engine moves; it hides itself once the last of
// them is done. In factory-reset mode it creeps its own bar while the Wi-Fi module restores its settings.
// User-interface thread only (the bar takes positions from any thread).
#pragma once

#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "platform/gui/Dialog.h"

#include <vector>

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
  // Shows the popup for a transfer that begins, shown already or not; overDialog disables the open
  // machine-preset dialog (the advanced dialog in factory-reset mode) instead of the parent. Every
  // window it disables stays disabled until the last transfer has ended.
  void ShowTransfer(BOOL overDialog);
  // Factory-reset mode: the bar runs 0..110 on the popup's own ticks.
  void SetFactoryMode(int unused);
  void EndTransfer();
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
  // The window a transfer shown over a dialog locks: that dialog, null when it is not open.
  CWnd* DialogUnder() const;
  // Disables a window until the last transfer has ended; one disabled already (by a modal dialog it
  // owns, or by an earlier transfer) is left as it is.
  void Lock(CWnd* wnd);
  // Locks what a transfer shown with these flags locks: the parent, or the dialog it stands over, and
  // the popup of the main window the user is in.
  void LockWindowsFor(BOOL overDialog);
  void FactoryTick();
  void SetText(const CString& zh, const CString& en);

  CBrush m_brBack;
  CString m_strTextZh = "数据正在传输中";
  CString m_strTextEn = "Data transmission";
  BOOL m_bBlinkOn = FALSE;
  BOOL m_bFactoryMode = FALSE;
  int m_nFakePos = 0;
  // The windows the running transfers disabled: the window under the popup, the dialog it stands over,
  // and a popup of the main window the user was in when a transfer began (the stored-preset picker),
  // which takes no click until the transfers end.
  std::vector<HWND> m_locked;
  // The dialog among them that a transfer was shown over.
  HWND m_hDialogUnder = nullptr;
};
