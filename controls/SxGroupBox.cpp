/*
 * Paints a group box from state gathered at subclass time. PreSubclassWindow reads the caption,
 * the horizontal alignment, the frame rectangle shrunk for the edge styles and the flat and
 * no-caption bits; Refresh reads them again. Paint fills when asked, finds the height of the top
 * line and the caption gap, builds two geometric pens from the line colours (the defaults when
 * disabled), draws the frame through DrawFrame and writes the caption into the gap. Setters change
 * colours, font, alignment, indents, style or pen width, and only some of them repaint.
 */
#include "controls/SxGroupBox.h"

#include "controls/sxlogfont.h"

namespace {

constexpr DWORD kWsExDlgModalFrame = 0x1;
constexpr DWORD kWsExClientEdge = 0x200;
constexpr DWORD kWsExStaticEdge = 0x20000;
// Extended-style bits that hide the caption.
constexpr DWORD kWsExNoCaption = 0x40 | 0x80;
constexpr DWORD kBsFlat = 0x8000;
constexpr DWORD kBsHorizontalMask = 0x300;
// The platform's edge and border sizes (SM_CXEDGE, SM_CXBORDER), the same across and down.
constexpr int kEdge = 2;
constexpr int kBorder = 1;
constexpr COLORREF kFillColour = RGB(167, 198, 239);

std::unique_ptr<CFont> PointFont(const LOGFONT& lf) {
  auto font = std::make_unique<CFont>();
  font->CreatePointFontIndirect(&lf);
  return font;
}

// Draws one connected line through the points in the given order.
void Lines(CDC& dc, std::initializer_list<POINT> points) {
  dc.Polyline(points.begin(), static_cast<int>(points.size()));
}

}  // namespace

BEGIN_MESSAGE_MAP(CSxGroupBox, CButton)
  ON_WM_PAINT()
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CSxGroupBox::CSxGroupBox()
    : m_crDefaultLine(GetSysColor(COLOR_BTNSHADOW)), m_crDefaultSecond(GetSysColor(COLOR_BTNHIGHLIGHT)) {
  m_crLine = m_crDefaultLine;
  m_crSecond = m_crDefaultSecond;
  m_pFont = PointFont(CSxLogFont(100, FW_BOLD, FALSE, "Arial"));
  m_brFill.CreateSolidBrush(kFillColour);
}

CSxGroupBox::~CSxGroupBox() = default;

void CSxGroupBox::PreSubclassWindow() {
  GetWindowText(m_strCaption);
  const DWORD horizontal = GetStyle() & kBsHorizontalMask;
  // The masked bits match the ALIGN values: 0x200 is right, 0x300 is centre, and 0x100 or no bit
  // at all is left.
  m_nAlignment = horizontal == ALIGN_RIGHT ? ALIGN_RIGHT : horizontal == ALIGN_CENTER ? ALIGN_CENTER : ALIGN_LEFT;
  GetWindowRect(&m_rcFrame);
  // The window rectangle turned into client coordinates, so a border shifts its top-left corner
  // below zero before the edge styles below trim it.
  ScreenToClient(&m_rcFrame);
  const DWORD ex = GetExStyle();
  if (ex & kWsExDlgModalFrame) {
    // A modal frame takes 4 pixels off each side, then gives one back on the left: a
    // 100-pixel-wide frame becomes 93 wide.
    m_rcFrame.DeflateRect(2 * kEdge, 2 * kEdge);
    m_rcFrame.left -= 1;
  }
  if (ex & kWsExClientEdge) {
    m_rcFrame.DeflateRect(kEdge + 1, kEdge + 1);
    m_rcFrame.left -= 1;
    // With both the modal-frame and client-edge styles, the right side gets back one more pixel.
    if (ex & kWsExDlgModalFrame) m_rcFrame.right += 1;
  }
  if (ex & kWsExStaticEdge) {
    m_rcFrame.DeflateRect(2 * kBorder, 2 * kBorder);
    m_rcFrame.left -= 1;
  }
  m_nBoxStyle = (GetStyle() & kBsFlat) ? STYLE_FLAT : STYLE_ETCHED;
  m_bNoCaption = (ex & kWsExNoCaption) ? 1 : 0;
  CButton::PreSubclassWindow();
}

