/*
 * Binds the output page's controls to their template IDs, routes control notices and page messages
 * to their handlers, and keeps the page's pictures and lists in the current language. BindData
 * attaches the model and the response graph. The strip records' link masks then decide which
 * outputs SelectOutput lights together as one group. Band labels and band edit fields each keep a
 * pointer to the one lit control, and unlight it before lighting another. Keys typed into edit
 * fields are turned into posted navigation messages, and two globals are reset whenever a state
 * starts.
 */
#include "pages/OutputDlg.h"

#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "res/SharedDrawing.h"

#include <algorithm>

int g_bOutputEdited[OUTPUT_CHANNELS] = {};
int g_nDelayUnit = 0;

namespace {

// At start no output was edited on the page and delays are in milliseconds.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] {
  // Zero-initialisation covers program load; this callback repeats the reset each time the
  // registered start hook runs, so edited flags from earlier state never survive.
  std::fill(std::begin(g_bOutputEdited), std::end(g_bOutputEdited), 0);
  g_nDelayUnit = 0;
});

// The speaker-position buttons in the order the page declares them.
constexpr int kSpeakerIds[OUT_SPEAKER_BUTTONS] = {4621, 4623, 4622, 4617, 4618, 4620, 4615, 4616,
                                                  4619, 4611, 4610, 4609, 4612, 4613, 4614, 4605,
                                                  4604, 4603, 4606, 4607, 4608, 4600, 4601, 4602};

}  // namespace

