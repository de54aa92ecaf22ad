// CMainFrame: the program's one main window, 1284 x 733, without menu bar, caption or sizing border,
// centred at start and clipped by a window region. User-interface thread only.
#pragma once

#include "platform/gui/AfxFrame.h"

inline constexpr int MAIN_FRAME_WIDTH = 1284;
inline constexpr int MAIN_FRAME_HEIGHT = 733;
inline constexpr UINT ID_WORK_MODE_1 = 8000;
inline constexpr UINT ID_WORK_MODE_2 = 8001;
inline constexpr UINT ID_START_PAGE = 32774;
inline constexpr UINT IDR_START_PAGE_FRAME = 233;

class CMainFrame : public CMDIFrameWnd {
public:
  BOOL PreCreateWindow(CFrameCreate& cs) override;

  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
  void OnWorkMode1();
  void OnWorkMode2();
  void OnStartPage();
  // A close while the view's transfer runs is remembered and done when it ends.
  void OnClose();

protected:
  DECLARE_MESSAGE_MAP()

private:
  void SetClippingRegion();
  void ReopenMainDocument();
};
