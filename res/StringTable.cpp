/*
 * Builds one map from id to text on the first call to LoadResString and answers every later lookup
 * from that map. The map is filled in three rounds: a few fixed entries, the 25 speaker-role names
 * in both languages, then each area's own strings. A later write replaces an earlier one, so an
 * area string that reuses an id wins.
 */
#include "res/StringTable.h"

#include "res/Resource.h"
#include "res/ResourceAreas.h"

#include <map>

namespace {

// Speaker-role names by role code; "&&" shows as one "&" in a menu.
constexpr const char* kRoleEn[25] = {
    "NULL",       "FL-Tweeter", "FL-Midrange", "FL-Woofer", "FL-M && T",  "FL-M && WF",  "FL-Full",
    "FR-Tweeter", "FR-Midrange", "FR-Woofer",  "FR-M && T", "FR-M && WF", "FR-Full",     "RL-Tweeter",
    "RL-Woofer",  "RL-Full",    "RR-Tweeter",  "RR-Woofer", "RR-Full",    "C-Tweeter",   "C-Woofer",
    "C-Full",     "L-Subwoofer", "R-Subwoofer", "Subwoofer"};
constexpr const char* kRoleZh[25] = {
    "空",         "前置左高频", "前置左中频", "前置左低频", "前置左中高频", "前置左中低频", "前置左全频",
    "前置右高频", "前置右中频", "前置右低频", "前置右中高频", "前置右中低频", "前置右全频", "后置左高频",
    "后置左低频", "后置左全频", "后置右高频", "后置右低频", "后置右全频",   "中置高频",     "中置低频",
    "中置全频",   "左超低频",   "右超低频",   "超低频"};

std::map<UINT, const char*> BuildTable() {
  std::map<UINT, const char*> table{
      {IDS_SOCKETS_FAILED, "Windows Sockets initialization failed."},
      {IDR_MAINFRAME, "Tavro"},
      {IDR_NARVELTYPE_STRING, "\nOstranex\nOstranex\n\n\nOstranex.Document\nOstranex Document"},
      {IDS_APP_TITLE, "Tavro"},
  };
  // Role code n gets the ids IDS_ROLE_EN_BASE + n and IDS_ROLE_ZH_BASE + n, so code 3 maps to
  // "FL-Woofer" and to its Chinese twin at the same offset.
  for (UINT code = 0; code < 25; ++code) {
    table[IDS_ROLE_EN_BASE + code] = kRoleEn[code];
    table[IDS_ROLE_ZH_BASE + code] = kRoleZh[code];
  }
  for (const AreaResources& area : AllAreaResources())
    for (const auto& [id, text] : area.strings) table[id] = text;
  return table;
}

}  // namespace

CString LoadResString(UINT id) {
  // The function-local static is built once on first use, and C++ makes that construction safe
  // across threads. It is only read after that.
  static const std::map<UINT, const char*> table = BuildTable();
  auto it = table.find(id);
  return it == table.end() ? CString() : CString(it->second);
}