void CSxGroupBox::RedrawNow() {
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSxGroupBox::SetText(const CString& text, BOOL redraw) {
  m_strCaption = text;
  SetWindowText(text);
  if (redraw) RedrawNow();
}

void CSxGroupBox::SetColors(COLORREF line, COLORREF second, BOOL redraw) {
  // A colour of 0 means the default, so pure black, which is also 0, cannot be chosen for the
  // lines.
  m_crLine = line ? line : m_crDefaultLine;
  m_crSecond = second ? second : m_crDefaultSecond;
  if (redraw && m_hWnd) Invalidate(FALSE);
}

void CSxGroupBox::GetColors(COLORREF* line, COLORREF* second) const {
  if (line) *line = m_crLine;
  if (second) *second = m_crSecond;
}

void CSxGroupBox::SetTextColor(COLORREF colour, BOOL redraw) {
  m_crCaption = colour;
  if (redraw && m_hWnd) Invalidate(TRUE);
}

void CSxGroupBox::SetFont(const LOGFONT* lf) {
  // The new font replaces the old one, which the unique_ptr frees. A null description brings back
  // the smaller normal-weight font, not the bold one the constructor made.
  m_pFont = lf ? PointFont(*lf) : PointFont(CSxLogFont(80, FW_NORMAL, FALSE, "MS Sans Serif"));
}

void CSxGroupBox::SetAlignment(UINT alignment) {
  // Any value other than right or centre falls back to left; SetBoxStyle does the same with
  // etched.
  m_nAlignment = alignment == ALIGN_RIGHT || alignment == ALIGN_CENTER ? alignment : ALIGN_LEFT;
}

void CSxGroupBox::SetIndents(int indent, int captionLift) {
  m_nIndent = indent;
  m_nCaptionLift = captionLift;
}

void CSxGroupBox::SetBoxStyle(UINT style) {
  m_nBoxStyle = style == STYLE_DOUBLE || style == STYLE_FLAT ? style : STYLE_ETCHED;
}

void CSxGroupBox::Refresh() {
  // Caption, alignment and frame are read from the window again, so a caption or alignment set
  // only through the setters is lost here.
  PreSubclassWindow();
  RedrawNow();
}

void CSxGroupBox::PaintBox() {
  // UpdateWindow paints only when part of the box is already invalid.
  if (m_hWnd) UpdateWindow();
}

void CSxGroupBox::CaptionGap(int captionWidth, int& start, int& end) const {
  // Left: frame left 2, indent 8 and width 40 give a gap of 10–50. Right: frame right 200 gives
  // 152–192. Centre ignores the indent and the frame's left edge.
  if (m_nAlignment == ALIGN_RIGHT) {
    end = m_rcFrame.right - m_nIndent;
    start = end - captionWidth;
  } else if (m_nAlignment == ALIGN_CENTER) {
    start = (m_rcFrame.Width() - captionWidth) / 2;
    end = start + captionWidth;
  } else {
    start = m_rcFrame.left + m_nIndent;
    end = start + captionWidth;
  }
}

void CSxGroupBox::DrawFrame(CDC& dc, int y, int sx, int ex, CPen& pen1, CPen& pen2) const {
  const int l = m_rcFrame.left, r = m_rcFrame.right, b = m_rcFrame.bottom, w = m_nPenWidth;
  dc.SelectObject(&pen1);
  if (m_nBoxStyle == STYLE_FLAT || m_nBoxStyle == STYLE_DOUBLE) {
    // Each frame starts at the caption start, runs left and around the box and ends at the caption
    // end, so the gap from sx to ex stays open. Double adds a second line one pen width outside.
    Lines(dc, {{sx, y}, {l, y}, {l, b}, {r, b}, {r, y}, {ex, y}});
    if (m_nBoxStyle == STYLE_FLAT) return;
    dc.SelectObject(&pen2);
    Lines(dc, {{sx, y - w}, {l - w, y - w}, {l - w, b + w}, {r + w, b + w}, {r + w, y - w}, {ex, y - w}});
    return;
  }
  // Etched: the first pen traces an inner box one pen width short at the bottom and right, and the
  // second pen lines it one width inside and closes the outer bottom and right.
  Lines(dc, {{sx, y}, {l, y}, {l, b - w}, {r - w, b - w}, {r - w, y}, {ex, y}});
  dc.SelectObject(&pen2);
  Lines(dc, {{sx, y + w}, {l + w, y + w}, {l + w, b - 2 * w}});
  Lines(dc, {{l + w, b}, {r, b}, {r, y + w}});
  Lines(dc, {{r - 2 * w, y + w}, {ex, y + w}});
}

// The top line sits half a line of the context's first font below the frame's top; a disabled box
// draws its frame and caption in the default line colour.
void CSxGroupBox::Paint(CDC& dc) {
  const int saved = dc.SaveDC();
  const CString text = m_strCaption;
  // Measured with the context's own font before the caption font is selected; size2 below uses the
  // caption font.
  const CSize size1 = dc.GetTextExtent(text);
  CFont* oldFont = dc.SelectObject(m_pFont.get());
  const CSize size2 = dc.GetTextExtent(text);
  if (m_bFill) dc.FillRect(&m_rcFrame, &m_brFill);
  // A frame top of 0 and a first-font height of 16 put the line at y = 7.
  const int y = m_rcFrame.top + size1.cy / 2 - 1;
  int sx = 0, ex = 0;
  CaptionGap(size2.cx, sx, ex);
  const BOOL enabled = IsWindowEnabled();
  LOGBRUSH lb1{BS_SOLID, enabled ? m_crLine : m_crDefaultLine};
  LOGBRUSH lb2{BS_SOLID, enabled ? m_crSecond : m_crDefaultSecond};
  CPen pen1, pen2;
  // A geometric pen is needed for widths above 1 with a brush colour, and square ends close the
  // corners where the lines meet.
  pen1.CreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_SOLID, m_nPenWidth, &lb1);
  pen2.CreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_SOLID, m_nPenWidth, &lb2);
  CPen* oldPen = dc.GetCurrentPen();
  DrawFrame(dc, y, sx, ex, pen1, pen2);
  const COLORREF oldColour = dc.SetTextColor(enabled ? m_crCaption : m_crDefaultLine);
  dc.SetBkMode(TRANSPARENT);
  if (!text.IsEmpty() && !m_bNoCaption) {
    // The caption is centred on the rectangle from (sx, y - lift) to (ex, y), which is empty when the
    // lift is 0; it is grown by the caption height both ways, so the same centre holds a drawable area.
    CRect rc(sx, y - m_nCaptionLift - size2.cy, ex, y + size2.cy);
    dc.DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
  }
  dc.SelectObject(oldFont);
  dc.SetTextColor(oldColour);
  // The old pen goes back in before pen1 and pen2 are destroyed at the end of the scope.
  dc.SelectObject(oldPen);
  dc.RestoreDC(saved);
}

void CSxGroupBox::OnPaint() {
  CPaintDC dc(this);
  Paint(dc);
}

HBRUSH CSxGroupBox::CtlColor(CDC*, UINT) {
  // Any pending paint of the box runs first, then the whole parent is invalidated and erased. No
  // brush is returned.
  PaintBox();
  if (CWnd* parent = GetParent()) parent->Invalidate(TRUE);
  return nullptr;
}
