/*
 * Keeps a heap-allocated list of allowed texts for some non-fixed columns and checks it in the
 * overridden text setters. SetItemText and SetItem pass through AcceptsText before reaching the
 * base grid. SetItemOption picks a text by index and writes it straight through the base setter.
 * Editing a column that has a list opens a drop-down list of its options instead of the base edit
 * control.
 */
#include "grid/ComboGridCtrl.h"

#include "grid/InPlaceList.h"

CComboGridCtrl::~CComboGridCtrl() {
  // Each entry owns its list. This includes an unreachable second list given to the same column,
  // which is still freed here.
  for (ColumnCombo& combo : m_arColumnCombos) delete combo.options;
  m_arColumnCombos.clear();
}

BOOL CComboGridCtrl::SetColumnCombo(int column, const CStringArray& options) {
  if (column < GetFixedColumnCount()) return FALSE;
  m_arColumnCombos.push_back({column, new CStringArray(options)});
  return TRUE;
}

// Linear search that returns the first entry for the column, so a later duplicate is never found.
// Returns -1 when the column has no list.
int CComboGridCtrl::FindColumnCombo(int column) const {
  for (size_t i = 0; i < m_arColumnCombos.size(); ++i) {
    if (m_arColumnCombos[i].column == column) return static_cast<int>(i);
  }
  return -1;
}

BOOL CComboGridCtrl::SetItemOption(int row, int column, int index) {
  const int combo = FindColumnCombo(column);
  if (combo < 0) return FALSE;
  const CStringArray& options = *m_arColumnCombos[static_cast<size_t>(combo)].options;
  if (index < 0 || index >= options.GetSize()) return FALSE;
  // Uses the base setter directly: the text is one of the options, so the AcceptsText check would
  // only repeat.
  return CGridCtrl::SetItemText(row, column, options[index]);
}

bool CComboGridCtrl::AcceptsText(int row, int column, const CString& text) const {
  const int combo = FindColumnCombo(column);
  // Header rows and columns without a list take any text. Otherwise the text must equal one of the
  // options.
  if (combo < 0 || row < GetFixedRowCount()) return true;
  for (const CString& option : *m_arColumnCombos[static_cast<size_t>(combo)].options) {
    if (option == text) return true;
  }
  return false;
}

BOOL CComboGridCtrl::SetItemText(int row, int column, LPCSTR text) {
  // A null text is checked as an empty string, so in an option column it passes only if some
  // option is empty.
  if (!AcceptsText(row, column, text ? text : "")) return FALSE;
  return CGridCtrl::SetItemText(row, column, text);
}

BOOL CComboGridCtrl::SetItem(const GV_ITEM* item) {
  if (!item || !GetCell(item->nRow, item->nCol)) return FALSE;
  // The text is checked only when the mask says the text field will be written. The cell must
  // exist first.
  if ((item->nMask & CELL_MASK_TEXT) && !AcceptsText(item->nRow, item->nCol, item->strText)) return FALSE;
  return CGridCtrl::SetItem(item);
}

void CComboGridCtrl::CreateInPlaceEditControl(CRect& rect, DWORD style, UINT id, int row, int column, LPCSTR text,
                                              UINT firstChar) {
  const int combo = FindColumnCombo(column);
  if (combo < 0) {
    CGridCtrl::CreateInPlaceEditControl(rect, style, id, row, column, text, firstChar);
    return;
  }
  // Opens a drop-down list of the column's options. It takes m_nComboStyle rather than the style
  // passed in.
  new CInPlaceList(this, rect, m_nComboStyle, id, row, column, *m_arColumnCombos[static_cast<size_t>(combo)].options, text,
                   firstChar);
}
