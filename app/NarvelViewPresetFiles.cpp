// The preset-file commands of the view: single-preset and whole-machine files through their dialogs,
// then the model, pages and processor brought into line with what was read; and the output-map file.
#include "app/NarvelView.h"
#include "app/PresetFileDialog.h"
#include "app/preset/JsonPreset.h"
#include "app/preset/OutputMapFile.h"
#include "controls/NumSpin.h"
#include "dialogs/MessageBox.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/SpeakerGroups.h"
#include "model/ValueRanges.h"
#include "pages/OutputDlg.h"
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

// A save writes the chosen path with "." and the kind's extension added unless the name ends in exactly
// that extension; the dialog asks its overwrite question for this path.
CFileDialog::SaveNameRule WithExtension(const CString& kindExt) {
  return [kindExt](const CString& path, const CString& ext) { return ext == kindExt ? path : path + "." + kindExt; };
}

void StoreFolder(char* buffer, const CFileDialog& dialog) {
  std::snprintf(buffer, FOLDER_CAPACITY, "%s", dialog.GetFolderPath().GetString());
}

}  // namespace

// The file dialog of a kind, started in its folder; a save path gets its extension. The chosen folder
// is remembered when keepFolder is set. FALSE when cancelled.
BOOL ChoosePresetFile(CNarvelView& view, const PresetFileKind& kind, BOOL open, BOOL keepFolder, ChosenFile* chosen) {
  view.LoadFolder(kind.folderKind);
  CFileDialog dialog(open, kind.ext, nullptr, open ? kOpenFlags : kSaveFlags, kind.filter, &view);
  dialog.m_ofn.lpstrInitialDir = kind.folder;
  if (!open) dialog.SetSaveNameRule(WithExtension(kind.ext));
  if (dialog.DoModal() != IDOK) return FALSE;
  if (keepFolder) {
    StoreFolder(kind.folder, dialog);
    view.SaveFolder(kind.folderKind);
  }
  chosen->path = dialog.GetPathName();
  chosen->title = dialog.GetFileTitle();
  return TRUE;
}

PresetFileKind CNarvelView::PresetKind() { return {FOLDER_PRESET, m_folders.m_szFileDir, g_strPresetExt, g_strPresetFilter}; }
PresetFileKind CNarvelView::AllPresetKind() {
  return {FOLDER_ALL_PRESET, m_folders.m_szAllFileDir, g_strAllPresetExt, g_strAllPresetFilter};
}
PresetFileKind CNarvelView::MapKind() { return {FOLDER_MAP, m_folders.m_szMapDir, g_strMapExt, g_strMapFilter}; }

BOOL CNarvelView::SavePresetFile() {
  ChosenFile file;
  if (!ChoosePresetFile(*this, PresetKind(), FALSE, FALSE, &file)) return FALSE;
  if (m_pKtvData) m_pKtvData->PackAll();
  if (!m_json.SaveSingle(file.path)) {
    ShowFileError("保存场景文件错误!", "Save presets file error!");
    return FALSE;
  }
  SetPresetName(file.title);
  g_bDataChanged = 0;
  return TRUE;
}

BOOL CNarvelView::LoadPresetFile() {
  ChosenFile file;
  if (!ChoosePresetFile(*this, PresetKind(), TRUE, TRUE, &file)) return FALSE;
  if (!m_json.LoadSingle(file.path)) {
    ShowFileError("读场景文件错误!", "Read presets file  error!");
    return FALSE;
  }
  BringFileValuesIntoRange({&g_CurImage});
  TakeLockPasswordFromImage();
  if (m_pKtvData) m_pKtvData->LoadFromBlock(&g_CurImage, -1);
  FollowLoadedSet();
  SetPresetName(file.title);
  SendAllToDevice(0, FALSE);
  CheckLockAfterLoad();
  g_ChSel.Reset();
  PostMessage(WM_LOCK_STATE_CHANGED, 0, 0);
  return TRUE;
}

// Pages and strips follow the model just loaded, every output back in its own group, and the speaker
// roles are taken from the image's role bytes (duplicates dropped and sent); the strips are unlocked
// again.
void CNarvelView::FollowLoadedSet() {
  RefreshPages();
  ResetLinkState();
  ApplySpeakerTypesFromImage(FALSE);
}

// A file's values outside the ranges of the fields that show them are asked about once, before anything
// is shown or sent, and brought into range whatever the answer: the processor then holds what the pages
// show. Yes also sends the change notice, as a page does when it refuses a value.
void CNarvelView::BringFileValuesIntoRange(std::initializer_list<PRESET_IMAGE*> images) {
  int outside = 0;
  for (const PRESET_IMAGE* image : images) outside += CountValuesOutOfRange(*image);
  if (outside == 0) return;
  const int answer = AskRestoreDefaultData();
  {
    CSingleLock lock(&g_csSend, TRUE);
    for (PRESET_IMAGE* image : images) ClampValuesIntoRange(*image);
  }
  if (answer == IDYES) SendChangeNotice();
}

void CNarvelView::CheckLockAfterLoad() {
  if (COutputDlg* page = OutputPage()) page->CheckLockAfterLoad();
}

BOOL CNarvelView::LoadAllPresetsFile() {
  ChosenFile file;
  if (!ChoosePresetFile(*this, AllPresetKind(), TRUE, TRUE, &file)) return FALSE;
  if (!m_json.LoadAll(file.path)) {
    ShowFileError("读整机场景文件错误!", "Read all presets file error!");
    return FALSE;
  }
  BringFileValuesIntoRange({&g_CurImage, &g_Preset[1], &g_Preset[2], &g_Preset[3], &g_Preset[4], &g_Preset[5], &g_Preset[6]});
  g_nInputSource = g_byPcSourceSet[0];
  g_nInputLayout = g_byPcSourceSet[1];
  g_AltSrcTable.SelectRow(g_nInputSource, g_nInputLayout);
  g_AltSrcTable.SetCurrent(g_byPcSourceSet[4] == kNoAltSourceByte ? kAltSourceNone : g_byPcSourceSet[4]);
  if (m_pKtvData) m_pKtvData->LoadFromBlock(&g_CurImage, -1);
  SelectInputSource(g_byPcSourceSet[SRC_INPUT], FALSE);
  FollowLoadedSet();
  TakeLockPasswordFromImage();
  SendAllPresetsToDevice();
  RefreshPages();
  CheckLockAfterLoad();
  g_ChSel.Reset();
  ShowImagePresetName();
  PostMessage(WM_LOCK_STATE_CHANGED, 0, 0);
  return TRUE;
}

BOOL CNarvelView::SaveAllPresetsFile() {
  if (!m_json.SaveAll(g_strAllPresetPath)) {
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
  ChosenFile file;
  if (!ChoosePresetFile(*this, MapKind(), FALSE, TRUE, &file)) return FALSE;
  if (m_pKtvData) m_pKtvData->SaveCrossoverTable();
  if (!WriteOutputMapFile(file.path)) {
    ShowFileError("保存输出配置错误!", "Save output map error!");
    return FALSE;
  }
  return TRUE;
}

// A file that is short or does not begin with the magic text is refused whole: nothing is stored.
BOOL CNarvelView::LoadOutputMap() {
  ChosenFile file;
  if (!ChoosePresetFile(*this, MapKind(), TRUE, TRUE, &file)) return FALSE;
  if (!ReadOutputMapFile(file.path)) {
    ShowFileError("读输出配置错误!", "Read output map error!");
    return FALSE;
  }
  return TRUE;
}
