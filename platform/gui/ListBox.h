// CListBox: a single-selection list of rows with text and item data, scrolled by a top index (and
// its vertical scroll bar when the style has one);
// owner-drawn lists ask their parent to draw each row (WM_DRAWITEM, reflected to DrawItem).
// User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

#include <vector>

inline constexpr DWORD LBS_NOTIFY = 0x1;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x10;
inline constexpr DWORD LBS_HASSTRINGS = 0x40;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x100;
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr int LB_ERR = -1;
inline constexpr UINT ODT_LISTBOX = 2;

class CListBox : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  int AddString(LPCSTR text);
  int InsertString(int index, LPCSTR text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const { return static_cast<int>(m_rows.size()); }
  int GetCurSel() const { return m_nSel; }
  int SetCurSel(int index);
  int GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  int SetItemData(int index, UINT_PTR data);
  UINT_PTR GetItemData(int index) const;
  int SetItemHeight(int index, UINT height);
  int GetItemHeight(int index) const;
  int GetTopIndex() const { return m_nTop; }
  int SetTopIndex(int index);
  int GetItemRect(int index, RECT* rc) const;
  // The row under a client point; outside is TRUE when the point lies below the last row.
  UINT ItemFromPoint(CPoint p, BOOL& outside) const;

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnWidgetCreated() override;

private:
  struct Row {
    CString text;
    UINT_PTR data = 0;
  };
  void Notify(UINT code);
  void SelectByUser(int index, bool evenIfSelected = false);
  void Paint();
  int VisibleRows() const;
  int LastTop() const;
  // Repaints and keeps the vertical scroll bar on the rows shown.
  void Changed();
  void Scroll(UINT code, int thumb);

  std::vector<Row> m_rows;
  int m_nSel = LB_ERR;
  int m_nTop = 0;
  int m_nItemHeight = 16;
};
