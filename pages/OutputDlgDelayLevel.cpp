// The output page's delay, level, polarity and on/off, the delay unit, and the two hidden fields
// kept in the limiter's attack and release.
#include "pages/OutputDlg.h"

#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"

#include <algorithm>

namespace {

// The speaker group of a role: its link state and member list; false for a role of no group.
bool SpeakerGroupOf(int role, int& link, const int*& members) {
  CSpeakerGroups& g = g_SpkGroups;
  // The front roles are matched as contiguous ranges of role values from tweeter to MW, so they
  // depend on the order of the role constants. The comma operator sets both outputs in one
  // statement.
  if (role >= SPK_FL_TWEETER && role <= SPK_FL_MW) link = g.m_nFrontLeftLink, members = g.m_nFrontLeftMembers;
  else if (role >= SPK_FR_TWEETER && role <= SPK_FR_MW) link = g.m_nFrontRightLink, members = g.m_nFrontRightMembers;
  else if (role == SPK_RL_TWEETER || role == SPK_RL_WOOFER) link = g.m_nRearLeftLink, members = g.m_nRearLeftMembers;
  else if (role == SPK_RR_TWEETER || role == SPK_RR_WOOFER) link = g.m_nRearRightLink, members = g.m_nRearRightMembers;
  else if (role == SPK_C_TWEETER || role == SPK_C_WOOFER) link = g.m_nCentreLink, members = g.m_nCentreMembers;
  else if (role == SPK_L_SUB || role == SPK_R_SUB) link = g.m_nSubLink, members = g.m_nSubMembers;
  else return false;
  return true;
}

}  // namespace

void COutputDlg::OnGroupDelayEdit() { ApplyGroupDelay(m_editDelay.GetValue(), TRUE); }

void COutputDlg::OnGroupDelaySpin() { ApplyGroupDelay(m_spinDelay.GetPos(), FALSE); }

// The selected output takes the delay; every other member of its link group moves by the same
// difference, each kept within 0..960.
void COutputDlg::ApplyGroupDelay(int nValue, BOOL bFromEdit) {
  CKTV_OutData* out = CurOut();
  const int old = out->GetDelay();
  // An unchanged value returns before any Accept. Only a value typed into the edit is pushed into
  // the spin, because a spin value is already there.
  if (nValue == old) return;
  if (bFromEdit && !Accept(m_spinDelay, nValue)) return;
  m_nDelay = nValue;
  out->SetDelay(nValue);
  // Group members move by the selected output's change, not to its value. For example, a change
  // from 100 to 150 adds 50 to each member, and a member at 930 reaches 980 but is clamped to
  // RANGE_OUT_DELAY.max.
  const int difference = nValue - old;
  for (CKTV_OutData* o : GroupMembers()) o->SetDelay(std::clamp(o->GetDelay() + difference, RANGE_OUT_DELAY.min, RANGE_OUT_DELAY.max));
}

void COutputDlg::SetDelayDisplayType(int nType) {
  // Unit indexes 0 to 2 are added to NUM_TYPE_DELAY_MS, and any other index is ignored.
  if (nType >= 0 && nType <= 2) m_editDelay.SetType(NUM_TYPE_DELAY_MS + nType, "");
}

// Only the three units (ms, cm, inch) are taken: the stored unit indexes the list at every load.
void COutputDlg::OnDelayUnitSelect() {
  const int index = m_lstDelayUnit.GetCurSel();
  if (index < 0 || index > 2) return;
  SetDelayDisplayType(index);
  g_nDelayUnit = index;
}

LRESULT COutputDlg::OnDelayUnitChanged(WPARAM, LPARAM lParam) {
  // The unit in the message is 1-based: lParam 2 selects display type index 1. Values outside 1 to
  // 3 change nothing.
  if (lParam >= 1 && lParam <= 3) SetDelayDisplayType(static_cast<int>(lParam) - 1);
  return 0;
}

void COutputDlg::OnOutputLevel() {
  // The spin value is mirrored to the slider, and the view receives the output index in wParam and
  // the level in lParam.
  m_nLevel = m_spinLevel.GetPos();
  m_sliderLevel.SetPos(m_nLevel);
  m_spinLevel.SetPos(m_nLevel);
  if (m_pView) m_pView->PostToView(WM_OUTPUT_LEVEL, static_cast<WPARAM>(g_nCurOutput), m_nLevel);
  MarkEdited();
}

