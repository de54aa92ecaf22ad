// Loading the output page from the selected output, and the helpers that show a band's state.
#include "pages/OutputDlg.h"
#include "pages/BandSliders.h"

#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"

#include <algorithm>

CKTV_OutData* COutputDlg::CurOut() {
  m_pCurOut = m_pData->GetOutput(g_nCurOutput);
  return m_pCurOut;
}

CFilter* COutputDlg::CurBand(int nBand) {
  m_pBand = CurOut()->GetBand(nBand);
  return m_pBand;
}

std::vector<CKTV_OutData*> COutputDlg::GroupMembers() const {
  std::vector<CKTV_OutData*> members;
  for (int j : GroupMatesOf(g_nCurOutput)) members.push_back(g_pOutData[j]);
  return members;
}

void COutputDlg::MarkEdited() { g_bOutputEdited[g_nCurOutput] = 1; }

BOOL COutputDlg::Accept(CNumSpin& spin, int value) {
  if (spin.SetPos(value)) return TRUE;
  if (m_pView) m_pView->SendChangeNotice();
  return FALSE;
}

// A load's value: the spin takes it clamped into its range and value becomes what the field shows.
BOOL COutputDlg::LoadSpin(CNumSpin& spin, int& value) {
  const BOOL accepted = Accept(spin, value);
  int lower = 0, upper = 0;
  spin.GetRange32(lower, upper);
  value = std::clamp(value, std::min(lower, upper), upper);
  return accepted;
}

// The all-bypass button and the EQ mode of the selected output.
void COutputDlg::LoadEqState() {
  CKTV_OutData* out = CurOut();
  m_bAllBypass = out->UpdateEqBypassed();
  m_btnAllBypass.SetCheck(m_bAllBypass);
  m_nEqMode = out->GetEqMode();
  m_btnEqMode.SetCheck(m_nEqMode != 0);
  SetEqModeView(m_nEqMode);
}

// Every control is loaded from the selected output, also after a refused value: the first refusal
// queues the change notice and the later out-of-range values are clamped without a question. FALSE
// when a value was refused.
BOOL COutputDlg::LoadChannel() {
  CSpinLoadScope load;
  LoadEqState();
  BOOL accepted = LoadBandRows();
  accepted = LoadCrossoverControls() && accepted;
  HighlightBandLabel(0, FALSE);
  HighlightField(0, FIELD_FREQ, FALSE);
  accepted = LoadLevelDelayAndLimiter() && accepted;
  m_graph.ShowOutput(g_nCurOutput);
  UpdateSourceIndicator();
  UpdateGroupLinkState();
  CString title;
  title.Format("CH%d", g_nCurOutput + 1);
  m_stTitle.SetWindowText(title);
  return accepted;
}

void COutputDlg::LoadEq() {
  CSpinLoadScope load;
  LoadEqState();
  LoadBandRows();
  HighlightBandLabel(0, FALSE);
  HighlightField(0, FIELD_FREQ, FALSE);
}

// The sliders show the selected output's bands only: no other output's band moves them.
void COutputDlg::DetachBandSliders() {
  if (!m_pData) return;
  for (int j = 0; j < OUTPUT_CHANNELS; ++j) ::DetachBandSliders(m_pData->GetOutput(j), m_sliderBand);
}

// The slider shows the gain its field shows, clamped like it.
BOOL COutputDlg::LoadBandRows() {
  DetachBandSliders();
  BOOL accepted = TRUE;
  for (int i = 0; i < OUT_BANDS; ++i) {
    CFilter* band = CurBand(i);
    m_nFreq = band->GetFreq();
    m_nQIndex = band->GetQIndex();
    m_nGainIndex = band->GetGainIndex();
    accepted = LoadSpin(m_spinBandFreq[i], m_nFreq) && accepted;
    accepted = LoadSpin(m_spinBandQ[i], m_nQIndex) && accepted;
    accepted = LoadSpin(m_spinBandGain[i], m_nGainIndex) && accepted;
    m_sliderBand[i].SetValue(m_nGainIndex);
    band->SetSlider(&m_sliderBand[i]);
    ShowBandBypass(band->IsBypassed(), i);
  }
  return accepted;
}

BOOL COutputDlg::LoadLevelDelayAndLimiter() {
  CKTV_OutData* out = m_pCurOut;
  m_nLevel = static_cast<int16_t>(out->GetGain());
  BOOL accepted = LoadSpin(m_spinLevel, m_nLevel);
  m_sliderLevel.SetPos(m_nLevel);
  m_lstDelayUnit.SetCurSel(g_nDelayUnit);
  m_nDelay = static_cast<int16_t>(out->GetDelay());
  m_editDelay.SetValue(m_nDelay);
  accepted = LoadSpin(m_spinDelay, m_nDelay) && accepted;
  m_editDelay.SetType(NUM_TYPE_DELAY_MS + g_nDelayUnit, "");
  LoadPolarityAndOnOff();
  int attack = static_cast<int16_t>(out->GetLimiterAttack());
  m_editAngle.SetValue(attack);
  accepted = LoadSpin(m_spinAngle, attack) && accepted;
  int release = static_cast<int16_t>(out->GetLimiterRelease());
  m_editFrequency.SetValue(release);
  return LoadSpin(m_spinFrequency, release) && accepted;
}

void COutputDlg::LoadPolarityAndOnOff() {
  m_nPolarity = m_pCurOut->GetPolarity();
  m_btnPolarity.SetOn(m_nPolarity);
  m_sliderPolarity.SetBitmapThumb(0);
  m_sliderPolarity.SetBitmapThumb(m_nPolarity ? IDB_OUT_POL_INVERTED : IDB_OUT_POL_NORMAL);
  m_nOn = m_pCurOut->IsOn();
  m_btnMute.SetOn(!m_nOn);
}

void COutputDlg::ShowBandBypass(BOOL bBypassed, int nBand) {
  if (!bBypassed) {
    m_btnBypass[nBand].SetCheck(FALSE);
    return;
  }
  m_btnBypass[nBand].SetCheck(TRUE);
  m_editBandGain[nBand].SetWindowText("0.0");
  m_spinBandGain[nBand].SetPos(200);
  m_sliderBand[nBand].SetValue(200);
}

void COutputDlg::UpdateGeqThumbs() {
  CKTV_OutData* out = CurOut();
  const BOOL graphic = out->GetEqMode() != 0;
  const int hp = out->GetHighPass()->GetFreq();
  const int lp = out->GetLowPass()->GetFreq();
  for (int i = 0; i < OUT_BANDS; ++i) {
    const BOOL outside = graphic && (g_nIsoFreq31[i] < hp || g_nIsoFreq31[i] > lp);
    const UINT active = outside ? IDB_OUT_BAND_THUMB_OUTSIDE : IDB_OUT_BAND_THUMB_INSIDE;
    // The slider keeps a thumb set again under the same id, so a new active look needs it removed first.
    if (m_sliderBand[i].GetActiveThumbId() != active) m_sliderBand[i].SetBitmapThumb(0);
    m_sliderBand[i].SetBitmapThumb(IDB_OUT_BAND_THUMB, active, TRUE);
  }
}

void COutputDlg::SetEqModeView(int nMode) {
  for (int i = 0; i < OUT_BANDS; ++i) {
    m_editBandFreq[i].EnableWindow(nMode == 0);
    m_editBandQ[i].EnableWindow(nMode == 0);
  }
}
