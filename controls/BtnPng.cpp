#include "controls/BtnPng.h"

#include "model/GlobalData.h"

#include <cstring>

namespace {

constexpr UINT kHoverTimeMs = 1;
// The pictures prepared at the first paint, in order: the off, on and disabled pictures, then the
// Chinese set once it is loaded.
constexpr int kRenderOrder[] = {
    CBtnPng::PIC_OFF,          CBtnPng::PIC_OFF_HOVER,      CBtnPng::PIC_OFF_PRESSED,
    CBtnPng::PIC_ON,           CBtnPng::PIC_ON_HOVER,       CBtnPng::PIC_ON_PRESSED,
    CBtnPng::PIC_DISABLED_OFF, CBtnPng::PIC_DISABLED_ON,    CBtnPng::PIC_LANG_OFF,
    CBtnPng::PIC_LANG_OFF_HOVER, CBtnPng::PIC_LANG_OFF_PRESSED, CBtnPng::PIC_LANG_ON,
    CBtnPng::PIC_LANG_ON_HOVER, CBtnPng::PIC_LANG_ON_PRESSED,
};

constexpr size_t kStatePictures = 8;

bool IsLanguagePicture(int picture) {
  return picture >= CBtnPng::PIC_LANG_OFF && picture <= CBtnPng::PIC_LANG_ON_PRESSED;
}

}  // namespace

// A picture that cannot be loaded leaves the one held before: its owner may still be drawing it.
BOOL CPngResource::Load(UINT id, LPCSTR type, void* module) {
  if (module || !type || strcasecmp(type, "PNG") != 0) return FALSE;
  auto bitmap = Gdiplus::Bitmap::FromResource(id, PictureType::Png);
  if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return FALSE;
  m_pBitmap = std::move(bitmap);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CBtnPng, CButton)
  ON_WM_MOUSELEAVE()
  ON_WM_MOUSEHOVER()
  ON_WM_MOUSEMOVE()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_ERASEBKGND()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CBtnPng::CBtnPng() { m_hHandCursor = LoadHandCursor(); }

CBtnPng::~CBtnPng() {
  for (CDC& dc : m_dcPicture) dc.DeleteDC();
}

CBtnPng::ImagePtr CBtnPng::LoadImage(UINT id) {
  auto image = std::make_unique<CPngResource>();
  image->Load(id, "PNG");
  return image;
}

// The button takes the size of the first image; without that image the size stays unknown or as it was.
void CBtnPng::TakeImageSize(const CPngResource* first) {
  const Gdiplus::Bitmap* bitmap = first ? first->GetBitmap() : nullptr;
  if (!bitmap) return;
  m_nImageWidth = static_cast<int>(bitmap->GetWidth());
  m_nImageHeight = static_cast<int>(bitmap->GetHeight());
  if (m_hWnd) SetWindowPos(nullptr, 0, 0, m_nImageWidth, m_nImageHeight, SWP_NOMOVE);
}

void CBtnPng::LoadStdImages(UINT normal, UINT hover, UINT pressed) {
  const UINT ids[3] = {normal, hover, pressed};
  for (int i = 0; i < 3; ++i) m_pOffImage[i] = LoadImage(ids[i]);
  TakeImageSize(m_pOffImage[0].get());
}

void CBtnPng::LoadAltImages(UINT normal, UINT hover, UINT pressed) {
  const UINT ids[3] = {normal, hover, pressed};
  for (int i = 0; i < 3; ++i) m_pOnImage[i] = LoadImage(ids[i]);
}

void CBtnPng::LoadDisabledImages(UINT off, UINT on) {
  m_pDisabledImage[0] = LoadImage(off);
  m_pDisabledImage[1] = LoadImage(on);
  TakeImageSize(m_pDisabledImage[0].get());
}

void CBtnPng::LoadImageSet(UINT offNormal, UINT offHover, UINT offPressed, UINT onNormal, UINT onHover, UINT onPressed) {
  const UINT ids[6] = {offNormal, offHover, offPressed, onNormal, onHover, onPressed};
  for (int i = 0; i < 6; ++i) m_pLangImage[i] = LoadImage(ids[i]);
  m_bLangLoaded = TRUE;
}

