// The commands of the view's title area: the preset-file and system popups and the dialogs they open,
// the page and input-mix buttons, the listening positions, minimise and close with the clean-up, and
// the window drag by the background; the data lock's side on the view (its page and its message).
#include "app/NarvelView.h"
#include "app/StoredPresetOps.h"

#include "controls/MsgBox.h"
#include "dialogs/MessageBox.h"
#include "app/UpgradeDlg.h"
#include "app/VersionDlg.h"
#include "dialogs/CurSYSDlg.h"
#include "dialogs/InitDlg.h"
#include "dialogs/InputNoise.h"
#include "grid/DataViewDlg.h"
#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "link/UsbClaims.h"
#include "platform/core/Settings.h"
#include "platform/gui/Shell.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

constexpr int kPopupBelow = 2;  // the popups open this far below their buttons
// Positions of the preset-file popup that need the processor: "Load All Presets", "Save All Presets".
constexpr UINT kWholeMachineFirst = 3;
constexpr UINT kPresetPopupItems = 5;
// The help box: one "Quit" button.
constexpr UINT kQuitOnlyBox = 6;
// The demo meters: the status entries they fill and their ranges.
constexpr int DEV_STATUS_DEMO = 14;
constexpr int DEV_STATUS_METER_FIRST = 6;
constexpr int kMeters = 8;
constexpr int kDemoStates = 6;
constexpr int kDemoLevels = 20;

