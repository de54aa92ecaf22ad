// The output page's control set-up: ranges, value types, fonts and pictures of every control.
#include "pages/OutputDlg.h"

#include "controls/BitmapSlider.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "res/ResourcePages.h"
#include "res/DarkTips.h"
#include "res/SharedDrawing.h"

namespace {

// A field with its spin: the spin drives the field over the range; then the field's look.
void SetupField(CNumSpin& spin, CNumEdit& edit, const ValueRange& range, NumType type, CFont* font, int chars = 0,
                double step = 1.0, double offset = 0.0, LPCSTR unit = "") {
  // The spin is bound to its field and given the range first; step and offset then set how the
  // field shows the spin's integer position. For the band gain (step 0.1, offset 20.0),
  // ShowBandBypass pairs position 200 with the text 0.0, which matches 200 × 0.1 − 20.
  spin.SetBuddy(&edit);
  spin.SetValueRange(range);
  edit.SetStep(step);
  edit.SetOffset(offset);
  edit.SetType(type, unit);
  edit.SetFont(font);
  // A chars value of 0 sets no text limit and leaves the edit's default.
  if (chars) edit.LimitText(chars);
}

// The speaker-position pictures: normal, hover and pressed of the off state; the on state shows the
// pressed one.
struct SpeakerImages {
  // The three image ids are loaded as the standard faces, and pressed is also loaded as every
  // alternate face.
  UINT normal, hover, pressed;
  // Up to four buttons share one picture set; InitSpeakerButtons skips the 0 entries, so shorter
  // rows pad with 0.
  int buttons[4];
};

// Each row's images go to every nonzero button id it lists; an id listed in two rows would be
// loaded twice, with the later row winning.
constexpr SpeakerImages kSpeakerImages[] = {
    {7100, 7101, 7102, {4605, 4616, 0, 0}},       {7103, 7104, 7105, {4604, 4606, 4607, 4608}},
    {7106, 7107, 7108, {4603, 4615, 4619, 0}},    {7110, 7111, 7112, {4611, 4618, 0, 0}},
    {7113, 7114, 7115, {4610, 4612, 4613, 4614}}, {7116, 7117, 7118, {4609, 4617, 4620, 0}},
    {7120, 7121, 7122, {4601, 0, 0, 0}},          {7123, 7124, 7125, {4600, 4602, 0, 0}},
    {582, 583, 584, {4623, 0, 0, 0}},             {585, 586, 587, {4621, 0, 0, 0}},
    {588, 589, 590, {4622, 0, 0, 0}},
};

// The seven slopes take indices 0..6 and the off entry is always last, at index 7; the language
// only changes that entry's text.
void FillSlopes(CComBoxBtn& list, BOOL bChinese) {
  static const char* const kSlopes[7] = {"12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct",
                                         "36dB/Oct", "42dB/Oct", "48dB/Oct"};
  // Clearing first lets FillCrossoverLists refill the list on a language change without
  // duplicating entries.
  list.ResetContent();
  for (const char* s : kSlopes) list.AddString(s);
  list.AddString(bChinese ? "关闭" : "OFF");
}

// Both tables list the same three types in the same order, so a selected index keeps its meaning
// when the language switches.
void FillTypes(CComBoxBtn& list, BOOL bChinese) {
  static const char* const kTypesZh[3] = {"宁克-锐", "巴特沃斯", "贝塞尔"};
  static const char* const kTypesEn[3] = {"Link-Ril", "Butter-W", "Bessel"};
  list.ResetContent();
  for (const char* s : bChinese ? kTypesZh : kTypesEn) list.AddString(s);
}

// One label per band, in the order g_nIsoFreq31 is indexed. OnHpfListSelect turns a list index
// into a frequency through g_nIsoFreq31, so both must keep the same order.
const char* const kIsoTexts[OUT_BANDS] = {
    "20Hz",   "25Hz",   "32Hz",    "40Hz",   "50Hz",   "63Hz",   "80Hz",   "100Hz",   "125Hz",   "160Hz",  "200Hz",
    "250Hz",  "315Hz",  "400Hz",   "500Hz",  "630Hz",  "800Hz",  "1.0KHz", "1.25KHz", "1.6KHz",  "2.0KHz", "2.5KHz",
    "3.15KHz", "4.0KHz", "5.0KHz", "6.3KHz", "8.0KHz", "10.0KHz", "12.5KHz", "16.0KHz", "20.0KHz"};

}  // namespace

