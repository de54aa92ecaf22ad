// The output page's crossover: high-pass and low-pass frequency, characteristic and slope of the
// selected output, copied to its link group.
#include "pages/OutputDlg.h"

#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerRole.h"

#include <algorithm>

namespace {

// A list shows a value of the model: below 0 the first item, past the end the last.
int SelectInList(CComBoxBtn& list, int value) {
  // The upper bound is applied before the lower one, so an empty list (count 0) gives -1 and then
  // 0, and item 0 is selected. With three items, a model value of 5 selects item 2 and -4 selects
  // item 0. The caller stores the returned index, not the model value.
  value = std::min(value, list.GetCount() - 1);
  value = std::max(value, 0);
  list.SetCurSel(value);
  return value;
}

}  // namespace

// The characteristic lists follow the slopes at every load: a 12 dB/Oct slope hides its list.
BOOL COutputDlg::LoadCrossoverControls() {
  // The slope list is filled before anything is selected in it, so SelectInList clamps against the
  // current item count.
  FillHpfSlopeList();
  CKTV_OutData* out = CurOut();
  // The cached filter pointers are refreshed on every load. OnHpfFreq and OnLpfFreq refresh them
  // again before use.
  m_pHighPass = out->GetHighPass();
  m_pLowPass = out->GetLowPass();
  m_nHpfFreq = m_pHighPass->GetFreq();
  m_nHpfType = m_pHighPass->GetXoverType();
  m_nHpfSlope = m_pHighPass->GetSlope();
  BOOL accepted = LoadSpin(m_spinHpfFreq, m_nHpfFreq);
  m_nHpfType = SelectInList(m_lstHpfType, m_nHpfType);
  m_nHpfSlope = SelectInList(m_lstHpfSlope, m_nHpfSlope);
  // Slope index 0 hides the characteristic list, and any other index shows it.
  m_lstHpfType.ShowWindow(m_nHpfSlope != 0 ? SW_SHOW : SW_HIDE);
  m_nLpfFreq = m_pLowPass->GetFreq();
  m_nLpfType = m_pLowPass->GetXoverType();
  m_nLpfSlope = m_pLowPass->GetSlope();
  UpdateGeqThumbs();
  accepted = LoadSpin(m_spinLpfFreq, m_nLpfFreq) && accepted;
  m_nLpfType = SelectInList(m_lstLpfType, m_nLpfType);
  m_nLpfSlope = SelectInList(m_lstLpfSlope, m_nLpfSlope);
  m_lstLpfType.ShowWindow(m_nLpfSlope != 0 ? SW_SHOW : SW_HIDE);
  return accepted;
}

void COutputDlg::LoadCrossover() {
  CSpinLoadScope load;
  // The accepted result of the control load is discarded here. The graph redraws with -1 rather
  // than a single point index.
  LoadCrossoverControls();
  m_graph.Redraw(-1);
}

void COutputDlg::OnHpfType() { ApplyXoverType(TRUE); }
void COutputDlg::OnLpfType() { ApplyXoverType(FALSE); }
void COutputDlg::OnHpfSlope() { ApplyXoverSlope(TRUE); }
void COutputDlg::OnLpfSlope() { ApplyXoverSlope(FALSE); }

// A characteristic chosen in the high-pass (high) or low-pass list.
void COutputDlg::ApplyXoverType(BOOL bHigh) {
  // This binds to the dialog member itself, so the copy helpers that read m_nHpfType or m_nLpfType
  // see the new selection.
  int& type = bHigh ? m_nHpfType : m_nLpfType;
  type = (bHigh ? m_lstHpfType : m_lstLpfType).GetCurSel();
  CFilter* filter = bHigh ? CurOut()->GetHighPass() : CurOut()->GetLowPass();
  // Only a changed characteristic is written and copied to the group. The redraw and the edited
  // mark happen in every case.
  if (type != filter->GetXoverType()) {
    filter->SetXoverType(type, TRUE);
    if (bHigh) CopyHpfTypeToGroup();
    else CopyLpfTypeToGroup();
  }
  m_graph.Redraw(bHigh ? POINT_HIGH_PASS : POINT_LOW_PASS);
  MarkEdited();
}

