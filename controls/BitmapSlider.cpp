/*
 * Draws a slider from pictures: a channel and a thumb, each with an optional active picture and a
 * mask for a transparent colour, plus a thumb picture for the disabled state. The position m_nPos
 * lies between m_nMin and m_nMax and maps to pixels along the channel through PosToPixel and
 * PixelToPos. SetValue, GetValue, SetFreq and GetFreq translate between the parent's values and
 * the position according to m_nKind. Mouse, key and wheel input move the position. A drag posts
 * WM_SLIDER_MOVING at most once per timer period, and so does gaining focus. The end of a press, a
 * key step or a wheel step posts WM_SLIDER_MOVED. Each post carries the control id and the
 * position. A paint draws the channel, then puts back the background saved under the last thumb,
 * then draws the thumb.
 */
#include "controls/BitmapSlider.h"

#include "controls/NumEdit.h"
#include "controls/memdc.h"
#include "model/DataTable.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Answering the dialog-code query with the arrow flag lets arrow keys reach OnKeyDown inside a
// dialog instead of moving the focus.
constexpr UINT kWmGetDlgCode = 0x0087;
constexpr LRESULT kDlgcWantArrows = 0x0001;
// Frequency kind 2 reads the grid this many steps further than kind 1.
constexpr int kFreqKind2Offset = 192;

// Holds an index to 0..FREQ_TABLE_SIZE-1 for GetFreq.
int GridIndex(int index) { return std::clamp(index, 0, FREQ_TABLE_SIZE - 1); }