// Lists notify with code 1 and the other controls with code 0. The edit and spin of one value
// share a handler, and each ranged entry passes the control's ID, so one handler serves every one
// of the OUT_BANDS bands.
BEGIN_MESSAGE_MAP(COutputDlg, CDialog)
  ON_WM_CTLCOLOR()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_COMBO_SELECT, &COutputDlg::OnComboSelect)
  // Crossover.
  ON_CONTROL(1, IDC_OUT_HPF_TYPE, &COutputDlg::OnHpfType)
  ON_CONTROL(1, IDC_OUT_HPF_SLOPE, &COutputDlg::OnHpfSlope)
  ON_CONTROL(1, IDC_OUT_LPF_TYPE, &COutputDlg::OnLpfType)
  ON_CONTROL(1, IDC_OUT_LPF_SLOPE, &COutputDlg::OnLpfSlope)
  ON_CONTROL(0, IDC_OUT_HPF_FREQ_EDIT, &COutputDlg::OnHpfFreq)
  ON_CONTROL(0, IDC_OUT_HPF_FREQ_SPIN, &COutputDlg::OnHpfFreq)
  ON_CONTROL(0, IDC_OUT_LPF_FREQ_EDIT, &COutputDlg::OnLpfFreq)
  ON_CONTROL(0, IDC_OUT_LPF_FREQ_SPIN, &COutputDlg::OnLpfFreq)
  // Equaliser bands.
  ON_CONTROL_RANGE(0, IDC_OUT_BAND_FREQ_EDIT, IDC_OUT_BAND_FREQ_EDIT + OUT_BANDS - 1, &COutputDlg::OnBandFreq)
  ON_CONTROL_RANGE(0, IDC_OUT_BAND_FREQ_SPIN, IDC_OUT_BAND_FREQ_SPIN + OUT_BANDS - 1, &COutputDlg::OnBandFreq)
  ON_CONTROL_RANGE(0, IDC_OUT_BAND_Q_EDIT, IDC_OUT_BAND_Q_EDIT + OUT_BANDS - 1, &COutputDlg::OnBandQ)
  ON_CONTROL_RANGE(0, IDC_OUT_BAND_Q_SPIN, IDC_OUT_BAND_Q_SPIN + OUT_BANDS - 1, &COutputDlg::OnBandQ)
  ON_CONTROL_RANGE(0, IDC_OUT_BAND_GAIN_EDIT, IDC_OUT_BAND_GAIN_EDIT + OUT_BANDS - 1, &COutputDlg::OnBandGain)
  ON_CONTROL_RANGE(0, IDC_OUT_BAND_GAIN_SPIN, IDC_OUT_BAND_GAIN_SPIN + OUT_BANDS - 1, &COutputDlg::OnBandGain)
  ON_CONTROL_RANGE(0, IDC_OUT_BAND_BYPASS, IDC_OUT_BAND_BYPASS + OUT_BANDS - 1, &COutputDlg::OnBandBypass)
  ON_CONTROL(0, IDC_OUT_ALL_BYPASS, &COutputDlg::OnAllBypass)
  ON_CONTROL(0, IDC_OUT_EQ_MODE, &COutputDlg::OnEqModeButton)
  ON_CONTROL(0, IDC_OUT_EQ_RESET, &COutputDlg::OnResetEqButton)
  ON_MESSAGE(WM_GRAPH_CHANGED, &COutputDlg::OnGraphChanged)
  ON_MESSAGE(WM_GRAPH_KILLFOCUS, &COutputDlg::OnGraphKillFocus)
  ON_MESSAGE(WM_GRAPH_SELECT_BAND, &COutputDlg::OnGraphSelectBand)
  ON_MESSAGE(WM_CTRL_HOVER, &COutputDlg::OnCtrlHover)
  ON_MESSAGE(WM_SLIDER_MOVING, &COutputDlg::OnSliderMoving)
  ON_MESSAGE(WM_SLIDER_MOVED, &COutputDlg::OnSliderMoved)
  // Delay, level, polarity and on/off.
  ON_CONTROL(0, IDC_OUT_DELAY_MS_EDIT, &COutputDlg::OnDelayMs)
  ON_CONTROL(0, IDC_OUT_DELAY_MS_SPIN, &COutputDlg::OnDelayMs)
  ON_CONTROL(0, IDC_OUT_DELAY_CM_EDIT, &COutputDlg::OnDelayCm)
  ON_CONTROL(0, IDC_OUT_DELAY_CM_SPIN, &COutputDlg::OnDelayCm)
  ON_CONTROL(0, IDC_OUT_DELAY_INCH_EDIT, &COutputDlg::OnDelayInch)
  ON_CONTROL(0, IDC_OUT_DELAY_INCH_SPIN, &COutputDlg::OnDelayInch)
  ON_CONTROL(0, IDC_OUT_LEVEL2_EDIT, &COutputDlg::OnLevelSpin)
  ON_CONTROL(0, IDC_OUT_LEVEL2_SPIN, &COutputDlg::OnLevelSpin)
  ON_CONTROL(0, IDC_OUT_LEVEL_EDIT, &COutputDlg::OnOutputLevel)
  ON_CONTROL(0, IDC_OUT_LEVEL_SPIN, &COutputDlg::OnOutputLevel)
  ON_CONTROL(0, IDC_OUT_DELAY_EDIT, &COutputDlg::OnGroupDelayEdit)
  ON_CONTROL(0, IDC_OUT_DELAY_SPIN, &COutputDlg::OnGroupDelaySpin)
  ON_CONTROL(0, IDC_OUT_MUTE, &COutputDlg::OnOutputOnOff)
  ON_CONTROL(0, IDC_OUT_POLARITY, &COutputDlg::OnPolarity)
  ON_CONTROL(0, IDC_OUT_ANGLE_EDIT, &COutputDlg::OnAngleEdit)
  ON_CONTROL(0, IDC_OUT_ANGLE_SPIN, &COutputDlg::OnAngleSpin)
  ON_CONTROL(0, IDC_OUT_FREQUENCY_EDIT, &COutputDlg::OnFrequencyEdit)
  ON_CONTROL(0, IDC_OUT_FREQUENCY_SPIN, &COutputDlg::OnFrequencySpin)
  ON_CONTROL(0, IDC_OUT_PAGE2, &COutputDlg::OnShowPage2)
  ON_CONTROL(1, IDC_OUT_DELAY_UNIT_LIST, &COutputDlg::OnDelayUnitSelect)
  ON_MESSAGE(WM_SPIN_DELAY_STEP, &COutputDlg::OnSpinDelayStep)
  ON_MESSAGE(WM_DELAY_UNIT_CHANGED, &COutputDlg::OnDelayUnitChanged)
  // Speaker positions, link groups and keyboard.
  ON_CONTROL_RANGE(0, IDC_OUT_SPEAKER_FIRST, IDC_OUT_SPEAKER_FIRST + OUT_SPEAKER_BUTTONS - 1, &COutputDlg::OnSpeakerButton)
  ON_MESSAGE(WM_LINK_GROUPS_CHANGED, &COutputDlg::OnLinkGroupsChanged)
  ON_MESSAGE(WM_EDIT_NAVIGATE, &COutputDlg::OnEditNavigate)
  ON_MESSAGE(WM_EDIT_NEXT_FIELD, &COutputDlg::OnEditNextField)
  ON_MESSAGE(WM_STRIP_PASTE, &COutputDlg::OnCopyOutput)
