/*
 * Lays a combo box over one cell, with its own edit field child unless the style is pick-only. The
 * field forwards arrow and ending keys to the box, which steps through the options or ends the
 * edit. Ending moves the focus to the parent, and the resulting loss of focus sends the text and
 * end key to the owner through SendCellEditNotice, then posts WM_CLOSE. PostNcDestroy deletes each
 * object once its window is gone.
 */
#include "grid/InPlaceList.h"

#include "grid/GridCtrl.h"
#include "platform/gui/ListCtrl.h"

#include <QString>

namespace {

constexpr DWORD CBS_AUTOHSCROLL = 0x40;

bool IsNavigationKey(UINT key) {
  return key == VK_PRIOR || key == VK_NEXT || key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

bool CtrlHeld() { return (GetKeyState(static_cast<int>(VK_CONTROL)) & 0x8000) != 0; }

// Rebuilds a key message's lParam, with the repeat count in the low word and the flags in the high
// word.
LPARAM KeyLParam(UINT rep, UINT flags) { return static_cast<LPARAM>(rep | (flags << 16)); }

}  // namespace

BEGIN_MESSAGE_MAP(CInPlaceListEdit, CEdit)
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
END_MESSAGE_MAP()

CInPlaceList* CInPlaceListEdit::List() const { return dynamic_cast<CInPlaceList*>(GetParent()); }

BOOL CInPlaceListEdit::PreTranslateMessage(MSG* msg) {
  // Key messages go straight to this window's handlers before any dialog translation.
  if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) {
    SendMessage(msg->message, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (msg->message == WM_SYSCHAR) return TRUE;
  return CEdit::PreTranslateMessage(msg);
}

void CInPlaceListEdit::OnKillFocus(CWnd*) {
  Default();
  // Losing the focus from the edit field ends the whole edit through the box.
  if (CInPlaceList* list = List()) list->EndEdit();
}

void CInPlaceListEdit::OnKeyDown(UINT ch, UINT rep, UINT flags) {
  CInPlaceList* list = List();
  // Ctrl with an arrow or page key ends the edit, but only from the field with kEditFieldId.
  const bool ending = IsNavigationKey(ch) && CtrlHeld() && GetDlgCtrlID() == static_cast<int>(CInPlaceList::kEditFieldId);
  // Up and Down step through the options, as in any combo box's field.
  const bool stepping = (ch == VK_UP || ch == VK_DOWN) && !CtrlHeld();
  if ((ending || stepping) && list) {
    list->SendMessage(WM_KEYDOWN, ch, KeyLParam(rep, flags));
    return;
  }
  Default();
}

void CInPlaceListEdit::OnKeyUp(UINT ch, UINT rep, UINT flags) {
  CInPlaceList* list = List();
  if ((ch == VK_TAB || ch == VK_RETURN || ch == VK_ESCAPE) && list) {
    list->SendMessage(WM_KEYUP, ch, KeyLParam(rep, flags));
    return;
  }
  Default();
}

BEGIN_MESSAGE_MAP(CInPlaceList, CComboBox)
  ON_WM_LBUTTONDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
END_MESSAGE_MAP()

CInPlaceList::CInPlaceList(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int column,
                           const CStringArray& options, CString initText, UINT firstChar)
    : m_strInitText(initText), m_nRow(row), m_nCol(column), m_bPickOnly((style & 0x3) == CBS_DROPDOWNLIST) {
  // m_bPickOnly holds when the style's low two bits equal CBS_DROPDOWNLIST, and only then is no
  // edit field made.
  const DWORD windowStyle = style | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL;
  // The height is kept because the rect may be widened below.
  const int h = rect.Height();
  // The face keeps the cell's height; the options open below it as a popup list.
  if (!Create("ComboBox", "", windowStyle, rect, parent, id)) return;
  for (const CString& option : options) AddString(option);
  auto* font = reinterpret_cast<CFont*>(parent->SendMessage(WM_GETFONT));
  int widest = 0;
  {
    CClientDC dc(parent);
    CFont* old = dc.SelectObject(font);
    for (const CString& option : options) widest = std::max(widest, static_cast<int>(dc.GetTextExtent(option).cx));
    // The width is the widest option plus a scroll bar and two spaces; e.g. options 60 wide, a
    // 16-wide bar and 4-wide spaces give 84.
    widest += GetSystemMetrics(SM_CXVSCROLL) + 2 * static_cast<int>(dc.GetTextExtent(" ").cx);
    dc.SelectObject(old);
  }
  if (rect.Width() < widest) rect.right = rect.left + widest;
  // A new font closes a box to one line of it; the cell's height is set after it.
  SetFont(font);
  MoveWindow(rect.left, rect.top, rect.Width(), h);
  // The starting text selects the first option it prefixes, case ignored.
  const int match = FindPrefix(initText);
  if (match >= 0) SetCurSel(match);
  if (m_bPickOnly) {
    SetFocus();
    return;
  }
  CRect field;
  GetClientRect(&field);
  // The field covers the face except for a square on the right as wide as the face is tall, and
  // its width never goes below zero.
  field.right = std::max(field.left, field.right - field.Height());
  m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, field, this, kEditFieldId);
  m_edit.SetFont(font);
  CString shown = initText;
  // A matched option's full text replaces the starting text.
  if (match >= 0) GetLBText(match, shown);
  m_edit.SetWindowText(shown);
  m_edit.SetFocus();
  const int end = shown.GetLength();
  if (firstChar == VK_LBUTTON || firstChar == VK_RETURN) {
    m_edit.SetSel(end, end);
  } else if (firstChar == VK_BACK) {
    m_edit.SetSel(end, end);
    m_edit.SendMessage(WM_CHAR, firstChar, 0);
  } else {
    m_edit.SetSel(0, -1);
    // Printable first keys are replayed to replace the selected text; keys from VK_PRIOR to
    // VK_DOWN are not.
    if (firstChar < VK_PRIOR || firstChar > VK_DOWN) m_edit.SendMessage(WM_CHAR, firstChar, 0);
  }
}

// The first option that begins with the text, case ignored; -1 when none does.
int CInPlaceList::FindPrefix(const CString& text) const {
  // Both strings are read as UTF-8, so Qt's case-insensitive match also covers non-ASCII letters.
  const QString prefix = QString::fromUtf8(text.GetString());
  for (int i = 0; i < GetCount(); ++i) {
    CString option;
    GetLBText(i, option);
    if (QString::fromUtf8(option.GetString()).startsWith(prefix, Qt::CaseInsensitive)) return i;
  }
  return -1;
}

void CInPlaceList::SelectOption(int index) {
  // Out-of-range indexes, such as a step past either end, are ignored.
  if (index < 0 || index >= GetCount()) return;
  SetCurSel(index);
  CString text;
  GetLBText(index, text);
  if (m_edit.GetSafeHwnd()) m_edit.SetWindowText(text);
}

CString CInPlaceList::GetEditText() const {
  CString text;
  // With an edit field, its text is the result; otherwise it is the selected option's text, or
  // empty when none is selected.
  if (m_edit.GetSafeHwnd()) {
    m_edit.GetWindowText(text);
  } else if (GetCurSel() >= 0) {
    GetLBText(GetCurSel(), text);
  }
  return text;
}

void CInPlaceList::EndWithKey(UINT key) {
  m_nLastChar = key;
  GetParent()->SetFocus();
}

void CInPlaceList::OnKeyDown(UINT ch, UINT, UINT) {
  if (IsNavigationKey(ch) && CtrlHeld()) {
    EndWithKey(ch);
    return;
  }
  if (ch == VK_DOWN || ch == VK_UP) {
    // Up and Down step to the next option; e.g. Down at selection 2 goes to 3.
    SelectOption(GetCurSel() + (ch == VK_DOWN ? 1 : -1));
    return;
  }
  Default();
}

void CInPlaceList::OnKeyUp(UINT ch, UINT, UINT) {
  if (ch == VK_ESCAPE) {
    // Escape restores the starting text, or the option it prefixes, before ending.
    if (m_edit.GetSafeHwnd()) {
      m_edit.SetWindowText(m_strInitText);
    } else {
      SetCurSel(FindPrefix(m_strInitText));
    }
  }
  if (ch == VK_TAB || ch == VK_RETURN || ch == VK_ESCAPE) {
    EndWithKey(ch);
    return;
  }
  Default();
}

// With an edit field the focus stays in the field while the options open; a choice fills the field.
void CInPlaceList::OnLButtonDown(UINT, CPoint) {
  if (m_bPickOnly) {
    Default();
    return;
  }
  // The list opens while the focus stays in the field, which takes the current option's text.
  ShowDropDown();
  SelectOption(GetCurSel());
}

void CInPlaceList::OnKillFocus(CWnd* next) {
  Default();
  // The focus moving to the box itself does not end the edit; with an edit field, it is the
  // field's own loss of focus that ends it.
  if (next == this) return;
  if (m_bPickOnly) EndEdit();
}

void CInPlaceList::EndEdit() {
  SendCellEditNotice(this, m_nRow, m_nCol, GetEditText(), m_nLastChar);
  PostMessage(WM_CLOSE);
}

void CInPlaceList::PostNcDestroy() {
  CComboBox::PostNcDestroy();
  delete this;
}
