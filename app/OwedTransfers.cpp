// What the view's transfers owe the processor; see OwedTransfers.h.
#include "app/OwedTransfers.h"

#include "controls/MsgBox.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/AfxFrame.h"

#include <cstring>
#include <utility>

namespace {

const char kCutZh[] = "数据传输被中断，设备中的设置可能不完整。重新连接后将恢复设备的声音。";
const char kCutEn[] = "The transfer was cut off: the processor's settings may be incomplete. Its sound is turned "
                      "back on when it is connected again.";
const char kUnfinishedZh[] = "数据传输被中断：设备的应答未能完成传输，窗口中的设置可能与设备中的不一致。";
const char kUnfinishedEn[] = "The transfer was cut off: the processor's answers did not complete it. The settings the "
                             "window shows may not be the processor's.";
const char kStoreCutZh[] = "场景%d未能保存：数据传输被中断。";
const char kStoreCutEn[] = "Preset %d was not stored: the transfer was cut off.";
const char kSendSetZh[] = "是否将软件中的设置发送到设备？\n选择“否”将读取设备中的设置，软件中的修改将被放弃。";
const char kSendSetEn[] = "Send the program's settings to the processor?\nNo reads the processor's settings and "
                          "discards the changes made in the program.";
const char kLostAtCloseZh[] = "连接中断前设备未确认最后的修改：这些修改可能未到达设备。程序关闭后，这些修改将不会保留。";
const char kLostAtCloseEn[] = "The processor did not confirm the last changes before the connection ended: they may "
                              "not have reached it. They are not kept when the program closes.";

template <size_t N>
void AppendBytes(std::vector<BYTE>& out, const BYTE (&bytes)[N]) {
  out.insert(out.end(), bytes, bytes + N);
}

}  // namespace

void COwedTransfers::ExpectUnmute(CSendData& frame, BYTE masterEnable) {
  OwedEnd end;
  end.kind = OwedEnd::Kind::Unmute;
  end.masterEnable = masterEnable;
  frame.SetEndsTransfer(TRUE);
  m_ledger.Expect(end);
}

void COwedTransfers::ExpectBracket(CSendData& frame, BYTE open, int preset) {
  OwedEnd end;
  end.kind = open ? OwedEnd::Kind::BracketOpen : OwedEnd::Kind::BracketClose;
  end.preset = preset;
  frame.SetEndsTransfer(TRUE);
  m_ledger.Expect(end);
}

void COwedTransfers::ExpectStoredName(CSendData& frame, int preset) {
  OwedEnd end;
  end.kind = OwedEnd::Kind::Store;
  end.preset = preset;
  end.name = StoredPresetName(preset);
  frame.SetEndsTransfer(TRUE);
  m_ledger.Expect(end);
}

void COwedTransfers::ExpectFactoryReset(CSendData& frame) {
  OwedEnd end;
  end.kind = OwedEnd::Kind::FactoryReset;
  end.link = m_host.LinkSerial();
  frame.SetEndsTransfer(TRUE);
  m_ledger.Expect(end);
}

// A stored preset written whole takes its name in the program, then on the windows that show it.
void COwedTransfers::SettleTransferEnd() {
  const std::optional<OwedEnd> end = m_ledger.Settle();
  if (end && end->kind == OwedEnd::Kind::FactoryReset) ReadBackAfterFactoryReset(*end);
  if (!end || end->kind != OwedEnd::Kind::Store) return;
  SetStoredPresetName(end->preset, end->name.data());
  m_host.ShowStoredName(end->preset);
}

// An acknowledge that comes after its link closed (a cut entry settled late) reads nothing: the next
// link reads the processor's set, or asks about the program's.
void COwedTransfers::ReadBackAfterFactoryReset(const OwedEnd& reset) {
  if (!m_host.IsConnected() || reset.link != m_host.LinkSerial()) return;
  BeginReadBack();
  if (!m_host.ReadBackProcessorSet()) m_setAtReadBack.clear();
}

void COwedTransfers::BeginReadBack() {
  m_setAtReadBack = ProgramSetSnapshot();
  m_settlingLink.reset();
}