void COutputDlg::ApplyLevelSlider(BOOL) {
  m_nLevel = m_sliderLevel.GetPos();
  // The slider value goes through the spin's Accept first. A refusal leaves the focus, the view
  // and the edited mark untouched.
  if (!Accept(m_spinLevel, m_nLevel)) return;
  m_editLevel.SetFocus();
  if (m_pView) m_pView->PostToView(WM_OUTPUT_LEVEL, static_cast<WPARAM>(g_nCurOutput), m_nLevel);
  MarkEdited();
}

void COutputDlg::OnLevelSpin() {
  const int level = m_spinLevel2.GetPos();
  CKTV_OutData* out = CurOut();
  // Only a changed gain is written, and writing it switches an output that was off back on.
  if (level == out->GetGain()) return;
  out->SetGain(level);
  if (!out->IsOn()) out->SetOn(1);
  m_sliderLevel2.SetValue(level);
}

void COutputDlg::ApplyLevel2Slider(BOOL bMoved) {
  const int level = m_sliderLevel2.GetValue();
  CKTV_OutData* out = CurOut();
  if (level == out->GetGain()) return;
  // The model takes the gain before the spin's Accept. A refusal returns after that, skipping the
  // switch-on, the focus and the edited mark.
  out->SetGain(level);
  if (!Accept(m_spinLevel2, level)) return;
  if (!out->IsOn()) out->SetOn(1);
  if (bMoved) m_editLevel2.SetFocus();
  MarkEdited();
}

void COutputDlg::OnOutputOnOff() {
  const BOOL was = m_btnMute.IsOn();
  m_btnMute.SetOn(!was);
  // The view gets the state from before the toggle: 1 if the button was on, 0 if it was off.
  if (m_pView) m_pView->PostToView(WM_OUTPUT_ONOFF, static_cast<WPARAM>(g_nCurOutput), was ? 1 : 0);
}

void COutputDlg::OnPolarity() {
  CKTV_OutData* out = CurOut();
  const int was = out->GetPolarity();
  // The thumb is chosen from the old polarity: 1 shows the normal bitmap as the polarity flips to
  // 0, and 0 shows the inverted one.
  m_sliderPolarity.SetBitmapThumb(was == 1 ? IDB_OUT_POL_NORMAL : IDB_OUT_POL_INVERTED);
  m_btnPolarity.SetOn(!was);
  out->SetPolarity(!was);
}

void COutputDlg::SetOutputOn(int nOutput, int nOn) {
  CKTV_OutData* out = m_pData->GetOutput(nOutput);
  // The output is written only when its state differs from the requested one.
  if (out->IsOn() != nOn) out->SetOn(nOn);
}

void COutputDlg::SetOutputPolarity(int nOutput, int nPolarity) {
  CKTV_OutData* out = m_pData->GetOutput(nOutput);
  if (out->GetPolarity() != nPolarity) out->SetPolarity(nPolarity);
}

void COutputDlg::ToggleOutputOn(int nOutput) {
  CKTV_OutData* out = m_pData->GetOutput(nOutput);
  out->SetOn(!out->IsOn());
}

void COutputDlg::SetOutputLevel(int nOutput, int nLevel) {
  CKTV_OutData* out = m_pData->GetOutput(nOutput);
  if (out->GetGain() == nLevel) return;
  out->SetGain(nLevel);
  // Every changed level switches the output on. The route strips of the output's group mates then
  // reread their gains from g_pOutData.
  out->SetOn(1);
  ForEachGroupMate(nOutput, [this](int j) { m_routeStrips[j].SetGain(g_pOutData[j]->GetGain()); });
}

// The level of the page's own gain strip (never created) as the master volume of system item 5.
void COutputDlg::ApplyMasterLevel() {
  const int level = m_dlgGain.GetLevel();
  StoreMasterLevel(level, true);
  if (m_pView) m_pView->SetSystemDataDirty(1);
}

// An output outside 0 to 7 has no mix levels: nothing changes.
void COutputDlg::SetStoredMixLevel(int nSource, int nOutput, BOOL bOn) {
  // A null m_pData or an output outside 0 to OUTPUT_CHANNELS-1 yields no target. The stored mix is
  // indexed by nSource-1, so source numbers start at 1.
  CKTV_OutData* out = m_pData && nOutput >= 0 && nOutput < OUTPUT_CHANNELS ? m_pData->GetOutput(nOutput) : nullptr;
  if (out) out->SetMixLevel(nSource, bOn ? m_nStoredMix[nSource - 1] : 0);
}

