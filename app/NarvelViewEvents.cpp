// What the view does with the processor's replies that the command engine reports: the version check
// of a new link, the loaded read-back, the speaker types and input settings, the status poll, the end
// of a whole-machine read, the Wi-Fi reset result, and the effect and network notices.
#include "app/NarvelView.h"

#include "dialogs/Adv_Seting.h"
#include "controls/MsgBox.h"
#include "platform/gui/MessageBoxHook.h"
#include "link/LinkState.h"
#include "link/NetTarget.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"

#include <cstring>
#include <utility>

namespace {

const char kBuiltInVersion[] = "MDZQ-FV1.00";
constexpr int kVersionPrefix = 7;  // "MDZQ-FV"
constexpr int kVersionMajor = 8;   // the prefix and the major digit
constexpr int kVersionText = 11;
constexpr int kStatusLength = 15;
constexpr int kStatusSource = 14;
constexpr int kLastSource = 6;  // 0 digital .. 6 off
constexpr int kRolesLow = 8;
constexpr int kRolesHigh = 12;

int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

void BlankDeviceVersion() {
  const BYTE blank[kVersionText] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  StoreDeviceVersion(blank, kVersionText);
}

}  // namespace

// Closes a link whose firmware does not belong to this program; a major version apart also says which
// versions fit.
LRESULT CNarvelView::OnDeviceVersion(WPARAM, LPARAM) {
  // A version the worker read before the link began to close starts nothing: no read-back, no box.
  if (!m_link.IsConnected() || m_bClosePending) return 0;
  const DeviceVersionText version = DeviceVersionNow();
  const bool family = std::strncmp(version.data(), kBuiltInVersion, kVersionPrefix) == 0;
  const bool major = family && std::strncmp(version.data(), kBuiltInVersion, kVersionMajor) == 0;
  if (!major) {
    CloseAsByButton();
    m_link.Command().ClearQueue();
    if (family) ShowVersionMismatch(version[kVersionMajor - 1]);
    BlankDeviceVersion();
    return 0;
  }
  m_owed.ForgetQueuedEnds();
  if (m_owed.SettleProgramSet() == COwedTransfers::SetChoice::ReadProcessors) ReadBackProcessorSet();
  return 0;
}

// The connect button's close: the worker stops for good, and after the pause (IDT_LINK_CLOSE) the
// link of its type closes.
void CNarvelView::CloseAsByButton() {
  m_link.StopComm(TRUE);
  m_owed.NoteWorkerStopped();
  m_bClosePending = TRUE;
  SetTimer(IDT_LINK_CLOSE, TimingMs(TimingId::LinkClosePause), nullptr);
}

void CNarvelView::FinishPendingClose() {
  if (!m_bClosePending) return;
  m_bClosePending = FALSE;
  KillTimer(IDT_LINK_CLOSE);
  CloseByLinkType();
}

void CNarvelView::ShowVersionMismatch(char device) {
  const char builtIn = kBuiltInVersion[kVersionMajor - 1];
  const bool deviceOlder = DigitValue(builtIn) > DigitValue(device);
  const CString d(deviceOlder ? builtIn : device, 1);
  CString text;
  if (deviceOlder && g_nLanguage)
    text = "设备版本比PC软件版本号低，只有版本号为“MPKW-MV" + d + ".01到MPKW-MV" + d + ".99”之间的设备才能和该版本的PC软件连接。";
  else if (deviceOlder)
    text = " If device version is lower than the software version, only the device at version, MPKW-MV" + d +
           ".01 to MPKW-MV" + d + ".99, can be connected with this software.";
  else if (g_nLanguage)
    text = "PC软件版本比设备版本号低，只有版本号为“PPKW-MV" + d + ".01到PPKW-MV" + d + ".99”之间的PC软件才能和该版本的设备连接。";
  else
    text = " If software version is lower than the device version, only the software at version, PPKW-MV" + d +
           ".01 to PPKW-MV" + d + ".99, can be connected with this device.";
  AfxMessageBox(text, MB_OK, LanguageBoxCode(BoxKind::Warning));
}

