/*
 * Builds the System dialog from a table of seven field kinds, where the edit and spin of output n
 * sit at the kind's base id plus n. Initialisation fills the choice lists and sets each field's
 * type, step and range. It then loads the model's limiter values and the dialog's own compressor
 * values. Every edit or spin command is mapped back through the table to a kind and an output. Its
 * handler writes that output in the model, refreshes its graph and reloads the group mates'
 * fields, because the model's setters can copy values into them.
 */
#include "dialogs/CurSYSDlg.h"

#include "dialogs/RefusedValue.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/Music_InData.h"
#include "model/ValueRanges.h"

namespace {

// Ids, display and range of each field kind, in the order of CCurSYSDlg::Field.
struct FieldLook {
  // Ids of output 0's controls; output n adds n to each.
  int edit, spin;
  NumType type;
  const char* unit;
  double step, offset;  // 0 keeps the field's own
  // The spin's accepted range, set in SetupFields.
  ValueRange range;
};

// Indexed by Field, so its rows must keep the enum's order: row RATIO holds the ratio controls.
constexpr FieldLook kFields[CCurSYSDlg::FIELD_COUNT] = {
    {IDC_SYS_LEVEL_EDIT, IDC_SYS_LEVEL_SPIN, NUM_TYPE_LEVEL_DBU, "", 0.1, 30, RANGE_LIM_LEVEL},
    {IDC_SYS_ATTACK_EDIT, IDC_SYS_ATTACK_SPIN, NUM_TYPE_ATTACK, "", 0, 0, RANGE_LIM_ATTACK},
    {IDC_SYS_RELEASE_EDIT, IDC_SYS_RELEASE_SPIN, NUM_TYPE_INTEGER_UNIT, "ms", 0, 0, RANGE_LIM_RELEASE_SHOWN},
    {IDC_SYS_COMP_THRESHOLD_EDIT, IDC_SYS_COMP_THRESHOLD_SPIN, NUM_TYPE_LEVEL_DBU, "", 0.1, 30, RANGE_COMP_THRESHOLD},
    {IDC_SYS_RATIO_EDIT, IDC_SYS_RATIO_SPIN, NUM_TYPE_RATIO, "", 0, 0, RANGE_COMP_RATIO},
    {IDC_SYS_COMP_ATTACK_EDIT, IDC_SYS_COMP_ATTACK_SPIN, NUM_TYPE_ATTACK, "", 0, 0, RANGE_LIM_ATTACK},
    {IDC_SYS_COMP_RELEASE_EDIT, IDC_SYS_COMP_RELEASE_SPIN, NUM_TYPE_INTEGER_UNIT, "ms", 0, 0, RANGE_LIM_RELEASE_SHOWN},
};

constexpr int kRowLabels[8] = {IDC_SYS_LABEL_LEVEL_UP,   IDC_SYS_LABEL_ATTACK_UP,   IDC_SYS_LABEL_RELEASE_UP,
                               IDC_SYS_LABEL_LEVEL_DOWN, IDC_SYS_LABEL_ATTACK_DOWN, IDC_SYS_LABEL_RELEASE_DOWN,
                               IDC_SYS_LABEL_RATIO_UP,   IDC_SYS_LABEL_RATIO_DOWN};

// The items the template gives the choice lists.
const char* const kSources[] = {"Main", "AUX", "High", "Bluetooth"};
const char* const kAttackMults[] = {"Atk * 2", "Atk * 4", "Atk * 6", "Atk * 8", "Atk * 16", "Atk * 32"};
// Order matters for OnInputMode: index 0 is L, 1 is R, 2 is L+R.
const char* const kInputModes[] = {"L", "R", "L+R"};

template <size_t N>
void Fill(CComboBox& box, const char* const (&items)[N]) {
  for (const char* item : items) box.AddString(item);
}

}  // namespace

// One command range per field kind covers that kind's control for every output, from base to base
// + OUTPUT_CHANNELS - 1.
#define SYS_FIELD_RANGE(base) ON_COMMAND_RANGE(base, base + OUTPUT_CHANNELS - 1, &CCurSYSDlg::OnFieldCommand)

