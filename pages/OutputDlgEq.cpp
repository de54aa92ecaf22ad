// The output page's equaliser: band frequency, Q, gain and bypass of the selected output copied to
// its link group, the whole-equaliser operations and the graph's drag notices.
#include "pages/OutputDlg.h"

#include "controls/MsgBox.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"

namespace {

// The band of a control id, from its field's or its spin's base (the spin bases are the higher).
int BandOf(UINT nId, int editBase, int spinBase) {
  const int id = static_cast<int>(nId);
  return id >= spinBase ? id - spinBase : id - editBase;
}

}  // namespace

void COutputDlg::FinishBandEdit(int nBand, int nField) {
  m_graph.Redraw(nBand);
  HighlightBandLabel(nBand, TRUE);
  HighlightField(nBand, nField, TRUE);
  MarkEdited();
}

void COutputDlg::OnBandFreq(UINT nId) {
  const int i = BandOf(nId, IDC_OUT_BAND_FREQ_EDIT, IDC_OUT_BAND_FREQ_SPIN);
  CFilter* band = CurBand(i);
  m_nFreq = m_spinBandFreq[i].GetPos();
  if (m_nFreq != band->GetFreq()) {
    band->SetFreq(m_nFreq, TRUE);
    for (CKTV_OutData* o : GroupMembers()) o->GetBand(i)->SetFreq(m_nFreq, TRUE);
  }
  FinishBandEdit(i, FIELD_FREQ);
}

void COutputDlg::OnBandQ(UINT nId) {
  const int i = BandOf(nId, IDC_OUT_BAND_Q_EDIT, IDC_OUT_BAND_Q_SPIN);
  CFilter* band = CurBand(i);
  m_nQIndex = m_spinBandQ[i].GetPos();
  if (m_nQIndex != band->GetQIndex()) {
    band->SetBandwidthIndex(m_nQIndex);
    for (CKTV_OutData* o : GroupMembers()) o->GetBand(i)->SetBandwidthIndex(m_nQIndex);
  }
  FinishBandEdit(i, FIELD_Q);
}

void COutputDlg::OnBandGain(UINT nId) {
  const int i = BandOf(nId, IDC_OUT_BAND_GAIN_EDIT, IDC_OUT_BAND_GAIN_SPIN);
  m_nGainIndex = m_spinBandGain[i].GetPos();
  m_sliderBand[i].SetValue(m_nGainIndex);
  if (m_nGainIndex != CurBand(i)->GetGainIndex()) ApplyBandGain(i, m_nGainIndex);
  FinishBandEdit(i, FIELD_GAIN);
}

// A new gain on the band and its group; a gain of 0.0 dB shows the band bypassed.
void COutputDlg::ApplyBandGain(int nBand, int nGain) {
  CFilter* band = CurBand(nBand);
  band->SetGainIndex(nGain);
  ShowBandBypass(band->IsBypassed(), nBand);
  for (CKTV_OutData* o : GroupMembers()) o->GetBand(nBand)->SetGainIndex(nGain);
  UpdateAllBypassButton();
}

void COutputDlg::ApplyBandSlider(int nBand) {
  const int value = m_sliderBand[nBand].GetValue();
  if (!Accept(m_spinBandGain[nBand], value)) return;
  m_nGainIndex = value;
  if (value != CurBand(nBand)->GetGainIndex()) ApplyBandGain(nBand, value);
  m_graph.Redraw(nBand);
  HighlightBandLabel(nBand, TRUE);
  HighlightField(nBand, FIELD_GAIN, TRUE);
}

void COutputDlg::UpdateAllBypassButton() {
  m_bAllBypass = CurOut()->UpdateEqBypassed();
  m_btnAllBypass.SetCheck(m_bAllBypass);
}

void COutputDlg::OnBandBypass(UINT nId) {
  const int i = static_cast<int>(nId) - IDC_OUT_BAND_BYPASS;
  CFilter* band = CurBand(i);
  band->SetBypass(!m_btnBypass[i].GetCheck());
  const BOOL bypassed = band->IsBypassed();
  if (bypassed) {
    ShowBandBypass(TRUE, i);
  } else {
    m_nGainIndex = band->GetGainIndex();
    LoadSpin(m_spinBandGain[i], m_nGainIndex);
    m_sliderBand[i].SetValue(m_nGainIndex);
    m_btnBypass[i].SetCheck(FALSE);
  }
  for (CKTV_OutData* o : GroupMembers()) o->GetBand(i)->SetBypass(bypassed);
  UpdateAllBypassButton();
  m_graph.Redraw(i);
  HighlightBandLabel(i, TRUE);
  HighlightField(i, FIELD_GAIN, TRUE);
  m_editBandGain[i].SetFocus();
  MarkEdited();
}

