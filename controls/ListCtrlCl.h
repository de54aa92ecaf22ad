// CListCtrlCl: an owner-drawn report list whose cells take colours per column, row and cell, with a
// text alignment per column and a settable row height, under a gradient header (CHeaderCtrlCl).
// Columns cannot be resized and the arrow and paging keys do not move through it.
// User-interface thread only.
#pragma once

#include "controls/HeaderCtrlCl.h"

#include <vector>

struct LIST_COLOR_ITEM {
  int nRow = 0;  // not used by the column lists
  int nColumn = 0;
  COLORREF color = 0;
};

class CListCtrlCl : public CListCtrl {
public:
  CListCtrlCl() = default;
  ~CListCtrlCl() override = default;

  int InsertAlignedColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL ClearColumnTitles();
  void SetHeaderBkColor(int r, int g, int b, int step);
  void SetHeaderHeight(float factor);
  void SetHeaderTextColor(COLORREF color);
  void SetColumnBackColor(int column, COLORREF color);
  // Only one cell has a background of its own at a time (likewise for the text colour).
  void SetOneCellBackColor(int column, int row, COLORREF color);
  void SetRowBackColor(int row, COLORREF color);
  void SetColumnTextColor(int column, COLORREF color);
  void SetOneCellTextColor(int column, int row, COLORREF color);
  void SetRowTextColor(int row, COLORREF color);
  BOOL SetDefaultTextColor(COLORREF color);
  // Row height in pixels (0 keeps the system's); the list asks for it again at once.
  void SetLineHeight(int height);

  // Look-ups of the painting: the first matching entry wins.
  bool GetColumnBackColor(int column, COLORREF& color) const;
  bool GetColumnTextColor(int column, COLORREF& color) const;
  bool GetCellBackColor(int column, int row, COLORREF& color) const;
  bool GetCellTextColor(int column, int row, COLORREF& color) const;

  CHeaderCtrlCl& GetColorHeader() { return m_header; }

  void PreSubclassWindow() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

protected:
  void OnKeyDown(UINT ch, UINT rep, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  using ColorList = std::vector<LIST_COLOR_ITEM>;
  static bool FindColumn(const ColorList& list, int column, COLORREF& color);
  static bool FindCell(const ColorList& list, int column, int row, COLORREF& color);
  void AddRow(ColorList& list, int row, COLORREF color);
  void DrawCell(CDC& dc, int row, int column, bool selected);

  CHeaderCtrlCl m_header;
  int m_nRowHeight = 0;
  ColorList m_colBack;
  ColorList m_cellBack;
  ColorList m_colText;
  ColorList m_cellText;
  COLORREF m_crDefaultText = RGB(0, 0, 0);
};