// Nothing is sent after the worker stops: a link that settled the set and owes nothing that touches
// the live set leaves it in step with the processor now, and an edit made during the close's pause is
// one the next link must ask about.
void COwedTransfers::NoteWorkerStopped() {
  NoteLinkClosing();
  m_bStepNotedAtStop = ClosingLinkLeavesSetInStep();
  if (m_bStepNotedAtStop) NoteSetInStep();
}

// An edit the closing link had not sent, or sent without an answer, may be missing on the processor:
// the set is then not in step, and the next link asks about it. The button close asks when its worker
// stops and again at the close (an edit made during its pause differs from the set noted at the stop).
void COwedTransfers::NoteLinkClosing() {
  if (m_host.HasUnsentLiveWrites()) m_bChangesUndelivered = TRUE;
}

// Every close of a link ends here, the worker stopped: what is still owed was cut off. A link that
// settled the set and closes owing nothing, or only a store (which writes a stored preset and leaves
// the live set as the processor acknowledged it), leaves the set in step with the processor (a button
// close noted it when its worker stopped, before its pause). A link that closed before it settled the
// set, its question unanswered or not yet asked, leaves the set in step as it was; one whose read-back
// was cut, as it was but for what the read-back had read.
void COwedTransfers::NoteLinkClosed() {
  const bool liveInStep = ClosingLinkLeavesSetInStep();
  if (m_bCloseWaits && m_bChangesUndelivered) m_bChangesLostAtClose = TRUE;
  if (m_ledger.CutOff()) {
    CWnd* owner = m_host.DialogOwner();
    if (owner->GetSafeHwnd()) owner->PostMessage(WM_TRANSFER_CUT, 0, 0);
  }
  if (liveInStep && !m_bStepNotedAtStop) NoteSetInStep();
  else if (!liveInStep && !m_setAtReadBack.empty() && !m_bChangesUndelivered) NoteReadBackCut();
  m_setAtReadBack.clear();
  m_bStepNotedAtStop = FALSE;
  m_bChangesUndelivered = FALSE;
  m_settlingLink.reset();
  CloseIfDeferred();
}

bool COwedTransfers::ClosingLinkLeavesSetInStep() const {
  return m_host.GetModel() && m_settlingLink == m_host.LinkSerial() && m_ledger.OwesOnlyStoredPresets() &&
         !m_bChangesUndelivered;
}

void COwedTransfers::NoteReadBack() {
  m_setAtReadBack.clear();
  NoteSetInStep();
  m_settlingLink = m_host.LinkSerial();
}

// What the cut read-back had read (the bytes of the program's set it changed since it began) came from
// the processor and is in step with it; the rest of the set last in step stays as it was.
void COwedTransfers::NoteReadBackCut() {
  const std::vector<BYTE> now = ProgramSetSnapshot();
  if (now.size() != m_setAtReadBack.size() || now.size() != m_setInStep.size()) return;
  for (size_t i = 0; i < now.size(); ++i)
    if (now[i] != m_setAtReadBack[i]) m_setInStep[i] = now[i];
}

void COwedTransfers::ReportCut() {
  CString text;
  for (const OwedEnd& end : m_ledger.Cut()) {
    if (end.kind != OwedEnd::Kind::Store) continue;
    CString line;
    line.Format(g_nLanguage ? kStoreCutZh : kStoreCutEn, end.preset);
    text += line + "\n";
  }
  if (m_ledger.CutMasterEnable()) text += g_nLanguage ? kCutZh : kCutEn;
  text.TrimRight();
  if (!text.IsEmpty())
    AfxMessageBox(text, MB_OK, LanguageBoxCode(BoxKind::Warning));
}

void COwedTransfers::ReportUnfinishedTransfer() { LanguageBox(kUnfinishedZh, kUnfinishedEn, BoxKind::Warning); }

// The read-back of a new link found the processor as the cut-off transfer left it; the bracket it
// left open is closed and the mute the program set is given back (the set read stays as it is).
void COwedTransfers::CloseCutBracket() {
  const std::optional<int> bracket = m_ledger.OpenBracket();
  if (!bracket || !m_host.IsConnected()) return;
  CSingleLock lock(&g_csSend, TRUE);
  g_byItem97[0] = 0;
  g_byItem97[1] = static_cast<BYTE>(*bracket);
  m_host.QueueFrame(BuildSystemPacket(ITEM_WRITE_BRACKET, 0));
}

