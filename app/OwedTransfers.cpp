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
#include <filesystem>
#include <system_error>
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
const char kRecallCutZh[] = "调用场景%d被中断：设备可能已调用该场景，但窗口中仍显示调用前的设置。重新连接后将恢复设备的声音。";
const char kRecallCutEn[] = "The recall of preset %d was cut off: the processor may have recalled it, but the window "
                            "still shows the settings from before. Its sound is turned back on when it is connected "
                            "again.";
const char kRecallEndCutZh[] = "调用场景%d在恢复设备的声音前被中断。重新连接后将恢复设备的声音。";
const char kRecallEndCutEn[] = "The recall of preset %d was cut off before the processor's sound was turned back on. "
                               "Its sound is turned back on when it is connected again.";
const char kFileUnwrittenZh[] = "整机场景未保存：文件“%s”未写入。";
const char kFileUnwrittenEn[] = "The presets were not saved: the file \"%s\" was not written.";
const char kConnectionEndedZh[] = "读完全部场景前连接已中断。";
const char kConnectionEndedEn[] = "The connection ended before every stored preset was read.";
const char kAnswersIncompleteZh[] = "设备的应答未能完成场景的读取。";
const char kAnswersIncompleteEn[] = "The processor's answers did not complete the read of the stored presets.";
const char kFileKeptZh[] = "原有的同名文件保持不变。";
const char kFileKeptEn[] = "The file of that name that was there before is left as it was.";
const char kSendSetZh[] = "是否将软件中的设置发送到设备？\n选择“否”将读取设备中的设置，软件中的修改将被放弃。";
const char kSendSetEn[] = "Send the program's settings to the processor?\nNo reads the processor's settings and "
                          "discards the changes made in the program.";
const char kLostAtCloseZh[] = "连接中断前设备未确认最后的修改：这些修改可能未到达设备。程序关闭后，这些修改将不会保留。";
const char kLostAtCloseEn[] = "The processor did not confirm the last changes before the connection ended: they may "
                              "not have reached it. They are not kept when the program closes.";

// Paragraphs of one box, a blank line between them.
void AppendParagraph(CString& text, const CString& paragraph) {
  if (paragraph.IsEmpty()) return;
  if (!text.IsEmpty()) text += "\n\n";
  text += paragraph;
}

template <size_t N>
void AppendBytes(std::vector<BYTE>& out, const BYTE (&bytes)[N]) {
  out.insert(out.end(), bytes, bytes + N);
}

}  // namespace