void COutputDlg::OnDelayMs() { ApplyDelayTriple(0); }
void COutputDlg::OnDelayCm() { ApplyDelayTriple(1); }
void COutputDlg::OnDelayInch() { ApplyDelayTriple(2); }

// The three hidden fields hold one raw delay in three units: the changed one sets the other two.
void COutputDlg::ApplyDelayTriple(int nSource) {
  // The changed field's position is accepted into both other fields. If either refuses, the
  // function returns before the model is touched.
  const int value = m_spinDelayUnit[nSource].GetPos();
  for (int k = 0; k < 3; ++k)
    if (k != nSource && !Accept(m_spinDelayUnit[k], value)) return;
  CKTV_OutData* out = CurOut();
  if (value != out->GetDelay()) out->SetDelay(value);
}

LRESULT COutputDlg::OnSpinDelayStep(WPARAM wParam, LPARAM lParam) {
  int link = -1;
  const int* members = nullptr;
  // Stepping happens only when the group's link state is 1. A role with no group, or any other
  // link state, returns 0 without stepping.
  if (!SpeakerGroupOf(GetSlotRole(g_nCurOutput), link, members) || link != 1) return 0;
  // The member list holds OUTPUT_CHANNELS slots, and -1 marks an empty one. The selected output is
  // skipped, so only the other members step.
  for (int k = 0; k < OUTPUT_CHANNELS; ++k)
    if (members[k] != -1 && members[k] != g_nCurOutput)
      StepOutputDelay(members[k], static_cast<int>(lParam), static_cast<int>(wParam));
  return 0;
}

void COutputDlg::StepOutputDelay(int nOutput, int nStep, int nSpinId) {
  CKTV_OutData* out = g_pOutData[nOutput];
  const int d = out->GetDelay();
  int next = d;
  // wParam names the spin and lParam the step. The ms spin adds the step directly, and cm and inch
  // go through their helpers. An unknown id leaves next equal to d, so nothing is written.
  if (nSpinId == IDC_OUT_DELAY_MS_SPIN) next = d + nStep;
  else if (nSpinId == IDC_OUT_DELAY_CM_SPIN) next = DelayStepByCm(d, nStep);
  else if (nSpinId == IDC_OUT_DELAY_INCH_SPIN) next = DelayStepByInch(d, nStep);
  // The stepped delay is clamped to RANGE_OUT_DELAY and written only if it changed.
  next = std::clamp(next, RANGE_OUT_DELAY.min, RANGE_OUT_DELAY.max);
  if (next != d) out->SetDelay(next);
}

void COutputDlg::UpdateGroupLinkState() {
  int link = -1;
  const int* members = nullptr;
  // A role with no group leaves the link state as it was, but the read-only update still runs.
  if (SpeakerGroupOf(GetSlotRole(g_nCurOutput), link, members)) SetGroupLinkState(link);
  UpdateDelayEditsReadOnly();
}

void COutputDlg::UpdateDelayEditsReadOnly() {
  // All three unit edits become read-only exactly while the delay marker is visible.
  const BOOL readOnly = m_stDelayMarker.IsWindowVisible();
  for (CNumEdit& edit : m_editDelayUnit) edit.SetReadOnly(readOnly);
}

void COutputDlg::OnAngleEdit() { ApplyLimiterAttack(m_editAngle.GetValue()); }
void COutputDlg::OnAngleSpin() { ApplyLimiterAttack(m_spinAngle.GetPos()); }
void COutputDlg::OnFrequencyEdit() { ApplyLimiterRelease(m_editFrequency.GetValue()); }
void COutputDlg::OnFrequencySpin() { ApplyLimiterRelease(m_spinFrequency.GetPos()); }

void COutputDlg::ApplyLimiterAttack(int nValue) {
  CKTV_OutData* out = CurOut();
  // An unchanged value returns first. The edit shows the new value even when the spin then refuses
  // it and the model keeps the old one.
  if (nValue == out->GetLimiterAttack()) return;
  m_editAngle.SetValue(nValue);
  if (!Accept(m_spinAngle, nValue)) return;
  out->SetLimiterAttack(nValue);
}

void COutputDlg::ApplyLimiterRelease(int nValue) {
  CKTV_OutData* out = CurOut();
  if (nValue == out->GetLimiterRelease()) return;
  m_editFrequency.SetValue(nValue);
  if (!Accept(m_spinFrequency, nValue)) return;
  out->SetLimiterRelease(nValue);
}

void COutputDlg::OnShowPage2() {
  // The message to the view carries no parameters.
  if (m_pView) m_pView->PostToView(WM_SHOW_PAGE2, 0, 0);
}
