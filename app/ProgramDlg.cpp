/*
 * Lists stored presets 1 to 6 in a two-column grid below a header row, and runs load, store-as or
 * delete on the row that a gesture names. Each gesture first records its cell in the member for
 * that action. Double-clicks and ended edits post a message, so the action runs only after the
 * grid's notice has returned; menu commands and the action button run it at once. LoadOn, SaveAsOn
 * and DeleteOn accept rows 1..6 only, set m_nSel, then hand over to RecallPreset, StorePreset or
 * DeletePreset, which work through the view and the shared stored-preset steps.
 */
#include "app/ProgramDlg.h"

#include "app/DisplayDlg.h"
#include "app/NarvelView.h"
#include "app/SaveDlg.h"
#include "app/StoredPresetOps.h"
#include "controls/MsgBox.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/ListCtrl.h"
#include "res/ResourceGrid.h"
#include "res/ResourcePresets.h"
#include "res/SharedDrawing.h"
#include "res/SkinLook.h"

namespace {

// Row 0 is the fixed header and rows 1..6 are stored presets 1..6, the range IsPresetRow accepts.
constexpr int kRows = 7;
constexpr int kNameColumnWidth = 262;
constexpr UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

CCellRef CellOf(const NMHDR* nmhdr) {
  // The cast is sound only for notices whose sender fills an NM_GRIDVIEW, as the grid's
  // double-click, end-edit and delete notices mapped above do.
  const auto* notice = reinterpret_cast<const NM_GRIDVIEW*>(nmhdr);
  return CCellRef(notice->iRow, notice->iColumn);
}

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CProgramDlg, CDarkDialog)
  ON_NOTIFY(NM_DBLCLK, IDC_PROGRAM_GRID, &CProgramDlg::OnGridDblClick)
  ON_NOTIFY(LVN_ENDLABELEDIT, IDC_PROGRAM_GRID, &CProgramDlg::OnGridEndEdit)
  ON_NOTIFY(LVN_DELETEITEM, IDC_PROGRAM_GRID, &CProgramDlg::OnGridDeleteKey)
  ON_MESSAGE(WM_PRESET_SAVEAS, &CProgramDlg::OnPresetSaveAs)
  ON_MESSAGE(WM_PRESET_LOAD, &CProgramDlg::OnPresetLoad)
  ON_MESSAGE(WM_PRESET_DELETE, &CProgramDlg::OnPresetDelete)
  ON_COMMAND(ID_GRID_LOAD_PRESET, &CProgramDlg::OnMenuLoad)
  ON_COMMAND(ID_GRID_SAVEAS_PRESET, &CProgramDlg::OnMenuSaveAs)
  ON_COMMAND(ID_GRID_DELETE_PRESET, &CProgramDlg::OnMenuDelete)
  ON_BN_CLICKED(IDC_PROGRAM_ACTION, &CProgramDlg::OnAction)
END_MESSAGE_MAP()
// clang-format on

CProgramDlg::CProgramDlg() : CDarkDialog(IDD_PROGRAM, nullptr) {}

CProgramDlg::~CProgramDlg() = default;

// The transfer popup centres on the manager only while it is open.
INT_PTR CProgramDlg::DoModal() {
  const INT_PTR result = CDialog::DoModal();
  // OnInitDialog sets g_pProgramDlg; clearing it once the modal loop ends leaves nothing pointing
  // at the closed dialog.
  g_pProgramDlg = nullptr;
  return result;
}

void CProgramDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDC_PROGRAM_ACTION, m_btnAction);
  DDX_GridControl(dx, IDC_PROGRAM_GRID, m_grid);
}

BOOL CProgramDlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  // Preset 1 starts as the selection, matching the row InitGrid selects.
  m_nSel = 1;
  InitGrid();
  FillGrid();
  g_pProgramDlg = this;
  return TRUE;
}

