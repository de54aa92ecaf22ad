// Pictures for review, written only when TAVRO_VIEW_GRABS names a folder: the dialogs no control of
// the running program opens (so the screen grabs cannot reach them), each in both languages, as
// <folder>/dialog-<name>-<en|zh>.png.
#include "app/AboutDlg.h"
#include "app/ConnectDlg.h"
#include "app/SaveData_Dlg.h"
#include "app/UnEncryption.h"
#include "app/WarnDlg.h"
#include "dialogs/Add_PW_Dlg.h"
#include "dialogs/CH_Link_Dlg.h"
#include "dialogs/ChangeGroupNum.h"
#include "model/GlobalData.h"
#include "platform/gui/GuiTestHarness.h"
#include "tests/dialogs/DialogTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace DialogTest;

namespace {

TEST(DialogGrabsTest, TheDialogsNoControlOpens) {
  const char* folder = std::getenv("TAVRO_VIEW_GRABS");
  if (!folder) GTEST_SKIP() << "TAVRO_VIEW_GRABS names no folder";
  EnsureSharedFonts();
  const std::pair<const char*, std::function<std::unique_ptr<CDialog>()>> dialogs[] = {
      {"password", [] { return std::make_unique<CUnEncryption>(); }},
      {"pair-link", [] { return std::make_unique<CCH_Link_Dlg>(); }},
      {"group-number", [] { return std::make_unique<CChangeGroupNum>(); }},
      {"add-password", [] { return std::make_unique<CAdd_PW_Dlg>(); }},
      {"warning", [] { return std::make_unique<CWarnDlg>(); }},
      {"save-data", [] { return std::make_unique<CSaveData_Dlg>(); }},
      {"about-app", [] { return std::make_unique<CAboutDlg>(); }},
      {"connect", [] { return std::make_unique<CConnectDlg>(); }},
  };
  for (int language : {0, 1}) {
    g_nLanguage = language;
    for (const auto& [name, make] : dialogs) {
      std::unique_ptr<CDialog> dialog = make();
      RunModal(*dialog, [&](CDialog& d) {
        GuiTest::RunPending();
        const std::string file = std::string(folder) + "/dialog-" + name + (language ? "-zh.png" : "-en.png");
        EXPECT_TRUE(GuiTest::GrabToPng(&d, file)) << file;
        d.EndDialog(IDCANCEL);
      });
    }
  }
  g_nLanguage = 0;
}

}  // namespace
