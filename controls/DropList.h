// CDropList and CDropPopup: the drop-down list of the combo and drop buttons. The list is an
// owner-drawn list box with hot tracking whose rows carry their own colours and can be group header
// lines; the popup is the borderless top-most window that hosts it, shown and placed by its owner
// button, and tells the owner of a pick with WM_COMBO_SELECT. While open the list has the keyboard:
// the arrows, Home, End, Page Up and Page Down move the highlight, Enter picks the highlighted row and
// Escape closes it as a click elsewhere does. User-interface thread only.
#pragma once

#include "model/AppMessages.h"
#include "platform/gui/ListBox.h"

#include <memory>
#include <vector>

inline constexpr UINT IDC_DROP_LIST = 1825;

// One row's look: a group header line or a plain row, and its text colours.
struct DROP_LIST_ITEM {
  BYTE bHeader = 0;
  COLORREF crText = RGB(255, 255, 255);
  COLORREF crSelText = RGB(255, 255, 255);
};

class CDropList : public CListBox {
public:
  CDropList();
  ~CDropList() override;

  int AddString(LPCSTR text);
  int InsertString(int index, LPCSTR text);
  // Appends a row of group g; the first row of a new group is its header. LB_ERR past the next group.
  int AddItem(LPCSTR text, int group, COLORREF textColour, COLORREF selTextColour);
  // Removes a plain row, or a header row with the rest of its group.
  int DeleteString(int index);
  void ResetContent();
  void SetBackColor(COLORREF colour);
  void SetSelColor(COLORREF colour);
  // Only the first call counts: the font, a bold header font made from it and the row height.
  void SetListFont(CFont* font, BOOL redraw = TRUE);
  void SetStoredSel(int sel) { m_nStoredSel = sel; }
  int GetStoredSel() const { return m_nStoredSel; }
  DROP_LIST_ITEM* GetCurItem() const { return m_pCurItem; }
  // The row's record (null past the rows), so the popup and tests can read it.
  const DROP_LIST_ITEM* GetRecord(int index) const;
  int GetGroupCount() const { return m_nGroupCount; }
  // Called as the list opens: the pointer's place then is not a move, so only a real move of the
  // pointer onto another row changes the highlight the keys made.
  void StartHotTracking();

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT) override {}

protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnKillFocus(CWnd* next);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnMouseMove(UINT flags, CPoint point);
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  DECLARE_MESSAGE_MAP()

private:
  int InsertPlainRow(int index, LPCSTR text);
  // The row a key moves the highlight to, passing over header rows; -1 when there is none.
  int KeyTarget(UINT key) const;
  int RowAt(CPoint client) const;
  void EraseRow(int index);
  void DrawHeaderText(CDC* dc, CRect rc, const CString& text);

  int m_nGroupCount = 0;
  int m_nStoredSel = 0;
  std::vector<std::unique_ptr<DROP_LIST_ITEM>> m_items;
  CRect m_rcClient;
  CFont* m_pListFont = nullptr;
  std::unique_ptr<CFont> m_pHeaderFont;
  CString m_strText;
  std::unique_ptr<CPen> m_pFramePen;
  std::unique_ptr<CBrush> m_pBackBrush;
  std::unique_ptr<CBrush> m_pSelBrush;
  DROP_LIST_ITEM* m_pCurItem = nullptr;
  CPoint m_ptPointer{-1, -1};  // screen place of the last pointer move seen
  int m_nHotRow = -1;          // the row the pointer last moved onto
};

class CDropPopup : public CWnd {
public:
  CDropPopup() = default;
  ~CDropPopup() override;

  // Makes the hidden popup window owned by the button and its list; the number is not used.
  BOOL Create(CWnd* owner, int number);
  CDropList* GetList() const { return m_pList.get(); }
  // Opens the list under the owner's client rectangle, overlapping its last pixel row, as tall as
  // its rows up to maxHeight (an empty list opens at maxHeight); with mayOpenAbove it opens above
  // the owner when it would pass the bottom of the work area. Returns where it was placed (screen).
  CRect ShowUnder(CRect ownerClient, int width, int maxHeight, BOOL mayOpenAbove);
  // The show argument of the last WM_SHOWWINDOW: whether the list is open.
  int IsShown() const { return m_nShown; }
  // Whether the list was open when the current press began: a press on the owner that took the
  // focus from the list closed it, and that press must not open it again.
  BOOL WasOpenAtPress() const { return m_nShown || m_bClosedByPress; }
  // Picks the highlighted row for the owner (Enter), or closes keeping the stored row (Escape, focus lost).
  void PickHighlighted();
  void Dismiss(BOOL byFocusLoss);
  // A key that reached the owner button while the list is open (pressed before the list took the
  // keyboard) goes to the list, in order with the keys after it; FALSE when the list is closed.
  BOOL ForwardKey(UINT key, UINT repeat, UINT flags);

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnShowWindow(BOOL show, UINT status);
  void OnListSelChange();
  LRESULT OnPressOver(WPARAM, LPARAM);
  LRESULT OnTakeKeys(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  CWnd* m_pOwnerBtn = nullptr;
  int m_nShown = 0;
  BOOL m_bClosedByPress = FALSE;
  std::unique_ptr<CDropList> m_pList;
};
