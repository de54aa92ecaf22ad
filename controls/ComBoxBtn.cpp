/*
 * A push button drawn from bitmaps that acts as a combo box over a popup drop list it owns. Rows
 * go through the popup's list, and the caption is the chosen row's text. Mouse handlers track
 * hover for repainting and parent notices and open or close the popup. The wheel steps rows
 * directly. A WM_COMBO_SELECT sent to the button updates the caption and reposts the pick to the
 * parent, with the index given to CreateDropList as wParam.
 */
#include "controls/ComBoxBtn.h"

#include "controls/ControlBitmap.h"
#include "model/DataDefine.h"

#include <algorithm>

namespace {

constexpr UINT kHoverTimeMs = 1;
constexpr int kCaptionLeftInset = 5;
constexpr int kCaptionRightInset = 20;  // the arrow of the picture

std::unique_ptr<CFont> CaptionFont() {
  auto font = std::make_unique<CFont>();
  font->CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_CHARACTER_PRECIS, CLIP_LH_ANGLES,
                   DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
  return font;
}

}  // namespace

BEGIN_MESSAGE_MAP(CComBoxBtn, CButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSELEAVE, &CComBoxBtn::OnMouseLeave)
  ON_MESSAGE(WM_MOUSEHOVER, &CComBoxBtn::OnMouseHover)
  ON_WM_SETCURSOR()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_SIZE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_COMBO_SELECT, &CComBoxBtn::OnComboSelect)
END_MESSAGE_MAP()

CComBoxBtn::CComBoxBtn() : m_pOwnNormalFont(CaptionFont()), m_pOwnHoverFont(CaptionFont()) {
  // Drawing always goes through these raw pointers; they start at the button's own fonts, and
  // SetFonts redirects them.
  m_pNormalFont = m_pOwnNormalFont.get();
  m_pHoverFont = m_pOwnHoverFont.get();
  m_hHandCursor = LoadHandCursor();
}

CComBoxBtn::~CComBoxBtn() {
  // The popup is destroyed before the button's own window.
  m_pPopup.reset();
  DestroyWindow();
}

