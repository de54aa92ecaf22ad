// The main view's channel operations: output selection and the highlight of its link group, level,
// on/off and polarity, a speaker-role change, the strips' source toggles, the equaliser resets, the
// whole-channel copies, the change notice after a refused value, and the pages and strips following a
// loaded set.
#include "app/NarvelView.h"

#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/Music_InData.h"
#include "model/SpeakerRole.h"
#include "controls/NumSpin.h"
#include "pages/MixInPutCom.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"

namespace {

constexpr int kInputLowBands = 15;

bool IsOutput(int n) { return n >= 0 && n < OUTPUT_CHANNELS; }

// Two different outputs of the model, or false.
bool OutputPair(CKTV_Data* model, int from, int to, CKTV_OutData*& a, CKTV_OutData*& b) {
  a = model && IsOutput(from) ? model->GetOutput(from) : nullptr;
  b = model && IsOutput(to) ? model->GetOutput(to) : nullptr;
  return a && b && a != b;
}

}  // namespace

// The output page and the strips while their windows exist.
COutputDlg* CNarvelView::OutputPage() { return m_pageOutput.GetSafeHwnd() ? &m_pageOutput : nullptr; }

void CNarvelView::SetStripLook(int output, BOOL selected) {
  if (COutRoute_Dlg* strip = GetViewStrip(output)) {
    strip->SetSelected(selected);
    strip->SetActiveLook(selected);
  }
}

LRESULT CNarvelView::OnSelectOutput(WPARAM wParam, LPARAM) {
  SelectOutput(static_cast<int>(wParam));
  return 0;
}

// Every way of selecting an output ends here (strips, speaker-position buttons, the mix page, the
// check after a preset load), so the strips, the output page and the mix page always show one output.
void CNarvelView::SelectOutput(int n) {
  if (!IsOutput(n) || n == g_nCurOutput) return;
  const int old = g_nCurOutput;
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) SetStripLook(i, FALSE);
  ForEachMixPanel(&CRouteMixCom::Deactivate);
  if (m_pageMix.GetSafeHwnd()) m_pageMix.Invalidate();
  COutputDlg* page = OutputPage();
  if (page) page->SetSpeakerButtonOn(GetSlotRole(old), FALSE);
  UnhighlightGroup(old);
  g_nCurOutput = n;
  SetStripLook(n, TRUE);
  ForEachGroupMate(n, [&](int i) { SetStripLook(i, TRUE); });
  ForEachMixPanel(&CRouteMixCom::Activate);
  if (page) page->SetSpeakerButtonOn(GetSlotRole(n), TRUE);
  HighlightGroup(n);
  LoadSelectedOutputPages();
  InvalidateRect(&m_rcArea[4], FALSE);
}

// The output page and the mix page load the selected output as one load: a refused value asks once.
void CNarvelView::LoadSelectedOutputPages() {
  CSpinLoadScope load;
  if (COutputDlg* page = OutputPage()) {
    page->LoadChannel();
    page->Invalidate();
  }
  if (m_pageMix.GetSafeHwnd()) {
    m_pageMix.LoadFromImage();
    m_pageMix.Invalidate();
  }
}

void CNarvelView::ForEachMixPanel(void (CRouteMixCom::*call)()) {
  for (CRouteMixCom& panel : m_pageMix.m_RouteMix) (panel.*call)();
}

void CNarvelView::HighlightGroup(int n) {
  if (!IsOutput(n)) return;
  ForEachGroupMate(n, [&](int i) {
    SetStripLook(i, TRUE);
    RedrawGraph();
    if (COutputDlg* page = OutputPage()) page->SetSpeakerButtonOn(GetSlotRole(i), TRUE);
  });
}

// The old group's other strips lose their states and its speaker-position buttons go off.
void CNarvelView::UnhighlightGroup(int n) {
  if (!IsOutput(n)) return;
  if (COutputDlg* page = OutputPage()) page->DeselectGroupOf(n);
}

LRESULT CNarvelView::OnOutputOnOff(WPARAM wParam, LPARAM lParam) {
  if (COutputDlg* page = OutputPage(); page && IsOutput(static_cast<int>(wParam)))
    page->SetOutputOn(static_cast<int>(wParam), static_cast<int>(lParam));
  return 0;
}

