// The level and delay page's delays: the fields and position pictures at the speaker positions,
// the delay unit, the group links and the selected output.
#include "dialogs/Level_Delay_Dlg.h"

#include "dialogs/RefusedValue.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"
#include "res/SharedDrawing.h"

#include <algorithm>

namespace {

// Indexed by role code; entry 0 has field -1 and picture 0. Several roles share a delay field and
// first image but each has its own picture: roles 2, 4, 5 and 6 all use field 1 and image 7103,
// with pictures 6041, 6043, 6044 and 6045.
constexpr LD_ROLE_PLACE kRolePlaces[SPK_ROLE_COUNT] = {
    {-1, 0, 0},       {0, 6040, 7100},  {1, 6041, 7103},  {2, 6042, 7106},  {1, 6043, 7103},
    {1, 6044, 7103},  {1, 6045, 7103},  {3, 6046, 7110},  {4, 6047, 7113},  {5, 6048, 7116},
    {4, 6049, 7113},  {4, 6050, 7113},  {4, 6051, 7113},  {8, 6055, 7100},  {9, 6056, 7106},
    {9, 6057, 7106},  {10, 6058, 7110}, {11, 6059, 7116}, {11, 6060, 7116}, {6, 6052, 7120},
    {7, 6053, 7123},  {7, 6054, 7123},  {12, 6061, 585},  {13, 6062, 588},  {14, 6063, 582},
};

// The speaker groups whose delays can be linked; a front group shows the button of its kind.
enum Group { FRONT_LEFT, FRONT_RIGHT, REAR_LEFT, REAR_RIGHT, CENTRE, SUB_PAIR, NO_GROUP };

// The pointers reach into g_SpkGroups, so a write through link changes the shared group state;
// members holds OUTPUT_CHANNELS output numbers with -1 for an empty slot.
struct GroupState {
  int* link;
  int* members;
  const int* kind;  // null for the groups of one button
};

// NO_GROUP falls to the default and gets the sub-pair state, so callers test for NO_GROUP first,
// as OnSpinDelayStep does.
GroupState StateOf(Group g) {
  CSpeakerGroups& s = g_SpkGroups;
  switch (g) {
    case FRONT_LEFT: return {&s.m_nFrontLeftLink, s.m_nFrontLeftMembers, &s.m_nFrontLeftKind};
    case FRONT_RIGHT: return {&s.m_nFrontRightLink, s.m_nFrontRightMembers, &s.m_nFrontRightKind};
    case REAR_LEFT: return {&s.m_nRearLeftLink, s.m_nRearLeftMembers, nullptr};
    case REAR_RIGHT: return {&s.m_nRearRightLink, s.m_nRearRightMembers, nullptr};
    case CENTRE: return {&s.m_nCentreLink, s.m_nCentreMembers, nullptr};
    default: return {&s.m_nSubLink, s.m_nSubMembers, nullptr};
  }
}

// Roles 0, 6, 12, 15, 18, 21 and 24 belong to no group, so their delays are never stepped
// together.
Group GroupOfRole(int role) {
  if (role >= 1 && role <= 5) return FRONT_LEFT;
  if (role >= 7 && role <= 11) return FRONT_RIGHT;
  if (role == 13 || role == 14) return REAR_LEFT;
  if (role == 16 || role == 17) return REAR_RIGHT;
  if (role == 19 || role == 20) return CENTRE;
  if (role == 22 || role == 23) return SUB_PAIR;
  return NO_GROUP;
}

// The buttons of a group: the front groups by kind 1..4, the others one button.
struct GroupButtons {
  Group group;
  int byKind[4];
};

// byKind[kind - 1] is the button for front kinds 1 to 4; the other groups use only slot 0, and
// their 0 slots are empty.
constexpr GroupButtons kGroupButtons[] = {
    {FRONT_LEFT, {6801, 6802, 6803, 6800}}, {FRONT_RIGHT, {6805, 6806, 6807, 6804}},
    {REAR_LEFT, {6808, 0, 0, 0}},           {REAR_RIGHT, {6809, 0, 0, 0}},
    {CENTRE, {6810, 0, 0, 0}},              {SUB_PAIR, {6811, 0, 0, 0}},
};

// The chain images b of each group-link button 6800..6811.
constexpr UINT kLinkImages[LD_GROUP_LINKS] = {7340, 7400, 7390, 7410, 7350, 7430, 7420, 7440, 7360, 7370, 7330, 7380};

// For a front group the stored kind picks the button: front left with kind 2 gives byKind[1],
// 6802; a kind outside 1 to 4 gives 0, which leaves the group with no button.
int GroupButton(const GroupButtons& b) {
  if (b.group != FRONT_LEFT && b.group != FRONT_RIGHT) return b.byKind[0];
  const int kind = *StateOf(b.group).kind;
  return kind >= 1 && kind <= 4 ? b.byKind[kind - 1] : 0;
}

// The first group whose list holds the id wins; an id in no list gives null and OnGroupLink does
// nothing.
const GroupButtons* GroupOfButton(int id) {
  for (const GroupButtons& b : kGroupButtons)
    if (std::find(std::begin(b.byKind), std::end(b.byKind), id) != std::end(b.byKind)) return &b;
  return nullptr;
}

}  // namespace

