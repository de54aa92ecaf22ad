// CListCtrl in report view with its CHeaderCtrl: columns with captions, widths and alignment, rows
// of sub-item texts with item data and selection, owner-drawn rows, click and change notices.
// User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

#include <vector>

// Style bits combine with OR in Create's style. The LVS_EX_ values go to SetExtendedStyle and
// reuse numbers of LVS_ bits (LVS_EX_GRIDLINES and LVS_REPORT are both 0x1), so the two sets must
// not share one word.
inline constexpr DWORD LVS_REPORT = 0x1;
inline constexpr DWORD LVS_SINGLESEL = 0x4;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x8;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x400;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_EX_GRIDLINES = 0x1;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x20;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
// These bits mark which fields of LVCOLUMN a call fills or reads; the HDI_ bits do the same for
// HDITEM.
inline constexpr UINT LVCF_FMT = 0x1;
inline constexpr UINT LVCF_WIDTH = 0x2;
inline constexpr UINT LVCF_TEXT = 0x4;
inline constexpr UINT LVIS_FOCUSED = 0x1;
inline constexpr UINT LVIS_SELECTED = 0x2;
inline constexpr UINT LVNI_ALL = 0x0;
inline constexpr UINT LVNI_SELECTED = 0x2;
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_LABEL = 2;
// Notice codes are negative numbers stored as UINT, so -2 reads as 0xFFFFFFFE. They are compared
// as NMHDR::code and as the nCode of message maps.
inline constexpr UINT NM_CLICK = static_cast<UINT>(-2);
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
inline constexpr UINT LVN_ITEMCHANGING = static_cast<UINT>(-100);
inline constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
inline constexpr UINT LVN_DELETEITEM = static_cast<UINT>(-103);
inline constexpr UINT LVN_BEGINLABELEDIT = static_cast<UINT>(-105);
inline constexpr UINT LVN_ENDLABELEDIT = static_cast<UINT>(-106);
inline constexpr UINT LVN_BEGINDRAG = static_cast<UINT>(-109);
inline constexpr UINT HDN_BEGINTRACK = static_cast<UINT>(-306);
// The A name shares the plain code, so a handler mapped on either one catches the same notice; the
// W code is separate.
inline constexpr UINT HDN_BEGINTRACKA = HDN_BEGINTRACK;
inline constexpr UINT HDN_BEGINTRACKW = static_cast<UINT>(-326);
inline constexpr DWORD HDS_HOTTRACK = 0x4;
inline constexpr UINT HDM_LAYOUT = 0x1205;
inline constexpr UINT ODT_LISTVIEW = 102;
inline constexpr UINT ODT_HEADER = 100;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;

struct LVCOLUMN {
  UINT mask = 0;
  int fmt = LVCFMT_LEFT;
  int cx = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
};

// hdr must stay first, so that the NMHDR* a notice carries can be cast to this type.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction{};
  LPARAM lParam = 0;
};

struct LVHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
  int iItem = -1;
  int iSubItem = 0;
};

struct WINDOWPOS {
  HWND hwnd = nullptr;
  int x = 0, y = 0, cx = 0, cy = 0;
  UINT flags = 0;
};

// Both pointers are the caller's; the struct owns neither.
struct HDLAYOUT {
  RECT* prc = nullptr;
  WINDOWPOS* pwpos = nullptr;
};

inline constexpr UINT HDI_WIDTH = 0x1;
inline constexpr UINT HDI_TEXT = 0x2;
inline constexpr UINT HDI_FORMAT = 0x4;
inline constexpr int HDF_LEFT = 0;
inline constexpr int HDF_RIGHT = 1;
inline constexpr int HDF_CENTER = 2;

struct HDITEM {
  UINT mask = 0;
  int cxy = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int fmt = HDF_LEFT;
};

// The list's custom-draw notice (to its parent, which may reflect it back) and its stages and answers.
inline constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);
inline constexpr DWORD CDDS_PREPAINT = 0x1;
inline constexpr DWORD CDDS_ITEM = 0x10000;
// The item stage is the item flag joined with prepaint, 0x10000 | 0x1 = 0x10001. A test for the
// prepaint stage alone must compare the whole value, not one bit.
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_SUBITEM = 0x20000;
inline constexpr LRESULT CDRF_DODEFAULT = 0x0;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;

// NMLVCUSTOMDRAW begins with nmcd, which begins with hdr, so one pointer reads as NMHDR,
// NMCUSTOMDRAW or NMLVCUSTOMDRAW.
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

class CListCtrl;