void COwedTransfers::LiftCutMute() {
  CloseCutBracket();
  const std::optional<BYTE> enable = m_ledger.CutMasterEnable();
  m_ledger.ForgetCut();
  if (!enable || !m_host.IsConnected()) return;
  StoreSystemByte(SYS_MASTER_ENABLE, *enable);
  m_host.SendCmd(ITEM_SYSTEM_DATA, 0);
}

BOOL COwedTransfers::IsTransferRunning() const { return g_bBusy || m_ledger.IsOwing(); }

// The set packed over a copy of the live image; the live image stays as it was. The master enable counts as any
// other setting: a transfer's own mute is set and given back within one hold of the frame lock, so only
// the user's mute is ever seen here.
std::vector<BYTE> COwedTransfers::ProgramSetSnapshot() {
  std::vector<BYTE> set;
  CKTV_Data* model = m_host.GetModel();
  if (!model) return set;
  CSingleLock lock(&g_csSend, TRUE);
  const PRESET_IMAGE packed = model->PackedImage();
  const BYTE* image = packed.Bytes();
  set.assign(image + PRESET_NAME_SIZE, image + sizeof(PRESET_IMAGE));
  AppendBytes(set, g_bySystemSpkType);
  AppendBytes(set, g_byPcSourceSet);
  AppendBytes(set, g_bySystemData);
  return set;
}

void COwedTransfers::NoteSetInStep() { m_setInStep = ProgramSetSnapshot(); }

// Without a set known to be in step (a view never shown) nothing counts as waiting.
BOOL COwedTransfers::HasSetToSend() { return m_host.GetModel() && !m_setInStep.empty() && ProgramSetSnapshot() != m_setInStep; }

// A status read while the question is open, or while the set it settled is still being read or written,
// tells what the processor held before the set was settled.
BOOL COwedTransfers::IsSetSettled() const { return m_settlingLink == m_host.LinkSerial() && !IsTransferRunning(); }

// The box keeps the message loop turning: by the answer the link that asked may have closed, and
// another may have opened (a processor plugged in again). Such an answer belongs to no link.
COwedTransfers::SetChoice COwedTransfers::SettleProgramSet() {
  const unsigned asking = m_host.LinkSerial();
  const BOOL send = HasSetToSend() && AskSendProgramSet();
  if (!m_host.IsConnected() || m_host.LinkSerial() != asking) return SetChoice::AnswerTooLate;
  if (!send) {
    BeginReadBack();
    return SetChoice::ReadProcessors;
  }
  m_settlingLink = asking;
  SendProgramSetToDevice();
  return SetChoice::SendPrograms;
}

BOOL COwedTransfers::AskSendProgramSet() {
  return AskInLanguage(kSendSetZh, kSendSetEn);
}

// The stored names are read for the picker; the rest of the processor's set is written over.
void COwedTransfers::SendProgramSetToDevice() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    for (int preset = 1; preset < PRESET_COUNT; ++preset) m_host.QueueFrame(BuildSystemRequest(ITEM_PRESET_NAME, preset));
    m_host.QueueFrame(BuildSystemPacket(ITEM_SOURCE_SET, 0));
    if (CKTV_Data* model = m_host.GetModel()) model->PackAll();
  }
  CloseCutBracket();
  m_ledger.ForgetCut();
  m_host.SendAllToDevice(0, FALSE);
  g_bSendLive = 1;
}

// The worker sends what is queued, then what the scheduler has still to frame, and polls only when
// nothing is left: the status answer after the close finds nothing owed once all of it was delivered.
bool COwedTransfers::OwesDelivery() { return m_host.IsConnected() && (IsTransferRunning() || m_host.HasChangesToDeliver()); }

BOOL COwedTransfers::DeferCloseUntilDelivered() {
  if (OwesDelivery()) {
    m_bCloseWaits = TRUE;
    return TRUE;
  }
  m_bCloseWaits = FALSE;
  if (std::exchange(m_bChangesLostAtClose, FALSE)) ReportChangesLostAtClose();
  return FALSE;
}

void COwedTransfers::CloseIfDeferred() {
  if (!m_bCloseWaits || OwesDelivery()) return;
  m_bCloseWaits = FALSE;
  if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_CLOSE, 0, 0);
}

void COwedTransfers::ReportChangesLostAtClose() { LanguageBox(kLostAtCloseZh, kLostAtCloseEn, BoxKind::Warning); }
