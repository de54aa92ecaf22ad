// The parameter report's export: the report list written as one text table of an Excel workbook
// through the installed ODBC Excel driver.
#include "controls/MsgBox.h"
#include "grid/DataViewDlg.h"
#include "model/GlobalData.h"
#include "model/ProgramSettings.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Shell.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

constexpr WORD kDriverBufferSize = 2000;
constexpr int kHeadingChars = 100;

// A value inside single quotes: a quote of its own is doubled so that the statement stays whole.
CString Quoted(const CString& text) {
  std::string out;
  for (const char c : std::string_view(text)) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return CString(out.c_str());
}

// A table column needs a name: a column without a heading is named by its position, as the
// report names its channel columns.
CString ColumnName(const char* heading, int column) {
  if (*heading) return CString(heading);
  return CString(("CH" + std::to_string(column)).c_str());
}

// The workbook being written under its temporary name; removed unless it became the user's file.
class PartFile {
public:
  explicit PartFile(const CString& part) : m_part(part.GetString()) { Remove(); }
  ~PartFile() {
    if (!m_kept) Remove();
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;
  // Moves the whole workbook over the chosen file; false leaves the old file as it was.
  bool ReplaceWith(const CString& path) {
    std::error_code ec;
    std::filesystem::rename(m_part, std::string(path.GetString()), ec);
    m_kept = !ec;
    return m_kept;
  }

private:
  void Remove() {
    std::error_code ec;
    std::filesystem::remove(m_part, ec);
  }
  std::string m_part;
  bool m_kept = false;
};

}  // namespace

CString CDataViewDlg::FindExcelDriver(const char* list, size_t size) {
  size_t at = 0;
  while (at < size && list[at] != '\0') {
    const std::string_view name(list + at, strnlen(list + at, size - at));
    if (name.find("Excel") != std::string_view::npos) return CString(std::string(name).c_str());
    at += name.size() + 1;
  }
  return CString();
}

BOOL CDataViewDlg::ReadInstalledDrivers(char* buffer, WORD size) { return AfxGetInstalledDrivers(buffer, size) ? TRUE : FALSE; }

std::unique_ptr<CDatabase> CDataViewDlg::NewDatabase() { return std::make_unique<CDatabase>(); }

CString CDataViewDlg::GetExcelDriver() {
  char buffer[kDriverBufferSize] = {};
  if (!ReadInstalledDrivers(buffer, kDriverBufferSize)) return CString();
  return FindExcelDriver(buffer, kDriverBufferSize);
}

BOOL CDataViewDlg::MakePath(const CString& path, BOOL isFile) {
  const std::string text(path);
  std::error_code ec;
  for (size_t at = text.find('/', 1); at != std::string::npos; at = text.find('/', at + 1))
    std::filesystem::create_directory(text.substr(0, at), ec);
  if (!isFile) std::filesystem::create_directory(text, ec);
  return std::filesystem::exists(text, ec) ? TRUE : FALSE;
}

BOOL CDataViewDlg::GetExportFileName(CString& path) {
  const CString initial = g_szAppDir + "/MusicFile/KX304";
  CFileDialog dialog(FALSE, nullptr, initial, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                     "Excel(*.xls)|*.xls||", this);
  dialog.m_ofn.lpstrTitle = g_nLanguage ? "导出" : "Load";
  if (dialog.DoModal() != IDOK) return FALSE;
  path = WithExcelExtension(dialog.GetPathName());
  MakePath(path, TRUE);
  return TRUE;
}

// The driver writes a workbook whatever the name; a name typed without ".xls" gets it.
CString CDataViewDlg::WithExcelExtension(const CString& path) {
  std::string extension = std::filesystem::path(std::string(path.GetString())).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".xls" ? path : path + ".xls";
}

CString CDataViewDlg::PartFileName(const CString& path) {
  const std::filesystem::path file(std::string(path.GetString()));
  const std::filesystem::path part = file.parent_path() / (file.stem().string() + ".part" + file.extension().string());
  return CString(part.string().c_str());
}

std::vector<CString> CDataViewDlg::BuildExportStatements(CListCtrl& list, LPCSTR table) {
  CString columns, names;
  int n = 0;
  for (;; ++n) {
    char heading[kHeadingChars] = {};
    LVCOLUMN info;
    info.mask = LVCF_TEXT;
    info.pszText = heading;
    info.cchTextMax = kHeadingChars;
    if (!list.GetColumn(n, &info)) break;
    const CString sep = n ? ", " : "";
    const CString name = ColumnName(heading, n);
    columns += sep + " " + name + " TEXT";
    names += sep + " " + name + " ";
  }
  std::vector<CString> statements{CString("CREATE TABLE ") + table + " ( " + columns + " ) "};
  for (int row = 0; row < list.GetItemCount(); ++row) {
    CString values;
    for (int i = 0; i < n; ++i) values += CString(i ? ", " : "") + " '" + Quoted(list.GetItemText(row, i)) + "' ";
    statements.push_back(CString("INSERT INTO ") + table + " (" + names + ")" + " VALUES(" + values + ")");
  }
  return statements;
}

// The driver writes a new workbook under a temporary name beside the chosen file; only a workbook
// that every statement reached replaces the user's old file.
void CDataViewDlg::ExportToExcel(CListCtrl& list, LPCSTR table) {
  if (list.GetItemCount() == 0) return;
  const CString driver = GetExcelDriver();
  if (driver.IsEmpty()) {
    LanguageBox("没有安装Excel ODBC驱动程序,无法导出。", "No Excel ODBC driver is installed: the report cannot be exported.",
                BoxKind::Plain, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CString path;
  if (!GetExportFileName(path)) return;
  const CString part = PartFileName(path);
  PartFile partFile(part);
  CString connect;
  connect.Format("DRIVER={%s};DSN='';FIRSTROWHASNAMES=1;READONLY=FALSE;CREATE_DB=\"%s\";DBQ=%s",
                 static_cast<LPCSTR>(driver), static_cast<LPCSTR>(part), static_cast<LPCSTR>(part));
  const std::unique_ptr<CDatabase> database = NewDatabase();
  if (!database->OpenEx(connect, CDatabase::noOdbcDialog)) {
    database->Close();
    return;
  }
  for (const CString& sql : BuildExportStatements(list, table)) database->ExecuteSQL(sql);
  database->Close();
  if (!partFile.ReplaceWith(path))
    LanguageBox("无法写入文件。", "The file could not be written.", BoxKind::Plain, MB_OK | MB_ICONEXCLAMATION);
}

// A database error ends the export; its text is shown and the report stays open.
void CDataViewDlg::OnExportExcel() {
  if (g_nWorkMode != 1 && g_nWorkMode != 2) return;
  try {
    ExportToExcel(m_listReport, kTableName);
  } catch (const CDBException& e) {
    AfxMessageBox(e.what());
  }
}