const LD_ROLE_PLACE& LevelDelayRolePlace(int role) {
  // An invalid role gets entry 0, whose field -1 callers treat as no delay field.
  return kRolePlaces[IsValidSpeakerRole(role) ? role : 0];
}

CBtnPng* CLevel_Delay_Dlg::GroupLinkButton(int id) {
  return id >= IDC_LD_GROUP_LINK && id < IDC_LD_GROUP_LINK + LD_GROUP_LINKS ? &m_btnGroupLink[id - IDC_LD_GROUP_LINK] : nullptr;
}

CBtnPng* CLevel_Delay_Dlg::PositionPicture(int id) {
  return id >= IDC_LD_POSITION && id < IDC_LD_POSITION + LD_POSITIONS ? &m_btnPosition[id - IDC_LD_POSITION] : nullptr;
}

void CLevel_Delay_Dlg::SetupPositionPictures() {
  // Entry 0 is skipped; each other entry's picture must lie in the position block for
  // PositionPicture to return a control.
  for (int role = 1; role < SPK_ROLE_COUNT; ++role) {
    const LD_ROLE_PLACE& place = kRolePlaces[role];
    CBtnPng* picture = PositionPicture(place.picture);
    picture->LoadStdImages(place.image, place.image + 1, place.image + 2);
    // All three alternate images are the third standard image.
    picture->LoadAltImages(place.image + 2, place.image + 2, place.image + 2);
    picture->EnableHoverNotify(TRUE);
  }
  for (int k = 0; k < LD_GROUP_LINKS; ++k) {
    const UINT b = kLinkImages[k];
    m_btnGroupLink[k].LoadStdImages(b, b + 1, b + 2);
    m_btnGroupLink[k].LoadAltImages(b + 3, b + 4, b + 5);
  }
}

void CLevel_Delay_Dlg::SetupDelayFields() {
  for (int i = 0; i < LD_DELAY_FIELDS; ++i) {
    CNumEdit& field = m_editDelay[i];
    // Each field gets its own face button, id IDC_LD_DELAY_FACE + i, and is tied both ways to the
    // CNumSpin of the same index.
    field.CreateSpinButton(static_cast<UINT>(IDC_LD_DELAY_FACE + i));
    if (CSpinBtn* face = field.GetSpinButton())
      face->SetBitmaps(IDB_LD_DELAY_FACE, IDB_LD_DELAY_FACE + 1, IDB_LD_DELAY_FACE + 2, IDB_LD_DELAY_FACE + 3);
    field.SetSpinButtonBuddy(static_cast<UINT>(IDC_LD_DELAY_SPIN + i), &m_spinDelay[i]);
    m_spinDelay[i].SetBuddy(&field);
    m_spinDelay[i].SetValueRange(RANGE_OUT_DELAY);
    m_spinDelay[i].SetMode(SPIN_MODE_DELAY);
    // A stored unit outside 1 to 3 leaves the field's default type; LoadPage's call to
    // SetDelayUnit retypes every field later.
    if (g_nLDDelayUnit >= 1 && g_nLDDelayUnit <= 3) field.SetType(NUM_TYPE_DELAY_MS + g_nLDDelayUnit - 1, "");
    field.SetFont(&g_fontArial14);
    field.LimitText(10);
    field.SetValue(0);
  }
}

