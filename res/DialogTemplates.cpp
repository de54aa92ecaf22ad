/*
 * Holds the core dialog templates (message box, about, version, warning and save-on-exit prompt).
 * On first use it appends every area's templates after them into one static list. Lookup is a
 * linear scan that returns the first template with the id, so when ids repeat, the core template
 * or the earlier area's wins.
 */
#include "res/DialogTemplates.h"

#include "platform/gui/AfxConst.h"
#include "res/Resource.h"
#include "res/ResourceAreas.h"

namespace {

std::vector<DialogTemplate> CoreTemplates() {
  return {
      // The program's message box; its caption is always replaced when it is shown.
      {IDD_MESSAGEBOX, "AfxMessageBox", "Arial", 9, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 183, 78,
       {
           {IDC_MSGBOX_TEXT, "Static", "", SS_CENTER, -1, 25, 184, 27},
           {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 37, 56, 50, 14},
           {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 101, 56, 50, 14},
       }},
      {IDD_ABOUTBOX, "About Narvel", "MS Sans Serif", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 235, 56,
       {
           {IDC_ABOUT_VERSION, "Static", "", 0, 40, 10, 130, 8},
           {-1, "Static", "Tavro tuning software", 0, 40, 25, 119, 8},
           {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 178, 0, 50, 14},
       }},
      {IDD_VERSION, "About", "Arial", 9, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 219, 84,
       {
           {IDC_VERSION_PICTURE, "Static", "", SS_BITMAP, 1, 12, 73, 61},
           {IDC_VERSION_WEB_LINK, "Static", "http://www.tavro-audio.example", 0, 85, 50, 119, 8, true},
           {IDC_VERSION_NOTICE, "Static", "Tavro car audio tuning", 0, 84, 39, 121, 8},
           {IDC_VERSION_HELP, "Button", "Help", BS_PUSHBUTTON | WS_TABSTOP, 147, 65, 50, 14, true},
           {IDC_VERSION_SOFTWARE, "Static", "", 0, 84, 29, 121, 8},
           {IDC_VERSION_DEVICE, "Static", "", 0, 84, 19, 122, 8},
           {IDC_VERSION_EMPTY, "Static", "", 0, 83, 5, 123, 8},
           {IDC_VERSION_QUIT, "Button", "Quit", BS_DEFPUSHBUTTON | WS_TABSTOP, 163, 65, 50, 14},
       }},
      {IDD_WARN, "Narvel Software", "Arial", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 163, 63,
       {
           {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 57, 41, 50, 14},
           {IDC_WARN_TEXT, "Static", "", SS_CENTER, 4, 1, 156, 37},
       }},
      {IDD_SAVE_DATA, "Narvel-Exiting Application", "Arial", 9, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0,
       183, 78,
       {
           {IDOK, "Button", "YES", BS_DEFPUSHBUTTON | WS_TABSTOP, 9, 56, 50, 14},
           {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 125, 56, 50, 14},
           {IDC_SAVE_DATA_NO, "Button", "NO", BS_PUSHBUTTON | WS_TABSTOP, 67, 56, 50, 14},
           {IDC_SAVE_DATA_QUESTION, "Static", "", SS_CENTER, 1, 30, 180, 16},
       }},
  };
}

// Core templates come first, then each area's templates in the order AllAreaResources returns
// them; this order decides which duplicate FindDialogTemplate sees.
std::vector<DialogTemplate> BuildTemplates() {
  std::vector<DialogTemplate> all = CoreTemplates();
  for (const AreaResources& area : AllAreaResources())
    all.insert(all.end(), area.templates.begin(), area.templates.end());
  return all;
}

}  // namespace

const std::vector<DialogTemplate>& AllDialogTemplates() {
  // A function-local static is built once, on the first call, and the language makes that
  // initialisation thread-safe. Because the vector is never changed afterwards, returned pointers
  // and references stay valid for the program's lifetime.
  static const std::vector<DialogTemplate> templates = BuildTemplates();
  return templates;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
  // A linear scan that stops at the first matching id and yields null when nothing matches.
  for (const DialogTemplate& t : AllDialogTemplates())
    if (t.id == id) return &t;
  return nullptr;
}