END_MESSAGE_MAP()

CBtnPng* COutputDlg::SpeakerButton(int nId) {
  // Linear search, because the buttons are stored in declaration order rather than ID order: 4600
  // is found at k = 21, so the index cannot be computed from nId. An ID not in the table yields
  // nullptr.
  for (int k = 0; k < OUT_SPEAKER_BUTTONS; ++k)
    if (kSpeakerIds[k] == nId) return &m_btnSpeaker[k];
  return nullptr;
}

COutputDlg::COutputDlg(CWnd* pParent) : CDialog(IDD_OUTPUT_PAGE, pParent) {
  // Each output starts linked only to itself: output 3 gets mask 1 << 3 = 8, so SelectOutput
  // lights just its own strip until groups are formed.
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) m_routeStrips[i].m_nLinkMask = 1 << i;
}

COutputDlg::~COutputDlg() = default;

void COutputDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Binds in kSpeakerIds order, so m_btnSpeaker[k] is the button with ID kSpeakerIds[k], which is
  // the pairing SpeakerButton searches by.
  for (int k = 0; k < OUT_SPEAKER_BUTTONS; ++k) DDX_Control(pDX, kSpeakerIds[k], m_btnSpeaker[k]);
  DDX_Control(pDX, IDC_OUT_TITLE, m_stTitle);
  DDX_Control(pDX, IDC_OUT_DELAY_MARKER, m_stDelayMarker);
  DDX_Control(pDX, IDC_OUT_PANEL_PICTURE_A, m_stPanelA);
  DDX_Control(pDX, IDC_OUT_PANEL_PICTURE_B, m_stPanelB);
  DDX_Control(pDX, IDC_OUT_LANGUAGE_PICTURE, m_btnLanguage);
  DDX_Control(pDX, IDC_OUT_FREQ_LIST_A, m_lstFreqA);
  DDX_Control(pDX, IDC_OUT_FREQ_LIST_B, m_lstFreqB);
  DDX_Control(pDX, IDC_OUT_PAGE2, m_btnPage2);
  DDX_Control(pDX, IDC_OUT_SOURCE_PICTURE, m_btnSource);
  DDX_Control(pDX, IDC_OUT_DELAY_UNIT_LIST, m_lstDelayUnit);
  // k = 0, 1, 2 are ms, cm and inch. This needs each unit's spin and edit IDs to follow the ms ID
  // consecutively in that order.
  for (int k = 0; k < 3; ++k) {
    DDX_Control(pDX, IDC_OUT_DELAY_MS_SPIN + k, m_spinDelayUnit[k]);
    DDX_Control(pDX, IDC_OUT_DELAY_MS_EDIT + k, m_editDelayUnit[k]);
  }
  DDX_Control(pDX, IDC_OUT_LEVEL2_SPIN, m_spinLevel2);
  DDX_Control(pDX, IDC_OUT_LEVEL2_EDIT, m_editLevel2);
  DDX_Control(pDX, IDC_OUT_LEVEL2_SLIDER, m_sliderLevel2);
  DDX_Control(pDX, IDC_OUT_GRAPH, m_graph);
  DDX_Control(pDX, IDC_OUT_EQ_RESET, m_btnEqReset);
  DDX_Control(pDX, IDC_OUT_EQ_MODE, m_btnEqMode);
  // Band controls are bound by offset, so band i's freq, Q, gain, bypass, slider and label IDs are
  // each base + i.
  for (int i = 0; i < OUT_BANDS; ++i) {
    DDX_Control(pDX, IDC_OUT_BAND_FREQ_SPIN + i, m_spinBandFreq[i]);
    DDX_Control(pDX, IDC_OUT_BAND_FREQ_EDIT + i, m_editBandFreq[i]);
  }
  for (int i = 0; i < OUT_BANDS; ++i) DDX_Control(pDX, IDC_OUT_BAND_BYPASS + i, m_btnBypass[i]);
  DDX_Control(pDX, IDC_OUT_ALL_BYPASS, m_btnAllBypass);
  for (int i = 0; i < OUT_BANDS; ++i) DDX_Control(pDX, IDC_OUT_BAND_SLIDER + i, m_sliderBand[i]);
  for (int i = 0; i < OUT_BANDS; ++i) DDX_Control(pDX, IDC_OUT_BAND_LABEL + i, m_stBandLabel[i]);
  DDX_Control(pDX, IDC_OUT_LPF_TYPE, m_lstLpfType);
  DDX_Control(pDX, IDC_OUT_LPF_SLOPE, m_lstLpfSlope);
  DDX_Control(pDX, IDC_OUT_HPF_TYPE, m_lstHpfType);
  DDX_Control(pDX, IDC_OUT_HPF_SLOPE, m_lstHpfSlope);
  for (int i = 0; i < OUT_BANDS; ++i) {
    DDX_Control(pDX, IDC_OUT_BAND_GAIN_SPIN + i, m_spinBandGain[i]);
    DDX_Control(pDX, IDC_OUT_BAND_Q_SPIN + i, m_spinBandQ[i]);
  }
  for (int i = 0; i < OUT_BANDS; ++i) {
    DDX_Control(pDX, IDC_OUT_BAND_GAIN_EDIT + i, m_editBandGain[i]);
    DDX_Control(pDX, IDC_OUT_BAND_Q_EDIT + i, m_editBandQ[i]);
  }
  DDX_Control(pDX, IDC_OUT_HPF_FREQ_SPIN, m_spinHpfFreq);
  DDX_Control(pDX, IDC_OUT_HPF_FREQ_EDIT, m_editHpfFreq);
  DDX_Control(pDX, IDC_OUT_LPF_FREQ_SPIN, m_spinLpfFreq);
  DDX_Control(pDX, IDC_OUT_LPF_FREQ_EDIT, m_editLpfFreq);
  DDX_Control(pDX, IDC_OUT_MUTE, m_btnMute);
  DDX_Control(pDX, IDC_OUT_POLARITY, m_btnPolarity);
  DDX_Control(pDX, IDC_OUT_LEVEL_EDIT, m_editLevel);
  DDX_Control(pDX, IDC_OUT_LEVEL_SPIN, m_spinLevel);
  DDX_Control(pDX, IDC_OUT_LEVEL_SLIDER, m_sliderLevel);
  DDX_Control(pDX, IDC_OUT_DELAY_EDIT, m_editDelay);
  DDX_Control(pDX, IDC_OUT_DELAY_SPIN, m_spinDelay);
  DDX_Control(pDX, IDC_OUT_POLARITY_PICTURE, m_sliderPolarity);
  DDX_Control(pDX, IDC_OUT_FREQUENCY_SPIN, m_spinFrequency);
  DDX_Control(pDX, IDC_OUT_ANGLE_SPIN, m_spinAngle);
  DDX_Control(pDX, IDC_OUT_FREQUENCY_EDIT, m_editFrequency);
  DDX_Control(pDX, IDC_OUT_ANGLE_EDIT, m_editAngle);
}