// An owner-drawn form button is this control's own face (its style's low bits would read as a
// check box, which paints nothing at all).
void CComBoxBtn::PreSubclassWindow() {
  m_nDrawMode = ButtonKindFromStyle(GetStyle());
  if (m_nDrawMode == DRAW_OWNER) ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

void CComBoxBtn::SetBitmaps(UINT normalId, UINT hoverId) {
  m_nNormalBitmap = normalId;
  m_nHoverBitmap = hoverId;
  CBitmap bmp;
  // If the normal picture fails to load, both ids are still kept but the button keeps its current
  // size.
  if (!bmp.LoadBitmap(normalId)) return;
  const CSize size = bmp.GetSize();
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
}

BOOL CComBoxBtn::CreateDropList(CWnd* owner, int index) {
  GetClientRect(&m_rcClient);
  m_nDropWidth = m_rcClient.Width();
  // The popup replaces the current one only when Create succeeds; on failure the earlier popup, if
  // any, stays.
  auto popup = std::make_unique<CDropPopup>();
  if (!popup->Create(this, index)) return FALSE;
  m_pPopup = std::move(popup);
  m_pPopup->GetList()->SetListFont(m_pNormalFont);
  m_pOwnerWnd = owner;
  m_nListIndex = index;
  return TRUE;
}

void CComBoxBtn::AddString(LPCSTR text) {
  if (!GetList()) return;
  GetList()->AddString(text);
  ++m_nItemCount;
}

void CComBoxBtn::InsertString(int index, LPCSTR text) {
  if (GetList()) GetList()->InsertString(index, text);
}

void CComBoxBtn::ResetContent() {
  if (GetList()) GetList()->ResetContent();
  m_nItemCount = 0;
}

// Without rows there is no text to show: the selection and the caption stay as they are.
void CComBoxBtn::SetCurSel(int index) {
  CDropList* list = GetList();
  if (!list || m_nItemCount <= 0) return;
  // Kept within the counted rows: with 5 rows, 9 becomes 4 and -1 becomes 0.
  index = std::clamp(index, 0, m_nItemCount - 1);
  list->SetCurSel(index);
  ShowRowAsCaption(index);
  Redraw();
}

int CComBoxBtn::GetCurSel() const { return GetList() ? GetList()->GetCurSel() : LB_ERR; }

int CComBoxBtn::GetCount() const { return GetList() ? GetList()->GetCount() : 0; }

void CComBoxBtn::SetTextColors(COLORREF normal, COLORREF hover) {
  m_crNormal = normal;
  m_crHover = hover;
}

void CComBoxBtn::SetAltTextColor(int number, COLORREF colour) {
  m_nAltNumber = number;
  m_crAlt = colour;
}

void CComBoxBtn::SetAltColor(BOOL on) {
  if (m_bAltColor == on) return;
  m_bAltColor = on;
  Invalidate(FALSE);
}

void CComBoxBtn::SetFonts(CFont* normal, CFont* hover) {
  m_pOwnNormalFont.reset();
  m_pOwnHoverFont.reset();
  m_pNormalFont = normal;
  m_pHoverFont = hover;
}

void CComBoxBtn::ShowRowAsCaption(int row) {
  CString text;
  if (GetList() && GetList()->GetText(row, text) != LB_ERR) SetWindowText(text);
}

void CComBoxBtn::DrawItem(LPDRAWITEMSTRUCT dis) {
  // The stored pointer is valid only during this call and is cleared afterwards.
  m_pDrawItem = dis;
  if (m_nDrawMode == DRAW_OWNER) DrawButton(dis);
  m_pDrawItem = nullptr;
}

void CComBoxBtn::DrawButton(LPDRAWITEMSTRUCT dis) {
  CDC* dc = dis->pDC;
  dc->SetBkMode(TRANSPARENT);
  UINT bitmap = m_nNormalBitmap;
  CFont* font = m_pNormalFont;
  COLORREF colour = m_crNormal;
  // Disabled wins over hover, and hover wins over the alternate colour. A disabled caption keeps
  // whatever font the context already has.
  if (dis->itemState & ODS_DISABLED) {
    bitmap = m_nDisabledBitmap;
    font = nullptr;
    colour = m_crDisabled;
  } else if (m_bHover) {
    bitmap = m_nHoverBitmap;
    font = m_pHoverFont;
    colour = m_crHover;
  } else if (m_bAltColor || (GetDlgCtrlID() == IDC_ALT_SOURCE_LIST && g_nFlag[FLAG_SRC_COLOUR])) {
    colour = m_crAlt;
  }
  // The shown id and colour are recorded before the caption test, so an empty caption still
  // records what was painted.
  m_nShownBitmap = PaintControlBitmap(this, dc, bitmap);
  m_crShownText = colour;
  CString caption;
  GetWindowText(caption);
  if (caption.IsEmpty()) return;
  CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
  dc->SetTextColor(colour);
  CRect rc = GetCaptionRect();
  dc->DrawText(caption, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  if (oldFont) dc->SelectObject(oldFont);
}

CRect CComBoxBtn::GetCaptionRect() const {
  CRect rc;
  GetClientRect(&rc);
  rc.left += kCaptionLeftInset;
  // On a 100-pixel button the caption spans x 5..80, clear of the arrow drawn in the picture.
  rc.right -= kCaptionRightInset;
  return rc;
}

void CComBoxBtn::ShowDropList() {
  // The returned drop rectangle is in screen coordinates; OnLButtonDown compares a
  // screen-converted click point with it.
  if (m_pPopup) m_rcDrop = m_pPopup->ShowUnder(m_rcClient, m_nDropWidth, m_nMaxDropHeight, TRUE);
}

void CComBoxBtn::OnLButtonDown(UINT flags, CPoint point) {
  m_bHover = FALSE;
  if (m_pPopup) {
    // A press while the list was open closes it only when the press lies outside the list; a press
    // while closed opens it.
    if (m_pPopup->WasOpenAtPress()) {
      ClientToScreen(&point);
      if (!m_rcDrop.PtInRect(point)) m_pPopup->ShowWindow(SW_HIDE);
    } else {
      ShowDropList();
    }
  }
  Invalidate(TRUE);
  CButton::OnLButtonDown(flags, point);
}

// While the list is open the hover notice carries -1 and the list takes the focus, so a click
// elsewhere closes it.
void CComBoxBtn::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bHover) {
    m_bHover = TRUE;
    Invalidate(FALSE);
  }
  TRACKMOUSEEVENT tme;
  // Tracking is re-armed on every move so WM_MOUSELEAVE keeps arriving to clear the hover look.
  tme.dwFlags = TME_HOVER | TME_LEAVE;
  tme.hwndTrack = m_hWnd;
  tme.dwHoverTime = kHoverTimeMs;
  TrackMouseEvent(&tme);
  // Notices go out only when the position really changes; m_ptLast starts at (-1, -1) so the first
  // move reports.
  if (m_bHoverNotify && point != m_ptLast) {
    m_ptLast = point;
    CWnd* parent = GetParent();
    const bool open = m_pPopup && m_pPopup->IsWindowVisible();
    if (open && GetFocus() != m_pPopup.get()) {
      if (parent) parent->SendMessage(WM_CTRL_HOVER, static_cast<WPARAM>(-1), GetDlgCtrlID());
      GetList()->SetFocus();
    } else if (!open && GetFocus() != this) {
      if (parent) parent->SendMessage(WM_CTRL_HOVER, flags, GetDlgCtrlID());
    }
  }
  CButton::OnMouseMove(flags, point);
}

