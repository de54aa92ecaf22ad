// The main view's operations on whole groups of outputs: the left/right link (every left output
// copied onto its right partner or the other way, the pairs kept in one group), the output map
// (roles emptied or restored), the link-state reset after every load, and the strips' lock.
#include "app/NarvelView.h"

#include "controls/MsgBox.h"
#include "dialogs/All_Link_Dlg.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/SpeakerRole.h"
#include "model/ValueRanges.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"
#include "pages/ReMap_Dlg.h"

#include <algorithm>

namespace {

const char kEncryptedZh[] = "数据已加密!";
const char kEncryptedEn[] = "Data is encrypted!";

// Locked data takes no link or map change: the box says so.
bool RefusedAsLocked() {
  if (!g_nFlag[FLAG_DATA_LOCKED]) return false;
  LanguageBox(kEncryptedZh, kEncryptedEn, BoxKind::TimedPrompt);
  return true;
}

// The outputs whose values, each output packed into its record of the live image, lie outside the
// fields' ranges there.
std::vector<int> OutputsOutOfRange(CKTV_Data* model, const std::vector<int>& outputs) {
  std::vector<int> outside;
  CSingleLock lock(&g_csSend, TRUE);
  for (int output : outputs) {
    CKTV_OutData* out = model ? model->GetOutput(output) : nullptr;
    if (!out) continue;
    out->PackAll();
    if (CountValuesOutOfRange(g_CurImage.Output[output]) != 0) outside.push_back(output);
  }
  return outside;
}

}  // namespace

void CNarvelView::OnLRLinkButton() {
  if (RefusedAsLocked()) return;
  if (g_bLRLinked) {
    m_btnLRLink.SetOn(FALSE);
    g_bLRLinked = 0;
    g_bStripsLocked = 0;
    ApplyStripsLock();
    ShowOnlySelectedStrip();
    return;
  }
  if (!BuildRolePairs()) {
    LanguageBox("没有左右通道可以联调!", "No link L&R output !", BoxKind::Prompt);
    return;
  }
  CAll_Link_Dlg dialog(this);
  if (dialog.DoModal() != IDOK) return;
  if (!g_bStripsLocked) {
    g_bStripsLocked = 1;
    m_btnLRLink.SetOn(TRUE);
    ApplyStripsLock();
  }
  if (BuildOrderedRolePairs()) {
    if (CopyLinkedPairs(dialog.m_nDirection)) RefreshPages();
    else if (COutputDlg* page = OutputPage()) page->SyncLinkedPairs(dialog.m_nDirection);
  }
  g_bLRLinked = 1;
  HighlightGroup(g_nCurOutput);
}

// Every partner takes its source's values in the model first (a tweeter's crossover repaired). Sources
// and copies are checked together before anything is sent (one question for all, as a file load asks),
// so the processor holds what the pages show on both outputs of every pair; then the copies' blocks,
// with those of the sources brought into range, go inside one mute bracket under the frame lock, so
// the worker sends them together.
BOOL CNarvelView::CopyLinkedPairs(int direction) {
  if (direction != 0 && direction != 1) return FALSE;
  BOOL paired = FALSE;
  std::vector<int> sources;
  std::vector<int> copies;
  {
    CSingleLock lock(&g_csSend, TRUE);
    for (const ROLE_PAIR& pair : g_RolePairOrdered) {
      if (!pair.bUsed) continue;
      const int source = direction == 0 ? pair.nChA : pair.nChB;
      const int destination = direction == 0 ? pair.nChB : pair.nChA;
      SetLinkGroupKey(destination, source);
      paired = TRUE;
      if (!CopyOutputValues(source, destination)) continue;
      sources.push_back(source);
      copies.push_back(destination);
    }
  }
  const std::vector<int> broughtSources = BringOutputsIntoRange(sources, copies);
  copies.insert(copies.end(), broughtSources.begin(), broughtSources.end());
  SendCopiesMuted(copies);
  return paired;
}

// Sources and copies are checked together (one question at most); only the outputs that held a value
// out of range are loaded again from their records brought into range.
std::vector<int> CNarvelView::BringOutputsIntoRange(const std::vector<int>& sources, const std::vector<int>& copies) {
  std::vector<int> outputs = sources;
  outputs.insert(outputs.end(), copies.begin(), copies.end());
  const std::vector<int> outside = OutputsOutOfRange(m_pKtvData, outputs);
  std::vector<OUTPUT_CHANNEL_RECORD*> records;
  for (int output : outside) records.push_back(&g_CurImage.Output[output]);
  const int answer = BringOutputValuesIntoRange(records);
  for (int output : outside) m_pKtvData->GetOutput(output)->LoadFromRecord(g_CurImage.Output[output]);
  if (answer == IDYES) SendChangeNotice();
  std::vector<int> broughtSources;
  for (int source : sources)
    if (std::find(outside.begin(), outside.end(), source) != outside.end()) broughtSources.push_back(source);
  return broughtSources;
}

