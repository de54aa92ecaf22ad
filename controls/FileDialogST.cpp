#include "controls/FileDialogST.h"

#include <algorithm>
#include <cstring>

namespace {

// The window layer answers for a current system (major version 10): the record takes its full size.
constexpr DWORD kSystemVersion = 10;

// Copies text into a fixed buffer; false (and nothing copied) when it does not fit with its NUL.
bool CopyInto(char* buffer, size_t size, const CString& text) {
  const size_t n = static_cast<size_t>(text.GetLength());
  if (n + 1 > size) return false;
  std::memcpy(buffer, text.GetString(), n);
  std::memset(buffer + n, 0, size - n);
  return true;
}

// "Text\0*.txt\0\0" becomes the framework's "Text|*.txt||".
CString FrameworkFilter(const char* filter) {
  CString out;
  if (!filter) return out;
  for (const char* p = filter; *p; p += std::strlen(p) + 1) out += CString(p) + "|";
  return out.IsEmpty() ? out : out + "|";
}

struct PathParts {
  CString drive, dir, name, ext;
};

// Drive ("C:"), folder up to its last separator, name, and extension with its point.
PathParts SplitPath(const CString& path) {
  const std::string s = path.str();
  PathParts parts;
  size_t start = 0;
  if (s.size() >= 2 && s[1] == ':') {
    parts.drive = CString(s.substr(0, 2));
    start = 2;
  }
  const size_t slash = s.find_last_of("\\/");
  const size_t nameStart = slash == std::string::npos || slash < start ? start : slash + 1;
  parts.dir = CString(s.substr(start, nameStart - start));
  const std::string name = s.substr(nameStart);
  const size_t dot = name.find_last_of('.');
  parts.name = CString(dot == std::string::npos ? name : name.substr(0, dot));
  parts.ext = CString(dot == std::string::npos ? std::string() : name.substr(dot));
  return parts;
}

// A folder that already ends with its separator takes the name as it is; others get one between,
// a backslash unless the folder uses slashes only.
CString JoinFolder(const CString& folder, const CString& name) {
  const std::string f = folder.str();
  if (f.empty()) return CString("\\") + name;
  const size_t back = f.find_last_of('\\');
  const size_t last = back != std::string::npos ? back : f.find_last_of('/');
  if (last == f.size() - 1) return folder + name;
  return folder + (back == std::string::npos && last != std::string::npos ? "/" : "\\") + name;
}

}  // namespace

CFileDialogST::CFileDialogST() { PointAtBuffers(); }

CFileDialogST::CFileDialogST(BOOL open, LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter, CWnd* parent)
    : m_bOpenFileDialog(open) {
  PointAtBuffers();
  m_ofn.lpstrDefExt = defaultExt;
  if (fileName) CopyInto(m_szFile, sizeof(m_szFile), CString(fileName).Left(kBufferSize - 1));
  m_ofn.Flags = flags | OFN_EXPLORER;
  m_ofn.lpstrFilter = filter;
  if (parent) m_ofn.hwndOwner = parent->GetSafeHwnd();
}

CFileDialogST::~CFileDialogST() = default;

void CFileDialogST::PointAtBuffers() {
  m_ofn.lpstrFile = m_szFile;
  m_ofn.nMaxFile = kBufferSize;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = kBufferSize;
}

DWORD CFileDialogST::RecordSizeFor(DWORD version) { return (version & 0xFF) < 5 ? kRecordSizeOld : kRecordSize; }

// A chosen path that does not fit the buffer counts as a failed dialog, as the system reports it.
int CFileDialogST::DoModal() {
  m_ofn.lStructSize = RecordSizeFor(kSystemVersion);
  CFileDialog dialog(m_bOpenFileDialog, m_ofn.lpstrDefExt, m_szFile, m_ofn.Flags, FrameworkFilter(m_ofn.lpstrFilter),
                     CWnd::FromHandle(m_ofn.hwndOwner));
  dialog.m_ofn.lpstrInitialDir = m_ofn.lpstrInitialDir;
  dialog.m_ofn.lpstrTitle = m_ofn.lpstrTitle;
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  if (!CopyInto(m_szFile, sizeof(m_szFile), dialog.GetPathName())) return IDCANCEL;
  CopyInto(m_szFileTitle, sizeof(m_szFileTitle), dialog.GetFileName().Left(kBufferSize - 1));
  return IDOK;
}

CString CFileDialogST::GetFileTitle() const { return SplitPath(GetPathName()).name; }

CString CFileDialogST::GetFileExt() const { return SplitPath(GetPathName()).ext; }

CString CFileDialogST::GetFileDir() const {
  const PathParts parts = SplitPath(GetPathName());
  return parts.drive + parts.dir;
}

CString CFileDialogST::GetFileDrive() const { return SplitPath(GetPathName()).drive; }

// The buffer holds the folder and then the names, each ended by the delimiter: NUL in the explorer
// style, a blank in the old one. Every step stays inside the buffer.
CString CFileDialogST::GetNextPathName(Position& pos) const {
  const char* const end = m_szFile + kBufferSize;
  const char delim = (m_ofn.Flags & OFN_EXPLORER) ? '\0' : ' ';
  const char* p = pos;
  if (!p) return CString();
  if (p == m_szFile) {
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
      pos = nullptr;
      return GetPathName();
    }
    while (p < end && *p && *p != delim) ++p;
    if (p + 1 >= end || (*p == '\0' && delim != '\0') || p[1] == '\0') {
      pos = nullptr;
      return GetPathName();
    }
    ++p;
  }
  const CString whole = GetPathName();
  const int blank = whole.Find(' ');
  const CString folder = delim == '\0' || blank < 0 ? whole : whole.Left(blank);
  const char* nameEnd = p;
  while (nameEnd < end && *nameEnd && *nameEnd != delim) ++nameEnd;
  const CString name(std::string(p, nameEnd));
  const bool more = nameEnd + 1 < end && *nameEnd == delim && nameEnd[1] != '\0';
  pos = more ? nameEnd + 1 : nullptr;
  return JoinFolder(folder, name);
}

int CFileDialogST::SelectFolder(LPCSTR title, LPCSTR startFolder, UINT, CWnd* parent) {
  CString folder;
  if (AfxBrowseForFolder(parent, title, startFolder, folder) != IDOK) return IDCANCEL;
  return CopyInto(m_szSelectedFolder, sizeof(m_szSelectedFolder), folder) ? IDOK : IDCANCEL;
}