bool FileExists(const CString& path) {
  struct stat info {};
  return ::stat(path.GetString(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// Everything but the two whole-machine items works without the processor; those also wait while a
// counted transfer runs, since a second start would overwrite the chosen path.
void CNarvelView::OnPresetMenuButton() {
  CMenu* popup = m_menuPreset.GetSubMenu(0);
  if (!popup) return;
  const BOOL wholeMachine = m_link.IsConnected() && !g_bBusy;
  for (UINT position = 0; position < kPresetPopupItems; ++position) {
    const BOOL enable = position < kWholeMachineFirst || wholeMachine;
    popup->EnableMenuItem(position, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
  }
  TrackBelow(m_btnMenu[0], *popup);
}

void CNarvelView::OnSystemMenuButton() {
  if (CMenu* popup = m_menuSystem.GetSubMenu(0)) TrackBelow(m_btnMenu[3], *popup);
}

void CNarvelView::TrackBelow(CWnd& button, CMenu& popup) {
  CRect rc;
  button.GetWindowRect(&rc);
  popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + kPopupBelow, this);
}

void CNarvelView::OnSaveAllPresetsCommand() {
  if (g_bBusy) return;
  ReadAllPresetsFromDevice();
}

// The dialog's update link and wait are over once it has closed, whatever it left behind.
void CNarvelView::OnFirmwareUpdate() {
  g_nFlag[FLAG_UPDATE_RUNNING] = 0;
  {
    CUpgradeDlg dialog(this, this);
    dialog.DoModal();
  }
  g_pUpdateProgress = nullptr;
  g_pUpdateStatus = nullptr;
  if (g_nFlag[FLAG_UPDATE_MODE]) CloseLink();
  LeaveUpdate();
}

void CNarvelView::OnAdvancedSettings() {
  CInputNoise dialog(this);
  dialog.m_pView = this;
  dialog.m_pData = m_pKtvData;
  dialog.DoModal();
}

void CNarvelView::OnToggleLanguage() { SetLanguage(TRUE); }

// A missing file counts as a refusal of the desktop's opener.
void CNarvelView::OnHelpFile() {
  const CString& file = g_nLanguage ? g_szHelpFileZh : g_szHelpFileEn;
  if (FileExists(file) && ShellExecute(GetSafeHwnd(), "open", file, nullptr, nullptr, SW_SHOWNORMAL) > 32) return;
  CMessageBox box(g_nLanguage ? "没有发现帮助文件!" : "Not find help file!", kQuitOnlyBox, g_nLanguage ? "帮助" : "Help", 0);
  box.DoModal();
}

void CNarvelView::OnVersion() {
  CVersionDlg dialog(this);
  dialog.DoModal();
}

// The reset goes only to the processor the confirmation was asked for: the link is checked when the OK
// comes, and a link that closed meanwhile (or closes now, or was replaced by another) takes nothing.
void CNarvelView::OnFactoryReset() {
  const CAskingLink asking(m_link);
  CInitDlg dialog(this);
  if (dialog.DoModal() != IDOK) return;
  // The reset goes only over the link the user confirmed it on, and never over one that is closing.
  if (!asking.StillOpen() || m_bClosePending) {
    asking.TellNotCarriedOut("没有连接可以打开", "No connection can be opened", BoxKind::TimedPrompt);
    return;
  }
  SendFactoryReset();
}

void CNarvelView::OnLimiterDialog() {
  CCurSYSDlg dialog(this);
  dialog.m_pData = m_pKtvData;
  dialog.DoModal();
}

void CNarvelView::OpenParameterReport() {
  CDataViewDlg dialog(this);
  dialog.m_pData = m_pKtvData;
  dialog.m_pView = this;
  dialog.DoModal();
}

BOOL CNarvelView::DeleteDeviceClaimKey() { return CSettingsStore::Instance().DeleteKey(CUsbClaims::ClaimKey()) ? TRUE : FALSE; }

void CNarvelView::OnPageButton(UINT id) {
  const int page = id == IDC_PAGE_1 ? PAGE_OUTPUT : id == IDC_PAGE_0 ? PAGE_INPUT : PAGE_SYSTEM;
  if (page != g_nCurPage) ShowPage(page, TRUE);
}

LRESULT CNarvelView::OnShowPage2(WPARAM, LPARAM) {
  ShowPage(PAGE_SYSTEM, TRUE);
  return 0;
}

void CNarvelView::OnMinimise() {
  if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void CNarvelView::OnCloseButton() {
  if (DeferCloseUntilDelivered()) return;
  CloseCleanUp();
  m_bClosing = TRUE;
  if (CWnd* frame = AfxGetMainWnd()) frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CNarvelView::OnDestroy() {
  if (!m_bClosing) CloseCleanUp();
  CFormView::OnDestroy();
}

// The popups go, the input-source list empties, the worker ends, the claim is released and the
// Wi-Fi watch ends with its thread.
void CNarvelView::CloseCleanUp() {
  ++m_nCloseCleanUps;
  DestroyPopups();
  m_cmbInputMode.ResetContent();
  m_link.StopComm(FALSE);
  m_link.ReleaseDeviceClaim();
  m_link.Net().StopMonitor(FALSE);
}

// The lock page hides both parameter pages; otherwise the input-mix page or the output page shows.
void CNarvelView::ShowParameterPage(BOOL locked, BOOL mix) {
  ShowOutputPage(!locked && !mix);
  if (m_pageMix.GetSafeHwnd()) m_pageMix.ShowWindow(!locked && mix ? SW_SHOW : SW_HIDE);
  if (m_lockPage.GetSafeHwnd()) m_lockPage.ShowWindow(locked ? SW_SHOW : SW_HIDE);
}

void CNarvelView::ShowLockedPage(BOOL locked) { ShowParameterPage(locked, m_btnMix.IsOn()); }

LRESULT CNarvelView::ApplyLockState(WPARAM, LPARAM) {
  m_lock.ApplyLockState();
  return 0;
}

void CNarvelView::OnMixButton() {
  const BOOL on = !m_btnMix.IsOn();
  ShowParameterPage(m_btnLock.IsOn(), on);
  m_btnMix.SetOn(on);
  Invalidate();
}

void CNarvelView::OnMixPageButton() {
  const BOOL on = !m_btnPageSwitch.IsOn();
  ShowParameterPage(FALSE, on);
  m_btnPageSwitch.SetOn(on);
  Invalidate();
}

LRESULT CNarvelView::OnShowMixPage(WPARAM, LPARAM lParam) {
  ShowParameterPage(m_btnLock.IsOn(), lParam != 0);
  return 0;
}

CXPButton& CNarvelView::PositionButton(int position) { return m_btnPosition[SOUND_FIELD_POSITIONS - 1 - position]; }

void CNarvelView::OnPositionButton(UINT id) { SetListeningPosition(static_cast<int>(id - IDC_POSITION_1), TRUE); }

// Only a change of position is stored and sent.
void CNarvelView::SetListeningPosition(int position, BOOL apply) {
  const int current = SoundFieldNow()[SOUND_FIELD_CURRENT] % SOUND_FIELD_POSITIONS;
  PositionButton(current).SetCheck(FALSE);
  if (!apply || position < 0 || position >= SOUND_FIELD_POSITIONS || position == current) return;
  StoreSoundFieldByte(SOUND_FIELD_CURRENT, static_cast<BYTE>(position));
  SendCmd(ITEM_SOUND_FIELD, 0);
}

void CNarvelView::SelectListeningPosition(int position) {
  SetListeningPosition(position, TRUE);
  if (position >= 0 && position < SOUND_FIELD_POSITIONS) PositionButton(position).SetCheck(TRUE);
}

void CNarvelView::SetSoundFieldDelay(int value, int index) { StoreSoundFieldDelay(index, value); }

void CNarvelView::EnableDemoMeters(BOOL on) {
  if (on) SetTimer(IDT_METER_DEMO, METER_DEMO_MS, nullptr);
  else KillTimer(IDT_METER_DEMO);
}

// Random meter readings while system byte 4 is set: a status entry of 0-5 and one level of 0-19 for
// all eight meters.
void CNarvelView::StepDemoMeters() {
  if (SystemByte(SYS_MANUAL_SOURCE_OFF) == 0) return;
  const int state = std::rand() % kDemoStates;
  const int level = std::rand() % kDemoLevels;
  CSingleLock lock(&g_csSend, TRUE);
  g_nDevStatus[DEV_STATUS_DEMO] = state;
  for (int i = DEV_STATUS_METER_FIRST; i < DEV_STATUS_METER_FIRST + kMeters; ++i) g_nDevStatus[i] = level;
}

// The work area changed (or an unknown setting): the caption, in work mode 1 the file dialogs' folder
// key with its default folders again when it has gone, and a repaint of the main frame.
LRESULT CNarvelView::OnSettingChange(WPARAM wParam, LPARAM) {
  if (wParam != SPI_SETWORKAREA && wParam != 0) return 0;
  CWnd* frame = AfxGetMainWnd();
  if (!frame) return 0;
  frame->SetWindowText(g_strAppTitle);
  if (g_nWorkMode == 1) SaveFolder(FOLDER_NONE);
  frame->RedrawWindow();
  return 0;
}

// A press on the background (a child control takes its own presses) starts the drag.
void CNarvelView::OnLButtonDown(UINT flags, CPoint point) {
  if (m_rcDrag.PtInRect(point)) {
    CWnd* frame = DragFrame();
    if (frame && !AfxClientPlacesWindows()) {
      frame->StartSystemMove();
    } else {
      SetCapture();
      m_ptDrag = point;
      m_bDragging = 1;
    }
  }
  CFormView::OnLButtonDown(flags, point);
}

void CNarvelView::OnMouseMove(UINT flags, CPoint point) {
  CWnd* frame = DragFrame();
  if (m_bDragging && frame) {
    ClientToScreen(&point);
    frame->SetWindowPos(nullptr, point.x - m_ptDrag.x, point.y - m_ptDrag.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  CFormView::OnMouseMove(flags, point);
}

void CNarvelView::OnLButtonUp(UINT flags, CPoint point) {
  if (m_bDragging) {
    m_bDragging = 0;
    ReleaseCapture();
  }
  CFormView::OnLButtonUp(flags, point);
}

// The main frame; a view standing alone moves its own top-level window.
CWnd* CNarvelView::DragFrame() const {
  if (CWnd* frame = AfxGetMainWnd()) return frame;
  return GetTopLevelParent();
}