void CNarvelView::ReadLockStateFromImage() { g_nFlag[FLAG_DATA_LOCKED] = TakeLockPasswordFromImage() ? 1 : 0; }

// Taking the set in may ask the user (values out of range, a file that cannot be written): meanwhile the
// read still counts as running, and a notice that the link's queue ran empty is not judged
// (OnQueueDrained); the link tells again while a transfer is left.
void CNarvelView::EndReadTransfer(const std::function<void()>& takeSetIn) {
  const BOOL outer = std::exchange(m_bTakingSetIn, TRUE);
  takeSetIn();
  m_bTakingSetIn = outer;
  EndCountedTransfer();
  m_owed.CloseIfDeferred();
}

LRESULT CNarvelView::OnDeviceBlocksRead(WPARAM wParam, LPARAM) {
  EndReadTransfer([this, wParam] { TakeReadSetIn(static_cast<int>(wParam)); });
  return 0;
}

void CNarvelView::TakeReadSetIn(int preset) {
  g_nFlag[FLAG_ITEM98_VALUE] = preset;
  if (preset != 0) m_owed.NoteRecallTakenIn();
  ReadLockStateFromImage();
  ShowPagesForLockState();
  EnforceTweeterHighPass();
  if (m_pKtvData) m_pKtvData->LoadFromBlock(&g_CurImage, preset);
  g_bDataChanged = 0;
  if (preset == 0) m_owed.LiftCutMute();
  m_owed.NoteReadBack();
  RefreshPages();
  ResetLinkState();
  SelectInputSource(InputSource(), FALSE);
  if (g_pAdvSetDlg) g_pAdvSetDlg->LoadValues();
  ShowLoadedPresetName();
  g_bSendLive = 1;
}

void CNarvelView::ShowPagesForLockState() {
  const BOOL locked = g_nFlag[FLAG_DATA_LOCKED] != 0;
  m_btnLock.SetOn(locked);
  ShowParameterPage(locked, m_btnMix.IsOn());
}

LRESULT CNarvelView::OnAllPresetsRead(WPARAM, LPARAM) {
  EndReadTransfer([this] { SaveAllPresetsFileAfterRead(); });
  return 0;
}

// The file chosen before the read; a failure is reported by the writer.
void CNarvelView::SaveAllPresetsFileAfterRead() {
  m_owed.NoteAllPresetsRead();
  SaveAllPresetsFile();
}

LRESULT CNarvelView::OnDeviceSetupRead(WPARAM wParam, LPARAM) {
  StoreSystemByte(SYS_MANUAL_SOURCE_OFF, 0);
  g_AltSrcTable.SelectRow(InputSource(), InputLayout());
  g_AltSrcTable.SetCurrent(SourceSetByte(SRC_ALT));
  ResetSpeakerRoleStates();
  const bool high = wParam == 1;
  const int count = high ? kRolesHigh : kRolesLow;
  const SpeakerRoleBytes roles = SpeakerRolesNow();
  for (int i = 0; i < count; ++i) g_SpkRole.byOutRole[i] = roles[i];
  if (RemoveDuplicateRoles()) {
    StoreSpeakerRoles(g_SpkRole.byOutRole, count);
    SendCmd(high ? ITEM_SPK_TYPE_HIGH : ITEM_SPK_TYPE_LOW, 0);
  }
  RefreshStripRoleTexts();
  ApplyOutputRoles();
  ReapplySpeakerRoles();
  if (g_bStripsLocked) {
    g_bStripsLocked = 0;
    ApplyStripsLock();
  }
  SelectInputSource(InputSource(), FALSE);
  m_link.Command().Enqueue(BuildSystemPacket(ITEM_PRESET_NAME, 0));
  return 0;
}

void CNarvelView::ApplyOutputRoles() {
  if (!m_pKtvData) return;
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    if (CKTV_OutData* out = m_pKtvData->GetOutput(i)) out->SetSpeakerTypeOnly(g_SpkRole.byOutRole[i]);
}

