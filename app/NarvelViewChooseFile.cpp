// The save dialog of the whole-machine preset file, asked before its presets are read back.
#include "app/NarvelView.h"

#include "model/GlobalData.h"
#include "platform/gui/Shell.h"

#include <cstdio>

BOOL CNarvelView::ChooseAllPresetsFile() {
  LoadFolder(FOLDER_ALL_PRESET);
  CFileDialog dialog(FALSE, g_strAllPresetExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, g_strAllPresetFilter,
                     this);
  dialog.m_ofn.lpstrInitialDir = m_szAllFileDir;
  if (dialog.DoModal() != IDOK) return FALSE;
  std::snprintf(m_szAllFileDir, sizeof m_szAllFileDir, "%s", dialog.GetFolderPath().GetString());
  SaveFolder(FOLDER_ALL_PRESET);
  CString path = dialog.GetPathName();
  if (dialog.GetFileExt() != g_strAllPresetExt) path += "." + g_strAllPresetExt;
  g_strAllPresetPath = path;
  return TRUE;
}
