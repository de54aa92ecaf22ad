/*
 * Merges every area's menus into one static map keyed by id, built on the first lookup.
 * FindMenuTemplate answers with a pointer into that map, or null.
 */
#include "res/Menus.h"

#include "res/ResourceAreas.h"

#include <map>

namespace {

// Menus by id, gathered from every area.
std::map<UINT, std::vector<MenuTemplateItem>> BuildTable() {
  std::map<UINT, std::vector<MenuTemplateItem>> table;
  for (const AreaResources& area : AllAreaResources())
    for (const auto& [id, items] : area.menus) table[id] = items;
  return table;
}

const std::map<UINT, std::vector<MenuTemplateItem>>& Table() {
  static const std::map<UINT, std::vector<MenuTemplateItem>> table = BuildTable();
  return table;
}

}  // namespace

const std::vector<MenuTemplateItem>* FindMenuTemplate(UINT id) {
  auto it = Table().find(id);
  return it == Table().end() ? nullptr : &it->second;
}
