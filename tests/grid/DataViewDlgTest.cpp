/*
 * Tests a report dialog that fills a list control with one column per channel and one row per
 * parameter. The dialog can print that table and export it as an Excel workbook through a database
 * connection. TestDataViewDlg replaces the driver lookup and the connection factory, and
 * RecordingDatabase logs every open, statement and close and also writes the statements to a file.
 * That lets the export's SQL, file handling and error paths be checked without a real driver. The
 * fixture fixes the language and work-mode globals and answers the file dialog with a chosen path.
 */
#include "grid/DataViewDlg.h"
#include "model/Effect_Data.h"
#include "model/Filter.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Print.h"
#include "platform/gui/Shell.h"
#include "res/ResourceReport.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Records what the export sends through its connection; a statement may be made to fail.
class RecordingDatabase : public CDatabase {
public:
  // The log is held by reference and is owned by the dialog, so a test can read and clear it
  // between exports.
  RecordingDatabase(std::vector<std::string>& log, bool openOk, int failAt)
      : m_log(log), m_openOk(openOk), m_failAt(failAt) {}
  // Like the driver, creates the workbook named after "DBQ=" and writes every statement into it.
  bool OpenEx(const char* connect, unsigned long options) override {
    // The connect string is logged as given, with " [quiet]" added when the options ask for no
    // driver dialog.
    m_log.push_back(std::string("OPEN ") + connect + (options == noOdbcDialog ? " [quiet]" : ""));
    const std::string text(connect);
    // When the open succeeds, the file named after "DBQ=" is created, standing in for the workbook
    // the driver would make.
    if (m_openOk) m_file.open(text.substr(text.find("DBQ=") + 4));
    return m_openOk;
  }
  void ExecuteSQL(const char* sql) override {
    // The check comes before the push, so failAt counts entries already logged. With failAt = 2,
    // OPEN and CREATE are logged, and the first INSERT throws instead of being written.
    if (static_cast<int>(m_log.size()) == m_failAt) throw CDBException("table exists");
    m_log.push_back(sql);
    // Each statement is flushed at once, so the file on disk is complete even when a later
    // statement throws.
    m_file << sql << "\n" << std::flush;
  }
  void Close() override { m_log.push_back("CLOSE"); }

private:
  std::vector<std::string>& m_log;
  bool m_openOk;
  int m_failAt;
  std::ofstream m_file;
};

// Reads a whole file into a string; a missing file gives an empty string.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TestDataViewDlg : public CDataViewDlg {
public:
  using CDataViewDlg::OnExportExcel;
  using CDataViewDlg::OnNotify;
  // Returns FALSE when driversOk is cleared, to mimic a failed driver query. Otherwise it copies
  // at most size bytes of the list.
  BOOL ReadInstalledDrivers(char* buffer, WORD size) override {
    if (!driversOk) return FALSE;
    std::copy_n(drivers.data(), std::min<size_t>(drivers.size(), size), buffer);
    return TRUE;
  }
  std::unique_ptr<CDatabase> NewDatabase() override {
    return std::make_unique<RecordingDatabase>(log, openOk, failAt);
  }
  // The explicit length keeps the embedded NULs, so the list holds three names and the final empty
  // entry.
  std::string drivers{"SQLite3\0Microsoft Excel Driver (*.xls)\0Excel 2\0\0", 48};
  bool driversOk = true;
  bool openOk = true;
  int failAt = -1;
  std::vector<std::string> log;
};

class DataViewDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The language and work-mode globals are saved here and restored in TearDown. Language 0
    // selects English texts, and work mode 1 is the value the export tests start from.
    saved = {g_nLanguage, g_nWorkMode};
    g_nLanguage = 0;
    g_nWorkMode = 1;
    ASSERT_TRUE(dir.isValid());
    // The hook records each request and fills in chosen; an empty chosen answers false, which acts
    // as a cancelled dialog.
    AfxSetFileDialogHook([this](const FileDialogRequest& request, CString& path) {
      requests.push_back(request);
      path = chosen.c_str();
      return !chosen.empty();
    });
  }
  void TearDown() override {
    AfxSetFileDialogHook(nullptr);
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    g_nLanguage = saved.first;
    g_nWorkMode = saved.second;
  }
  // The data pointer is only set when asked for, so without it the report stays empty.
  void Open(bool withData) {
    if (withData) dlg.m_pData = &data;
    ASSERT_TRUE(dlg.Create(IDD_DATA_VIEW, nullptr));
    dlg.ShowWindow(SW_SHOW);
  }
  CString Cell(int row, int column) { return dlg.m_listReport.GetItemText(row, column); }

  std::pair<int, int> saved;
  QTemporaryDir dir;
  std::string chosen;
  std::vector<FileDialogRequest> requests;
  CKTV_Data data;
  TestDataViewDlg dlg;
};

TEST_F(DataViewDlgTest, EnglishCaptionsAndEmptyListWithoutParameterSet) {
  Open(false);
  CString text;
  dlg.GetWindowText(text);
  EXPECT_EQ(text, "Report");
  dlg.m_btnPrint.GetWindowText(text);
  EXPECT_EQ(text, "Print");
  dlg.m_btnExport.GetWindowText(text);
  EXPECT_EQ(text, "Export Excel");
  // Shows the extended list style and the pale background used for both the list and its text.
  EXPECT_EQ(dlg.m_listReport.GetExtendedStyle(), 0x21u);
  EXPECT_EQ(dlg.m_listReport.GetBkColor(), RGB(247, 247, 255));
  EXPECT_EQ(dlg.m_listReport.GetTextBkColor(), RGB(247, 247, 255));
  EXPECT_EQ(dlg.m_listReport.ColumnCount(), 0);
  EXPECT_EQ(dlg.m_listReport.GetItemCount(), 0);
  // Print and export act on nothing: no print or save dialog is asked for.
  dlg.OnExportExcel();
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(dlg.log.empty());
}

// Every label names the value beside it: band blocks of six rows, then the rows the channels fill.
TEST_F(DataViewDlgTest, RowLabelsFollowTheRowsTheValuesFill) {
  struct Case {
    int language;
    int row;
    const char* label;
  };
  // Bands take six rows each: a band's rows are Type, Gain, Freq, BW/Slope and Q, and the sixth
  // row is empty. Row 50 is 8 * 6 + 2, so it is band 9's Freq, and row 53 is 8 * 6 + 5, the blank
  // row.
  const Case cases[] = {
      {0, 0, "EQ1 Type"},  {0, 1, "EQ1 Gain"},  {0, 2, "EQ1 Freq"},  {0, 3, "EQ1 BW/Slope"},    {0, 4, "EQ1 Q"},
      {0, 5, ""},          {0, 6, "EQ2 Type"},  {0, 18, "EQ4 Type"},  {0, 50, "EQ9 Freq"}, {0, 53, ""},
      {0, 58, "HPF_Type"}, {0, 64, "LPF_Oct"},  {0, 66, "POL"},       {0, 68, "Gain"},     {0, 73, "Mute"},
      {0, 74, "Level"},    {0, 77, "Attach"},   {0, 78, "Release"},   {0, 79, "NoiseGate"}, {0, 91, "FX B4"},
      {1, 0, "均衡1类型"}, {1, 3, "均衡1宽度/斜率"}, {1, 4, "均衡1Q值"},  {1, 12, "均衡3类型"}, {1, 5, ""},
      {1, 58, "低切类型"}, {1, 66, "相  位"},  {1, 78, "释放时间"},
  };
  for (int language : {0, 1}) {
    g_nLanguage = language;
    // A fresh dialog is made for each language because the labels are taken from g_nLanguage when
    // the dialog is created.
    TestDataViewDlg report;
    ASSERT_TRUE(report.Create(IDD_DATA_VIEW, nullptr));
    for (const Case& c : cases) {
      if (c.language == language) {
        EXPECT_EQ(report.m_strRowLabel[static_cast<size_t>(c.row)], c.label) << c.row;
      }
    }
    CString caption;
    report.GetWindowText(caption);
    EXPECT_EQ(caption, language ? "参数值显示" : "Report");
    report.DestroyWindow();
  }
}

