/*
 * Paints a static's window text itself, in Arial at a stored height and colour, aligned by flags
 * or wrapped over several lines, on an optional solid fill. Setters store the value and then
 * repaint, either by drawing at once (Redraw) or by invalidating the parent's area under the
 * control, which shows through because of the hollow brush from CtlColor. A timer toggles m_blink
 * and redraws, so each draw takes its text colour from CurrentTextColor.
 */
#include "controls/FontStatic.h"

#include "controls/ControlNotify.h"
#include "controls/MsgBox.h"
#include "model/GlobalData.h"

namespace {

constexpr BYTE kFfSwiss = 0x20;
constexpr COLORREF kBlinkLight = RGB(250, 250, 250);
constexpr COLORREF kBlinkRed = RGB(255, 0, 0);

}  // namespace

void ReportFontNotCreated() {
  LanguageBox("字体不能创建!", "Font could not be created!", BoxKind::Prompt);
}

BEGIN_MESSAGE_MAP(CFontStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CFontStatic::~CFontStatic() = default;

// The static reports clicks to its parent.
void CFontStatic::PreSubclassWindow() {
  ModifyStyle(0, SS_NOTIFY);
  CStatic::PreSubclassWindow();
}

void CFontStatic::SetFont(const CString&, int height, COLORREF colour, DWORD flags) {
  m_nFontSize = height;
  if (colour == m_crText) return;
  m_crText = colour;
  ApplyStyle(flags);
  RepaintParentArea();
}

void CFontStatic::ApplyStyle(DWORD flags) {
  // Only one alignment flag is set here: centre first, then right, then left.
  m_bAlignCenter = m_bAlignLeft = m_bAlignRight = 0;
  if (flags & FONTSTATIC_CENTER) m_bAlignCenter = 1;
  else if (flags & FONTSTATIC_RIGHT) m_bAlignRight = 1;
  else if (flags & FONTSTATIC_LEFT) m_bAlignLeft = 1;
}

void CFontStatic::SetBkColor(COLORREF colour) {
  m_crBack = colour;
  // Once a background colour is given, the client area is filled on every draw; no member turns
  // the fill off again.
  m_bFillBack = 1;
  if (m_hWnd) RedrawWindow();
}

void CFontStatic::SetTextColor(COLORREF colour) {
  m_crText = colour;
  if (m_hWnd) RedrawWindow();
  RepaintParentArea();
}

void CFontStatic::SetText(const CString& text) {
  SetWindowText(text);
  RepaintParentArea();
}

void CFontStatic::SetFontSize(int height) {
  m_nFontSize = height;
  RepaintParentArea();
}

void CFontStatic::SetNumberFormat(int, int, int offset, const CString& suffix) {
  m_nNumberOffset = offset;
  m_strNumberSuffix = suffix;
}

void CFontStatic::ShowNumber(int value) {
  CString text;
  // The offset is subtracted before the suffix is added; with offset 40 and suffix " V", the value
  // 45 shows as "5 V".
  text.Format("%d", value - m_nNumberOffset);
  SetText(text + m_strNumberSuffix);
}

void CFontStatic::StartBlink() { m_blink.Start(this, IDT_FONTSTATIC_BLINK, FONTSTATIC_BLINK_MS); }

void CFontStatic::StopBlink() {
  m_blink.Stop(this, IDT_FONTSTATIC_BLINK);
  Redraw();
}

void CFontStatic::RepaintParentArea() {
  if (m_hWnd) InvalidateUnderControl(this);
}

void CFontStatic::Redraw() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  Draw(dc);
}

COLORREF CFontStatic::CurrentTextColor() const { return m_blink.Colour(m_crText, kBlinkLight, kBlinkRed); }

// Left wins over right, right over centre; a multi-line text is always left-aligned and wrapped.
UINT CFontStatic::TextFormat() const {
  if (m_bMultiLine) return DT_LEFT | DT_WORDBREAK | DT_NOCLIP;
  const UINT align = m_bAlignLeft ? DT_LEFT : m_bAlignRight ? DT_RIGHT : DT_CENTER;
  return align | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
}

void CFontStatic::Draw(CDC& dc) {
  CString text;
  GetWindowText(text);
  CRect rc;
  GetClientRect(&rc);
  dc.SetTextColor(CurrentTextColor());
  dc.SetBkMode(TRANSPARENT);
  if (m_bFillBack) dc.FillSolidRect(&rc, m_crBack);
  CFont font;
  // The font is created anew on each draw from the stored height; if that fails, the background
  // may already be filled but no text is drawn.
  if (!font.CreateFont(m_nFontSize, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, kFfSwiss, "Arial")) {
    ReportFontNotCreated();
    return;
  }
  CFont* old = dc.SelectObject(&font);
  dc.DrawText(text, &rc, TextFormat());
  dc.SelectObject(old);
}

void CFontStatic::OnPaint() {
  CPaintDC dc(this);
  Draw(dc);
}

void CFontStatic::OnTimer(UINT_PTR id) {
  if (id == IDT_FONTSTATIC_BLINK) {
    m_blink.Toggle();
    Redraw();
  }
  CStatic::OnTimer(id);
}

HBRUSH CFontStatic::CtlColor(CDC* dc, UINT) {
  // Transparent mode and the hollow brush leave the parent's background visible behind the text.
  dc->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}