void CLevel_Delay_Dlg::LoadDelays() {
  // Every field and picture is first hidden, unlit and made writable, so only those
  // AssignDelayControls shows for the current roles come back, and ShowGroupLinks makes linked
  // groups read-only again.
  for (CNumEdit& field : m_editDelay) {
    field.ShowWindow(SW_HIDE);
    field.SetReadOnly(FALSE);
  }
  for (CBtnPng& picture : m_btnPosition) {
    picture.ShowWindow(SW_HIDE);
    picture.SetOn(FALSE);
  }
  for (int k = 0; k < OUTPUT_CHANNELS; ++k) {
    // Outputs are assigned from 0 upward, so when two roles share a field the higher output keeps
    // it: with outputs 0 and 3 on roles 2 and 4, both on field 1, output 3 owns it and output 0
    // gets no field and no loaded value.
    AssignDelayControls(g_SpkRole.byOutRole[k], k);
    // The field's spin is loaded from the output's delay; an output without a field is skipped.
    if (m_OutDelayCtl[k].pSpin && Output(k)) LoadSpinValue(m_pView, *m_OutDelayCtl[k].pSpin, Output(k)->GetDelay());
  }
  ShowGroupLinks();
}

// A field taken over by a later output no longer serves the earlier one: its entry is cleared so
// that a step of the earlier output never reads or writes the other output's delay through it.
void CLevel_Delay_Dlg::AssignDelayControls(int role, int output) {
  // An output or role out of range leaves the output's entry as it was.
  if (output < 0 || output >= OUTPUT_CHANNELS || role < 0 || role >= SPK_ROLE_COUNT) return;
  if (role == 0) {
    m_OutDelayCtl[output] = OUT_DELAY_CTL{};
    return;
  }
  const LD_ROLE_PLACE& place = kRolePlaces[role];
  CNumSpin* spin = &m_spinDelay[place.field];
  for (int other = 0; other < OUTPUT_CHANNELS; ++other)
    if (other != output && m_OutDelayCtl[other].pSpin == spin) m_OutDelayCtl[other] = OUT_DELAY_CTL{};
  // The spin's user data names the serving output; OnDelayField, OnSpinDelayStep, StepDelay and
  // OnFieldFocused read it back.
  spin->SetUserData(output);
  m_editDelay[place.field].ShowWindow(SW_SHOW);
  CBtnPng* picture = PositionPicture(place.picture);
  picture->ShowWindow(SW_SHOW);
  m_OutDelayCtl[output] = {&m_editDelay[place.field], spin, picture};
}

void CLevel_Delay_Dlg::OnDelayCommand(UINT id) {
  // Any id at or above the spin block's first id counts as a spin, so the spin block must lie
  // above the edit block.
  const int first = static_cast<int>(id) >= IDC_LD_DELAY_SPIN ? IDC_LD_DELAY_SPIN : IDC_LD_DELAY_EDIT;
  OnDelayField(static_cast<int>(id) - first);
}

void CLevel_Delay_Dlg::OnDelayField(int field) {
  if (!Ready() || field < 0 || field >= LD_DELAY_FIELDS) return;
  // The output comes from the spin's user data; a field serving no valid output changes nothing.
  const int output = m_spinDelay[field].GetUserData();
  CKTV_OutData* out = Output(output);
  if (!out) return;
  const int v = m_spinDelay[field].GetPos();
  // The delay is written only when it changed, but the output is selected either way.
  if (v != out->GetDelay()) out->SetDelay(v);
  SelectOutput(output);
}

