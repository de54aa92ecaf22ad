/*
 * Checks that the program's message table gives each number to one message, and that
 * FindSharedMessageNumber catches a number listed twice or a number lying inside another message's
 * reserved run. Describe turns the returned pair of row indices into both names with their WM_USER
 * offsets, so a failure prints the clash.
 */
#include "model/AppMessages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A negative first index means no clash; {0, 2} in the first case below gives A and C.
std::string Describe(std::span<const AppMessage> rows, SharedMessageNumber shared) {
  if (shared.first < 0) return "none";
  const AppMessage& a = rows[static_cast<size_t>(shared.first)];
  const AppMessage& b = rows[static_cast<size_t>(shared.second)];
  return std::string(a.name) + " (WM_USER+" + std::to_string(a.first - WM_USER) + ") and " + std::string(b.name) +
         " (WM_USER+" + std::to_string(b.first - WM_USER) + ")";
}

TEST(AppMessages, EveryNumberOfTheProgramBelongsToOneMessage) {
  EXPECT_EQ(Describe(kAppMessages, FindSharedMessageNumber(kAppMessages)), "none");
}

// The check itself: a number taken twice, or one inside another message's reserved run, is found.
struct SharedCase {
  const char* what;
  std::vector<AppMessage> rows;
  std::string found;
};

TEST(AppMessages, ASharedNumberIsFoundWithBothNames) {
  const std::vector<SharedCase> cases = {
      {"same number", {{"A", WM_USER + 1, 1}, {"B", WM_USER + 2, 1}, {"C", WM_USER + 1, 1}},
       "A (WM_USER+1) and C (WM_USER+1)"},
      {"inside a run", {{"RUN", WM_USER + 10, 4}, {"B", WM_USER + 13, 1}}, "RUN (WM_USER+10) and B (WM_USER+13)"},
      {"run over a number", {{"B", WM_USER + 10, 1}, {"RUN", WM_USER + 7, 4}}, "B (WM_USER+10) and RUN (WM_USER+7)"},
      {"next to a run", {{"RUN", WM_USER + 10, 4}, {"B", WM_USER + 14, 1}, {"C", WM_USER + 9, 1}}, "none"},
  };
  // A run of 4 from WM_USER+10 covers +10 to +13, so +9 and +14 border it without clashing.
  for (const SharedCase& c : cases) EXPECT_EQ(Describe(c.rows, FindSharedMessageNumber(c.rows)), c.found) << c.what;
}

}  // namespace
