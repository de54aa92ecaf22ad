/*
 * Keeps the speaker-role table: each output's role byte, and a state per role entry of free, taken
 * or blocked. A claim marks its entry taken, blocks the entries that conflict with it and unblocks
 * compatible ones. It then copies the result to the mirror side so that left and right stay alike;
 * centre and subwoofers have no mirror side. Claiming or releasing for an output rebuilds every
 * state from scratch by reclaiming all outputs' roles in output order. The same role bytes also
 * give left-right output pairs, duplicate removal and side lookups.
 */
#include "model/SpeakerRole.h"

#include "model/DataTable.h"
#include "model/LinkGroups.h"

#include <cstring>

SPEAKER_ROLE_TABLE g_SpkRole;
SPEAKER_ROLE_TABLE g_SpkRoleDefault;
ROLE_PAIR g_RolePair[ROLE_PAIR_COUNT];
ROLE_PAIR g_RolePairOrdered[ROLE_PAIR_COUNT];

namespace {

// Parts of a front position, as offsets from its first entry (1 left, 7 right).
enum FrontPart { FT = 0, FM, FW, FMT, FMW, FF, FRONT_PARTS };
// Parts of a rear position (13 left, 16 right).
enum RearPart { RT = 0, RW, RF, REAR_PARTS };
// Role codes and state entries share one layout: a code is its side's first entry plus its part,
// so code 9 is part FW of the front right.
constexpr int FRONT_LEFT = 1, FRONT_RIGHT = 7, REAR_LEFT = 13, REAR_RIGHT = 16;
constexpr int CENTRE = 19, SUBS = 22;

void Unblock(BYTE& s) {
  // A taken entry is left alone; only a blocked one becomes free.
  if (s == ROLE_BLOCKED) s = ROLE_FREE;
}
// Unblocks the entry when free is true, else blocks it.
void UnblockIf(BYTE& s, bool free) {
  if (free) Unblock(s);
  else s = ROLE_BLOCKED;
}

// Whether either side holds that part of a paired position.
bool Held(const BYTE* state, int left, int right, int part) {
  return state[left + part] == ROLE_TAKEN || state[right + part] == ROLE_TAKEN;
}

// The other side follows: an entry not taken there takes this side's state (taken gives free).
void MirrorSide(BYTE* state, int from, int to, int parts) {
  for (int p = 0; p < parts; ++p) {
    if (state[to + p] == ROLE_TAKEN) continue;
    // Example: with left FT taken and left FMT blocked, a right FT that is not taken becomes free
    // and right FMT becomes blocked.
    state[to + p] = state[from + p] == ROLE_TAKEN ? ROLE_FREE : state[from + p];
  }
}

void ClaimFront(BYTE* state, int base, int part) {
  BYTE* s = state + base;
  auto held = [&](int p) { return Held(state, FRONT_LEFT, FRONT_RIGHT, p); };
  switch (part) {
  // Each part case takes its own entry, blocks the parts it excludes and unblocks the others, some
  // of them only when neither side holds a part that excludes them.
  case FT:
    s[FT] = ROLE_TAKEN;
    // Example: while FMW is held on either side, FM and FW end up blocked after FT is claimed.
    UnblockIf(s[FM], !held(FMW));
    UnblockIf(s[FW], !held(FMW));
    s[FMT] = ROLE_BLOCKED;
    UnblockIf(s[FMW], !held(FM) && !held(FW));
    break;
  case FM:
    Unblock(s[FT]);
    s[FM] = ROLE_TAKEN;
    Unblock(s[FW]);
    s[FMT] = ROLE_BLOCKED;
    s[FMW] = ROLE_BLOCKED;
    break;
  case FW:
    UnblockIf(s[FT], !held(FMT));
    UnblockIf(s[FM], !held(FMT));
    s[FW] = ROLE_TAKEN;
    UnblockIf(s[FMT], !held(FM) && !held(FT));
    s[FMW] = ROLE_BLOCKED;
    break;
  case FMT:
    s[FT] = ROLE_BLOCKED;
    s[FM] = ROLE_BLOCKED;
    Unblock(s[FW]);
    s[FMT] = ROLE_TAKEN;
    s[FMW] = ROLE_BLOCKED;
    break;
  case FMW:
    Unblock(s[FT]);
    s[FM] = ROLE_BLOCKED;
    s[FW] = ROLE_BLOCKED;
    s[FMT] = ROLE_BLOCKED;
    s[FMW] = ROLE_TAKEN;
    break;
  // Any other part is the full entry: it blocks every part on this side, and the return skips the
  // FF blocking below.
  default:
    for (int p = FT; p < FF; ++p) s[p] = ROLE_BLOCKED;
    s[FF] = ROLE_TAKEN;
    return;
  }
  s[FF] = ROLE_BLOCKED;
}

void ReleaseFront(BYTE* state, int base, int other, int part) {
  BYTE* s = state + base;
  auto held = [&](int p) { return Held(state, FRONT_LEFT, FRONT_RIGHT, p); };
  switch (part) {
  case FT:
    s[FT] = ROLE_FREE;
    // FMT is freed only when no side still holds FM, FT or FMW.
    if (!held(FM) && !held(FT) && !held(FMW)) s[FMT] = ROLE_FREE;
    break;
  case FM:
    s[FM] = ROLE_FREE;
    if (!held(FM)) {
      if (s[FT] == ROLE_FREE) s[FMT] = ROLE_FREE;
      if (s[FW] == ROLE_FREE) s[FMW] = ROLE_FREE;
    }
    break;
  case FW:
    s[FW] = ROLE_FREE;
    if (!held(FM) && !held(FW) && !held(FMT)) s[FMW] = ROLE_FREE;
    break;
  case FMT:
    s[FMT] = ROLE_FREE;
    if (!held(FMT)) s[FT] = s[FM] = ROLE_FREE;
    if (!held(FMT) && !held(FW)) s[FMW] = ROLE_FREE;
    break;
  case FMW:
    s[FMW] = ROLE_FREE;
    if (!held(FMW)) s[FM] = s[FW] = ROLE_FREE;
    if (!held(FMW) && !held(FT)) s[FMT] = ROLE_FREE;
    break;
  default:
    // Releasing the full entry frees this side's parts only when the other side's full entry is
    // not taken.
    if (state[other + FF] != ROLE_TAKEN)
      for (int p = FT; p < FF; ++p) s[p] = ROLE_FREE;
    s[FF] = ROLE_FREE;
    return;
  }
  // The full entry stays blocked while either side still holds any single part.
  bool anyPart = false;
  for (int p = FT; p < FF; ++p) anyPart = anyPart || held(p);
  s[FF] = anyPart ? ROLE_BLOCKED : ROLE_FREE;
}

void ClaimRear(BYTE* state, int base, int part) {
  BYTE* s = state + base;
  // The full entry excludes both parts, and each part excludes only the full entry.
  if (part == RT) {
    Unblock(s[RW]);
    s[RT] = ROLE_TAKEN;
    s[RF] = ROLE_BLOCKED;
  } else if (part == RW) {
    s[RW] = ROLE_TAKEN;
    Unblock(s[RT]);
    s[RF] = ROLE_BLOCKED;
  } else {
    s[RW] = s[RT] = ROLE_BLOCKED;
    s[RF] = ROLE_TAKEN;
  }
}

void ReleaseRear(BYTE* state, int base, int other, int part) {
  BYTE* s = state + base;
  if (part == RF) {
    // Parts are freed only when the other side's full entry is not taken.
    if (state[other + RF] != ROLE_TAKEN) s[RW] = s[RT] = ROLE_FREE;
    s[RF] = ROLE_FREE;
    return;
  }
  s[part] = ROLE_FREE;
  // The full entry stays blocked while either side holds RT or RW.
  bool split = Held(state, REAR_LEFT, REAR_RIGHT, RT) || Held(state, REAR_LEFT, REAR_RIGHT, RW);
  s[RF] = split ? ROLE_BLOCKED : ROLE_FREE;
}

// Centre and subwoofers: entries a and b are the two parts, c the single full one.
void ClaimTriple(BYTE* s, int part) {
  if (part == 0) {
    s[0] = ROLE_TAKEN;
    Unblock(s[1]);
    s[2] = ROLE_BLOCKED;
  } else if (part == 1) {
    Unblock(s[0]);
    s[1] = ROLE_TAKEN;
    s[2] = ROLE_BLOCKED;
  } else {
    s[0] = s[1] = ROLE_BLOCKED;
    s[2] = ROLE_TAKEN;
  }
}

void ReleaseTriple(BYTE* s, int part) {
  if (part == 2) {
    s[0] = s[1] = s[2] = ROLE_FREE;
    return;
  }
  s[part] = ROLE_FREE;
  // Example: releasing part 0 while part 1 is taken leaves the full entry blocked; if part 1 is
  // free, the full entry becomes free.
  s[2] = s[1 - part] == ROLE_TAKEN ? ROLE_BLOCKED : ROLE_FREE;
}

enum class RoleGroup { None, Front, Rear, Triple };

// Where a role sits: its group, the first entry of its side, the other side's first entry,
// its part and the number of parts of a side.
struct RolePlace {
  RoleGroup group;
  int base, other, part, parts;
};

RolePlace LocateRole(int role) {
  // An invalid code is treated as SPK_NONE. Example: 9 is below REAR_LEFT, so it gives Front with
  // base 7, other 1 and part 2.
  role = ReadSpeakerRole(role);
  if (role == SPK_NONE) return {RoleGroup::None, 0, 0, 0, 0};
  if (role < FRONT_RIGHT) return {RoleGroup::Front, FRONT_LEFT, FRONT_RIGHT, role - FRONT_LEFT, FRONT_PARTS};
  if (role < REAR_LEFT) return {RoleGroup::Front, FRONT_RIGHT, FRONT_LEFT, role - FRONT_RIGHT, FRONT_PARTS};
  if (role < REAR_RIGHT) return {RoleGroup::Rear, REAR_LEFT, REAR_RIGHT, role - REAR_LEFT, REAR_PARTS};
  if (role < CENTRE) return {RoleGroup::Rear, REAR_RIGHT, REAR_LEFT, role - REAR_RIGHT, REAR_PARTS};
  if (role < SUBS) return {RoleGroup::Triple, CENTRE, CENTRE, role - CENTRE, 3};
  return {RoleGroup::Triple, SUBS, SUBS, role - SUBS, 3};
}

// Whether an output other than this one (of outputs 0 to 7) has no role.
bool OtherOutputHasNoRole(int output) {
  // Only outputs 0 to OUTPUT_CHANNELS - 1 are searched, even though slots run up to
  // SPK_SLOT_COUNT.
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    if (i != output && GetSlotRole(i) == SPK_NONE) return true;
  return false;
}

// Rebuilds the states from the role bytes, with output holding role (-1: holding nothing).
void RebuildRoleStates(int output, int role) {
  // Every state is freed first, so the result depends only on the role bytes and the substituted
  // role, not on earlier claims.
  ResetSpeakerRoleStates();
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    int r = i == output ? role : GetSlotRole(i);
    if (r >= 0) ApplyRoleClaim(g_SpkRole.byState, r);
  }
  // An output outside the range cannot be substituted inside the loop, so its role is claimed
  // after the others.
  if ((output < 0 || output >= OUTPUT_CHANNELS) && role >= 0) ApplyRoleClaim(g_SpkRole.byState, role);
}

