// CNarvelView: the main form view of the child frame. This is its first shape: the window with the
// registry settings and working folders and the settings steps of its first update; the pages, strips
// and link objects come with the full main view. User-interface thread only.
#pragma once

#include "app/AfxFrame.h"

inline constexpr UINT IDD_NARVEL_FORM = 101;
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

// The stored "Line_Set" number; 1 by default.
extern int g_nLineSet;

// The user's documents folder: $XDG_DOCUMENTS_DIR, the xdg-user-dirs entry, or ~/Documents; never created.
CString GetDocumentsFolder();

class CNarvelDoc;

class CNarvelView : public CFormView {
public:
  CNarvelView();
  CNarvelDoc* GetDocument() const;
  void OnInitialUpdate() override;

  // Registry settings (each returns 1).
  int LoadFolder(int selector);
  int SaveFolder(int selector);
  BOOL IsFolderMissing(LPCSTR path) const;
  int LoadDspMcuSettings();
  int SaveDspMcuSettings();
  int LoadLineSet();
  int SaveLineSet();
  int ResetDeviceClaims();

  char m_szFileDir[FOLDER_CAPACITY] = {};
  char m_szAllFileDir[FOLDER_CAPACITY] = {};
  char m_szMapDir[FOLDER_CAPACITY] = {};
  char m_szHexDir[FOLDER_CAPACITY] = {};

private:
  void ApplyStoredLanguage();
  void WriteDefaultFolders();
  char* FolderBuffer(int selector);
  char* FolderForCall(int selector);
  void ResetFolderToDocuments(int selector);
};
