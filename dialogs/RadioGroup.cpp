/*
 * Finds a radio group's ids by walking the dialog's template, so DDX_RadioGroup can move the
 * checked radio's index between buttons and an int.
 */
#include "dialogs/RadioGroup.h"

#include "platform/gui/Resources.h"

namespace {

bool IsRadio(const DialogControl& c) {
  const DWORD kind = c.style & BS_TYPEMASK;
  return kind == BS_AUTORADIOBUTTON || kind == BS_RADIOBUTTON;
}

}  // namespace

std::vector<int> RadioGroupOf(const CDialog& dialog, int firstId) {
  std::vector<int> group;
  const DialogTemplate* t = AfxFindDialogTemplate(dialog.GetTemplateId());
  if (!t) return group;
  for (const DialogControl& c : t->controls) {
    if (group.empty()) {
      if (c.id == firstId) group.push_back(c.id);
      continue;
    }
    // The group stops at the next control with WS_GROUP or that is no radio; the starting control
    // itself joins whatever its style.
    if ((c.style & WS_GROUP) || !IsRadio(c)) break;
    group.push_back(c.id);
  }
  return group;
}

void DDX_RadioGroup(CDataExchange* dx, int firstId, int& value) {
  auto* dialog = dynamic_cast<CDialog*>(dx->m_pDlgWnd);
  if (!dialog) return;
  const std::vector<int> group = RadioGroupOf(*dialog, firstId);
  if (dx->m_bSaveAndValidate) {
    value = -1;
    for (size_t i = 0; i < group.size(); ++i)
      if (dialog->IsDlgButtonChecked(group[i]) == BST_CHECKED) value = static_cast<int>(i);
    return;
  }
  // A value outside the group, such as -1, leaves every radio unchecked.
  for (size_t i = 0; i < group.size(); ++i)
    dialog->CheckDlgButton(group[i], static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}
