/*
 * Draws the link lamp and runs its blink. StartBlink arms a window timer through the CTextBlink,
 * each tick flips the phase and repaints at once, and StopBlink kills the timer and repaints in
 * the steady colour. Drawing happens only when the button kind read from the style at subclass
 * time is DRAW_OWNER.
 */
#include "controls/Show_Link.h"

namespace {

// Room kept free at the right end of the lamp.
constexpr int kTextRightMargin = 19;

}  // namespace

BEGIN_MESSAGE_MAP(CShow_Link, CButton)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CShow_Link::~CShow_Link() = default;

void CShow_Link::PreSubclassWindow() {
  // Read before the base call, so a push-style button is switched to owner-draw and gets DrawItem
  // calls; check and radio kinds keep the framework's drawing, and both DrawItem and DrawLampNow
  // draw nothing for them.
  m_nButtonType = ButtonKindFromStyle(GetStyle());
  if (m_nButtonType == DRAW_OWNER) ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

void CShow_Link::StartBlink() { m_blink.Start(this, IDT_LINK_BLINK, LINK_BLINK_MS); }

void CShow_Link::StopBlink() {
  m_blink.Stop(this, IDT_LINK_BLINK);
  DrawLampNow();
}

void CShow_Link::SetLinkText(const CString& text) { SetWindowText(text); }

// The dim colour equals the steady text colour, so while blinking the text turns red on every
// other tick.
COLORREF CShow_Link::CurrentTextColor() const { return m_blink.Colour(m_crText, m_crBlinkOn, m_crBlinkDim); }

void CShow_Link::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (m_nButtonType == DRAW_OWNER && dis && dis->pDC) DrawLamp(*dis->pDC);
}

// Light text on the dark field: drawn with a transparent text background.
void CShow_Link::DrawLamp(CDC& dc) {
  CRect rc;
  GetClientRect(&rc);
  CString text;
  GetWindowText(text);
  dc.FillSolidRect(&rc, m_crBack);
  dc.SetTextColor(CurrentTextColor());
  dc.SetBkMode(TRANSPARENT);
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  // Taken after the fill, so the grey covers the whole client area while the text centres in the
  // narrower part.
  rc.right -= kTextRightMargin;
  dc.DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (m_pFont) dc.SelectObject(old);
}

void CShow_Link::DrawLampNow() {
  if (!m_hWnd || m_nButtonType != DRAW_OWNER) return;
  CClientDC dc(this);
  DrawLamp(dc);
}

void CShow_Link::OnTimer(UINT_PTR id) {
  if (id == IDT_LINK_BLINK) {
    m_blink.Toggle();
    DrawLampNow();
  }
  CButton::OnTimer(id);
}
