/*
 * Paints an owner-drawn on/off button from picture ids, fonts and colours, and turns mouse input
 * into the hover and press state that the paint reads. The setters only store values and, where
 * needed, ask for a repaint. DrawItem picks a picture through ChooseBitmap, whose look comes from
 * hover and press, then draws the text with the same look's font and colour. Up to two linked
 * buttons follow this button's hover while it is off. The group button holds its single click on a
 * timer so that a double click can cancel it, and every click it reports is posted to the parent.
 */
#include "controls/BitButton.h"

#include "controls/ControlBitmap.h"
#include "model/DataDefine.h"
#include "platform/core/SyncObjects.h"

namespace {

// Horizontal alignment bits of the button style: left alone gives left, right alone gives right,
// and neither or both centre the text.
constexpr DWORD kBsLeft = 0x100;
constexpr DWORD kBsRight = 0x200;
constexpr DWORD kBsHorizontalMask = 0x300;
// The delayed single click waits this long on its timer before it is posted.
constexpr DWORD kGroupClickSettleMs = 10;
// Hover time for TrackMouseEvent in milliseconds, so the hover notice follows almost at once.
constexpr UINT kHoverTimeMs = 1;

// Stores the off looks and the on looks in the order normal, hover, pressed; an on look of none
// takes the matching off look.
template <typename T>
void StoreLooks(T (&off)[3], T (&on)[3], const T (&six)[6]) {
  // Worked with six = {10, 11, 12, 0, 21, 0}: off becomes {10, 11, 12} and on becomes {10, 21,
  // 12}. It serves both picture ids and font pointers, where 0 or null means none.
  for (int i = 0; i < 3; ++i) {
    off[i] = six[i];
    on[i] = six[3 + i] ? six[3 + i] : six[i];
  }
}

// An inclusive range, so both end ids count as preset buttons.
bool IsPresetButton(int id) { return id >= IDC_PRESET_BUTTON_FIRST && id <= IDC_PRESET_BUTTON_LAST; }

}  // namespace

BEGIN_MESSAGE_MAP(CBitButton, CButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_MOUSEHOVER()
  ON_WM_TIMER()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CBitButton::CBitButton() { m_hHandCursor = LoadHandCursor(); }

CBitButton::~CBitButton() = default;

// A button that is already owner-drawn is drawn here too, though its low style bits are those of a
// check box: otherwise it would paint nothing at all.
void CBitButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  const DWORD style = GetStyle();
  // The alignment is read before a possible switch to owner-draw below, which replaces only the
  // type bits and leaves these bits alone.
  const DWORD horizontal = style & kBsHorizontalMask;
  m_nStyleAlign = horizontal == kBsLeft ? DT_LEFT : horizontal == kBsRight ? DT_RIGHT : DT_CENTER;
  const DWORD kind = style & BS_TYPEMASK;
  // The first test wins, so a style with both low bits set is drawn by the framework even if it
  // also holds the auto-radio bits. In the framework and radio modes DrawItem paints nothing.
  if (kind != BS_OWNERDRAW && (style & 3) == 3) {
    m_nDrawMode = DRAW_FRAMEWORK;
  } else if (kind != BS_OWNERDRAW && (style & BS_AUTORADIOBUTTON) == BS_AUTORADIOBUTTON) {
    m_nDrawMode = DRAW_RADIO;
  } else {
    m_nDrawMode = DRAW_OWNER;
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  }
}

void CBitButton::Repaint() {
  // FALSE asks for a repaint without erasing first. Before the window exists the setters only
  // store their values.
  if (m_hWnd) InvalidateRect(nullptr, FALSE);
}

void CBitButton::SetBitmaps(UINT offNormal, UINT offHover, UINT offPressed, UINT onNormal, UINT onHover, UINT onPressed) {
  StoreLooks(m_nOffBitmap, m_nOnBitmap, {offNormal, offHover, offPressed, onNormal, onHover, onPressed});
  Repaint();
}

void CBitButton::SetOnBitmaps(UINT id) {
  // The on state then shows one picture whatever the hover or press.
  m_nOnBitmap[LOOK_NORMAL] = m_nOnBitmap[LOOK_HOVER] = m_nOnBitmap[LOOK_PRESSED] = id;
  Repaint();
}

void CBitButton::SetDisabledBitmaps(UINT offId, UINT onId) {
  m_nDisabledOffBitmap = offId;
  m_nDisabledOnBitmap = onId;
  Repaint();
}

void CBitButton::SetAltBitmaps(UINT offId, UINT onId) {
  // Only stores the ids and asks for no repaint, so the change shows at the next paint;
  // ChooseBitmap uses these pictures only for the normal look.
  m_nOffAltBitmap = offId;
  m_nOnAltBitmap = onId;
}