BEGIN_MESSAGE_MAP(CCurSYSDlg, CDarkDialog)
SYS_FIELD_RANGE(IDC_SYS_LEVEL_EDIT)
SYS_FIELD_RANGE(IDC_SYS_LEVEL_SPIN)
SYS_FIELD_RANGE(IDC_SYS_ATTACK_EDIT)
SYS_FIELD_RANGE(IDC_SYS_ATTACK_SPIN)
SYS_FIELD_RANGE(IDC_SYS_RELEASE_EDIT)
SYS_FIELD_RANGE(IDC_SYS_RELEASE_SPIN)
SYS_FIELD_RANGE(IDC_SYS_COMP_THRESHOLD_EDIT)
SYS_FIELD_RANGE(IDC_SYS_COMP_THRESHOLD_SPIN)
SYS_FIELD_RANGE(IDC_SYS_RATIO_EDIT)
SYS_FIELD_RANGE(IDC_SYS_RATIO_SPIN)
SYS_FIELD_RANGE(IDC_SYS_COMP_ATTACK_EDIT)
SYS_FIELD_RANGE(IDC_SYS_COMP_ATTACK_SPIN)
SYS_FIELD_RANGE(IDC_SYS_COMP_RELEASE_EDIT)
SYS_FIELD_RANGE(IDC_SYS_COMP_RELEASE_SPIN)
ON_COMMAND_RANGE(IDC_SYS_GATE_EDIT, IDC_SYS_GATE_SPIN, &CCurSYSDlg::OnFieldCommand)
ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_SYS_INPUT_MODE, IDC_SYS_INPUT_MODE + SYS_COMBO_OUTPUTS - 1, &CCurSYSDlg::OnInputMode)
ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_SYS_ATTACK_MULT, IDC_SYS_ATTACK_MULT + SYS_COMBO_OUTPUTS - 1, &CCurSYSDlg::OnAttackMultChange)
ON_CONTROL(CBN_SELCHANGE, IDC_SYS_SOURCE, &CCurSYSDlg::OnSourceSelChange)
END_MESSAGE_MAP()

CCurSYSDlg::CCurSYSDlg(CWnd* parent) : CDarkDialog(IDD_CURSYS, parent) {}

void CCurSYSDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // The control of output n is bound at the field's base id plus n, matching the command ranges.
  for (int n = 0; n < OUTPUT_CHANNELS; ++n) {
    DDX_Control(dx, IDC_SYS_GRAPH + n, m_graph[n]);
    for (int f = 0; f < FIELD_COUNT; ++f) {
      DDX_Control(dx, kFields[f].edit + n, m_edit[f][n]);
      DDX_Control(dx, kFields[f].spin + n, m_spin[f][n]);
    }
  }
  for (int k = 0; k < 8; ++k) DDX_Control(dx, kRowLabels[k], m_stRowLabel[k]);
  DDX_Control(dx, IDC_SYS_SOURCE_LABEL, m_stSource);
  DDX_Control(dx, IDC_SYS_GATE_LABEL, m_stGate);
  for (int n = 0; n < SYS_COMBO_OUTPUTS; ++n) {
    DDX_Control(dx, IDC_SYS_ATTACK_MULT + n, m_cbAttackMult[n]);
    DDX_Control(dx, IDC_SYS_INPUT_MODE + n, m_cbInputMode[n]);
  }
  DDX_Control(dx, IDC_SYS_GATE_SPIN, m_spGate);
  DDX_Control(dx, IDC_SYS_GATE_EDIT, m_edGate);
  DDX_Control(dx, IDC_SYS_SOURCE, m_cbSource);
}