// The switch is tried on the model only to know what it leaves, and taken back before the question:
// while the question is open, a link opening may compare the set with its processor's, send it or read
// the processor's over it, and must find the set as the user left it. Yes switches the set as it is then.
void COutputDlg::OnAllBypass() {
  ClearBandSelection();
  m_graph.Redraw(-1);
  CKTV_OutData* out = CurOut();
  const BOOL wanted = !m_btnAllBypass.GetCheck();
  out->SetEqBypass(wanted);
  if (!wanted && out->UpdateEqBypassed()) {
    out->SetEqBypass(TRUE);
    m_btnAllBypass.SetCheck(TRUE);
    return;
  }
  const BOOL all = out->UpdateEqBypassed();
  out->SetEqBypass(!all);
  out->UpdateEqBypassed();
  const bool yes = all ? AskInLanguage(g_strBypassAllEqZh, g_strBypassAllEqEn)
                       : AskInLanguage(g_strRestoreAllEqZh, g_strRestoreAllEqEn);
  if (!yes) {
    m_btnAllBypass.SetCheck(!all);
    return;
  }
  out->SetEqBypass(wanted);
  SendBypassAll(out->UpdateEqBypassed());
}

void COutputDlg::SendBypassAll(BOOL all) {
  ReloadBandsAfterBypassAll(all);
  {
    // The selected output's switch-off, its equaliser and the group's blocks go out as one run, so the
    // worker cannot send a pending change of these outputs in between.
    CSingleLock lock(&g_csSend, TRUE);
    if (m_pView) {
      m_pView->SwitchOutputOffOnDevice(g_nCurOutput);
      m_pView->SendOutputChannelEq(g_nCurOutput);
    }
    SendGroupEqBypass(all);
  }
  m_btnAllBypass.SetCheck(all);
  m_graph.Redraw(-1);
  MarkEdited();
}

// Every row shows its band again, also after a refused gain (the notice is queued once).
void COutputDlg::ReloadBandsAfterBypassAll(BOOL bAll) {
  CSpinLoadScope load;
  for (int i = 0; i < OUT_BANDS; ++i) {
    CFilter* band = CurBand(i);
    if (!bAll) {
      m_nGainIndex = band->GetGainIndex();
      LoadSpin(m_spinBandGain[i], m_nGainIndex);
      m_sliderBand[i].SetValue(m_nGainIndex);
    }
    ShowBandBypass(band->IsBypassed(), i);
  }
}

void COutputDlg::SendGroupEqBypass(BOOL bAll) {
  ForEachGroupMember(g_nCurOutput, [this, bAll](int j) {
    if (j != g_nCurOutput) g_pOutData[j]->SetEqBypass(bAll);
    if (m_pView) m_pView->SendOutputChannel(j);
  });
}

void COutputDlg::OnResetEqButton() {
  if (!AskInLanguage(g_strResetAllEqZh, g_strResetAllEqEn)) return;
  if (m_pView) m_pView->ResetOutputEq();
  m_graph.Redraw(-1);
}

void COutputDlg::OnEqModeButton() {
  const int mode = m_btnEqMode.GetCheck() ? 0 : 1;
  const bool yes = mode ? AskInLanguage(g_strPeqToGeqZh, g_strPeqToGeqEn) : AskInLanguage(g_strGeqToPeqZh, g_strGeqToPeqEn);
  if (!yes) return;
  m_btnEqMode.SetCheck(mode);
  SetEqModeView(mode);
  CurOut()->SetEqMode(mode);
  UpdateGeqThumbs();
  if (m_pView) m_pView->ResetOutputEq();
  m_graph.Redraw(-1);
}

LRESULT COutputDlg::OnSliderMoving(WPARAM wParam, LPARAM) {
  ApplySlider(static_cast<int>(wParam), FALSE);
  return 0;
}

LRESULT COutputDlg::OnSliderMoved(WPARAM wParam, LPARAM) {
  ApplySlider(static_cast<int>(wParam), TRUE);
  return 0;
}

// A moved slider: the two level sliders, or a band's gain (the release focuses the gain field).
void COutputDlg::ApplySlider(int nId, BOOL bMoved) {
  if (nId == IDC_OUT_LEVEL_SLIDER) {
    ApplyLevelSlider(bMoved);
  } else if (nId == IDC_OUT_LEVEL2_SLIDER) {
    ApplyLevel2Slider(bMoved);
  } else if (nId >= IDC_OUT_BAND_SLIDER && nId < IDC_OUT_BAND_SLIDER + OUT_BANDS) {
    ApplyBandSlider(nId - IDC_OUT_BAND_SLIDER);
    MarkEdited();
    if (bMoved && m_pHighlightEdit) m_pHighlightEdit->SetFocus();
  }
}

