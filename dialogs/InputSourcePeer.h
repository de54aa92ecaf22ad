// The input page and the level and delay page as each other's peers: both show the input sources
// and tell the other when they change them. The input page lives in a layer above the dialogs, so
// the level and delay page sees it only through this interface. User-interface thread only.
#pragma once

#include "model/AppMessages.h"
#include "platform/core/WinTypes.h"

class CWnd;

// What the level and delay page asks of the input page.
class IInputSourcePage {
public:
  virtual ~IInputSourcePage() = default;
  // The page's window, to which WM_INPUT_SOURCE_REFRESH is posted.
  virtual CWnd* GetSourcePageWnd() = 0;
  // Rechecks the fallback source for a new source and layout variant.
  virtual void CheckAltSource(int source, int layout) = 0;
};

// The input page while it has a window, else null.
extern IInputSourcePage* g_pInputSourcePage;
// The level and delay page while it has a window, else null; told of source changes.
extern CWnd* g_pLevelDelayDlg;