// A slope chosen in the high-pass (high) or low-pass list; 12 dB/Oct hides the characteristic list.
void COutputDlg::ApplyXoverSlope(BOOL bHigh) {
  int& slope = bHigh ? m_nHpfSlope : m_nLpfSlope;
  slope = (bHigh ? m_lstHpfSlope : m_lstLpfSlope).GetCurSel();
  CFilter* filter = bHigh ? CurOut()->GetHighPass() : CurOut()->GetLowPass();
  if (slope != filter->GetSlope()) {
    (bHigh ? m_lstHpfType : m_lstLpfType).ShowWindow(slope == 0 ? SW_HIDE : SW_SHOW);
    filter->SetSlope(slope, TRUE);
    if (bHigh) CopyHpfSlopeToGroup();
    else CopyLpfSlopeToGroup();
  }
  m_graph.Redraw(bHigh ? POINT_HIGH_PASS : POINT_LOW_PASS);
  MarkEdited();
}

void COutputDlg::OnHpfFreq() {
  CKTV_OutData* out = CurOut();
  m_pHighPass = out->GetHighPass();
  m_pLowPass = out->GetLowPass();
  int value = m_spinHpfFreq.GetPos();
  // A tweeter's high-pass has a floor of 20: a spin position of 10 becomes 20. If the spin refuses
  // the corrected value, nothing changes.
  if (IsTweeterRole(GetSlotRole(g_nCurOutput)) && value < 20) {
    value = 20;
    if (!Accept(m_spinHpfFreq, value)) return;
  }
  if (value != m_pHighPass->GetFreq()) {
    // The high-pass may not rise above the low-pass. For example, with the low-pass at 5000, a
    // high-pass of 6000 is pulled down to 5000 and written back to the spin.
    if (value > m_pLowPass->GetFreq()) {
      value = m_pLowPass->GetFreq();
      if (!Accept(m_spinHpfFreq, value)) return;
    }
    m_nHpfFreq = value;
    m_pHighPass->SetFreq(value, TRUE);
    UpdateGeqThumbs();
    CopyHpfFreqToGroup();
  }
  m_graph.Redraw(POINT_HIGH_PASS);
  HighlightBandLabel(-1, FALSE);
  MarkEdited();
}

void COutputDlg::OnLpfFreq() {
  CKTV_OutData* out = CurOut();
  m_pHighPass = out->GetHighPass();
  m_pLowPass = out->GetLowPass();
  int value = m_spinLpfFreq.GetPos();
  if (value != m_pLowPass->GetFreq()) {
    // The low-pass may not fall below the high-pass. With the high-pass at 200, a low-pass of 150
    // becomes 200.
    if (value < m_pHighPass->GetFreq()) {
      value = m_pHighPass->GetFreq();
      if (!Accept(m_spinLpfFreq, value)) return;
    }
    m_nLpfFreq = value;
    m_pLowPass->SetFreq(value, TRUE);
    UpdateGeqThumbs();
    CopyLpfFreqToGroup();
  }
  m_graph.Redraw(POINT_LOW_PASS);
  HighlightBandLabel(-1, FALSE);
  MarkEdited();
}

void COutputDlg::CopyHpfTypeToGroup() {
  // The group copy reads the dialog's cached member, so that member must be set before this is
  // called.
  for (CKTV_OutData* o : GroupMembers()) o->GetHighPass()->SetXoverType(m_nHpfType, TRUE);
}

void COutputDlg::CopyHpfSlopeToGroup() {
  for (CKTV_OutData* o : GroupMembers()) o->GetHighPass()->SetSlope(m_nHpfSlope, TRUE);
}

void COutputDlg::CopyHpfFreqToGroup() {
  for (CKTV_OutData* o : GroupMembers()) o->GetHighPass()->SetFreq(m_nHpfFreq, TRUE);
}

void COutputDlg::CopyLpfTypeToGroup() {
  for (CKTV_OutData* o : GroupMembers()) o->GetLowPass()->SetXoverType(m_nLpfType, TRUE);
}

void COutputDlg::CopyLpfSlopeToGroup() {
  for (CKTV_OutData* o : GroupMembers()) o->GetLowPass()->SetSlope(m_nLpfSlope, TRUE);
}

void COutputDlg::CopyLpfFreqToGroup() {
  for (CKTV_OutData* o : GroupMembers()) o->GetLowPass()->SetFreq(m_nLpfFreq, TRUE);
}
