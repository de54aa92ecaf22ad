// Dialog templates as data: the dialog and its controls in dialog units, as the resource script has them.
// Immutable tables; any thread may read them.
#pragma once

#include "platform/core/WinTypes.h"

#include <vector>

struct DialogControl {
  int id = -1;
  const char* className = "Static";  // "Button", "Static", "Edit", "ListBox", "msctls_updown32", ...
  const char* text = "";
  DWORD style = 0;                   // WS_CHILD is implied; WS_VISIBLE too unless hidden is set
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  bool hidden = false;
  DWORD exStyle = 0;
};

struct DialogTemplate {
  UINT id = 0;
  const char* caption = "";
  const char* fontFace = "Arial";
  int fontPointSize = 8;
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::vector<DialogControl> controls;
};
