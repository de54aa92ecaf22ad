// CDataViewDlg: the parameter report, a modal read-only table of one parameter set (one row per
// parameter, one column per channel) that can be printed or exported to an Excel workbook through
// the installed ODBC Excel driver. The opener sets m_pView and m_pData before DoModal.
// User-interface thread only.
#pragma once

#include "grid/OdbcDatabase.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"

#include <array>
#include <memory>

class CKTV_Data;
class CFilter;

class CDataViewDlg : public CDialog {
public:
  // One row per reported value (92), one column per channel after the labels: the microphone, four
  // inputs, the effect block and eight outputs.
  static constexpr int kRows = 92;
  static constexpr int kColumns = 15;
  static constexpr const char* kTableName = "KX304";

  explicit CDataViewDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

  // Builds the table from m_pData; the list must hold no columns yet.
  void FillReport();

  CWnd* m_pView = nullptr;  // the main view, kept for the opener; the report never reads it
  CKTV_Data* m_pData = nullptr;
  CButton m_btnExport;
  CButton m_btnPrint;
  CListCtrl m_listReport;

  std::array<CString, kRows> m_strRowLabel;
  CString m_strPrintText, m_strExportText;
  std::array<CString, kRows> m_strLangRowLabel;
  std::array<CString, kColumns> m_strColHeading;

  // Export steps: the whole export, the driver's name (empty when none), the Save dialog (TRUE with
  // the path, its folders made) and the folders of a path (TRUE when the path exists afterwards).
  void ExportToExcel(CListCtrl& list, LPCSTR table);
  virtual CString GetExcelDriver();
  virtual BOOL GetExportFileName(CString& path);
  static BOOL MakePath(const CString& path, BOOL isFile);
  // The temporary name the driver writes to, beside the chosen file: "KX304.xls" -> "KX304.part.xls".
  static CString PartFileName(const CString& path);
  // The chosen name with ".xls" added unless it ends in it already (in any case).
  static CString WithExcelExtension(const CString& path);

  // The statements of an export, "CREATE TABLE" first, then one "INSERT INTO" per row.
  static std::vector<CString> BuildExportStatements(CListCtrl& list, LPCSTR table);
  // The first name in a driver list (zero-terminated names, an empty one last) containing "Excel".
  static CString FindExcelDriver(const char* list, size_t size);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnPrint();
  void OnExportExcel();
  void OnClose();
  // Seams: the installed driver list and the connection the export writes through.
  virtual BOOL ReadInstalledDrivers(char* buffer, WORD size);
  virtual std::unique_ptr<CDatabase> NewDatabase();
  DECLARE_MESSAGE_MAP()

private:
  void AssignLanguageTexts();
  void FillColumns();
  void WriteCell(int row, int column, const CString& text);
  void WriteBand(int column, int firstRow, const CFilter* band, bool peakingRows);
  void WriteCrossover(int column, int firstRow, const CFilter* filter);
  void FillMic(int column);
  void FillInput(int column, int input);
  void FillEffect(int column);
  void FillOutput(int column, int output);
};
