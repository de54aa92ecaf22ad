/*
 * Lays an edit box over one cell. The constructor creates the window, fills it with the text and
 * replays the key that started the edit, and the key handlers decide which keys end it. Ending
 * moves the focus to the parent; the loss of focus then sends the text and end key to the owner as
 * an end-label-edit notice and posts WM_CLOSE. PostNcDestroy then deletes the object.
 */
#include "grid/InPlaceEdit.h"

#include "grid/GridCtrl.h"
#include "platform/gui/ListCtrl.h"

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_GETDLGCODE, &CInPlaceEdit::OnGetDlgCode)
  ON_MESSAGE(WM_CONTEXTMENU, &CInPlaceEdit::OnContextMenu)
END_MESSAGE_MAP()

namespace {

constexpr int kEditLimit = 8;

}  // namespace

// An edit started by a mouse click lets the arrows move the caret; any other start makes the
// arrows end the edit.
CInPlaceEdit::CInPlaceEdit(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int column, CString text,
                           UINT firstChar)
    : m_nEditRow(row),
      m_nEditCol(column),
      m_strStartText(text),
      m_bArrowsEnd(firstChar != VK_LBUTTON),
      m_rcEdit(rect) {
  if (!Create(style | WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, parent, id)) return;
  SetFont(reinterpret_cast<CFont*>(parent->SendMessage(WM_GETFONT)));
  // Typing is capped at kEditLimit characters.
  LimitText(kEditLimit);
  SetWindowText(text);
  SetFocus();
  const int end = text.GetLength();
  switch (firstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
      // A click or Enter puts the caret after the text.
      SetSel(end, end);
      break;
    case VK_BACK:
      SetSel(end, end);
      // Backspace deletes the text's last character right away.
      SendMessage(WM_CHAR, firstChar, 0);
      break;
    default:
      SetSel(0, -1);
      // Other keys select all the text and are replayed, so they replace it; Tab and the keys from
      // VK_SPACE through the arrow keys are not replayed.
      if (firstChar != VK_TAB && (firstChar < VK_SPACE || firstChar > VK_DOWN)) SendMessage(WM_CHAR, firstChar, 0);
      break;
  }
}

void CInPlaceEdit::EndWithKey(UINT key) {
  m_nEndKey = key;
  // Moving the focus away triggers OnKillFocus, which sends the result.
  GetParent()->SetFocus();
}

void CInPlaceEdit::OnKeyDown(UINT ch, UINT, UINT) {
  const bool navigation = ch == VK_PRIOR || ch == VK_NEXT || ch == VK_LEFT || ch == VK_UP || ch == VK_RIGHT || ch == VK_DOWN;
  // Arrow and page keys end the edit when m_bArrowsEnd is set or Ctrl is held.
  if (navigation && (m_bArrowsEnd || (GetKeyState(static_cast<int>(VK_CONTROL)) & 0x8000))) {
    EndWithKey(ch);
    return;
  }
  Default();
}

void CInPlaceEdit::OnChar(UINT ch, UINT, UINT) {
  if (ch == VK_TAB || ch == VK_RETURN) {
    EndWithKey(ch);
    return;
  }
  if (ch == VK_ESCAPE) {
    // Escape restores the starting text first, so the notice reports the cell unchanged.
    SetWindowText(m_strStartText);
    EndWithKey(VK_ESCAPE);
    return;
  }
  Default();
  GrowToText();
}

// Widens the editor to its text and two spaces, up to the parent's right edge; it never shrinks.
void CInPlaceEdit::GrowToText() {
  CString text;
  GetWindowText(text);
  CClientDC dc(this);
  CFont* old = dc.SelectObject(GetFont());
  const CSize size = dc.GetTextExtent(text + "  ");
  dc.SelectObject(old);
  // e.g. a width of 80 and a text extent of 100 move the right edge to left plus 100, capped at
  // the parent's right edge.
  if (size.cx <= m_rcEdit.Width()) return;
  CRect parent;
  GetParent()->GetClientRect(&parent);
  m_rcEdit.right = std::min(static_cast<LONG>(m_rcEdit.left + size.cx), parent.right);
  MoveWindow(&m_rcEdit);
}

void CInPlaceEdit::OnKillFocus(CWnd*) {
  Default();
  FinishEdit();
}

void SendCellEditNotice(CWnd* editor, int row, int column, const CString& text, UINT endKey) {
  CELL_EDIT_NOTIFY notice;
  notice.hdr.hwndFrom = editor->GetSafeHwnd();
  notice.hdr.idFrom = static_cast<UINT_PTR>(editor->GetDlgCtrlID());
  notice.hdr.code = LVN_ENDLABELEDIT;
  notice.item.nRow = row;
  notice.item.nCol = column;
  notice.item.nMask = CELL_MASK_TEXT | CELL_MASK_PARAM;
  notice.item.strText = text;
  // The end key travels in lParam.
  notice.item.lParam = static_cast<LPARAM>(endKey);
  CWnd* owner = editor->GetOwner();
  // The notice is sent only when the owner exists and has a window.
  if (owner && owner->IsWindow()) {
    owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(editor->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&notice));
  }
}

void CInPlaceEdit::FinishEdit() {
  CString text;
  GetWindowText(text);
  SendCellEditNotice(this, m_nEditRow, m_nEditCol, text, m_nEndKey);
  PostMessage(WM_CLOSE);
}

// Every key, Tab and Enter included, reaches the edit's own handlers.
LRESULT CInPlaceEdit::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTALLKEYS; }

LRESULT CInPlaceEdit::OnContextMenu(WPARAM, LPARAM) { return 0; }

BOOL CInPlaceEdit::PreTranslateMessage(MSG* msg) {
  // Alt-key characters are swallowed.
  if (msg->message == WM_SYSCHAR) return TRUE;
  return CEdit::PreTranslateMessage(msg);
}

void CInPlaceEdit::PostNcDestroy() {
  CEdit::PostNcDestroy();
  delete this;
}
