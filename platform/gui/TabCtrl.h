// CTabCtrl: a row of tabs over a display area. A click selects a tab after asking the parent
// (TCN_SELCHANGING, then TCN_SELCHANGE); owner-drawn tabs ask DrawItem. User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

#include <vector>

inline constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
inline constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
inline constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
inline constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);
inline constexpr UINT TCIF_TEXT = 0x1;
inline constexpr UINT TCIF_IMAGE = 0x2;
inline constexpr UINT TCIF_PARAM = 0x8;
inline constexpr UINT ODT_TAB = 101;
inline constexpr UINT TCM_GETIMAGELIST = 0x1302;

struct TCITEM {
  UINT mask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = -1;
  LPARAM lParam = 0;
};

struct TCHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
};

class CTabCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  int InsertItem(int index, LPCSTR text);
  int InsertItem(UINT mask, int index, LPCSTR text, int image, LPARAM lParam);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_tabs.size()); }
  int GetCurSel() const { return m_nSel; }
  int SetCurSel(int index);
  BOOL GetItem(int index, TCITEM* item) const;
  BOOL SetItem(int index, const TCITEM* item);
  BOOL GetItemRect(int index, RECT* rc) const;
  // With larger FALSE: the display area of a window rectangle; with TRUE: the window rectangle of a display area.
  void AdjustRect(BOOL larger, RECT* rc) const;
  int HitTest(TCHITTESTINFO* info) const;
  CSize SetItemSize(CSize size);

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnWidgetCreated() override { m_strClass = "SysTabControl32"; }

private:
  struct Tab {
    CString text;
    int image = -1;
    LPARAM param = 0;
  };
  void Layout(std::vector<CRect>& out) const;
  int TabHeight() const;
  void Paint();
  void ClickAt(CPoint p);
  LRESULT NotifyParent(UINT code);

  std::vector<Tab> m_tabs;
  int m_nSel = -1;
  CSize m_itemSize;
};
