/*
 * Checks how g_SpkGroups.Analyse turns the role bytes in g_SpkRole.byOutRole into per-position
 * links, kinds, member slots and role lists. It also checks how g_AltSrcTable keeps its
 * allowed-source row and its current value consistent through Init, SetCurrent and SelectRow.
 * Every test works on these shared globals, so each one first sets what it reads: InitDefaultData,
 * SetRoles followed by Analyse, or Init.
 */
#include "model/DataTable.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Zeroes every role byte before writing, so slots past the vector read as role 0 and no earlier
// case's roles join a group.
void SetRoles(const std::vector<int>& roles) {
  std::memset(g_SpkRole.byOutRole, 0, sizeof(g_SpkRole.byOutRole));
  for (size_t i = 0; i < roles.size(); ++i) g_SpkRole.byOutRole[i] = static_cast<BYTE>(roles[i]);
}

TEST(SpeakerGroups, DefaultRolesGroupOnlyTheSubwoofers) {
  InitDefaultData();
  CSpeakerGroups& g = g_SpkGroups;
  // A link of -1 means no group at that position. A member array holds the output's own index
  // where that output belongs (4 and 5 for the two default subs) and -1 elsewhere.
  EXPECT_EQ(g.m_nCentreLink, -1);
  EXPECT_EQ(g.m_nFrontLeftLink, -1);
  EXPECT_EQ(g.m_nFrontRightLink, -1);
  EXPECT_EQ(g.m_nRearLeftLink, -1);
  EXPECT_EQ(g.m_nRearRightLink, -1);
  EXPECT_EQ(g.m_nSubLink, 0);
  EXPECT_EQ(g.m_nSubMembers[4], 4);
  EXPECT_EQ(g.m_nSubMembers[5], 5);
  EXPECT_EQ(g.m_nSubMembers[0], -1);
}

TEST(SpeakerGroups, FrontKindsFollowTheMembers) {
  struct Case {
    std::vector<int> roles;
    int leftLink, leftKind, rightLink, rightKind;
  };
  // Each combination gives link 0 and its own kind: tweeter+woofer is 2, tweeter+mid+woofer is 4,
  // M&T+woofer is 3, mid+tweeter is 1. A lone tweeter, or full plus tweeter, gives -1 for both.
  // The right-side case uses slots 10 and 11, so Analyse reads role bytes beyond output 7.
  const Case cases[] = {
      {{SPK_FL_TWEETER, SPK_FL_WOOFER}, 0, 2, -1, -1},
      {{SPK_FL_TWEETER, SPK_FL_MID, SPK_FL_WOOFER}, 0, 4, -1, -1},
      {{SPK_FL_MT, SPK_FL_WOOFER}, 0, 3, -1, -1},
      {{SPK_FL_MID, SPK_FL_TWEETER}, 0, 1, -1, -1},
      {{SPK_FL_TWEETER, SPK_FL_MW}, 0, 1, -1, -1},
      {{SPK_FL_MID, SPK_FL_WOOFER}, 0, 3, -1, -1},
      {{SPK_FL_TWEETER}, -1, -1, -1, -1},
      {{SPK_FL_FULL, SPK_FL_TWEETER}, -1, -1, -1, -1},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, SPK_FR_WOOFER, SPK_FR_TWEETER}, -1, -1, 0, 2},
      {{SPK_FR_MT, SPK_FR_WOOFER, SPK_FR_MID}, -1, -1, 0, 4},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    SetRoles(cases[n].roles);
    g_SpkGroups.Analyse();
    EXPECT_EQ(g_SpkGroups.m_nFrontLeftLink, cases[n].leftLink) << n;
    EXPECT_EQ(g_SpkGroups.m_nFrontLeftKind, cases[n].leftKind) << n;
    EXPECT_EQ(g_SpkGroups.m_nFrontRightLink, cases[n].rightLink) << n;
    EXPECT_EQ(g_SpkGroups.m_nFrontRightKind, cases[n].rightKind) << n;
  }
}

// Rear right pairs full range with a woofer, so it gets no link, and only the woofer at slot 5 is
// recorded as a member. SPK_SUB with SPK_L_SUB gives no sub link.
TEST(SpeakerGroups, OtherPositionsGroupTwoOrThreeSplitParts) {
  SetRoles({SPK_C_TWEETER, SPK_C_WOOFER, SPK_RL_TWEETER, SPK_RL_WOOFER, SPK_RR_FULL, SPK_RR_WOOFER, SPK_SUB, SPK_L_SUB});
  g_SpkGroups.Analyse();
  EXPECT_EQ(g_SpkGroups.m_nCentreLink, 0);
  EXPECT_EQ(g_SpkGroups.m_nRearLeftLink, 0);
  EXPECT_EQ(g_SpkGroups.m_nRearRightLink, -1);
  EXPECT_EQ(g_SpkGroups.m_nSubLink, -1);
  EXPECT_EQ(g_SpkGroups.m_nRearLeftMembers[2], 2);
  EXPECT_EQ(g_SpkGroups.m_nRearRightMembers[4], -1);
  EXPECT_EQ(g_SpkGroups.m_nRearRightMembers[5], 5);
}

