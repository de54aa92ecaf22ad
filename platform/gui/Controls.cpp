/*
 * Implements the push, check, radio and group-box buttons and the text statics. A button takes the
 * mouse capture on a left press, looks pressed only while the pointer stays inside it, and clicks
 * on a release inside it or on Space. A click first updates the check state (auto check boxes
 * toggle, auto radio buttons clear their group) and then sends BN_CLICKED to the parent. Painting
 * asks the parent for colours through WM_CTLCOLORBTN or WM_CTLCOLORSTATIC, while owner-drawn
 * buttons go through AfxDrawOwnerItem. AfxCreateControlObject maps a template's class name to the
 * matching object.
 */
#include "platform/gui/Controls.h"

#include "platform/gui/ComboBox.h"
#include "platform/gui/Edit.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/Progress.h"
#include "platform/gui/TabCtrl.h"
#include "platform/gui/UpDown.h"

#include <QWidget>
#include <algorithm>
#include <cstring>

namespace {

// The text colour, background mode and brush a parent gives a control through WM_CTLCOLOR....
HBRUSH AskParentColours(CWnd* control, CDC& dc, UINT message) {
  // Without a parent there is no one to ask, and callers then fall back to their own colours or
  // skip the fill.
  CWnd* parent = control->GetParent();
  if (!parent) return nullptr;
  // The context goes out as WPARAM so the parent's handler can set its text colour and background
  // mode on it; the reply is read back as a brush, and null means no brush.
  return reinterpret_cast<HBRUSH>(parent->SendMessage(message, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(control->m_hWnd)));
}

// The dotted frame of the focused button: inside a push button's edge, round a check or radio
// button's text.
void PaintFocus(CDC& dc, CRect rc, const CString& label, bool push, UINT format) {
  // A push button's frame sits 3 pixels inside its edge; other kinds get a frame fitted to the
  // measured text.
  if (push) {
    rc.DeflateRect(3, 3);
  } else {
    CRect text = rc;
    // An empty label is measured as one space, so the frame still has one line's height.
    dc.DrawText(label.IsEmpty() ? CString(" ") : label, &text, format | DT_CALCRECT);
    // The frame is centred vertically with a 1-pixel margin. For example, rc 20 high with text 14
    // high gives top = rc.top + 3, and the frame then runs from rc.top + 2 to rc.top + 18.
    const int top = rc.top + (rc.Height() - text.Height()) / 2;
    // The right side is capped at rc.right, so a long label never draws the frame outside the
    // control.
    rc = CRect(rc.left - 1, top - 1, std::min<int>(rc.right, text.right + 2), top + text.Height() + 1);
  }
  dc.DrawFocusRect(&rc);
}

}  // namespace

BOOL CButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("Button", caption, style, rect, parent, id);
}

void CButton::SetCheck(int check) {
  // An unchanged state returns early, so the button is not repainted for nothing.
  if (m_nCheck == check) return;
  m_nCheck = check;
  Invalidate();
}

// Combines the check and pressed flags into one value; a check value of 2 is still reported only
// as BST_CHECKED.
UINT CButton::GetState() const { return (m_nCheck ? BST_CHECKED : 0) | (m_pressed ? BST_PUSHED : 0); }

void CButton::SetState(BOOL pressed) {
  if (m_pressed == static_cast<bool>(pressed)) return;
  m_pressed = pressed;
  Invalidate();
}

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
  // Only the type bits are replaced; WS_* and the other style bits stay as they were.
  m_dwStyle = (m_dwStyle & ~BS_TYPEMASK) | (style & BS_TYPEMASK);
  if (redraw) Invalidate();
}

// The siblings of a radio button that share its group: from the nearest sibling at or before it that
// starts a group (WS_GROUP) up to the next one, in creation order.
std::vector<CButton*> CButton::RadioGroupSiblings() const {
  std::vector<CButton*> group;
  CWnd* parent = GetParent();
  // A top-level button or one without a parent has no siblings, so it gets an empty group.
  if (!parent || !(m_dwStyle & WS_CHILD)) return group;
  bool passedSelf = false;
  // Walks the children in creation order. For example, with A (WS_GROUP), B, this button, then D
  // (WS_GROUP), the list is restarted at A, collects A and B, and the walk stops at D.
  for (CWnd* c : parent->GetChildren()) {
    const bool self = c == this;
    // A group start seen before this button throws away what was collected so far; one seen after
    // it ends the walk.
    if ((c->GetStyle() & WS_GROUP) && !self) {
      if (passedSelf) break;
      group.clear();
    }
    if (self) passedSelf = true;
    auto* button = dynamic_cast<CButton*>(c);
    // Only auto radio buttons are collected, so check boxes or manual radio buttons in the same
    // group are never cleared by a click.
    if (button && !self && button->GetButtonStyle() == BS_AUTORADIOBUTTON) group.push_back(button);
  }
  return group;
}

