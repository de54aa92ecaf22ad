#include "res/DialogTemplates.h"

#include "platform/gui/AfxConst.h"
#include "res/Resource.h"

namespace {

std::vector<DialogTemplate> BuildTemplates() {
  return {
      // The program's message box; its caption is always replaced when it is shown.
      {IDD_MESSAGEBOX, "AfxMessageBox", "Arial", 9, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 183, 78,
       {
           {IDC_MSGBOX_TEXT, "Static", "", SS_CENTER, -1, 25, 184, 27},
           {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 37, 56, 50, 14},
           {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 101, 56, 50, 14},
       }},
  };
}

}  // namespace

const std::vector<DialogTemplate>& AllDialogTemplates() {
  static const std::vector<DialogTemplate> templates = BuildTemplates();
  return templates;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
  for (const DialogTemplate& t : AllDialogTemplates())
    if (t.id == id) return &t;
  return nullptr;
}