// A range question runs a modal loop in which the graph's timer goes on posting; a notice arriving
// then belongs to the edit already being applied and is dropped, so one notice asks one question.
LRESULT COutputDlg::OnGraphChanged(WPARAM wParam, LPARAM) {
  if (m_bGraphEditRunning) return 0;
  m_bGraphEditRunning = TRUE;
  ApplyGraphEdit(static_cast<int>(wParam));
  m_bGraphEditRunning = FALSE;
  return 0;
}

// The release is taken before any range question, so the graph stops repeating its notice also when
// the question ends the edit.
void COutputDlg::ApplyGraphEdit(int nPoint) {
  const BOOL bReleased = m_graph.m_bReleased;
  m_graph.m_bReleased = FALSE;
  if (nPoint >= 0 && nPoint < OUT_BANDS) ApplyGraphBand(nPoint, bReleased);
  else if (nPoint == POINT_HIGH_PASS || nPoint == POINT_LOW_PASS) ApplyGraphCrossover(nPoint, bReleased);
}

// The first notice after the mouse went up on the graph focuses the field.
void COutputDlg::FocusAfterRelease(CWnd& field, BOOL bReleased) {
  if (bReleased) field.SetFocus();
}

void COutputDlg::ApplyGraphBand(int nBand, BOOL bReleased) {
  CFilter* band = CurBand(nBand);
  m_nFreq = band->GetFreq();
  m_nQIndex = band->GetQIndex();
  m_nGainIndex = band->GetGainIndex();
  const BOOL bypassed = band->IsBypassed();
  if (!Accept(m_spinBandFreq[nBand], m_nFreq)) return;
  if (!Accept(m_spinBandQ[nBand], m_nQIndex)) return;
  if (!Accept(m_spinBandGain[nBand], m_nGainIndex)) return;
  m_sliderBand[nBand].SetValue(m_nGainIndex);
  ShowBandBypass(bypassed, nBand);
  CopyBandToGroup(nBand);
  UpdateAllBypassButton();
  HighlightBandLabel(nBand, TRUE);
  HighlightField(nBand, FIELD_GAIN, TRUE);
  FocusAfterRelease(m_editBandGain[nBand], bReleased);
  MarkEdited();
}

void COutputDlg::CopyBandToGroup(int nBand) {
  for (CKTV_OutData* o : GroupMembers()) o->GetBand(nBand)->SetBandValues(m_nFreq, m_nQIndex, m_nGainIndex);
  m_graph.Redraw(-1);
}

void COutputDlg::HighlightCrossoverField(CNumEdit& field) {
  if (m_pHighlightEdit) m_pHighlightEdit->SetHighlight(FALSE);
  m_pHighlightEdit = &field;
  field.SetHighlight(TRUE);
}

void COutputDlg::ApplyGraphCrossover(int nPoint, BOOL bReleased) {
  HighlightBandLabel(-1, FALSE);
  const BOOL high = nPoint == POINT_HIGH_PASS;
  CKTV_OutData* out = CurOut();
  const int freq = (high ? out->GetHighPass() : out->GetLowPass())->GetFreq();
  if (!Accept(high ? m_spinHpfFreq : m_spinLpfFreq, freq)) return;
  if (high) {
    m_nHpfFreq = freq;
    CopyHpfFreqToGroup();
  } else {
    m_nLpfFreq = freq;
    CopyLpfFreqToGroup();
  }
  UpdateGeqThumbs();
  m_graph.Redraw(nPoint);
  CNumEdit& field = high ? m_editHpfFreq : m_editLpfFreq;
  HighlightCrossoverField(field);
  FocusAfterRelease(field, bReleased);
}

LRESULT COutputDlg::OnGraphSelectBand(WPARAM wParam, LPARAM) {
  const int point = static_cast<int>(wParam);
  if (point >= 0 && point < OUT_BANDS) {
    HighlightBandLabel(point, TRUE);
    HighlightField(point, FIELD_GAIN, TRUE);
    m_editBandGain[point].SetFocus();
  } else if (point == POINT_HIGH_PASS || point == POINT_LOW_PASS) {
    HighlightBandLabel(-1, FALSE);
    (point == POINT_HIGH_PASS ? m_editHpfFreq : m_editLpfFreq).SetFocus();
  }
  return 0;
}
