// The link-group bookkeeping of the output strips: per group slot an in-use flag, a member count and a
// member bit mask; per output an edited flag and a remembered group (a pending flag and the slot it
// left). The application object carries the program's tables; the strips use the tables set last.
// User-interface thread only.
#pragma once

#include <utility>

struct CStripGroupTables {
  static constexpr int kSlots = 8;

  // The first free group slot: the first whose in-use flag is 0; -1 when all eight are in use.
  int FindFreeSlot() const;

  int m_bOutEdited[kSlots] = {};
  int m_bGroupUsed[kSlots] = {};
  int m_nGroupCount[kSlots] = {};
  int m_dwGroupMask[kSlots] = {};
  std::pair<int, int> m_OutPrevGroup[kSlots] = {};
};

// The tables the strips keep; a set of their own until the application sets its tables.
CStripGroupTables& StripGroupTables();
// Makes `tables` the strips' tables and returns the ones used before; null returns to their own set.
CStripGroupTables* SetStripGroupTables(CStripGroupTables* tables);