void CButton::Click() {
  const UINT kind = m_dwStyle & BS_TYPEMASK;
  // The check state is changed before the parent is notified, so its BN_CLICKED handler reads the
  // new state.
  if (kind == BS_AUTOCHECKBOX) SetCheck(!m_nCheck);
  if (kind == BS_AUTORADIOBUTTON) {
    // The siblings are cleared first, so this button ends up as the group's only checked member.
    for (CButton* other : RadioGroupSiblings()) other->SetCheck(0);
    SetCheck(1);
  }
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(m_nID), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus();
      // The capture makes the release reach this button even when the pointer has left it.
      SetCapture();
      m_tracking = true;
      SetState(TRUE);
      return 0;
    case WM_MOUSEMOVE:
      if (m_tracking) {
        CRect rc;
        GetClientRect(&rc);
        // lParam holds client coordinates, so the pressed look follows whether the pointer is over
        // the button.
        SetState(rc.PtInRect(CPoint(lParam)));
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!m_tracking) return 0;
      m_tracking = false;
      // Inside-ness is read before SetState(FALSE) resets it; it decides whether the release is a
      // click.
      const bool inside = m_pressed;
      SetState(FALSE);
      // The capture is released before Click, so any window the parent opens in its handler gets
      // the mouse normally.
      if (GetCapture() == this) ReleaseCapture();
      if (inside) Click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture to another window cancels the press without a click.
      if (m_tracking && lParam != reinterpret_cast<LPARAM>(m_hWnd)) {
        m_tracking = false;
        SetState(FALSE);
      }
      return 0;
    case WM_KEYDOWN:
      // Space clicks at once on the key going down, without a pressed phase.
      if (wParam == VK_SPACE) Click();
      return 0;
    case BM_GETCHECK:
      return m_nCheck;
    case BM_SETCHECK:
      SetCheck(static_cast<int>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT:
      if ((m_dwStyle & BS_TYPEMASK) == BS_OWNERDRAW) PaintOwnerDraw();
      else PaintStandard();
      return 0;
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_ENABLE:
      // A repaint is needed on these messages because the focus frame and the grey text depend on
      // focus and enabled state.
      Invalidate();
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

void CButton::PaintOwnerDraw() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // Translates the button's own state into the ODS_* flags the owner draw expects.
  const UINT state = (m_pressed ? ODS_SELECTED : 0) | (IsWindowEnabled() ? 0 : ODS_DISABLED) | (GetFocus() == this ? ODS_FOCUS : 0);
  AfxDrawOwnerItem(this, &dc, ODT_BUTTON, 0, state, rc);
}

void CButton::PaintStandard() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The background colour is set before the parent is asked, so the parent can override it on the
  // context.
  dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
  HBRUSH brush = AskParentColours(this, dc, WM_CTLCOLORBTN);
  const UINT kind = m_dwStyle & BS_TYPEMASK;
  if (kind == BS_GROUPBOX) return PaintGroupBox(dc, rc, brush);
  if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    CRect edge = rc;
    dc.DrawEdge(&edge, m_pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // A pressed push button shifts its text by one pixel, together with the sunken edge.
    if (m_pressed) rc.OffsetRect(1, 1);
  } else if (brush) {
    // Check boxes, radio buttons and other kinds are filled only when the parent gave a brush;
    // otherwise what lies under them stays.
    dc.FillRect(&rc, brush);
  }
  if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX) {
    PaintCheckMark(dc, rc, false);
    // The text starts 17 pixels in: the 13-pixel box plus a 4-pixel gap.
    rc.left += 17;
  } else if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
    PaintCheckMark(dc, rc, true);
    rc.left += 17;
  }
  dc.SelectObject(m_pFont);
  dc.SetBkMode(TRANSPARENT);
  if (!IsWindowEnabled()) dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
  const bool push = kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
  const UINT format = DT_SINGLELINE | DT_VCENTER | (push ? DT_CENTER : DT_LEFT);
  dc.DrawText(m_strText, &rc, format);
  // The focus frame uses the same shifted rectangle and format as the text, so it surrounds the
  // text that was drawn.
  if (GetFocus() == this) PaintFocus(dc, rc, m_strText, push, format);
}

