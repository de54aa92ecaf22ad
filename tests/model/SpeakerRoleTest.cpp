/*
 * Checks the role-state table g_SpkRole.byState, which records for every role code whether it is
 * taken, free or blocked. These states are kept incrementally by ClaimSpeakerRole and
 * ReleaseSpeakerRole, and are compared against a full rebuild from the role bytes. Helpers change
 * roles the same way the strips do: release the old role, write the new byte, then claim. The
 * tests also cover invalid codes, duplicate removal, mirror pairs and sides. All tests share the
 * global table, so each starts with FreshTable or InitDefaultData.
 */
#include "model/DataTable.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using States = std::array<BYTE, SPK_STATE_COUNT>;

States CurrentStates() {
  States s;
  // Copies SPK_STATE_COUNT bytes, so the state array must hold at least that many.
  std::memcpy(s.data(), g_SpkRole.byState, s.size());
  return s;
}

// The states a fresh rebuild gives from the role bytes as they stand.
States FreshRebuild() {
  // The rebuild overwrites the global states, so the whole table is saved and restored. Without
  // this, the comparison would alter the incremental result it is checking.
  SPEAKER_ROLE_TABLE saved = g_SpkRole;
  ResetSpeakerRoleStates();
  ReapplySpeakerRoles();
  States s = CurrentStates();
  g_SpkRole = saved;
  return s;
}

// Changes an output's role the way the strips do.
void ChangeRole(int output, int role) {
  // Releases the old role before the byte changes and claims the new one after. Reversing this
  // order would release a role the output no longer holds.
  ReleaseSpeakerRole(g_SpkRole.byOutRole[output], output);
  g_SpkRole.byOutRole[output] = static_cast<BYTE>(role);
  ClaimSpeakerRole(role, output);
}

// A table with no roles at all.
void FreshTable() {
  // Clears every slot, including the spare ones past output 7, then recomputes the states for an
  // empty table.
  std::memset(g_SpkRole.byOutRole, 0, sizeof(g_SpkRole.byOutRole));
  ResetSpeakerRoleStates();
}

struct StateCheck {
  int role;
  BYTE state;
};
void ExpectStates(const std::vector<StateCheck>& checks, const char* what) {
  // Only the listed roles are checked; all other states are left unchecked.
  for (const StateCheck& c : checks) EXPECT_EQ(g_SpkRole.byState[c.role], c.state) << what << ": role " << c.role;
}

