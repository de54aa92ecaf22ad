// Each part of the program keeps its own resources (dialog templates, pictures, strings, menus) in
// a file of its own; the tables of res/ gather them. Immutable once built; any thread may read them.
#pragma once

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Menu.h"
#include "platform/gui/UpDown.h"
#include "res/SkinPictures.h"

#include <utility>
#include <vector>

// The hidden spin of a page field: the field's Up and Down keys step the value through it.
inline constexpr DWORD kPageSpinStyle = UDS_ARROWKEYS;

struct AreaResources {
  const char* name = "";  // a short name for review sheets: "app", "pages", ...
  std::vector<DialogTemplate> templates;
  std::vector<PictureSheetEntry> pictures;
  std::vector<std::pair<UINT, const char*>> strings;
  std::vector<std::pair<UINT, std::vector<MenuTemplateItem>>> menus;
};

// One function per area, each defined in res/Area<Name>.cpp.
AreaResources AppAreaResources();
AreaResources ButtonsAreaResources();
AreaResources ListsAreaResources();
AreaResources StaticsAreaResources();
AreaResources GraphsAreaResources();
AreaResources PagesAreaResources();
AreaResources OutputPageAreaResources();
AreaResources DialogsAreaResources();
AreaResources GridAreaResources();
AreaResources LinkAreaResources();
AreaResources StripsAreaResources();
AreaResources PresetsAreaResources();
AreaResources ReportAreaResources();
AreaResources InputAreaResources();

// Every area's resources, in the order above.
const std::vector<AreaResources>& AllAreaResources();
