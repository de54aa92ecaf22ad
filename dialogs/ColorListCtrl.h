// CColorListCtrl: a report list whose cells can each have their own text and background colour
// (the last rule added for a cell wins) and whose column widths the user cannot drag. It answers the
// list's custom-draw notice, which its parent reflects back to it, with each cell's colours.
// User-interface thread only.
#pragma once

#include "platform/gui/ListCtrl.h"

#include <vector>

// One colour rule for one cell.
struct ITEM_COLOR {
  int nRow = -1;
  int nColumn = -1;
  COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
  COLORREF crBack = GetSysColor(COLOR_WINDOW);
};

class CColorListCtrl : public CListCtrl {
public:
  void SetItemColor(int row, int column, COLORREF text, COLORREF back);
  void SetRowColor(int row, COLORREF text, COLORREF back);
  void ClearColors();
  BOOL DeleteAllItems();
  BOOL DeleteItem(int row);
  const std::vector<ITEM_COLOR>& GetColors() const { return m_colors; }

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnCustomDraw(NMHDR* nm, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  std::vector<ITEM_COLOR> m_colors;
};