void CBitButton::SetAltLook(BOOL alt) {
  // An unchanged value returns early and causes no repaint.
  if (m_bAltLook == alt) return;
  m_bAltLook = alt;
  Repaint();
}

void CBitButton::SetTextColors(COLORREF offNormal, COLORREF offHover, COLORREF offPressed, COLORREF onNormal,
                               COLORREF onHover, COLORREF onPressed) {
  // No repaint here; PaintText reads these colours at the next paint.
  m_crOffText[LOOK_NORMAL] = offNormal;
  m_crOffText[LOOK_HOVER] = offHover;
  m_crOffText[LOOK_PRESSED] = offPressed;
  m_crOnText[LOOK_NORMAL] = onNormal;
  m_crOnText[LOOK_HOVER] = onHover;
  m_crOnText[LOOK_PRESSED] = onPressed;
}

void CBitButton::SetFonts(CFont* offNormal, CFont* offHover, CFont* offPressed, CFont* onNormal, CFont* onHover,
                          CFont* onPressed) {
  StoreLooks(m_pOffFont, m_pOnFont, {offNormal, offHover, offPressed, onNormal, onHover, onPressed});
}

void CBitButton::SetOn(BOOL on) {
  m_bOn = on;
  // Turning off clears the hover of the linked buttons; turning on leaves them as they are.
  if (!m_bOn) {
    for (CBitButton* linked : m_pLinked)
      if (linked) linked->SetHover(FALSE);
  }
  Repaint();
}

void CBitButton::SetHover(BOOL hover) {
  m_bHover = hover;
  Repaint();
}

void CBitButton::LinkButtons(CBitButton* first, CBitButton* second) {
  // Either pointer may be null, since both loops skip null links. The links are not owned.
  m_pLinked[0] = first;
  m_pLinked[1] = second;
}

void CBitButton::UpdateLinkedHover(BOOL hover) {
  // An on button passes no hover on, so its linked buttons keep their own state.
  if (m_bOn) return;
  for (CBitButton* linked : m_pLinked)
    if (linked) linked->SetHover(hover);
}

BOOL CBitButton::ShowWindow(int nCmdShow) {
  // A hidden button forgets both links, so it no longer sets the hover of other buttons.
  if (nCmdShow == SW_HIDE) m_pLinked[0] = m_pLinked[1] = nullptr;
  return CButton::ShowWindow(nCmdShow);
}

// A press shows the pressed look only while the pointer is over the button.
int CBitButton::Look() const {
  if (!m_bHover) return LOOK_NORMAL;
  return m_bPressed ? LOOK_PRESSED : LOOK_HOVER;
}

UINT CBitButton::ChooseBitmap(BOOL disabled) const {
  // Disabled comes before every other choice.
  if (disabled) return m_bOn ? m_nDisabledOnBitmap : m_nDisabledOffBitmap;
  const int look = Look();
  // The alternative pictures replace only the normal look; hover and press still show the regular
  // set.
  if (look == LOOK_NORMAL && m_bAltLook) return m_bOn ? m_nOnAltBitmap : m_nOffAltBitmap;
  return m_bOn ? m_nOnBitmap[look] : m_nOffBitmap[look];
}

void CBitButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  // Buttons drawn by the framework or as radio buttons are left to the system.
  if (m_nDrawMode != DRAW_OWNER) return;
  // The item is held only during the paint, so PaintText can measure against its rectangle. It is
  // cleared after, so no later call reads it.
  m_pDrawItem = dis;
  CDC* dc = dis->pDC;
  const BOOL disabled = (dis->itemState & ODS_DISABLED) != 0;
  dc->SetBkMode(TRANSPARENT);
  PaintBitmap(dc, ChooseBitmap(disabled));
  PaintText(dc, disabled);
  m_pDrawItem = nullptr;
}

// Stores what PaintControlBitmap reports, and GetShownBitmap returns it.
void CBitButton::PaintBitmap(CDC* dc, UINT id) { m_nShownBitmap = PaintControlBitmap(this, dc, id); }

