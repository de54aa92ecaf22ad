// The output page's speaker-position buttons, the application of link groups and the other small
// operations the view calls on the page (checks after a preset load, left/right link pairs).
#include "pages/OutputDlg.h"

#include "dialogs/MessageBox.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/SpeakerRole.h"
#include "platform/gui/Resources.h"
#include "res/Resource.h"

#include <algorithm>

namespace {

constexpr int kLastRole = SPK_ROLE_COUNT - 1;
// Button id of each speaker role 1..24 (index 0: no role).
constexpr int kRoleButtonIds[kLastRole + 1] = {0,    4605, 4604, 4603, 4606, 4607, 4608, 4611, 4610,
                                                       4609, 4612, 4613, 4614, 4616, 4615, 4619, 4618, 4617,
                                                       4620, 4601, 4600, 4602, 4621, 4622, 4623};
// Places of the centre buttons in m_rcCentreHome.
enum { CENTRE_SINGLE = 0, CENTRE_TWEETER = 1, CENTRE_WOOFER = 2 };

COutRoute_Dlg* ViewStrip(int output) {
  IOutStripHost* host = COutRoute_Dlg::GetHost();
  return host ? host->GetViewStrip(output) : nullptr;
}

}  // namespace

CBtnPng* COutputDlg::RoleButton(int nRole) {
  if (nRole < 1 || nRole > kLastRole) return nullptr;
  return SpeakerButton(kRoleButtonIds[nRole]);
}

void COutputDlg::MoveToCentreHome(CBtnPng& button, int nHome) { button.MoveWindow(&m_rcCentreHome[nHome]); }

void COutputDlg::UpdateSpeakerButtons() {
  for (CBtnPng& button : m_btnSpeaker) {
    button.SetOn(FALSE);
    button.ShowWindow(SW_HIDE);
  }
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    const int role = GetSlotRole(i);
    if (role) ShowSpeakerButton(role, i == g_nCurOutput, i);
  }
}

void COutputDlg::ShowSpeakerButton(int nRole, BOOL bOn, int nOutput) {
  CBtnPng* button = RoleButton(nRole);
  if (!button) return;
  button->SetOn(bOn);
  button->SetUserData(nOutput);
  if (nRole <= SPK_C_FULL) button->LinkButtons(nullptr, nullptr);
  if (nRole == SPK_C_TWEETER) {
    CBtnPng* woofer = RoleButton(SPK_C_WOOFER);
    if (woofer->IsWindowVisible()) {
      MoveToCentreHome(*woofer, CENTRE_WOOFER);
      MoveToCentreHome(*button, CENTRE_TWEETER);
    } else {
      MoveToCentreHome(*button, CENTRE_SINGLE);
    }
  } else if (nRole == SPK_C_WOOFER) {
    CBtnPng* tweeter = RoleButton(SPK_C_TWEETER);
    if (tweeter->IsWindowVisible()) {
      MoveToCentreHome(*button, CENTRE_WOOFER);
      MoveToCentreHome(*tweeter, CENTRE_TWEETER);
    }
  }
  button->ShowWindow(SW_SHOW);
}

void COutputDlg::HideSpeakerButton(int nRole) {
  CBtnPng* button = RoleButton(nRole);
  if (!button) return;
  button->ShowWindow(SW_HIDE);
  CBtnPng* tweeter = RoleButton(SPK_C_TWEETER);
  if (nRole == SPK_C_WOOFER && tweeter->IsWindowVisible()) MoveToCentreHome(*tweeter, CENTRE_SINGLE);
}

// A role's name as the menu writes it ("FL-M && T") reads "FL-M & T" in a tip.
void COutputDlg::SetSpeakerTips() {
  if (!m_tipSpeakers.m_hWnd) return;
  for (int role = 1; role <= kLastRole; ++role) {
    CBtnPng* button = RoleButton(role);
    CString name = AfxLoadString((g_nLanguage ? IDS_ROLE_ZH_BASE : IDS_ROLE_EN_BASE) + static_cast<UINT>(role));
    name.Replace("&&", "&");
    m_tipSpeakers.DelTool(button);
    m_tipSpeakers.AddTool(button, name);
  }
}

void COutputDlg::SetSpeakerButtonOn(int nRole, BOOL bOn) {
  if (CBtnPng* button = RoleButton(nRole)) button->SetOn(bOn);
}

void COutputDlg::SetSpeakerButtonVisible(int nRole, BOOL bShow) {
  CBtnPng* button = RoleButton(nRole);
  if (!button) return;
  if (bShow) button->ShowWindow(SW_SHOW);
  else HideSpeakerButton(nRole);
}

