// The level and delay page's levels and sources: the master level and on/off, the source rows with
// their levels and layout, and each output's level, on/off, polarity, role label and meter.
#include "dialogs/Level_Delay_Dlg.h"

#include "controls/ControlNotify.h"
#include "dialogs/RefusedValue.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/Music_InData.h"
#include "model/SpeakerRole.h"
#include "res/SharedDrawing.h"

namespace {

// Pixels kept between the master slider's right edge and the first source slider.
constexpr int kSliderGap = 6;

// A level field with its spin: the spin drives the field; the field shows raw x step - offset.
void SetupLevelField(CNumSpin& spin, CNumEdit& field, CBitmapSlider& slider, const ValueRange& range, NumType type,
                     double step) {
  // The spin is tied to the field, and the field and slider to each other.
  spin.SetBuddy(&field);
  spin.SetValueRange(range);
  // Under the formula above, a source level with step 0.1 shows raw 600 as 600 × 0.1 − 60 = 0 and
  // raw 0 as −60; the master with step 1.0 shows raw 60 as 0.
  field.SetStep(step);
  field.SetOffset(60.0);
  field.SetType(type, "");
  field.SetFont(&g_fontArial14);
  field.LimitText(6);
  field.SetPartner(&slider);
  slider.SetPartner(&field);
  // The slider spans the same raw range as the spin.
  slider.SetRange(range.min, range.max);
  slider.EnableHoverNotify(TRUE);
}

}  // namespace

