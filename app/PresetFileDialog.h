// The file dialog of the preset-file commands: each kind of file with its folder buffer, extension and
// filter. User-interface thread only.
#pragma once

#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

class CNarvelView;

struct PresetFileKind {
  int folderKind;      // the selector of LoadFolder and SaveFolder
  char* folder;        // the view's buffer of that folder
  const CString& ext;  // without the dot
  const CString& filter;
};

struct ChosenFile {
  CString path;   // a save path carries the kind's extension
  CString title;  // the file name without its last extension
};

// The dialog started in the kind's folder; keepFolder remembers the chosen folder. FALSE when cancelled.
BOOL ChoosePresetFile(CNarvelView& view, const PresetFileKind& kind, BOOL open, BOOL keepFolder, ChosenFile* chosen);
