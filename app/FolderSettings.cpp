// The registry settings of the program and its working folders; see FolderSettings.h.
#include "app/FolderSettings.h"


#include "model/GlobalData.h"
#include "model/ProgramSettings.h"
#include "platform/core/Settings.h"

#include <QStandardPaths>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Indexed by folder selector, so slot 0 (FOLDER_NONE) holds no value name.
const char* const kFolderValues[] = {nullptr, "File_Path", "AllFile_Path", "Map_Path", "Hex"};

const std::string& PcFileKey() {
  // The key string is built on the first call and reused after that.
  static const std::string key = AppSubKey("PC_File");
  return key;
}
const std::string& DspMcuKey() {
  static const std::string key = AppSubKey("DspMcu");
  return key;
}
const std::string& LineSetKey() {
  static const std::string key = AppSubKey("Line_Set");
  return key;
}

// A stored text that fits the capacity (terminating zero included); nothing when missing or too long.
std::optional<std::string> ReadValue(const std::string& key, const char* name, int capacity) {
  std::optional<std::string> value = CSettingsStore::Instance().GetString(key, name);
  // The check counts the terminating zero: with capacity 10, a 9-character text is kept (9 + 1 =
  // 10) and a 10-character one is dropped.
  if (!value || static_cast<int>(value->size()) + 1 > capacity) return std::nullopt;
  return value;
}

bool WriteValue(const std::string& key, const char* name, const char* value) {
  return CSettingsStore::Instance().SetString(key, name, value);
}

// Longer text is cut to FOLDER_CAPACITY - 1 = 259 characters, and snprintf always ends the buffer
// with a zero.
void CopyFolder(char* buffer, const char* text) { std::snprintf(buffer, FOLDER_CAPACITY, "%s", text); }

const char* FolderValue(int selector) {
  // Selectors outside 1..4, FOLDER_NONE included, give null.
  return selector >= FOLDER_PRESET && selector <= FOLDER_HEX ? kFolderValues[selector] : nullptr;
}

}  // namespace

CString GetDocumentsFolder() {
  const char* env = std::getenv("XDG_DOCUMENTS_DIR");
  // A set, nonempty XDG_DOCUMENTS_DIR wins; otherwise Qt's documents location is used.
  if (env && *env) return env;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toUtf8().constData();
}

BOOL CFolderSettings::IsFolderMissing(LPCSTR path) const {
  struct stat st {};
  // Any path stat cannot resolve, and any that exists but is not a directory, counts as missing.
  return ::stat(path, &st) != 0 || !S_ISDIR(st.st_mode);
}

char* CFolderSettings::FolderBuffer(int selector) {
  // Same indexing as kFolderValues, so selector 3 gives m_szMapDir, stored as "Map_Path".
  char* const buffers[] = {nullptr, m_szFileDir, m_szAllFileDir, m_szMapDir, m_szHexDir};
  return selector >= FOLDER_PRESET && selector <= FOLDER_HEX ? buffers[selector] : nullptr;
}

// A first start: every folder becomes the documents folder, stored under "PC_File".
void CFolderSettings::WriteDefaultFolders() {
  // After this the "PC_File" subkey exists, so later LoadFolder and SaveFolder calls go past
  // FolderForCall's first-start branch.
  CSettingsStore::Instance().CreateKey(PcFileKey());
  const CString documents = GetDocumentsFolder();
  for (int selector = FOLDER_PRESET; selector <= FOLDER_HEX; ++selector) {
    CopyFolder(FolderBuffer(selector), documents.GetString());
    WriteValue(PcFileKey(), FolderValue(selector), FolderBuffer(selector));
  }
}

// The buffer of the selector, once "PC_File" exists; null when the subkey had to be created (that call
// does nothing more) or the selector names no folder.
char* CFolderSettings::FolderForCall(int selector) {
  if (!CSettingsStore::Instance().KeyExists(PcFileKey())) {
    WriteDefaultFolders();
    return nullptr;
  }
  return FolderBuffer(selector);
}

