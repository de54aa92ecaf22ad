/*
 * Answers link-group questions over g_nLinkGroup and writes its keys under g_csSend.
 */
#include "model/LinkGroups.h"

#include <algorithm>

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

// Example: keys 0,0,2,3,4,5,6,7 and output 2 gives true, because k=0 has another key and a mate;
// output 0 gives false, because every other group is alone.
bool HasLinkedGroupApartFrom(int output) {
  if (!IsOutputIndex(output)) return false;
  for (int k = 0; k < OUTPUT_CHANNELS; ++k)
    if (g_nLinkGroup[k] != g_nLinkGroup[output] && HasGroupMate(k)) return true;
  return false;
}

BYTE OutputLinkFlag(int output) { return HasGroupMate(output) ? 1 : 0; }

// Taking g_csSend keeps a frame builder from reading half the reset.
void ResetLinkGroups() {
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) g_nLinkGroup[i] = i;
}

void SetLinkGroupKey(int output, int key) {
  if (!IsOutputIndex(output)) return;
  CSingleLock lock(&g_csSend, TRUE);
  g_nLinkGroup[output] = key;
}

LinkGroupKeys CurrentLinkGroupKeys() {
  LinkGroupKeys keys;
  std::copy(std::begin(g_nLinkGroup), std::end(g_nLinkGroup), keys.begin());
  return keys;
}

void SetLinkGroupKeys(const LinkGroupKeys& keys) {
  CSingleLock lock(&g_csSend, TRUE);
  std::copy(keys.begin(), keys.end(), g_nLinkGroup);
}
