#include "pages/StripGroupTables.h"

namespace {

CStripGroupTables s_ownTables;
CStripGroupTables* s_pTables = &s_ownTables;

}  // namespace

int CStripGroupTables::FindFreeSlot() const {
  for (int i = 0; i < kSlots; ++i)
    if (!m_bGroupUsed[i]) return i;
  return -1;
}

CStripGroupTables& StripGroupTables() { return *s_pTables; }

CStripGroupTables* SetStripGroupTables(CStripGroupTables* tables) {
  CStripGroupTables* before = s_pTables;
  s_pTables = tables ? tables : &s_ownTables;
  return before;
}
