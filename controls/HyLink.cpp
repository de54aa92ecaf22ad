#include "controls/HyLink.h"

#include "controls/ControlNotify.h"
#include "controls/TransparentStatic.h"
#include "model/GlobalData.h"
#include "platform/gui/Shell.h"

namespace {

constexpr int kSwShowMinimized = 2;

// The dialog background, as the shared dialog brush paints it.
CBrush* DialogBrush() {
  static CBrush brush(g_crDlgBk);
  return &brush;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHyLink, CStatic)
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_PAINT()
  ON_WM_CTLCOLOR_REFLECT()
  ON_CONTROL_REFLECT(STN_CLICKED, &CHyLink::OnClicked)
END_MESSAGE_MAP()

CHyLink::CHyLink() { LoadHandCursor(); }

CHyLink::~CHyLink() = default;

void CHyLink::LoadHandCursor() { m_hCursor = ::LoadHandCursor(); }

void CHyLink::RedrawNow() {
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Without a cursor the next try is made here; the cursor then shows from the next message on.
BOOL CHyLink::OnSetCursor(CWnd*, UINT, UINT) {
  if (m_hCursor) ::SetCursor(m_hCursor);
  else LoadHandCursor();
  return TRUE;
}

void CHyLink::OnMouseMove(UINT flags, CPoint point) {
  CStatic::OnMouseMove(flags, point);
  CRect rc;
  GetClientRect(&rc);
  SetCapture();
  if (m_bHover) {
    if (!rc.PtInRect(point)) {
      m_bHover = FALSE;
      ReleaseCapture();
    }
    RedrawNow();
    return;
  }
  m_bHover = TRUE;
  RedrawNow();
  SetCapture();
}

// The text background stays opaque, in the fill colour that FillSolidRect leaves in the context.
void CHyLink::OnPaint() {
  CPaintDC dc(this);
  CString text;
  GetWindowText(text);
  CRect rc;
  GetClientRect(&rc);
  dc.SetTextColor(CurrentTextColor());
  dc.FillSolidRect(&rc, m_crBack);
  CFont* old = dc.SelectObject(GetFont());
  dc.DrawText(text, &rc, StaticTextFormat(GetStyle()));
  dc.SelectObject(old);
}

HBRUSH CHyLink::CtlColor(CDC* dc, UINT) {
  dc->SetTextColor(CurrentTextColor());
  dc->SetBkMode(TRANSPARENT);
  return DialogBrush();
}

void CHyLink::OnClicked() {
  ReleaseCapture();
  RedrawNow();
  CString text;
  GetWindowText(text);
  ShellExecute(nullptr, "open", text, nullptr, nullptr, kSwShowMinimized);
}

LRESULT CHyLink::ResetHover(WPARAM, LPARAM) {
  m_bHover = FALSE;
  ReleaseCapture();
  RedrawNow();
  return 0;
}
