/*
 * Lets a static draw its own text without a background. CtlColor hands back a hollow brush, and
 * OnPaint draws the window text in m_crText with the DrawText flags StaticTextFormat derives from
 * the style. Each WM_SETTEXT invalidates the parent under the control, so the old text is wiped.
 * SetText skips a text equal to the last one it was given.
 */
#include "controls/TransparentStatic.h"

#include "controls/ControlNotify.h"

namespace {

constexpr DWORD kSsNoPrefix = 0x80;
constexpr DWORD kSsEndEllipsis = 0x4000;
constexpr DWORD kSsPathEllipsis = 0x8000;
constexpr DWORD kSsWordEllipsis = 0xC000;
// Ellipses, centre-image, and the left-no-wrap and simple kinds: text that must not wrap.
constexpr DWORD kSsNoWrapBits = 0xC20C;

}  // namespace

// SS_CENTER with SS_CENTERIMAGE gives DT_CENTER | DT_VCENTER | DT_SINGLELINE and no DT_WORDBREAK,
// because centre-image is one of the no-wrap bits.
UINT StaticTextFormat(DWORD style) {
  UINT format = 0;
  if (style & SS_RIGHT) format |= DT_RIGHT;
  if (style & SS_CENTER) format |= DT_CENTER;
  if (style & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
  if (style & kSsNoPrefix) format |= DT_NOPREFIX;
  // The word-ellipsis mask holds both the end and path bits, so any of the three ellipsis styles
  // also sets DT_WORD_ELLIPSIS.
  if (style & kSsWordEllipsis) format |= DT_WORD_ELLIPSIS;
  if (style & kSsEndEllipsis) format |= DT_END_ELLIPSIS;
  if (style & kSsPathEllipsis) format |= DT_PATH_ELLIPSIS;
  if (!(style & kSsNoWrapBits)) format |= DT_WORDBREAK;
  return format;
}

BEGIN_MESSAGE_MAP(CTransparentStatic, CStatic)
  ON_WM_PAINT()
  ON_MESSAGE(WM_SETTEXT, &CTransparentStatic::OnSetText)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CTransparentStatic::~CTransparentStatic() = default;

void CTransparentStatic::SetTextColor(COLORREF colour) {
  m_crText = colour;
  if (m_hWnd) Invalidate(TRUE);
}

void CTransparentStatic::SetText(const CString& text) {
  // Compared with the last text passed here, not with the current window text.
  if (text == m_strText) return;
  m_strText = text;
  SetWindowText(text);
}

void CTransparentStatic::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CString text;
  GetWindowText(text);
  CFont* old = dc.SelectObject(GetFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_crText);
  dc.DrawText(text, &rc, StaticTextFormat(GetStyle()));
  dc.SelectObject(old);
}

// The old text lies on the parent's picture, so the parent repaints the area before the new text shows.
LRESULT CTransparentStatic::OnSetText(WPARAM, LPARAM) {
  // The text is stored before the area is invalidated, so the parent's repaint and this control's
  // repaint show the new text.
  const LRESULT result = Default();
  InvalidateUnderControl(this);
  return result;
}

HBRUSH CTransparentStatic::CtlColor(CDC* dc, UINT) {
  dc->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}