void CFolderSettings::ResetFolderToDocuments(int selector) {
  CopyFolder(FolderBuffer(selector), GetDocumentsFolder().GetString());
  WriteValue(PcFileKey(), FolderValue(selector), FolderBuffer(selector));
}

int CFolderSettings::LoadFolder(int selector) {
  char* buffer = FolderForCall(selector);
  if (!buffer) return 1;
  // A stored path replaces the buffer. If none fits, or it is no directory (for example a folder
  // deleted since), the buffer and the stored value both become the documents folder.
  const std::optional<std::string> stored = ReadValue(PcFileKey(), FolderValue(selector), FOLDER_CAPACITY);
  if (stored) CopyFolder(buffer, stored->c_str());
  if (!stored || IsFolderMissing(buffer)) ResetFolderToDocuments(selector);
  return 1;
}

int CFolderSettings::SaveFolder(int selector) {
  char* buffer = FolderForCall(selector);
  // A write that fails sets the buffer to the documents folder and stores that instead.
  if (buffer && !WriteValue(PcFileKey(), FolderValue(selector), buffer)) ResetFolderToDocuments(selector);
  return 1;
}

int CFolderSettings::LoadDspMcuSettings() {
  // On a first start the subkey is created and filled from g_strUpdateFile, m_szHexDir and
  // g_strLanguage, so nothing is read on that call.
  if (!CSettingsStore::Instance().KeyExists(DspMcuKey())) {
    CSettingsStore::Instance().CreateKey(DspMcuKey());
    SaveDspMcuSettings();
    return 1;
  }
  // Each value is read on its own, and one that is missing or over capacity leaves its global as
  // it was.
  if (auto name = ReadValue(DspMcuKey(), "Name", UPDATE_FILE_CAPACITY)) g_strUpdateFile = name->c_str();
  const std::optional<std::string> path = ReadValue(DspMcuKey(), "Path", FOLDER_CAPACITY);
  if (path) CopyFolder(m_szHexDir, path->c_str());
  // The hex folder falls back to documents in the buffer only; unlike ResetFolderToDocuments,
  // nothing is written back here.
  if (!path || IsFolderMissing(m_szHexDir)) CopyFolder(m_szHexDir, GetDocumentsFolder().GetString());
  if (auto language = ReadValue(DspMcuKey(), "Language", LANGUAGE_CAPACITY)) g_strLanguage = language->c_str();
  return 1;
}

int CFolderSettings::SaveDspMcuSettings() {
  // Without the subkey nothing is written; in this file only LoadDspMcuSettings creates it.
  if (!CSettingsStore::Instance().KeyExists(DspMcuKey())) return 1;
  WriteValue(DspMcuKey(), "Name", g_strUpdateFile.GetString());
  WriteValue(DspMcuKey(), "Path", m_szHexDir);
  WriteValue(DspMcuKey(), "Language", g_strLanguage.GetString());
  return 1;
}

int CFolderSettings::LoadLineSet() {
  if (!CSettingsStore::Instance().KeyExists(LineSetKey())) {
    CSettingsStore::Instance().CreateKey(LineSetKey());
    SaveLineSet();
    return 1;
  }
  if (auto text = ReadValue(LineSetKey(), "Line_Set", LINE_SET_CAPACITY))
    g_nLineSet = static_cast<int>(std::strtol(text->c_str(), nullptr, 10));
  return 1;
}

int CFolderSettings::SaveLineSet() {
  if (!CSettingsStore::Instance().KeyExists(LineSetKey())) return 1;
  // 18 bytes fit any int in decimal: at most 11 characters ("-2147483648") plus the zero.
  char text[LINE_SET_CAPACITY + 8];
  std::snprintf(text, sizeof text, "%d", g_nLineSet);
  WriteValue(LineSetKey(), "Line_Set", text);
  return 1;
}
