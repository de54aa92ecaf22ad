// Common file dialogs, the folder browser and the shell's "open", with test seams that answer them.
// User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

#include <QPalette>

#include <functional>

inline constexpr DWORD OFN_READONLY = 0x1;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x8;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
inline constexpr DWORD OFN_EXPLORER = 0x80000;

struct OPENFILENAME {
  DWORD Flags = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
};

// What a file dialog asks, for the test answerer.
struct FileDialogRequest {
  bool open;
  CString title;
  CString initialDir;
  CString fileName;
  CString filter;  // the framework's form: "name|pattern|...||"
  CString defaultExt;
};
// Returns true with the chosen path, false for Cancel.
using FileDialogHook = std::function<bool(const FileDialogRequest& request, CString& path)>;
void AfxSetFileDialogHook(FileDialogHook hook);

class CFileDialog {
public:
  CFileDialog(BOOL open, LPCSTR defaultExt = nullptr, LPCSTR fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr, CWnd* parent = nullptr);
  virtual ~CFileDialog() = default;
  virtual INT_PTR DoModal();
  // How a save dialog turns the chosen path (and its extension, without the dot) into the path that will
  // be written; the overwrite question is asked for that path. By default a name without an extension
  // takes the default extension.
  using SaveNameRule = std::function<CString(const CString& path, const CString& ext)>;
  void SetSaveNameRule(SaveNameRule rule) { m_saveNameRule = std::move(rule); }
  CString GetPathName() const { return m_path; }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  OPENFILENAME m_ofn;

private:
  FileDialogRequest Request() const;
  CString CompletedPath(const CString& chosen) const;
  BOOL m_bOpen;
  SaveNameRule m_saveNameRule;
  CString m_defaultExt, m_fileName, m_filter, m_path;
  CWnd* m_pParent;
};

// The path a file dialog starts at: the folder with the file name, where a folder that does not exist
// gives way to its nearest existing parent (and is never offered as the file name).
CString FileDialogStartPath(const CString& folder, const CString& fileName);
// The palette the file dialogs and the folder browser are drawn in, so they match the program's look.
void AfxSetDialogPalette(const QPalette& palette);

// The folder browser: IDOK with the chosen folder, IDCANCEL otherwise.
int AfxBrowseForFolder(CWnd* parent, LPCSTR title, LPCSTR startFolder, CString& folder);

// Opens a file or address with the desktop's handler; returns a value above 32 on success.
using ShellOpenHook = std::function<bool(const CString& file)>;
void AfxSetShellOpenHook(ShellOpenHook hook);
INT_PTR ShellExecute(HWND hwnd, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show);
