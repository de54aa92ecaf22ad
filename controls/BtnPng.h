// CBtnPng: an owner-drawn push button painted from PNG resources with soft, partly transparent
// edges. It copies the parent's pixels under itself once and blends every state image over that copy
// at its first paint, so each later paint is one copy of a prepared picture. Knows on/off, hover and
// pressed looks, a Chinese image set, hover notices and two linked buttons. User-interface thread only.
#pragma once

#include "controls/ControlNotify.h"
#include "platform/gui/Controls.h"
#include "platform/gui/GdiPlus.h"

#include <memory>

// One decoded PNG resource, kept for drawing as long as the object lives.
class CPngResource {
public:
  CPngResource() = default;
  virtual ~CPngResource() = default;
  // The program's own resources when module is null; only the type "PNG" names pictures here.
  // A failed load returns FALSE and keeps the picture held before.
  BOOL Load(UINT id, LPCSTR type, void* module = nullptr);
  void Release() { m_pBitmap.reset(); }
  Gdiplus::Bitmap* GetBitmap() const { return m_pBitmap.get(); }

private:
  std::unique_ptr<Gdiplus::Bitmap> m_pBitmap;
};

class CBtnPng : public CButton {
public:
  enum { KIND_PUSH = BUTTON_KIND_PUSH, KIND_CHECK = BUTTON_KIND_CHECK, KIND_RADIO = BUTTON_KIND_RADIO };
  // The prepared pictures, in the order they are kept.
  enum Picture {
    PIC_BACKGROUND,
    PIC_OFF, PIC_OFF_HOVER, PIC_OFF_PRESSED, PIC_ON, PIC_ON_HOVER, PIC_ON_PRESSED,
    PIC_LANG_OFF, PIC_LANG_OFF_HOVER, PIC_LANG_OFF_PRESSED, PIC_LANG_ON, PIC_LANG_ON_HOVER, PIC_LANG_ON_PRESSED,
    PIC_DISABLED_OFF, PIC_DISABLED_ON,
    PIC_COUNT
  };

  CBtnPng();
  ~CBtnPng() override;

  void LoadStdImages(UINT normal, UINT hover, UINT pressed);
  void LoadAltImages(UINT normal, UINT hover, UINT pressed);
  void LoadDisabledImages(UINT off, UINT on);
  void LoadImageSet(UINT offNormal, UINT offHover, UINT offPressed, UINT onNormal, UINT onHover, UINT onPressed);
  void SetOn(BOOL on);
  BOOL IsOn() const { return m_bOn; }
  void SetHover(BOOL hover);
  BOOL IsHover() const { return m_bHover; }
  void UpdateLinkedHover(BOOL hover);
  void LinkButtons(CBtnPng* first, CBtnPng* second);
  void SetUserData(int data) { m_nUserData = data; }
  int GetUserData() const { return m_nUserData; }
  void EnableHoverNotify(BOOL enable) { m_bHoverNotify = enable; }
  void SetRotateFlip(Gdiplus::RotateFlipType type) { m_rotateFlip = type; }
  void Redraw();
  BOOL ShowWindow(int nCmdShow) override;
  // Prepares the pictures still missing over the target (the button's paint context); no brush.
  HBRUSH CacheStateImages(CDC* target, UINT ctlColor);
  HBRUSH CtlColor(CDC* dc, UINT ctlColor) { return CacheStateImages(dc, ctlColor); }
  // A plainer preparation: only the six off and on pictures and the two disabled ones still missing,
  // each image drawn as loaded (no rotation or flip) over the background picture when one exists;
  // it never captures the background itself and leaves the language set alone.
  void PrepareStatePictures(CDC* target);
  void DrawButton();

  // What the last paint showed (-1 nothing), the kind and the links, so tests check states, not pixels.
  int ChoosePicture(BOOL disabled) const;
  int GetShownPicture() const { return m_nShownPicture; }
  bool HasPicture(int picture) const { return m_dcPicture[picture].GetSafeHdc() != nullptr; }
  int GetKind() const { return m_nKind; }
  CSize GetImageSize() const { return CSize(m_nImageWidth, m_nImageHeight); }
  CBtnPng* GetLinked(int i) const { return m_pLinked[i]; }

protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseHover(UINT flags, CPoint point);
  void OnMouseLeave();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  BOOL OnEraseBkgnd(CDC* dc);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

private:
  using ImagePtr = std::unique_ptr<CPngResource>;
  static ImagePtr LoadImage(UINT id);
  void TakeImageSize(const CPngResource* first);
  const CPngResource* ImageFor(int picture) const;
  void CaptureBackground();
  void RenderPicture(CDC* target, int picture, bool turned = true);

  ImagePtr m_pOffImage[3];
  ImagePtr m_pOnImage[3];
  ImagePtr m_pDisabledImage[2];
  ImagePtr m_pLangImage[6];
  BOOL m_bHover = FALSE;
  BOOL m_bPressed = FALSE;
  BOOL m_bOn = FALSE;
  int m_nKind = KIND_PUSH;
  LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
  HCURSOR m_hHandCursor = nullptr;
  BOOL m_bHandCursor = TRUE;
  CBitmap m_bmpPicture[PIC_COUNT];  // before the contexts, which keep them selected
  CDC m_dcPicture[PIC_COUNT];
  BOOL m_bLangLoaded = FALSE;
  CDC* m_pCurrentPicture = nullptr;
  int m_nImageHeight = 0;
  int m_nImageWidth = 0;
  Gdiplus::RotateFlipType m_rotateFlip = Gdiplus::RotateNoneFlipNone;
  BOOL m_bHoverNotify = FALSE;
  CPoint m_ptLastHover{-1, -1};
  int m_nUserData = -1;
  CBtnPng* m_pLinked[2] = {nullptr, nullptr};
  int m_nShownPicture = -1;
};