LRESULT CNarvelView::OnOutputPolarity(WPARAM wParam, LPARAM lParam) {
  if (COutputDlg* page = OutputPage(); page && IsOutput(static_cast<int>(wParam)))
    page->SetOutputPolarity(static_cast<int>(wParam), static_cast<int>(lParam));
  return 0;
}

// A changed level switches the output on and goes to the whole group, whatever level the group had;
// the same level again changes nothing.
LRESULT CNarvelView::OnOutputLevel(WPARAM wParam, LPARAM lParam) {
  const int n = static_cast<int>(wParam);
  const int level = static_cast<int>(lParam);
  CKTV_OutData* out = IsOutput(n) && m_pKtvData ? m_pKtvData->GetOutput(n) : nullptr;
  if (!out || out->GetGain() == level) return 0;
  out->SetGain(level);
  out->SetOn(TRUE);
  if (COutputDlg* page = OutputPage(); page && page->GetMuteButton().IsOn())
    page->GetMuteButton().SetOn(FALSE);
  ForEachGroupMate(n, [&](int i) {
    if (CKTV_OutData* other = m_pKtvData->GetOutput(i)) other->SetGain(level);
  });
  return 0;
}

LRESULT CNarvelView::OnSpeakerTypeChanged(WPARAM wParam, LPARAM lParam) {
  const int n = static_cast<int>(wParam);
  const int role = static_cast<int>(lParam);
  if (!IsOutput(n) || !IsValidSpeakerRole(role)) return 0;
  g_nFlag[FLAG_ROLES_CHANGED] = role == SPK_NONE ? 1 : 0;
  GiveOutputRole(n, role);
  StoreSpeakerRole(n, static_cast<BYTE>(role));
  SendOutputSetup(n, 0);
  if (COutputDlg* page = OutputPage(); page && n == g_nCurOutput) page->LoadCrossover();
  RedrawGraph();
  SetDefaultMix(n, role);
  return 0;
}

// Release, role byte, claim: the role table, the page's position buttons and the strip's text follow.
// The caller stores the role into items 6 and 7 (StoreSpeakerRole), a map of several roles in one hold.
void CNarvelView::GiveOutputRole(int n, int role) {
  COutputDlg* page = OutputPage();
  const int old = g_SpkRole.byOutRole[n];
  ReleaseSpeakerRole(old, n);
  if (page) page->HideSpeakerButton(old);
  g_SpkRole.byOutRole[n] = static_cast<BYTE>(role);
  if (page) page->ShowSpeakerButton(role, n == g_nCurOutput, n);
  ClaimSpeakerRole(role, n);
  if (COutRoute_Dlg* strip = GetViewStrip(n)) strip->UpdateSpeakerTypeText();
}

LRESULT CNarvelView::OnMixSpeakerType(WPARAM wParam, LPARAM lParam) {
  if (IsOutput(static_cast<int>(wParam))) SetDefaultMix(static_cast<int>(wParam), static_cast<int>(lParam));
  return 0;
}

LRESULT CNarvelView::OnMixToggleSet(WPARAM wParam, LPARAM lParam) {
  const int output = MixToggleOutput(wParam);
  const int source = MixToggleSource(wParam);
  if (!IsOutput(output) || source < 1 || source > MIX_SOURCES) return 0;
  if (COutRoute_Dlg* strip = GetViewStrip(output)) strip->SetSourceToggle(source, lParam != 0);
  return 0;
}

void CNarvelView::SetStripsDelayUnit(WPARAM, LPARAM unit) {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    if (COutRoute_Dlg* strip = GetViewStrip(i)) strip->SetDelayUnit(static_cast<int>(unit));
}

// Built and appended under the frame lock: the worker builds its frames in the same buffers.
void CNarvelView::SendChangeNotice() {
  if (!m_link.IsConnected()) return;
  CSingleLock lock(&g_csSend, TRUE);
  m_link.Command().Enqueue(BuildSystemPacket(ITEM_CHANGE_NOTICE, 0));
}

void CNarvelView::ResetOutputEq() { ResetSelectedOutputEq(); }

