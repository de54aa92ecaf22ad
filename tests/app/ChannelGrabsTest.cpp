// Pictures for review, written only when TAVRO_VIEW_GRABS names a folder: the lock page over the main
// view and the password dialog in both languages and modes, and the view with the L/R link on.
#include "ChannelViewFixture.h"
#include "app/UnEncryption.h"
#include "dialogs/All_Link_Dlg.h"

#include <cstdlib>
#include <cstring>

namespace {

class ChannelGrabsTest : public ChannelViewTest {
protected:
  // The base setup runs before the check, so the whole fixture exists even when the test is then
  // skipped, and ordinary runs write no files.
  void SetUp() override {
    ChannelViewTest::SetUp();
    const char* folder = std::getenv("TAVRO_VIEW_GRABS");
    if (!folder) GTEST_SKIP() << "TAVRO_VIEW_GRABS names no folder";
    m_folder = folder;
  }
  void Grab(CWnd* wnd, const std::string& name) {
    // Pending events run first so the grab shows the window after its last repaint.
    GuiTest::RunPending();
    EXPECT_TRUE(GuiTest::GrabToPng(wnd, m_folder + "/" + name));
  }
  // Sets the global language, relabels the view, and repaints it before any grab.
  void Language(int language) {
    g_nLanguage = language;
    view->ApplyLanguage();
    view->RedrawWindow();
    GuiTest::RunPending();
  }
  std::string m_folder;
};

TEST_F(ChannelGrabsTest, TheLockPageOverTheViewAndThePasswordDialog) {
  // Each language runs a full cycle: set the password (which locks), grab the lock page, then
  // unlock with the same password. The final assert makes sure the next language starts unlocked.
  for (int language : {0, 1}) {
    Language(language);
    const char* lang = language ? "zh" : "en";
    // The hook is installed before OnLockButton because that call opens the dialog modally, and
    // only the hook can fill it in and close it.
    OnNextDialog<CUnEncryption>([&](CUnEncryption& d) {
      d.m_editPassword.SetWindowText("a1b2c3");
      Grab(&d, std::string("password-set-") + lang + ".png");
      GuiTest::Click(&d, IDOK);
    });
    view->OnLockButton();
    view->m_lockPage.Invalidate();
    Grab(view.get(), std::string("lock-page-") + lang + ".png");
    OnNextDialog<CUnEncryption>([&](CUnEncryption& d) {
      Grab(&d, std::string("password-unlock-") + lang + ".png");
      d.m_editPassword.SetWindowText("a1b2c3");
      GuiTest::Click(&d, IDOK);
    });
    view->OnLockButton();
    ASSERT_EQ(g_nFlag[FLAG_DATA_LOCKED], 0);
  }
}

TEST_F(ChannelGrabsTest, TheViewWithTheLeftRightLinkOn) {
  Language(0);
  // Every output role is cleared, then outputs 0 to 3 get the front tweeters and woofers. Each
  // strip's role label is refreshed before the link is switched on.
  std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
  g_SpkRole.byOutRole[0] = SPK_FL_TWEETER;
  g_SpkRole.byOutRole[1] = SPK_FR_TWEETER;
  g_SpkRole.byOutRole[2] = SPK_FL_WOOFER;
  g_SpkRole.byOutRole[3] = SPK_FR_WOOFER;
  ReapplySpeakerRoles();
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) Strip(i).UpdateSpeakerTypeText();
  // The link dialog is confirmed with OK, and the assert checks that the link took effect before
  // the grab.
  OnNextDialog<CAll_Link_Dlg>([](CAll_Link_Dlg& d) { GuiTest::Click(&d, IDOK); });
  view->OnLRLinkButton();
  ASSERT_EQ(g_bLRLinked, 1);
  Grab(view.get(), "view-lr-link-en.png");
}

}  // namespace
