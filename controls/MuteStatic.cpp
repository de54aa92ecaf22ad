/*
 * Paints a two-state indicator whose text, text colour and background are all chosen by m_bOn.
 * Every setter except SetLanguage stores its values and repaints at once. OnPaint builds a fresh
 * Arial font from the stored height and weight on each paint.
 */
#include "controls/MuteStatic.h"

#include "controls/ControlNotify.h"
#include "controls/FontStatic.h"

namespace {

constexpr BYTE kFfSwiss = 0x20;

}  // namespace

BEGIN_MESSAGE_MAP(CMuteStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CMuteStatic::CMuteStatic() { m_hCursor = LoadHandCursor(); }

CMuteStatic::~CMuteStatic() = default;

void CMuteStatic::PreSubclassWindow() {
  // Without SS_NOTIFY a static lets the mouse pass through to its parent, so it would never get
  // OnSetCursor or report clicks.
  ModifyStyle(0, SS_NOTIFY);
  CStatic::PreSubclassWindow();
}

void CMuteStatic::Redraw() {
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMuteStatic::SetState(int on) {
  m_bOn = on;
  Redraw();
}

void CMuteStatic::SetTextColors(COLORREF on, COLORREF off) {
  m_crOnText = on;
  m_crOffText = off;
  Redraw();
}

void CMuteStatic::SetBkColors(COLORREF on, COLORREF off) {
  m_crOnBack = on;
  m_crOffBack = off;
  Redraw();
}

void CMuteStatic::SetTexts(const CString& on, const CString& off) {
  m_strOn = on;
  m_strOff = off;
  Redraw();
}

void CMuteStatic::SetFontStyle(int height, int weight) {
  m_nFontHeight = height;
  m_nFontWeight = weight;
  Redraw();
}

// Unlike the other setters this one does not repaint, and the language value has no effect on the
// texts.
void CMuteStatic::SetLanguage(int language) {
  m_nLanguage = language;
  m_strOn = "On";
  m_strOff = "OFF";
}

void CMuteStatic::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.SetTextColor(m_bOn ? m_crOnText : m_crOffText);
  dc.SetBkMode(TRANSPARENT);
  dc.FillSolidRect(&rc, m_bOn ? m_crOnBack : m_crOffBack);
  CFont font;
  // If the font cannot be made, the background stays painted but no text is drawn.
  if (!font.CreateFont(m_nFontHeight, 0, 0, 0, m_nFontWeight, 0, 0, 0, 0, 0, 0, 0, kFfSwiss, "Arial")) {
    ReportFontNotCreated();
    return;
  }
  CFont* old = dc.SelectObject(&font);
  dc.DrawText(CurrentText(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  dc.SelectObject(old);
}

BOOL CMuteStatic::OnSetCursor(CWnd*, UINT, UINT) {
  ShowControlCursor(m_hCursor, TRUE);
  return TRUE;
}
