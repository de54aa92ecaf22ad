// The preset-file commands; see PresetFiles.h.
#include "app/PresetFiles.h"

#include "app/DataLock.h"
#include "app/FolderSettings.h"
#include "app/StoredPresetOps.h"
#include "app/preset/OutputMapFile.h"
#include "app/preset/PresetFileData.h"
#include "controls/NumSpin.h"
#include "controls/MsgBox.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/SpeakerGroups.h"
#include "model/ValueRanges.h"
#include "model/AppMessages.h"
#include "platform/gui/Shell.h"

#include <cstdio>
#include <utility>

namespace {

std::function<void()>& AfterSaveNamed() {
  static std::function<void()> hook;
  return hook;
}

constexpr DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr DWORD kOpenFlags = kSaveFlags | OFN_HIDEREADONLY;
// The alternate-source byte of a set that names none, and the table's "none".
constexpr BYTE kNoAltSourceByte = 255;
constexpr int kAltSourceNone = 6;

// A save writes the chosen path with "." and the kind's extension added unless the name ends in exactly
// that extension; the dialog asks its overwrite question for this path.
CFileDialog::SaveNameRule WithExtension(const CString& kindExt) {
  return [kindExt](const CString& path, const CString& ext) { return ext == kindExt ? path : path + "." + kindExt; };
}

void StoreFolder(char* buffer, const CFileDialog& dialog) {
  std::snprintf(buffer, FOLDER_CAPACITY, "%s", dialog.GetFolderPath().GetString());
}

}  // namespace

// A save path gets its extension; the chosen folder is written back only when keepFolder is set.
BOOL CPresetFiles::Choose(const Kind& kind, BOOL open, BOOL keepFolder, Chosen* chosen) {
  m_folders.LoadFolder(kind.folderKind);
  CFileDialog dialog(open, kind.ext, nullptr, open ? kOpenFlags : kSaveFlags, kind.filter, m_host.DialogOwner());
  dialog.m_ofn.lpstrInitialDir = kind.folder;
  if (!open) dialog.SetSaveNameRule(WithExtension(kind.ext));
  if (dialog.DoModal() != IDOK) return FALSE;
  if (keepFolder) {
    StoreFolder(kind.folder, dialog);
    m_folders.SaveFolder(kind.folderKind);
  }
  chosen->path = dialog.GetPathName();
  chosen->title = dialog.GetFileTitle();
  return TRUE;
}

CPresetFiles::Kind CPresetFiles::PresetKind() { return {FOLDER_PRESET, m_folders.m_szFileDir, g_strPresetExt, g_strPresetFilter}; }
CPresetFiles::Kind CPresetFiles::AllPresetKind() {
  return {FOLDER_ALL_PRESET, m_folders.m_szAllFileDir, g_strAllPresetExt, g_strAllPresetFilter};
}
CPresetFiles::Kind CPresetFiles::MapKind() { return {FOLDER_MAP, m_folders.m_szMapDir, g_strMapExt, g_strMapFilter}; }

void SetAfterSaveNamedForTest(std::function<void()> hook) { AfterSaveNamed() = std::move(hook); }

BOOL CPresetFiles::SavePresetFile() {
  Chosen file;
  if (!Choose(PresetKind(), FALSE, FALSE, &file)) return FALSE;
  if (!m_json.SaveSingle(file.path, m_host.GetModel(), m_host.NamingBeforeRecall())) {
    LanguageBox("保存场景文件错误!", "Save presets file error!", BoxKind::Prompt);
    return FALSE;
  }
  m_host.NameSavedSet(file.title);
  if (AfterSaveNamed()) AfterSaveNamed()();
  return TRUE;
}

// A load works without a link. The file dialog and the data question keep the message loop turning,
// so by the answer the link open at the start may have closed (the file is then the program's set,
// which the next link offers to send), or a link may be open that was not at the start (another one,
// or one where none was), which reads its processor's set back: that answer belongs to no open link,
// and nothing is taken in.
BOOL CPresetFiles::LoadPresetFile() {
  const CAskingLink asking(m_host.Link());
  Chosen file;
  if (!Choose(PresetKind(), TRUE, TRUE, &file)) return FALSE;
  CPresetFileRead read;
  int answer = 0;
  if (!ReadAndAsk(file.path, false, read, &answer)) return FALSE;
  if (asking.TellIfReplaced(BoxKind::Prompt)) return FALSE;
  if (!TakeIntoRange(read, answer)) return FALSE;
  CDataLock::TakeLockPasswordFromImage();
  TakeLoadedLiveSet();
  m_host.FollowLoadedSet();
  m_host.TakeLoadedSource();
  m_host.SetPresetName(file.title);
  m_host.SendAllToDevice(0, FALSE);
  m_host.CheckLockAfterLoad();
  g_ChSel.Reset();
  m_host.DialogOwner()->PostMessage(WM_LOCK_STATE_CHANGED, 0, 0);
  return TRUE;
}

