// The preset-file commands of the view: single-preset and whole-machine files through their dialogs,
// then the model, pages and processor brought into line with what was read; and the output-map file.
#include "app/NarvelView.h"
#include "app/preset/JsonPreset.h"
#include "app/preset/OutputMapFile.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/SpeakerGroups.h"
#include "app/MessageBox.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Shell.h"

#include <cstdio>

namespace {

constexpr DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr DWORD kOpenFlags = kSaveFlags | OFN_HIDEREADONLY;
// The alternate-source byte of a set that names none, and the table's "none".
constexpr BYTE kNoAltSourceByte = 255;
constexpr int kAltSourceNone = 6;

void ShowFileError(const char* zh, const char* en) {
  AfxMessageBox(g_nLanguage ? zh : en, MB_OK, g_nLanguage ? MSGBOX_CODE_PROMPT_ZH : MSGBOX_CODE_PROMPT_EN);
}

// The chosen path with "." and the extension added unless the dialog reports exactly that extension.
CString WithExtension(const CFileDialog& dialog, const CString& ext) {
  CString path = dialog.GetPathName();
  if (dialog.GetFileExt() != ext) path += "." + ext;
  return path;
}

void StoreFolder(char* buffer, const CFileDialog& dialog) {
  std::snprintf(buffer, FOLDER_CAPACITY, "%s", dialog.GetFolderPath().GetString());
}

}  // namespace

BOOL CNarvelView::SavePresetFile() {
  LoadFolder(FOLDER_PRESET);
  CFileDialog dialog(FALSE, g_strPresetExt, nullptr, kSaveFlags, g_strPresetFilter, this);
  dialog.m_ofn.lpstrInitialDir = m_szFileDir;
  if (dialog.DoModal() != IDOK) return FALSE;
  const CString path = WithExtension(dialog, g_strPresetExt);
  if (m_pKtvData) m_pKtvData->PackAll();
  CJsonPreset json;
  if (!json.SaveSingle(path)) {
    ShowFileError("保存场景文件错误!", "Save presets file error!");
    return FALSE;
  }
  SetPresetName(dialog.GetFileTitle());
  g_bDataChanged = 0;
  return TRUE;
}

BOOL CNarvelView::LoadPresetFile() {
  LoadFolder(FOLDER_PRESET);
  CFileDialog dialog(TRUE, g_strPresetExt, nullptr, kOpenFlags, g_strPresetFilter, this);
  dialog.m_ofn.lpstrInitialDir = m_szFileDir;
  if (dialog.DoModal() != IDOK) return FALSE;
  StoreFolder(m_szFileDir, dialog);
  SaveFolder(FOLDER_PRESET);
  CJsonPreset json;
  if (!json.LoadSingle(dialog.GetPathName())) {
    ShowFileError("读场景文件错误!", "Read presets file  error!");
    return FALSE;
  }
  if (m_pKtvData) m_pKtvData->LoadFromBlock(&g_CurImage, -1);
  FollowLoadedSet();
  SetPresetName(dialog.GetFileTitle());
  SendAllToDevice(0, FALSE);
  g_ChSel.Reset();
  PostMessage(WM_LOCK_STATE_CHANGED, 0, 0);
  return TRUE;
}

// Pages and strips follow the model just loaded, and the speaker roles are taken from the image's
// role bytes (duplicates dropped and sent); the strips are unlocked again.
void CNarvelView::FollowLoadedSet() {
  RefreshPages();
  ApplySpeakerTypesFromImage(FALSE);
}

BOOL CNarvelView::LoadAllPresetsFile() {
  LoadFolder(FOLDER_ALL_PRESET);
  CFileDialog dialog(TRUE, g_strAllPresetExt, nullptr, kOpenFlags, g_strAllPresetFilter, this);
  dialog.m_ofn.lpstrInitialDir = m_szAllFileDir;
  if (dialog.DoModal() != IDOK) return FALSE;
  StoreFolder(m_szAllFileDir, dialog);
  SaveFolder(FOLDER_ALL_PRESET);
  CJsonPreset json;
  if (!json.LoadAll(dialog.GetPathName())) {
    ShowFileError("读整机场景文件错误!", "Read all presets file error!");
    return FALSE;
  }
  g_nInputSource = g_byPcSourceSet[0];
  g_nInputLayout = g_byPcSourceSet[1];
  g_AltSrcTable.SelectRow(g_nInputSource, g_nInputLayout);
  g_AltSrcTable.SetCurrent(g_byPcSourceSet[4] == kNoAltSourceByte ? kAltSourceNone : g_byPcSourceSet[4]);
  if (m_pKtvData) m_pKtvData->LoadFromBlock(&g_CurImage, -1);
  SelectInputSourceQuietly(g_byPcSourceSet[0]);
  FollowLoadedSet();
  SendAllPresetsToDevice();
  RefreshPages();
  g_ChSel.Reset();
  ShowImagePresetName();
  PostMessage(WM_LOCK_STATE_CHANGED, 0, 0);
  return TRUE;
}

BOOL CNarvelView::SaveAllPresetsFile() {
  CJsonPreset json;
  if (!json.SaveAll(g_strAllPresetPath)) {
    ShowFileError("保存整机场景文件错误!", "Save all presets file error!");
    return FALSE;
  }
  g_strAllPresetName.Empty();
  return TRUE;
}

// The live image's name on the name button; "Custom" reads "自定义" in Chinese; the name is sent.
void CNarvelView::ShowImagePresetName() {
  CString name = FieldToString(g_CurImage.byName, PRESET_NAME_SIZE);
  m_btnPresetName.SetOn(!name.IsEmpty());
  if (name == g_strCustom && g_nLanguage) name = "自定义";
  m_btnPresetName.SetWindowText(name);
  g_bNameChanged = 1;
}

BOOL CNarvelView::SaveOutputMap() {
  LoadFolder(FOLDER_MAP);
  CFileDialog dialog(FALSE, g_strMapExt, nullptr, kSaveFlags, g_strMapFilter, this);
  dialog.m_ofn.lpstrInitialDir = m_szMapDir;
  if (dialog.DoModal() != IDOK) return FALSE;
  const CString path = WithExtension(dialog, g_strMapExt);
  StoreFolder(m_szMapDir, dialog);
  SaveFolder(FOLDER_MAP);
  if (m_pKtvData) m_pKtvData->SaveCrossoverTable();
  if (!WriteOutputMapFile(path)) {
    ShowFileError("保存输出配置错误!", "Save output map error!");
    return FALSE;
  }
  return TRUE;
}

// A file that is short or does not begin with the magic text is refused whole: nothing is stored.
BOOL CNarvelView::LoadOutputMap() {
  LoadFolder(FOLDER_MAP);
  CFileDialog dialog(TRUE, g_strMapExt, nullptr, kOpenFlags, g_strMapFilter, this);
  dialog.m_ofn.lpstrInitialDir = m_szMapDir;
  if (dialog.DoModal() != IDOK) return FALSE;
  StoreFolder(m_szMapDir, dialog);
  SaveFolder(FOLDER_MAP);
  if (!ReadOutputMapFile(dialog.GetPathName())) {
    ShowFileError("读输出配置错误!", "Read output map error!");
    return FALSE;
  }
  return TRUE;
}