void CLevel_Delay_Dlg::SetupMasterAndSources() {
  SetupLevelField(m_spinMaster, m_editMaster, m_sliderMaster, RANGE_MASTER_LEVEL, NUM_TYPE_GAIN_DB, 1.0);
  m_btnMasterOnOff.EnableHoverNotify(TRUE);
  m_sliderMaster.SetBitmapChannel(357, 357);
  m_sliderMaster.SetBitmapThumb(358, 282, TRUE);
  // The master channel picture is the horizontal track of the gain strip: the slider runs across it,
  // and as it is wider than its template place it is moved to end left of the first source row.
  m_sliderMaster.SetVertical(FALSE);
  m_sliderMaster.SetKind(33);  // across, the value grows to the right
  m_sliderMaster.SetMargins(33, 10, 1, 7);
  // Both rectangles are taken in client coordinates before RememberSourceRows runs, so the first
  // row is still at its template place.
  CRect master, firstRow;
  m_sliderMaster.GetWindowRect(&master);
  m_sliderSource[0].GetWindowRect(&firstRow);
  ScreenToClient(&master);
  ScreenToClient(&firstRow);
  // The master slider moves only if its right edge comes within kSliderGap of the first row: with
  // the row at 200, a master of width 150 ending at 210 moves to left 44 and then ends at 194; its
  // size and top stay.
  if (master.right > firstRow.left - kSliderGap)
    m_sliderMaster.SetWindowPos(nullptr, firstRow.left - kSliderGap - master.Width(), master.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // Only the channel rows get the level setup; rows 5 and 6 keep their controls unset.
  for (int k = 0; k < LD_CHANNEL_ROWS; ++k) {
    SetupLevelField(m_spinSource[k], m_editSource[k], m_sliderSource[k], RANGE_IN_LEVEL, NUM_TYPE_LEVEL, 0.1);
    m_sliderSource[k].SetBitmapChannel(IDB_LD_SRC_CHANNEL, IDB_LD_SRC_CHANNEL);
    m_sliderSource[k].SetBitmapThumb(IDB_LD_SRC_THUMB, 282, TRUE);
    m_sliderSource[k].SetMargins(38, 0, 1, 2);
    const UINT first = IDB_LD_SRC_EN + static_cast<UINT>(k);
    // Each source button takes base + k, base + k + 10 and base + k + 20 from the English images;
    // ApplyLanguage and SetSourceButtonImages replace them.
    m_btnSource[k].SetBitmaps(first, first + 10, first + 20, first + 20, first + 20, first + 20);
    m_btnSource[k].EnableHoverNotify(TRUE);
  }
  // Rows 5 and 6 have no channel: their levels stay off and their buttons are never lit.
  for (int k = LD_CHANNEL_ROWS; k < LD_SOURCE_ROWS; ++k) {
    // LoadLevels enables only rows with input data, and Input returns null for these rows, so they
    // stay disabled.
    m_editSource[k].EnableWindow(FALSE);
    m_sliderSource[k].SetEnabled(FALSE);
  }
}

void CLevel_Delay_Dlg::RememberSourceRows() {
  // These are the template places of every row's three parts; MoveSourceRow later puts any row
  // onto one of them.
  for (int k = 0; k < LD_SOURCE_ROWS; ++k) {
    INPUT_ROW_RECTS& r = m_rcRows[k];
    CWnd* parts[3] = {&m_sliderSource[k], &m_editSource[k], &m_btnSource[k]};
    CRect* rects[3] = {&r.rcSlider, &r.rcField, &r.rcButton};
    for (int j = 0; j < 3; ++j) {
      parts[j]->GetWindowRect(rects[j]);
      ScreenToClient(rects[j]);
    }
  }
}

void CLevel_Delay_Dlg::SetupOutputColumns() {
  for (int k = 0; k < OUTPUT_CHANNELS; ++k) {
    // Outputs use the same level setup as the sources, with RANGE_OUT_LEVEL and step 0.1.
    SetupLevelField(m_spinOut[k], m_editOut[k], m_sliderOut[k], RANGE_OUT_LEVEL, NUM_TYPE_LEVEL, 0.1);
    m_sliderOut[k].SetBitmapChannel(IDB_LD_OUT_CHANNEL, IDB_LD_OUT_CHANNEL);
    m_sliderOut[k].SetBitmapThumb(IDB_LD_OUT_THUMB, 282, TRUE);
    m_sliderOut[k].SetMargins(35, 4, 1, 4);
    m_btnOnOff[k].SetBitmaps(IDB_LD_ONOFF_OFF, IDB_LD_ONOFF_OFF + 1, IDB_LD_ONOFF_OFF + 2, IDB_LD_ONOFF_ON,
                             IDB_LD_ONOFF_ON + 1, IDB_LD_ONOFF_ON + 2);
    m_btnOnOff[k].SetDisabledBitmaps(IDB_LD_ONOFF_DISABLED_OFF, IDB_LD_ONOFF_DISABLED_ON);
    m_btnOnOff[k].EnableHoverNotify(TRUE);
    // The polarity buttons start with English images; ApplyLanguage swaps them for the current
    // language.
    m_btnPolarity[k].SetBitmaps(IDB_LD_POL_EN, IDB_LD_POL_EN + 1, IDB_LD_POL_EN + 2, IDB_LD_POL_EN + 3,
                                IDB_LD_POL_EN + 4, IDB_LD_POL_EN + 5);
    m_btnPolarity[k].SetDisabledBitmaps(IDB_LD_POL_EN_DISABLED, IDB_LD_POL_EN_DISABLED + 1);
    m_btnPolarity[k].EnableHoverNotify(TRUE);
    m_meter[k].Layout();
    // The placeholder shows role image offset 0, the image a column without a role would show.
    m_btnPlaceholder[k].SetDisabledBitmaps(IDB_LD_ROLE_EN, IDB_LD_ROLE_EN);
  }
}

void CLevel_Delay_Dlg::LoadLevels() {
  const int master = MasterLevel();
  // Fields load through LoadSpinValue under LoadPage's scope, while sliders are set directly.
  LoadSpinValue(m_pView, m_spinMaster, master);
  m_sliderMaster.SetValue(master);
  // The master button is lit when the enable system byte is nonzero.
  m_btnMasterOnOff.SetOn(SystemByte(SYS_MASTER_ENABLE) != 0);
  // The link picture follows g_bLRLinked.
  m_stLRLink.ShowWindow(g_bLRLinked ? SW_SHOW : SW_HIDE);
  for (int k = 0; k < LD_CHANNEL_ROWS; ++k) {
    CMusic_InData* in = Input(k);
    // A row without input data keeps its controls as they were.
    if (!in) continue;
    LoadSpinValue(m_pView, m_spinSource[k], in->GetGain());
    m_sliderSource[k].SetValue(in->GetGain());
    m_editSource[k].EnableWindow(TRUE);
    m_sliderSource[k].SetEnabled(TRUE);
  }
  // The extra rows are shown or hidden by InputLayout after the channel rows load.
  ShowExtraSourceRows();
  const UINT roles = g_nLanguage ? IDB_LD_ROLE_ZH : IDB_LD_ROLE_EN;
  for (int k = 0; k < OUTPUT_CHANNELS; ++k) {
    CKTV_OutData* out = Output(k);
    // An output without data keeps its column as it was.
    if (!out) continue;
    LoadSpinValue(m_pView, m_spinOut[k], out->GetGain());
    m_sliderOut[k].SetValue(out->GetGain());
    // Every column with data is shown here; ShowOutputColumns then hides those without a role.
    m_editOut[k].ShowWindow(SW_SHOW);
    m_sliderOut[k].ShowWindow(SW_SHOW);
    m_btnOnOff[k].ShowWindow(SW_SHOW);
    m_btnOnOff[k].SetOn(out->IsOn() != 0);
    m_btnPolarity[k].ShowWindow(SW_SHOW);
    m_btnPolarity[k].SetOn(out->GetPolarity() != 0);
    const int role = g_SpkRole.byOutRole[k];
    // An invalid role shows the no-role image at offset 0.
    const UINT image = roles + static_cast<UINT>(IsValidSpeakerRole(role) ? role : 0);
    m_btnRole[k].SetDisabledBitmaps(image, image);
  }
  ShowOutputColumns();
}

void CLevel_Delay_Dlg::ShowOutputColumns() {
  for (int k = 0; k < OUTPUT_CHANNELS; ++k) {
    // A column has a role only for a valid nonzero code; without one its controls and meter are
    // hidden and the placeholder is shown.
    const BOOL hasRole = IsValidSpeakerRole(g_SpkRole.byOutRole[k]) && g_SpkRole.byOutRole[k] != 0;
    if (!hasRole) {
      for (CWnd* w : {static_cast<CWnd*>(&m_editOut[k]), static_cast<CWnd*>(&m_sliderOut[k]),
                      static_cast<CWnd*>(&m_btnOnOff[k]), static_cast<CWnd*>(&m_btnPolarity[k]),
                      static_cast<CWnd*>(&m_meter[k])})
        w->ShowWindow(SW_HIDE);
    } else {
      m_meter[k].ShowWindow(SW_SHOW);
    }
    m_btnPlaceholder[k].ShowWindow(hasRole ? SW_HIDE : SW_SHOW);
  }
}

void CLevel_Delay_Dlg::UpdateMeters() {
  const DeviceStatus status = DeviceStatusNow();
  // Output k's meter reads status entry 6 + k, so output 0 takes entry 6.
  for (int k = 0; k < OUTPUT_CHANNELS; ++k) m_meter[k].SetLevel(status[static_cast<size_t>(6 + k)]);
}

void CLevel_Delay_Dlg::ClearMeters() {
  for (CSLamp& meter : m_meter) meter.Clear();
}

// Master level and on/off: system item 5, marked for the scheduler through the view.

void CLevel_Delay_Dlg::SetMasterLevel(int value) {
  // Storing a level lights the master button on the page; the enable byte is written only by
  // OnMasterOnOff.
  StoreMasterLevel(value, true);
  m_btnMasterOnOff.SetOn(TRUE);
}

void CLevel_Delay_Dlg::OnMasterLevel() {
  if (!Ready()) return;
  const int v = m_spinMaster.GetPos();
  // Only a changed level moves the slider and marks the system data dirty, but the selection is
  // dropped either way.
  if (v != MasterLevel()) {
    SetMasterLevel(v);
    m_sliderMaster.SetValue(v);
    m_pView->SetSystemDataDirty(TRUE);
  }
  SelectOutput(-1);
}

void CLevel_Delay_Dlg::OnMasterOnOff() {
  if (!Ready()) return;
  // The new state is the opposite of what the button shows, and the enable byte, the dirty flag
  // and the button all follow it.
  const BOOL on = !m_btnMasterOnOff.IsOn();
  StoreSystemByte(SYS_MASTER_ENABLE, static_cast<BYTE>(on));
  m_pView->SetSystemDataDirty(TRUE);
  m_btnMasterOnOff.SetOn(on);
  SelectOutput(-1);
}

// Input levels of rows 1 to 4.

void CLevel_Delay_Dlg::OnInputLevelCommand(UINT id) {
  // Ids at or above the spin block count as spins, so that block must lie above the edit block.
  const int first = static_cast<int>(id) >= IDC_LD_SRC_SPIN ? IDC_LD_SRC_SPIN : IDC_LD_SRC_EDIT;
  OnInputLevelField(static_cast<int>(id) - first);
}

void CLevel_Delay_Dlg::OnInputLevelField(int row) {
  CMusic_InData* in = Input(row);
  // Input rejects rows past the channel rows and a missing model.
  if (!Ready() || !in) return;
  const int v = m_spinSource[row].GetPos();
  if (in->GetGain() != v) in->SetGain(v);
  // The slider is set even when the gain was unchanged, so it always matches the field.
  m_sliderSource[row].SetValue(v);
  SelectOutput(-1);
}

void CLevel_Delay_Dlg::OnInputLevelSlider(int row) {
  CMusic_InData* in = Input(row);
  if (!Ready() || !in) return;
  const int v = m_sliderSource[row].GetValue();
  // An unchanged slider value returns at once; ApplySliderMove drops the selection afterwards.
  if (in->GetGain() == v) return;
  in->SetGain(v);
  m_spinSource[row].SetPos(v);
}

// Output levels, on/off and polarity.

void CLevel_Delay_Dlg::OnOutputLevelCommand(UINT id) {
  // As for the inputs, the spin block must lie above the edit block.
  const int first = static_cast<int>(id) >= IDC_LD_OUT_SPIN ? IDC_LD_OUT_SPIN : IDC_LD_OUT_EDIT;
  OnOutputLevelField(static_cast<int>(id) - first);
}

// A new level, from the field or the slider, shows on the other control and switches an output
// that is off back on; the link group is redrawn and the output selected either way.
void CLevel_Delay_Dlg::ApplyOutputLevel(int output, int value, BOOL fromSlider) {
  CKTV_OutData* out = Output(output);
  if (!Ready() || !out) return;
  // Example: output 2 is off and its slider moves to a new value, so the field's spin takes the
  // value, the gain is stored and the output is switched on with its button lit. The same value
  // writes nothing but still refreshes and selects.
  if (out->GetGain() != value) {
    if (fromSlider) m_spinOut[output].SetPos(value);
    else m_sliderOut[output].SetValue(value);
    out->SetGain(value);
    // Switching on happens only when the level changed.
    if (!out->IsOn()) {
      out->SetOn(TRUE);
      m_btnOnOff[output].SetOn(TRUE);
    }
  }
  RefreshLinkedLevels(output);
  SelectOutputIfChanged(output);
}

void CLevel_Delay_Dlg::OnOutputLevelField(int output) {
  if (output >= 0 && output < OUTPUT_CHANNELS) ApplyOutputLevel(output, m_spinOut[output].GetPos(), FALSE);
}

void CLevel_Delay_Dlg::OnOutputLevelSlider(int output) {
  if (output >= 0 && output < OUTPUT_CHANNELS) ApplyOutputLevel(output, m_sliderOut[output].GetValue(), TRUE);
}

// The other members of the output's link group keep their own levels; they are only redrawn.
void CLevel_Delay_Dlg::RefreshLinkedLevels(int output) {
  // The scope covers every LoadSpinValue call for the mates.
  CSpinLoadScope load;
  ForEachGroupMate(output, [this](int i) {
    CKTV_OutData* other = Output(i);
    if (!other) return;
    LoadSpinValue(m_pView, m_spinOut[i], other->GetGain());
    m_sliderOut[i].SetValue(other->GetGain());
    // Each mate's picture is lit alongside the output's.
    LightPositionPicture(i, TRUE);
  });
}

void CLevel_Delay_Dlg::OnOutputOnOff(int output) {
  CKTV_OutData* out = Output(output);
  if (!Ready() || !out) return;
  // The new state is the opposite of what the button shows; the output is then selected.
  const BOOL on = !m_btnOnOff[output].IsOn();
  out->SetOn(on);
  m_btnOnOff[output].SetOn(on);
  SelectOutput(output);
}

void CLevel_Delay_Dlg::OnOutputPolarity(int output) {
  CKTV_OutData* out = Output(output);
  if (!Ready() || !out) return;
  // A lit polarity button means inverted; the new state again comes from the button, not the
  // model.
  const BOOL inverted = !m_btnPolarity[output].IsOn();
  out->SetPolarity(inverted);
  m_btnPolarity[output].SetOn(inverted);
  SelectOutput(output);
}

void CLevel_Delay_Dlg::ApplyOnOffToGroup(int output, BOOL noLight) {
  // Copies the output's on state to its mates; the output itself is untouched, and noLight TRUE
  // leaves their pictures as they were.
  if (output < 0 || output >= OUTPUT_CHANNELS || !Output(output)) return;
  const BOOL on = Output(output)->IsOn() != 0;
  ForEachGroupMate(output, [&](int i) {
    CKTV_OutData* other = Output(i);
    if (!other) return;
    other->SetOn(on);
    m_btnOnOff[i].SetOn(on);
    if (!noLight) LightPositionPicture(i, TRUE);
  });
}

// Sliders and hover.

void CLevel_Delay_Dlg::ApplySliderMove(UINT id, BOOL moved) {
  // moved is TRUE for a finished move and FALSE while dragging; only a finished move puts the
  // focus in the slider's field. Ids outside the three blocks are ignored.
  if (static_cast<int>(id) == IDC_LD_MASTER_SLIDER) {
    const int v = m_sliderMaster.GetValue();
    // The master path checks Ready here because SetMasterLevel does not.
    if (Ready() && v != MasterLevel()) {
      SetMasterLevel(v);
      m_spinMaster.SetPos(v);
      m_pView->SetSystemDataDirty(TRUE);
    }
    // Master and source moves drop the selection; an output move selects its output through
    // ApplyOutputLevel.
    SelectOutput(-1);
    if (moved) m_editMaster.SetFocus();
  } else if (static_cast<int>(id) >= IDC_LD_SRC_SLIDER && static_cast<int>(id) < IDC_LD_SRC_SLIDER + LD_SOURCE_ROWS) {
    const int row = static_cast<int>(id) - IDC_LD_SRC_SLIDER;
    OnInputLevelSlider(row);
    SelectOutput(-1);
    if (moved) m_editSource[row].SetFocus();
  } else if (static_cast<int>(id) >= IDC_LD_OUT_SLIDER && static_cast<int>(id) < IDC_LD_OUT_SLIDER + OUTPUT_CHANNELS) {
    const int output = static_cast<int>(id) - IDC_LD_OUT_SLIDER;
    OnOutputLevelSlider(output);
    if (moved) m_editOut[output].SetFocus();
  }
}

LRESULT CLevel_Delay_Dlg::OnSliderMoved(WPARAM wParam, LPARAM) {
  ApplySliderMove(static_cast<UINT>(wParam), TRUE);
  return 0;
}

LRESULT CLevel_Delay_Dlg::OnSliderMoving(WPARAM wParam, LPARAM) {
  ApplySliderMove(static_cast<UINT>(wParam), FALSE);
  return 0;
}

LRESULT CLevel_Delay_Dlg::OnCtrlHover(WPARAM, LPARAM lParam) {
  // lParam carries the hovered control's id; only the on/off and polarity buttons react, selecting
  // their output and taking the focus. Hovers over sliders, position pictures and other buttons
  // return at once.
  const int id = static_cast<int>(lParam);
  int output = -1;
  if (id >= IDC_LD_OUT_ONOFF && id < IDC_LD_OUT_ONOFF + OUTPUT_CHANNELS) output = id - IDC_LD_OUT_ONOFF;
  else if (id >= IDC_LD_OUT_POLARITY && id < IDC_LD_OUT_POLARITY + OUTPUT_CHANNELS) output = id - IDC_LD_OUT_POLARITY;
  if (output < 0) return 0;
  SelectOutput(output);
  if (CWnd* button = GetDlgItem(id)) button->SetFocus();
  return 0;
}

// Input sources.

void CLevel_Delay_Dlg::SelectSource(int source) {
  if (!Ready() || source < 0 || source >= LD_SOURCE_ROWS) return;
  // The input page, when there is one with a window, is posted the flag and source as they stand
  // before this click; a handler that compares them with the values at arrival, as
  // OnInputSourceRefresh does, redraws only what changed.
  if (g_pInputSourcePage)
    if (CWnd* page = g_pInputSourcePage->GetSourcePageWnd())
      page->PostMessage(WM_INPUT_SOURCE_REFRESH, SystemByte(SYS_MANUAL_SOURCE_OFF), InputSource());
  // The automatic flag is cleared even when the same source is chosen again.
  ClearAutoSource();
  // Choosing the current source again sends no command; either way the selection is dropped.
  if (source != InputSource()) {
    LightSourceButtons(source);
    SetInputSource(source);
    if (g_pInputSourcePage) g_pInputSourcePage->CheckAltSource(source, InputLayout());
    m_pView->SendCmd(2, 0);
  }
  SelectOutput(-1);
}

void CLevel_Delay_Dlg::ClearAutoSource() {
  // Only a set flag is cleared; the command goes through the view if one is set, and the buttons
  // go back to the plain pictures.
  if (!SystemByte(SYS_MANUAL_SOURCE_OFF)) return;
  StoreSystemByte(SYS_MANUAL_SOURCE_OFF, 0);
  if (m_pView) m_pView->SendCmd(5, 0);
  LoadSourceButtonImages();
}

// Of the buttons of rows 1 to 4 exactly the one of the source is lit; sources 4 and 5 light none.
void CLevel_Delay_Dlg::LightSourceButtons(int source) {
  for (int k = 0; k < LD_CHANNEL_ROWS; ++k) m_btnSource[k].SetOn(k == source);
}

// While the automatic source flag is set the lit button shows the automatic picture.
void CLevel_Delay_Dlg::LoadSourceButtonImages() { SetSourceButtonImages(SystemByte(SYS_MANUAL_SOURCE_OFF) != 0); }

// The pictures of the source buttons in the current language; rows 1 to 4 are lit with the plain
// picture (the pressed one) or with the automatic-source picture.
void CLevel_Delay_Dlg::SetSourceButtonImages(bool automatic) {
  const UINT base = g_nLanguage ? IDB_LD_SRC_ZH : IDB_LD_SRC_EN;
  // The lit picture is at offset 20, or 30 with the automatic flag: row 2 (k = 1) lights with base
  // + 21 plain or base + 31 automatic. Rows 5 and 6 use base + k when lit, the same as unlit, so
  // they never look lit.
  const UINT lit = automatic ? 30 : 20;
  for (UINT k = 0; k < LD_SOURCE_ROWS; ++k) {
    const UINT on = k < LD_CHANNEL_ROWS ? base + lit + k : base + k;
    m_btnSource[k].SetBitmaps(base + k, base + 10 + k, base + 20 + k, on, on, on);
  }
}

void CLevel_Delay_Dlg::RefreshSources() {
  // Layout first, then pictures, then the lit button for the current source.
  LayoutSourceRows();
  LoadSourceButtonImages();
  LightSourceButtons(InputSource());
}

LRESULT CLevel_Delay_Dlg::OnInputSourceRefresh(WPARAM wParam, LPARAM lParam) {
  // wParam is the flag and lParam the source as the sender saw them; each is redrawn only when it
  // differs from the current value.
  if (static_cast<int>(wParam) != SystemByte(SYS_MANUAL_SOURCE_OFF)) LoadSourceButtonImages();
  if (static_cast<int>(lParam) != InputSource()) LightSourceButtons(InputSource());
  return 0;
}

LRESULT CLevel_Delay_Dlg::OnSourceButtonsCheck(WPARAM, LPARAM lParam) {
  // Only a posted source that is still current relights the buttons.
  if (static_cast<int>(lParam) == InputSource()) LightSourceButtons(InputSource());
  return 0;
}

void CLevel_Delay_Dlg::ShowSourceRow(int row, BOOL show) {
  const int cmd = show ? SW_SHOW : SW_HIDE;
  m_sliderSource[row].ShowWindow(cmd);
  m_editSource[row].ShowWindow(cmd);
  m_btnSource[row].ShowWindow(cmd);
}

void CLevel_Delay_Dlg::MoveSourceRow(int row, int place) {
  // place names another row's template place; the row's three parts take that place's rectangles,
  // size included.
  const INPUT_ROW_RECTS& r = m_rcRows[place];
  CWnd* parts[3] = {&m_sliderSource[row], &m_editSource[row], &m_btnSource[row]};
  const CRect* rects[3] = {&r.rcSlider, &r.rcField, &r.rcButton};
  for (int j = 0; j < 3; ++j)
    parts[j]->SetWindowPos(nullptr, rects[j]->left, rects[j]->top, rects[j]->Width(), rects[j]->Height(), SWP_NOZORDER);
}

// By the source-button layout: which of rows 1 and 3 are shown, and where rows 2 to 6 stand.
void CLevel_Delay_Dlg::LayoutSourceRows() {
  struct Layout {
    int showRow1, showRow3;  // 1 shown, 0 hidden
    int place[LD_SOURCE_ROWS];  // the place of rows 2..6 (index 1..5); -1 not moved
  };
  // Layout 0 hides rows 1 and 3 and moves rows 2, 4, 5 and 6 to places 0 to 3, closing the gaps;
  // layout 3 shows all rows at their own places.
  static constexpr Layout kLayouts[4] = {
      {0, 0, {-1, 0, -1, 1, 2, 3}},
      {0, 1, {-1, 0, 1, 2, 3, 4}},
      {1, 0, {-1, 1, -1, 2, 3, 4}},
      {1, 1, {-1, 1, 2, 3, 4, 5}},
  };
  const int layout = SourceButtonLayout();
  // Layouts above 3 leave the rows as they are.
  if (layout > 3) return;
  const Layout& l = kLayouts[layout];
  ShowSourceRow(0, l.showRow1);
  ShowSourceRow(2, l.showRow3);
  for (int row = 1; row < LD_SOURCE_ROWS; ++row)
    if (l.place[row] >= 0) MoveSourceRow(row, l.place[row]);
}

void CLevel_Delay_Dlg::ShowExtraSourceRows() {
  // Layout 0 shows rows 5 and 6, layout 1 only row 5 and layout 2 neither; any other value leaves
  // them as they were.
  switch (InputLayout()) {
    case 0:
      ShowSourceRow(4, TRUE);
      ShowSourceRow(5, TRUE);
      break;
    case 1:
      ShowSourceRow(4, TRUE);
      ShowSourceRow(5, FALSE);
      break;
    case 2:
      ShowSourceRow(4, FALSE);
      ShowSourceRow(5, FALSE);
      break;
    default:
      break;
  }
}
