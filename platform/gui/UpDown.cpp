/*
 * Keeps a position clamped into a range whose ends may be given in either order, and steps it by
 * one from mouse presses on its two halves. A press records the held direction, captures the
 * mouse, steps at once and starts the repeat timer; each WM_TIMER then steps again, and button-up
 * or loss of capture stops it. Every step goes through ArrowKeyStep, which lets the parent veto or
 * change it with UDN_DELTAPOS before it sets the position. SetPos also writes the position into
 * the buddy when UDS_SETBUDDYINT is set, and each step is reported to the parent with two scroll
 * messages. The UDM_ messages map onto these same methods.
 */
#include "platform/gui/UpDown.h"

#include "platform/gui/Edit.h"

#include <algorithm>

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("msctls_updown32", "", style, rect, parent, id);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  CWnd* old = GetBuddy();
  m_hBuddy = buddy ? buddy->m_hWnd : nullptr;
  // The control moves next to the buddy only when one of the alignment styles is set.
  if (buddy && (m_dwStyle & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) AlignToBuddy(buddy);
  return old;
}

// Places the control inside the buddy's right (or left) edge and narrows the buddy by its width.
void CSpinButtonCtrl::AlignToBuddy(CWnd* buddy) {
  CWnd* parent = GetParent();
  if (!parent) return;
  CRect b, self;
  buddy->GetWindowRect(&b);
  // The buddy's screen rectangle is turned into parent client coordinates, which is where
  // MoveWindow places child windows.
  parent->ScreenToClient(&b);
  GetClientRect(&self);
  // The control keeps its own width and takes the buddy's height. With a buddy at x 10..110 and a
  // width of 16, right alignment puts the control at 94..110 and narrows the buddy to 84.
  const int w = self.Width();
  if (m_dwStyle & UDS_ALIGNRIGHT) {
    MoveWindow(b.right - w, b.top, w, b.Height());
    buddy->MoveWindow(b.left, b.top, b.Width() - w, b.Height());
  } else {
    MoveWindow(b.left, b.top, w, b.Height());
    buddy->MoveWindow(b.left + w, b.top, b.Width() - w, b.Height());
  }
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  m_nLower = lower;
  m_nUpper = upper;
  // The ends are stored in the order given; min and max let a reversed range such as (100, 0)
  // still clamp a position of 150 to 100.
  m_nPos = std::clamp(m_nPos, std::min(lower, upper), std::max(lower, upper));
  Invalidate();
}

int CSpinButtonCtrl::SetPos(int pos) {
  const int old = m_nPos;
  m_nPos = std::clamp(pos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
  // The buddy's text is rewritten on every call, even when the position did not change.
  if ((m_dwStyle & UDS_SETBUDDYINT) && GetBuddy()) {
    CString text;
    text.Format("%d", m_nPos);
    GetBuddy()->SetWindowText(text);
  }
  return old;
}

void CSpinButtonCtrl::ArrowKeyStep(int delta) {
  CWnd* parent = GetParent();
  NMUPDOWN nm;
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(m_nID);
  nm.hdr.code = UDN_DELTAPOS;
  nm.iPos = m_nPos;
  // A reversed range flips the step, so the upper arrow still moves toward the upper end: with
  // range (10, 0), a delta of +1 becomes -1.
  nm.iDelta = m_nLower <= m_nUpper ? delta : -delta;
  const HWND self = m_hWnd;
  // A nonzero reply from the parent cancels the step. The parent may also rewrite nm.iDelta, which
  // is read afterwards.
  if (parent && parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_nID), reinterpret_cast<LPARAM>(&nm))) return;
  // The handle is checked because the notification handler may have destroyed the control; if it
  // did, no member is touched.
  if (!::IsWindow(self)) return;
  int next = m_nPos + nm.iDelta;
  const int lo = std::min(m_nLower, m_nUpper), hi = std::max(m_nLower, m_nUpper);
  // With UDS_WRAP, going past one end jumps to the other; without it SetPos clamps. In range 0..5
  // at position 5, +1 gives 0 with wrap and 5 without.
  if (m_dwStyle & UDS_WRAP) next = next > hi ? lo : next < lo ? hi : next;
  SetPos(next);
  if (parent) {
    const UINT scroll = (m_dwStyle & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    // The position travels in the high word cut to 16 bits, with the control's handle in lParam;
    // both messages go out even when the position did not move.
    parent->SendMessage(scroll, MAKELONG(SB_THUMBPOSITION, static_cast<WORD>(m_nPos)), reinterpret_cast<LPARAM>(m_hWnd));
    parent->SendMessage(scroll, MAKELONG(SB_ENDSCROLL, static_cast<WORD>(m_nPos)), reinterpret_cast<LPARAM>(m_hWnd));
  }
}