void CNarvelView::ResetSelectedOutputEq() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    const BOOL bracket = m_link.IsConnected();
    if (bracket) MuteForTransfer(FALSE);
    ResetOutputEqBands(g_nCurOutput);
    ForEachGroupMate(g_nCurOutput, [&](int i) { ResetOutputEqBands(i); });
    if (bracket) MuteForTransfer(TRUE);
  }
  if (COutputDlg* page = OutputPage()) page->LoadEq();
}

void CNarvelView::ResetOutputEqBands(int output) {
  CKTV_OutData* out = m_pKtvData ? m_pKtvData->GetOutput(output) : nullptr;
  if (!out) return;
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < EQ_BANDS; ++i) out->GetBand(i)->ResetBand(g_nIsoFreq31[i]);
  if (m_link.IsConnected()) m_link.Command().Enqueue(out->PackAllAndBuildBlock(0));
}

// The input page's reset: the first fifteen bands on the fifteen-band grid, the rest on the ISO centres
// from 630 Hz.
void CNarvelView::ResetInputEq(int input) {
  CMusic_InData* in = m_pKtvData ? m_pKtvData->GetInput(input) : nullptr;
  if (!in) return;
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < EQ_BANDS; ++i) in->GetBand(i)->ResetBand(i < kInputLowBands ? g_nFreq15[i] : g_nIsoFreq31[i]);
  if (!m_link.IsConnected()) return;
  MuteForTransfer(FALSE);
  m_link.Command().Enqueue(in->PackAllAndBuildBlock(0));
  MuteForTransfer(TRUE);
}

void CNarvelView::CopyOutputChannel(int from, int to) {
  for (int source : CopyOutputChecked(from, to)) QueueOutputBlock(source);
  QueueOutputBlock(to);
}

// Source and copy are checked before anything of them is sent: the processor gets what the pages show.
std::vector<int> CNarvelView::CopyOutputChecked(int from, int to) {
  CKTV_OutData *a, *b;
  if (!OutputPair(m_pKtvData, from, to, a, b)) return {};
  b->CopyEqFrom(*a);
  std::vector<int> broughtSources = BringOutputsIntoRange({from}, {to});
  if (COutputDlg* page = OutputPage(); page && to == g_nCurOutput) page->LoadChannel();
  return broughtSources;
}

void CNarvelView::QueueOutputBlock(int ch) {
  CKTV_OutData* out = m_pKtvData ? m_pKtvData->GetOutput(ch) : nullptr;
  CSingleLock lock(&g_csSend, TRUE);
  if (out && m_link.IsConnected()) m_link.Command().Enqueue(out->PackAllAndBuildBlock(0));
}

// The values first, a tweeter's crossover repaired: the processor never hears the copy with a high-pass
// the tweeter must not get.
CKTV_OutData* CNarvelView::CopyOutputValues(int from, int to) {
  CKTV_OutData *a, *b;
  if (!OutputPair(m_pKtvData, from, to, a, b)) return nullptr;
  CSingleLock lock(&g_csSend, TRUE);
  b->CopyEqFrom(*a);
  if (IsTweeterRole(GetSlotRole(to))) {
    XOVER_RECORD xover = b->GetCrossoverRecord();
    RepairTweeterCrossover(xover);
    b->LoadCrossoverPiece(xover.by);
  }
  b->PackAll();
  return b;
}

// b's block goes once, inside the mute bracket; copy and block are one hold of the frame lock.
void CNarvelView::CopyOutputAndFixCrossover(int from, int to) {
  CSingleLock lock(&g_csSend, TRUE);
  if (CopyOutputValues(from, to)) SendCopiesMuted({to});
}

// Pages and strips follow the model just loaded, every output back in its own group, and the speaker
// roles are taken from the image's role bytes (duplicates dropped and sent); the strips are unlocked
// again.
void CNarvelView::FollowLoadedSet() {
  RefreshPages();
  ResetLinkState();
  ApplySpeakerTypesFromImage(FALSE);
}

void CNarvelView::CheckLockAfterLoad() {
  if (COutputDlg* page = OutputPage()) page->CheckLockAfterLoad();
}
