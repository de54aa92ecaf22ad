// CColorListCtrl: a report list whose cells can each have their own text and background colour
// (the last rule added for a cell wins) and whose column widths the user cannot drag. It paints its
// rows itself and asks the colours of each cell through the list's custom-draw notice, which its
// parent reflects back to it. User-interface thread only.
#pragma once

#include "platform/gui/ListCtrl.h"

#include <vector>

// The list's custom-draw notice and its stages and answers.
inline constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);
inline constexpr DWORD CDDS_PREPAINT = 0x1;
inline constexpr DWORD CDDS_ITEM = 0x10000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_SUBITEM = 0x20000;
inline constexpr LRESULT CDRF_DODEFAULT = 0x0;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;

struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage = 0;
  CDC* hdc = nullptr;
  RECT rc{};
  UINT_PTR dwItemSpec = 0;
  UINT uItemState = 0;
  LPARAM lItemlParam = 0;
};

struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText = 0;
  COLORREF clrTextBk = 0;
  int iSubItem = 0;
};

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
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  LRESULT AskCustomDraw(NMLVCUSTOMDRAW& cd);
  void DrawCell(CDC& dc, int row, int column, COLORREF text, COLORREF back);

  std::vector<ITEM_COLOR> m_colors;
};
