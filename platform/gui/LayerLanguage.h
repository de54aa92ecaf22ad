// The window layer's own texts (the file dialogs' labels and buttons, standard buttons, the edit
// fields' context menus) in the program's language. UI thread only.
#pragma once

#include "platform/core/AfxString.h"

// Chinese: loads Qt's Chinese translation of its own texts; English: unloads it. Open windows are
// re-labelled at once. Returns whether the Chinese texts are in place: a missing translation file
// (or no application yet) leaves the English texts, without an error.
bool AfxSetLayerLanguage(bool chinese);
// Test seam: the folder the translation is read from; empty restores Qt's own translations folder.
void AfxSetLayerTranslationsFolder(const CString& folder);
