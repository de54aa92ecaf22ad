// CInPlaceList: the drop-down list the combo grid lays over a cell of a column with options, with an
// edit field unless it is pick-only; CInPlaceListEdit is that field. The list reports the text and
// the ending key to the grid when the edit ends, then closes and deletes itself. UI thread only.
#pragma once

#include "platform/gui/ComboBox.h"
#include "platform/gui/Edit.h"

class CInPlaceList;

class CInPlaceListEdit : public CEdit {
public:
  BOOL PreTranslateMessage(MSG* msg) override;

protected:
  void OnKillFocus(CWnd* next);
  void OnKeyDown(UINT ch, UINT rep, UINT flags);
  void OnKeyUp(UINT ch, UINT rep, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  CInPlaceList* List() const;
};

class CInPlaceList : public CComboBox {
public:
  CInPlaceList(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int column, const CStringArray& options,
               CString initText, UINT firstChar);
  // Sends the result to the grid and closes the list.
  void EndEdit();
  // The text the edit ends with: the field's content, or the chosen option of a pick-only list.
  CString GetEditText() const;
  CInPlaceListEdit* GetEditField() { return m_edit.GetSafeHwnd() ? &m_edit : nullptr; }

  static constexpr UINT kEditFieldId = 1001;

protected:
  void PostNcDestroy() override;
  void OnKillFocus(CWnd* next);
  void OnKeyDown(UINT ch, UINT rep, UINT flags);
  void OnKeyUp(UINT ch, UINT rep, UINT flags);
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  void EndWithKey(UINT key);
  void SelectOption(int index);
  int FindPrefix(const CString& text) const;

  CInPlaceListEdit m_edit;
  CString m_strInitText;
  int m_nRow;
  int m_nCol;
  UINT m_nLastChar = 0;
  bool m_bPickOnly;
};