BOOL CCurSYSDlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  Fill(m_cbSource, kSources);
  for (int n = 0; n < SYS_COMBO_OUTPUTS; ++n) {
    Fill(m_cbAttackMult[n], kAttackMults);
    Fill(m_cbInputMode[n], kInputModes);
  }
  for (CFontStatic& label : m_stRowLabel) {
    label.SetFontSize(15);
    label.SetLeftAlign(TRUE);
  }
  m_stSource.SetFontSize(15);
  m_stGate.SetFontSize(15);
  SetTitle();
  // The gate field belongs to input 0, not to an output, so it is set up outside the table.
  m_spGate.SetBuddy(&m_edGate);
  m_spGate.SetValueRange(RANGE_SYSTEM_GATE);
  m_edGate.SetStep(1.0);
  m_edGate.SetOffset(120);
  m_edGate.SetType(NUM_TYPE_LEVEL, "");
  m_edGate.LimitText(8);
  // Fields get their ranges before LoadValues, so a model value outside a range is caught when its
  // position is set.
  SetupFields();
  LoadValues();
  return TRUE;
}

void CCurSYSDlg::SetTitle() { SetWindowText(g_nLanguage ? "系统" : "System"); }

void CCurSYSDlg::SetupFields() {
  for (int n = 0; n < OUTPUT_CHANNELS; ++n) {
    for (int f = 0; f < FIELD_COUNT; ++f) {
      const FieldLook& field = kFields[f];
      m_spin[f][n].SetBuddy(&m_edit[f][n]);
      m_edit[f][n].SetType(field.type, field.unit);
      if (field.step != 0) {
        m_edit[f][n].SetStep(field.step);
        m_edit[f][n].SetOffset(field.offset);
      }
      m_spin[f][n].SetValueRange(field.range);
    }
    // Each graph is prepared for drawing before LoadValues gives it data and its channel.
    m_graph[n].InitPlotRect();
    m_graph[n].SetDrawMode(LIM_DRAW_MODE_LIMITER);
  }
}

// A value out of its field's range asks whether to restore the default data; every "Yes" of one
// opening sends the view one change notice, after all fields show their (clamped) values.
void CCurSYSDlg::LoadValues() {
  // Without data every field keeps the value it was set up with.
  if (!m_pData) return;
  // Reset on each load so only this load's refusals send the notice.
  m_bRestoreAsked = FALSE;
  // The noise gate is read from input 0 only; without it the gate field stays as set up.
  m_pInput = m_pData->GetInput(0);
  if (m_pInput) LoadField(m_spGate, m_pInput->GetGateThreshold());
  for (int n = 0; n < OUTPUT_CHANNELS; ++n) {
    CKTV_OutData* out = Output(n);
    if (!out) continue;
    LoadField(m_spin[LEVEL][n], out->GetLimiterThreshold());
    LoadField(m_spin[ATTACK][n], out->GetLimiterAttack());
    // The field shows the model's release plus LIMITER_RELEASE_SHOWN; OnRelease subtracts it
    // again, so a model value r shows as r + LIMITER_RELEASE_SHOWN.
    LoadField(m_spin[RELEASE][n], out->GetLimiterRelease() + LIMITER_RELEASE_SHOWN);
    // The compressor fields of every output load the same dialog members, not model values.
    LoadField(m_spin[COMP_THRESHOLD][n], m_nCompThreshold);
    LoadField(m_spin[COMP_ATTACK][n], m_nCompAttack);
    LoadField(m_spin[COMP_RELEASE][n], m_nCompRelease);
    LoadField(m_spin[RATIO][n], m_nCompRatio);
    // Each graph gets the data set and its own output index.
    m_graph[n].SetDataArray(m_pData);
    m_graph[n].SelectChannel(n);
  }
  if (m_bRestoreAsked && m_pView) m_pView->SendChangeNotice();
}

void CCurSYSDlg::LoadField(CNumSpin& spin, int value) {
  if (!spin.SetPos(value)) m_bRestoreAsked = TRUE;
}

CKTV_OutData* CCurSYSDlg::Output(int n) const { return m_pData ? m_pData->GetOutput(n) : nullptr; }

// An edit and its spin report with their own ids; both lead to the field's handler.
void CCurSYSDlg::OnFieldCommand(UINT id) {
  // The gate controls are not in the table, so they are caught first.
  if (id == IDC_SYS_GATE_EDIT || id == IDC_SYS_GATE_SPIN) {
    OnNoiseGate();
    return;
  }
  const int i = static_cast<int>(id);
  // Scans each kind's edit and spin bases; for example IDC_SYS_RATIO_SPIN + 3 falls in the RATIO
  // spin range and gives output 3. Outputs the model lacks are ignored, so the handlers can use
  // Output(n) without a null check.
  for (int f = 0; f < FIELD_COUNT; ++f)
    for (int base : {kFields[f].edit, kFields[f].spin})
      if (i >= base && i < base + OUTPUT_CHANNELS && Output(i - base)) {
        RunFieldHandler(static_cast<Field>(f), i - base);
        return;
      }
}

