#include "res/ResInstall.h"

#include "res/DialogTemplates.h"
#include "res/SkinPictures.h"
#include "res/StringTable.h"

void ResInstall() {
  AfxSetResourceTables(ResourceTables{&FindDialogTemplate, &LoadSkinPicture, &LoadResString});
}