namespace {

// The data-exception question, asked when any of the records holds a value outside its range: the
// answer, or 0 when every value was inside. Nothing is changed.
int AskAboutValuesOutOfRange(const std::vector<OUTPUT_CHANNEL_RECORD*>& outputs) {
  int outside = 0;
  {
    CSingleLock lock(&g_csSend, TRUE);
    for (const OUTPUT_CHANNEL_RECORD* output : outputs) outside += CountValuesOutOfRange(*output);
  }
  return outside == 0 ? 0 : AskRestoreDefaultData();
}

// The output records of the first groups of a file's copy.
std::vector<OUTPUT_CHANNEL_RECORD*> OutputsOf(CPresetFileData& data, int groups) {
  std::vector<OUTPUT_CHANNEL_RECORD*> outputs;
  for (int n = 0; n < groups; ++n)
    for (OUTPUT_CHANNEL_RECORD& output : data.Group[n].Output) outputs.push_back(&output);
  return outputs;
}

BOOL RefuseFile(bool all) {
  if (all) LanguageBox("读整机场景文件错误!", "Read all presets file error!", BoxKind::Prompt);
  else LanguageBox("读场景文件错误!", "Read presets file  error!", BoxKind::Prompt);
  return FALSE;
}

}  // namespace

int BringOutputValuesIntoRange(const std::vector<OUTPUT_CHANNEL_RECORD*>& outputs) {
  const int answer = AskAboutValuesOutOfRange(outputs);
  if (answer == 0) return 0;
  CSingleLock lock(&g_csSend, TRUE);
  for (OUTPUT_CHANNEL_RECORD* output : outputs) ClampValuesIntoRange(*output);
  return answer;
}

// A file's values are checked before anything is shown or sent: the question is asked about the copy.
BOOL CPresetFiles::ReadAndAsk(const CString& path, bool all, CPresetFileRead& read, int* answer) {
  if (!m_json.Read(path, all, read)) return RefuseFile(all);
  *answer = AskAboutValuesOutOfRange(OutputsOf(*read.copy, read.Groups()));
  return TRUE;
}

BOOL CPresetFiles::TakeIntoRange(const CPresetFileRead& read, int answer) {
  const int groups = read.Groups();
  const auto intoRange = [groups](CPresetFileData& data) {
    for (OUTPUT_CHANNEL_RECORD* output : OutputsOf(data, groups)) ClampValuesIntoRange(*output);
  };
  if (!m_json.Take(read, intoRange)) return RefuseFile(read.all);
  if (answer == IDYES) m_host.SendChangeNotice();
  return TRUE;
}

// The file is read onto a copy and its question asked there: the question keeps the message loop
// turning as the file dialog does, so the link is checked once more at its answer, and a load refused
// then has taken nothing in. Only then the file goes into the images, its values brought into range.
BOOL CPresetFiles::LoadAllPresetsFile() {
  const CAskingLink asking(m_host.Link());
  Chosen file;
  if (!Choose(AllPresetKind(), TRUE, TRUE, &file) || !asking.CheckAnswer()) return FALSE;
  CPresetFileRead read;
  int answer = 0;
  if (!ReadAndAsk(file.path, true, read, &answer) || !asking.CheckAnswer()) return FALSE;
  if (!TakeIntoRange(read, answer)) return FALSE;
  FollowLoadedMachine();
  return TRUE;
}

// The window takes in the loaded live set, and the set gets the window's input names, which the file
// does not carry: the set then written to the processor is the one the window shows.
void CPresetFiles::TakeLoadedLiveSet() {
  CKTV_Data* model = m_host.GetModel();
  if (!model) return;
  CSingleLock lock(&g_csSend, TRUE);
  model->LoadFromBlock(&g_CurImage, -1);
  model->PackInputNames();
}

void CPresetFiles::FollowLoadedMachine() {
  g_AltSrcTable.SelectRow(InputSource(), InputLayout());
  const int alt = SourceSetByte(SRC_ALT);
  g_AltSrcTable.SetCurrent(alt == kNoAltSourceByte ? kAltSourceNone : alt);
  TakeLoadedLiveSet();
  m_host.SelectInputSource(InputSource(), FALSE);
  m_host.FollowLoadedSet();
  CDataLock::TakeLockPasswordFromImage();
  m_host.SendAllPresetsToDevice();
  m_host.RefreshPages();
  m_host.CheckLockAfterLoad();
  g_ChSel.Reset();
  m_host.ShowImagePresetName();
  m_host.DialogOwner()->PostMessage(WM_LOCK_STATE_CHANGED, 0, 0);
}

BOOL CPresetFiles::SaveAllPresetsFile() {
  if (!m_json.SaveAll(g_strAllPresetPath, m_host.GetModel(), m_host.NamingBeforeRecall())) {
    LanguageBox("保存整机场景文件错误!", "Save all presets file error!", BoxKind::Prompt);
    return FALSE;
  }
  g_strAllPresetName.Empty();
  return TRUE;
}

BOOL CPresetFiles::SaveOutputMap() {
  Chosen file;
  if (!Choose(MapKind(), FALSE, TRUE, &file)) return FALSE;
  if (CKTV_Data* model = m_host.GetModel()) model->SaveCrossoverTable();
  if (!WriteOutputMapFile(file.path)) {
    LanguageBox("保存输出配置错误!", "Save output map error!", BoxKind::Prompt);
    return FALSE;
  }
  return TRUE;
}

// A file that is short or does not begin with the magic text is refused whole: nothing is stored.
BOOL CPresetFiles::LoadOutputMap() {
  Chosen file;
  if (!Choose(MapKind(), TRUE, TRUE, &file)) return FALSE;
  if (!ReadOutputMapFile(file.path)) {
    LanguageBox("读输出配置错误!", "Read output map error!", BoxKind::Prompt);
    return FALSE;
  }
  return TRUE;
}

BOOL CPresetFiles::ChooseAllPresetsFile() {
  Chosen file;
  if (!Choose(AllPresetKind(), FALSE, TRUE, &file)) return FALSE;
  g_strAllPresetPath = file.path;
  return TRUE;
}