class CHeaderCtrl : public CWnd {
public:
  int GetItemCount() const;
  BOOL GetItemRect(int index, RECT* rc) const;
  // Width, caption and alignment of a column as the header holds them.
  BOOL GetItem(int index, HDITEM* item) const;
  // The header's height for the list's width (HDM_LAYOUT as a subclass answers it).
  int LayoutHeight();

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Sets the inherited class name once the widget exists.
  void OnWidgetCreated() override { m_strClass = "SysHeader32"; }

private:
  friend class CListCtrl;
  CListCtrl* List() const;
  void Paint();
  int m_nTrackColumn = -1;
};

class CListCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  // The object that handles the header window now (another one once it has taken the header over).
  CHeaderCtrl* GetHeaderCtrl() const;

  int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column);
  BOOL GetColumn(int column, LVCOLUMN* info) const;
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  // Counts the list's own column vector, not the header's items.
  int ColumnCount() const { return static_cast<int>(m_columns.size()); }

  int InsertItem(int index, LPCSTR text);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_rows.size()); }
  BOOL SetItemText(int row, int column, LPCSTR text);
  CString GetItemText(int row, int column) const;
  BOOL SetItemData(int row, UINT_PTR data);
  UINT_PTR GetItemData(int row) const;
  BOOL SetItemState(int row, UINT state, UINT mask);
  UINT GetItemState(int row, UINT mask) const;
  int GetNextItem(int start, UINT flags) const;
  int GetSelectionMark() const { return m_nMark; }
  // Returns the previous style and, unlike the colour setters, does not invalidate.
  DWORD SetExtendedStyle(DWORD style) { return std::exchange(m_dwExtended, style); }
  DWORD GetExtendedStyle() const { return m_dwExtended; }
  COLORREF GetBkColor() const { return m_crBk; }
  // Each colour setter stores the colour and invalidates, so the next paint uses it; the result is
  // always TRUE.
  BOOL SetBkColor(COLORREF c) { m_crBk = c; Invalidate(); return TRUE; }
  BOOL SetTextColor(COLORREF c) { m_crText = c; Invalidate(); return TRUE; }
  // The colour behind each cell's text; CLR_DEFAULT (the start) takes the list's background colour.
  COLORREF GetTextBkColor() const { return m_crTextBk; }
  BOOL SetTextBkColor(COLORREF c) { m_crTextBk = c; Invalidate(); return TRUE; }

  BOOL GetItemRect(int row, RECT* rc, int code) const;
  BOOL GetSubItemRect(int row, int column, int code, CRect& rc) const;
  int HitTest(CPoint p, UINT* flags = nullptr) const;
  int SubItemHitTest(LVHITTESTINFO* info) const;
  int GetTopIndex() const { return m_nTop; }
  int GetCountPerPage() const;
  BOOL EnsureVisible(int row, BOOL partialOk);
  int RowHeight() const { return m_nRowHeight; }

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnWidgetCreated() override;

private:
  friend class CHeaderCtrl;
  // Unless set otherwise, a column is left-aligned and 60 wide.
  struct Column {
    CString heading;
    int format = LVCFMT_LEFT;
    int width = 60;
  };
  struct Row {
    std::vector<CString> texts;
    UINT_PTR data = 0;
    UINT state = 0;
  };
  void Measure();
  void LayoutHeader();
  // Shows the rows from "top" on (kept in range) and keeps the vertical bar on them; the header
  // follows the client width the bar leaves.
  void ScrollTo(int top);
  // This is the highest top row that still fills a page: 30 rows at 10 per page give 20, while 5
  // rows give 0.
  int LastTop() const { return std::max(0, GetItemCount() - GetCountPerPage()); }
  // Goes through GetHeaderCtrl rather than m_header, so it reaches whichever object handles the
  // header now.
  CHeaderCtrl* Header() const { return GetHeaderCtrl(); }
  int HeaderHeight() const;
  int ColumnLeft(int column) const;
  void Paint();
  void DrawRow(CDC& dc, int row, bool perItem);
  LRESULT Notify(UINT code, int row, int column, UINT oldState = 0, UINT newState = 0);
  LRESULT AskCustomDraw(NMLVCUSTOMDRAW& cd);
  void DrawCell(CDC& dc, int row, int column, COLORREF text, COLORREF back);
  void SelectByUser(int row);

  CHeaderCtrl m_header;
  HWND m_hHeader = nullptr;  // the header window's first handle, which keeps reaching its current object
  std::vector<Column> m_columns;
  std::vector<Row> m_rows;
  DWORD m_dwExtended = 0;
  int m_nRowHeight = 17;
  int m_nTop = 0;
  // -1 until a row is marked, and GetSelectionMark returns it unchanged.
  int m_nMark = -1;
  COLORREF m_crBk = RGB(255, 255, 255);
  COLORREF m_crText = RGB(0, 0, 0);
  COLORREF m_crTextBk = CLR_DEFAULT;
};