// A group box frames the controls inside it and leaves them visible: an etched line from half its
// caption's height down, the caption on that line at the top left.
void CButton::PaintGroupBox(CDC& dc, const CRect& rc, HBRUSH brush) {
  dc.SelectObject(m_pFont);
  // An empty caption is measured as "X", so the line still sits at half a text line from the top.
  const CSize extent = dc.GetTextExtent(m_strText.IsEmpty() ? CString("X") : m_strText);
  CRect frame = rc;
  frame.top += extent.cy / 2;
  dc.DrawEdge(&frame, EDGE_ETCHED, BF_RECT);
  if (m_strText.IsEmpty()) return;
  constexpr int kCaptionInset = 8;
  // The caption cell is as wide as the text plus 4 pixels, capped at the box's right side.
  CRect caption(rc.left + kCaptionInset, rc.top, std::min<int>(rc.right, rc.left + kCaptionInset + extent.cx + 4),
                rc.top + extent.cy);
  // The parent's brush covers the etched line behind the caption; without a brush the line shows
  // through the text.
  if (brush) dc.FillRect(&caption, brush);
  dc.SetBkMode(TRANSPARENT);
  if (!IsWindowEnabled()) dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
  // Moves the text 2 pixels in from the cell's left edge.
  caption.left += 2;
  dc.DrawText(m_strText, &caption, DT_SINGLELINE | DT_TOP | DT_LEFT);
}

// The 13-pixel box left of a check box's text, or the round one of a radio button, with its mark
// when checked: a square in a box, a dot in a circle, so the two kinds can be told apart.
void CButton::PaintCheckMark(CDC& dc, const CRect& rc, bool round) {
  // The 13-pixel box is centred vertically. For example, rc 20 high puts it at rc.top + 3, and the
  // mark, 3 pixels in on each side, is 7 pixels square.
  const CRect box(rc.left, rc.top + (rc.Height() - 13) / 2, rc.left + 13, rc.top + (rc.Height() - 13) / 2 + 13);
  CRect mark = box;
  mark.DeflateRect(3, 3);
  if (!round) {
    dc.FillSolidRect(&box, RGB(255, 255, 255));
    dc.Draw3dRect(&box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    if (m_nCheck) dc.FillSolidRect(&mark, RGB(0, 0, 0));
    return;
  }
  CPen rim(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  CBrush white(RGB(255, 255, 255)), black(RGB(0, 0, 0));
  // The pen and brush that were selected are kept and put back at the end, so later drawing on
  // this context is unchanged.
  CPen* oldPen = dc.SelectObject(&rim);
  CBrush* oldBrush = dc.SelectObject(&white);
  dc.Ellipse(&box);
  if (m_nCheck) {
    dc.SelectObject(&black);
    dc.Ellipse(&mark);
  }
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("Static", text, style, rect, parent, id);
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Only statics with SS_NOTIFY report clicks; the others swallow the press.
      if ((m_dwStyle & SS_NOTIFY) && GetParent()) {
        const UINT code = message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK;
        GetParent()->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(m_nID), static_cast<WORD>(code)), reinterpret_cast<LPARAM>(m_hWnd));
      }
      return 0;
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect rc;
      GetClientRect(&rc);
      dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
      HBRUSH brush = AskParentColours(this, dc, WM_CTLCOLORSTATIC);
      // With no brush from the parent, the static fills with the button-face colour.
      if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
      dc.FillRect(&rc, brush);
      dc.SelectObject(m_pFont);
      // A null brush from the parent makes the text transparent, so the parent's background shows
      // through.
      if (brush->IsNull()) dc.SetBkMode(TRANSPARENT);
      const DWORD kind = m_dwStyle & SS_TYPEMASK;
      UINT format = DT_WORDBREAK;
      if (kind == SS_CENTER) format |= DT_CENTER;
      else if (kind == SS_RIGHT) format |= DT_RIGHT;
      // SS_CENTERIMAGE turns wrapped text into one vertically centred line.
      if (m_dwStyle & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
      if (!IsWindowEnabled()) dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
      dc.DrawText(m_strText, &rc, format);
      return 0;
    }
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

std::unique_ptr<CWnd> AfxCreateControlObject(const char* className) {
  // A null name is treated like an unknown one; names are matched without regard to case, and
  // anything else becomes a plain CWnd.
  const char* c = className ? className : "";
  if (strcasecmp(c, "Button") == 0) return std::make_unique<CButton>();
  if (strcasecmp(c, "Static") == 0) return std::make_unique<CStatic>();
  if (strcasecmp(c, "Edit") == 0) return std::make_unique<CEdit>();
  if (strcasecmp(c, "msctls_updown32") == 0) return std::make_unique<CSpinButtonCtrl>();
  if (strcasecmp(c, "msctls_progress32") == 0) return std::make_unique<CProgressCtrl>();
  if (strcasecmp(c, "SysTabControl32") == 0) return std::make_unique<CTabCtrl>();
  if (strcasecmp(c, "ListBox") == 0) return std::make_unique<CListBox>();
  if (strcasecmp(c, "ComboBox") == 0) return std::make_unique<CComboBox>();
  if (strcasecmp(c, "SysListView32") == 0) return std::make_unique<CListCtrl>();
  return std::make_unique<CWnd>();
}
