/*
 * Runs the small shell dialogs modally under the GUI test harness and checks their texts, control
 * visibility and result codes in English (language 0) and Chinese (language 1), as well as the
 * splash window's show and hide rules. RunModal installs a modal hook so a lambda sees each dialog
 * once it is on screen; that lambda must end the dialog, by a click or EndDialog, or DoModal does
 * not return. The fixture's TearDown puts g_nLanguage and the device version buffer back to zero,
 * since the version dialog reads both.
 */
#include "app/AboutDlg.h"
#include "app/SaveData_Dlg.h"
#include "app/Splash.h"
#include "app/VersionDlg.h"
#include "app/WarnDlg.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/Resource.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Id 0 reads the dialog's own caption instead of a child's text; a nonzero id must name an
// existing child control.
std::string Text(CWnd& dlg, int id) {
  CString text;
  if (id) dlg.GetDlgItem(id)->GetWindowText(text);
  else dlg.GetWindowText(text);
  return text.GetString();
}

// Tests the WS_VISIBLE style bit, so a control the dialog hides in its setup reads false.
bool Shown(CWnd& dlg, int id) { return (dlg.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

// Runs the dialog modally; inspect sees it on screen and must close it.
INT_PTR RunModal(CDialog& dlg, const std::function<void(CDialog&)>& inspect) {
  AfxSetModalHook([&](CDialog& shown) { inspect(shown); });
  const INT_PTR result = dlg.DoModal();
  // Clearing the hook after DoModal keeps later modal dialogs from reaching a lambda whose
  // captures are gone.
  AfxSetModalHook(nullptr);
  return result;
}

class ShellDialogsTest : public ::testing::Test {
protected:
  void TearDown() override {
    g_nLanguage = 0;
    std::memset(g_szDeviceVersion, 0, sizeof g_szDeviceVersion);
  }
};

}  // namespace

TEST_F(ShellDialogsTest, VersionDialogShowsBothVersionsInEachLanguage) {
  const struct {
    int language;
    const char* caption;
    const char* help;
    const char* quit;
    const char* device;
    const char* software;
    const char* notice;
  } cases[] = {
      {1, "关于", "帮助", "退出", "设备版本 MDZQ-FV1.00", "软件版本 PDZQ-FV1.00", "Tavro 汽车音响调音软件"},
      {0, "About", "Help", "Quit", "Device version MDZQ-FV1.00", "Software version PDZQ-FV1.00", "Tavro car audio tuning"},
  };
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    std::strcpy(g_szDeviceVersion, "MDZQ-FV1.00");
    // Set before the dialog is built so the last expectation shows that opening the dialog clears
    // it.
    g_nFlag[FLAG_UPDATE_MODE] = 1;
    CVersionDlg dlg;
    const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
      EXPECT_EQ(Text(d, 0), c.caption);
      EXPECT_EQ(Text(d, IDC_VERSION_HELP), c.help);
      // Help and web-link controls stay hidden; only Quit is shown, and its click ends the dialog
      // with IDOK.
      EXPECT_FALSE(Shown(d, IDC_VERSION_HELP));
      EXPECT_FALSE(Shown(d, IDC_VERSION_WEB_LINK));
      EXPECT_EQ(Text(d, IDC_VERSION_QUIT), c.quit);
      EXPECT_TRUE(Shown(d, IDC_VERSION_QUIT));
      EXPECT_EQ(Text(d, IDC_VERSION_DEVICE), c.device);
      EXPECT_EQ(Text(d, IDC_VERSION_SOFTWARE), c.software);
      EXPECT_EQ(Text(d, IDC_VERSION_NOTICE), c.notice);
      EXPECT_EQ(Text(d, IDC_VERSION_EMPTY), "");
      GuiTest::Click(&d, IDC_VERSION_QUIT);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0) << "opening the dialog leaves update mode";
  }
}

TEST_F(ShellDialogsTest, VersionDialogBeforeAnyDeviceShowsTheBareLabel) {
  CVersionDlg dlg;
  RunModal(dlg, [](CDialog& d) {
    // With the version buffer zeroed by TearDown, the label ends in its separating space with
    // nothing after it.
    EXPECT_EQ(Text(d, IDC_VERSION_DEVICE), "Device version ");
    d.EndDialog(IDOK);
  });
}

