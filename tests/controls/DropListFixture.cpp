#include "DropListFixture.h"

#include "res/DialogTemplates.h"
#include "res/Menus.h"
#include "res/SkinPictures.h"
#include "res/StringTable.h"

namespace {

QImage ComboPicture(UINT id, PictureType type) {
  if (type == PictureType::Bitmap && (id == IDB_TEST_COMBO || id == IDB_TEST_COMBO_HOVER)) {
    QImage image(120, 22, QImage::Format_RGB32);
    image.fill(id == IDB_TEST_COMBO ? TEST_COMBO_RGB : TEST_COMBO_HOVER_RGB);
    return image;
  }
  return LoadSkinPicture(id, type);
}

}  // namespace

void DropListTest::SetUp() {
  SkinControlTest::SetUp();
  AfxSetResourceTables(ResourceTables{&FindDialogTemplate, &ComboPicture, &LoadResString, &FindMenuTemplate});
}

// Rendered as Qt draws it, so a list in a closed (hidden) popup shows its rows too.
QImage DropListTest::Picture(CWnd& wnd) { return GuiTest::Grab(&wnd); }