void CProgramDlg::InitGrid() {
  m_grid.SetRowCount(kRows);
  m_grid.SetFixedRowCount(1);
  m_grid.SetColumnCount(2);
  m_grid.SetFixedColumnCount(1);
  m_grid.SetColumnWidth(1, kNameColumnWidth);
  m_grid.AllowCellDrag(FALSE);
  m_grid.SetRowSelectMode(TRUE);
  m_grid.SetFocusMarking(FALSE);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < 2; ++column) m_grid.SetItemFormat(row, column, kCellFormat);
  m_grid.SetItemText(0, 0, "No.");
  m_grid.SetItemText(0, 1, "Name");
  // Selects row 1 across both columns, as row-select mode shows whole rows.
  m_grid.SetSelectedRange(1, 0, 1, 1);
  m_grid.EnsureVisible(1, 0);
  m_grid.SetLineColour(RGB(0x33, 0x99, 0xFF));
  m_grid.SetFont(&g_fontArial16);
  // The cells keep their colours; the empty area below the rows takes the dark field colour.
  m_grid.SetGridBackColour(RefFromColor(SkinLook::PanelBottom()));
}

// Fills rows 1..6 with number and stored name; ApplyTexts then replaces InitGrid's English header
// texts with those of the current language.
void CProgramDlg::FillGrid() {
  for (int n = 1; n < kRows; ++n) {
    m_grid.SetItemText(n, 1, StoredPresetNameText(n));
    CString number;
    number.Format("%d", n);
    m_grid.SetItemText(n, 0, number);
  }
  // The action button works on the focus cell, so it acts on preset 1 until the user moves the
  // focus.
  m_grid.SetFocusCell(1, 1);
  ApplyTexts();
  m_grid.Invalidate();
}

void CProgramDlg::ApplyTexts() {
  m_grid.SetFocusMarking(FALSE);
  static const char* const kCaption[3][2] = {{"加载 机器预置场景", "Load Machine Preset"},
                                             {"另存为 机器预置场景", "Save As Machine Preset"},
                                             {"删除 机器预置场景", "Delete Machine Preset"}};
  static const char* const kAction[3][2] = {{"加载", "Load"}, {"保存", "Save"}, {"删除", "Delete"}};
  // An out-of-range mode shows the Load texts; with m_nMode 5, for example, the caption says Load,
  // yet OnAction matches no branch and does nothing.
  const int mode = m_nMode >= MODE_LOAD && m_nMode <= MODE_DELETE ? m_nMode : MODE_LOAD;
  // Index 0 is Chinese, chosen when g_nLanguage is non-zero; otherwise index 1, English.
  const int lang = g_nLanguage ? 0 : 1;
  SetWindowText(kCaption[mode][lang]);
  m_btnAction.SetWindowText(kAction[mode][lang]);
  m_grid.SetItemText(0, 0, g_nLanguage ? "序号" : "No.");
  m_grid.SetItemText(0, 1, g_nLanguage ? "场景名" : "Preset");
  m_btnCancel.SetWindowText(g_nLanguage ? "退出" : "Quit");
}

// Key-downs skip the dialog's own navigation; Enter and Escape only take the focus to the dialog.
BOOL CProgramDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) SetFocus();
  return FALSE;
}

void CProgramDlg::OnGridDblClick(NMHDR* nmhdr, LRESULT*) {
  const CCellRef cell = CellOf(nmhdr);
  // The dialog's mode picks the action; posting lets the grid's notice finish before any question
  // or name entry opens.
  if (m_nMode == MODE_LOAD) {
    m_cellLoad = cell;
    PostMessage(WM_PRESET_LOAD, 0, 0);
  } else if (m_nMode == MODE_SAVE_AS) {
    m_cellSaveAs = cell;
    PostMessage(WM_PRESET_SAVEAS, 0, 0);
  } else if (m_nMode == MODE_DELETE) {
    m_cellDelete = cell;
    PostMessage(WM_PRESET_DELETE, 0, 0);
  }
}

void CProgramDlg::OnGridEndEdit(NMHDR* nmhdr, LRESULT*) {
  // An ended edit always leads to store-as, whatever the mode. The typed text is not taken: the
  // name comes from the entry that SaveAsOn opens, and OnPresetSaveAs then shows the row's stored
  // name again.
  m_cellSaveAs = CellOf(nmhdr);
  PostMessage(WM_PRESET_SAVEAS, 0, 0);
}

void CProgramDlg::OnGridDeleteKey(NMHDR* nmhdr, LRESULT*) {
  // Runs at once rather than posted; afterwards the row shows whatever name the program then
  // holds, the old one when the user declined.
  m_cellDelete = CellOf(nmhdr);
  if (!IsPresetRow(m_cellDelete)) return;
  m_nSel = m_cellDelete.row;
  DeletePreset();
  ShowStoredName(m_nSel);
}

