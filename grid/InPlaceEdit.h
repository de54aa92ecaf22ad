// CInPlaceEdit: the edit box the grid lays over a cell to edit its text. It reports the text and the
// key that ended the edit to its owner when it loses the focus, then closes and deletes itself.
// User-interface thread only; made with new, never deleted by others.
#pragma once

#include "platform/gui/Edit.h"

class CInPlaceEdit : public CEdit {
public:
  CInPlaceEdit(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int column, CString text, UINT firstChar);
  // Sends the result to the owner and closes the editor.
  void FinishEdit();
  BOOL PreTranslateMessage(MSG* msg) override;

protected:
  void PostNcDestroy() override;
  void OnKillFocus(CWnd* next);
  void OnChar(UINT ch, UINT rep, UINT flags);
  void OnKeyDown(UINT ch, UINT rep, UINT flags);
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  void EndWithKey(UINT key);
  void GrowToText();

  int m_nEditRow;
  int m_nEditCol;
  CString m_strStartText;
  UINT m_nEndKey = 0;
  BOOL m_bArrowsEnd;
  CRect m_rcEdit;
};