// All five slots are recorded as members, but only the first three roles are kept, in slot order,
// and the group gets neither a link nor a kind.
TEST(SpeakerGroups, MoreThanThreeFrontMembersKeepOnlyThreeRoles) {
  SetRoles({SPK_FL_TWEETER, SPK_FL_MID, SPK_FL_WOOFER, SPK_FL_MT, SPK_FL_MW});
  g_SpkGroups.Analyse();
  const int roles[3] = {SPK_FL_TWEETER, SPK_FL_MID, SPK_FL_WOOFER};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g_SpkGroups.m_nFrontLeftRoles[i], roles[i]);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(g_SpkGroups.m_nFrontLeftMembers[k], k) << k;
  EXPECT_EQ(g_SpkGroups.m_nFrontLeftLink, -1);
  EXPECT_EQ(g_SpkGroups.m_nFrontLeftKind, -1);
}

TEST(AltSources, SelectRowDropsACurrentSourceTheRowForbids) {
  struct Case {
    int current, source, variant;
    BOOL result;
    int after;
  };
  // Each case sets current, calls SelectRow(source, variant), and checks the result and the
  // current value afterwards. For example, row 1 of variant 0 forbids 4, so current 4 makes
  // SelectRow return FALSE and falls back to 6, while current 2 survives. Current 6 is always
  // kept.
  const Case cases[] = {
      {4, 1, 0, FALSE, 6}, {2, 1, 0, TRUE, 2}, {6, 1, 0, TRUE, 6}, {6, 0, 2, TRUE, 6},
      {0, 0, 0, FALSE, 6}, {5, 4, 0, TRUE, 5}, {5, 0, 1, FALSE, 6}, {3, 2, 2, FALSE, 6},
  };
  for (const Case& c : cases) {
    g_AltSrcTable.Init();
    g_AltSrcTable.SetCurrent(c.current);
    EXPECT_EQ(g_AltSrcTable.SelectRow(c.source, c.variant), c.result) << c.current << " " << c.source << " " << c.variant;
    EXPECT_EQ(g_AltSrcTable.GetCurrent(), c.after) << c.current << " " << c.source << " " << c.variant;
  }
}

TEST(AltSources, NoneIsAlwaysAllowedAndVariantTwoNeverOffersFourOrFive) {
  const int rows[3] = {6, 5, 4};
  for (int variant = 0; variant < 3; ++variant) {
    // Variants 0, 1 and 2 have 6, 5 and 4 rows.
    for (int source = 0; source < rows[variant]; ++source) {
      g_AltSrcTable.Init();
      EXPECT_TRUE(g_AltSrcTable.SelectRow(source, variant));
      EXPECT_TRUE(g_AltSrcTable.IsAllowed(6));
      EXPECT_FALSE(g_AltSrcTable.IsAllowed(source)) << "a source is never its own alternative";
      if (variant == 2) {
        EXPECT_FALSE(g_AltSrcTable.IsAllowed(4));
        EXPECT_FALSE(g_AltSrcTable.IsAllowed(5));
      }
    }
  }
}

TEST(AltSources, OutOfRangeSourcesVariantsAndCurrentValuesAreSafe) {
  g_AltSrcTable.Init();
  g_AltSrcTable.SelectRow(1, 0);
  // This is the allowed row that SelectRow(1, 0) leaves. Each out-of-range source or variant
  // afterwards must leave it unchanged.
  const int before[7] = {1, 0, 1, 1, 0, 0, 1};
  for (auto [source, variant] : {std::pair{6, 0}, {5, 1}, {4, 2}, {-1, 0}, {0, 3}, {0, -1}}) {
    g_AltSrcTable.SelectRow(source, variant);
    EXPECT_EQ(std::memcmp(g_AltSrcTable.GetAllowed(), before, sizeof(before)), 0) << source << "/" << variant;
  }
  // SetCurrent turns any value outside 0..6 into 6, and 6 is never rejected by a row.
  for (int value : {255, 7, -1}) {
    g_AltSrcTable.SetCurrent(value);
    EXPECT_EQ(g_AltSrcTable.GetCurrent(), 6) << value;
    EXPECT_TRUE(g_AltSrcTable.SelectRow(0, 0));
  }
  EXPECT_FALSE(g_AltSrcTable.IsAllowed(255));
}

TEST(AltSources, InitAllowsRowZeroOfVariantZeroAndResetClearsTheSelection) {
  g_AltSrcTable.SetCurrent(3);
  g_AltSrcTable.Init();
  // Init loads row 0 of variant 0 and resets current to 6, discarding the earlier SetCurrent(3).
  const int row0[7] = {0, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(std::memcmp(g_AltSrcTable.GetAllowed(), row0, sizeof(row0)), 0);
  EXPECT_EQ(g_AltSrcTable.GetCurrent(), 6);
  g_ChSel.m_nIndex = 3;
  g_ChSel.m_nFlags[7] = 1;
  g_ChSel.Reset();
  EXPECT_EQ(g_ChSel.m_nIndex, -1);
  EXPECT_EQ(g_ChSel.m_nFlags[7], 0);
}

}  // namespace
