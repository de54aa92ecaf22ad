// The strip's link-group button and link-group menu: outputs join, leave and found numbered groups
// kept in the application's slot tables; the group number travels with the limiter piece.
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"
#include "pages/StripGroupTables.h"

int g_nLastGroupFounder = -1;

namespace {

// At start no strip has founded a group.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] { g_nLastGroupFounder = -1; });

bool IsPending(int output) { return StripGroupTables().m_OutPrevGroup[output].first != 0; }
void SetPending(int output, bool pending) { StripGroupTables().m_OutPrevGroup[output].first = pending ? 1 : 0; }
int RecordedSlot(int output) { return StripGroupTables().m_OutPrevGroup[output].second; }

// Counts output into slot s: used, one member more, its bit set, not pending, recorded in s.
void EnterSlot(int output, int slot) {
  StripGroupTables().m_bGroupUsed[slot] = 1;
  ++StripGroupTables().m_nGroupCount[slot];
  StripGroupTables().m_dwGroupMask[slot] |= 1 << output;
  StripGroupTables().m_OutPrevGroup[output] = {0, slot};
}

// Counts output out of slot s; returns TRUE when the slot became free.
BOOL ExitSlot(int slot) {
  if (--StripGroupTables().m_nGroupCount[slot] > 0) return FALSE;
  StripGroupTables().m_nGroupCount[slot] = 0;
  StripGroupTables().m_bGroupUsed[slot] = 0;
  return TRUE;
}

// A freed slot lets go of its pending outputs.
void ReleasePendingOf(int slot) {
  for (int j = 0; j < OUTPUT_CHANNELS; ++j)
    if (StripGroupTables().m_dwGroupMask[slot] & (1 << j)) SetPending(j, false);
  StripGroupTables().m_dwGroupMask[slot] = 0;
}

// The slot an output in a group belongs to; its recorded slot when g_nLinkGroup was rewritten elsewhere.
int CurrentSlot(int output) {
  const int slot = StripGroupSlot(output);
  return slot >= 0 ? slot : RecordedSlot(output);
}

BOOL AnySlotUsed() {
  for (int s = 0; s < OUTPUT_CHANNELS; ++s)
    if (StripGroupTables().m_bGroupUsed[s]) return TRUE;
  return FALSE;
}

}  // namespace

int StripGroupSlot(int output) {
  const int slot = g_nLinkGroup[output] - STRIP_GROUP_BASE;
  return slot >= 0 && slot < OUTPUT_CHANNELS ? slot : -1;
}

int StripGroupNumber(int output) { return StripGroupSlot(output) + 1; }

COutRoute_Dlg* COutRoute_Dlg::ViewStrip(int output) const { return s_pHost ? s_pHost->GetViewStrip(output) : nullptr; }

LRESULT COutRoute_Dlg::OnGroupButtonClick(WPARAM wParam, LPARAM) {
  const int i = m_nIndex;
  const BOOL wasOff = !m_btnLinkGroup.IsOn();
  if (wParam == WM_RBUTTONDOWN) {
    if (wasOff) return 0;
    LeaveGroup(CurrentSlot(i), FALSE);
    SetTitlesOnLeave();
    WriteGroupToImage(FALSE);
    return 0;
  }
  if (wParam == WM_LBUTTONDOWN) m_nClickKind = 1;
  else if (wParam == WM_LBUTTONDBLCLK) m_nClickKind = 2;
  BOOL on = TRUE;
  if (wasOff && m_nClickKind == 2) {
    if (!FoundGroup(TRUE)) return 0;
  } else if (wasOff && m_nClickKind == 1) {
    COutRoute_Dlg* selected = ViewStrip(g_nCurOutput);
    if (Rejoin()) {
    } else if (selected && selected->m_btnLinkGroup.IsOn()) {
      JoinGroupOf(g_nCurOutput);
    } else if (i != g_nCurOutput && g_nLastGroupFounder != -1 && g_nFlag[FLAG_GROUP_FOUNDED] == 1) {
      JoinGroupOf(g_nLastGroupFounder);
    } else if (!FoundGroup(FALSE)) {
      return 0;
    }
  } else if (!wasOff && m_nClickKind == 2) {
    // The output leaves for a group of its own only when a slot is there for it: a free one, or its
    // own, freed by its leaving.
    const int slot = CurrentSlot(i);
    if (StripGroupTables().FindFreeSlot() < 0 && StripGroupTables().m_nGroupCount[slot] > 1) return 0;
    LeaveGroup(slot, FALSE);
    FoundGroup(TRUE);
  } else if (!wasOff && m_nClickKind == 1) {
    LeaveGroup(CurrentSlot(i), TRUE);
    SetTitlesOnLeave();
    on = FALSE;
  } else {
    return 0;  // no click kind yet: nothing to do
  }
  WriteGroupToImage(on);
  return 0;
}

