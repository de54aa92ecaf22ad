#include "controls/XPButton.h"

#include "controls/ControlBitmap.h"

namespace {

constexpr UINT kHoverTimeMs = 1;

}  // namespace

BEGIN_MESSAGE_MAP(CXPButton, CButton)
  ON_WM_SETCURSOR()
  ON_WM_MOUSELEAVE()
  ON_WM_MOUSEHOVER()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CXPButton::CXPButton() {
  if (!m_fontCaption.CreateFont(15, 0, 0, 0, 700, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial"))
    ReportFontNotCreated();
  m_hHandCursor = LoadHandCursor();
}

CXPButton::~CXPButton() = default;

void CXPButton::SetBitmaps(UINT checkedNormal, UINT checkedHover, UINT checkedPressed, UINT uncheckedNormal,
                           UINT uncheckedHover, UINT uncheckedPressed) {
  m_nCheckedBitmap[0] = checkedNormal;
  m_nCheckedBitmap[1] = checkedHover;
  m_nCheckedBitmap[2] = checkedPressed;
  m_nUncheckedBitmap[0] = uncheckedNormal;
  m_nUncheckedBitmap[1] = uncheckedHover;
  m_nUncheckedBitmap[2] = uncheckedPressed;
  Render();
}

void CXPButton::SetCheck(BOOL checked) {
  m_bChecked = checked;
  Render();
}

void CXPButton::SetDisabledBitmaps(UINT checkedId, UINT uncheckedId) {
  m_nDisabledBitmap[0] = checkedId;
  m_nDisabledBitmap[1] = uncheckedId;
}

void CXPButton::SetDisabled(BOOL disabled) {
  m_bDisabled = disabled;
  Render();
  if (m_hWnd) EnableWindow(!disabled);
}

void CXPButton::SetOverrideBitmaps(UINT checkedId, UINT uncheckedId) {
  m_nOverrideBitmap[1] = checkedId;
  m_nOverrideBitmap[0] = uncheckedId;
  Render();
}

void CXPButton::SetOverride(BOOL on) {
  if (m_bOverride == on) return;
  m_bOverride = on;
  Render();
}

void CXPButton::SetTextColor(COLORREF colour) {
  m_crText = colour;
  Render();
}

void CXPButton::SetAltTextColor(COLORREF colour) {
  m_crAltText = colour;
  Render();
}

void CXPButton::SetHoverTextColor(COLORREF colour) {
  m_crHoverText = colour;
  Render();
}

void CXPButton::SetSound(BOOL on, const CString& name) {
  m_bSound = on;
  m_strSound = name;
}

// The program carries no sounds of its own: an empty name gives the simple beep and any other plays nothing.
void CXPButton::PlaySound() {
  if (!m_bSound) return;
  if (m_strSound.IsEmpty()) MessageBeep(0xFFFFFFFF);
}

// The pressed bitmap shows only while the pointer is over the button; an override shows in every
// enabled state.
UINT CXPButton::ChooseBitmap() const {
  const UINT* set = m_bChecked ? m_nCheckedBitmap : m_nUncheckedBitmap;
  const UINT override = m_nOverrideBitmap[m_bChecked ? 1 : 0];
  if (m_bDisabled) return m_nDisabledBitmap[m_bChecked ? 0 : 1];
  if (m_bOverride) return override;
  if (!m_bHover) return set[0];
  return m_bPressed ? set[2] : set[1];
}

// The bitmaps of this program carry their own labels, so no caption is drawn over them.
void CXPButton::Render() {
  if (!m_hWnd) return;
  CDC* dc = GetDC();
  CRect client;
  GetClientRect(&client);
  PaintBitmap(dc, ChooseBitmap(), client);
  ReleaseDC(dc);
  if (m_pLabel && m_pLabel->m_hWnd) InvalidateUnderControl(m_pLabel);
}

// The window takes the bitmap's size; the bitmap is stretched to the client size the paint began
// with, so after a size change the next paint shows it at its own size.
void CXPButton::PaintBitmap(CDC* dc, UINT id, const CRect& client) {
  m_nShownBitmap = 0;
  CBitmap bmp;
  if (id == 0 || !bmp.LoadBitmap(id)) return;
  const CSize size = bmp.GetSize();
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
  StretchControlBitmap(dc, bmp, client.Width(), client.Height(), client.Height());
  m_nShownBitmap = id;
}

void CXPButton::DrawItem(LPDRAWITEMSTRUCT) { Render(); }

BOOL CXPButton::OnSetCursor(CWnd*, UINT, UINT) {
  ShowControlCursor(m_hHandCursor, m_bHandCursor);
  return TRUE;
}

void CXPButton::OnMouseLeave() {
  m_bHover = FALSE;
  Invalidate(FALSE);
}

void CXPButton::OnMouseHover(UINT, CPoint) {}

// Hover starts with the first move over the button; the notice goes once per entry.
void CXPButton::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bHover) {
    m_bHover = TRUE;
    Invalidate(FALSE);
    TrackMouse(this, TME_LEAVE, kHoverTimeMs);
    if (m_bHoverSound) PlaySound();
    SendHoverNotice(this, m_bHoverNotify, m_ptLastHover, flags, point);
  }
  Default();
}

void CXPButton::OnLButtonDown(UINT, CPoint) {
  m_bPressed = TRUE;
  if (m_bRepeat) {
    m_nRepeatCount = 0;
    SetTimer(IDT_XPBTN_REPEAT, XPBTN_REPEAT_MS);
  }
  Default();
}

void CXPButton::OnLButtonUp(UINT, CPoint) {
  m_bPressed = FALSE;
  if (m_bRepeat) {
    KillTimer(IDT_XPBTN_REPEAT);
    m_nRepeatCount = 0;
  }
  Default();
}

void CXPButton::OnTimer(UINT_PTR id) {
  if (id == IDT_XPBTN_REPEAT) {
    ++m_nRepeatCount;
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_XPBTN_REPEAT, GetDlgCtrlID(), m_nRepeatCount);
  }
  Default();
}