TEST(SpeakerRoles, StartupBlocksEverySplitOfTheUsedPositions) {
  InitDefaultData();
  // Outputs 6 and 7 have no role, which is why entry 0 is taken.
  const int expectedRoles[8] = {SPK_FL_FULL, SPK_FR_FULL, SPK_RL_FULL, SPK_RR_FULL, SPK_L_SUB, SPK_R_SUB, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(g_SpkRole.byOutRole[i], expectedRoles[i]) << i;
  EXPECT_EQ(g_SpkRole.byState[0], ROLE_TAKEN);
  // Role codes run from 1 to 24. With all four corners at full range, only the three centre roles
  // stay free.
  for (int role = 1; role <= 24; ++role) {
    BYTE expected = ROLE_BLOCKED;
    if (role == SPK_C_TWEETER || role == SPK_C_WOOFER || role == SPK_C_FULL) expected = ROLE_FREE;
    for (int taken : expectedRoles)
      if (taken == role) expected = ROLE_TAKEN;
    EXPECT_EQ(g_SpkRole.byState[role], expected) << "role " << role;
  }
}

TEST(SpeakerRoles, ClaimsFollowThePositionRules) {
  FreshTable();
  ChangeRole(0, SPK_FL_TWEETER);
  // A front tweeter blocks full range and M&T on both front sides, and leaves mid, woofer and M&W
  // open.
  ExpectStates({{SPK_FL_TWEETER, ROLE_TAKEN}, {SPK_FL_MID, ROLE_FREE}, {SPK_FL_WOOFER, ROLE_FREE}, {SPK_FL_MT, ROLE_BLOCKED},
                {SPK_FL_MW, ROLE_FREE}, {SPK_FL_FULL, ROLE_BLOCKED}, {SPK_FR_TWEETER, ROLE_FREE}, {SPK_FR_MT, ROLE_BLOCKED},
                {SPK_FR_FULL, ROLE_BLOCKED}, {SPK_FR_MID, ROLE_FREE}},
               "FL-Tweeter on a fresh table");

  FreshTable();
  ChangeRole(2, SPK_FR_MW);
  ChangeRole(0, SPK_FL_TWEETER);
  // An FR M&W claimed first makes a later FL tweeter block FL mid and FL woofer.
  ExpectStates({{SPK_FL_MID, ROLE_BLOCKED}, {SPK_FL_WOOFER, ROLE_BLOCKED}, {SPK_FR_MW, ROLE_TAKEN}}, "FR-M&WF then FL-Tweeter");

  FreshTable();
  ChangeRole(0, SPK_FL_TWEETER);
  ChangeRole(0, SPK_NONE);
  // Releasing the only front role frees the full and M&T roles it had blocked.
  ExpectStates({{SPK_FL_FULL, ROLE_FREE}, {SPK_FR_FULL, ROLE_FREE}, {SPK_FL_MT, ROLE_FREE}}, "only front role released");

  FreshTable();
  ChangeRole(1, SPK_RL_TWEETER);
  ExpectStates({{SPK_RL_WOOFER, ROLE_FREE}, {SPK_RL_FULL, ROLE_BLOCKED}, {SPK_RR_TWEETER, ROLE_FREE}, {SPK_RR_FULL, ROLE_BLOCKED}},
               "rear tweeter");

  FreshTable();
  ChangeRole(1, SPK_C_FULL);
  // A single left sub leaves R sub free and blocks SPK_SUB.
  ChangeRole(2, SPK_L_SUB);
  ExpectStates({{SPK_C_TWEETER, ROLE_BLOCKED}, {SPK_C_WOOFER, ROLE_BLOCKED}, {SPK_R_SUB, ROLE_FREE}, {SPK_SUB, ROLE_BLOCKED}},
               "centre full and left sub");
}

TEST(SpeakerRoles, EntryZeroIsTakenWhileSomeOutputHasNoRole) {
  FreshTable();
  // Outputs 0 to 6 take roles 1 to 7, so output 7 alone has no role.
  for (int i = 0; i < 7; ++i) ChangeRole(i, i + 1);
  EXPECT_EQ(g_SpkRole.byState[0], ROLE_TAKEN);
  ReleaseSpeakerRole(SPK_NONE, 7);  // the strips' menu view of output 7
  // Entry 0 becomes free even though the spare slots past output 7 hold 0, so only outputs 0 to 7
  // count for it.
  EXPECT_EQ(g_SpkRole.byState[0], ROLE_FREE);
  ClaimSpeakerRole(SPK_NONE, 7);
  EXPECT_EQ(g_SpkRole.byState[0], ROLE_TAKEN);
}

// Every claim and release leaves the states a fresh rebuild from the role bytes gives, whatever
// the order of the changes.
TEST(SpeakerRoles, StatesAlwaysEqualAFreshRebuild) {
  struct Change {
    int output;
    int role;
  };
  const std::vector<std::vector<Change>> sequences = {
      {{0, SPK_FL_TWEETER}, {1, SPK_FR_MID}, {1, SPK_NONE}},
      {{0, SPK_FL_TWEETER}, {1, SPK_FL_WOOFER}, {0, SPK_NONE}, {2, SPK_FR_MT}},
      {{0, SPK_FL_MT}, {1, SPK_FR_WOOFER}, {0, SPK_FL_MID}, {0, SPK_NONE}},
      {{0, SPK_FL_MW}, {1, SPK_FR_TWEETER}, {0, SPK_NONE}, {1, SPK_NONE}},
      {{3, SPK_FL_FULL}, {4, SPK_FR_FULL}, {3, SPK_NONE}, {5, SPK_FL_TWEETER}},
      {{0, SPK_RL_TWEETER}, {1, SPK_RR_WOOFER}, {0, SPK_RL_FULL}, {1, SPK_NONE}},
      {{0, SPK_RL_FULL}, {1, SPK_RR_FULL}, {0, SPK_NONE}, {2, SPK_RL_WOOFER}},
      {{0, SPK_C_TWEETER}, {1, SPK_C_WOOFER}, {0, SPK_NONE}, {2, SPK_L_SUB}, {3, SPK_SUB}, {3, SPK_NONE}},
      {{0, SPK_FL_TWEETER}, {1, SPK_FL_MID}, {2, SPK_FL_WOOFER}, {1, SPK_NONE}, {2, SPK_FL_MW}, {0, SPK_FR_MT}},
  };
  for (size_t n = 0; n < sequences.size(); ++n) {
    FreshTable();
    for (size_t step = 0; step < sequences[n].size(); ++step) {
      ChangeRole(sequences[n][step].output, sequences[n][step].role);
      // Compared after every single step, not only at the end, so a wrong intermediate state is
      // caught.
      EXPECT_EQ(CurrentStates(), FreshRebuild()) << "sequence " << n << " step " << step;
    }
  }
  FreshTable();
  for (const Change& c : sequences[0]) ChangeRole(c.output, c.role);
  // This is the same sequence that leaves FL-M&T free when run through ApplyRoleRelease below.
  // ReleaseSpeakerRole therefore gives a result that the bare incremental release does not.
  EXPECT_EQ(g_SpkRole.byState[SPK_FL_MT], ROLE_BLOCKED);  // FL-Tweeter is still taken
}

// ApplyRoleClaim and ApplyRoleRelease work on a plain state array, without role bytes. Each block
// starts from an all-free array.
TEST(SpeakerRoles, IncrementalReleaseRulesAsTabled) {
  States s;
  s.fill(ROLE_FREE);
  ApplyRoleClaim(s.data(), SPK_FL_TWEETER);
  ApplyRoleRelease(s.data(), SPK_FL_TWEETER, 0);
  for (int role = 1; role <= 12; ++role) EXPECT_EQ(s[role], ROLE_FREE) << role;

  s.fill(ROLE_FREE);
  ApplyRoleClaim(s.data(), SPK_RL_TWEETER);
  ApplyRoleClaim(s.data(), SPK_RR_WOOFER);
  ApplyRoleRelease(s.data(), SPK_RL_TWEETER, 0);
  // Releasing one rear part keeps the other side's full range blocked while a rear woofer is still
  // claimed.
  EXPECT_EQ(s[SPK_RL_FULL], ROLE_BLOCKED);  // a rear woofer is still taken
  ApplyRoleRelease(s.data(), SPK_RR_WOOFER, 1);
  EXPECT_EQ(s[SPK_RR_FULL], ROLE_FREE);

  s.fill(ROLE_FREE);
  ApplyRoleClaim(s.data(), SPK_L_SUB);
  ApplyRoleClaim(s.data(), SPK_R_SUB);
  ApplyRoleRelease(s.data(), SPK_L_SUB, 0);
  // SPK_SUB stays blocked until both side subs are released.
  EXPECT_EQ(s[SPK_SUB], ROLE_BLOCKED);
  ApplyRoleRelease(s.data(), SPK_R_SUB, 1);
  EXPECT_EQ(s[SPK_SUB], ROLE_FREE);

  // The sequence whose incremental result no rebuild gives: FL-M&T shows free beside FL-Tweeter.
  s.fill(ROLE_FREE);
  ApplyRoleClaim(s.data(), SPK_FL_TWEETER);
  ApplyRoleClaim(s.data(), SPK_FR_MID);
  ApplyRoleRelease(s.data(), SPK_FR_MID, 1);
  EXPECT_EQ(s[SPK_FL_MT], ROLE_FREE);
}

TEST(SpeakerRoles, InvalidCodesReadAsNoneAndKeepTheirBytes) {
  FreshTable();
  for (int i = 0; i < 8; ++i) g_SpkRole.byOutRole[i] = static_cast<BYTE>(i + 1);
  // Codes 30 and 255 are outside 1..24. Every reader treats them as SPK_NONE, yet no call rewrites
  // the stored bytes.
  g_SpkRole.byOutRole[6] = 30;
  g_SpkRole.byOutRole[7] = 255;
  g_SpkRole.byOutRole[10] = 30;
  SPEAKER_ROLE_TABLE before = g_SpkRole;
  ClaimSpeakerRole(30, 6);
  ReapplySpeakerRoles();
  ReleaseSpeakerRole(255, 7);
  EXPECT_EQ(std::memcmp(before.byOutRole, g_SpkRole.byOutRole, sizeof(before.byOutRole)), 0);
  EXPECT_EQ(g_SpkRole.byState[0], ROLE_TAKEN);
  EXPECT_EQ(GetSlotRole(6), SPK_NONE);
  EXPECT_EQ(GetRoleSide(6), -1);
  EXPECT_EQ(MirrorSpeakerRole(30), SPK_NONE);
  // Two slots holding the same invalid code are not counted as duplicates, so slot 10 keeps its
  // 30.
  EXPECT_FALSE(RemoveDuplicateRoles());  // two 30s are not two equal roles
  EXPECT_EQ(g_SpkRole.byOutRole[10], 30);
  g_SpkGroups.Analyse();
  EXPECT_EQ(g_SpkGroups.m_nCentreMembers[6], -1);
  EXPECT_FALSE(IsValidSpeakerRole(25));
  EXPECT_TRUE(IsValidSpeakerRole(24));
  EXPECT_EQ(ReadSpeakerRole(-1), SPK_NONE);
}

TEST(SpeakerRoles, DuplicatesLoseTheirRoleIncludingSpareSlots) {
  FreshTable();
  g_SpkRole.byOutRole[1] = SPK_FL_WOOFER;
  g_SpkRole.byOutRole[4] = SPK_FL_WOOFER;
  g_SpkRole.byOutRole[9] = SPK_FL_WOOFER;
  g_SpkRole.byOutRole[2] = SPK_SUB;
  g_SpkRole.byOutRole[11] = SPK_SUB;
  // The lowest slot keeps a duplicated role, and every later copy, including those in spare slots
  // 9 and 11, is set to 0. The return value reports whether anything was removed.
  EXPECT_TRUE(RemoveDuplicateRoles());
  const BYTE expected[12] = {0, SPK_FL_WOOFER, SPK_SUB, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(g_SpkRole.byOutRole, expected, 12), 0);
  // A second pass finds nothing to remove and returns false.
  EXPECT_FALSE(RemoveDuplicateRoles());
  EXPECT_TRUE(AnyOutputHasRole());
  FreshTable();
  // AnyOutputHasRole reads only slots that have an output, so slot 9 alone gives false.
  g_SpkRole.byOutRole[9] = SPK_SUB;  // slots without an output do not count
  EXPECT_FALSE(AnyOutputHasRole());
}

TEST(SpeakerRoles, PairsJoinMirrorRolesLeftFirstWhenOrdered) {
  struct Case {
    std::vector<std::pair<int, int>> roles;  // slot, role
    std::vector<std::pair<int, int>> pairs, ordered;
  };
  // BuildRolePairs joins mirror roles with the lower slot as nChA. The ordered table puts the
  // left-side role first instead: FR at slot 1 and FL at slot 3 give {3, 1}. Centre roles and
  // SPK_SUB never pair. In the last case, codes 1..6 are matched with 7..12 and all six pairs
  // form.
  const Case cases[] = {
      {{{3, SPK_FR_WOOFER}, {1, SPK_FL_WOOFER}}, {{1, 3}}, {{1, 3}}},
      {{{1, SPK_FR_WOOFER}, {3, SPK_FL_WOOFER}}, {{1, 3}}, {{3, 1}}},
      {{{0, SPK_C_TWEETER}, {1, SPK_C_WOOFER}, {2, SPK_SUB}, {3, SPK_C_FULL}}, {}, {}},
      {{{0, SPK_L_SUB}, {11, SPK_R_SUB}, {4, SPK_RR_FULL}, {5, SPK_RL_FULL}}, {{0, 11}, {4, 5}}, {{0, 11}, {5, 4}}},
      {{{0, 1}, {1, 7}, {2, 2}, {3, 8}, {4, 3}, {5, 9}, {6, 4}, {7, 10}, {8, 5}, {9, 11}, {10, 6}, {11, 12}},
       {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}},
       {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}}},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    FreshTable();
    for (auto [slot, role] : cases[n].roles) g_SpkRole.byOutRole[slot] = static_cast<BYTE>(role);
    // Both builders return true exactly when they fill at least one pair.
    EXPECT_EQ(BuildRolePairs(), !cases[n].pairs.empty()) << n;
    EXPECT_EQ(BuildOrderedRolePairs(), !cases[n].ordered.empty()) << n;
    for (size_t k = 0; k < ROLE_PAIR_COUNT; ++k) {
      bool used = k < cases[n].pairs.size();
      EXPECT_EQ(g_RolePair[k].bUsed, used ? 1 : 0) << n << " pair " << k;
      EXPECT_EQ(g_RolePairOrdered[k].bUsed, used ? 1 : 0) << n << " ordered " << k;
      if (!used) continue;
      EXPECT_EQ(g_RolePair[k].nChA, cases[n].pairs[k].first) << n;
      EXPECT_EQ(g_RolePair[k].nChB, cases[n].pairs[k].second) << n;
      EXPECT_EQ(g_RolePairOrdered[k].nChA, cases[n].ordered[k].first) << n;
      EXPECT_EQ(g_RolePairOrdered[k].nChB, cases[n].ordered[k].second) << n;
    }
  }
}

TEST(SpeakerRoles, SidesAndSharedPositions) {
  FreshTable();
  const int roles[8] = {SPK_FL_TWEETER, SPK_FL_MW, SPK_FL_FULL, SPK_RR_WOOFER, SPK_RR_TWEETER, SPK_C_FULL, SPK_L_SUB, SPK_R_SUB};
  for (int i = 0; i < 8; ++i) g_SpkRole.byOutRole[i] = static_cast<BYTE>(roles[i]);
  // Left-side roles and L sub give side 0, right-side roles and R sub give 1, and centre gives -1.
  const int sides[8] = {0, 0, 0, 1, 1, -1, 0, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GetRoleSide(i), sides[i]) << i;
  // Slot 12 lies past the last slot and gives -1.
  EXPECT_EQ(GetRoleSide(12), -1);
  EXPECT_TRUE(ShareSpeakerPosition(0, 1));
  EXPECT_FALSE(ShareSpeakerPosition(0, 2));  // full range is not a split part
  EXPECT_TRUE(ShareSpeakerPosition(3, 4));
  // The two side subs are not considered to share a position.
  EXPECT_FALSE(ShareSpeakerPosition(6, 7));
}

}  // namespace
