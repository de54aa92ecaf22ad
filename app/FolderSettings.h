// CFolderSettings: the program's registry settings and the working folders kept in them: the four
// folders of the file dialogs ("PC_File"), the firmware file, its folder and the language ("DspMcu"),
// the input-line setting ("Line_Set"). The main view owns one and forwards the calls its pages,
// dialogs and menus make. User-interface thread only.
#pragma once

#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

inline constexpr int FOLDER_CAPACITY = 260;       // MAX_PATH, terminating zero included
inline constexpr int UPDATE_FILE_CAPACITY = 300;  // "DspMcu" "Name"
inline constexpr int LANGUAGE_CAPACITY = 10;      // "DspMcu" "Language"
inline constexpr int LINE_SET_CAPACITY = 10;      // "Line_Set" "Line_Set"

// Folder selectors of LoadFolder and SaveFolder.
inline constexpr int FOLDER_NONE = 0;
inline constexpr int FOLDER_PRESET = 1;      // "File_Path"
inline constexpr int FOLDER_ALL_PRESET = 2;  // "AllFile_Path"
inline constexpr int FOLDER_MAP = 3;         // "Map_Path"
inline constexpr int FOLDER_HEX = 4;         // "Hex"

// The user's documents folder: $XDG_DOCUMENTS_DIR, the xdg-user-dirs entry, or ~/Documents; never created.
CString GetDocumentsFolder();

class CFolderSettings {
public:
  CFolderSettings() = default;
  CFolderSettings(const CFolderSettings&) = delete;
  CFolderSettings& operator=(const CFolderSettings&) = delete;

  // Each returns 1. The first call of LoadFolder or SaveFolder on a machine without "PC_File" only
  // writes every folder as the documents folder.
  int LoadFolder(int selector);
  int SaveFolder(int selector);
  BOOL IsFolderMissing(LPCSTR path) const;
  int LoadDspMcuSettings();
  int SaveDspMcuSettings();
  int LoadLineSet();
  int SaveLineSet();
  // The buffer of a selector (FOLDER_PRESET..FOLDER_HEX), else null.
  char* FolderBuffer(int selector);

  char m_szFileDir[FOLDER_CAPACITY] = {};
  char m_szAllFileDir[FOLDER_CAPACITY] = {};
  char m_szMapDir[FOLDER_CAPACITY] = {};
  char m_szHexDir[FOLDER_CAPACITY] = {};

private:
  void WriteDefaultFolders();
  char* FolderForCall(int selector);
  void ResetFolderToDocuments(int selector);
};
