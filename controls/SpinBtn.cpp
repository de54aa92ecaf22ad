/*
 * Draws the spin face and turns mouse input on it into steps of the buddy CNumSpin. ComputeZones
 * splits the client area into left, middle and right zones, and the look state m_nState (0
 * inactive, then 1, 2 or 3 for the left, middle or right zone) picks which of the four state
 * pictures DrawItem shows. A press takes the focus, posts a press to the parent field and asks for
 * a hover notice. That notice starts the repeat timer, whose ticks call Step; Step moves the buddy
 * down on the left zone and up on the right one. Release kills the timer.
 */
#include "controls/SpinBtn.h"

#include "controls/ControlNotify.h"
#include "controls/NumSpin.h"
#include "platform/gui/GdiObjects.h"

#include <cmath>

BEGIN_MESSAGE_MAP(CSpinBtn, CButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEHOVER()
  ON_WM_MOUSELEAVE()
  ON_WM_TIMER()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CSpinBtn::CSpinBtn() = default;

// The window is destroyed here so it never outlives the object that handles its messages.
CSpinBtn::~CSpinBtn() {
  if (m_hWnd) DestroyWindow();
}

void CSpinBtn::PreSubclassWindow() {
  const DWORD align = GetStyle() & BS_CENTER;
  // BS_CENTER holds both the left and right bits, so a style with both bits or with neither gives
  // DT_CENTER.
  m_nStyleAlign = align == BS_LEFT ? DT_LEFT : align == BS_RIGHT ? DT_RIGHT : DT_CENTER;
  m_nDrawMode = ButtonKindFromStyle(GetStyle());
  if (m_nDrawMode == BUTTON_KIND_PUSH) ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CSpinBtn::SetBitmaps(UINT state0, UINT state1, UINT state2, UINT state3) {
  m_nStateBitmap[0] = state0;
  m_nStateBitmap[1] = state1;
  m_nStateBitmap[2] = state2;
  m_nStateBitmap[3] = state3;
  CBitmap bitmap;
  // The window takes the size of the first state picture. Without a window the zones are not
  // computed either and stay empty until the next call with one.
  if (m_hWnd && bitmap.LoadBitmap(state0)) {
    const CSize size = bitmap.GetSize();
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ComputeZones();
}

// Left and right zones are each a 5.5th of the width; the middle takes the rest.
void CSpinBtn::ComputeZones() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  // Edges are cut toward zero: a width of 110 gives d = 20 and zones 0–20, 20–90 and 90–110; a
  // width of 100 gives d ≈ 18.2, edges 18 and 81, so the right zone (19) is a pixel wider than the
  // left (18).
  const double d = (rc.right - rc.left) / 5.5;
  const int leftEdge = static_cast<int>(rc.left + d);
  const int rightEdge = static_cast<int>(rc.right - d);
  m_rcLeft = CRect(rc.left, rc.top, leftEdge, rc.bottom);
  m_rcMiddle = CRect(leftEdge, rc.top, rightEdge, rc.bottom);
  m_rcRight = CRect(rightEdge, rc.top, rc.right, rc.bottom);
}

void CSpinBtn::SetBuddy(UINT, CNumSpin* spin) { m_pBuddy = spin; }

int CSpinBtn::ZoneState(CPoint p, int otherwise) const {
  // PtInRect leaves out the right edge, so a point on a zone boundary counts for the zone that
  // starts there. A point outside all three zones keeps the caller's fallback.
  if (m_rcMiddle.PtInRect(p)) return 2;
  if (m_rcLeft.PtInRect(p)) return 1;
  if (m_rcRight.PtInRect(p)) return 3;
  return otherwise;
}

void CSpinBtn::SetActive(BOOL active) {
  m_bActive = active;
  // An active face shows the zone under the last known pointer, or the middle look (2) when the
  // pointer is away. RDW_UPDATENOW paints before the call returns.
  m_nState = !active ? 0 : m_bPointerIn ? ZoneState(m_ptPointer, 2) : 2;
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CSpinBtn::DrawBitmap(CDC* dc, UINT id) {
  CRect rc;
  GetClientRect(&rc);
  CBitmap bitmap;
  // With no picture, or one that fails to load, the face colour is painted and GetShownBitmap
  // reports 0.
  if (id == 0 || !bitmap.LoadBitmap(id)) {
    dc->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    m_nShownBitmap = 0;
    return;
  }
  const CSize size = bitmap.GetSize();
  if (size.cx != rc.Width() || size.cy != rc.Height()) {
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The client rectangle is read again after the resize, so the picture is copied at the new
    // size.
    GetClientRect(&rc);
  }
  CDC source;
  source.CreateCompatibleDC(dc);
  source.SelectObject(&bitmap);
  dc->SetStretchBltMode(COLORONCOLOR);
  dc->StretchBlt(0, 0, rc.Width(), rc.Height(), &source, 0, 0, size.cx, size.cy, SRCCOPY);
  // The picture is deselected before the local CBitmap is destroyed at the end of the scope.
  source.SelectObject(static_cast<CBitmap*>(nullptr));
  m_nShownBitmap = id;
}

void CSpinBtn::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (m_nDrawMode != 0 || !dis || !dis->pDC) return;
  m_pDrawItem = dis;
  CDC* dc = dis->pDC;
  CString text;
  GetWindowText(text);
  dc->SetBkMode(TRANSPARENT);
  if (CFont* font = GetFont()) dc->SelectObject(font);
  CRect rc;
  if (dis->itemState & ODS_DISABLED) {
    DrawBitmap(dc, m_nDisabledBitmap);
    GetClientRect(&rc);
    dc->SetTextColor(m_crDisabledText);
    dc->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else {
    // A state outside 0–3 gets id 0, which draws the plain face colour.
    DrawBitmap(dc, m_nState >= 0 && m_nState <= 3 ? m_nStateBitmap[m_nState] : 0);
    GetClientRect(&rc);
    // Enabled text centres 5 pixels above the true middle. Disabled text uses the full client
    // area.
    rc.bottom -= 5;
    dc->SetTextColor(m_crText);
    if (!text.IsEmpty()) dc->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  m_pDrawItem = nullptr;
}

void CSpinBtn::TrackHover(DWORD hoverMs) {
  m_tmeHold.cbSize = sizeof(TRACKMOUSEEVENT);
  m_tmeHold.dwFlags = TME_HOVER | TME_LEAVE;
  m_tmeHold.hwndTrack = m_hWnd;
  m_tmeHold.dwHoverTime = hoverMs;
  TrackMouseEvent(&m_tmeHold);
}

// Taking the focus makes the field lose it, which deactivates the face until the field takes the
// posted press; the hold counts from the press when the face was active before it.
void CSpinBtn::OnLButtonDown(UINT, CPoint) {
  const BOOL wasActive = m_bActive;
  SetFocus();
  m_bButtonDown = TRUE;
  if (wasActive || m_bActive) TrackHover(SPINBTN_HOLD_HOVER_MS);
  Default();
  // Posted with coordinates (0, 0), so the field takes the press after this handler and the
  // default processing are done.
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_LBUTTONDOWN, 0, 0);
}

void CSpinBtn::OnMouseMove(UINT, CPoint point) {
  m_ptPointer = point;
  m_bPointerIn = TRUE;
  if (m_bActive) {
    const int state = ZoneState(point, m_nState);
    if (state != m_nState) {
      m_nState = state;
      Invalidate(FALSE);
    }
    // A 1 ms hover time makes the notice come almost at once after each move, which is what starts
    // the repeat early.
    TrackHover(1);
  } else {
    // An inactive face stays at state 0 and repaints on every move.
    m_nState = 0;
    Invalidate(FALSE);
  }
  Default();
}

// A hover notice while the button is held starts the repeat: 1000 ms after a still press, at once
// after the pointer moved.
void CSpinBtn::OnMouseHover(UINT, CPoint) {
  if (m_bButtonDown) SetTimer(m_nRepeatTimer, m_nRepeatPeriod);
}

void CSpinBtn::OnTimer(UINT_PTR id) {
  if (id == m_nRepeatTimer) Step();
  Default();
}

void CSpinBtn::OnLButtonUp(UINT, CPoint) {
  m_bButtonDown = FALSE;
  KillTimer(m_nRepeatTimer);
  Default();
}

void CSpinBtn::OnLButtonDblClk(UINT, CPoint) { Step(); }

// The repeat timer keeps running until release; its steps need the pointer back on an end zone.
void CSpinBtn::OnMouseLeave() {
  m_bButtonDown = FALSE;
  m_bPointerIn = FALSE;
  // An active face falls back to the middle look once the pointer leaves, and an inactive one to
  // state 0.
  m_nState = m_bActive ? 2 : 0;
  Invalidate(FALSE);
}

void CSpinBtn::OnKillFocus(CWnd*) {
  // Only the state is reset here; the face shows it at its next paint.
  m_nState = 0;
  Default();
}

void CSpinBtn::OnKeyDown(UINT ch, UINT, UINT) {
  // Up and Right hand the focus to the parent field; other keys only go to the default handling.
  if ((ch == VK_UP || ch == VK_RIGHT) && GetParent()) GetParent()->SetFocus();
  Default();
}

void CSpinBtn::Step() {
  // The middle zone and state 0 step nothing, and neither does a missing buddy.
  if (!m_bActive || !m_pBuddy) return;
  if (m_nState == 1) m_pBuddy->Step(-1);
  else if (m_nState == 3) m_pBuddy->Step(+1);
}