BOOL COutputDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Both highlight pointers are cleared before InitControls, so the first highlight call has
  // nothing old to unlight.
  m_pHighlightLabel = nullptr;
  m_pHighlightEdit = nullptr;
  InitControls();
  return TRUE;
}

BOOL COutputDlg::ShowWindow(int nCmdShow) { return CWnd::ShowWindow(nCmdShow); }

void COutputDlg::BindData(CKTV_Data* pData) {
  m_pData = pData;
  // Graph notices (changed, band selected, focus lost) are delivered to this page and reach the
  // handlers in the message map.
  m_graph.SetNotifyWnd(this);
  m_graph.AttachData(pData, GRAPH_ATTACH_OUTPUTS);
  m_graph.ShowOutput(0);
  m_graph.SetMode(GRAPH_MODE_OUTPUT);
  m_pGraph = &m_graph;
}

void COutputDlg::ApplyLanguage() {
  // Any non-zero g_nLanguage selects the Chinese resources.
  const BOOL chinese = g_nLanguage != 0;
  FillCrossoverLists(chinese);
  // The speaker-type menu is a global shared by the program; it is destroyed first so the
  // language's menu resource can be loaded into it again.
  g_menuSpkType.DestroyMenu();
  g_menuSpkType.LoadMenu(chinese ? 106 : 107);
  SetPolarityBitmaps(chinese);
  SetEqButtonBitmaps(chinese);
  SetOnOffBitmaps(chinese);
  SetBypassBitmaps(chinese);
  FillDelayUnitList(chinese);
  // Re-sets the delay panel's unit toggles with their current states, so their pictures follow the
  // new language.
  ReapplyDelayUnits();
  m_btnLanguage.SetOn(g_nLanguage != 0);
  m_editDelayUnit[0].ToggleOffText();
  m_editDelayUnit[1].ToggleOffText();
  m_editDelayUnit[2].ToggleOffText();
  m_editLevel2.ToggleOffText();
  UpdateSourceIndicator();
  ReapplyDelayUnits();
  SetSpeakerTips();
}