// The grid's edits and Delete key change a cell before the action runs; a refused or declined action
// leaves the stored name, which the row shows again.
void CProgramDlg::ShowStoredName(int row) {
  m_grid.SetItemText(row, 1, StoredPresetNameText(row));
  m_grid.Invalidate();
}

LRESULT CProgramDlg::OnPresetSaveAs(WPARAM, LPARAM) {
  SaveAsOn(m_cellSaveAs);
  // Shown for a store that succeeded as well as for a cancelled or refused one, so the row never
  // keeps the grid's edited text.
  if (IsPresetRow(m_cellSaveAs)) ShowStoredName(m_cellSaveAs.row);
  return 0;
}

LRESULT CProgramDlg::OnPresetLoad(WPARAM, LPARAM) {
  LoadOn(m_cellLoad);
  return 0;
}

LRESULT CProgramDlg::OnPresetDelete(WPARAM, LPARAM) {
  DeleteOn(m_cellDelete);
  return 0;
}

// Menu commands use the right-clicked cell whatever the dialog's mode.
void CProgramDlg::OnMenuLoad() { LoadOn(m_cellLoad = m_grid.GetRightClickedCell()); }
void CProgramDlg::OnMenuSaveAs() { SaveAsOn(m_cellSaveAs = m_grid.GetRightClickedCell()); }
void CProgramDlg::OnMenuDelete() { DeleteOn(m_cellDelete = m_grid.GetRightClickedCell()); }

void CProgramDlg::OnAction() {
  // The action button acts on the focus cell, by the dialog's mode.
  const CCellRef focus = m_grid.GetFocusCell();
  if (m_nMode == MODE_LOAD) LoadOn(m_cellLoad = focus);
  else if (m_nMode == MODE_SAVE_AS) SaveAsOn(m_cellSaveAs = focus);
  else if (m_nMode == MODE_DELETE) DeleteOn(m_cellDelete = focus);
}

void CProgramDlg::LoadOn(const CCellRef& cell) {
  if (!IsPresetRow(cell)) return;
  m_nSel = cell.row;
  RecallPreset();
}

void CProgramDlg::SaveAsOn(const CCellRef& cell) {
  // The view is needed for its link as well as for the store itself.
  if (!IsPresetRow(cell) || !m_pView) return;
  // The name entry keeps the message loop turning: the store goes only over the link it was opened on.
  const CAskingLink asking(m_pView->Link());
  CSaveDlg entry(this);
  entry.m_nPreset = cell.row;
  // A cancelled entry leaves m_strName and m_nSel as they were.
  if (entry.DoModal() != IDOK) return;
  m_strName = entry.m_strName;
  m_nSel = cell.row;
  StorePreset(asking);
}

void CProgramDlg::DeleteOn(const CCellRef& cell) {
  if (!IsPresetRow(cell)) return;
  m_nSel = cell.row;
  DeletePreset();
}

void CProgramDlg::RecallPreset() {
  // Without live sending or a view, a load does nothing and says nothing.
  if (g_bSendLive && m_pView) RecallStoredPreset(*m_pView, m_nSel);
}

void CProgramDlg::StorePreset(const CAskingLink& asking) {
  if (m_strName.IsEmpty()) {
    LanguageBox("机器预置场景名不能为空!", "The machine preset name can not be empty!", BoxKind::Prompt);
    return;
  }
  // Without a link the name would sit in the stored-preset table although the processor never took it.
  BYTE field[PRESET_NAME_SIZE] = {};
  // Name checks come first, so a bad name gets its own message before any link check. CheckAnswer
  // passes when no link was open at the asking, and CheckStoredPresetLink then refuses that case.
  if (!MakeStoredPresetName(m_strName, m_nSel, field) || !asking.CheckAnswer() || !CheckStoredPresetLink()) return;
  m_pView->StoreLiveSetAs(m_nSel, field);
}

void CProgramDlg::DeletePreset() {
  // A No, or a failed check inside the question, leaves both the grid and the stored preset
  // untouched.
  if (!m_pView || !AskDeleteStoredPreset(m_pView->Link(), m_nSel)) return;
  m_strName.Empty();
  // Every caller sets m_nSel from m_cellDelete.row, so this clears the row of the preset being
  // deleted.
  m_grid.SetItemText(m_cellDelete.row, 1, "");
  ClearStoredPreset(*m_pView, m_nSel);
  m_grid.Invalidate();
}