void CCurSYSDlg::RunFieldHandler(Field f, int n) {
  switch (f) {
    case LEVEL: OnLevel(n); break;
    case ATTACK: OnAttack(n); break;
    case RELEASE: OnRelease(n); break;
    case COMP_THRESHOLD: OnCompThreshold(n); break;
    case RATIO: OnRatio(n); break;
    case COMP_ATTACK: OnCompAttack(n); break;
    case COMP_RELEASE: OnCompRelease(n); break;
    // Listed only so the switch names every enumerator.
    case FIELD_COUNT: break;
  }
}

void CCurSYSDlg::OnLevel(int n) {
  m_pCurOut = Output(n);
  // The limiter threshold may not sit below the compressor threshold: with a compressor threshold
  // of 40, a position of 35 becomes 40 and the field is reloaded to show it.
  int v = m_spin[LEVEL][n].GetPos();
  if (v < m_pCurOut->GetCompThreshold()) {
    v = m_pCurOut->GetCompThreshold();
    LoadSpinValue(m_pView, m_spin[LEVEL][n], v);
  }
  m_nLevel = v;
  // The model write comes before the mate sync, which reloads from the model.
  m_pCurOut->SetLimiterThreshold(v);
  m_graph[n].Refresh();
  SyncLimiterFields(n);
}

// A limiter change can copy threshold, attack and release into the group mates, so all three fields
// of every mate reload from the model; a later step in a mate's field then starts from its real value.
// A mate's value out of range asks once and Yes queues the change notice, as the pages do.
void CCurSYSDlg::SyncLimiterFields(int n) {
  CSpinLoadScope load;
  SyncLevelFields(n);
  SyncAttackFields(n);
  SyncReleaseFields(n);
}

void CCurSYSDlg::SyncLevelFields(int n) {
  ForEachGroupMate(n, [this](int j) {
    LoadSpinValue(m_pView, m_spin[LEVEL][j], Output(j)->GetLimiterThreshold());
    m_graph[j].Refresh();
  });
}

void CCurSYSDlg::SyncAttackFields(int n) {
  ForEachGroupMate(n, [this](int j) { LoadSpinValue(m_pView, m_spin[ATTACK][j], Output(j)->GetLimiterAttack()); });
}

void CCurSYSDlg::SyncReleaseFields(int n) {
  ForEachGroupMate(n, [this](int j) {
    LoadSpinValue(m_pView, m_spin[RELEASE][j], Output(j)->GetLimiterRelease() + LIMITER_RELEASE_SHOWN);
  });
}

void CCurSYSDlg::OnAttack(int n) {
  m_pCurOut = Output(n);
  m_nAttack = m_spin[ATTACK][n].GetPos();
  m_pCurOut->SetLimiterAttack(m_nAttack);
  SyncLimiterFields(n);
}

void CCurSYSDlg::OnRelease(int n) {
  m_pCurOut = Output(n);
  m_nRelease = m_spin[RELEASE][n].GetPos();
  // The field holds the shown value; the model gets it minus LIMITER_RELEASE_SHOWN.
  m_pCurOut->SetLimiterRelease(m_nRelease - LIMITER_RELEASE_SHOWN);
  SyncLimiterFields(n);
}

void CCurSYSDlg::OnCompThreshold(int n) {
  m_pCurOut = Output(n);
  m_nCompThreshold = m_spin[COMP_THRESHOLD][n].GetPos();
  // The mirror rule of OnLevel: the compressor threshold is capped at the limiter threshold, and
  // the field is set back to the cap.
  if (m_nCompThreshold > m_pCurOut->GetLimiterThreshold()) {
    m_nCompThreshold = m_pCurOut->GetLimiterThreshold();
    m_spin[COMP_THRESHOLD][n].SetPos(m_nCompThreshold);
  }
  m_pCurOut->SetCompThreshold(m_nCompThreshold);
  m_graph[n].Refresh();
  SyncCompThresholdFields(n);
}

