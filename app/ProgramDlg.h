// CProgramDlg: the grid manager of the processor's six stored presets, listing them by number and
// name; loads, stores under a new name or deletes the preset of a row, by the mode it was opened in or
// by the grid's edits, Delete key and right-click menu. User-interface thread only.
#pragma once

#include "grid/ComboGridCtrl.h"
#include "controls/DarkDialog.h"
#include "model/AppMessages.h"

class CAskingLink;
class CNarvelView;

class CProgramDlg : public CDarkDialog {
public:
  enum { MODE_LOAD = 0, MODE_SAVE_AS = 1, MODE_DELETE = 2 };
  CProgramDlg();
  ~CProgramDlg() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  INT_PTR DoModal() override;

  CNarvelView* m_pView = nullptr;
  CButton m_btnCancel;
  CButton m_btnAction;
  int m_nMode = MODE_LOAD;
  CComboGridCtrl m_grid;
  int m_nSel = 1;
  CString m_strName;
  CCellRef m_cellSaveAs;
  CCellRef m_cellLoad;
  CCellRef m_cellDelete;

  void RecallPreset();
  // Stores the live set under m_strName as stored preset m_nSel, over the link the name was asked on.
  void StorePreset(const CAskingLink& asking);
  void DeletePreset();

  // The row of stored preset `row` shows the name the program holds for it.
  void ShowStoredName(int row);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnGridDblClick(NMHDR* nmhdr, LRESULT* result);
  void OnGridEndEdit(NMHDR* nmhdr, LRESULT* result);
  void OnGridDeleteKey(NMHDR* nmhdr, LRESULT* result);
  LRESULT OnPresetSaveAs(WPARAM wParam, LPARAM lParam);
  LRESULT OnPresetLoad(WPARAM wParam, LPARAM lParam);
  LRESULT OnPresetDelete(WPARAM wParam, LPARAM lParam);
  void OnMenuLoad();
  void OnMenuSaveAs();
  void OnMenuDelete();
  void OnAction();
  DECLARE_MESSAGE_MAP()

private:
  void InitGrid();
  void FillGrid();
  void ApplyTexts();
  static bool IsPresetRow(const CCellRef& cell) { return cell.row >= 1 && cell.row <= 6; }
  void LoadOn(const CCellRef& cell);
  void SaveAsOn(const CCellRef& cell);
  void DeleteOn(const CCellRef& cell);
};
