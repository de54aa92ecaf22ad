#include "dialogs/DialogHost.h"

#include "model/GlobalData.h"

namespace {

IDialogHost* s_pMainHost = nullptr;

// At start no main window hosts the dialogs.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] { s_pMainHost = nullptr; });

}  // namespace

IDialogHost* GetMainDialogHost() { return s_pMainHost; }

void SetMainDialogHost(IDialogHost* host) { s_pMainHost = host; }
