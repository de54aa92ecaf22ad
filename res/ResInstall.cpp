/*
 * Registers four lookups (dialog templates, skin pictures, strings and menus) with the window
 * layer in a single call.
 */
#include "res/ResInstall.h"

#include "res/DialogTemplates.h"
#include "res/Menus.h"
#include "res/SkinPictures.h"
#include "res/StringTable.h"

void ResInstall() {
  AfxSetResourceTables(ResourceTables{&FindDialogTemplate, &LoadSkinPicture, &LoadResString, &FindMenuTemplate});
}
