/*
 * Shows a cut-off text in full in a top-most popup laid over its cell and routes input around it.
 * Show measures the padded text in the given font or the parent's, and places the tip only when
 * the text would overrun the cell, then captures the mouse so every move reaches OnMouseMove. A
 * move outside the hover rectangle hides the tip and reposts the move to the window beneath.
 * PreTranslateMessage reposts button presses the same way and sends keys to the parent.
 */
#include "controls/TitleTip.h"

#include "platform/gui/NcHitTest.h"

namespace {

// The system's tool-tip background.
constexpr COLORREF kInfoBk = RGB(255, 255, 225);

}  // namespace

BEGIN_MESSAGE_MAP(CTitleTip, CWnd)
  ON_WM_MOUSEMOVE()
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CTitleTip::Create(CWnd* parent) {
  if (!parent || !parent->m_hWnd) return FALSE;
  m_pParentWnd = parent;
  // Created hidden, at zero size and with no owner; Show sizes and shows it later.
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ZTitleTip", "", WS_BORDER | WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0);
}

COLORREF CTitleTip::DefaultBackground() const { return kInfoBk; }

void CTitleTip::Show(CRect rectTitle, LPCSTR text, int xoffset, const RECT* hover, const LOGFONT* font) {
  if (!m_hWnd || !m_pParentWnd || rectTitle.IsRectEmpty()) return;
  // No new tip while one is showing, or while no window of this thread has the focus.
  if (IsWindowVisible() || !GetFocus()) return;
  CRect hoverScreen = hover ? CRect(*hover) : rectTitle;
  m_pParentWnd->ClientToScreen(&hoverScreen);
  m_pParentWnd->ClientToScreen(&rectTitle);

  // The previous font is always dropped; without a description the parent's font is used.
  m_font.DeleteObject();
  if (font) m_font.CreateFontIndirect(font);
  CFont* shownFont = font ? &m_font : m_pParentWnd->GetFont();
  m_strShown = CString(" ") + (text ? text : "") + " ";
  const int width = AfxMeasureText(shownFont, m_strShown).cx;

  CRect display = rectTitle;
  // Cell 100–200, offset 4 and a text width of 90 give 104–198, past 196, so the tip shows; a
  // width of 80 ends at 188 and fits, so nothing is shown.
  display.left = rectTitle.left + xoffset;
  display.right = display.left + width + xoffset;
  if (display.right <= rectTitle.right - xoffset) return;

  SetFont(shownFont, FALSE);
  // The tip keeps the cell's top and height and is not activated.
  SetWindowPos(nullptr, display.left, display.top, display.Width(), display.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  // Placed first: the hover rectangle is kept in the tip's client coordinates at its new place.
  ScreenToClient(&hoverScreen);
  m_rectHover = hoverScreen;
  RedrawWindow();
  // With the capture, moves outside the tip still come here in the tip's client coordinates.
  SetCapture();
}

void CTitleTip::OnPaint() {
  CPaintDC dc(this);
  CFont* old = dc.SelectObject(GetFont());
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(0, 0, m_strShown);
  dc.SelectObject(old);
}

void CTitleTip::Hide() {
  if (!m_hWnd) return;
  // Only the tip's own capture is released.
  if (GetCapture() == this) ReleaseCapture();
  ShowWindow(SW_HIDE);
}

// The window under a screen point; the tip itself stands for its parent.
CWnd* CTitleTip::ResolveTarget(CPoint screen) const {
  CWnd* wnd = WindowFromPoint(screen);
  return !wnd || wnd == this ? m_pParentWnd : wnd;
}

void CTitleTip::OnMouseMove(UINT flags, CPoint point) {
  if (m_rectHover.PtInRect(point)) return;
  Hide();
  ClientToScreen(&point);
  CWnd* wnd = ResolveTarget(point);
  if (!wnd) return;
  const LRESULT hit = AfxNcHitTest(wnd, point);
  // Client hits get the point in the target's client coordinates; others keep screen coordinates
  // and the hit code, as the non-client messages expect.
  if (hit == HTCLIENT) {
    wnd->ScreenToClient(&point);
    wnd->PostMessage(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
  } else {
    wnd->PostMessage(WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(point.x, point.y));
  }
}

BOOL CTitleTip::PreTranslateMessage(MSG* msg) {
  switch (msg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      CPoint point(msg->lParam);
      ClientToScreen(&point);
      CWnd* wnd = ResolveTarget(point);
      const LRESULT hit = AfxNcHitTest(wnd, point);
      UINT message = msg->message;
      WPARAM wParam = msg->wParam;
      if (hit == HTCLIENT) {
        wnd->ScreenToClient(&point);
      } else {
        // Outside the client area each press becomes its non-client form, carrying the hit code.
        message = message == WM_LBUTTONDOWN ? WM_NCLBUTTONDOWN : message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN : WM_NCMBUTTONDOWN;
        wParam = static_cast<WPARAM>(hit);
      }
      Hide();
      if (wnd) wnd->PostMessage(message, wParam, MAKELPARAM(point.x, point.y));
      return TRUE;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Hide();
      // Keys go to the parent unchanged after the tip hides.
      if (m_pParentWnd) m_pParentWnd->PostMessage(msg->message, msg->wParam, msg->lParam);
      return TRUE;
    default:
      // Other messages pass through while a window has the focus; without one, the tip hides and
      // swallows them.
      if (GetFocus()) return CWnd::PreTranslateMessage(msg);
      Hide();
      return TRUE;
  }
}