// The output leaves slot g; with keepWayBack it stays pending there (its bit kept) until the slot is
// freed. Ungrouped outputs keep their own index in g_nLinkGroup.
void COutRoute_Dlg::LeaveGroup(int slot, BOOL keepWayBack) {
  const int i = m_nIndex;
  SetLinkGroupKey(i, i);
  const BOOL freed = ExitSlot(slot);
  if (!keepWayBack) StripGroupTables().m_dwGroupMask[slot] &= ~(1 << i);
  SetPending(i, keepWayBack != FALSE);
  if (keepWayBack) StripGroupTables().m_OutPrevGroup[i].second = slot;
  g_bOutputEdited[i] = 0;
  g_nFlag[FLAG_GROUP_FOUNDED] = 0;
  if (freed) ReleasePendingOf(slot);
  if (keepWayBack && !AnySlotUsed())
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) SetPending(j, false);
}

// Title buttons after leaving: the selected output's leave switches the others off, any other
// output's leave switches its own off.
void COutRoute_Dlg::SetTitlesOnLeave() {
  for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
    COutRoute_Dlg* strip = ViewStrip(j);
    if (!strip) continue;
    if (m_nIndex == g_nCurOutput ? j != m_nIndex : j == m_nIndex) strip->m_btnTitle.SetOn(FALSE);
  }
}

// A new group needs a free slot: with all eight in use the output stays where it is and FALSE is
// returned.
BOOL COutRoute_Dlg::FoundGroup(BOOL select) {
  const int i = m_nIndex;
  const int slot = StripGroupTables().FindFreeSlot();
  if (slot < 0) return FALSE;
  if (IsPending(i)) StripGroupTables().m_dwGroupMask[RecordedSlot(i)] &= ~(1 << i);
  ShowSlotBitmap(slot);
  SetLinkGroupKey(i, STRIP_GROUP_BASE + slot);
  if (select) {
    for (int j = 0; j < OUTPUT_CHANNELS; ++j)
      if (COutRoute_Dlg* strip = ViewStrip(j)) strip->m_btnTitle.SetOn(j == i);
    if (s_pHost) s_pHost->SelectOutput(i);
  }
  g_nFlag[FLAG_GROUP_FOUNDED] = 1;
  g_nLastGroupFounder = i;
  EnterSlot(i, slot);
  return TRUE;
}

void COutRoute_Dlg::JoinGroupOf(int source) {
  const int i = m_nIndex;
  SetLinkGroupKey(i, g_nLinkGroup[source]);
  CopyInsideSwitchOff(source);
  const int slot = StripGroupSlot(i) >= 0 ? StripGroupSlot(i) : RecordedSlot(source);
  ShowSlotBitmap(slot);
  EnterSlot(i, slot);
}

// A pending output not edited since it left goes back into its slot and takes the settings of the
// lowest member that is not pending; with no such member it keeps its own settings.
BOOL COutRoute_Dlg::Rejoin() {
  const int i = m_nIndex;
  if (!IsPending(i) || g_bOutputEdited[i]) return FALSE;
  const int slot = RecordedSlot(i);
  SetLinkGroupKey(i, STRIP_GROUP_BASE + slot);
  for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
    if (j == i || !(StripGroupTables().m_dwGroupMask[slot] & (1 << j)) || IsPending(j)) continue;
    CopyInsideSwitchOff(j);
    break;
  }
  ShowSlotBitmap(slot);
  BOOL anyOn = FALSE;
  ForEachGroupMember(i, [this, &anyOn](int j) {
    if (COutRoute_Dlg* strip = ViewStrip(j); strip && strip->m_btnTitle.IsOn()) anyOn = TRUE;
  });
  if (anyOn)
    ForEachGroupMember(i, [this](int j) {
      if (COutRoute_Dlg* strip = ViewStrip(j)) strip->m_btnTitle.SetOn(TRUE);
    });
  EnterSlot(i, slot);
  return TRUE;
}