void CCurSYSDlg::SyncCompThresholdFields(int n) {
  ForEachGroupMate(n, [this](int j) {
    // The shared member takes each mate's model value in turn and ends with the last mate's.
    m_nCompThreshold = Output(j)->GetCompThreshold();
    m_spin[COMP_THRESHOLD][j].SetPos(m_nCompThreshold);
    m_graph[j].Refresh();
  });
}

void CCurSYSDlg::OnCompAttack(int n) {
  m_pCurOut = Output(n);
  m_nCompAttack = m_spin[COMP_ATTACK][n].GetPos();
  m_pCurOut->SetCompAttack(m_nCompAttack);
  SyncCompAttackFields(n);
}

void CCurSYSDlg::SyncCompAttackFields(int n) {
  ForEachGroupMate(n, [this](int j) {
    m_nCompAttack = Output(j)->GetCompAttack();
    m_spin[COMP_ATTACK][j].SetPos(m_nCompAttack);
  });
}

void CCurSYSDlg::OnCompRelease(int n) {
  m_pCurOut = Output(n);
  m_nCompRelease = m_spin[COMP_RELEASE][n].GetPos();
  // Same shown-to-model shift as the limiter release.
  m_pCurOut->SetCompRelease(m_nCompRelease - LIMITER_RELEASE_SHOWN);
  SyncCompReleaseFields(n);
}

void CCurSYSDlg::SyncCompReleaseFields(int n) {
  ForEachGroupMate(n, [this](int j) {
    // Back from the model to the shown scale by adding the shift.
    m_nCompRelease = Output(j)->GetCompRelease() + LIMITER_RELEASE_SHOWN;
    m_spin[COMP_RELEASE][j].SetPos(m_nCompRelease);
  });
}

void CCurSYSDlg::OnRatio(int n) {
  m_pCurOut = Output(n);
  m_nCompRatio = m_spin[RATIO][n].GetPos();
  m_pCurOut->SetCompRatio(m_nCompRatio);
  m_graph[n].Refresh();
  SyncRatioFields(n);
}

void CCurSYSDlg::SyncRatioFields(int n) {
  ForEachGroupMate(n, [this](int j) {
    // Unlike the other syncs, the mates get the dialog's ratio member, not a value read back from
    // the model.
    m_spin[RATIO][j].SetPos(m_nCompRatio);
    m_graph[j].Refresh();
  });
}

void CCurSYSDlg::OnNoiseGate() {
  m_nGate = m_spGate.GetPos();
  // Without input 0 the value is kept only in m_nGate.
  if (m_pInput) m_pInput->SetGateThreshold(m_nGate);
}

// "L" switches the right input off, "R" the left one, "L+R" neither; no selection changes nothing.
void CCurSYSDlg::OnInputMode(UINT id) {
  // Ids run from IDC_SYS_INPUT_MODE, so the offset is the output index.
  const int n = static_cast<int>(id) - IDC_SYS_INPUT_MODE;
  CKTV_OutData* out = Output(n);
  const int sel = m_cbInputMode[n].GetCurSel();
  // No selection is -1; an output missing from the model is skipped too.
  if (!out || sel < 0 || sel > 2) return;
  // Both flags are written each time, so moving from L to L+R turns the right input back on.
  out->SetInLeftOff(sel == 1);
  out->SetInRightOff(sel == 0);
}

// A multiplier choice only applies the output's release field again.
void CCurSYSDlg::OnAttackMultChange(UINT id) {
  const int n = static_cast<int>(id) - IDC_SYS_ATTACK_MULT;
  if (Output(n)) OnRelease(n);
}

// Enter and Escape take the focus to the dialog, which commits the field being edited, and close nothing.
BOOL CCurSYSDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    SetFocus();
    // Skipping the base call also skips the dialog-key handling that would press OK or Cancel.
    return FALSE;
  }
  return CDialog::PreTranslateMessage(msg);
}