void CNarvelView::ApplySpeakerTypesFromImage(BOOL keepStrips) {
  ResetSpeakerRoleStates();
  const SpeakerRoleBytes roles = SpeakerRolesNow();
  for (int i = 0; i < kRolesLow; ++i) g_SpkRole.byOutRole[i] = roles[i];
  if (RemoveDuplicateRoles()) {
    StoreSpeakerRoles(g_SpkRole.byOutRole, kRolesLow);
    SendCmd(ITEM_SPK_TYPE_LOW, 0);
    SendCmd(ITEM_SPK_TYPE_HIGH, 0);
  }
  ReapplySpeakerRoles();
  if (!keepStrips && g_bStripsLocked) {
    g_bStripsLocked = 0;
    ApplyStripsLock();
  }
}

void CNarvelView::RefreshStripRoleTexts() {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    if (COutRoute_Dlg* strip = GetViewStrip(i)) strip->UpdateSpeakerTypeText();
}

// A source the processor changed by itself is taken over, unless it answers the user's own choice or
// comes before the link has settled the program's set (the connect question open, or the set's
// read-back or write running): Yes writes the program's source, No reads the processor's.
// A source code outside 0-6 is no source: it would index past the pictures and be sent back in item 2,
// so such a status changes nothing.
// The idle link polls: a close waiting for the user's changes goes on once none is left on its way.
LRESULT CNarvelView::OnDeviceStatus(WPARAM, LPARAM lParam) {
  m_owed.CloseIfDeferred();
  if (g_pAdvSetDlg) g_pAdvSetDlg->UpdateAltSourceButton();
  const int source = DeviceStatusNow()[kStatusSource];
  if (!m_link.IsConnected() || lParam != kStatusLength || InputSource() == source) return 0;
  if (source < 0 || source > kLastSource) return 0;
  if (m_pageOutput.GetSafeHwnd()) m_pageOutput.ShowSourceIndicator(source);
  if (!m_owed.IsSetSettled()) return 0;
  if (m_bSourceChangePending) {
    m_bSourceChangePending = FALSE;
    return 0;
  }
  SetInputSource(source);
  SelectInputSource(source, FALSE);
  return 0;
}

// The processor's source settings were read into the program's set: the lists show them from then on.
// A read-back cut after this read keeps them (they count as in step) and brings no later notice, and
// a status naming the same source moves nothing, so this is where the lists follow a source read.
LRESULT CNarvelView::OnSourceSetRead(WPARAM, LPARAM) {
  SelectInputSource(InputSource(), FALSE);
  return 0;
}

LRESULT CNarvelView::OnWifiResetResult(WPARAM, LPARAM lParam) {
  if (g_nLinkType == LINK_USB) {
    EndCountedTransfer();
    // The module answers at its factory address and port after a reset; the open network dialog
    // takes them.
    if (lParam == 1 && g_pAdvSetDlg) SetNetTarget(GetFactoryDeviceIp(), GetFactoryNetPort());
    if (lParam == 1) LanguageBox(g_strWifiResetOkZh, g_strWifiResetOkEn, BoxKind::TimedPrompt);
    else LanguageBox(g_strWifiResetFailZh, g_strWifiResetFailEn, BoxKind::TimedPrompt);
  } else if (g_nLinkType == LINK_NET) {
    SetNetTarget(GetFactoryDeviceIp(), GetFactoryNetPort());
    CloseAsByButton();
    m_link.Net().m_bReachable = 0;
    LanguageBox(g_strWifiLinkFailZh, g_strWifiLinkFailEn, BoxKind::TimedPrompt);
  }
  if (g_pAdvSetDlg) g_pAdvSetDlg->ShowNetworkAddress();
  return 0;
}

LRESULT CNarvelView::OnEffectDataRead(WPARAM, LPARAM) {
  if (m_pKtvData) m_pKtvData->GetEffect()->LoadFromBlock(g_CurImage.Effect);
  return 0;
}

LRESULT CNarvelView::OnNetData(WPARAM, LPARAM lParam) {
  if (lParam != 0) m_link.Command().ReceiveNetworkData(m_link.Net().RecvBuffer(), static_cast<int>(lParam));
  return 0;
}
