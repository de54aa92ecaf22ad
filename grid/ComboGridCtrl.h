// CComboGridCtrl: a grid whose columns may carry lists of allowed texts; such a column is edited
// through a drop-down list and takes only its options as text. User-interface thread only.
#pragma once

#include "grid/GridCtrl.h"

#include <memory>
#include <vector>

// The record the combo grid's own item setter takes (the preset manager fills cells with it).
struct GV_ITEM : CELL_ITEM {};

class CComboGridCtrl : public CGridCtrl {
public:
  CComboGridCtrl() : CGridCtrl(0, 0, 0, 0) {}
  ~CComboGridCtrl() override;

  // FALSE for a fixed column; a column given options twice keeps its first list.
  BOOL SetColumnCombo(int column, const CStringArray& options);
  int FindColumnCombo(int column) const;
  BOOL SetItemOption(int row, int column, int index);
  void SetComboStyle(DWORD style) { m_nComboStyle = style; }

  BOOL SetItemText(int row, int column, LPCSTR text) override;
  using CGridCtrl::SetItem;
  // Refuses a text outside the column's options before storing any field.
  virtual BOOL SetItem(const GV_ITEM* item);
  void CreateInPlaceEditControl(CRect& rect, DWORD style, UINT id, int row, int column, LPCSTR text,
                                UINT firstChar) override;

private:
  struct ColumnCombo {
    int column;
    CStringArray* options;
  };
  // Whether a text may stand in the cell: any text outside option columns and fixed rows.
  bool AcceptsText(int row, int column, const CString& text) const;

  std::vector<ColumnCombo> m_arColumnCombos;
  DWORD m_nComboStyle = 2;
};

// Binds a dialog's custom control to the grid, as the preset manager names it.
inline void DDX_GridControl(CDataExchange* dx, int id, CGridCtrl& grid) { DDX_GridSubclass(dx, id, grid); }