// The button's output becomes the selected one through the view, so every page and strip follows.
void COutputDlg::OnSpeakerButton(UINT nId) {
  CBtnPng* button = SpeakerButton(static_cast<int>(nId));
  if (!button) return;
  const int target = button->GetUserData();
  if (target < 0 || target >= OUTPUT_CHANNELS) return;
  if (button->IsOn() && target == g_nCurOutput) return;
  if (m_pView) m_pView->SelectOutput(target);
}

void COutputDlg::DeselectGroupOf(int nOutput) {
  ForEachGroupMate(nOutput, [this](int i) {
    if (COutRoute_Dlg* strip = ViewStrip(i)) strip->SetStatesAC(0);
    m_graph.Redraw(-1);
    SetSpeakerButtonOn(GetSlotRole(i), FALSE);
  });
}

void COutputDlg::SelectGroupOf(int nOutput) {
  ForEachGroupMate(nOutput, [this](int i) {
    if (COutRoute_Dlg* strip = ViewStrip(i)) {
      strip->SetSelected(TRUE);
      strip->SetActiveLook(TRUE);
    }
    m_graph.Redraw(-1);
    SetSpeakerButtonOn(GetSlotRole(i), TRUE);
  });
}

BOOL COutputDlg::IsOutputLinked(int nOutput) const {
  if (nOutput < 0 || nOutput >= 8) return FALSE;
  return (GetLinkMask(nOutput) & ~(1 << nOutput)) != 0;
}

void COutputDlg::ShowGroupMarks(BOOL bShow) {
  const BOOL show = bShow && HasGroupMate(g_nCurOutput);
  for (int id = IDC_OUT_UNBOUND_FIRST; id < IDC_OUT_UNBOUND_FIRST + 3; ++id)
    if (CWnd* mark = GetDlgItem(id)) mark->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void COutputDlg::SetOutputRole(int nOutput, int nRole) {
  if (nOutput < 0 || nOutput >= 8 || nRole < 0 || nRole > kLastRole) return;
  ReleaseSpeakerRole(GetSlotRole(nOutput), nOutput);
  g_SpkRole.byOutRole[nOutput] = static_cast<BYTE>(nRole);
  ClaimSpeakerRole(nRole, nOutput);
  StoreSpeakerRole(nOutput, static_cast<BYTE>(nRole));
  if (m_pView) m_pView->SendOutputSetup(nOutput, 0);
  if (nOutput == g_nCurOutput) LoadCrossover();
  UpdateDelayEditsReadOnly();
  m_graph.Redraw(-1);
}

int COutputDlg::ShowMessage(LPCSTR text, LPCSTR caption, UINT type) {
  CMessageBox box(text, type, caption, 0);
  return static_cast<int>(box.DoModal());
}

// Link groups ---------------------------------------------------------------------------------------

LRESULT COutputDlg::OnLinkGroupsChanged(WPARAM wParam, LPARAM) {
  const int source = static_cast<int>(wParam);
  if (source < 0 || source >= 8) return 0;
  LinkGroupKeys keys;
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) keys[i] = LinkGroupKeyOfMask(i, GetLinkMask(i));
  SetLinkGroupKeys(keys);
  const int mask = GetLinkMask(source);
  const std::vector<int> blocks = CopyOutputToGroup(source);
  CSingleLock lock(&g_csSend, TRUE);
  SwitchGroupForCopy(source, TRUE);
  for (int i : blocks) QueueOutputBlock(i);
  SwitchGroupForCopy(source, FALSE);
  RefreshGroupStrips(source, mask);
  return 0;
}

void COutputDlg::SwitchGroupForCopy(int nOutput, BOOL bOff) {
  if (!g_bSendLive || !m_pData || nOutput < 0 || nOutput >= 8) return;
  const int mask = GetLinkMask(nOutput);
  for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
    if (!(mask & (1 << j))) continue;
    CKTV_OutData* out = m_pData->GetOutput(j);
    if (bOff) m_nSavedOn[j] = out->IsOn();
    out->SetOn(bOff ? 0 : m_nSavedOn[j]);
    out->SetLevelChanged(0);
    if (m_pView) m_pView->QueueFrame(out->PackLevelPiece(TRUE));
  }
}

// The copies are made in the model and checked together with their source (one question at most)
// before any of them is queued, so the processor gets the whole group as the page shows it. The
// outputs whose blocks must go: the copies, after the source when it was brought into range.
std::vector<int> COutputDlg::CopyOutputToGroup(int nOutput) {
  std::vector<int> copies;
  if (!m_pData) return copies;
  ForEachGroupMate(nOutput, [this, nOutput, &copies](int i) {
    m_pData->GetOutput(i)->CopyEqFrom(*m_pData->GetOutput(nOutput));
    copies.push_back(i);
    g_bLRLinked = 1;
  });
  if (!m_pView || copies.empty()) return copies;
  std::vector<int> blocks = m_pView->BringOutputsIntoRange({nOutput}, copies);
  blocks.insert(blocks.end(), copies.begin(), copies.end());
  return blocks;
}

