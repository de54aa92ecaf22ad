// CChildFrame: the child frame that holds the main view, 1284 x 732 without caption, border or system
// menu, shown maximised. User-interface thread only.
#pragma once

#include "platform/gui/AfxFrame.h"

inline constexpr int CHILD_FRAME_WIDTH = 1284;
inline constexpr int CHILD_FRAME_HEIGHT = 732;

class CChildFrame : public CMDIChildWnd {
public:
  BOOL PreCreateWindow(CFrameCreate& cs) override;
  int OnCreate(LPCREATESTRUCT cs);

protected:
  DECLARE_MESSAGE_MAP()
};
