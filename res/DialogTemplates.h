// The program's dialog templates as data. Immutable; any thread may read them.
#pragma once

#include "platform/gui/DialogTemplate.h"

// Null when the id names no template.
const DialogTemplate* FindDialogTemplate(UINT id);
// Every template, for tools and tests.
const std::vector<DialogTemplate>& AllDialogTemplates();