BOOL BuildPairsInto(ROLE_PAIR* pairs) {
  // All pairs are cleared first, so a FALSE result leaves the table empty.
  for (int k = 0; k < ROLE_PAIR_COUNT; ++k) pairs[k] = ROLE_PAIR{0, 0, 0};
  BOOL found = FALSE;
  for (int i = 0; i < SPK_SLOT_COUNT - 1; ++i) {
    int mirror = MirrorSpeakerRole(GetSlotRole(i));
    if (mirror == SPK_NONE) continue;
    // Each slot pairs only with the first later slot that holds its mirror, and pairs beyond
    // ROLE_PAIR_COUNT are dropped. One output can appear in two pairs when two earlier slots share
    // a role.
    for (int j = i + 1; j < SPK_SLOT_COUNT; ++j) {
      if (GetSlotRole(j) != mirror) continue;
      for (int k = 0; k < ROLE_PAIR_COUNT; ++k) {
        if (pairs[k].bUsed) continue;
        pairs[k] = ROLE_PAIR{i, j, 1};
        found = TRUE;
        break;
      }
      break;
    }
  }
  return found;
}

bool InRange(int role, int first, int last) { return role >= first && role <= last; }

}  // namespace

BOOL IsValidSpeakerRole(int code) { return code >= 0 && code < SPK_ROLE_COUNT; }