// Fifteen columns, one per channel: outputs 4 to 8 keep their values too.
TEST_F(DataViewDlgTest, FilledTableHoldsOneColumnPerChannelAndEveryChannelsTexts) {
  Open(true);
  auto& list = dlg.m_listReport;
  ASSERT_EQ(list.ColumnCount(), 15);
  ASSERT_EQ(list.GetItemCount(), 92);
  const char* headings[] = {"Args", "MIC", "IN1", "IN2", "IN3", "IN4", "Effect", "CH1",
                            "CH2",  "CH3", "CH4", "CH5", "CH6", "CH7", "CH8"};
  for (int c = 0; c < 15; ++c) {
    char buffer[100] = {};
    LVCOLUMN info;
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    info.pszText = buffer;
    info.cchTextMax = 100;
    ASSERT_TRUE(list.GetColumn(c, &info));
    EXPECT_STREQ(buffer, headings[c]);
    // The first column is 110 wide, columns 1 and 2 are 90, and the rest are 80.
    EXPECT_EQ(info.cx, c == 0 ? 110 : (c <= 2 ? 90 : 80));
    EXPECT_EQ(info.fmt, LVCFMT_CENTER);
  }
  EXPECT_EQ(Cell(0, 0), "EQ1 Type");
  EXPECT_EQ(Cell(58, 0), "HPF_Type");

  const CMIC_InData* mic = data.GetMic(0);
  EXPECT_EQ(Cell(0, 1), mic->GetBand(0)->FormatType());
  EXPECT_EQ(Cell(50, 1), mic->GetBand(8)->FormatFreq());
  EXPECT_EQ(Cell(58, 1), mic->GetHighPass()->FormatXoverType());
  EXPECT_EQ(Cell(64, 1), mic->GetLowPass()->FormatXoverSlope());
  EXPECT_EQ(Cell(74, 1), mic->LevelText());
  // Input channels begin at column 2, so input 1 is column 3; output n is column 7 + n.
  EXPECT_EQ(Cell(68, 3), data.GetInput(1)->GainText());
  CEffect_Data* fx = data.GetEffect();
  EXPECT_EQ(Cell(16, 6), fx->GetFilter(2)->FormatQ());
  EXPECT_EQ(Cell(59, 6), fx->GetHighPass()->FormatFreq());
  // Row 60 stays empty for the effect channel, though its high-pass rows above are filled.
  EXPECT_EQ(Cell(60, 6), "");
  EXPECT_EQ(Cell(91, 6), fx->FormatB4());
  const CKTV_OutData* out0 = data.GetOutput(0);
  EXPECT_EQ(Cell(30, 7), out0->GetBand(5)->FormatType());
  EXPECT_EQ(Cell(66, 7), out0->PolarityText());
  EXPECT_EQ(Cell(78, 7), out0->LimiterReleaseText());
  EXPECT_EQ(Cell(62, 7), "");  // only output 5 reports its low-pass
  EXPECT_EQ(Cell(18, 9), "");  // outputs 2..7 stop after band 2
  for (int output = 3; output < 8; ++output) {
    const CKTV_OutData* out = data.GetOutput(output);
    EXPECT_EQ(Cell(0, 7 + output), out->GetBand(0)->FormatType()) << output;
    EXPECT_EQ(Cell(67, 7 + output), out->DelayText()) << output;
    EXPECT_EQ(Cell(78, 7 + output), out->LimiterReleaseText()) << output;
  }
  EXPECT_EQ(Cell(62, 12), data.GetOutput(5)->GetLowPass()->FormatXoverType());
}

