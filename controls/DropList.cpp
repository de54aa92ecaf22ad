#include "controls/DropList.h"
#include "model/AppMessages.h"

#include <cstdlib>

namespace {

constexpr COLORREF kBackColour = RGB(27, 34, 50);
constexpr COLORREF kSelColour = RGB(13, 133, 138);
constexpr UINT kDefaultRowHeight = 16;
constexpr int kTextLeft = 4;
constexpr int kTextRightInset = 5;

std::unique_ptr<CPen> SolidPen(COLORREF colour) {
  auto pen = std::make_unique<CPen>();
  pen->CreatePen(PS_SOLID, 1, colour);
  return pen;
}

std::unique_ptr<CBrush> SolidBrush(COLORREF colour) {
  auto brush = std::make_unique<CBrush>();
  brush->CreateSolidBrush(colour);
  return brush;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDropList, CListBox)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CDropList::CDropList() = default;

CDropList::~CDropList() { DestroyWindow(); }

int CDropList::OnCreate(LPCREATESTRUCT cs) {
  if (CListBox::OnCreate(cs) == -1) return -1;
  m_pFramePen = SolidPen(kBackColour);
  m_pBackBrush = SolidBrush(kBackColour);
  m_pSelBrush = SolidBrush(kSelColour);
  SetItemHeight(0, kDefaultRowHeight);
  return 0;
}

void CDropList::OnSize(UINT type, int cx, int cy) {
  m_rcClient = CRect(0, 0, cx, cy);
  CListBox::OnSize(type, cx, cy);
}

// Losing the focus closes the list: the user clicked somewhere else.
void CDropList::OnKillFocus(CWnd* next) {
  CListBox::OnKillFocus(next);
  if (auto* popup = dynamic_cast<CDropPopup*>(GetParent())) popup->Dismiss(TRUE);
  else if (CWnd* parent = GetParent()) parent->ShowWindow(SW_HIDE);
}

int CDropList::KeyTarget(UINT key) const {
  const int count = GetCount();
  CRect client;
  GetClientRect(&client);
  const int page = std::max(client.Height() / std::max(GetItemHeight(0), 1) - 1, 1);
  auto plain = [this](int row) { return row >= 0 && row < GetCount() && !m_items[static_cast<size_t>(row)]->bHeader; };
  int from = GetCurSel(), step = 1;
  switch (key) {
    case VK_DOWN: step = 1; break;
    case VK_UP: step = -1; from = from < 0 ? count : from; break;
    case VK_HOME: from = -1; step = 1; break;
    case VK_END: from = count; step = -1; break;
    case VK_NEXT: from = std::min(std::max(from, 0) + page, count - 1) - 1; step = 1; break;
    case VK_PRIOR: from = std::max(from - page, 0) + 1; step = -1; break;
    default: return -1;
  }
  for (int row = from + step; row >= 0 && row < count; row += step)
    if (plain(row)) return row;
  return -1;
}

void CDropList::OnKeyDown(UINT key, UINT, UINT) {
  auto* popup = dynamic_cast<CDropPopup*>(GetParent());
  if (key == VK_RETURN && popup) popup->PickHighlighted();
  else if (key == VK_ESCAPE && popup) popup->Dismiss(FALSE);
  else if (const int row = KeyTarget(key); row >= 0) SetCurSel(row);
}

// Hot tracking: a row the pointer moves onto becomes the selection. A move notice without a move
// (the window system repeats the place when windows change under a resting pointer) and a move within
// the row last moved onto leave the highlight where the keys put it, so Enter picks the row shown.
void CDropList::OnMouseMove(UINT flags, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  if (screen != m_ptPointer) {
    m_ptPointer = screen;
    const int row = RowAt(point);
    if (row != m_nHotRow) {
      m_nHotRow = row;
      if (row >= 0) SetCurSel(row);
    }
  }
  CListBox::OnMouseMove(flags, point);
}

int CDropList::RowAt(CPoint client) const {
  for (int i = 0; i < GetCount(); ++i) {
    CRect row;
    GetItemRect(i, &row);
    if (row.PtInRect(client)) return i;
  }
  return -1;
}

void CDropList::StartHotTracking() {
  GetCursorPos(&m_ptPointer);
  CPoint client = m_ptPointer;
  ScreenToClient(&client);
  m_nHotRow = RowAt(client);
}

HBRUSH CDropList::CtlColor(CDC*, UINT) { return m_pBackBrush.get(); }

const DROP_LIST_ITEM* CDropList::GetRecord(int index) const {
  return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

// A plain row: the first one opens group 1; the second one puts the selection on the stored one.
int CDropList::InsertPlainRow(int index, LPCSTR text) {
  if (m_items.empty()) ++m_nGroupCount;
  else if (m_items.size() == 1) SetCurSel(m_nStoredSel);
  const int count = static_cast<int>(m_items.size());
  if (index < 0 || index > count) index = count;
  m_items.insert(m_items.begin() + index, std::make_unique<DROP_LIST_ITEM>());
  m_pCurItem = m_items[static_cast<size_t>(index)].get();
  return CListBox::InsertString(index, text);
}

int CDropList::AddString(LPCSTR text) { return InsertPlainRow(-1, text); }

int CDropList::InsertString(int index, LPCSTR text) { return InsertPlainRow(index, text); }

int CDropList::AddItem(LPCSTR text, int group, COLORREF textColour, COLORREF selTextColour) {
  if (group > m_nGroupCount + 1) return LB_ERR;
  auto item = std::make_unique<DROP_LIST_ITEM>();
  item->crText = textColour;
  item->crSelText = selTextColour;
  if (group == m_nGroupCount + 1) {
    ++m_nGroupCount;
    item->bHeader = 1;
  }
  m_pCurItem = item.get();
  m_items.push_back(std::move(item));
  return CListBox::AddString(text);
}

void CDropList::EraseRow(int index) {
  if (m_pCurItem == m_items[static_cast<size_t>(index)].get()) m_pCurItem = nullptr;
  m_items.erase(m_items.begin() + index);
  CListBox::DeleteString(index);
}

int CDropList::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  if (!m_items[static_cast<size_t>(index)]->bHeader) {
    EraseRow(index);
    return GetCount();
  }
  --m_nGroupCount;
  EraseRow(index);
  while (index < GetCount() && !m_items[static_cast<size_t>(index)]->bHeader) EraseRow(index);
  return index < GetCount() ? 1 : GetCount();
}

void CDropList::ResetContent() {
  m_items.clear();
  m_pCurItem = nullptr;
  m_nGroupCount = 0;
  m_nStoredSel = 0;
  CListBox::ResetContent();
}

void CDropList::SetBackColor(COLORREF colour) {
  m_pFramePen = SolidPen(colour);
  m_pBackBrush = SolidBrush(colour);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CDropList::SetSelColor(COLORREF colour) {
  m_pSelBrush = SolidBrush(colour);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

// The rows are as high as the font's cell; a character height (negative) counts by its size.
void CDropList::SetListFont(CFont* font, BOOL) {
  if (m_pListFont || !font) return;
  m_pListFont = font;
  SetFont(font, TRUE);
  LOGFONT lf;
  font->GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  m_pHeaderFont = std::make_unique<CFont>();
  m_pHeaderFont->CreateFontIndirect(&lf);
  SetItemHeight(0, static_cast<UINT>(std::abs(lf.lfHeight)));
}

void CDropList::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (dis->itemID == static_cast<UINT>(-1)) return;
  const int row = static_cast<int>(dis->itemID);
  GetText(row, m_strText);
  m_pCurItem = row < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(row)].get() : nullptr;
  if (!m_pCurItem) return;
  CDC* dc = dis->pDC;
  CRect rc(dis->rcItem);
  rc.InflateRect(1, 1);
  const bool highlighted = (dis->itemState & (ODS_FOCUS | ODS_SELECTED)) != 0;
  const bool header = m_pCurItem->bHeader != 0;
  CPen* oldPen = dc->SelectObject(m_pFramePen.get());
  CBrush* oldBrush = dc->SelectObject(m_pBackBrush.get());
  const COLORREF oldText = dc->SetTextColor(m_pCurItem->crText);
  if (highlighted && !header) {
    dc->SelectObject(m_pSelBrush.get());
    dc->SetTextColor(m_pCurItem->crSelText);
  }
  dc->Rectangle(&rc);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  rc.left = kTextLeft;
  rc.right -= kTextRightInset;
  CFont* oldFont = nullptr;
  if (header) {
    oldFont = dc->SelectObject(m_pHeaderFont.get());
    DrawHeaderText(dc, rc, m_strText);
  } else {
    oldFont = dc->SelectObject(m_pListFont);
    dc->DrawText(m_strText, &rc, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldText);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// A header shows its text from the left and a line in its colour from the text to the right edge.
void CDropList::DrawHeaderText(CDC* dc, CRect rc, const CString& text) {
  dc->DrawText(text, &rc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  dc->DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  CPen line;
  line.CreatePen(PS_SOLID, 1, m_pCurItem->crText);
  CPen* old = dc->SelectObject(&line);
  const int y = rc.top + rc.Height() / 2;
  dc->MoveTo(rc.right + 2, y);
  dc->LineTo(m_rcClient.right - 2, y);
  dc->SelectObject(old);
}

BEGIN_MESSAGE_MAP(CDropPopup, CWnd)
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_CONTROL(LBN_SELCHANGE, IDC_DROP_LIST, &CDropPopup::OnListSelChange)
  ON_MESSAGE(WM_DROP_PRESS_OVER, &CDropPopup::OnPressOver)
  ON_MESSAGE(WM_DROP_TAKE_KEYS, &CDropPopup::OnTakeKeys)
END_MESSAGE_MAP()

CDropPopup::~CDropPopup() { DestroyWindow(); }

// A tool window, so the open list never shows in the task bar; it starts hidden and its owner
// places and shows it in screen coordinates.
BOOL CDropPopup::Create(CWnd* owner, int) {
  if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "DropPopup", "", WS_POPUP, CRect(0, 0, 0, 0), owner, 0)) return FALSE;
  m_pList = std::make_unique<CDropList>();
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED |
                      LBS_NOTIFY;
  if (!m_pList->Create(style, CRect(0, 0, 0, 0), this, IDC_DROP_LIST)) return FALSE;
  m_pOwnerBtn = owner;
  return TRUE;
}

CRect CDropPopup::ShowUnder(CRect ownerClient, int width, int maxHeight, BOOL mayOpenAbove) {
  CRect rect = ownerClient;
  m_pOwnerBtn->ClientToScreen(&rect);
  int h = maxHeight;
  const int rows = m_pList->GetCount();
  if (rows > 0 && rows * m_pList->GetItemHeight(0) < maxHeight) h = rows * m_pList->GetItemHeight(0);
  CRect drop(rect.left, rect.bottom - 1, rect.left + width, rect.bottom + h);
  CRect work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  if (mayOpenAbove && drop.bottom > work.bottom) drop = CRect(rect.left, rect.top - h, rect.left + width, rect.top);
  MoveWindow(&drop, FALSE);
  CRect listRect;
  m_pList->GetWindowRect(&listRect);
  if (listRect.bottom != drop.bottom) {
    listRect.bottom = drop.bottom;
    listRect.InflateRect(1, 1);
    MoveWindow(&listRect, TRUE);
  }
  ShowWindow(SW_SHOWNORMAL);
  m_pList->StartHotTracking();
  // The list takes the keyboard once the press that opened it is over (the owner takes the focus
  // for itself while it handles that press).
  PostMessage(WM_DROP_TAKE_KEYS);
  return drop;
}

void CDropPopup::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (!m_pList || !m_pList->m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  m_pList->MoveWindow(&client, TRUE);
}

void CDropPopup::OnShowWindow(BOOL show, UINT status) {
  m_nShown = show;
  if (show) m_bClosedByPress = FALSE;
  CWnd::OnShowWindow(show, status);
}

void CDropPopup::PickHighlighted() {
  const int row = m_pList->GetCurSel();
  const DROP_LIST_ITEM* item = m_pList->GetRecord(row);
  if (!item || item->bHeader) return;
  ShowWindow(SW_HIDE);
  if (m_pOwnerBtn) m_pOwnerBtn->SendMessage(WM_COMBO_SELECT, static_cast<WPARAM>(row), 0);
}

// Escape puts the highlight back on the stored row; a click elsewhere (the focus going) keeps the row
// passed over, and the popup remembers it was closed until the press that moved the focus is handled.
void CDropPopup::Dismiss(BOOL byFocusLoss) {
  if (!IsWindowVisible()) return;
  ShowWindow(SW_HIDE);
  if (!byFocusLoss) {
    m_pList->SetCurSel(m_pList->GetStoredSel());
    return;
  }
  m_bClosedByPress = TRUE;
  PostMessage(WM_DROP_PRESS_OVER);
}

BOOL CDropPopup::ForwardKey(UINT key, UINT repeat, UINT flags) {
  if (!IsWindowVisible() || !m_pList) return FALSE;
  m_pList->SendMessage(WM_KEYDOWN, key, MAKELONG(static_cast<WORD>(repeat), static_cast<WORD>(flags)));
  return TRUE;
}

LRESULT CDropPopup::OnTakeKeys(WPARAM, LPARAM) {
  if (m_pList) m_pList->SetFocus();
  return 0;
}

LRESULT CDropPopup::OnPressOver(WPARAM, LPARAM) {
  m_bClosedByPress = FALSE;
  return 0;
}

// A click on a row picks it; a selection moved by the keyboard while the pointer is elsewhere
// goes back to the stored one. Header rows are not picked.
void CDropPopup::OnListSelChange() {
  const DROP_LIST_ITEM* item = m_pList->GetRecord(m_pList->GetCurSel());
  if (!item || item->bHeader) return;
  ShowWindow(SW_HIDE);
  CPoint pointer;
  GetCursorPos(&pointer);
  CRect window;
  GetWindowRect(&window);
  if (window.PtInRect(pointer)) {
    if (m_pOwnerBtn) m_pOwnerBtn->SendMessage(WM_COMBO_SELECT, static_cast<WPARAM>(m_pList->GetCurSel()), 0);
  } else {
    m_pList->SetCurSel(m_pList->GetStoredSel());
  }
}