int ReadSpeakerRole(int code) { return IsValidSpeakerRole(code) ? code : SPK_NONE; }

int GetSlotRole(int slot) {
  if (slot < 0 || slot >= SPK_SLOT_COUNT) return SPK_NONE;
  return ReadSpeakerRole(g_SpkRole.byOutRole[slot]);
}

void ApplyRoleClaim(BYTE* state, int role) {
  RolePlace p = LocateRole(role);
  switch (p.group) {
  case RoleGroup::None:
    state[0] = ROLE_TAKEN;
    return;
  case RoleGroup::Front:
    ClaimFront(state, p.base, p.part);
    break;
  case RoleGroup::Rear:
    ClaimRear(state, p.base, p.part);
    break;
  case RoleGroup::Triple:
    // Centre and subwoofers have no mirror side, so this case returns before MirrorSide.
    ClaimTriple(state + p.base, p.part);
    return;
  }
  MirrorSide(state, p.base, p.other, p.parts);
}

void ApplyRoleRelease(BYTE* state, int role, int output) {
  RolePlace p = LocateRole(role);
  switch (p.group) {
  case RoleGroup::None:
    // Entry 0 stays taken while some other output still has no role.
    state[0] = OtherOutputHasNoRole(output) ? ROLE_TAKEN : ROLE_FREE;
    return;
  case RoleGroup::Front:
    ReleaseFront(state, p.base, p.other, p.part);
    break;
  case RoleGroup::Rear:
    ReleaseRear(state, p.base, p.other, p.part);
    break;
  case RoleGroup::Triple:
    ReleaseTriple(state + p.base, p.part);
    return;
  }
  MirrorSide(state, p.base, p.other, p.parts);
}