TEST_F(DataViewDlgTest, BandRowsFollowTheBandType) {
  // A shelf band (type other than 0) shows its slope instead of bandwidth and Q.
  CFilter* band = data.GetMic(0)->GetBand(1);
  // Band 1 of the mic is forced to a non-zero type. Its rows start at 6, so row 9 shows the shelf
  // slope in the bandwidth row and row 10, the Q row, stays empty.
  band->SetType(band->GetType() == 0 ? 1 : band->GetType());
  Open(true);
  EXPECT_EQ(Cell(9, 1), band->FormatShelfSlope());
  EXPECT_EQ(Cell(10, 1), "");
  const CFilter* peak = data.GetMic(0)->GetBand(0);
  // Band 0 keeps whatever type the data has; only a peak band, type 0, is checked for bandwidth
  // and Q.
  if (peak->GetType() == 0) {
    EXPECT_EQ(Cell(3, 1), peak->FormatBandwidth());
    EXPECT_EQ(Cell(4, 1), peak->FormatQ());
  }
}

TEST_F(DataViewDlgTest, PrintAsksForAPrinterOnlyWhenTheReportHasRows) {
  int asked = 0;
  // The hook counts how often a printer is asked for and then cancels, so no printing happens.
  AfxSetPrintDialogHook([&asked](CPrintDialog&) {
    ++asked;
    return static_cast<INT_PTR>(IDCANCEL);
  });
  Open(false);
  GuiTest::Click(&dlg, IDC_DATAVIEW_PRINT);
  EXPECT_EQ(asked, 0);
  dlg.DestroyWindow();
  TestDataViewDlg filled;
  filled.m_pData = &data;
  ASSERT_TRUE(filled.Create(IDD_DATA_VIEW, nullptr));
  filled.ShowWindow(SW_SHOW);
  GuiTest::Click(&filled, IDC_DATAVIEW_PRINT);
  EXPECT_EQ(asked, 1);
  filled.DestroyWindow();
  AfxSetPrintDialogHook(nullptr);
}

TEST_F(DataViewDlgTest, ColumnDividersCannotBeDragged) {
  Open(true);
  // Both the ANSI and wide begin-track codes are handled and answer 1, which stops the header
  // divider from being dragged.
  for (UINT code : {HDN_BEGINTRACKA, HDN_BEGINTRACKW}) {
    NMHDR nm{};
    nm.code = code;
    LRESULT result = 0;
    EXPECT_TRUE(dlg.OnNotify(0, reinterpret_cast<LPARAM>(&nm), &result));
    EXPECT_EQ(result, 1);
  }
}

TEST(DataViewExcelDriver, FirstDriverNamingExcelIsTaken) {
  struct Case {
    std::string list;
    const char* expected;
  };
  // The names are NUL-separated. The match is case-sensitive, so "excel" is not taken. An empty
  // first entry ends the list, so names after it are ignored. A list with no ending NUL is still
  // searched only within its given size.
  const Case cases[] = {
      {std::string("A\0Microsoft Excel Driver\0Excel 2\0\0", 34), "Microsoft Excel Driver"},
      {std::string("SQLite\0excel lower\0\0", 20), ""},
      {std::string("\0Excel after the end\0\0", 22), ""},
      {std::string("Excel", 5), "Excel"},  // a list cut off without its ending stays within the buffer
  };
  for (const Case& c : cases) EXPECT_EQ(CDataViewDlg::FindExcelDriver(c.list.data(), c.list.size()), c.expected);
}

