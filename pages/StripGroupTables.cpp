#include "pages/StripGroupTables.h"

#include "model/GlobalData.h"

namespace {

CStripGroupTables s_ownTables;
CStripGroupTables* s_pTables = &s_ownTables;

// At start every group slot is free and no output edited or remembers a group, in the strips' own
// tables and in the application's.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] {
  s_ownTables = CStripGroupTables{};
  *s_pTables = CStripGroupTables{};
});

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
