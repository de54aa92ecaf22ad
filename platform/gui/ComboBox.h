// CComboBox: a drop-down list: shows the selected item's text with an arrow on a face one line of its
// font high; a click opens the items as a popup list below it, and a choice selects the item and tells
// the parent CBN_SELCHANGE. User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

#include <QRect>
#include <vector>

inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr int CB_ERR = -1;
inline constexpr DWORD CBS_DROPDOWN = 0x2;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x3;

class CComboBox : public CWnd {
public:
  int AddString(LPCSTR text);
  void ResetContent();
  int GetCount() const { return static_cast<int>(m_items.size()); }
  int GetCurSel() const { return m_nCurSel; }
  // Selects the item (-1 none) without a notice; CB_ERR for an index outside the list.
  int SetCurSel(int index);
  int GetLBText(int index, CString& text) const;
  // Opens the list under the box; a choice selects it and notifies the parent.
  void ShowDropDown();

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnWidgetCreated() override;
  void TakeOverFrom(const CWnd& previous) override;

private:
  void Paint();
  // The height a box is made with (a template's height) is the height of its opened list; the box
  // itself shows one line of its font, so it takes that height whenever it is made or its font changes.
  void FitFaceToFont();
  // The item chosen in the opened list, -1 when it was dismissed.
  int ChooseFromList();
  // Where the opened list goes on the screen, for its rows' height and its frame.
  QRect DroppedRect(int rowHeight, int frame) const;
  int ChooseFromMenu();

  std::vector<CString> m_items;
  int m_nCurSel = -1;
  int m_nDroppedHeight = 0;  // the face and the opened list together, as the box was made
};
