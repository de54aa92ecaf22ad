#include "platform/gui/ComboBox.h"

#include "platform/gui/DC.h"
#include "platform/gui/Menu.h"

namespace {
// Room around the text line: the sunken border and a little air above and below.
constexpr int kFacePadding = 8;
}  // namespace

void CComboBox::OnWidgetCreated() {
  m_strClass = "ComboBox";
  FitFaceToFont();
}

void CComboBox::FitFaceToFont() {
  TEXTMETRIC tm{};
  {
    CClientDC dc(this);
    dc.SelectObject(m_pFont);
    dc.GetTextMetrics(&tm);
  }
  CRect rc;
  GetClientRect(&rc);
  const int face = tm.tmHeight + kFacePadding;
  if (rc.Height() != face) SetWindowPos(nullptr, 0, 0, rc.Width(), face, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CComboBox::AddString(LPCSTR text) {
  m_items.emplace_back(text);
  return GetCount() - 1;
}

void CComboBox::ResetContent() {
  m_items.clear();
  m_nCurSel = -1;
  Invalidate();
}

int CComboBox::SetCurSel(int index) {
  if (index < -1 || index >= GetCount()) return CB_ERR;
  m_nCurSel = index;
  Invalidate();
  return index;
}

int CComboBox::GetLBText(int index, CString& text) const {
  if (index < 0 || index >= GetCount()) return CB_ERR;
  text = m_items[static_cast<size_t>(index)];
  return text.GetLength();
}

void CComboBox::ShowDropDown() {
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < GetCount(); ++i) menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(i + 1), m_items[static_cast<size_t>(i)]);
  CRect rc;
  GetWindowRect(&rc);
  const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, rc.left, rc.bottom, this));
  if (chosen == 0) return;
  m_nCurSel = static_cast<int>(chosen) - 1;
  Invalidate();
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(m_nID), CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CComboBox::Paint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
  dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  const int arrow = rc.Height();
  CRect button(rc.right - arrow, rc.top + 1, rc.right - 1, rc.bottom - 1);
  dc.FillSolidRect(&button, GetSysColor(COLOR_BTNFACE));
  const CPoint c = button.CenterPoint();
  for (int k = 0; k < 4; ++k) dc.FillSolidRect(c.x - 3 + k, c.y - 2 + k, 7 - 2 * k, 1, GetSysColor(COLOR_WINDOWTEXT));
  if (m_nCurSel < 0) return;
  dc.SelectObject(m_pFont);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  CRect text(rc.left + 3, rc.top, button.left - 2, rc.bottom);
  dc.DrawText(m_items[static_cast<size_t>(m_nCurSel)], &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      SetFocus();
      ShowDropDown();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_SETFONT:
      FitFaceToFont();
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