// The delay panel's unit toggles again with their states, in the language's pictures.
void COutputDlg::ReapplyDelayUnits() { m_dlgDelay.SetUnits(m_dlgDelay.IsMs(), m_dlgDelay.IsCm(), m_dlgDelay.IsInch()); }

void COutputDlg::SetPolarityBitmaps(BOOL bChinese) {
  if (bChinese) {
    m_btnPolarity.SetBitmaps(IDB_OUT_POL_ZH, IDB_OUT_POL_ZH_HOVER, IDB_OUT_POL_ZH_PRESSED, IDB_OUT_POL_ZH_PRESSED,
                             IDB_OUT_POL_ZH_ON_HOVER, IDB_OUT_POL_ZH);
  } else {
    m_btnPolarity.SetBitmaps(IDB_OUT_POL_EN, IDB_OUT_POL_EN_HOVER, IDB_OUT_POL_EN_PRESSED, IDB_OUT_POL_EN_PRESSED,
                             IDB_OUT_POL_EN_ON_HOVER, IDB_OUT_POL_EN);
  }
}

// The on/off and band bypass faces carry words, so they follow the language as the polarity's do.
void COutputDlg::SetOnOffBitmaps(BOOL bChinese) {
  if (bChinese) {
    m_btnMute.SetBitmaps(IDB_OUT_MUTE_ZH, IDB_OUT_MUTE_ZH_HOVER, IDB_OUT_MUTE_ZH_PRESSED, IDB_OUT_MUTE_ZH_PRESSED,
                         IDB_OUT_MUTE_ZH_ON, IDB_OUT_MUTE_ZH);
  } else {
    m_btnMute.SetBitmaps(IDB_OUT_MUTE, IDB_OUT_MUTE_HOVER, IDB_OUT_MUTE_PRESSED, IDB_OUT_MUTE_PRESSED, IDB_OUT_MUTE_ON,
                         IDB_OUT_MUTE);
  }
}

