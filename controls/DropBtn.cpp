/*
 * Draws the drop button and runs its popup list, which is made in Init and owned through m_pPopup.
 * Mouse moves track hover with pointer capture and close the open list when the pointer leaves
 * both the button and the list. A press opens the list unless the popup says it was open when the
 * press began. A pick comes back from the popup as WM_COMBO_SELECT, which updates the caption and
 * the stored row and is posted on to the parent.
 */
#include "controls/DropBtn.h"

namespace {

// A colour argument equal to this takes the default.
constexpr COLORREF kUnset = static_cast<COLORREF>(-1);
constexpr COLORREF kDefaultBack = RGB(255, 217, 205);
constexpr COLORREF kDefaultHover = RGB(233, 229, 255);
constexpr COLORREF kDefaultArrow = RGB(0, 255, 0);
constexpr COLORREF kDefaultText = RGB(0, 0, 0);
constexpr int kCaptionLeft = 5;

}  // namespace

BEGIN_MESSAGE_MAP(CDropBtn, CButton)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_SETFOCUS()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_COMBO_SELECT, &CDropBtn::OnComboSelect)
END_MESSAGE_MAP()

// Keys pressed before the open list took the keyboard reach the list in their order.
void CDropBtn::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // While the list is open the key goes to it and stops here.
  if (m_pPopup && m_pPopup->ForwardKey(key, repeat, flags)) return;
  CButton::OnKeyDown(key, repeat, flags);
}

CDropBtn::~CDropBtn() {
  // The popup window goes before the button's own window.
  m_pPopup.reset();
  DestroyWindow();
}

BOOL CDropBtn::Init(LPCSTR, const RECT*, CWnd* spare, int listIndex, COLORREF back, COLORREF hover, COLORREF arrow,
                    COLORREF textColour, CFont* font) {
  // The back argument decides for both brushes: when it is unset the hover argument is ignored as
  // well.
  if (back == kUnset) {
    m_backBrush.CreateSolidBrush(kDefaultBack);
    m_hoverBrush.CreateSolidBrush(kDefaultHover);
  } else {
    m_backBrush.CreateSolidBrush(back);
    m_hoverBrush.CreateSolidBrush(hover);
  }
  m_framePen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  if (!font) {
    // The own font lives as long as the button, so m_pFont stays valid.
    m_pOwnFont = std::make_unique<CFont>();
    m_pOwnFont->CreateFont(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_CHARACTER_PRECIS,
                           CLIP_LH_ANGLES, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    font = m_pOwnFont.get();
  }
  m_pFont = font;
  m_crArrow = arrow == kUnset ? kDefaultArrow : arrow;
  m_crText = textColour == kUnset ? kDefaultText : textColour;
  m_arrowBrush.CreateSolidBrush(m_crArrow);
  m_arrowPen.CreatePen(PS_SOLID, 1, m_crArrow);
  CRect client;
  GetClientRect(&client);
  // The drop width is the client width at Init; later resizes do not change it.
  m_nDropWidth = client.Width();
  auto popup = std::make_unique<CDropPopup>();
  // On failure this returns before m_pPopup, m_pSpare and m_nListIndex are set, so GetList() stays
  // null.
  if (!popup->Create(this, listIndex + 1)) return FALSE;
  m_pPopup = std::move(popup);
  m_pPopup->GetList()->SetListFont(m_pFont);
  m_pSpare = spare;
  m_nListIndex = listIndex;
  return TRUE;
}

void CDropBtn::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = dis->pDC;
  const CRect item(dis->rcItem);
  CPen* oldPen = dc->SelectObject(&m_framePen);
  CBrush* oldBrush = dc->SelectObject(m_bHover ? &m_hoverBrush : &m_backBrush);
  dc->Rectangle(&item);
  CFont* oldFont = dc->SelectObject(m_pFont);
  // The width of "M" sizes the arrow and the right margins.
  const CSize m = dc->GetTextExtent("M");
  CString caption;
  GetWindowText(caption);
  const int y0 = (item.Height() - dc->GetTextExtent(caption).cy) / 2;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(m_crArrow);
  // Example: item right 100 and an "M" 10 wide put the arrow from x 85 to 94, its tip 5 pixels
  // down at x 90.
  DrawArrow(dc, item.right - m.cx - 5, y0 + m.cy / 3, m.cx);
  CRect client;
  GetClientRect(&client);
  // The caption ends short of the arrow and is cut with an ellipsis when longer.
  CRect text(kCaptionLeft, 0, client.right - m.cx - 10, client.bottom);
  dc->DrawText(caption, &text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void CDropBtn::DrawArrow(CDC* dc, int x, int y, int size) {
  CPen* oldPen = dc->SelectObject(&m_arrowPen);
  CBrush* oldBrush = dc->SelectObject(&m_arrowBrush);
  const POINT points[3] = {{x, y}, {x + size - 1, y}, {x + size / 2, y + size / 2}};
  dc->Polygon(points, 3);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// Always under the button: this list never opens upwards.
void CDropBtn::ShowDropList() {
  // The placed rectangle is kept in screen coordinates for the hit tests on the list.
  if (m_pPopup) m_rcDrop = m_pPopup->ShowUnder(m_rcClient, m_nDropWidth, m_nMaxDropHeight, FALSE);
}

// The button captures the pointer while hovered, to see it leave.
void CDropBtn::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bHover && !IsListVisible()) SetCapture();
  CRect rc = m_rcClient;
  ClientToScreen(&rc);
  CPoint screen = point;
  ClientToScreen(&screen);
  if (rc.PtInRect(screen)) {
    if (!m_bHover && !IsListVisible()) {
      m_bHover = 1;
      Redraw();
    }
  } else if (IsListVisible()) {
    if (!m_rcDrop.PtInRect(screen)) m_pPopup->ShowWindow(SW_HIDE);
  } else {
    m_bHover = 0;
    Redraw();
    ReleaseCapture();
  }
  CButton::OnMouseMove(flags, point);
}

void CDropBtn::OnLButtonDown(UINT flags, CPoint point) {
  m_bHover = 0;
  // A press that closed the list by taking its focus must not open it again.
  if (m_pPopup && m_pPopup->WasOpenAtPress()) {
    CPoint screen = point;
    ClientToScreen(&screen);
    if (!m_rcDrop.PtInRect(screen)) m_pPopup->ShowWindow(SW_HIDE);
  } else {
    ShowDropList();
  }
  CButton::OnLButtonDown(flags, point);
}

void CDropBtn::OnSetFocus(CWnd* old) {
  CButton::OnSetFocus(old);
  // While the list is open the focus goes on to the list, so its keys keep working.
  if (IsListVisible()) GetList()->SetFocus();
}

void CDropBtn::OnSize(UINT type, int cx, int cy) {
  m_rcClient = CRect(0, 0, cx, cy);
  CButton::OnSize(type, cx, cy);
}

LRESULT CDropBtn::OnComboSelect(WPARAM row, LPARAM) {
  if (m_bShowPick) {
    CString text;
    if (GetList()->GetText(static_cast<int>(row), text) != LB_ERR) SetWindowText(text);
    Redraw();
  }
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_COMBO_SELECT, static_cast<WPARAM>(m_nListIndex), static_cast<LPARAM>(row));
  // Escape then brings the highlight back to this row.
  GetList()->SetStoredSel(static_cast<int>(row));
  return 1;
}