// Output i takes output j's bands, crossover, gain and EQ mode in the model first; values of both
// beyond their fields are asked about before anything is sent, so the processor gets both as the
// pages show them. The blocks go while j's link group is switched off (j's own when j was brought
// into range); output i, joining from outside that group, is switched off with it, so the processor
// never plays it half copied. Off, blocks and on are one hold of the frame lock: the worker never
// sends between them.
void COutRoute_Dlg::CopyInsideSwitchOff(int source) {
  if (!s_pHost) return;
  const std::vector<int> broughtSources = s_pHost->CopyOutputChecked(source, m_nIndex);
  {
    CSingleLock lock(&g_csSend, TRUE);
    const bool targetApart = !(s_pHost->GetLinkMask(source) & (1 << m_nIndex));
    s_pHost->SwitchGroupForCopy(source, TRUE);
    if (targetApart) s_pHost->SwitchGroupForCopy(m_nIndex, TRUE);
    for (int brought : broughtSources) s_pHost->QueueOutputBlock(brought);
    s_pHost->QueueOutputBlock(m_nIndex);
    if (targetApart) s_pHost->SwitchGroupForCopy(m_nIndex, FALSE);
    s_pHost->SwitchGroupForCopy(source, FALSE);
  }
  s_pHost->SyncGroupStrips(source, g_nLinkGroup[m_nIndex]);
  g_bLRLinked = 1;
  s_pHost->RedrawGraph();
}

void COutRoute_Dlg::ShowSlotBitmap(int slot) {
  m_btnLinkGroup.SetOnBitmaps(static_cast<UINT>(g_nLanguage ? m_nGroupBmpZh[slot] : m_nGroupBmpEn[slot]));
}

// The group number goes into the last byte of the limiter piece in the live image and the piece is
// marked, so the change scheduler sends it. The link worker writes that image too, so both happen
// under its lock.
void COutRoute_Dlg::WriteGroupToImage(BOOL buttonOn) {
  {
    CSingleLock lock(&g_csSend, TRUE);
    g_CurImage.Output[m_nIndex].by[OUT_LINK_GROUP] = static_cast<BYTE>(StripGroupNumber(m_nIndex));
    if (m_pOutData) m_pOutData->SetLimiterChanged(1);
  }
  m_btnLinkGroup.SetOn(buttonOn);
}

void COutRoute_Dlg::OpenLinkGroupDialog(int newGroup) {
  CJoDeSet_Dlg dlg;
  dlg.m_pOutPage = s_pHost;
  dlg.m_bNewGroup = newGroup;
  dlg.m_nCallOutput = m_nIndex;
  dlg.DoModal();
}

void COutRoute_Dlg::OnNewLinkGroup() { OpenLinkGroupDialog(1); }
void COutRoute_Dlg::OnJoinLinkGroup() { OpenLinkGroupDialog(0); }

// Title buttons of the old mask's outputs other than keep go off.
void COutRoute_Dlg::SetTitleOff(const int oldMask) {
  for (int j = 0; j < OUTPUT_CHANNELS; ++j)
    if ((oldMask & (1 << j)) && j != g_nCurOutput)
      if (COutRoute_Dlg* strip = ViewStrip(j)) strip->m_btnTitle.SetOn(FALSE);
}

void COutRoute_Dlg::OnLeaveLinkGroup() {
  const int i = m_nIndex;
  const int oldMask = m_nLinkMask;
  auto maskOf = [i, oldMask](int j) { return j == i ? 1 << i : oldMask & ~(1 << i); };
  LinkGroupKeys keys = CurrentLinkGroupKeys();
  for (int j = 0; j < OUTPUT_CHANNELS; ++j)
    if (oldMask & (1 << j)) keys[j] = LinkGroupKeyOfMask(j, maskOf(j));
  SetLinkGroupKeys(keys);
  for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
    if (!(oldMask & (1 << j))) continue;
    const int mask = maskOf(j);
    if (s_pHost) {
      s_pHost->SetLinkMask(j, mask);
      s_pHost->RefreshGroupStrips(j, mask);
    }
  }
  if (i == g_nCurOutput) SetTitleOff(oldMask);
  else m_btnTitle.SetOn(FALSE);
}

void COutRoute_Dlg::OnDissolveLinkGroup() {
  const int oldMask = m_nLinkMask;
  LinkGroupKeys keys = CurrentLinkGroupKeys();
  for (int j = 0; j < OUTPUT_CHANNELS; ++j)
    if (oldMask & (1 << j)) keys[j] = j;
  SetLinkGroupKeys(keys);
  for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
    if (!(oldMask & (1 << j))) continue;
    if (s_pHost) {
      s_pHost->SetLinkMask(j, 1 << j);
      s_pHost->RefreshGroupStrips(j, 1 << j);
    }
  }
  SetTitleOff(oldMask);
}