void CBtnPng::SetOn(BOOL on) {
  if (m_bOn == on) return;
  m_bOn = on;
  UpdateLinkedHover(on);
  if (m_hWnd) Invalidate(FALSE);
}

void CBtnPng::SetHover(BOOL hover) {
  m_bHover = hover;
  if (m_hWnd) Invalidate(FALSE);
}

void CBtnPng::UpdateLinkedHover(BOOL hover) {
  if (m_bOn) return;
  for (CBtnPng* linked : m_pLinked)
    if (linked) linked->SetHover(hover);
}

void CBtnPng::LinkButtons(CBtnPng* first, CBtnPng* second) {
  m_pLinked[0] = first;
  m_pLinked[1] = second;
}

void CBtnPng::Redraw() {
  if (m_hWnd) Invalidate(TRUE);
}

BOOL CBtnPng::ShowWindow(int nCmdShow) {
  if (nCmdShow == SW_HIDE) m_pLinked[0] = m_pLinked[1] = nullptr;
  if (m_hWnd) Invalidate(FALSE);
  return CButton::ShowWindow(nCmdShow);
}

// Every kind becomes owner-drawn.
void CBtnPng::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  m_nKind = ButtonKindFromStyle(GetStyle());
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

// The window layer asks for no control colour before an owner-drawn paint, so the pictures still
// missing are prepared here, right before the first paint, as the colour request would. The check
// and radio kinds paint nothing.
void CBtnPng::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (m_nKind != KIND_PUSH) return;
  m_pDrawItem = dis;
  CacheStateImages(dis->pDC, CTLCOLOR_BTN);
  DrawButton();
  m_pDrawItem = nullptr;
}

const CPngResource* CBtnPng::ImageFor(int picture) const {
  if (picture >= PIC_OFF && picture <= PIC_OFF_PRESSED) return m_pOffImage[picture - PIC_OFF].get();
  if (picture >= PIC_ON && picture <= PIC_ON_PRESSED) return m_pOnImage[picture - PIC_ON].get();
  if (IsLanguagePicture(picture)) return m_pLangImage[picture - PIC_LANG_OFF].get();
  if (picture == PIC_DISABLED_OFF || picture == PIC_DISABLED_ON) return m_pDisabledImage[picture - PIC_DISABLED_OFF].get();
  return nullptr;
}

// A button whose size is not known yet prepares nothing, so its pictures come with the first paint
// after its first image arrived.
HBRUSH CBtnPng::CacheStateImages(CDC* target, UINT) {
  if (!target || m_nImageWidth <= 0 || m_nImageHeight <= 0) return nullptr;
  if (!HasPicture(PIC_BACKGROUND)) CaptureBackground();
  for (int picture : kRenderOrder) {
    if (IsLanguagePicture(picture) && !m_bLangLoaded) continue;
    if (!HasPicture(picture)) RenderPicture(target, picture);
  }
  return nullptr;
}

void CBtnPng::PrepareStatePictures(CDC* target) {
  if (!target || m_nImageWidth <= 0 || m_nImageHeight <= 0) return;
  for (size_t i = 0; i < kStatePictures; ++i)
    if (!HasPicture(kRenderOrder[i])) RenderPicture(target, kRenderOrder[i], false);
}

// The parent's pixels under the button, copied once: every state image is blended over them.
void CBtnPng::CaptureBackground() {
  CWnd* parent = GetParent();
  if (!parent) return;
  CClientDC parentDC(parent);
  CRect rc;
  GetWindowRect(&rc);
  parent->ScreenToClient(&rc);
  CDC& background = m_dcPicture[PIC_BACKGROUND];
  background.CreateCompatibleDC(&parentDC);
  m_bmpPicture[PIC_BACKGROUND].CreateCompatibleBitmap(&parentDC, m_nImageWidth, m_nImageHeight);
  background.SelectObject(&m_bmpPicture[PIC_BACKGROUND]);
  background.BitBlt(0, 0, m_nImageWidth, m_nImageHeight, &parentDC, rc.left, rc.top, SRCCOPY);
}