void COutputDlg::SetBypassBitmaps(BOOL bChinese) {
  for (CXPButton& button : m_btnBypass) {
    if (bChinese) {
      button.SetBitmaps(IDB_OUT_BYPASS_ZH_ON, IDB_OUT_BYPASS_ZH_ON_HOVER, IDB_OUT_BYPASS_ZH_ON_HOVER,
                        IDB_OUT_BYPASS_ZH_OFF, IDB_OUT_BYPASS_ZH_OFF_HOVER, IDB_OUT_BYPASS_ZH_OFF_HOVER);
    } else {
      button.SetBitmaps(IDB_OUT_BYPASS_ON, IDB_OUT_BYPASS_ON_HOVER, IDB_OUT_BYPASS_ON_HOVER, IDB_OUT_BYPASS_OFF,
                        IDB_OUT_BYPASS_OFF_HOVER, IDB_OUT_BYPASS_OFF_HOVER);
    }
  }
}

void COutputDlg::SetEqButtonBitmaps(BOOL bChinese) {
  if (bChinese) {
    m_btnEqReset.SetBitmaps(IDB_OUT_RESET_ZH, IDB_OUT_RESET_ZH_HOVER, IDB_OUT_RESET_ZH_HOVER, IDB_OUT_RESET_ZH,
                            IDB_OUT_RESET_ZH_HOVER, IDB_OUT_RESET_ZH_HOVER);
    m_btnAllBypass.SetBitmaps(IDB_OUT_ALLBYP_ZH, IDB_OUT_ALLBYP_ZH_HOVER, IDB_OUT_ALLBYP_ZH_HOVER, IDB_OUT_ALLBYP_ZH_OFF,
                              IDB_OUT_ALLBYP_ZH_OFF_HOVER, IDB_OUT_ALLBYP_ZH_OFF_HOVER);
    m_btnEqMode.SetBitmaps(746, 745, 745, 744, 747, 747);
  } else {
    m_btnEqReset.SetBitmaps(IDB_OUT_RESET_EN, IDB_OUT_RESET_EN_HOVER, IDB_OUT_RESET_EN_HOVER, IDB_OUT_RESET_EN,
                            IDB_OUT_RESET_EN_HOVER, IDB_OUT_RESET_EN_HOVER);
    m_btnAllBypass.SetBitmaps(IDB_OUT_ALLBYP_EN, IDB_OUT_ALLBYP_EN_HOVER, IDB_OUT_ALLBYP_EN_HOVER, IDB_OUT_ALLBYP_EN_OFF,
                              IDB_OUT_ALLBYP_EN_OFF_HOVER, IDB_OUT_ALLBYP_EN_OFF_HOVER);
    m_btnEqMode.SetBitmaps(742, 741, 741, 740, 743, 743);
  }
}

void COutputDlg::FillDelayUnitList(BOOL bChinese) {
  // The list is refilled in the same ms, cm, inch order, so the saved index keeps meaning the same
  // unit (0 is ms, as in g_nDelayUnit).
  const int sel = m_lstDelayUnit.GetCurSel();
  m_lstDelayUnit.ResetContent();
  m_lstDelayUnit.AddString(bChinese ? "毫秒" : "Ms");
  m_lstDelayUnit.AddString(bChinese ? "厘米" : "Cm");
  m_lstDelayUnit.AddString(bChinese ? "英寸" : "Inch");
  m_lstDelayUnit.SetCurSel(sel);
}

BOOL COutputDlg::Refresh() {
  // The speaker buttons are updated even when LoadChannel refused a value; only the refusal is
  // passed back to the caller.
  const BOOL accepted = LoadChannel();
  UpdateSpeakerButtons();
  return accepted;
}

void COutputDlg::SelectOutput(int nOutput) {
  // Reselecting the current output changes nothing, which also avoids reloading its controls.
  if (nOutput == g_nCurOutput) return;
  // Every strip in the old group's mask is unlit: an old mask of 0b0101 clears strips 0 and 2.
  const int oldMask = m_routeStrips[g_nCurOutput].m_nLinkMask;
  for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
    if (!(oldMask & (1 << j))) continue;
    m_routeStrips[j].SetSelected(FALSE);
    m_routeStrips[j].SetActiveLook(FALSE);
  }
  // g_nCurOutput moves before the loads below, so LoadChannel reads the newly selected output.
  g_nCurOutput = nOutput;
  const int newMask = m_routeStrips[nOutput].m_nLinkMask;
  for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
    if (!(newMask & (1 << j))) continue;
    LoadChannel();
    m_routeStrips[j].SetSelected(TRUE);
    m_routeStrips[j].SetActiveLook(TRUE);
  }
}

