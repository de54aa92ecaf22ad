// CBitmapSlider: the skinned slider of every page. Paints a channel and a thumb picture (each with an
// optional active variant and transparency), keeps a position 0..max, maps it to a value by a kind,
// and posts moving and moved notices to its parent. User-interface thread only.
#pragma once

#include "controls/ControlNotify.h"
#include "model/AppMessages.h"
#include "model/FilterSlider.h"
#include "platform/gui/Controls.h"

class CNumEdit;

inline constexpr UINT_PTR IDT_SLIDER_NOTIFY = 5;
inline constexpr UINT SLIDER_NOTIFY_PERIOD_MS = 50;
// The transparent colour that stands for the colour of a given pixel of the picture.
inline constexpr COLORREF SLIDER_KEY_FROM_PIXEL = 0xFF000000;

class CBitmapSlider : public CStatic, public CFilterSlider {
public:
  CBitmapSlider();
  ~CBitmapSlider() override;

  BOOL SetBitmapChannel(UINT id, UINT activeId = 0, BOOL transparent = FALSE, COLORREF key = SLIDER_KEY_FROM_PIXEL,
                        int x = 0, int y = 0);
  BOOL SetBitmapThumb(UINT id, UINT activeId = 0, BOOL transparent = FALSE, COLORREF key = SLIDER_KEY_FROM_PIXEL,
                      int x = 0, int y = 0);
  void SetBitmapThumbDisabled(UINT id);

  void SetRange(int min, int max, BOOL redraw = FALSE);
  void SetRangeMin(int min, BOOL redraw = FALSE);
  void SetRangeMax(int max, BOOL redraw = FALSE);
  int GetRangeMax() const { return m_nMax; }
  void SetPos(int pos);
  int GetPos() const { return m_nPos; }
  void SetKind(int kind) { m_nKind = kind; }
  int GetKind() const { return m_nKind; }
  void SetValue(int value) override;
  int GetValue() const;
  void SetFreq(int hz) override;
  int GetFreq() const;
  int GetReversedPos() const { return m_nMax - m_nPos; }
  void SetReversedPos(int value);
  int SetPageSize(int page);
  void SetMargins(int left, int top, int right, int bottom);
  void SetVertical(BOOL vertical) { m_bVertical = vertical; }
  void SetEnabled(BOOL enabled);
  BOOL IsEnabled() const { return m_bEnabled; }
  void SetActive(BOOL active);
  BOOL IsActive() const { return m_bActive; }
  void SetPartner(CNumEdit* edit) { m_pPartnerEdit = edit; }
  void EnableHoverNotify(BOOL enable) { m_bHoverNotify = enable; }
  void DrawFocusRect(BOOL allowed, BOOL redraw = FALSE);

  // Geometry of the thumb centre along the travel, and its inverse (both truncating).
  int PosToPixel(int pos) const;
  int PixelToPos(int pixel) const;

  // What the last paint showed, by resource id (0 none), so tests check ids rather than pixels.
  UINT GetThumbId() const { return m_nThumbId < 0 ? 0 : static_cast<UINT>(m_nThumbId); }
  UINT GetShownThumbId() const { return m_nShownThumb; }
  UINT GetShownChannelId() const { return m_nShownChannel; }
  UINT GetShownActiveChannelId() const { return m_nShownActiveChannel; }
  UINT GetActiveThumbId() const { return m_bHasActiveThumb ? m_bmpThumbActive.GetResourceId() : 0; }
  BOOL IsDragging() const { return m_bDragging; }
  CSize GetChannelSize() const { return CSize(m_nChannelWidth, m_nChannelHeight); }

protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnKeyDown(UINT ch, UINT rep, UINT flags);
  void OnTimer(UINT_PTR id);
  void OnSetFocus(CWnd* old);
  void OnKillFocus(CWnd* next);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnDestroy();
  void OnCaptureChanged(CWnd* wnd);
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderActivate(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  // A picture with its mask and its active variant with its mask.
  struct PictureSet {
    CBitmap& bmp;
    CBitmap& mask;
    CBitmap& active;
    CBitmap& activeMask;
  };
  static BOOL LoadWithActive(const PictureSet& set, UINT id, UINT activeId, BOOL transparent, COLORREF key, int x, int y);
  static BOOL LoadPair(CBitmap& bmp, CBitmap& mask, UINT id, BOOL transparent, COLORREF key, int x, int y);
  static void BuildMask(CBitmap& source, CBitmap& mask, COLORREF key, int x, int y);
  static void BlitPart(CDC* dc, const CRect& target, CBitmap& bmp, CBitmap& mask, CPoint source, BOOL masked);
  static void BlitMasked(CDC* dc, const CRect& target, CBitmap& bmp, CBitmap& mask, CPoint source);
  void DeleteChannel();
  void DeleteThumb();
  void TakeClientSize();
  void DrawChannel(CDC* dc, int p);
  void DrawThumb(CDC* dc, int p);
  CRect ThumbRect(int p) const;
  int PointerCoord(CPoint point) const;
  int ClampPixel(int pixel) const;
  int Clamp(int pos) const;
  void PostToParent(UINT message);
  void EndDrag();
  // The press ends as a release does: the drag stops and the parent hears WM_SLIDER_MOVED.
  void FinishPress();

  CNumEdit* m_pPartnerEdit = nullptr;
  int m_nKind = 0;
  HCURSOR m_hHandCursor = nullptr;
  BOOL m_bHandCursor = TRUE;
  BOOL m_bHoverNotify = FALSE;
  CPoint m_ptLastHover{-1, -1};
  int m_nMax = 100;
  int m_nMin = 0;
  int m_nPos = 0;
  int m_nPage = 13;
  CRect m_rcClient;
  int m_nChannelWidth = 0;
  int m_nChannelHeight = 0;
  int m_nThumbWidth = 0;
  int m_nThumbHeight = 0;
  int m_nLeftMargin = 0;
  int m_nRightMargin = 0;
  int m_nTopMargin = 0;
  int m_nBottomMargin = 0;
  int m_nSavedBgX = -1;
  int m_nSavedBgY = -1;
  int m_nGrabOffset = 0;
  BOOL m_bMoved = FALSE;
  BOOL m_bVertical = TRUE;
  BOOL m_bHasActiveChannel = FALSE;
  BOOL m_bHasActiveThumb = FALSE;
  BOOL m_bMaskedChannel = FALSE;
  BOOL m_bMaskedThumb = FALSE;
  BOOL m_bHasThumb = FALSE;
  BOOL m_bHasChannel = FALSE;
  BOOL m_bDragging = FALSE;
  // The left button went down on the slider and neither its release nor the loss of the capture came yet.
  BOOL m_bPressed = FALSE;
  BOOL m_bActive = FALSE;
  BOOL m_bFocusRectShown = FALSE;
  BOOL m_bFocusRectAllowed = TRUE;
  BOOL m_bEnabled = TRUE;
  CBitmap m_bmpChannel, m_bmpChannelMask, m_bmpChannelActive, m_bmpChannelActiveMask;
  CBitmap m_bmpThumb, m_bmpThumbMask, m_bmpThumbActive, m_bmpThumbActiveMask;
  CBitmap m_bmpThumbBack;
  CBitmap m_bmpThumbDisabled;
  int m_nThumbId = -1;
  UINT m_nShownThumb = 0;
  UINT m_nShownChannel = 0;
  UINT m_nShownActiveChannel = 0;
};