TEST_F(ShellDialogsTest, AboutCaptionIsHelpInChinese) {
  for (int language : {1, 0}) {
    g_nLanguage = language;
    CAboutDlg dlg;
    RunModal(dlg, [&](CDialog& d) {
      EXPECT_EQ(Text(d, 0), language ? "帮助" : "About");
      // The version text is the same in both languages.
      EXPECT_EQ(Text(d, IDC_ABOUT_VERSION), "KX-304 Version 1.0");
      d.EndDialog(IDOK);
    });
  }
}

TEST_F(ShellDialogsTest, WarningShowsItsTextAndAQuitButton) {
  g_nLanguage = 1;
  CWarnDlg dlg;
  dlg.m_strText = "注意";
  const INT_PTR result = RunModal(dlg, [](CDialog& d) {
    EXPECT_EQ(Text(d, IDC_WARN_TEXT), "注意");
    EXPECT_EQ(Text(d, IDOK), "退出");
    GuiTest::Click(&d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
}

TEST_F(ShellDialogsTest, ExitPromptStoresYesNoOrCancel) {
  const struct {
    int button;
    int stored;
    INT_PTR ended;
  } cases[] = {{IDOK, IDYES, IDOK}, {IDC_SAVE_DATA_NO, IDNO, IDCANCEL}, {IDCANCEL, IDCANCEL, IDCANCEL}};
  for (const auto& c : cases) {
    CSaveData_Dlg dlg;
    const INT_PTR ended = RunModal(dlg, [&](CDialog& d) {
      EXPECT_EQ(Text(d, 0), "Prompting");
      EXPECT_EQ(Text(d, IDC_SAVE_DATA_QUESTION), "Whether to save the current Presets file?");
      GuiTest::Click(&d, c.button);
    });
    EXPECT_EQ(dlg.m_nResult, c.stored) << c.button;
    EXPECT_EQ(ended, c.ended) << c.button;
  }
}

TEST_F(ShellDialogsTest, SplashShowsOnceOnlyWhenEnabledAndAKeyHidesIt) {
  QTemporaryDir dir;
  const std::string file = dir.path().toStdString() + "/splash.bmp";
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  ASSERT_TRUE(image.save(QString::fromStdString(file)));

  CSplashWnd::Enable(FALSE);
  // Disabled, Show refuses even a readable image; enabled, a missing file is refused and leaves no
  // current splash.
  EXPECT_FALSE(CSplashWnd::Show(1000, file.c_str(), nullptr));
  CSplashWnd::Enable(TRUE);
  EXPECT_FALSE(CSplashWnd::Show(1000, (file + ".missing").c_str(), nullptr));
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  ASSERT_TRUE(CSplashWnd::Show(1000, file.c_str(), nullptr));
  CSplashWnd* shown = CSplashWnd::Current();
  ASSERT_NE(shown, nullptr);
  CRect rc;
  shown->GetClientRect(&rc);
  // The client area takes the 40 by 30 size of the bitmap.
  EXPECT_EQ(rc, CRect(0, 0, 40, 30));
  // While one splash is current a second Show fails and the first stays current.
  EXPECT_FALSE(CSplashWnd::Show(1000, file.c_str(), nullptr));
  EXPECT_EQ(CSplashWnd::Current(), shown);

  MSG move{};
  move.message = WM_MOUSEMOVE;
  // Mouse movement is not taken; a key press is taken and hides the splash, and a second key finds
  // nothing to hide, so it is not taken.
  EXPECT_FALSE(CSplashWnd::FilterMessage(&move));
  MSG key{};
  key.message = WM_KEYDOWN;
  EXPECT_TRUE(CSplashWnd::FilterMessage(&key));
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  EXPECT_FALSE(CSplashWnd::FilterMessage(&key));

  ASSERT_TRUE(CSplashWnd::Show(500, file.c_str(), nullptr));
  // Advancing the harness clock by the 500 ms given to Show fires the splash's timer, which hides
  // it.
  GuiTest::AdvanceTimers(500);
  EXPECT_EQ(CSplashWnd::Current(), nullptr) << "the timer hides it";
  // The enable flag outlives the test, so it is turned off again and queued work is run before the
  // next test.
  CSplashWnd::Enable(FALSE);
  GuiTest::RunPending();
}