// A source code outside 0 (digital) .. 6 (off) has no picture: the indicator keeps the one it shows.
void COutputDlg::ShowSourceIndicator(int nSource) {
  if (nSource < 0 || nSource > 6) return;
  // Each language's source pictures are consecutive resources, so source 3 uses base + 3. Both
  // disabled faces get the same picture because the indicator only shows state.
  const UINT id = (g_nLanguage ? IDB_OUT_SOURCE_ZH : IDB_OUT_SOURCE_EN) + static_cast<UINT>(nSource);
  m_btnSource.SetDisabledBitmaps(id, id);
}

void COutputDlg::UpdateSourceIndicator() { ShowSourceIndicator(InputSource()); }

void COutputDlg::HighlightBandLabel(int nBand, BOOL bOn) {
  // The previous label is always reset to LABEL_COLOUR first, so at most one label is lit. When
  // bOn is FALSE, nBand is ignored, which is why callers pass 0 or -1.
  if (m_pHighlightLabel) m_pHighlightLabel->SetFont(CString(), 14, LABEL_COLOUR, 1);
  if (!bOn) {
    m_pHighlightLabel = nullptr;
    return;
  }
  // When bOn is TRUE, nBand must lie in 0..OUT_BANDS-1; it indexes the label array directly.
  m_pHighlightLabel = &m_stBandLabel[nBand];
  m_pHighlightLabel->SetFont(CString(), 14, LABEL_HIGHLIGHT, 1);
}

void COutputDlg::SelectBandLabel(int nBand) {
  HighlightBandLabel(nBand, TRUE);
  m_graph.Redraw(nBand);
}

void COutputDlg::HighlightField(int nBand, int nKind, BOOL bOn) {
  if (m_pHighlightEdit) m_pHighlightEdit->SetHighlight(FALSE);
  if (!bOn) {
    m_pHighlightEdit = nullptr;
    return;
  }
  // nKind indexes this array in FIELD_FREQ, FIELD_Q, FIELD_GAIN order (0, 1, 2), so it must be one
  // of those three values.
  CNumEdit* fields[3] = {&m_editBandFreq[nBand], &m_editBandQ[nBand], &m_editBandGain[nBand]};
  m_pHighlightEdit = fields[nKind];
  m_pHighlightEdit->SetHighlight(TRUE);
}

void COutputDlg::ClearBandSelection() {
  // Clears both highlights and the graph's hot band together. The band and kind arguments are
  // ignored because each call switches its highlight off.
  HighlightBandLabel(0, FALSE);
  HighlightField(0, FIELD_FREQ, FALSE);
  m_graph.m_pHotBand = nullptr;
}

LRESULT COutputDlg::OnComboSelect(WPARAM wParam, LPARAM) {
  // wParam names the list that changed; each case runs the same handler as that list's direct
  // notice.
  switch (static_cast<int>(wParam)) {
    case OUT_LIST_HPF_TYPE: OnHpfType(); break;
    case OUT_LIST_HPF_SLOPE: OnHpfSlope(); break;
    case OUT_LIST_LPF_TYPE: OnLpfType(); break;
    case OUT_LIST_LPF_SLOPE: OnLpfSlope(); break;
    case OUT_LIST_DELAY_UNIT: OnDelayUnitSelect(); break;
    case OUT_LIST_FREQ_A: OnHpfListSelect(); break;
    case OUT_LIST_FREQ_B: OnLpfListSelect(); break;
    default: break;
  }
  // Every list selection also unlights the band label, whichever list it came from.
  HighlightBandLabel(-1, FALSE);
  return 0;
}