int CSpinButtonCtrl::DeltaAt(CPoint p) const {
  CRect rc;
  GetClientRect(&rc);
  // Horizontally the right half steps +1; vertically the top half does. With a height of 20, y
  // below 10 steps up.
  if (m_dwStyle & UDS_HORZ) return p.x >= rc.Width() / 2 ? 1 : -1;
  return p.y < rc.Height() / 2 ? 1 : -1;
}

void CSpinButtonCtrl::Paint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const bool horz = m_dwStyle & UDS_HORZ;
  CRect first = rc, second = rc;
  // The halves meet at the midpoint of the client area.
  if (horz) first.right = second.left = rc.Width() / 2;
  else first.bottom = second.top = rc.Height() / 2;
  // first is up (or left = down), second is down (or right = up)
  const int firstDelta = horz ? -1 : 1;
  for (int i = 0; i < 2; ++i) {
    CRect half = i == 0 ? first : second;
    // A half is drawn sunken while the held delta equals that half's step.
    const bool held = m_nHeldDelta == (i == 0 ? firstDelta : -firstDelta);
    dc.FillSolidRect(&half, GetSysColor(COLOR_BTNFACE));
    CRect edge = half;
    dc.DrawEdge(&edge, held ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const CPoint c = half.CenterPoint();
    const bool pointsUp = !horz && i == 0, pointsDown = !horz && i == 1;
    POINT tri[3];
    // Each arrow is a small triangle 6 pixels across, pointing toward the direction its half
    // steps.
    if (pointsUp) tri[0] = {c.x - 3, c.y + 1}, tri[1] = {c.x + 3, c.y + 1}, tri[2] = {c.x, c.y - 2};
    else if (pointsDown) tri[0] = {c.x - 3, c.y - 1}, tri[1] = {c.x + 3, c.y - 1}, tri[2] = {c.x, c.y + 2};
    else if (i == 0) tri[0] = {c.x + 1, c.y - 3}, tri[1] = {c.x + 1, c.y + 3}, tri[2] = {c.x - 2, c.y};
    else tri[0] = {c.x - 1, c.y - 3}, tri[1] = {c.x - 1, c.y + 3}, tri[2] = {c.x + 2, c.y};
    // The arrow is grey while the control is disabled. The brush and pen are built on each pass
    // and deselected before they go out of scope.
    CBrush arrow(IsWindowEnabled() ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
    CPen none(PS_NULL, 1, RGB(0, 0, 0));
    dc.SelectObject(&arrow);
    dc.SelectObject(&none);
    dc.Polygon(tri, 3);
    dc.SelectObject(static_cast<CBrush*>(nullptr));
    dc.SelectObject(static_cast<CPen*>(nullptr));
  }
}

LRESULT CSpinButtonCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A double click counts as another press, so quick clicks each step once.
      m_nHeldDelta = DeltaAt(CPoint(lParam));
      SetCapture();
      Invalidate();
      ArrowKeyStep(m_nHeldDelta);
      // After the immediate step the first repeat waits kRepeatDelayMs; WM_TIMER then re-arms the
      // timer at kRepeatMs.
      SetTimer(kRepeatTimer, kRepeatDelayMs);
      return 0;
    case WM_LBUTTONUP:
      if (m_nHeldDelta != 0) {
        m_nHeldDelta = 0;
        KillTimer(kRepeatTimer);
        if (GetCapture() == this) ReleaseCapture();
        Invalidate();
      }
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer && m_nHeldDelta != 0) {
        // Setting the same id again replaces the interval, which turns the initial delay into the
        // faster repeat.
        SetTimer(kRepeatTimer, kRepeatMs);
        ArrowKeyStep(m_nHeldDelta);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // The hold ends when capture passes to another window, whose handle arrives in lParam; a
      // release sends 0, which also ends it.
      if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_nHeldDelta != 0) {
        m_nHeldDelta = 0;
        KillTimer(kRepeatTimer);
        Invalidate();
      }
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Nothing is erased because Paint fills both halves itself.
      return TRUE;
    case UDM_SETBUDDY: {
      CWnd* old = SetBuddy(FromHandle(reinterpret_cast<HWND>(wParam)));
      // Answers with the previous buddy's handle, or null if there was none.
      return reinterpret_cast<LRESULT>(old ? old->m_hWnd : nullptr);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(m_hBuddy);
    case UDM_SETRANGE32: SetRange32(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case UDM_GETRANGE32:
      // Null pointers are skipped, so a caller may ask for only one end.
      if (wParam) *reinterpret_cast<int*>(wParam) = m_nLower;
      if (lParam) *reinterpret_cast<int*>(lParam) = m_nUpper;
      return 0;
    // Answers with the previous position.
    case UDM_SETPOS32: return SetPos(static_cast<int>(lParam));
    case UDM_GETPOS32: return m_nPos;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
