// The view as the host of the pages and dialogs: the operations they call that the view does not
// already carry under the same name.
#include "app/NarvelView.h"

BOOL CNarvelView::IsConnected() const { return CLinkHost::IsConnected(); }
