// The dialogs with the program's plain controls that no control of the running program opens, made
// fresh for a test that looks at them.
#pragma once

#include "app/SaveData_Dlg.h"
#include "app/UnEncryption.h"
#include "app/WarnDlg.h"
#include "dialogs/CH_Link_Dlg.h"
#include "dialogs/ChangeGroupNum.h"

#include <functional>
#include <memory>
#include <vector>

struct NamedDialog {
  const char* name;
  std::function<std::unique_ptr<CDialog>()> make;
};

inline std::vector<NamedDialog> UnopenedDialogs() {
  return {
      {"password", [] { return std::make_unique<CUnEncryption>(); }},
      {"pair-link", [] { return std::make_unique<CCH_Link_Dlg>(); }},
      {"group-number", [] { return std::make_unique<CChangeGroupNum>(); }},
      {"save-data", [] { return std::make_unique<CSaveData_Dlg>(); }},
      {"warning", [] { return std::make_unique<CWarnDlg>(); }},
  };
}