LRESULT CLevel_Delay_Dlg::OnSpinDelayStep(WPARAM wParam, LPARAM lParam) {
  // wParam carries the stepped spin's id and lParam the step.
  const int field = static_cast<int>(wParam) - IDC_LD_DELAY_SPIN;
  if (!Ready() || field < 0 || field >= LD_DELAY_FIELDS) return 0;
  const int output = m_spinDelay[field].GetUserData();
  if (output < 0 || output >= OUTPUT_CHANNELS) return 0;
  const Group group = GroupOfRole(g_SpkRole.byOutRole[output]);
  if (group == NO_GROUP) return 0;
  const GroupState state = StateOf(group);
  // Only a link value of exactly 1 spreads the step, and every other member of the group gets the
  // same step.
  if (*state.link != 1) return 0;
  for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
    const int member = state.members[j];
    // Each member converts the step by the unit of its own field in StepDelay.
    if (member != -1 && member != output) StepDelay(member, static_cast<int>(lParam));
  }
  return 0;
}

// The step starts from the output's own delay, also for an output whose field a later output took
// over; the field's spin shows the result only while it serves this output.
void CLevel_Delay_Dlg::StepDelay(int output, int step) {
  CKTV_OutData* out = Output(output);
  if (!out) return;
  const LD_ROLE_PLACE& place = LevelDelayRolePlace(g_SpkRole.byOutRole[output]);
  if (place.field < 0) return;
  int v = out->GetDelay();
  // The field's type picks the conversion: in milliseconds a delay of 100 stepped by -3 becomes
  // 97; centimetres and inches go through DelayStepByCm and DelayStepByInch; any other type leaves
  // the delay.
  switch (m_editDelay[place.field].GetType()) {
    case NUM_TYPE_DELAY_MS: v += step; break;
    case NUM_TYPE_DELAY_CM: v = DelayStepByCm(v, step); break;
    case NUM_TYPE_DELAY_INCH: v = DelayStepByInch(v, step); break;
    default: break;
  }
  // The result is clamped to RANGE_OUT_DELAY, so a member already at a limit stays unchanged and
  // nothing is written.
  v = std::clamp(v, RANGE_OUT_DELAY.min, RANGE_OUT_DELAY.max);
  if (v == out->GetDelay()) return;
  out->SetDelay(v);
  CNumSpin& spin = m_spinDelay[place.field];
  if (spin.GetUserData() == output) spin.SetPos(v);
}

void CLevel_Delay_Dlg::SetDelayUnit(int unit) {
  // Units outside 1 to 3 are ignored.
  if (unit < 1 || unit > 3) return;
  // The old button is turned off before the unit is stored; the new type changes only how the
  // fields show delays, not the stored delays.
  if (g_nLDDelayUnit >= 1 && g_nLDDelayUnit <= 3) m_btnUnit[g_nLDDelayUnit - 1].SetOn(FALSE);
  g_nLDDelayUnit = unit;
  m_btnUnit[unit - 1].SetOn(TRUE);
  for (CNumEdit& field : m_editDelay) field.SetType(NUM_TYPE_DELAY_MS + unit - 1, "");
}

void CLevel_Delay_Dlg::OnUnitCommand(UINT id) {
  // The id's offset in the unit block gives the unit: the first button is 1 and the third is 3.
  // Choosing the unit already set changes nothing and keeps the selection.
  const int unit = static_cast<int>(id) - IDC_LD_UNIT_MS + 1;
  if (unit == g_nLDDelayUnit) return;
  SetDelayUnit(unit);
  SelectOutput(-1);
}

// Group links.