TEST_F(DataViewDlgTest, ExportWritesTheTableAndRowsThroughTheDriver) {
  Open(false);
  auto& list = dlg.m_listReport;
  list.InsertColumn(0, "Args");
  list.InsertColumn(1, "CH1");
  list.InsertItem(0, "EQ1 Type");
  list.SetItemText(0, 1, "it's");
  list.InsertItem(1, "EQ1 Gain");
  // A stale file is written at the target, so the test can tell whether the export replaced it.
  const std::string file = dir.filePath("out/KX304.xls").toStdString();
  std::filesystem::create_directories(dir.filePath("out").toStdString());
  std::ofstream(file) << "old";
  chosen = file;
  dlg.OnExportExcel();
  // The workbook is built under a ".part" name beside the target and is renamed over it at the
  // end, so the part file must be gone afterwards.
  const std::string part = dir.filePath("out/KX304.part.xls").toStdString();
  // The table is named after the file stem. A single quote inside a value is doubled, and an empty
  // cell is written as ''.
  const std::vector<std::string> expected = {
      "OPEN DRIVER={Microsoft Excel Driver (*.xls)};DSN='';FIRSTROWHASNAMES=1;READONLY=FALSE;CREATE_DB=\"" + part +
          "\";DBQ=" + part + " [quiet]",
      "CREATE TABLE KX304 (  Args TEXT,  CH1 TEXT ) ",
      "INSERT INTO KX304 ( Args ,  CH1 ) VALUES( 'EQ1 Type' ,  'it''s' )",
      "INSERT INTO KX304 ( Args ,  CH1 ) VALUES( 'EQ1 Gain' ,  '' )",
      "CLOSE",
  };
  EXPECT_EQ(dlg.log, expected);
  EXPECT_EQ(FileText(file), expected[1] + "\n" + expected[2] + "\n" + expected[3] + "\n") << "the whole workbook replaced the old";
  EXPECT_FALSE(std::filesystem::exists(part));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].open);
  EXPECT_EQ(requests[0].filter, "Excel(*.xls)|*.xls||");
  EXPECT_EQ(requests[0].title, "Load");
  // The save dialog suggests KX304 in a MusicFile folder and is titled "Load".
  EXPECT_TRUE(std::string(requests[0].fileName).ends_with("/MusicFile/KX304"));

  // A second export starts at the same name; an error of a statement is shown, not thrown, and the
  // half-written workbook never replaces the file the first export wrote.
  const std::string first = FileText(file);
  dlg.log.clear();
  // failAt = 2 makes the first INSERT throw, once OPEN and CREATE are logged.
  dlg.failAt = 2;
  // The answerer clicks OK on one message box and records its text, so the thrown text can be
  // checked.
  CMessageBoxAnswerer answers({IDOK});
  dlg.OnExportExcel();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].fileName, requests[0].fileName);
  ASSERT_EQ(answers.Requests().size(), 1u);
  EXPECT_EQ(answers.Requests()[0].text, "table exists");
  // The file keeps the first export's content, so the half-written part was dropped and not
  // renamed over it.
  EXPECT_EQ(FileText(file), first);
  EXPECT_FALSE(std::filesystem::exists(part));
}

TEST(DataViewExcelName, ANameWithoutTheExcelExtensionGetsIt) {
  // A ".xls" ending is matched without regard to case. A dot in a folder name does not count as an
  // extension, and another extension gets ".xls" appended after it.
  const std::pair<const char*, const char*> cases[] = {
      {"/tmp/KX304", "/tmp/KX304.xls"},
      {"/tmp/KX304.xls", "/tmp/KX304.xls"},
      {"/tmp/Report.XLS", "/tmp/Report.XLS"},
      {"/tmp/a.b/report", "/tmp/a.b/report.xls"},
      {"/tmp/report.txt", "/tmp/report.txt.xls"},
  };
  for (const auto& [chosen, expected] : cases) EXPECT_EQ(CDataViewDlg::WithExcelExtension(chosen), expected) << chosen;
}

TEST_F(DataViewDlgTest, ExportToANameWithoutExtensionWritesTheExcelFile) {
  Open(false);
  dlg.m_listReport.InsertColumn(0, "Args");
  dlg.m_listReport.InsertItem(0, "EQ1 Type");
  // The chosen name has no extension, so the workbook must land at plain.xls and nothing at
  // "plain".
  chosen = dir.filePath("plain").toStdString();
  dlg.OnExportExcel();
  EXPECT_TRUE(std::filesystem::exists(dir.filePath("plain.xls").toStdString()));
  EXPECT_FALSE(std::filesystem::exists(chosen));
}

// A workbook that cannot take the chosen name is reported, not passed over as written.
TEST_F(DataViewDlgTest, ExportThatCannotReplaceTheFileSaysSo) {
  Open(false);
  dlg.m_listReport.InsertColumn(0, "Args");
  dlg.m_listReport.InsertItem(0, "x");
  chosen = dir.filePath("taken.xls").toStdString();
  // A non-empty folder occupies the chosen name, so the finished workbook cannot be renamed onto
  // it. The export must report this and leave both the folder and no part file behind.
  std::filesystem::create_directories(chosen + "/inside");
  CMessageBoxAnswerer answers({IDOK});
  dlg.OnExportExcel();
  ASSERT_EQ(answers.Requests().size(), 1u);
  EXPECT_EQ(answers.Requests()[0].text, "The file could not be written.");
  EXPECT_TRUE(std::filesystem::is_directory(chosen + "/inside"));
  EXPECT_FALSE(std::filesystem::exists(dir.filePath("taken.part.xls").toStdString()));
}

