/*
 * Turns the output roles into six speaker groups and keeps the allowed list of alternative
 * sources. Analyse clears every field and puts each of the 12 slots into at most one group by its
 * role. It then sets each group's link state, and for the two front groups also a kind, from the
 * member count and the first member roles. CAltSourceTable::Init must run before SelectRow,
 * because the three variant tables start zeroed and only Init fills them. The channel selection is
 * only ever reset.
 */
#include "model/SpeakerGroups.h"

#include "model/SpeakerRole.h"

#include <algorithm>
#include <cstring>
#include <iterator>

CSpeakerGroups g_SpkGroups;
CAltSourceTable g_AltSrcTable;
CChannelSelection g_ChSel;

namespace {

// Rows are indexed by source code and columns by the SOURCES codes; SelectRow accepts 6, 5 and 4
// rows respectively.
const int kVariant0[6][CAltSourceTable::SOURCES] = {
    {0, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 0, 0, 1}, {1, 1, 0, 0, 1, 1, 1},
    {1, 1, 0, 0, 1, 1, 1}, {1, 0, 1, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 0, 1},
};
const int kVariant1[5][CAltSourceTable::SOURCES] = {
    {0, 1, 1, 1, 1, 0, 1}, {1, 0, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 1, 0, 1},
    {1, 0, 0, 0, 1, 0, 1}, {1, 0, 1, 1, 0, 0, 1},
};
const int kVariant2[4][CAltSourceTable::SOURCES] = {
    {0, 1, 1, 1, 0, 0, 1}, {1, 0, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 1},
};

// Adds output k to a group; member roles are kept for the first three members only.
void AddMember(int* members, int& count, int k, int* roles, int role) {
  // members is indexed by output, so slot k marks entry k; count keeps growing past three so the
  // link states see the real size.
  members[k] = k;
  if (roles && count < 3) roles[count] = role;
  ++count;
}

}  // namespace

void CSpeakerGroups::Reset() {
  int* groups[] = {m_nCentreMembers, m_nFrontLeftMembers, m_nFrontRightMembers,
                   m_nRearLeftMembers, m_nRearRightMembers, m_nSubMembers};
  for (int* g : groups) std::fill(g, g + SLOTS, -1);
  std::fill(std::begin(m_nFrontLeftRoles), std::end(m_nFrontLeftRoles), -1);
  std::fill(std::begin(m_nFrontRightRoles), std::end(m_nFrontRightRoles), -1);
  m_nCentreLink = m_nFrontLeftLink = m_nFrontLeftKind = m_nFrontRightLink = m_nFrontRightKind = -1;
  m_nRearLeftLink = m_nRearRightLink = m_nSubLink = -1;
}

void CSpeakerGroups::Analyse() {
  Reset();
  int centre = 0, frontLeft = 0, frontRight = 0, rearLeft = 0, rearRight = 0, subs = 0;
  // Roles outside the tested ranges, such as the FULL roles, leave the output in no group.
  for (int k = 0; k < SLOTS; ++k) {
    int role = GetSlotRole(k);
    if (role >= SPK_FL_TWEETER && role <= SPK_FL_MW)
      AddMember(m_nFrontLeftMembers, frontLeft, k, m_nFrontLeftRoles, role);
    else if (role >= SPK_FR_TWEETER && role <= SPK_FR_MW)
      AddMember(m_nFrontRightMembers, frontRight, k, m_nFrontRightRoles, role);
    else if (role == SPK_RL_TWEETER || role == SPK_RL_WOOFER)
      AddMember(m_nRearLeftMembers, rearLeft, k, nullptr, role);
    else if (role == SPK_RR_TWEETER || role == SPK_RR_WOOFER)
      AddMember(m_nRearRightMembers, rearRight, k, nullptr, role);
    else if (role == SPK_C_TWEETER || role == SPK_C_WOOFER)
      AddMember(m_nCentreMembers, centre, k, nullptr, role);
    else if (role == SPK_L_SUB || role == SPK_R_SUB)
      AddMember(m_nSubMembers, subs, k, nullptr, role);
  }
  // These run after the loop because each state needs its group's final member count.
  InitLinkState(centre, m_nCentreLink);
  InitLinkState(rearLeft, m_nRearLeftLink);
  InitLinkState(rearRight, m_nRearRightLink);
  InitLinkState(subs, m_nSubLink);
  InitFrontLeftState(frontLeft, m_nFrontLeftLink);
  InitFrontRightState(frontRight, m_nFrontRightLink);
}

void CSpeakerGroups::InitLinkState(int count, int& state) {
  // More than three members leaves the state at the -1 that Reset gave it, so Analyse treats such
  // a group as having none.
  if (count == 2 || count == 3) state = 0;
  else if (count < 2) state = -1;
}

void CSpeakerGroups::InitFrontLeftState(int count, int& state) {
  InitFrontState(count, state, m_nFrontLeftKind, m_nFrontLeftRoles, SPK_FL_TWEETER, SPK_FL_WOOFER);
}

void CSpeakerGroups::InitFrontRightState(int count, int& state) {
  InitFrontState(count, state, m_nFrontRightKind, m_nFrontRightRoles, SPK_FR_TWEETER, SPK_FR_WOOFER);
}

void CSpeakerGroups::InitFrontState(int count, int& state, int& kind, const int* roles, int tweeter,
                                    int woofer) {
  if (count < 2) {
    state = -1;
  } else if (count == 2) {
    state = 0;
    // Only the first two member roles in slot order count: a tweeter with a woofer gives 2, and a
    // tweeter with any other role gives 1.
    if (roles[0] == tweeter || roles[1] == tweeter)
      kind = (roles[0] == woofer || roles[1] == woofer) ? 2 : 1;
    else
      kind = 3;
  } else if (count == 3) {
    state = 0;
    kind = 4;
  }
}

void CAltSourceTable::Init() {
  m_nCurrent = NONE;
  std::memcpy(m_nVariant0, kVariant0, sizeof(m_nVariant0));
  std::memcpy(m_nVariant1, kVariant1, sizeof(m_nVariant1));
  std::memcpy(m_nVariant2, kVariant2, sizeof(m_nVariant2));
  std::memcpy(m_nAllowed, m_nVariant0[0], sizeof(m_nAllowed));
}

BOOL CAltSourceTable::SelectRow(int source, int variant) {
  const int* row = nullptr;
  if (variant == 0 && source >= 0 && source < 6) row = m_nVariant0[source];
  else if (variant == 1 && source >= 0 && source < 5) row = m_nVariant1[source];
  else if (variant == 2 && source >= 0 && source < 4) row = m_nVariant2[source];
  if (row) std::memcpy(m_nAllowed, row, sizeof(m_nAllowed));
  // SetCurrent brings the current source back into 0 to 6 so it can index m_nAllowed. An unknown
  // source or variant leaves the list as it was but still rechecks the current source.
  SetCurrent(m_nCurrent);
  // Example: a current source of 3, with a row holding 0 at index 3, becomes NONE and the call
  // returns FALSE. A current source of NONE is judged by the row's last entry.
  if (m_nAllowed[m_nCurrent] == 0) {
    m_nCurrent = NONE;
    return FALSE;
  }
  return TRUE;
}

void CAltSourceTable::SetCurrent(int source) { m_nCurrent = source >= 0 && source < SOURCES ? source : NONE; }

BOOL CAltSourceTable::IsAllowed(int source) const {
  return source >= 0 && source < SOURCES && m_nAllowed[source] != 0;
}

void CChannelSelection::Reset() {
  m_nIndex = -1;
  std::fill(std::begin(m_nFlags), std::end(m_nFlags), 0);
}