void COwedTransfers::ExpectUnmute(CSendData& frame, BYTE masterEnable, int recall) {
  OwedEnd end;
  end.kind = OwedEnd::Kind::Unmute;
  end.masterEnable = masterEnable;
  end.recall = recall;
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
  m_cutRecall = PutBackNamingBeforeRecall();
  const bool fileCut = m_allPresetsFile.has_value();
  if (fileCut) m_cutAllPresetsFile = std::exchange(m_allPresetsFile, std::nullopt);
  if (m_ledger.CutOff() || fileCut) {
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

// A recall cut before its reads were taken in leaves the processor the preset the user chose: what the
// window held before it, delivered or not, is what the recall replaces there, so the next link reads
// the processor's set back unless the user edits the window's set after the cut.
bool COwedTransfers::ClosingLinkLeavesSetInStep() const {
  if (!m_host.GetModel() || m_settlingLink != m_host.LinkSerial()) return false;
  if (!m_recalls.empty()) return m_ledger.OwesOnlyStoredPresetsAndRecalls();
  return m_ledger.OwesOnlyStoredPresets() && !m_bChangesUndelivered;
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

// One box for everything the closed link cut off: the stores, the recall or the write it left muted,
// and Save All's file.
void COwedTransfers::ReportCut() {
  CString stores;
  for (const OwedEnd& end : m_ledger.Cut()) {
    if (end.kind != OwedEnd::Kind::Store) continue;
    CString line;
    line.Format(InLanguage(kStoreCutZh, kStoreCutEn), end.preset);
    stores += line + "\n";
  }
  stores.TrimRight();
  CString text;
  AppendParagraph(text, stores);
  AppendParagraph(text, CutMuteText());
  if (m_cutAllPresetsFile)
    AppendParagraph(text, UnwrittenFileText(*std::exchange(m_cutAllPresetsFile, std::nullopt), FileCause::ConnectionEnded));
  m_cutRecall = 0;
  if (!text.IsEmpty()) AfxMessageBox(text, MB_OK, LanguageBoxCode(BoxKind::Warning));
}

// A recall cut before its reads were taken in says that the window still shows the set from before;
// one cut only at its end, that just the sound was not given back; a write, that the processor's
// settings may be incomplete.
CString COwedTransfers::CutMuteText() const {
  CString text;
  bool write = false;
  for (const OwedEnd& end : m_ledger.Cut()) {
    if (end.kind != OwedEnd::Kind::Unmute) continue;
    if (end.recall == 0) {
      write = true;
      continue;
    }
    CString line;
    line.Format(end.recall == m_cutRecall ? InLanguage(kRecallCutZh, kRecallCutEn)
                                           : InLanguage(kRecallEndCutZh, kRecallEndCutEn),
                end.recall);
    AppendParagraph(text, line);
  }
  if (write) AppendParagraph(text, InLanguage(kCutZh, kCutEn));
  return text;
}

// The file's name, that it was not written, the cause, and that a file of that name already there was
// left as it was (the file is written whole or not at all).
CString COwedTransfers::UnwrittenFileText(const CString& path, FileCause cause) {
  // Chinese sentences follow each other without a space.
  const char* space = InLanguage("", " ");
  CString text;
  text.Format(InLanguage(kFileUnwrittenZh, kFileUnwrittenEn), path.GetString());
  text += space;
  text += cause == FileCause::ConnectionEnded ? InLanguage(kConnectionEndedZh, kConnectionEndedEn)
                                              : InLanguage(kAnswersIncompleteZh, kAnswersIncompleteEn);
  std::error_code error;
  if (std::filesystem::exists(path.str(), error)) {
    text += space;
    text += InLanguage(kFileKeptZh, kFileKeptEn);
  }
  return text;
}

// On a link that stays open: the recall whose end never came leaves the window's set under its naming
// from before; Save All's file is not written.
void COwedTransfers::ReportUnfinishedTransfer() {
  PutBackNamingBeforeRecall();
  if (m_allPresetsFile) {
    const CString text = UnwrittenFileText(*std::exchange(m_allPresetsFile, std::nullopt), FileCause::AnswersIncomplete);
    AfxMessageBox(text, MB_OK, LanguageBoxCode(BoxKind::Warning));
    return;
  }
  LanguageBox(kUnfinishedZh, kUnfinishedEn, BoxKind::Warning);
}

void COwedTransfers::NoteRecallQueued(int preset) {
  RecallUnread recall;
  recall.preset = preset;
  CSingleLock lock(&g_csSend, TRUE);
  recall.before.name = LiveSetName();
  recall.before.preset = CurrentPreset();
  recall.shownBefore = GetShownName();
  m_recalls.push_back(recall);
}

void COwedTransfers::NoteRecallTakenIn() {
  if (!m_recalls.empty()) m_recalls.pop_front();
}

std::optional<LiveSetNaming> COwedTransfers::NamingBeforeRecall() const {
  if (m_recalls.empty()) return std::nullopt;
  return m_recalls.front().before;
}

int COwedTransfers::PutBackNamingBeforeRecall() {
  if (m_recalls.empty()) return 0;
  const RecallUnread oldest = m_recalls.front();
  m_recalls.clear();
  {
    CSingleLock lock(&g_csSend, TRUE);
    SetLiveSetName(oldest.before.name.data());
    SetCurrentPreset(oldest.before.preset);
    SetShownName(oldest.shownBefore);
  }
  m_host.ShowLoadedPresetName();
  return oldest.preset;
}

void COwedTransfers::ExpectAllPresetsFile(const CString& path) { m_allPresetsFile = path; }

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