// Output `to` takes the bands, crossover, level with mute and EQ mode of output `from`, checked
// before anything is sent; while a link is open its whole block is queued. A paste links nothing:
// only the copy is checked and sent.
void COutputDlg::CopyOutputChannel(int nFrom, int nTo) {
  if (!m_pData) return;
  m_pData->GetOutput(nTo)->CopyEqFrom(*m_pData->GetOutput(nFrom));
  if (m_pView) m_pView->BringOutputsIntoRange({}, {nTo});
  QueueOutputBlock(nTo);
}

void COutputDlg::QueueOutputBlock(int nOutput) {
  if (!m_pData || !m_pView || !m_pView->IsConnected()) return;
  CSingleLock lock(&g_csSend, TRUE);
  m_pData->GetOutput(nOutput)->PackAll();
  m_pView->QueueFrame(BuildBlockPacket(0, BLOCK_OUTPUT, nOutput, TRUE, TRUE));
}

void COutputDlg::RefreshGroupStrips(int nOutput, int nMask) {
  BOOL on = FALSE;
  for (int j = 0; j < OUTPUT_CHANNELS; ++j)
    if ((nMask & (1 << j)) && m_routeStrips[j].m_btnTitle.IsOn()) on = TRUE;
  const CKTV_OutData* source = m_pData ? m_pData->GetOutput(nOutput) : nullptr;
  for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
    if (!(nMask & (1 << j))) continue;
    COutRoute_Dlg& strip = m_routeStrips[j];
    strip.m_btnTitle.SetOn(on);
    if (j == nOutput || !source) continue;
    strip.SetGain(source->GetGain());
    strip.SetDelay(source->GetDelay());
    strip.SetOutputOn(source->IsOn());
    strip.SetPolarity(source->GetPolarity());
    for (int k = 1; k <= 6; ++k) strip.SetSourceToggle(k, (source->GetMixLevel(k - 1) & 0xFF) != 0);
  }
}

LRESULT COutputDlg::OnCopyOutput(WPARAM wParam, LPARAM lParam) {
  const int from = static_cast<int>(wParam), to = static_cast<int>(lParam);
  if (from < 0 || from >= 8 || to < 0 || to >= 8) return 0;
  CopyOutputChannel(from, to);
  LoadChannel();
  return 0;
}

// Hidden crossover lists -----------------------------------------------------------------------------

void COutputDlg::OnHpfListSelect() {
  const int index = m_lstFreqA.GetCurSel();
  if (index < 0 || index >= OUT_BANDS) return;
  int freq = g_nIsoFreq31[index];
  if (IsTweeterRole(GetSlotRole(g_nCurOutput)) && freq < 20) freq = 20;
  CFilter* high = CurOut()->GetHighPass();
  if (freq != high->GetFreq()) {
    freq = std::min(freq, CurOut()->GetLowPass()->GetFreq());
    m_nHpfFreq = freq;
    high->SetFreq(freq, TRUE);
    UpdateGeqThumbs();
    CopyHpfFreqToGroup();
  }
  m_graph.Redraw(POINT_HIGH_PASS);
  HighlightBandLabel(-1, FALSE);
  g_bOutputEdited[g_nCurOutput] = 1;
}

void COutputDlg::OnLpfListSelect() {}

// Calls of the view ----------------------------------------------------------------------------------

void COutputDlg::CheckLockAfterLoad() {
  if (!g_bStripsLocked) return;
  if (!AnyOutputHasRole()) {
    g_bStripsLocked = 0;
    m_dlgDelay.m_btnLock.SetOn(FALSE);
    return;
  }
  if (GetSlotRole(g_nCurOutput)) return;
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    if (!GetSlotRole(i)) continue;
    if (m_pView) m_pView->SelectOutput(i);
    return;
  }
}

void COutputDlg::SyncLinkedPairs(int nDirection) {
  if ((nDirection != 0 && nDirection != 1) || !m_pData) return;
  for (const ROLE_PAIR& pair : g_RolePairOrdered) {
    if (!pair.bUsed) continue;
    const int source = nDirection == 0 ? pair.nChA : pair.nChB;
    if (source < 0 || source >= 8) continue;
    // What the other output should take from the source is not settled; the source is only read.
    (void)m_pData->GetOutput(source)->IsOn();
  }
}
