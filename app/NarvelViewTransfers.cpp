// What a transfer leaves the processor owing: the mute a whole-set write or a recall set, given back
// by its last frame, and a stored preset's name, listed once its whole write is acknowledged. A link
// lost before those frames were acknowledged cuts them off: the user is told at once, and the next
// link's read-back gives the master enable back. Also the question a link opening on edits the
// processor does not hold asks, and the close that waits for a running transfer.
#include "app/DisplayDlg.h"
#include "app/LoadSaveDlg.h"
#include "app/NarvelView.h"
#include "app/ProgramDlg.h"

#include "controls/MsgBox.h"
#include "platform/gui/MessageBoxHook.h"
#include "link/LinkMessages.h"
#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"

#include <cstring>

namespace {

const char kCutZh[] = "数据传输被中断，设备中的设置可能不完整。重新连接后将恢复设备的声音。";
const char kCutEn[] = "The transfer was cut off: the processor's settings may be incomplete. Its sound is turned "
                      "back on when it is connected again.";
const char kStoreCutZh[] = "场景%d未能保存：数据传输被中断。";
const char kStoreCutEn[] = "Preset %d was not stored: the transfer was cut off.";
const char kSendSetZh[] = "是否将软件中的设置发送到设备？\n选择“否”将读取设备中的设置，软件中的修改将被放弃。";
const char kSendSetEn[] = "Send the program's settings to the processor?\nNo reads the processor's settings and "
                          "discards the changes made in the program.";

template <size_t N>
void AppendBytes(std::vector<BYTE>& out, const BYTE (&bytes)[N]) {
  out.insert(out.end(), bytes, bytes + N);
}

}  // namespace

void CNarvelView::ExpectUnmute(CSendData& frame, BYTE masterEnable) {
  OwedEnd end;
  end.kind = OwedEnd::Kind::Unmute;
  end.masterEnable = masterEnable;
  frame.SetEndsTransfer(TRUE);
  m_ledger.Expect(end);
}

void CNarvelView::ExpectBracket(CSendData& frame, BYTE open, int preset) {
  OwedEnd end;
  end.kind = open ? OwedEnd::Kind::BracketOpen : OwedEnd::Kind::BracketClose;
  end.preset = preset;
  frame.SetEndsTransfer(TRUE);
  m_ledger.Expect(end);
}

void CNarvelView::ExpectStoredName(CSendData& frame, int preset) {
  OwedEnd end;
  end.kind = OwedEnd::Kind::Store;
  end.preset = preset;
  std::memcpy(end.name.data(), g_Preset[preset].byName, PRESET_NAME_SIZE);
  frame.SetEndsTransfer(TRUE);
  m_ledger.Expect(end);
}

// A stored preset written whole takes its name in the program and on the open picker.
void CNarvelView::SettleTransferEnd() {
  const std::optional<OwedEnd> end = m_ledger.Settle();
  if (!end || end->kind != OwedEnd::Kind::Store) return;
  {
    CSingleLock lock(&g_csSend, TRUE);
    std::memcpy(g_Preset[end->preset].byName, end->name.data(), PRESET_NAME_SIZE);
  }
  if (m_pOpenPicker && m_pOpenPicker->GetSafeHwnd()) m_pOpenPicker->ShowPresetTexts();
  if (auto* manager = dynamic_cast<CProgramDlg*>(g_pProgramDlg)) manager->ShowStoredName(end->preset);
}

// Every close of a link ends here, the worker stopped: what is still owed was cut off. A link that
// closes with nothing owed leaves the set in step with the processor (a button close noted it when its
// worker stopped, before its pause).
void CNarvelView::NoteLinkClosed() {
  if (m_ledger.CutOff()) {
    if (GetSafeHwnd()) PostMessage(WM_TRANSFER_CUT, 0, 0);
  } else if (m_pKtvData && !m_bStepNotedAtStop) {
    NoteSetInStep();
  }
  m_bStepNotedAtStop = FALSE;
  CloseIfDeferred();
}

LRESULT CNarvelView::OnTransferCut(WPARAM, LPARAM) {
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
  return 0;
}

// The read-back of a new link found the processor as the cut-off transfer left it; the bracket it
// left open is closed and the mute the program set is given back (the set read stays as it is).
void CNarvelView::CloseCutBracket() {
  const std::optional<int> bracket = m_ledger.OpenBracket();
  if (!bracket || !m_link.IsConnected()) return;
  CSingleLock lock(&g_csSend, TRUE);
  g_byItem97[0] = 0;
  g_byItem97[1] = static_cast<BYTE>(*bracket);
  Append(BuildSystemPacket(ITEM_WRITE_BRACKET, 0));
}

void CNarvelView::LiftCutMute() {
  CloseCutBracket();
  const std::optional<BYTE> enable = m_ledger.CutMasterEnable();
  m_ledger.ForgetCut();
  if (!enable || !m_link.IsConnected()) return;
  {
    CSingleLock lock(&g_csSend, TRUE);
    g_bySystemData[SYS_MASTER_ENABLE] = *enable;
  }
  SendCmd(ITEM_SYSTEM_DATA, 0);
}

BOOL CNarvelView::IsTransferRunning() const { return g_bBusy || m_ledger.IsOwing(); }

// Packing goes through the live image, which is put back as it was.
std::vector<BYTE> CNarvelView::ProgramSetSnapshot() {
  std::vector<BYTE> set;
  if (!m_pKtvData) return set;
  CSingleLock lock(&g_csSend, TRUE);
  const PRESET_IMAGE live = g_CurImage;
  m_pKtvData->PackAll();
  const BYTE* image = reinterpret_cast<const BYTE*>(&g_CurImage);
  set.assign(image + PRESET_NAME_SIZE, image + sizeof(PRESET_IMAGE));
  g_CurImage = live;
  AppendBytes(set, g_bySystemSpkType);
  AppendBytes(set, g_byPcSourceSet);
  for (int i = 0; i < SYSTEM_DATA_SIZE; ++i)
    if (i != SYS_MASTER_ENABLE) set.push_back(g_bySystemData[i]);
  return set;
}

void CNarvelView::NoteSetInStep() { m_setInStep = ProgramSetSnapshot(); }

// Without a set known to be in step (a view never shown) nothing counts as waiting.
BOOL CNarvelView::HasSetToSend() { return m_pKtvData && !m_setInStep.empty() && ProgramSetSnapshot() != m_setInStep; }

BOOL CNarvelView::AskSendProgramSet() {
  return AskInLanguage(kSendSetZh, kSendSetEn);
}

// The stored names are read for the picker; the rest of the processor's set is written over.
void CNarvelView::SendProgramSetToDevice() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    for (int preset = 1; preset < PRESET_COUNT; ++preset) Append(BuildSystemRequest(ITEM_PRESET_NAME, preset));
    Append(BuildSystemPacket(ITEM_SOURCE_SET, 0));
    if (m_pKtvData) m_pKtvData->PackAll();
  }
  CloseCutBracket();
  m_ledger.ForgetCut();
  SendAllToDevice(0, FALSE);
  g_bSendLive = 1;
}

BOOL CNarvelView::DeferCloseUntilTransferEnds() {
  if (!m_link.IsConnected() || !IsTransferRunning()) return FALSE;
  m_bCloseAfterTransfer = TRUE;
  return TRUE;
}

void CNarvelView::CloseIfDeferred() {
  if (!m_bCloseAfterTransfer || (m_link.IsConnected() && IsTransferRunning())) return;
  m_bCloseAfterTransfer = FALSE;
  if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_CLOSE, 0, 0);
}