LRESULT CComBoxBtn::OnMouseLeave(WPARAM, LPARAM) {
  m_bHover = FALSE;
  Invalidate(FALSE);
  return 0;
}

// Hover tracking is requested only as a side effect of the leave tracking; the notice itself is
// ignored.
LRESULT CComBoxBtn::OnMouseHover(WPARAM, LPARAM) { return 0; }

BOOL CComBoxBtn::OnSetCursor(CWnd*, UINT, UINT) {
  // Every cursor request is answered here, so the framework never sets its own cursor over the
  // button.
  ShowControlCursor(m_hHandCursor, m_bHandCursor);
  return TRUE;
}

void CComBoxBtn::OnSetFocus(CWnd* old) { CButton::OnSetFocus(old); }

void CComBoxBtn::OnKillFocus(CWnd* next) {
  m_bHover = FALSE;
  Invalidate(TRUE);
  CButton::OnKillFocus(next);
}

// Keys pressed right after the click that opened the list, before the list took the keyboard, reach
// the list in their order.
void CComBoxBtn::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (m_pPopup && m_pPopup->ForwardKey(key, repeat, flags)) return;
  CButton::OnKeyDown(key, repeat, flags);
}

void CComBoxBtn::OnSize(UINT type, int cx, int cy) {
  // The client rectangle kept here is the anchor ShowDropList places the list under.
  m_rcClient = CRect(0, 0, cx, cy);
  CButton::OnSize(type, cx, cy);
}

// A whole notch (or two half notches) steps one row; the notice is posted even at the ends.
BOOL CComBoxBtn::OnMouseWheel(UINT flags, short delta, CPoint point) {
  // Deltas add up within one notch each way. Two -60 notches reach -120 and step one row down,
  // while opposite turns cancel out. A single -240 still counts as one step.
  m_nWheelSum = std::clamp(m_nWheelSum + delta, -WHEEL_DELTA, WHEEL_DELTA);
  if (m_nWheelSum == -WHEEL_DELTA) StepByWheel(+1);
  else if (m_nWheelSum == WHEEL_DELTA) StepByWheel(-1);
  return CButton::OnMouseWheel(flags, delta, point);
}

// An empty list has nothing to step to and reports nothing.
void CComBoxBtn::StepByWheel(int step) {
  m_nWheelSum = 0;
  CDropList* list = GetList();
  if (!list || list->GetCount() == 0) return;
  // At either end the row stays put, and the same row is still selected and posted.
  const int row = std::clamp(list->GetCurSel() + step, 0, list->GetCount() - 1);
  SetCurSel(row);
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMBO_SELECT, static_cast<WPARAM>(m_nListIndex), row);
}

LRESULT CComBoxBtn::OnComboSelect(WPARAM row, LPARAM) {
  ShowRowAsCaption(static_cast<int>(row));
  m_bHover = TRUE;
  Redraw();
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_COMBO_SELECT, static_cast<WPARAM>(m_nListIndex), static_cast<LPARAM>(row));
  // The row is stored in the list as well as shown, after the parent notice has been posted.
  if (GetList()) GetList()->SetStoredSel(static_cast<int>(row));
  return 1;
}
