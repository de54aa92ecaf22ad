// The parameter report's export: the report list written as one text table of an Excel workbook
// through the installed ODBC Excel driver.
#include "grid/DataViewDlg.h"
#include "model/GlobalData.h"
#include "model/ProgramSettings.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Shell.h"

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
  path = dialog.GetPathName();
  if (MakePath(path, TRUE)) {
    std::error_code ec;
    if (!std::filesystem::remove(std::string(path), ec)) return FALSE;
  }
  return TRUE;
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
    columns += sep + " " + heading + " TEXT";
    names += sep + " " + heading + " ";
  }
  std::vector<CString> statements{CString("CREATE TABLE ") + table + " ( " + columns + " ) "};
  for (int row = 0; row < list.GetItemCount(); ++row) {
    CString values;
    for (int i = 0; i < n; ++i) values += CString(i ? ", " : "") + " '" + Quoted(list.GetItemText(row, i)) + "' ";
    statements.push_back(CString("INSERT INTO ") + table + " (" + names + ")" + " VALUES(" + values + ")");
  }
  return statements;
}

void CDataViewDlg::ExportToExcel(CListCtrl& list, LPCSTR table) {
  if (list.GetItemCount() == 0) return;
  const CString driver = GetExcelDriver();
  if (driver.IsEmpty()) return;
  CString path;
  if (!GetExportFileName(path)) return;
  CString connect;
  connect.Format("DRIVER={%s};DSN='';FIRSTROWHASNAMES=1;READONLY=FALSE;CREATE_DB=\"%s\";DBQ=%s",
                 static_cast<LPCSTR>(driver), static_cast<LPCSTR>(path), static_cast<LPCSTR>(path));
  const std::unique_ptr<CDatabase> database = NewDatabase();
  if (!database->OpenEx(connect, CDatabase::noOdbcDialog)) {
    database->Close();
    return;
  }
  for (const CString& sql : BuildExportStatements(list, table)) database->ExecuteSQL(sql);
  database->Close();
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
