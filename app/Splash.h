// CSplashWnd: a picture from a bitmap file shown in a popup until a timer, a key or a click hides it.
// Start-up only enables it; nothing shows it. User-interface thread only.
#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/Wnd.h"

inline constexpr UINT_PTR IDT_SPLASH = 1;

class CSplashWnd : public CWnd {
public:
  static void Enable(BOOL enable) { m_bEnabled = enable; }
  static BOOL IsEnabled() { return m_bEnabled; }
  static BOOL Show(UINT timeoutMs, LPCSTR file, CWnd* parent);
  static void ChangePicture(LPCSTR file);
  // Hides the splash on a key or button press and consumes the message.
  static BOOL FilterMessage(const MSG* msg);
  static void Hide();
  static CSplashWnd* Current() { return m_pSplash; }

  void OnPaint();
  void OnTimer(UINT_PTR id);

protected:
  // Deleted from the event loop: the window may go from inside one of its own handlers.
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

private:
  CSplashWnd() = default;
  ~CSplashWnd() override;
  static BOOL LoadPicture(CBitmap& picture, LPCSTR file);

  CBitmap m_bitmap;
  static BOOL m_bEnabled;
  static CSplashWnd* m_pSplash;
};