void COutputDlg::InitControls() {
  InitLimiterFields();
  m_btnPolarity.SetBitmaps(IDB_OUT_POL_ZH, IDB_OUT_POL_ZH_HOVER, IDB_OUT_POL_SETUP_PRESSED, IDB_OUT_POL_SETUP_PRESSED,
                           IDB_OUT_POL_ZH_ON_HOVER, IDB_OUT_POL_ZH);
  m_sliderPolarity.SetBitmapChannel(IDB_OUT_POL_INDICATOR, IDB_OUT_POL_INDICATOR);
  m_sliderPolarity.SetBitmapThumb(IDB_OUT_POL_NORMAL, IDB_OUT_POL_NORMAL);
  m_sliderPolarity.SetVertical(FALSE);
  m_sliderPolarity.SetMargins(28, 47, 15, 0);
  InitLevelControls();
  InitDelayControls();
  InitCrossoverControls();
  InitFrequencyLists();
  InitBandRows();
  // Both child dialogs are created with this page as parent, placed at fixed client coordinates
  // and start hidden.
  m_dlgChannelLine.Create(IDD_CURVE_LINE, this);
  // The owner pointer is set right after Create so the curve dialog can reach this page.
  m_dlgChannelLine.m_pOwner = this;
  m_dlgChannelLine.MoveWindow(1220, 15, 46, 222);
  m_dlgChannelLine.ShowWindow(SW_HIDE);
  m_btnLanguage.SetDisabledBitmaps(IDB_OUT_LANGUAGE_EN, IDB_OUT_LANGUAGE_ZH);
  m_lstDelayUnit.SetBitmaps(IDB_OUT_UNIT_LIST, IDB_OUT_UNIT_LIST_HOVER);
  m_lstDelayUnit.CreateDropList(this, OUT_LIST_DELAY_UNIT);
  FillDelayUnitList(FALSE);
  m_lstDelayUnit.EnableHoverNotify(TRUE);
  m_dlgDelay.Create(IDD_DELAY_UNITS, this);
  m_dlgDelay.m_pView = this;
  m_dlgDelay.MoveWindow(13, 241, 130, 211);
  m_dlgDelay.ShowWindow(SW_HIDE);
  m_dlgDelay.SetMsLook(1);
  m_stTitle.SetFont(&g_fontArial16Bold);
  // This step comes last: it reads the speaker buttons' window rectangles and creates the tooltip
  // that SetSpeakerTips needs.
  InitSpeakerButtons();
}

// The hidden limiter fields take every attack and release the limiter dialog can store (attack codes
// 0..206, release 0..4950, shown there as 50..5000 ms), so loading an output never asks about them.
void COutputDlg::InitLimiterFields() {
  SetupField(m_spinAngle, m_editAngle, RANGE_LIM_ATTACK, NUM_TYPE_PHASE, &g_fontArial14, 6, 1.0, 20.0);
  SetupField(m_spinFrequency, m_editFrequency, RANGE_LIM_RELEASE, NUM_TYPE_HZ, &g_fontArial14, 6, 20.0,
             20.0);
}

void COutputDlg::InitLevelControls() {
  SetupField(m_spinLevel, m_editLevel, RANGE_OUT_LEVEL, NUM_TYPE_LEVEL, &g_fontArial14, 6, 0.1, 60.0);
  m_editLevel.SetPartner(&m_sliderLevel);
  m_sliderLevel.SetBitmapChannel(IDB_OUT_LEVEL_CHANNEL, IDB_OUT_LEVEL_CHANNEL);
  m_sliderLevel.SetBitmapThumb(358, IDB_OUT_LEVEL_THUMB_ACTIVE);
  // The slider counts the same RANGE_OUT_LEVEL positions as the spin, so a spin position can be
  // passed straight to SetPos, as LoadLevelDelayAndLimiter does.
  m_sliderLevel.SetRange(RANGE_OUT_LEVEL.min, RANGE_OUT_LEVEL.max);
  m_sliderLevel.SetMargins(1, 3, 4, 5);
  m_sliderLevel.SetVertical(FALSE);

  SetupField(m_spinDelay, m_editDelay, RANGE_OUT_DELAY, NUM_TYPE_DELAY_MS, &g_fontArial14, 5);
  // The delay spin starts at position 0 until an output is loaded.
  m_spinDelay.SetPos(0);

  SetOnOffBitmaps(g_nLanguage != 0);

  SetupField(m_spinLevel2, m_editLevel2, RANGE_OUT_LEVEL, NUM_TYPE_LEVEL, &g_fontArial14, 6, 0.1, 60.0);
  m_sliderLevel2.SetBitmapChannel(IDB_OUT_LEVEL_CHANNEL, IDB_OUT_LEVEL_CHANNEL_ACTIVE);
  m_sliderLevel2.SetBitmapThumb(IDB_OUT_LEVEL_THUMB_ACTIVE, 282, TRUE);
  m_sliderLevel2.SetRange(RANGE_OUT_LEVEL.min, RANGE_OUT_LEVEL.max);
  m_sliderLevel2.SetMargins(11, 4, 1, 4);
  m_editLevel2.SetPartner(&m_sliderLevel2);
  m_sliderLevel2.SetPartner(&m_editLevel2);
  m_sliderLevel2.EnableHoverNotify(TRUE);
}

