// CFileDialogST: the open/save file dialog and the folder browser in one plain class: it fills the
// dialog record itself and offers the chosen path, its parts and the walk over a multiple selection.
// User-interface thread only.
#pragma once

#include "platform/gui/Shell.h"

class CFileDialogST {
public:
  // The dialog record, laid out as the system's open-file record.
  struct Record {
    DWORD lStructSize = 0;
    HWND hwndOwner = nullptr;
    const char* lpstrFilter = nullptr;  // pairs of NUL-terminated strings, ended by an empty one
    char* lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    char* lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    const char* lpstrDefExt = nullptr;
  };
  // A place in the file buffer; null ends a walk over the selection.
  using Position = const char*;
  static constexpr int kBufferSize = 260;
  static constexpr DWORD kRecordSizeOld = 76;
  static constexpr DWORD kRecordSize = 88;

  CFileDialogST();
  CFileDialogST(BOOL open, LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter, CWnd* parent);
  virtual ~CFileDialogST();

  // IDOK when the user confirmed a file, IDCANCEL otherwise.
  virtual int DoModal();
  CString GetPathName() const { return CString(m_szFile); }
  CString GetFileName() const { return CString(m_szFileTitle); }
  CString GetFileTitle() const;
  CString GetFileExt() const;
  CString GetFileDir() const;
  CString GetFileDrive() const;
  Position GetStartPosition() const { return m_szFile; }
  CString GetNextPathName(Position& pos) const;
  // The folder browser, opened at the start folder; IDOK with the folder in GetSelectedFolder.
  int SelectFolder(LPCSTR title, LPCSTR startFolder, UINT browseFlags, CWnd* parent);
  CString GetSelectedFolder() const { return CString(m_szSelectedFolder); }

  // The record size the system expects: the smaller, older one below major version 5.
  static DWORD RecordSizeFor(DWORD version);

  Record m_ofn;
  BOOL m_bOpenFileDialog = TRUE;
  char m_szFile[kBufferSize] = {};
  char m_szFileTitle[kBufferSize] = {};
  char m_szSelectedFolder[kBufferSize] = {};

private:
  void PointAtBuffers();
};