void SetPartnerHighlight(CNumEdit* edit, BOOL on) {
  // A slider without a partner edit lights nothing.
  if (edit) edit->SetHighlight(on);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBitmapSlider, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_TIMER()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_SETCURSOR()
  ON_WM_DESTROY()
  ON_WM_CAPTURECHANGED()
  ON_MESSAGE(kWmGetDlgCode, &CBitmapSlider::OnGetDlgCode)
  ON_MESSAGE(WM_SLIDER_ACTIVATE, &CBitmapSlider::OnSliderActivate)
END_MESSAGE_MAP()

CBitmapSlider::CBitmapSlider() { m_hHandCursor = LoadHandCursor(); }

CBitmapSlider::~CBitmapSlider() = default;

// Loads a picture and, when transparent, its mask; a failed load leaves both empty.
BOOL CBitmapSlider::LoadPair(CBitmap& bmp, CBitmap& mask, UINT id, BOOL transparent, COLORREF key, int x, int y) {
  bmp.DeleteObject();
  mask.DeleteObject();
  if (!bmp.LoadBitmap(id)) return FALSE;
  // Only a transparent picture gets a mask; the key and the (x, y) point pass on to BuildMask.
  if (transparent) BuildMask(bmp, mask, key, x, y);
  return TRUE;
}

// The mask is white where the source has the transparent colour; those pixels of the source turn
// black, so the source can be ORed over a background the mask has cleared.
void CBitmapSlider::BuildMask(CBitmap& source, CBitmap& mask, COLORREF key, int x, int y) {
  const CSize size = source.GetSize();
  CDC srcDC, maskDC;
  srcDC.CreateCompatibleDC(nullptr);
  maskDC.CreateCompatibleDC(nullptr);
  CBitmap* oldSrc = srcDC.SelectObject(&source);
  // SLIDER_KEY_FROM_PIXEL takes the key from the picture's own pixel at (x, y), for example (0, 0)
  // for the top-left pixel.
  if (key == SLIDER_KEY_FROM_PIXEL) key = srcDC.GetPixel(x, y);
  mask.DeleteObject();
  mask.CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
  CBitmap* oldMask = maskDC.SelectObject(&mask);
  // Copying colour into the one-bit mask makes the pixels equal to the source background colour
  // white and all the others black.
  srcDC.SetBkColor(key);
  maskDC.BitBlt(0, 0, size.cx, size.cy, &srcDC, 0, 0, SRCCOPY);
  // A mono-to-colour blit turns mask 1s into the background colour (black) and 0s into the text
  // colour (white). The AND therefore blacks out exactly the key pixels.
  srcDC.SetBkColor(RGB(0, 0, 0));
  srcDC.SetTextColor(RGB(255, 255, 255));
  srcDC.BitBlt(0, 0, size.cx, size.cy, &maskDC, 0, 0, SRCAND);
  maskDC.SelectObject(oldMask);
  srcDC.SelectObject(oldSrc);
}

BOOL CBitmapSlider::LoadWithActive(const PictureSet& set, UINT id, UINT activeId, BOOL transparent, COLORREF key,
                                   int x, int y) {
  // The active picture is loaded only for a nonzero activeId. Failure of either load returns
  // FALSE.
  if (!LoadPair(set.bmp, set.mask, id, transparent, key, x, y)) return FALSE;
  return activeId == 0 || LoadPair(set.active, set.activeMask, activeId, transparent, key, x, y);
}

void CBitmapSlider::BlitPart(CDC* dc, const CRect& target, CBitmap& bmp, CBitmap& mask, CPoint source, BOOL masked) {
  // An empty target draws nothing. This happens to one side of the active split when the thumb
  // sits at either end.
  if (target.Width() <= 0 || target.Height() <= 0) return;
  if (masked) {
    BlitMasked(dc, target, bmp, mask, source);
    return;
  }
  CDC srcDC;
  srcDC.CreateCompatibleDC(dc);
  CBitmap* old = srcDC.SelectObject(&bmp);
  dc->BitBlt(target.left, target.top, target.Width(), target.Height(), &srcDC, source.x, source.y, SRCCOPY);
  srcDC.SelectObject(old);
}

// The AND with the mask (white background, black text) keeps the background where the mask is
// white and clears it elsewhere. The OR then adds the source, whose transparent pixels are already
// black. The DC's colours are put back afterwards.
void CBitmapSlider::BlitMasked(CDC* dc, const CRect& target, CBitmap& bmp, CBitmap& mask, CPoint source) {
  CDC srcDC;
  srcDC.CreateCompatibleDC(dc);
  CBitmap* old = srcDC.SelectObject(&mask);
  const COLORREF oldBk = dc->SetBkColor(RGB(255, 255, 255));
  const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
  dc->BitBlt(target.left, target.top, target.Width(), target.Height(), &srcDC, source.x, source.y, SRCAND);
  srcDC.SelectObject(&bmp);
  dc->BitBlt(target.left, target.top, target.Width(), target.Height(), &srcDC, source.x, source.y, SRCPAINT);
  dc->SetBkColor(oldBk);
  dc->SetTextColor(oldText);
  srcDC.SelectObject(old);
}

void CBitmapSlider::DeleteChannel() {
  m_bHasChannel = FALSE;
  m_bmpChannel.DeleteObject();
  m_bmpChannelMask.DeleteObject();
  m_bmpChannelActive.DeleteObject();
  m_bmpChannelActiveMask.DeleteObject();
}

void CBitmapSlider::DeleteThumb() {
  // Resetting the saved spot and the thumb id to -1 means no stale background is restored, and the
  // next SetBitmapThumb call loads whatever id it gets.
  m_bHasThumb = FALSE;
  m_bmpThumb.DeleteObject();
  m_bmpThumbMask.DeleteObject();
  m_bmpThumbActive.DeleteObject();
  m_bmpThumbActiveMask.DeleteObject();
  m_bmpThumbBack.DeleteObject();
  m_nSavedBgX = m_nSavedBgY = -1;
  m_nThumbId = -1;
}

void CBitmapSlider::TakeClientSize() {
  // Without a channel picture, the window's own client size serves as the channel length.
  GetClientRect(&m_rcClient);
  m_nChannelWidth = m_rcClient.Width();
  m_nChannelHeight = m_rcClient.Height();
}

BOOL CBitmapSlider::SetBitmapChannel(UINT id, UINT activeId, BOOL transparent, COLORREF key, int x, int y) {
  // Id 0 removes the channel and counts as success.
  if (id == 0) {
    DeleteChannel();
    return TRUE;
  }
  DeleteChannel();
  const PictureSet set{m_bmpChannel, m_bmpChannelMask, m_bmpChannelActive, m_bmpChannelActiveMask};
  if (!LoadWithActive(set, id, activeId, transparent, key, x, y)) {
    DeleteChannel();
    return FALSE;
  }
  m_bHasActiveChannel = activeId != 0;
  const CSize size = m_bmpChannel.GetSize();
  m_nChannelWidth = size.cx;
  m_nChannelHeight = size.cy;
  // The window takes the channel picture's size and keeps its place; the client rect is then read
  // again for painting.
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(&m_rcClient);
  m_bMaskedChannel = transparent;
  m_bHasChannel = TRUE;
  InvalidateUnderControl(this);
  return TRUE;
}

BOOL CBitmapSlider::SetBitmapThumb(UINT id, UINT activeId, BOOL transparent, COLORREF key, int x, int y) {
  // A repeated id returns at once, so repeated calls with one id cause no reload.
  if (static_cast<int>(id) == m_nThumbId) return TRUE;
  if (id == 0) {
    DeleteThumb();
    return TRUE;
  }
  // A failed load forgets the former id too, so that setting it again loads it.
  DeleteThumb();
  const PictureSet set{m_bmpThumb, m_bmpThumbMask, m_bmpThumbActive, m_bmpThumbActiveMask};
  if (!LoadWithActive(set, id, activeId, transparent, key, x, y)) {
    DeleteThumb();
    return FALSE;
  }
  m_bHasActiveThumb = activeId != 0;
  const CSize size = m_bmpThumb.GetSize();
  m_nThumbWidth = size.cx;
  m_nThumbHeight = size.cy;
  // Without a channel, the client size gives PosToPixel a length to travel.
  if (!m_bHasChannel) TakeClientSize();
  m_bMaskedThumb = transparent;
  m_bHasThumb = TRUE;
  m_nThumbId = static_cast<int>(id);
  InvalidateUnderControl(this);
  return TRUE;
}

void CBitmapSlider::SetBitmapThumbDisabled(UINT id) {
  m_bmpThumbDisabled.DeleteObject();
  // A failed load leaves no disabled thumb, so DrawThumb draws no thumb while the slider is
  // disabled.
  if (!m_bmpThumbDisabled.LoadBitmap(id)) return;
  BuildMask(m_bmpThumbDisabled, m_bmpThumbMask, SLIDER_KEY_FROM_PIXEL, 0, 0);
}

void CBitmapSlider::SetRange(int min, int max, BOOL redraw) {
  SetRangeMin(min, FALSE);
  SetRangeMax(max, redraw);
}

void CBitmapSlider::SetRangeMin(int, BOOL redraw) {
  m_nMin = 0;
  if (redraw) Invalidate();
}

void CBitmapSlider::SetRangeMax(int max, BOOL redraw) {
  m_nMax = max;
  if (redraw) Invalidate();
}

// Holds pos within m_nMin..m_nMax. If m_nMax is below m_nMin the result is m_nMin.
int CBitmapSlider::Clamp(int pos) const { return std::max(m_nMin, std::min(pos, m_nMax)); }

void CBitmapSlider::SetPos(int pos) {
  m_nPos = Clamp(pos);
  Invalidate();
}

void CBitmapSlider::SetValue(int value) {
  // Kind 10 counts down from m_nMax with an offset of 80, kind 33 is direct, kind 34 is shifted by
  // 20, and the others count down. With m_nMax 100, kind 10 value 150 stores 30, and GetValue
  // gives back 150. The position is stored as computed, and UpdateWindow paints it at once.
  switch (m_nKind) {
    case 10: m_nPos = m_nMax - value + 80; break;
    case 33: m_nPos = value; break;
    case 34: m_nPos = value - 20; break;
    default: m_nPos = m_nMax - value; break;
  }
  Invalidate();
  UpdateWindow();
}

int CBitmapSlider::GetValue() const {
  switch (m_nKind) {
    case 10: return m_nMax - m_nPos + 80;
    case 33: return m_nPos;
    case 34: return m_nPos + 20;
    default: return m_nMax - m_nPos;
  }
}

void CBitmapSlider::SetFreq(int hz) {
  // Kinds 1 and 2 store the grid index counted down from m_nMax, kind 2 shifted by
  // kFreqKind2Offset. With m_nMax 100 and index 250, kind 2 stores 42, and GetFreq reads index 250
  // back. Other kinds keep the position. SetPos then clamps and repaints.
  if (m_nKind == 1) m_nPos = m_nMax - FreqToIndex(hz);
  else if (m_nKind == 2) m_nPos = m_nMax + kFreqKind2Offset - FreqToIndex(hz);
  SetPos(m_nPos);
}

// A range wider than the grid would index past its end; the index is held on the grid.
int CBitmapSlider::GetFreq() const {
  const int index = m_nKind == 2 ? m_nMax + kFreqKind2Offset - m_nPos : m_nMax - m_nPos;
  return static_cast<int>(g_dFreqTable[GridIndex(index)]);
}

void CBitmapSlider::SetReversedPos(int value) {
  // The same reversal as SetValue's default kind, without the immediate UpdateWindow.
  m_nPos = m_nMax - value;
  Invalidate();
}

// Returns the former page, which is the step of Page Up and Page Down in OnKeyDown.
int CBitmapSlider::SetPageSize(int page) {
  const int old = m_nPage;
  m_nPage = page;
  return old;
}

void CBitmapSlider::SetMargins(int left, int top, int right, int bottom) {
  m_nLeftMargin = left;
  m_nTopMargin = top;
  m_nRightMargin = right;
  m_nBottomMargin = bottom;
}

// Ends a press or drag without posting anything, unlike FinishPress. The timer is killed only
// while a window exists, and the capture is released only if this slider holds it.
void CBitmapSlider::EndDrag() {
  m_bPressed = FALSE;
  m_bDragging = FALSE;
  m_bMoved = FALSE;
  if (m_hWnd) KillTimer(IDT_SLIDER_NOTIFY);
  if (GetCapture() == this) ReleaseCapture();
}

void CBitmapSlider::SetEnabled(BOOL enabled) {
  m_bEnabled = enabled;
  // Disabling in the middle of a drag drops it, and no WM_SLIDER_MOVED is sent.
  if (!enabled && m_bDragging) EndDrag();
  Invalidate();
}

void CBitmapSlider::SetActive(BOOL active) {
  if (m_bActive == active) return;
  m_bActive = active;
  Invalidate();
}

void CBitmapSlider::DrawFocusRect(BOOL allowed, BOOL redraw) {
  m_bFocusRectAllowed = allowed;
  if (redraw) Invalidate();
}

// A range of 0 or a thumb as long as the channel has no travel; both ends then sit at the start.
int CBitmapSlider::PosToPixel(int pos) const {
  const int first = m_bVertical ? m_nTopMargin + m_nThumbHeight / 2 : m_nLeftMargin + m_nThumbWidth / 2;
  const int travel = m_bVertical ? m_nChannelHeight - m_nTopMargin - m_nBottomMargin - m_nThumbHeight
                                 : m_nChannelWidth - m_nLeftMargin - m_nRightMargin - m_nThumbWidth;
  if (m_nMax <= 0) return first;
  // Example: a channel 200 wide with margins of 5 and a thumb 20 wide gives first 15 and travel
  // 170, so position 50 of 100 lands on pixel 100. The 64-bit product keeps travel times pos from
  // overflowing.
  return first + static_cast<int>(static_cast<long long>(travel) * pos / m_nMax);
}

int CBitmapSlider::PixelToPos(int pixel) const {
  const int first = m_bVertical ? m_nTopMargin + m_nThumbHeight / 2 : m_nLeftMargin + m_nThumbWidth / 2;
  const int travel = m_bVertical ? m_nChannelHeight - m_nTopMargin - m_nBottomMargin - m_nThumbHeight
                                 : m_nChannelWidth - m_nLeftMargin - m_nRightMargin - m_nThumbWidth;
  if (travel <= 0) return 0;
  // The inverse of PosToPixel, truncated toward zero: pixel 100 in that example gives 50. Callers
  // clamp the pixel first, so it is never before first.
  return static_cast<int>(static_cast<double>(pixel - first) / travel * m_nMax);
}

int CBitmapSlider::PointerCoord(CPoint point) const { return m_bVertical ? point.y : point.x; }

int CBitmapSlider::ClampPixel(int pixel) const {
  // The range of the thumb's centre: half a thumb past the start margin to half a thumb before the
  // end margin.
  const int low = m_bVertical ? m_nTopMargin + m_nThumbHeight / 2 : m_nLeftMargin + m_nThumbWidth / 2;
  const int high = m_bVertical ? m_nChannelHeight - m_nBottomMargin - m_nThumbHeight / 2
                               : m_nChannelWidth - m_nRightMargin - m_nThumbWidth / 2;
  return std::max(low, std::min(pixel, high));
}

void CBitmapSlider::PostToParent(UINT message) {
  // Nothing is posted without a parent; wParam is the control id and lParam the position.
  if (CWnd* parent = GetParent()) parent->PostMessage(message, GetDlgCtrlID(), m_nPos);
}

CRect CBitmapSlider::ThumbRect(int p) const {
  // The thumb is centred on pixel p along the slide and placed at the start margin across it.
  if (m_bVertical) return CRect(m_nLeftMargin, p - m_nThumbHeight / 2, m_nLeftMargin + m_nThumbWidth, p - m_nThumbHeight / 2 + m_nThumbHeight);
  return CRect(p - m_nThumbWidth / 2, m_nTopMargin, p - m_nThumbWidth / 2 + m_nThumbWidth, m_nTopMargin + m_nThumbHeight);
}

// The active channel marks the span from position 0 to the thumb; the rest is the normal channel.
void CBitmapSlider::DrawChannel(CDC* dc, int p) {
  m_nShownChannel = m_nShownActiveChannel = 0;
  if (!m_bHasChannel) return;
  const int w = m_nChannelWidth, h = m_nChannelHeight;
  if (!m_bHasActiveChannel || !m_bEnabled) {
    BlitPart(dc, CRect(0, 0, w, h), m_bmpChannel, m_bmpChannelMask, CPoint(0, 0), m_bMaskedChannel);
    m_nShownChannel = m_bmpChannel.GetResourceId();
    return;
  }
  // On a vertical slider the active part lies above the thumb pixel and the normal part below.
  // Each part is copied from the same spot in its picture, so the two pictures line up.
  const CRect normal = m_bVertical ? CRect(0, p, w, h) : CRect(p, 0, w, h);
  const CRect active = m_bVertical ? CRect(0, 0, w, p) : CRect(0, 0, p, h);
  BlitPart(dc, normal, m_bmpChannel, m_bmpChannelMask, normal.TopLeft(), m_bMaskedChannel);
  BlitPart(dc, active, m_bmpChannelActive, m_bmpChannelActiveMask, active.TopLeft(), m_bMaskedChannel);
  m_nShownChannel = m_bmpChannel.GetResourceId();
  m_nShownActiveChannel = m_bmpChannelActive.GetResourceId();
}

void CBitmapSlider::DrawThumb(CDC* dc, int p) {
  m_nShownThumb = 0;
  const CRect rc = ThumbRect(p);
  if (m_bHasThumb && m_bEnabled) {
    // The active thumb shows while dragging or while focused, if one is loaded.
    const BOOL useActive = m_bHasActiveThumb && (m_bDragging || m_bActive);
    // Over a transparent channel or no channel, the pixels under the thumb are saved first so that
    // the next paint can put them back.
    if (m_bMaskedChannel || !m_bHasChannel) {
      m_bmpThumbBack.DeleteObject();
      m_bmpThumbBack.CreateCompatibleBitmap(dc, rc.Width(), rc.Height());
      CDC backDC;
      backDC.CreateCompatibleDC(dc);
      CBitmap* old = backDC.SelectObject(&m_bmpThumbBack);
      backDC.BitBlt(0, 0, rc.Width(), rc.Height(), dc, rc.left, rc.top, SRCCOPY);
      backDC.SelectObject(old);
      m_nSavedBgX = rc.left;
      m_nSavedBgY = rc.top;
    }
    CBitmap& bmp = useActive ? m_bmpThumbActive : m_bmpThumb;
    BlitPart(dc, rc, bmp, useActive ? m_bmpThumbActiveMask : m_bmpThumbMask, CPoint(0, 0), m_bMaskedThumb);
    m_nShownThumb = bmp.GetResourceId();
  } else if (m_bmpThumbDisabled) {
    BlitPart(dc, rc, m_bmpThumbDisabled, m_bmpThumbMask, CPoint(0, 0), m_bMaskedThumb);
    m_nShownThumb = m_bmpThumbDisabled.GetResourceId();
  }
}

void CBitmapSlider::OnPaint() {
  CPaintDC paintDC(this);
  CMemDC dc(&paintDC, &m_rcClient, m_bMaskedChannel);
  // An active slider shows no focus rectangle of its own: the mark is kept and cleared only.
  if (m_bMaskedChannel || !m_bHasChannel) m_bFocusRectShown = FALSE;
  const int p = PosToPixel(m_nPos);
  DrawChannel(&dc, p);
  // The saved background goes back after the channel and before the new thumb, so the old thumb's
  // spot shows what lay there. DrawThumb then saves the spot anew.
  if (m_nSavedBgX != -1) {
    BlitPart(&dc, CRect(CPoint(m_nSavedBgX, m_nSavedBgY), m_bmpThumbBack.GetSize()), m_bmpThumbBack, m_bmpThumbBack,
             CPoint(0, 0), FALSE);
    m_nSavedBgX = m_nSavedBgY = -1;
  }
  DrawThumb(&dc, p);
  if (m_bEnabled && m_bActive && m_bFocusRectAllowed) m_bFocusRectShown = TRUE;
}

BOOL CBitmapSlider::OnEraseBkgnd(CDC*) { return TRUE; }

void CBitmapSlider::OnLButtonDown(UINT, CPoint point) {
  if (!m_bEnabled) return;
  SetCapture();
  SetFocus();
  m_bPressed = TRUE;
  m_bDragging = TRUE;
  const int c = PointerCoord(point);
  const int t = PosToPixel(m_nPos);
  const int half = m_bVertical ? m_nThumbHeight / 2 : m_nThumbWidth / 2;
  // A press within half a thumb of its centre keeps that offset, and the drag follows the pointer.
  // Otherwise the position steps once toward the pointer and no drag starts. With the thumb at
  // pixel 100 and half 10, a press at 106 drags with offset 6. A press at 150 moves the position
  // up by one.
  m_nGrabOffset = std::abs(c - t) <= half ? c - t : 0;
  const int p = ClampPixel(c - m_nGrabOffset);
  if (p != t) {
    m_nPos = Clamp(m_nPos - PixelToPos(p) > 0 ? m_nPos - 1 : m_nPos + 1);
    m_bDragging = FALSE;
    // Marking the step as moved lets the timer post WM_SLIDER_MOVING for it. m_bPressed stays set,
    // so the release still ends the press.
    m_bMoved = TRUE;
  }
  SetTimer(IDT_SLIDER_NOTIFY, SLIDER_NOTIFY_PERIOD_MS);
  Invalidate();
  Default();
}

// The thumb follows the pointer, so the slider repaints whenever the position moves. A move with the
// button up ends a press whose release went elsewhere.
void CBitmapSlider::OnMouseMove(UINT flags, CPoint point) {
  if (m_bPressed && !(flags & MK_LBUTTON)) {
    FinishPress();
    if (GetCapture() == this) ReleaseCapture();
  }
  // Without a drag, moves only pass hover notices on.
  if (!m_bDragging || !m_bEnabled) {
    SendHoverNotice(this, m_bHoverNotify, m_ptLastHover, flags, point);
    return;
  }
  const int p = ClampPixel(PointerCoord(point) - m_nGrabOffset);
  // Only a change of pixel moves the position, so moves within one pixel post nothing.
  if (p != PosToPixel(m_nPos)) {
    m_nPos = Clamp(PixelToPos(p));
    m_bMoved = TRUE;
    Invalidate();
  }
  Default();
}

void CBitmapSlider::OnTimer(UINT_PTR id) {
  // Posts only after a move, so a resting drag sends nothing between timer periods.
  if (id != IDT_SLIDER_NOTIFY || !m_bMoved) return;
  PostToParent(WM_SLIDER_MOVING);
  m_bMoved = FALSE;
}

void CBitmapSlider::FinishPress() {
  // Called from a release, from a move with the button up and from a lost capture. Each call posts
  // one WM_SLIDER_MOVED with the final position.
  m_bPressed = FALSE;
  m_bDragging = FALSE;
  Invalidate();
  PostToParent(WM_SLIDER_MOVED);
  m_bMoved = FALSE;
  KillTimer(IDT_SLIDER_NOTIFY);
}

void CBitmapSlider::OnLButtonUp(UINT, CPoint) {
  if (!m_bEnabled) return;
  FinishPress();
  if (GetCapture() == this) ReleaseCapture();
  Default();
}

// Another window took the mouse, or the capture was released from outside, during a press: the drag
// cannot see the release any more, so it ends here.
void CBitmapSlider::OnCaptureChanged(CWnd* wnd) {
  // The check for this window ignores a capture that returns to the slider itself.
  if (m_bPressed && wnd != this) FinishPress();
  Default();
}

void CBitmapSlider::OnKeyDown(UINT ch, UINT, UINT) {
  if (!m_bEnabled) return;
  int pos = m_nPos;
  bool handled = true;
  // Page Up and Page Down step by the page, Home and End jump to 0 and m_nMax, and left/up lowers
  // while right/down raises. Every handled key posts WM_SLIDER_MOVED, even when clamping leaves
  // the position unchanged.
  switch (ch) {
    case VK_PRIOR: pos -= m_nPage; break;
    case VK_NEXT: pos += m_nPage; break;
    case VK_END: pos = m_nMax; break;
    case VK_HOME: pos = 0; break;
    case VK_LEFT: case VK_UP: --pos; break;
    case VK_RIGHT: case VK_DOWN: ++pos; break;
    default: handled = false; break;
  }
  if (handled) {
    m_nPos = Clamp(pos);
    Invalidate();
    PostToParent(WM_SLIDER_MOVED);
  }
  Default();
}

// The thumb follows the wheel's direction: up on a vertical slider, right on a horizontal one.
BOOL CBitmapSlider::OnMouseWheel(UINT, short delta, CPoint) {
  const int up = m_bVertical ? -1 : 1;
  // Only a delta of exactly one notch moves the position, by one step. Any other delta leaves it
  // but still repaints and posts WM_SLIDER_MOVED.
  if (delta == WHEEL_DELTA) m_nPos = Clamp(m_nPos + up);
  else if (delta == -WHEEL_DELTA) m_nPos = Clamp(m_nPos - up);
  Invalidate();
  PostToParent(WM_SLIDER_MOVED);
  return static_cast<BOOL>(Default());
}

void CBitmapSlider::OnSetFocus(CWnd*) {
  Default();
  // Focus lights the partner edit, marks the slider active for the active thumb and posts
  // WM_SLIDER_MOVING so the parent sees the position.
  SetPartnerHighlight(m_pPartnerEdit, TRUE);
  m_bActive = TRUE;
  PostToParent(WM_SLIDER_MOVING);
  Invalidate();
}

void CBitmapSlider::OnKillFocus(CWnd*) {
  m_bActive = FALSE;
  SetPartnerHighlight(m_pPartnerEdit, FALSE);
  Invalidate();
  Default();
}

BOOL CBitmapSlider::OnSetCursor(CWnd*, UINT, UINT) {
  ShowControlCursor(m_hHandCursor, m_bHandCursor);
  return TRUE;
}

void CBitmapSlider::OnDestroy() {
  // Stops any drag and frees every picture before the default handling.
  EndDrag();
  DeleteChannel();
  DeleteThumb();
  m_bmpThumbDisabled.DeleteObject();
  Default();
}

LRESULT CBitmapSlider::OnGetDlgCode(WPARAM, LPARAM) { return kDlgcWantArrows; }

LRESULT CBitmapSlider::OnSliderActivate(WPARAM, LPARAM) {
  // Lets another window move the focus here by message; the slider is marked active at once.
  SetFocus();
  m_bActive = TRUE;
  Invalidate();
  return 0;
}
