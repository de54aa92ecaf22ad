// The program's menu templates as data. Immutable; any thread may read them.
#pragma once

#include "platform/gui/Menu.h"

// Null when the id names no menu.
const std::vector<MenuTemplateItem>* FindMenuTemplate(UINT id);
