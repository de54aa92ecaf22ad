#include "model/LinkGroups.h"

#include "model/GlobalData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

constexpr int kAlone[OUTPUT_CHANNELS] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int kMask012 = LINK_MASK_KEY | 0x07;
// Keys of the strips' group slots 0 and 1; only equality between keys counts.
constexpr int kSlot0 = 0x100;
constexpr int kSlot1 = 0x101;

struct GroupCase {
  const char* name;
  int keys[OUTPUT_CHANNELS];
  int output;
  std::vector<int> mates;
  bool otherGroupLinked;
};

// Keys as the program writes them: own indexes, output-page masks, strip slots, and the left/right
// link, which gives each target output its source output's index.
const GroupCase kCases[] = {
    {"every output alone", {0, 1, 2, 3, 4, 5, 6, 7}, 3, {}, false},
    {"a pair from the strips' group button", {0, kSlot0, 2, 3, kSlot0, 5, 6, 7}, 4, {1}, false},
    {"three outputs of one link mask", {kMask012, kMask012, kMask012, 3, 4, 5, 6, 7}, 1, {0, 2}, false},
    {"all eight in one group", {kSlot1, kSlot1, kSlot1, kSlot1, kSlot1, kSlot1, kSlot1, kSlot1}, 7,
     {0, 1, 2, 3, 4, 5, 6}, false},
    {"two groups seen from one of them", {0, kSlot0, kSlot1, 3, 4, kSlot0, kSlot1, 7}, 5, {1}, true},
    {"an output in no group beside a group", {0, kSlot0, 2, 3, 4, kSlot0, 6, 7}, 3, {}, true},
    {"left/right link: a target takes its source's index", {0, 0, 2, 2, 4, 5, 6, 7}, 1, {0}, true},
    {"left/right link seen from a source", {0, 0, 2, 2, 4, 5, 6, 7}, 2, {3}, true},
    {"an index below the outputs", {0, 0, 2, 3, 4, 5, 6, 7}, -1, {}, false},
    {"an index past the outputs", {0, 0, 2, 3, 4, 5, 6, 7}, OUTPUT_CHANNELS, {}, false},
};

class LinkGroups : public ::testing::TestWithParam<GroupCase> {
protected:
  void SetUp() override { std::copy(std::begin(GetParam().keys), std::end(GetParam().keys), g_nLinkGroup); }
  void TearDown() override { ResetLinkGroups(); }
};

std::vector<int> MatesVisited(int output) {
  std::vector<int> seen;
  ForEachGroupMate(output, [&seen](int j) { seen.push_back(j); });
  return seen;
}

std::vector<int> MembersVisited(int output) {
  std::vector<int> seen;
  ForEachGroupMember(output, [&seen](int j) { seen.push_back(j); });
  return seen;
}

TEST_P(LinkGroups, AnOutputsGroupMatesAreTheOtherOutputsWithItsKey) {
  const GroupCase& c = GetParam();
  EXPECT_EQ(GroupMatesOf(c.output), c.mates);
  EXPECT_EQ(MatesVisited(c.output), c.mates);
  EXPECT_EQ(HasGroupMate(c.output), !c.mates.empty());
  EXPECT_EQ(OutputLinkFlag(c.output), c.mates.empty() ? 0 : 1);
  EXPECT_EQ(HasLinkedGroupApartFrom(c.output), c.otherGroupLinked);
}

TEST_P(LinkGroups, AGroupsMembersAreItsMatesAndTheOutputItself) {
  const GroupCase& c = GetParam();
  std::vector<int> members = c.mates;
  if (IsOutputIndex(c.output)) members.push_back(c.output);
  std::sort(members.begin(), members.end());
  EXPECT_EQ(MembersVisited(c.output), members);
  if (!IsOutputIndex(c.output)) return;
  std::vector<int> byKey;
  ForEachOutputWithGroupKey(g_nLinkGroup[c.output], [&byKey](int j) { byKey.push_back(j); });
  EXPECT_EQ(byKey, members);
}

// The left/right link flag says that a link was made; the groups themselves are the keys it wrote.
TEST_P(LinkGroups, TheLeftRightLinkFlagChangesNoGroup) {
  const GroupCase& c = GetParam();
  for (int linked : {0, 1}) {
    g_bLRLinked = linked;
    EXPECT_EQ(GroupMatesOf(c.output), c.mates) << "left/right link flag " << linked;
  }
  g_bLRLinked = 0;
}

INSTANTIATE_TEST_SUITE_P(Keys, LinkGroups, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GroupCase>& info) {
                           std::string name = info.param.name;
                           std::replace_if(name.begin(), name.end(), [](unsigned char ch) { return !std::isalnum(ch); }, '_');
                           return name;
                         });

// A reset, and the program's start, leave no output linked to another: no frame carries the link
// flag and no edit reaches a second output until a group is made.
TEST(LinkGroupsReset, EveryOutputStartsAndEndsAloneInItsGroup) {
  const std::pair<const char*, void (*)()> resets[] = {
      {"link groups reset", &ResetLinkGroups},
      {"shared state reset", &ResetSharedState},
  };
  for (const auto& [what, reset] : resets) {
    std::fill(std::begin(g_nLinkGroup), std::end(g_nLinkGroup), kSlot0);
    reset();
    EXPECT_TRUE(std::equal(std::begin(kAlone), std::end(kAlone), g_nLinkGroup)) << what;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(OutputLinkFlag(i), 0) << what << ", output " << i;
  }
}

}  // namespace
