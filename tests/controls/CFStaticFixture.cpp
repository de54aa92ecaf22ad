/*
 * Routes the graph's change and focus-loss messages to the host's recording handlers.
 */
#include "CFStaticFixture.h"

BEGIN_MESSAGE_MAP(CGraphHost, CWnd)
  ON_MESSAGE(WM_GRAPH_CHANGED, &CGraphHost::OnGraphChanged)
  ON_MESSAGE(WM_GRAPH_KILLFOCUS, &CGraphHost::OnGraphKillFocus)
END_MESSAGE_MAP()