BOOL COutputDlg::PreTranslateMessage(MSG* pMsg) {
  // The tips see every message first, including the keys handled below, so hovering over speaker
  // buttons keeps working.
  m_tipSpeakers.RelayEvent(pMsg);
  if (pMsg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(pMsg);
  const UINT key = static_cast<UINT>(pMsg->wParam);
  if (key != VK_RETURN && key != VK_TAB && key != VK_LEFT && key != VK_RIGHT && key != VK_ESCAPE)
    return CDialog::PreTranslateMessage(pMsg);
  // Skipping CDialog::PreTranslateMessage keeps the dialog manager from treating Escape as Cancel.
  // Instead, focus leaves the edit for the page itself.
  if (key == VK_ESCAPE) {
    SetFocus();
    return FALSE;
  }
  CWnd* focus = CWnd::GetFocus();
  // Navigation keys outside an edit skip dialog navigation and are dispatched as ordinary
  // messages.
  if (!dynamic_cast<CEdit*>(focus)) return FALSE;
  const WPARAM id = static_cast<WPARAM>(focus->GetDlgCtrlID());
  // Return, while the EQ mode button is unchecked, asks for the next field. Every other case
  // navigates: Left sends VK_LEFT, while Tab, Right and Return in checked mode all send VK_RIGHT.
  // Posting defers the move until the key's own processing has finished.
  if (key == VK_RETURN && !m_btnEqMode.GetCheck())
    PostMessage(WM_EDIT_NEXT_FIELD, id, 0);
  else
    PostMessage(WM_EDIT_NAVIGATE, id, key == VK_LEFT ? VK_LEFT : VK_RIGHT);
  return FALSE;
}

void COutputDlg::OnPaint() {
  CPaintDC dc(this);
  // The whole page picture, in the current language, is drawn here.
  m_back.Draw(dc);
}

// Returning TRUE reports the background as erased, so nothing is drawn between erase and paint;
// OnPaint does all the drawing.
BOOL COutputDlg::OnEraseBkgnd(CDC*) { return TRUE; }

HBRUSH COutputDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  // Only static controls are recoloured; every other control keeps the framework's brush.
  if (nCtlColor != CTLCOLOR_STATIC) return brush;
  pDC->SetTextColor(RGB(154, 161, 174));
  // Transparent mode lets static text draw directly over the page picture.
  pDC->SetBkMode(TRANSPARENT);
  return static_cast<CBrush*>(GetStockObject(HOLLOW_BRUSH));
}

void COutputDlg::OnDestroy() {
  // The band sliders are detached first, then every list is emptied while its window still exists.
  DetachBandSliders();
  m_lstHpfType.ResetContent();
  m_lstFreqA.ResetContent();
  m_lstHpfSlope.ResetContent();
  m_lstLpfType.ResetContent();
  m_lstFreqB.ResetContent();
  m_lstLpfSlope.ResetContent();
  m_lstDelayUnit.ResetContent();
}

void COutputDlg::ShowPanelPicture(BOOL bFirst) {
  // Exactly one of the two panel pictures is shown at a time.
  m_stPanelA.ShowWindow(bFirst ? SW_SHOW : SW_HIDE);
  m_stPanelB.ShowWindow(bFirst ? SW_HIDE : SW_SHOW);
}

void COutputDlg::ReadOnFlags() {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) m_nAllOn = m_pData->GetOutput(i)->IsOn();
}

void COutputDlg::LoadFieldDelay() {
  // The position byte comes from the processor: a row past the table reads row 3.
  const SoundFieldBytes field = SoundFieldNow();
  // A SOUND_FIELD_POSITIONS of 4 clamps a current byte of 9 to row 3.
  const int row = std::min<int>(field[SOUND_FIELD_CURRENT], SOUND_FIELD_POSITIONS - 1);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    m_nFieldDelay[i] = GetLEU16(&field[row * SOUND_FIELD_TABLE_BYTES + i * 2]);
  // The selected output's delay is offered to the ms, cm and inch spins in turn. The first refusal
  // stops the loop, so the spins after it are left unloaded.
  for (CNumSpin& spin : m_spinDelayUnit)
    if (!Accept(spin, m_nFieldDelay[g_nCurOutput])) return;
}
