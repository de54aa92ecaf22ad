// Where the window layer finds the program's resources: dialog templates, strings and pictures.
// The resource library installs its tables at start-up; the window layer asks through these.
// User-interface thread only.
#pragma once

#include "platform/core/AfxString.h"
#include "platform/gui/DialogTemplate.h"

#include <QImage>
#include <functional>
#include <vector>

// Bitmap and PNG resources share numbers; the type is part of a picture's name.
enum class PictureType { Bitmap, Png };

struct MenuTemplateItem;

struct ResourceTables {
  std::function<const DialogTemplate*(UINT id)> dialog;
  std::function<QImage(UINT id, PictureType type)> picture;
  std::function<CString(UINT id)> string;
  std::function<const std::vector<MenuTemplateItem>*(UINT id)> menu;
};

void AfxSetResourceTables(ResourceTables tables);
// Null when the id names no template.
const DialogTemplate* AfxFindDialogTemplate(UINT id);
// A null image when the id names no picture of that type.
QImage AfxLoadPicture(UINT id, PictureType type);
// Empty when the id names no string.
CString AfxLoadString(UINT id);
// The items of a menu template; null when the id names no menu.
const std::vector<MenuTemplateItem>* AfxFindMenuTemplate(UINT id);