void COutputDlg::InitDelayControls() {
  // The three unit fields differ only in their value type, NUM_TYPE_DELAY_MS + k. The ms, cm and
  // inch types must therefore be consecutive in that order, and LoadLevelDelayAndLimiter uses the
  // same offset with g_nDelayUnit.
  static const LPCSTR kUnits[3] = {"MS", "CM", "INCH"};
  for (int k = 0; k < 3; ++k) {
    m_spinDelayUnit[k].SetBuddy(&m_editDelayUnit[k]);
    m_spinDelayUnit[k].SetValueRange(RANGE_OUT_DELAY);
    m_spinDelayUnit[k].SetMode(SPIN_MODE_DELAY);
    m_editDelayUnit[k].SetType(NUM_TYPE_DELAY_MS + k, kUnits[k]);
    m_editDelayUnit[k].SetValue(0);
    m_editDelayUnit[k].SetFont(&g_fontArial14);
    m_editDelayUnit[k].LimitText(10);
    // The face and spin control ids are likewise consecutive per unit, at FACE + k and SPIN + k.
    m_editDelayUnit[k].CreateSpinButton(static_cast<UINT>(IDC_OUT_DELAY_MS_FACE + k));
    m_editDelayUnit[k].SetSpinButtonBuddy(static_cast<UINT>(IDC_OUT_DELAY_MS_SPIN + k), &m_spinDelayUnit[k]);
    // The face gets its pictures only when CreateSpinButton produced one.
    if (CSpinBtn* face = m_editDelayUnit[k].GetSpinButton()) face->SetBitmaps(804, 805, 806, 807);
  }
}

void COutputDlg::InitCrossoverControls() {
  m_lstHpfType.SetBitmaps(IDB_OUT_LIST, IDB_OUT_LIST_HOVER);
  m_lstHpfType.CreateDropList(this, OUT_LIST_HPF_TYPE);
  m_lstHpfSlope.SetBitmaps(IDB_OUT_LIST, IDB_OUT_LIST_HOVER);
  m_lstHpfSlope.CreateDropList(this, OUT_LIST_HPF_SLOPE);
  SetupField(m_spinLpfFreq, m_editLpfFreq, RANGE_XOVER_FREQ, NUM_TYPE_HZ, &g_fontArial14, 7);
  SetupField(m_spinHpfFreq, m_editHpfFreq, RANGE_XOVER_FREQ, NUM_TYPE_HZ, &g_fontArial14, 7);
  m_lstLpfType.SetBitmaps(IDB_OUT_LIST, IDB_OUT_LIST_HOVER);
  m_lstLpfType.CreateDropList(this, OUT_LIST_LPF_TYPE);
  m_lstLpfSlope.SetBitmaps(IDB_OUT_LIST, IDB_OUT_LIST_HOVER);
  m_lstLpfSlope.CreateDropList(this, OUT_LIST_LPF_SLOPE);
  // The lists are filled here without regard to the current language; FillCrossoverLists refills
  // them later and restores their selections.
  FillTypes(m_lstHpfType, TRUE);
  FillSlopes(m_lstHpfSlope, FALSE);
  FillTypes(m_lstLpfType, TRUE);
  FillSlopes(m_lstLpfSlope, FALSE);
  for (CComBoxBtn* list : {&m_lstHpfType, &m_lstHpfSlope, &m_lstLpfType, &m_lstLpfSlope}) {
    list->EnableHoverNotify(TRUE);
    list->SetFont(&g_fontArial14);
  }
}

void COutputDlg::InitFrequencyLists() {
  CComBoxBtn* lists[2] = {&m_lstFreqA, &m_lstFreqB};
  for (int k = 0; k < 2; ++k) {
    lists[k]->SetBitmaps(IDB_OUT_LIST, IDB_OUT_LIST_HOVER);
    // The two lists get the control ids OUT_LIST_FREQ_A and OUT_LIST_FREQ_A + 1. Each holds every
    // band label, so a list index is a band index.
    lists[k]->CreateDropList(this, OUT_LIST_FREQ_A + k);
    for (const char* text : kIsoTexts) lists[k]->AddString(text);
    lists[k]->EnableHoverNotify(TRUE);
  }
}

