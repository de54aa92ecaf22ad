/*
 * Keeps at most one splash window, reachable through m_pSplash. Show loads the picture through
 * QImage, creates a popup of the picture's size, centres it and starts a timer. The timer,
 * FilterMessage or Hide destroys the window, and PostNcDestroy clears m_pSplash and queues the
 * object's deletion on the event loop.
 */
#include "app/Splash.h"

#include "platform/gui/AfxConst.h"
#include "platform/gui/AfxFrame.h"
#include "res/SharedDrawing.h"

#include <QCoreApplication>
#include <QImage>
#include <cassert>

namespace {

// Key and button presses that hide the splash, beside WM_KEYDOWN and the client button presses.
constexpr UINT kSysKeyDown = 0x0104;
constexpr UINT kMButtonDown = 0x0207;
constexpr UINT kNcLButtonDown = 0x00A1;
constexpr UINT kNcRButtonDown = 0x00A4;
constexpr UINT kNcMButtonDown = 0x00A7;

}  // namespace

BOOL CSplashWnd::m_bEnabled = FALSE;
CSplashWnd* CSplashWnd::m_pSplash = nullptr;

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd::~CSplashWnd() {
  // The current splash may be deleted directly only while it has no window.
  assert(m_pSplash != this || !m_hWnd);
  if (m_pSplash == this) m_pSplash = nullptr;
}

void CSplashWnd::PostNcDestroy() {
  if (m_pSplash == this) m_pSplash = nullptr;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { delete this; }, Qt::QueuedConnection);
}

BOOL CSplashWnd::LoadPicture(CBitmap& picture, LPCSTR file) {
  const QImage image(QString::fromUtf8(file));
  if (image.isNull()) return FALSE;
  picture.DeleteObject();
  return picture.CreateFromImage(image);
}

BOOL CSplashWnd::Show(UINT timeoutMs, LPCSTR file, CWnd* parent) {
  assert(timeoutMs != 0);
  // Refused while disabled, while a splash is already up, or without a file name.
  if (!m_bEnabled || m_pSplash || !file || !*file) return FALSE;
  auto* splash = new CSplashWnd;
  // Set before creation so that, should the window be destroyed during CreateEx, PostNcDestroy
  // clears it and takes over the deletion.
  m_pSplash = splash;
  if (!LoadPicture(splash->m_bitmap, file)) {
    delete splash;
    return FALSE;
  }
  BITMAP bm;
  splash->m_bitmap.GetBitmap(&bm);
  if (!splash->CreateEx(0, "AfxSplash", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, bm.bmWidth, bm.bmHeight), parent, 0)) {
    if (m_pSplash == splash) delete splash;  // a window destroyed during creation deletes itself
    return FALSE;
  }
  splash->CenterWindow();
  splash->UpdateWindow();
  splash->SetTimer(IDT_SPLASH, timeoutMs);
  return TRUE;
}

void CSplashWnd::ChangePicture(LPCSTR file) {
  if (m_pSplash && LoadPicture(m_pSplash->m_bitmap, file)) m_pSplash->Invalidate();
}

BOOL CSplashWnd::FilterMessage(const MSG* msg) {
  if (!m_pSplash) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN: case kSysKeyDown: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case kMButtonDown:
    case kNcLButtonDown: case kNcRButtonDown: case kNcMButtonDown:
      Hide();
      return TRUE;
    default:
      return FALSE;
  }
}

void CSplashWnd::Hide() {
  if (m_pSplash) m_pSplash->DestroyWindow();
  // Repaints the main window at once, so the area the splash covered is drawn without waiting.
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
}

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  DrawBitmapAtOrigin(dc, m_bitmap);
}

void CSplashWnd::OnTimer(UINT_PTR) { Hide(); }
