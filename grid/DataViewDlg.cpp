/*
 * Builds the parameter report as a list of 92 rows and 15 columns. Column 0 holds the row labels
 * and each later column one channel's values. Rows 0–53 are nine six-row band blocks; rows 55–91
 * hold crossovers, gain, polarity, delay, mute, level, limiter and effect values. Each Fill method
 * writes only the rows its channel has, so other cells stay blank. OnInitDialog picks labels and
 * headings for the current language first, then fills the report once when a parameter set was
 * given.
 */
#include "grid/DataViewDlg.h"

#include "grid/ListCtrlPrint.h"
#include "model/Effect_Data.h"
#include "model/Filter.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"
#include "res/ResourceReport.h"

// The print and export buttons and the close command go to their handlers.
BEGIN_MESSAGE_MAP(CDataViewDlg, CDialog)
ON_BN_CLICKED(IDC_DATAVIEW_PRINT, &CDataViewDlg::OnPrint)
ON_BN_CLICKED(IDC_DATAVIEW_EXPORT, &CDataViewDlg::OnExportExcel)
ON_COMMAND(ID_DATAVIEW_CLOSE, &CDataViewDlg::OnClose)
END_MESSAGE_MAP()

namespace {

// The rows the values fill: nine band blocks of six rows, then the rows below them, each with its
// label in both languages. A row the values never fill keeps an empty label.
constexpr int kBandBlocks = 9;
// Five labelled rows and one blank gap per block. Block b covers rows 6b to 6b+5, e.g. block 3 is
// rows 18–23.
constexpr int kBandRows = 6;

struct RowLabel {
  int row;
  const char* en;
  const char* zh;
};

// The row numbers match the rows the Fill methods write. Rows 55 and 56 are written for output 5
// but have no label here.
constexpr RowLabel kTailLabels[] = {
    {58, "HPF_Type", "低切类型"}, {59, "HPF_Freq", "低切频率"}, {60, "HPF_Oct", "低切斜率"},
    {62, "LPF_Type", "高切类型"}, {63, "LPF_Freq", "高切频率"}, {64, "LPF_Oct", "高切斜率"},
    {66, "POL", "相  位"},        {67, "Delay", "延  时"},      {68, "Gain", "增益"},
    {70, "IN L", "输入左"},       {71, "IN R", "输入右"},       {72, "IN 5", "输入5"},
    {73, "Mute", "静  音"},       {74, "Level", "电平"},        {76, "Threshold", "限幅电平"},
    {77, "Attach", "响应时间"},   {78, "Release", "释放时间"},  {79, "NoiseGate", "噪声门"},
    {82, "FX A5", "效果A5"},      {83, "FX A2", "效果A2"},      {84, "FX A1", "效果A1"},
    {85, "FX A3", "效果A3"},      {86, "FX A4", "效果A4"},      {88, "FX B3", "效果B3"},
    {89, "FX B2", "效果B2"},      {90, "FX B6", "效果B6"},      {91, "FX B4", "效果B4"},
};

// One heading per channel, in the order the values are written.
constexpr const char* kChannelHeadings[CDataViewDlg::kColumns - 1] = {
    "MIC", "IN1", "IN2", "IN3", "IN4", "Effect", "CH1", "CH2", "CH3", "CH4", "CH5", "CH6", "CH7", "CH8"};

using Labels = std::array<CString, CDataViewDlg::kRows>;

// Each band block: type, gain, frequency, bandwidth (or shelf slope), Q and a gap.
void RowLabels(Labels& labels, bool chinese) {
  // Clearing first leaves gap rows and rows without a label blank when the language changes.
  labels.fill(CString());
  const char* const en[] = {" Type", " Gain", " Freq", " BW/Slope", " Q"};
  const char* const zh[] = {"类型", "增益", "频率", "宽度/斜率", "Q值"};
  for (int b = 0; b < kBandBlocks; ++b) {
    // E.g. b = 2 in English gives "EQ3", and row 13 becomes "EQ3 Gain".
    const CString eq = CString(chinese ? "均衡" : "EQ") + CString(std::to_string(b + 1).c_str());
    for (int k = 0; k < kBandRows - 1; ++k)
      labels[static_cast<size_t>(kBandRows * b + k)] = eq + (chinese ? zh[k] : en[k]);
  }
  for (const RowLabel& label : kTailLabels) labels[static_cast<size_t>(label.row)] = chinese ? label.zh : label.en;
}

}  // namespace

CDataViewDlg::CDataViewDlg(CWnd* parent) : CDialog(IDD_DATA_VIEW, parent) {}

void CDataViewDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_DATAVIEW_EXPORT, m_btnExport);
  DDX_Control(dx, IDC_DATAVIEW_PRINT, m_btnPrint);
  DDX_Control(dx, IDC_DATAVIEW_LIST, m_listReport);
}

void CDataViewDlg::AssignLanguageTexts() {
  // Any nonzero language value selects Chinese.
  const bool chinese = g_nLanguage != 0;
  m_strPrintText = chinese ? "打印" : "Print";
  m_strExportText = chinese ? "导出Excel" : "Export Excel";
  RowLabels(m_strLangRowLabel, chinese);
  m_strColHeading[0] = chinese ? "参数" : "Args";
  // Every column is named: a table column without a name cannot be exported.
  for (size_t i = 1; i < m_strColHeading.size(); ++i) m_strColHeading[i] = kChannelHeadings[i - 1];
  SetWindowText(chinese ? "参数值显示" : "Report");
}

BOOL CDataViewDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  AssignLanguageTexts();
  m_btnPrint.SetWindowText(m_strPrintText);
  m_btnExport.SetWindowText(m_strExportText);
  m_listReport.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_listReport.SetBkColor(RGB(247, 247, 255));
  m_listReport.SetTextColor(RGB(0, 0, 255));
  m_listReport.SetTextBkColor(RGB(247, 247, 255));
  // FillReport reads m_strRowLabel, so the labels must be copied before it runs.
  m_strRowLabel = m_strLangRowLabel;
  // A report without values serves nobody: fill it whenever the opener gave a parameter set.
  if (m_pData) FillReport();
  return TRUE;
}