void CNarvelView::SendCopiesMuted(const std::vector<int>& outputs) {
  CSingleLock lock(&g_csSend, TRUE);
  if (outputs.empty() || !m_link.IsConnected() || !m_pKtvData) return;
  MuteForTransfer(FALSE);
  for (int output : outputs)
    if (CKTV_OutData* out = m_pKtvData->GetOutput(output)) m_link.Command().Enqueue(out->PackAllAndBuildBlock(0));
  MuteForTransfer(TRUE);
}

void CNarvelView::OnReMapButton() {
  if (RefusedAsLocked()) return;
  CReMap_Dlg dialog(this);
  dialog.DoModal();
  if (dialog.m_nResult != CReMap_Dlg::RESULT_EMPTY && dialog.m_nResult != CReMap_Dlg::RESULT_DEFAULT) return;
  ApplyOutputMap(dialog.m_nResult);
  if (g_bStripsLocked) {
    g_bStripsLocked = 0;
    m_btnStripsLock.SetOn(FALSE);
    ApplyStripsLock();
  }
  RedrawGraph();
  g_bLRLinked = 0;
  if (m_btnLRLink.IsOn()) m_btnLRLink.SetOn(FALSE);
  ResetLinkGroups();
  ShowOnlySelectedStrip();
  EnableStripRoleButtons(TRUE);
}

// Every output takes its new role (none, or its start-up role) with that role's crossover and mix; the
// eight roles go into items 6 and 7 as one edit.
void CNarvelView::ApplyOutputMap(int result) {
  const bool empty = result == CReMap_Dlg::RESULT_EMPTY;
  g_nFlag[FLAG_ROLES_CHANGED] = empty ? 1 : 0;
  if (empty)
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) SetDefaultMix(i, SPK_NONE);
  ClearSpeakerButtons();
  BYTE roles[OUTPUT_CHANNELS];
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    const int role = empty ? static_cast<int>(SPK_NONE) : g_SpkRoleDefault.byOutRole[i];
    roles[i] = static_cast<BYTE>(role);
    GiveOutputRole(i, role);
    if (COutRoute_Dlg* strip = GetViewStrip(i)) strip->m_nIndex = i;
    if (CKTV_OutData* out = m_pKtvData ? m_pKtvData->GetOutput(i) : nullptr) out->SetSpeakerType(role);
    if (COutputDlg* page = OutputPage(); page && i == g_nCurOutput) page->LoadCrossover();
  }
  StoreSpeakerRoles(roles, OUTPUT_CHANNELS);
  if (!empty)
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) SetDefaultMix(i, g_SpkRole.byOutRole[i]);
  QueueRoleItems();
  SetDefaultMix(g_nCurOutput, g_SpkRole.byOutRole[g_nCurOutput]);
  if (COutputDlg* page = OutputPage(); page && !empty) page->LoadCrossover();
}

// Items 6 and 7 straight onto the engine, link or not: the next link's reset drops them unsent.
void CNarvelView::QueueRoleItems() {
  CSingleLock lock(&g_csSend, TRUE);
  m_link.Command().Enqueue(BuildSystemPacket(ITEM_SPK_TYPE_LOW, 0));
  m_link.Command().Enqueue(BuildSystemPacket(ITEM_SPK_TYPE_HIGH, 0));
}

void CNarvelView::ClearSpeakerButtons() {
  COutputDlg* page = OutputPage();
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    const int role = g_SpkRole.byOutRole[i];
    ReleaseSpeakerRole(role, i);
    if (!page) continue;
    page->HideSpeakerButton(role);
    page->ShowSpeakerButton(SPK_NONE, i == g_nCurOutput, i);
  }
}

void CNarvelView::SetDefaultMix(int output, int role) {
  if (m_pageMix.GetSafeHwnd()) m_pageMix.SetDefaultMix(output, role);
}

void CNarvelView::ResetLinkState() {
  UnhighlightGroup(g_nCurOutput);
  if (m_pKtvData) {
    m_pKtvData->ResetLinkTables();
  } else {
    ResetLinkGroups();
    g_bLRLinked = 0;
  }
  const BOOL locked = g_nFlag[FLAG_DATA_LOCKED] != 0;
  g_bStripsLocked = locked ? 1 : 0;
  EnableStripRoleButtons(!locked);
  m_btnLRLink.SetOn(FALSE);
  RedrawGraph();
  ShowOnlySelectedStrip();
}

// Locked strips keep their roles: the selection moves to the first output that has one.
void CNarvelView::ApplyStripsLock() {
  if (!g_bStripsLocked) {
    EnableStripRoleButtons(TRUE);
    ResetLinkState();
    return;
  }
  EnableStripRoleButtons(FALSE);
  if (GetSlotRole(g_nCurOutput) != SPK_NONE) return;
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    if (GetSlotRole(i) != SPK_NONE) {
      PostMessage(WM_SELECT_OUTPUT, static_cast<WPARAM>(i), 0);
      return;
    }
}

void CNarvelView::EnableStripRoleButtons(BOOL enable) {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    if (COutRoute_Dlg* strip = GetViewStrip(i); strip && strip->m_btnSpeakerType.GetSafeHwnd())
      strip->m_btnSpeakerType.EnableWindow(enable);
}

void CNarvelView::ShowOnlySelectedStrip() {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    if (i != g_nCurOutput) SetStripLook(i, FALSE);
}
