// The save dialog of the whole-machine preset file, asked before its presets are read back.
#include "app/NarvelView.h"
#include "app/PresetFileDialog.h"

#include "model/GlobalData.h"

BOOL CNarvelView::ChooseAllPresetsFile() {
  ChosenFile file;
  if (!ChoosePresetFile(*this, AllPresetKind(), FALSE, TRUE, &file)) return FALSE;
  g_strAllPresetPath = file.path;
  return TRUE;
}