void COutputDlg::InitBandRows() {
  for (int i = 0; i < OUT_BANDS; ++i) {
    SetupField(m_spinBandFreq[i], m_editBandFreq[i], RANGE_BAND_FREQ, NUM_TYPE_INTEGER, &g_fontBandField);
    SetupField(m_spinBandQ[i], m_editBandQ[i], RANGE_BAND_Q, NUM_TYPE_Q, &g_fontBandField);
    SetupField(m_spinBandGain[i], m_editBandGain[i], RANGE_BAND_GAIN, NUM_TYPE_GAIN, &g_fontBandField, 0, 0.1, 20.0);
    CBitmapSlider& slider = m_sliderBand[i];
    slider.SetBitmapChannel(IDB_OUT_BAND_CHANNEL, IDB_OUT_BAND_CHANNEL_ACTIVE);
    // UpdateGeqThumbs later replaces the active thumb with the inside or outside picture,
    // depending on the crossover frequencies.
    slider.SetBitmapThumb(IDB_OUT_BAND_THUMB, IDB_OUT_BAND_THUMB_OUTSIDE);
    slider.SetVertical(TRUE);
    // The slider counts 0..(max − min) of RANGE_BAND_GAIN. LoadBandRows passes the gain spin's
    // value straight to SetValue, which lines up with this range while RANGE_BAND_GAIN.min is 0.
    slider.SetRange(0, RANGE_BAND_GAIN.max - RANGE_BAND_GAIN.min);
    slider.EnableHoverNotify(TRUE);
    slider.SetMargins(4, 4, 1, 4);
    slider.SetKind(10);
    // The slider and the gain field are partners both ways, so moving either one updates the
    // other.
    slider.SetPartner(&m_editBandGain[i]);
    m_editBandGain[i].SetPartner(&slider);
    m_stBandLabel[i].SetFont(CString(), 14, LABEL_COLOUR, 1);
    m_btnBypass[i].EnableHoverNotify(TRUE);
  }
  // The bypass faces follow the language and are set after every row's button exists.
  SetBypassBitmaps(g_nLanguage != 0);
}

void COutputDlg::InitSpeakerButtons() {
  for (const SpeakerImages& set : kSpeakerImages) {
    for (int id : set.buttons) {
      if (!id) continue;
      CBtnPng* button = SpeakerButton(id);
      button->LoadStdImages(set.normal, set.hover, set.pressed);
      button->LoadAltImages(set.pressed, set.pressed, set.pressed);
    }
  }
  // Places on the page, so that the centre buttons can be moved back to them.
  SpeakerButton(4601)->GetWindowRect(&m_rcCentreHome[0]);
  ScreenToClient(&m_rcCentreHome[0]);
  // Slot 1 starts equal to slot 0, so the centre tweeter sits where the single centre button
  // (4601) sits; slot 2 is the woofer's place, taken from button 4600.
  m_rcCentreHome[1] = m_rcCentreHome[0];
  SpeakerButton(4600)->GetWindowRect(&m_rcCentreHome[2]);
  ScreenToClient(&m_rcCentreHome[2]);
  // SetSpeakerTips returns early while m_tipSpeakers has no window, so the tip control is created
  // first.
  m_tipSpeakers.Create(this, TTS_NOPREFIX);
  SetDarkTipColours(m_tipSpeakers);
  SetSpeakerTips();
}

void COutputDlg::FillCrossoverLists(BOOL bChinese) {
  CComBoxBtn* lists[4] = {&m_lstLpfType, &m_lstLpfSlope, &m_lstHpfType, &m_lstHpfSlope};
  for (CComBoxBtn* list : lists) {
    // Each selection is read before the refill and set back after it, which relies on every refill
    // producing the same entries in the same order.
    const int sel = list->GetCurSel();
    // The HPF slope list takes its language from g_nLanguage through FillHpfSlopeList rather than
    // from bChinese.
    if (list == &m_lstHpfSlope) FillHpfSlopeList();
    else if (list == &m_lstLpfSlope) FillSlopes(*list, bChinese);
    else FillTypes(*list, bChinese);
    list->SetCurSel(sel);
  }
}

void COutputDlg::FillHpfSlopeList() { FillSlopes(m_lstHpfSlope, g_nLanguage != 0); }