void CLevel_Delay_Dlg::ShowGroupLinks() {
  for (const GroupButtons& b : kGroupButtons) {
    // All buttons of the group are hidden first, then only the one GroupButton picks is shown; a
    // link value other than 0 or 1 leaves the group with none.
    for (int id : b.byKind)
      if (CBtnPng* button = GroupLinkButton(id)) button->ShowWindow(SW_HIDE);
    const GroupState state = StateOf(b.group);
    CBtnPng* button = GroupLinkButton(GroupButton(b));
    if (!button || (*state.link != 0 && *state.link != 1)) continue;
    button->ShowWindow(SW_SHOW);
    button->SetOn(*state.link == 1);
    // Unlinked groups are not made writable here; LoadDelays already did that.
    if (*state.link == 1) SetGroupFieldsReadOnly(state.members, TRUE);
  }
}

void CLevel_Delay_Dlg::OnGroupLink(int id) {
  const GroupButtons* buttons = GroupOfButton(id);
  if (!buttons) return;
  const GroupState state = StateOf(buttons->group);
  // A link value other than 0 or 1 blocks the toggle.
  if (*state.link != 0 && *state.link != 1) return;
  *state.link = *state.link == 0 ? 1 : 0;
  // While linked, the members' fields are read-only; unlinking makes them writable again.
  SetGroupFieldsReadOnly(state.members, *state.link == 1);
  if (CBtnPng* button = GroupLinkButton(GroupButton(*buttons))) button->SetOn(*state.link == 1);
  SelectOutput(-1);
}

void CLevel_Delay_Dlg::SetGroupFieldsReadOnly(const int* members, BOOL readOnly) {
  for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
    const int m = members[j];
    // Members that are -1, out of range or without a field (no role) are skipped.
    if (m >= 0 && m < OUTPUT_CHANNELS && m_OutDelayCtl[m].pField) m_OutDelayCtl[m].pField->SetReadOnly(readOnly);
  }
}

// Selection: the selected output's position picture is lit.

void CLevel_Delay_Dlg::SelectOutput(int output) {
  // The old selection and its group members are unlit. An out-of-range output keeps m_nSelOutput:
  // after selecting 3, SelectOutput(-1) leaves 3 stored but unlit, and SelectOutputIfChanged(3)
  // lights it again.
  ForEachGroupMember(m_nSelOutput, [this](int i) { LightPositionPicture(i, FALSE); });
  m_bSelectionLit = FALSE;
  if (output < 0 || output >= OUTPUT_CHANNELS) return;
  m_nSelOutput = output;
  LightPositionPicture(output, TRUE);
  m_bSelectionLit = TRUE;
}

// Choosing the output of a dropped selection again lights its picture again.
void CLevel_Delay_Dlg::SelectOutputIfChanged(int output) {
  if (output != m_nSelOutput || !m_bSelectionLit) SelectOutput(output);
}

void CLevel_Delay_Dlg::LightPositionPicture(int output, BOOL on) {
  if (output < 0 || output >= OUTPUT_CHANNELS) return;
  // A role without a place gets entry 0 and picture 0, for which PositionPicture returns null
  // unless 0 lies in the position block.
  const LD_ROLE_PLACE& place = LevelDelayRolePlace(g_SpkRole.byOutRole[output]);
  if (CBtnPng* picture = PositionPicture(place.picture)) picture->SetOn(on);
}

void CLevel_Delay_Dlg::OnPositionPicture(int id) {
  // At most one output holds a given picture: each picture belongs to one role and so to one
  // field, and AssignDelayControls clears any other entry that uses that field's spin.
  for (int k = 0; k < OUTPUT_CHANNELS; ++k) {
    // The null check also covers ids outside the position block, for which PositionPicture returns
    // null, so an entry without a picture never matches.
    if (m_OutDelayCtl[k].pPicture != PositionPicture(id) || !m_OutDelayCtl[k].pPicture) continue;
    SelectOutput(k);
    // Focus goes to that output's field, which belongs to the same entry as the picture.
    m_OutDelayCtl[k].pField->SetFocus();
    return;
  }
}
