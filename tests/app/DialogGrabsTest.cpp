// Pictures for review, written only when TAVRO_VIEW_GRABS names a folder: the dialogs no control of
// the running program opens (so the screen grabs cannot reach them), each in both languages, as
// <folder>/dialog-<name>-<en|zh>.png.
#include "LevelDelayForLook.h"
#include "UnopenedDialogs.h"
#include "app/AboutDlg.h"
#include "app/CaptionView.h"
#include "app/ConnectDlg.h"
#include "app/ProgramDlg.h"
#include "dialogs/AddSet_Dlg.h"
#include "dialogs/Add_PW_Dlg.h"
#include "dialogs/Adv_Seting.h"
#include "grid/DataViewDlg.h"
#include "model/KTV_Data.h"
#include "dialogs/CurSYSDlg.h"
#include "dialogs/JoDeSet_Dlg.h"
#include "pages/PhaseSettingDlg.h"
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

// Each dialog in the list is built anew for each language, opened modally, grabbed from inside the
// callback and ended with IDCANCEL, so no dialog waits for input.
TEST(DialogGrabsTest, TheDialogsNoControlOpens) {
  const char* folder = std::getenv("TAVRO_VIEW_GRABS");
  // Without the variable the test is skipped rather than failed, so an ordinary run writes no
  // files.
  if (!folder) GTEST_SKIP() << "TAVRO_VIEW_GRABS names no folder";
  EnsureSharedFonts();
  std::vector<NamedDialog> dialogs = UnopenedDialogs();
  dialogs.push_back({"add-password", [] { return std::make_unique<CAdd_PW_Dlg>(); }});
  dialogs.push_back({"about-app", [] { return std::make_unique<CAboutDlg>(); }});
  dialogs.push_back({"connect", [] { return std::make_unique<CConnectDlg>(); }});
  dialogs.push_back({"link-group", [] { return std::make_unique<CJoDeSet_Dlg>(); }});
  dialogs.push_back({"phase", [] { return std::make_unique<CPhaseSettingDlg>(); }});
  dialogs.push_back({"limiter", [] { return std::make_unique<CCurSYSDlg>(); }});
  dialogs.push_back({"machine-preset", [] { return std::make_unique<CProgramDlg>(); }});
  dialogs.push_back({"level-delay", [] { return std::make_unique<CLevelDelayForLook>(); }});
  dialogs.push_back({"preset-panel", [] { return std::make_unique<CAddSet_Dlg>(); }});
  dialogs.push_back({"network-device", [] { return std::make_unique<CAdv_Seting>(); }});
  // g_nLanguage is global and is read when a dialog is built, so it is set before any factory
  // runs; 0 gives the -en name and 1 the -zh name.
  for (int language : {0, 1}) {
    g_nLanguage = language;
    for (const auto& [name, make] : dialogs) {
      std::unique_ptr<CDialog> dialog = make();
      RunModal(*dialog, [&](CDialog& d) {
        // Pending events run first so that queued work on the dialog is done before its picture is
        // taken.
        GuiTest::RunPending();
        // For example, "connect" in language 1 gives <folder>/dialog-connect-zh.png.
        const std::string file = std::string(folder) + "/dialog-" + name + (language ? "-zh.png" : "-en.png");
        // EXPECT rather than ASSERT, so one failed grab still lets the remaining dialogs be
        // written; the message names the file.
        EXPECT_TRUE(GuiTest::GrabToPng(&d, file)) << file;
        d.EndDialog(IDCANCEL);
      });
    }
  }
  // Language goes back to 0 so the tests after this one start in English.
  g_nLanguage = 0;
}

// The parameter report filled from a fresh parameter set, in both languages.
TEST(DialogGrabsTest, TheFilledParameterReport) {
  const char* folder = std::getenv("TAVRO_VIEW_GRABS");
  if (!folder) GTEST_SKIP() << "TAVRO_VIEW_GRABS names no folder";
  EnsureSharedFonts();
  // One fresh parameter set serves both passes; only the report dialog is built again for each
  // language.
  CKTV_Data data;
  for (int language : {0, 1}) {
    g_nLanguage = language;
    CDataViewDlg report;
    // The report reads through this pointer, and the data outlives the report.
    report.m_pData = &data;
    RunModal(report, [&](CDialog& d) {
      GuiTest::RunPending();
      const std::string file = std::string(folder) + "/dialog-report" + (language ? "-zh.png" : "-en.png");
      EXPECT_TRUE(GuiTest::GrabToPng(&d, file)) << file;
      d.EndDialog(IDCANCEL);
    });
  }
  g_nLanguage = 0;
}

// The start page, which only the start-page command opens and nothing sends it, in its own frame size.
TEST(DialogGrabsTest, TheStartPage) {
  const char* folder = std::getenv("TAVRO_VIEW_GRABS");
  if (!folder) GTEST_SKIP() << "TAVRO_VIEW_GRABS names no folder";
  CWnd host;
  // Host and page share the 706×415 rectangle, so the page fills the host and the grab has the
  // page's own frame size.
  ASSERT_TRUE(host.CreateEx(0, "AfxWnd", "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 706, 415), nullptr, 0));
  CCaptionView page;
  ASSERT_TRUE(page.Create("AfxFrameOrView", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 706, 415), &host, 1));
  // OnInitialUpdate is called directly so the page sets itself up before the grab.
  page.OnInitialUpdate();
  GuiTest::RunPending();
  EXPECT_TRUE(GuiTest::GrabToPng(&page, std::string(folder) + "/dialog-start-page.png"));
  // The child page is destroyed before the host window that holds it.
  page.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
