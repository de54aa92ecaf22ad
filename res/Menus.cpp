#include "res/Menus.h"

#include <map>

namespace {

// Menus by id; each issue that builds a window adds the menus its window loads.
const std::map<UINT, std::vector<MenuTemplateItem>>& Table() {
  static const std::map<UINT, std::vector<MenuTemplateItem>> table;
  return table;
}

}  // namespace

const std::vector<MenuTemplateItem>* FindMenuTemplate(UINT id) {
  auto it = Table().find(id);
  return it == Table().end() ? nullptr : &it->second;
}
