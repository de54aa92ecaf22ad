#include "dialogs/DialogHost.h"

namespace {

IDialogHost* s_pMainHost = nullptr;

}  // namespace

IDialogHost* GetMainDialogHost() { return s_pMainHost; }

void SetMainDialogHost(IDialogHost* host) { s_pMainHost = host; }