// A report column without a heading still names its table column, so the table statement stays whole.
TEST_F(DataViewDlgTest, ExportNamesAColumnWithoutHeadingByItsPosition) {
  Open(false);
  dlg.m_listReport.InsertColumn(0, "Args");
  dlg.m_listReport.InsertColumn(1, "");
  dlg.m_listReport.InsertItem(0, "x");
  // Statements are built from the list alone. The empty heading of column 1 becomes "CH1",
  // matching its position.
  const std::vector<CString> sql = CDataViewDlg::BuildExportStatements(dlg.m_listReport, "T");
  ASSERT_EQ(sql.size(), 2u);
  EXPECT_EQ(sql[0], "CREATE TABLE T (  Args TEXT,  CH1 TEXT ) ");
  EXPECT_EQ(sql[1], "INSERT INTO T ( Args ,  CH1 ) VALUES( 'x' ,  '' )");
}

TEST_F(DataViewDlgTest, ExportStopsEarlyWithoutDriverNameOrConnection) {
  Open(false);
  dlg.m_listReport.InsertColumn(0, "Args");
  dlg.m_listReport.InsertItem(0, "x");
  chosen = dir.filePath("a.xls").toStdString();
  struct Case {
    int workMode;
    bool driversOk;
    bool cancel;
    bool openOk;
    size_t dialogs;
    std::vector<std::string> log;
  };
  // Work mode 0 stops before any dialog, and a failed driver query stops before the dialog too. A
  // cancelled dialog stops before connecting, and a failed open is still followed by a close.
  const Case cases[] = {
      {0, true, false, true, 0, {}},
      {1, false, false, true, 0, {}},
      {2, true, true, true, 1, {}},
      {2, true, false, false, 1, {"OPEN", "CLOSE"}},
  };
  for (const Case& c : cases) {
    CMessageBoxAnswerer answers({IDOK});
    g_nWorkMode = c.workMode;
    dlg.driversOk = c.driversOk;
    dlg.openOk = c.openOk;
    // An empty chosen makes the file-dialog hook answer false, which is a cancel.
    chosen = c.cancel ? "" : dir.filePath("a.xls").toStdString();
    requests.clear();
    dlg.log.clear();
    dlg.OnExportExcel();
    EXPECT_EQ(requests.size(), c.dialogs);
    // Only a missing driver is news to the user; the other stops follow the user's own choice.
    const bool told = !c.driversOk;
    ASSERT_EQ(answers.Requests().size(), told ? 1u : 0u);
    if (told) {
      EXPECT_EQ(answers.Requests()[0].text, "No Excel ODBC driver is installed: the report cannot be exported.");
    }
    ASSERT_EQ(dlg.log.size(), c.log.size());
    // Only each entry's prefix is compared, since the OPEN line carries the full connect string.
    for (size_t i = 0; i < c.log.size(); ++i) EXPECT_EQ(dlg.log[i].substr(0, c.log[i].size()), c.log[i]);
  }
}

TEST(DataViewMakePath, CreatesEveryFolderOfThePath) {
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
  // With TRUE the last part is a file name: only a/b is created, and the call returns FALSE in
  // this case. With FALSE every part, d included, becomes a folder and the call returns TRUE.
  EXPECT_FALSE(CDataViewDlg::MakePath((base + "/a/b/file.xls").c_str(), TRUE));
  EXPECT_TRUE(std::filesystem::is_directory(base + "/a/b"));
  EXPECT_TRUE(CDataViewDlg::MakePath((base + "/c/d").c_str(), FALSE));
  EXPECT_TRUE(std::filesystem::is_directory(base + "/c/d"));
}

}  // namespace
