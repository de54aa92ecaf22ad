/*
 * Holds one set of resource lookups in a function-local static. Each Afx lookup calls the
 * installed function, or returns null or empty when none is installed, as before
 * AfxSetResourceTables.
 */
#include "platform/gui/Resources.h"

namespace {

ResourceTables& Tables() {
  static ResourceTables tables;
  return tables;
}

}  // namespace

// Replaces all four lookups at once, so any left empty in the argument then finds nothing.
void AfxSetResourceTables(ResourceTables tables) { Tables() = std::move(tables); }

const DialogTemplate* AfxFindDialogTemplate(UINT id) { return Tables().dialog ? Tables().dialog(id) : nullptr; }

QImage AfxLoadPicture(UINT id, PictureType type) { return Tables().picture ? Tables().picture(id, type) : QImage(); }

CString AfxLoadString(UINT id) { return Tables().string ? Tables().string(id) : CString(); }

const std::vector<MenuTemplateItem>* AfxFindMenuTemplate(UINT id) { return Tables().menu ? Tables().menu(id) : nullptr; }