// Column dividers cannot be dragged: the header's start of a drag is refused.
BOOL CDataViewDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The header may send either the ANSI or the wide form of the notification, so both are caught.
  const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
  if (nm && (nm->code == HDN_BEGINTRACKA || nm->code == HDN_BEGINTRACKW)) {
    *result = 1;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDataViewDlg::OnClose() { EndDialog(IDOK); }

void CDataViewDlg::OnPrint() {
  CListCtrlPrint job;
  // The header and footer are fixed English texts. The page format takes the page number and the
  // page count.
  job.m_strHeader = "This is the report of the file\r\nMultiline!\r\n";
  job.m_strFooter = "Just a huar for the footers\r\neventually multiline too ..";
  job.m_strPageFormat = "Page %d of %d";
  job.m_pList = &m_listReport;
  job.Run();
}

void CDataViewDlg::FillColumns() {
  for (int c = 0; c < kColumns; ++c) {
    // Column 0 is 110 wide, columns 1 and 2 are 90, the rest are 80.
    const int width = c == 0 ? 110 : (c <= 2 ? 90 : 80);
    m_listReport.InsertColumn(c, m_strColHeading[static_cast<size_t>(c)], LVCFMT_CENTER, width);
  }
}

void CDataViewDlg::FillReport() {
  // Without data there is nothing to show. If columns already exist the report was built, and a
  // second call would duplicate every column and row.
  if (!m_pData || m_listReport.ColumnCount() != 0) return;
  FillColumns();
  // Rows are inserted with their labels first, so the Fill methods can set the cells of later
  // columns.
  for (int i = 0; i < kRows; ++i) m_listReport.InsertItem(i, m_strRowLabel[static_cast<size_t>(i)]);
  // The column order follows kChannelHeadings: microphone 1, inputs 2–5, effect 6, outputs from 7.
  FillMic(1);
  for (int k = 0; k < 4; ++k) FillInput(2 + k, k);
  FillEffect(6);
  for (int k = 0; k < OUTPUT_CHANNELS; ++k) FillOutput(7 + k, k);
}

void CDataViewDlg::WriteCell(int row, int column, const CString& text) {
  m_listReport.SetItemText(row, column, text);
}

// Six rows from 6b: type, gain, frequency, then bandwidth and Q for a peaking band (or when asked),
// else the shelf slope.
void CDataViewDlg::WriteBand(int column, int firstRow, const CFilter* band, bool peakingRows) {
  // A missing band leaves its six rows blank.
  if (!band) return;
  WriteCell(firstRow, column, band->FormatType());
  WriteCell(firstRow + 1, column, band->FormatGain());
  WriteCell(firstRow + 2, column, band->FormatFreq());
  // With type 0 or peakingRows, bandwidth and Q fill rows +3 and +4. Otherwise row +3 holds the
  // shelf slope and row +4 stays blank. E.g. firstRow 12 writes rows 15 and 16.
  if (peakingRows || band->GetType() == 0) {
    WriteCell(firstRow + 3, column, band->FormatBandwidth());
    WriteCell(firstRow + 4, column, band->FormatQ());
  } else {
    WriteCell(firstRow + 3, column, band->FormatShelfSlope());
  }
}

void CDataViewDlg::WriteCrossover(int column, int firstRow, const CFilter* filter) {
  // Type, frequency and slope go in three rows in a row: 58–60 for the high-pass, 62–64 for the
  // low-pass.
  if (!filter) return;
  WriteCell(firstRow, column, filter->FormatXoverType());
  WriteCell(firstRow + 1, column, filter->FormatFreq());
  WriteCell(firstRow + 2, column, filter->FormatXoverSlope());
}

void CDataViewDlg::FillMic(int column) {
  const CMIC_InData* mic = m_pData->GetMic(0);
  if (!mic) return;
  // The microphone fills all nine blocks, rows 0–53.
  for (int b = 0; b < kBandBlocks; ++b) WriteBand(column, kBandRows * b, mic->GetBand(b), false);
  WriteCrossover(column, 58, mic->GetHighPass());
  WriteCrossover(column, 62, mic->GetLowPass());
  WriteCell(68, column, mic->GainText());
  WriteCell(73, column, mic->OnOffText());
  WriteCell(74, column, mic->LevelText());
  WriteCell(79, column, mic->ThresholdText());
}

void CDataViewDlg::FillInput(int column, int input) {
  const CMusic_InData* in = m_pData->GetInput(input);
  if (!in) return;
  // Inputs have seven blocks, rows 0–41; rows 42–53 stay blank.
  for (int b = 0; b < 7; ++b) WriteBand(column, kBandRows * b, in->GetBand(b), false);
  WriteCell(68, column, in->GainText());
  WriteCell(73, column, in->OnOffText());
  WriteCell(79, column, in->ThresholdText());
}

void CDataViewDlg::FillEffect(int column) {
  const CEffect_Data* fx = m_pData->GetEffect();
  // Effect bands always show bandwidth and Q, whatever their type.
  for (int b = 0; b < 3; ++b) WriteBand(column, kBandRows * b, fx->GetFilter(b), true);
  // Effect crossovers show only type and frequency; the slope rows 60 and 64 stay blank.
  if (const CFilter* hp = fx->GetHighPass()) {
    WriteCell(58, column, hp->FormatXoverType());
    WriteCell(59, column, hp->FormatFreq());
  }
  if (const CFilter* lp = fx->GetLowPass()) {
    WriteCell(62, column, lp->FormatXoverType());
    WriteCell(63, column, lp->FormatFreq());
  }
  // B5 shares the gain row 68; the other effect values fill rows 82–91.
  const std::pair<int, CString> rows[] = {
      {68, fx->FormatB5()}, {82, fx->FormatA5()}, {83, fx->FormatA2()}, {84, fx->FormatA1()},
      {85, fx->FormatA3()}, {86, fx->FormatA4()}, {88, fx->FormatB3()}, {89, fx->FormatB2()},
      {90, fx->FormatB6()}, {91, fx->FormatB4()},
  };
  for (const auto& [row, text] : rows) WriteCell(row, column, text);
}

void CDataViewDlg::FillOutput(int column, int output) {
  const CKTV_OutData* out = m_pData->GetOutput(output);
  if (!out) return;
  // Outputs 0 and 1 have six blocks (rows 0–35); every later output has three (rows 0–17).
  const int bands = output < 2 ? 6 : 3;
  for (int b = 0; b < bands; ++b) WriteBand(column, kBandRows * b, out->GetBand(b), false);
  WriteCrossover(column, 58, out->GetHighPass());
  // Only output index 5 writes rows 55, 56 and the low-pass rows 62–64.
  if (output == 5) {
    WriteCell(55, column, out->EmptyTextA());
    WriteCell(56, column, out->EmptyTextB());
    WriteCrossover(column, 62, out->GetLowPass());
  }
  // Rows 74 and 79 are not in this table, so they stay blank for outputs.
  const std::pair<int, CString> rows[] = {
      {66, out->PolarityText()},         {67, out->DelayText()},           {68, out->GainText()},
      {70, out->InLevelLText()},         {71, out->InLevelRText()},        {72, out->InLevel5Text()},
      {73, out->OnOffText()},            {76, out->LimiterThresholdText()}, {77, out->LimiterAttackText()},
      {78, out->LimiterReleaseText()},
  };
  for (const auto& [row, text] : rows) WriteCell(row, column, text);
}
