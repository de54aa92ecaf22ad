// The outputs' link groups, asked one way everywhere: outputs whose g_nLinkGroup keys are equal form
// one group, and an output is never its own group mate. The left/right link, the output page's link
// masks and the strips' group button all make groups by writing keys, so every reader sees them here;
// the flag g_bLRLinked only records that the left/right link was made and joins no outputs itself.
// The frame builders read the keys on the link worker under g_csSend, so the interface thread writes
// them only through the setters below, which take g_csSend: a frame never sees half of a group edit.
#pragma once

#include "model/DataDefine.h"
#include "model/GlobalData.h"

#include <array>
#include <vector>

// Whether the index names one of the eight outputs.
constexpr bool IsOutputIndex(int output) { return output >= 0 && output < OUTPUT_CHANNELS; }

// Runs fn(j) for every output j whose key is `key`, in output order.
template <class Fn>
void ForEachOutputWithGroupKey(int key, Fn fn) {
  for (int j = 0; j < OUTPUT_CHANNELS; ++j)
    if (g_nLinkGroup[j] == key) fn(j);
}

// Runs fn(j) for every output j of output's group, output itself included, in output order; nothing
// for an index outside the outputs.
template <class Fn>
void ForEachGroupMember(int output, Fn fn) {
  if (IsOutputIndex(output)) ForEachOutputWithGroupKey(g_nLinkGroup[output], fn);
}

// Runs fn(j) for every other output j of output's group, in output order.
template <class Fn>
void ForEachGroupMate(int output, Fn fn) {
  ForEachGroupMember(output, [output, &fn](int j) {
    if (j != output) fn(j);
  });
}

// The other outputs of output's group, in output order; empty for an output alone or out of range.
std::vector<int> GroupMatesOf(int output);
// Whether another output shares output's group.
bool HasGroupMate(int output);
// Whether some output outside output's group shares a group with another output.
bool HasLinkedGroupApartFrom(int output);
// The link flag an output frame carries: 1 when the output has a group mate, else 0.
BYTE OutputLinkFlag(int output);
// Every output alone in its group: its key is its own index.
void ResetLinkGroups();
// One output's key.
void SetLinkGroupKey(int output, int key);
// All eight keys as one edit.
using LinkGroupKeys = std::array<int, OUTPUT_CHANNELS>;
LinkGroupKeys CurrentLinkGroupKeys();
void SetLinkGroupKeys(const LinkGroupKeys& keys);