// A state with an image is blended over the background on the target and kept; a state without one
// keeps what the target shows, in practice the picture prepared before it.
void CBtnPng::RenderPicture(CDC* target, int picture, bool turned) {
  const CPngResource* image = ImageFor(picture);
  if (image && image->GetBitmap()) {
    CRect client;
    GetClientRect(&client);
    if (HasPicture(PIC_BACKGROUND))
      target->BitBlt(0, 0, client.Width(), client.Height(), &m_dcPicture[PIC_BACKGROUND], 0, 0, SRCCOPY);
    Gdiplus::Bitmap drawn = *image->GetBitmap();
    if (turned) drawn.RotateFlip(m_rotateFlip);
    Gdiplus::Graphics graphics(target);
    graphics.DrawImage(&drawn, 0.0f, 0.0f, static_cast<Gdiplus::REAL>(m_nImageWidth),
                       static_cast<Gdiplus::REAL>(m_nImageHeight));
  }
  CDC& dc = m_dcPicture[picture];
  dc.CreateCompatibleDC(target);
  dc.SetBkMode(TRANSPARENT);
  m_bmpPicture[picture].CreateCompatibleBitmap(target, m_nImageWidth, m_nImageHeight);
  dc.SelectObject(&m_bmpPicture[picture]);
  dc.BitBlt(0, 0, m_nImageWidth, m_nImageHeight, target, 0, 0, SRCCOPY);
}

// The pressed look shows only while the hover look is on; the Chinese set replaces the enabled looks.
int CBtnPng::ChoosePicture(BOOL disabled) const {
  if (disabled) return m_bOn ? PIC_DISABLED_ON : PIC_DISABLED_OFF;
  const int look = !m_bHover ? 0 : (m_bPressed ? 2 : 1);
  const int picture = (m_bOn ? PIC_ON : PIC_OFF) + look;
  return m_bLangLoaded && g_nLanguage ? picture - PIC_OFF + PIC_LANG_OFF : picture;
}

void CBtnPng::DrawButton() {
  if (!m_pDrawItem) return;
  const int picture = ChoosePicture((m_pDrawItem->itemState & ODS_DISABLED) != 0);
  m_pCurrentPicture = &m_dcPicture[picture];
  m_nShownPicture = -1;
  if (!HasPicture(picture)) return;
  CRect client;
  GetClientRect(&client);
  m_pDrawItem->pDC->BitBlt(0, 0, client.Width(), client.Height(), m_pCurrentPicture, 0, 0, SRCCOPY);
  m_nShownPicture = picture;
}

void CBtnPng::OnMouseMove(UINT flags, CPoint point) {
  TrackMouse(this, TME_HOVER | TME_LEAVE, kHoverTimeMs);
  SendHoverNotice(this, m_bHoverNotify, m_ptLastHover, flags, point);
  Default();
}

void CBtnPng::OnMouseHover(UINT, CPoint) {
  if (!m_bHover) {
    Invalidate(TRUE);
    UpdateLinkedHover(TRUE);
  }
  m_bHover = TRUE;
}

void CBtnPng::OnMouseLeave() {
  m_bHover = FALSE;
  Invalidate(TRUE);
  UpdateLinkedHover(FALSE);
}

void CBtnPng::OnLButtonDown(UINT, CPoint) {
  m_bPressed = TRUE;
  Invalidate(TRUE);
  Default();
}

void CBtnPng::OnLButtonUp(UINT, CPoint) {
  m_bPressed = FALSE;
  Default();
}

BOOL CBtnPng::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL CBtnPng::OnSetCursor(CWnd*, UINT, UINT) {
  ShowControlCursor(m_hHandCursor, m_bHandCursor);
  return TRUE;
}