void ResetSpeakerRoleStates() { std::memset(g_SpkRole.byState, ROLE_FREE, sizeof(g_SpkRole.byState)); }

void ReapplySpeakerRoles() {
  // Claims on top of the current states without resetting them first.
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) ApplyRoleClaim(g_SpkRole.byState, GetSlotRole(i));
}

void ClaimSpeakerRole(int role, int output) { RebuildRoleStates(output, ReadSpeakerRole(role)); }

// The role is ignored; the output is simply left out of the rebuild.
void ReleaseSpeakerRole(int /*role*/, int output) { RebuildRoleStates(output, -1); }

BOOL RemoveDuplicateRoles() {
  BOOL cleared = FALSE;
  for (int i = 0; i < SPK_SLOT_COUNT - 1; ++i) {
    int role = GetSlotRole(i);
    if (role == SPK_NONE) continue;
    for (int j = i + 1; j < SPK_SLOT_COUNT; ++j) {
      // The lowest slot keeps the role: if slots 2 and 5 share it, slot 5 is set to SPK_NONE.
      if (GetSlotRole(j) != role) continue;
      g_SpkRole.byOutRole[j] = SPK_NONE;
      cleared = TRUE;
    }
  }
  return cleared;
}

BOOL AnyOutputHasRole() {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    if (GetSlotRole(i) != SPK_NONE) return TRUE;
  return FALSE;
}

int MirrorSpeakerRole(int role) {
  role = ReadSpeakerRole(role);
  // Front codes differ by 6 between the sides and rear codes by 3, matching the layout above;
  // centre roles give SPK_NONE.
  if (InRange(role, SPK_FL_TWEETER, SPK_FL_FULL)) return role + 6;
  if (InRange(role, SPK_FR_TWEETER, SPK_FR_FULL)) return role - 6;
  if (InRange(role, SPK_RL_TWEETER, SPK_RL_FULL)) return role + 3;
  if (InRange(role, SPK_RR_TWEETER, SPK_RR_FULL)) return role - 3;
  if (role == SPK_L_SUB) return SPK_R_SUB;
  if (role == SPK_R_SUB) return SPK_L_SUB;
  return SPK_NONE;
}

BOOL BuildRolePairs() { return BuildPairsInto(g_RolePair); }

BOOL BuildOrderedRolePairs() {
  if (!BuildPairsInto(g_RolePairOrdered)) return FALSE;
  for (ROLE_PAIR& pair : g_RolePairOrdered) {
    // A pair whose first output is on the right is swapped, so the left output always comes first.
    if (pair.bUsed && GetRoleSide(pair.nChA) == 1) {
      int a = pair.nChA;
      pair.nChA = pair.nChB;
      pair.nChB = a;
    }
  }
  return TRUE;
}

int GetRoleSide(int output) {
  int role = GetSlotRole(output);
  if (InRange(role, SPK_FL_TWEETER, SPK_FL_FULL) || InRange(role, SPK_RL_TWEETER, SPK_RL_FULL) ||
      role == SPK_L_SUB)
    return 0;
  if (InRange(role, SPK_FR_TWEETER, SPK_FR_FULL) || InRange(role, SPK_RR_TWEETER, SPK_RR_FULL) ||
      role == SPK_R_SUB)
    return 1;
  return -1;
}

BOOL ShareSpeakerPosition(int a, int b) {
  int ra = GetSlotRole(a);
  int rb = GetSlotRole(b);
  // Each range is one position's parts without its full entry, so full entries and subwoofers
  // never share a position.
  const int ranges[][2] = {{1, 5}, {7, 11}, {13, 14}, {16, 17}, {19, 20}};
  for (const auto& r : ranges)
    if (InRange(ra, r[0], r[1]) && InRange(rb, r[0], r[1])) return TRUE;
  return FALSE;
}

BOOL HasLinkPartner(int output) { return HasGroupMate(output) ? TRUE : FALSE; }

BOOL IsTweeterRole(int role) {
  return role == SPK_FL_TWEETER || role == SPK_FR_TWEETER || role == SPK_RL_TWEETER || role == SPK_RR_TWEETER ||
         role == SPK_C_TWEETER;
}