void CBitButton::PaintText(CDC* dc, BOOL disabled) {
  CString text;
  GetWindowText(text);
  if (text.IsEmpty()) return;
  const int look = Look();
  // A disabled button has one font and one colour for every look. A null font leaves the DC's
  // current font in place and skips the restore at the end.
  CFont* font = disabled ? m_pDisabledFont : (m_bOn ? m_pOnFont[look] : m_pOffFont[look]);
  COLORREF colour = disabled ? m_crDisabledText : (m_bOn ? m_crOnText[look] : m_crOffText[look]);
  CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
  CRect rc;
  GetClientRect(&rc);
  if (disabled) {
    // Disabled text is moved right by the indent and 3 pixels down, and uses its own format flags.
    rc.left += m_nDisabledIndent;
    rc.OffsetRect(0, 3);
    dc->SetTextColor(colour);
    dc->DrawText(text, &rc, m_nDisabledFormat | DT_VCENTER | DT_SINGLELINE);
  } else if (m_bMultiLine) {
    dc->SetTextColor(RGB(255, 255, 255));
    // Multi-line text is measured first and then moved down by half the spare height. With a
    // 40-pixel client and 24 pixels of text it starts 8 pixels lower. It is always white, whatever
    // the look colours say.
    CRect measure = m_pDrawItem ? CRect(m_pDrawItem->rcItem) : rc;
    dc->DrawText(text, &measure, DT_CALCRECT | DT_CENTER);
    rc.top += (rc.Height() - measure.Height()) / 2;
    dc->DrawText(text, &rc, m_nStyleAlign | DT_VCENTER | DT_CENTER);
  } else {
    dc->SetTextColor(colour);
    dc->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (oldFont) dc->SelectObject(oldFont);
}

void CBitButton::OnLButtonDown(UINT, CPoint) {
  // The flag is set before the invalidate, so the repaint shows the pressed look when the pointer
  // is over the button.
  m_bPressed = TRUE;
  Invalidate();
  Default();
}

void CBitButton::OnLButtonUp(UINT, CPoint) {
  m_bPressed = FALSE;
  Default();
}

void CBitButton::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bHover) {
    // Only the first move after entering repaints and passes the hover to the links.
    m_bHover = TRUE;
    UpdateLinkedHover(TRUE);
    Repaint();
  }
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_HOVER | TME_LEAVE;
  tme.hwndTrack = m_hWnd;
  tme.dwHoverTime = kHoverTimeMs;
  // Tracking is asked for on each move so that leaving sends WM_MOUSELEAVE, which clears the
  // hover.
  TrackMouseEvent(&tme);
  SendHoverNotice(this, m_bHoverNotify, m_ptLastHover, flags, point);
  Default();
}

void CBitButton::OnMouseLeave() {
  m_bHover = FALSE;
  Repaint();
  UpdateLinkedHover(FALSE);
}

void CBitButton::OnMouseHover(UINT, CPoint) {}

BOOL CBitButton::OnSetCursor(CWnd*, UINT, UINT) {
  ShowControlCursor(m_hHandCursor, m_bHandCursor);
  return TRUE;
}

void CBitButton::PostGroupClick(CWnd* parent, WPARAM kind) {
  // A null parent gets nothing. The kind is the mouse message code, so the parent can tell single,
  // double and right clicks apart.
  if (parent) parent->PostMessage(WM_GROUPBTN_CLICK, kind, 0);
}

// The group button's single click waits for the double-click window; a double click cancels it.
BOOL CBitButton::PreTranslateMessage(MSG* msg) {
  const int id = GetDlgCtrlID();
  if (msg->hwnd == m_hWnd && id == IDC_GROUP_BUTTON) {
    switch (msg->message) {
      // For the group button, a right press and a double click post at once, and the double click
      // also kills the timer so the pending single click never posts. A left press posts nothing
      // now: it remembers the parent for OnTimer and starts the timer.
      case WM_RBUTTONDOWN:
        PostGroupClick(GetParent(), WM_RBUTTONDOWN);
        break;
      case WM_LBUTTONDBLCLK:
        PostGroupClick(GetParent(), WM_LBUTTONDBLCLK);
        KillTimer(IDT_GROUPBTN_CLICK);
        break;
      case WM_LBUTTONDOWN:
        m_pGroupParent = GetParent();
        SetTimer(IDT_GROUPBTN_CLICK, GROUPBTN_CLICK_DELAY_MS);
        break;
      default:
        break;
    }
  } else if (msg->hwnd == m_hWnd && msg->message == WM_RBUTTONDOWN && IsPresetButton(id) &&
             g_nFlag[FLAG_PRESET_PANEL] == 1) {
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_BTN_RCLICK, WM_RBUTTONDOWN, id);
  }
  return CButton::PreTranslateMessage(msg);
}

// Window timers do not pass the message filter here, so the delayed group click is taken at the handler.
void CBitButton::OnTimer(UINT_PTR id) {
  // Timers of every other button get the default handling.
  if (GetDlgCtrlID() != IDC_GROUP_BUTTON) {
    Default();
    return;
  }
  (void)id;
  ::Sleep(kGroupClickSettleMs);
  PostGroupClick(m_pGroupParent, WM_LBUTTONDOWN);
  // The timer is killed after the post, so each press gives exactly one single click.
  KillTimer(IDT_GROUPBTN_CLICK);
}
