/*
 * Implements the skinned button. SetSkinBitmaps loads the faces and an optional mask, and from the
 * mask it builds a window shape. DrawItem picks a face from the disabled, pressed or checked,
 * hover and focus states and paints it in normal, stretched or tiled form, combining it through
 * the mask when there is one. The mouse handlers keep the hover and tracking flags and the
 * capture, and keys and BM_SETCHECK move the check. A checked radio posts an uncheck message to
 * the other skinned buttons of its dialog group, and auto-repeat posts to the parent on a timer
 * from press to release.
 */
#include "controls/xSkinButton.h"

#include "controls/FontStatic.h"

#include <algorithm>
#include <vector>

namespace {

// White pixels of the mask are left out of the window shape and, in the masked paint, keep what
// the window already shows.
constexpr COLORREF kMaskKey = RGB(255, 255, 255);
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// The controls of the control's dialog group: from the last WS_GROUP mark at or before it to the next one.
std::vector<CWnd*> DialogGroupOf(const CWnd* control) {
  CWnd* parent = control->GetParent();
  // A control with no parent, or one not found among its parent's children, has an empty group, so
  // UncheckGroup posts nothing.
  if (!parent) return {};
  const std::vector<CWnd*> siblings = parent->GetChildren();
  const auto at = std::find(siblings.begin(), siblings.end(), control);
  if (at == siblings.end()) return {};
  // The backward walk stops at a WS_GROUP mark or at the first sibling, and the forward walk stops
  // before the next mark. Example: styles [G, -, G, -, -] with the control at index 3 give indices
  // 2 to 4.
  auto first = at;
  while (first != siblings.begin() && !((*first)->GetStyle() & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != siblings.end() && !((*last)->GetStyle() & WS_GROUP)) ++last;
  return {first, last};
}

}  // namespace

BEGIN_MESSAGE_MAP(CxSkinButton, CButton)
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_SETCURSOR()
  ON_WM_TIMER()
  ON_WM_MOUSELEAVE()
  ON_MESSAGE(WM_SKINBTN_UNCHECK, &CxSkinButton::OnUncheck)
  ON_MESSAGE(BM_SETCHECK, &CxSkinButton::OnSetCheck)
  ON_MESSAGE(BM_GETCHECK, &CxSkinButton::OnGetCheck)
END_MESSAGE_MAP()

CxSkinButton::CxSkinButton() {
  if (!m_fontCaption.CreateFont(18, 0, 0, 0, 500, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial"))
    ReportFontNotCreated();
  m_hHandCursor = LoadHandCursor();
}

CxSkinButton::~CxSkinButton() = default;

// Every kind becomes owner-drawn.
void CxSkinButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // The kind is read before the type bits are replaced, because afterwards the style says only
  // owner-drawn; the check, key and mouse rules all go by this stored kind.
  m_nKind = ButtonKindFromStyle(GetStyle());
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CxSkinButton::SetSkinBitmaps(UINT normal, UINT pressed, UINT hover, UINT disabled, UINT focus, UINT mask,
                                  short drawMode, short border, short margin) {
  // Every bitmap is released first, so a face passed as 0 ends up empty rather than keeping an
  // earlier skin; DrawFace fills an empty face with the face colour.
  for (CBitmap* b : {&m_bmpNormal, &m_bmpPressed, &m_bmpDisabled, &m_bmpMask, &m_bmpHover, &m_bmpFocus}) b->DeleteObject();
  if (normal) m_bmpNormal.LoadBitmap(normal);
  if (pressed) m_bmpPressed.LoadBitmap(pressed);
  if (hover) m_bmpHover.LoadBitmap(hover);
  if (focus) m_bmpFocus.LoadBitmap(focus);
  // With no disabled id the normal face is loaded in its place, so a disabled button shows the
  // normal picture with a greyed caption.
  if (const UINT shown = disabled ? disabled : normal) m_bmpDisabled.LoadBitmap(shown);
  // Out-of-range modes are clamped, so -1 becomes DRAW_NORMAL and 5 becomes DRAW_TILE; a negative
  // margin becomes 0.
  m_nDrawMode = std::clamp<short>(drawMode, DRAW_NORMAL, DRAW_TILE);
  m_nBorder = border;
  m_nMargin = std::max<short>(margin, 0);
  if (mask && m_bmpMask.LoadBitmap(mask)) {
    if (std::unique_ptr<CRgn> shape = BuildRegionFromMask(m_bmpMask, kMaskKey)) {
      m_pShape = std::move(shape);
      if (m_hWnd) SetWindowRgn(m_pShape.get(), TRUE);
    }
    const CSize size = m_bmpMask.GetSize();
    // Normal mode copies the bitmap unscaled, so the window takes the mask's size to match it.
    if (m_hWnd && m_nDrawMode == DRAW_NORMAL) SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
  }
  // The parent repaints so that the area the old shape or size covered is drawn again.
  if (CWnd* parent = m_hWnd ? GetParent() : nullptr) parent->Invalidate(TRUE);
}

// Each row's runs of pixels other than the key colour become one-pixel-high rectangles of the shape.
std::unique_ptr<CRgn> CxSkinButton::BuildRegionFromMask(const CBitmap& mask, COLORREF key) {
  // An empty mask yields no shape, so SetSkinBitmaps keeps whatever shape it had.
  if (!mask) return nullptr;
  const QImage& image = mask.Image();
  // Only the colour bits are compared; the alpha byte is masked off on both sides.
  const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0xFFFFFF;
  std::vector<QRect> runs;
  for (int y = 0; y < image.height(); ++y) {
    int x = 0;
    // Each pass skips a run of key pixels and then takes the run of other pixels after it.
    // Example: a row K K X X X K X gives a run at x 2, width 3, and one at x 6, width 1.
    while (x < image.width()) {
      while (x < image.width() && (image.pixel(x, y) & 0xFFFFFF) == keyRgb) ++x;
      const int start = x;
      while (x < image.width() && (image.pixel(x, y) & 0xFFFFFF) != keyRgb) ++x;
      // A row that ends in key pixels leaves x equal to start, so no empty rectangle is added.
      if (x > start) runs.emplace_back(start, y, x - start, 1);
    }
  }
  QRegion region;
  region.setRects(runs.data(), static_cast<int>(runs.size()));
  auto shape = std::make_unique<CRgn>();
  shape->CreateRectRgn(0, 0, 0, 0);
  shape->SetRegion(region);
  return shape;
}

// Returns the previous caption colour.
COLORREF CxSkinButton::SetCaptionColor(COLORREF colour) { return std::exchange(m_crCaption, colour); }

// An existing tip only changes its text. Otherwise the tip is created, and before the button has a
// window nothing happens at all.
void CxSkinButton::SetTipText(const CString& text) {
  if (m_tip.m_hWnd) {
    m_tip.UpdateTipText(text, this);
    return;
  }
  if (!m_hWnd || !m_tip.Create(this)) return;
  m_tip.AddTool(this, text);
  m_tip.Activate(TRUE);
}

void CxSkinButton::SetTipColors(COLORREF text, COLORREF background) {
  if (!m_tip.m_hWnd) return;
  m_tip.SetTipTextColor(text);
  m_tip.SetTipBkColor(background);
}

// Relaying does nothing until SetTipText has created the tip.
void CxSkinButton::RelayToTip(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_tip.m_hWnd) return;
  MSG msg{m_hWnd, message, wParam, lParam};
  m_tip.RelayEvent(&msg);
}

void CxSkinButton::EnableRepeat(int value) {
  m_bRepeat = TRUE;
  // Each repeat tick sends this value to the parent as lParam.
  m_nRepeatValue = value;
}

bool CxSkinButton::IsCursorOver(CPoint client) const {
  ClientToScreen(&client);
  return WindowFromPoint(client) == this;
}

// While a press is dragged, the pushed look follows the pointer; changing it repaints, so this paint stops.
bool CxSkinButton::FollowDrag() {
  // Applies only while a press tracked by this button holds the capture.
  if (!m_bTracking || GetCapture() != this) return false;
  CPoint cursor;
  GetCursorPos(&cursor);
  const bool over = WindowFromPoint(cursor) == this;
  if (over == IsShownPushed()) return false;
  SetState(over);
  return true;
}

void CxSkinButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (FollowDrag()) return;
  // The window layer takes an empty shape for no shape, so a button cut away entirely paints nothing.
  if (m_pShape && m_pShape->Region().isEmpty()) return;
  CDC* dc = dis->pDC;
  const CRect item = dis->rcItem;
  CRect caption = item;
  // The caption is inset by the margin plus 2 pixels on each side. Example: an 80-pixel item with
  // margin 3 leaves a 70-pixel caption rectangle.
  caption.left += m_nMargin + 2;
  caption.right -= m_nMargin + 2;
  CString text;
  GetWindowText(text);
  dc->SetBkMode(TRANSPARENT);
  CRect edge = item;
  // A disabled button ignores the pressed, checked, hover and focus states and draws no focus
  // rectangle.
  if (dis->itemState & ODS_DISABLED) {
    DrawFace(dc, m_bmpDisabled, item);
    if (m_nBorder) dc->DrawEdge(&edge, EDGE_RAISED, BF_RECT);
    DrawCaption(dc, text, caption, TRUE);
    return;
  }
  // A checked check box or radio keeps the pressed face and sunken edge with no mouse involved,
  // and its caption shifts one pixel right and down like a press.
  if ((dis->itemState & ODS_SELECTED) || m_bChecked) {
    DrawFace(dc, m_bmpPressed, item);
    caption.OffsetRect(1, 1);
    if (m_nBorder) dc->DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
  } else {
    CBitmap* face = &m_bmpNormal;
    // Hover wins over focus, and neither is used unless a normal face is loaded.
    if (m_bmpNormal && m_bHover && m_bmpHover) face = &m_bmpHover;
    else if (m_bmpNormal && (dis->itemState & ODS_FOCUS) && m_bmpFocus) face = &m_bmpFocus;
    DrawFace(dc, *face, item);
    if (m_nBorder) dc->DrawEdge(&edge, EDGE_RAISED, BF_RECT);
  }
  // The focus rectangle sits margin pixels inside the item, so with a zero margin no focus is
  // drawn.
  if ((dis->itemState & ODS_FOCUS) && m_nMargin > 0) {
    CRect focus = item;
    focus.DeflateRect(m_nMargin, m_nMargin);
    dc->DrawFocusRect(&focus);
  }
  DrawCaption(dc, text, caption, FALSE);
}

void CxSkinButton::DrawFace(CDC* dc, CBitmap& bitmap, const CRect& item) {
  // Cleared first, so a face-colour fill reports 0.
  m_nShownBitmap = 0;
  if (!bitmap) {
    dc->FillSolidRect(&item, GetSysColor(COLOR_BTNFACE));
    return;
  }
  PaintBitmap(dc, bitmap, item, m_nDrawMode);
  m_nShownBitmap = bitmap.GetResourceId();
}

// A disabled caption is embossed in the context's own font; an enabled one is drawn in the caption font.
void CxSkinButton::DrawCaption(CDC* dc, const CString& text, CRect rc, BOOL disabled) {
  if (disabled) {
    // A checked disabled caption shifts one pixel further, so the highlight copy lands at +2 and
    // the grey copy at +1; unchecked, they land at +1 and 0.
    if (m_bChecked) rc.OffsetRect(1, 1);
    rc.OffsetRect(1, 1);
    dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc->DrawText(text, &rc, kCaptionFormat);
    rc.OffsetRect(-1, -1);
    dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    dc->DrawText(text, &rc, kCaptionFormat);
    return;
  }
  CFont* old = dc->SelectObject(&m_fontCaption);
  // The hover colour also shows for the whole of a press, even after the pointer has left the
  // button.
  dc->SetTextColor(m_bHover || m_bTracking ? m_crHoverCaption : m_crCaption);
  dc->DrawText(text, &rc, kCaptionFormat);
  dc->SelectObject(old);
}

void CxSkinButton::PaintBitmap(CDC* dc, CBitmap& bitmap, const CRect& item, short drawMode) {
  // With a mask loaded, normal and stretch modes take the masked path, while tile mode always
  // copies the bitmap opaquely.
  if (drawMode != DRAW_TILE && m_bmpMask) {
    PaintMasked(dc, bitmap, item, drawMode);
    return;
  }
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* oldSrc = src.SelectObject(&bitmap);
  const CSize size = bitmap.GetSize();
  if (drawMode == DRAW_TILE) {
    // Tiles start at the item's top-left corner and the last column and row are clipped. Example:
    // a 10-pixel bitmap across a 25-pixel width draws widths 10, 10 and 5.
    for (int y = item.top; y < item.bottom; y += size.cy)
      for (int x = item.left; x < item.right; x += size.cx)
        dc->BitBlt(x, y, std::min<int>(size.cx, item.right - x), std::min<int>(size.cy, item.bottom - y), &src, 0, 0, SRCCOPY);
  } else if (drawMode == DRAW_NORMAL) {
    // Normal mode copies from the bitmap's top-left corner without scaling.
    dc->BitBlt(item.left, item.top, item.Width(), item.Height(), &src, 0, 0, SRCCOPY);
  } else {
    dc->StretchBlt(item.left, item.top, item.Width(), item.Height(), &src, 0, 0, size.cx, size.cy, SRCCOPY);
  }
  src.SelectObject(oldSrc);
}

// Where the mask is white the target's own pixels stay, where it is black the bitmap shows:
// target ^ bitmap, & mask, ^ bitmap.
void CxSkinButton::PaintMasked(CDC* dc, CBitmap& bitmap, const CRect& item, short drawMode) {
  const int w = item.Width(), h = item.Height();
  CDC work, src, mask;
  work.CreateCompatibleDC(dc);
  src.CreateCompatibleDC(dc);
  mask.CreateCompatibleDC(dc);
  CBitmap result;
  // The result is built in a bitmap the size of the item and reaches the target in one copy, so
  // the intermediate XOR steps never show.
  result.CreateCompatibleBitmap(dc, w, h);
  CBitmap* oldWork = work.SelectObject(&result);
  CBitmap* oldSrc = src.SelectObject(&bitmap);
  CBitmap* oldMask = mask.SelectObject(&m_bmpMask);
  work.BitBlt(0, 0, w, h, dc, item.left, item.top, SRCCOPY);
  const CSize size = bitmap.GetSize();
  const auto combine = [&](CDC* from, DWORD rop) {
    // In stretch mode the mask is stretched too, with the face bitmap's size as the source extent.
    if (drawMode == DRAW_NORMAL) work.BitBlt(0, 0, w, h, from, 0, 0, rop);
    else work.StretchBlt(0, 0, w, h, from, 0, 0, size.cx, size.cy, rop);
  };
  combine(&src, SRCINVERT);
  combine(&mask, SRCAND);
  combine(&src, SRCINVERT);
  dc->BitBlt(item.left, item.top, w, h, &work, 0, 0, SRCCOPY);
  mask.SelectObject(oldMask);
  src.SelectObject(oldSrc);
  work.SelectObject(oldWork);
}

void CxSkinButton::ClearCheck() {
  m_bChecked = FALSE;
  m_bTracking = FALSE;
  Invalidate(TRUE);
}

void CxSkinButton::CancelTracking() {
  if (GetCapture() == this) ReleaseCapture();
  m_bTracking = FALSE;
  Invalidate(TRUE);
}

// Nothing is erased: DrawItem covers the item, and the masked paint combines with whatever the
// window already shows.
BOOL CxSkinButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CxSkinButton::OnLButtonDown(UINT flags, CPoint point) {
  // The capture keeps moves and the release coming here after the pointer leaves, which
  // OnMouseMove and FollowDrag rely on to follow the drag.
  SetCapture();
  RelayToTip(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
  // Hover tracking is cancelled for the press, and m_bHover drops only when the cancel succeeds.
  if (m_bHover && TrackMouse(this, TME_CANCEL | TME_LEAVE)) m_bHover = FALSE;
  m_bTracking = TRUE;
  // Repeat runs from the press until OnLButtonUp kills the timer.
  if (m_bRepeat) SetTimer(IDT_SKINBTN_REPEAT, SKINBTN_REPEAT_MS);
  Default();
}

void CxSkinButton::OnMouseMove(UINT flags, CPoint point) {
  RelayToTip(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
  // During a captured press, moving on or off the button toggles the pushed look. Otherwise only
  // the first move starts leave tracking and turns on the hover look.
  if (m_bTracking && GetCapture() == this) {
    const bool over = IsCursorOver(point);
    if (IsShownPushed() != over) {
      SetState(over);
      Invalidate(TRUE);
    }
  } else if (!m_bHover && TrackMouse(this, TME_LEAVE)) {
    m_bHover = TRUE;
    Invalidate(TRUE);
  }
  Default();
}

// A radio-kind button released over itself is checked; the mouse never changes a check-box kind.
void CxSkinButton::OnLButtonUp(UINT flags, CPoint point) {
  // Going through BM_SETCHECK lets OnSetCheck uncheck the rest of the group as well.
  if (m_nKind == KIND_RADIO && IsCursorOver(point)) SendMessage(BM_SETCHECK, TRUE);
  RelayToTip(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
  m_bTracking = FALSE;
  Invalidate(TRUE);
  if (m_bRepeat) KillTimer(IDT_SKINBTN_REPEAT);
  Default();
}

// A double click counts as another press.
void CxSkinButton::OnLButtonDblClk(UINT flags, CPoint point) {
  SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void CxSkinButton::OnKillFocus(CWnd*) {
  // A lost focus ends the tracked press only when this button holds the capture.
  if (GetCapture() == this) {
    ReleaseCapture();
    m_bTracking = FALSE;
  }
  Default();
}

void CxSkinButton::OnKeyDown(UINT ch, UINT, UINT) {
  // Space toggles a check-box kind and checks a radio kind; a push kind gets only the default
  // handling, which runs for every key.
  if (ch == VK_SPACE && m_nKind == KIND_CHECK) SendMessage(BM_SETCHECK, !m_bChecked);
  else if (ch == VK_SPACE && m_nKind == KIND_RADIO) SendMessage(BM_SETCHECK, TRUE);
  Default();
}

BOOL CxSkinButton::OnSetCursor(CWnd*, UINT, UINT) {
  // The hand cursor shows over the whole button, whatever the hit test.
  ShowControlCursor(m_hHandCursor, TRUE);
  return TRUE;
}

void CxSkinButton::OnTimer(UINT_PTR id) {
  // Other timer ids pass straight to Default. The control id goes in wParam and the EnableRepeat
  // value in lParam, posted so that the parent handles it after this tick.
  if (id == IDT_SKINBTN_REPEAT)
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_SKINBTN_REPEAT, GetDlgCtrlID(), m_nRepeatValue);
  Default();
}

void CxSkinButton::OnMouseLeave() {
  // A leave notice ends one tracking request, so the next move in OnMouseMove asks again and
  // restores the hover look.
  m_bHover = FALSE;
  Invalidate(TRUE);
}

// Only buttons of this class hear the group's uncheck: other controls may use the same message number.
void CxSkinButton::UncheckGroup() {
  for (CWnd* other : DialogGroupOf(this))
    if (other != this && dynamic_cast<CxSkinButton*>(other)) other->PostMessage(WM_SKINBTN_UNCHECK, 0, 0);
}

LRESULT CxSkinButton::OnSetCheck(WPARAM wParam, LPARAM) {
  // A push kind is never checked by this message. Any nonzero value, 2 included, checks the other
  // kinds.
  m_bChecked = wParam != 0 && m_nKind != KIND_PUSH;
  // Only a radio being checked unchecks its group. The posts are handled after this returns, so
  // the other buttons clear a moment later.
  if (m_bChecked && m_nKind == KIND_RADIO) UncheckGroup();
  Invalidate(TRUE);
  return 0;
}

// Returns only 1 or 0, since m_bChecked is only ever set from a comparison or to FALSE.
LRESULT CxSkinButton::OnGetCheck(WPARAM, LPARAM) { return m_bChecked; }

LRESULT CxSkinButton::OnUncheck(WPARAM, LPARAM) {
  // Repaints only on a change, so repeated group posts to an unchecked button cost nothing.
  if (m_bChecked) {
    m_bChecked = FALSE;
    Invalidate(TRUE);
  }
  return 0;
}
