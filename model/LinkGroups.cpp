#include "model/LinkGroups.h"

std::vector<int> GroupMatesOf(int output) {
  std::vector<int> mates;
  ForEachGroupMate(output, [&mates](int j) { mates.push_back(j); });
  return mates;
}

// Asked for every output frame built, so it collects nothing.
bool HasGroupMate(int output) {
  bool found = false;
  ForEachGroupMate(output, [&found](int) { found = true; });
  return found;
}

bool HasLinkedGroupApartFrom(int output) {
  if (!IsOutputIndex(output)) return false;
  for (int k = 0; k < OUTPUT_CHANNELS; ++k)
    if (g_nLinkGroup[k] != g_nLinkGroup[output] && HasGroupMate(k)) return true;
  return false;
}

BYTE OutputLinkFlag(int output) { return HasGroupMate(output) ? 1 : 0; }

void ResetLinkGroups() {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) g_nLinkGroup[i] = i;
}
