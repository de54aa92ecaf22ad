/*
 * Tests four small modal choice dialogs: the factory-reset confirmation CInitDlg, the channel-pair
 * chooser CCH_Link_Dlg, the join-group chooser CChangeGroupNum, and the left/right copy chooser
 * CAll_Link_Dlg. Each test opens a dialog through RunModal and checks its texts for the language
 * in g_nLanguage. It then ends the dialog by a click, a key or a dismissal, and checks both the
 * result code and the member the dialog leaves for its caller. TearDown sets g_nLanguage back to
 * 0, because several tests switch it to 1.
 */
#include "dialogs/All_Link_Dlg.h"
#include "dialogs/CH_Link_Dlg.h"
#include "dialogs/ChangeGroupNum.h"
#include "dialogs/InitDlg.h"
#include "res/ResourceDialogs.h"
#include "res/SkinLook.h"
#include "tests/dialogs/DialogTestUtil.h"

#include <gtest/gtest.h>

using namespace DialogTest;

namespace {

class ChoiceDialogsTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureSharedFonts(); }
  void TearDown() override { g_nLanguage = 0; }
};

}  // namespace

TEST_F(ChoiceDialogsTest, FactoryResetConfirmationTextsFollowTheLanguage) {
  const struct {
    int language;
    const char* caption;
    const char* warning;
    const char* message;
    const char* ok;
    const char* cancel;
  } cases[] = {
      {1, "恢复出厂设置", "警告!", "   该操作将引起设备重启并恢复到出厂时的状态", "确定", "取消"},
      {0, "Restore factory settings", "Warning! ", "   This operation will restore factory Settings", "OK", "Quit"},
  };
  // Each case sets the language before the dialog is built, so the dialog opens with that
  // language's texts.
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    CInitDlg dlg;
    const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
      EXPECT_EQ(Text(d, 0), c.caption);
      EXPECT_EQ(Text(d, IDC_INIT_WARNING), c.warning);
      EXPECT_EQ(Text(d, IDC_INIT_MESSAGE), c.message);
      EXPECT_EQ(Text(d, IDOK), c.ok);
      EXPECT_EQ(Text(d, IDCANCEL), c.cancel);
      // The dialog and warning fonts must be the shared font objects that EnsureSharedFonts
      // prepared, not copies.
      EXPECT_EQ(d.GetFont(), &g_fontArial16Bold);
      EXPECT_EQ(d.GetDlgItem(IDC_INIT_WARNING)->GetFont(), &g_fontArial24);
      GuiTest::Click(&d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
  }
}

TEST_F(ChoiceDialogsTest, FactoryResetConfirmationOtherwiseEndsWithCancel) {
  // The Cancel button, Escape and the close box must all end the dialog with IDCANCEL.
  for (Dismiss how : {Dismiss::CancelButton, Dismiss::Escape, Dismiss::CloseBox}) {
    CInitDlg dlg;
    EXPECT_EQ(RunModal(dlg, [&](CDialog& d) { DismissBy(d, how); }), IDCANCEL) << static_cast<int>(how);
  }
}

TEST_F(ChoiceDialogsTest, FactoryResetWarningWordIsRedOverTheDialog) {
  CInitDlg dlg;
  RunModal(dlg, [](CDialog& d) {
    CWnd* warning = d.GetDlgItem(IDC_INIT_WARNING);
    CClientDC dc(warning);
    // The WM_CTLCOLORSTATIC answer for the warning is the stock null brush, with red text in
    // transparent mode, so the dialog's own background shows behind the word.
    const LRESULT brush = d.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(&dc),
                                        reinterpret_cast<LPARAM>(warning->m_hWnd));
    EXPECT_EQ(reinterpret_cast<CGdiObject*>(brush), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(dc.GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);

    CWnd* message = d.GetDlgItem(IDC_INIT_MESSAGE);
    CClientDC other(message);
    d.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(&other), reinterpret_cast<LPARAM>(message->m_hWnd));
    // Any other static gets the skin's light text colour.
    const QColor light = SkinLook::Text();
    EXPECT_EQ(other.GetTextColor(), RGB(light.red(), light.green(), light.blue()))
        << "other controls print in the light text over the dark body";
    d.EndDialog(IDCANCEL);
  });
}

// Pair p names channels 2p+1 and 2p+2, so pair 1 gives CH3 and CH4. A pair outside 0 to 2, as 3 or
// -1, leaves both radio texts empty and uses the caption Link. In every case the first radio opens
// checked, and OK returns choice 0.
TEST_F(ChoiceDialogsTest, ChannelPairChooserNamesThePair) {
  const struct {
    int pair;
    const char* first;
    const char* second;
    const char* caption;
  } cases[] = {
      {0, "CH1 be applied?", "CH2 be applied? ", "Linking of CH1 and CH2 channel"},
      {1, "CH3 be applied? ", "CH4 be applied? ", "Linking of CH3 and CH4 channel"},
      {2, "CH5 be applied? ", "CH6 be applied? ", "Linking of CH5 and CH6 channel"},
      {3, "", "", "Link"},
      {-1, "", "", "Link"},
  };
  for (const auto& c : cases) {
    CCH_Link_Dlg dlg;
    dlg.m_nPair = c.pair;
    const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
      EXPECT_EQ(Text(d, IDC_CH_LINK_FIRST), c.first);
      EXPECT_EQ(Text(d, IDC_CH_LINK_SECOND), c.second);
      EXPECT_EQ(Text(d, 0), c.caption);
      EXPECT_EQ(d.IsDlgButtonChecked(IDC_CH_LINK_FIRST), BST_CHECKED);
      EXPECT_EQ(d.IsDlgButtonChecked(IDC_CH_LINK_SECOND), BST_UNCHECKED);
      GuiTest::Click(&d, IDOK);
    });
    EXPECT_EQ(result, IDOK) << c.pair;
    EXPECT_EQ(dlg.m_nChoice, 0) << c.pair;
  }
}

// m_nChoice follows each radio click at once, not only on OK. After Escape the result is IDCANCEL,
// but m_nChoice still holds the last click, 1, so a caller has to check the result.
TEST_F(ChoiceDialogsTest, ChannelPairChooserReadsTheClickedRadioAtOnce) {
  CCH_Link_Dlg dlg;
  dlg.m_nPair = 0;
  const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
    GuiTest::Click(&d, IDC_CH_LINK_SECOND);
    EXPECT_EQ(dlg.m_nChoice, 1);
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_CH_LINK_FIRST), BST_UNCHECKED) << "one radio of the group is checked";
    GuiTest::Click(&d, IDC_CH_LINK_FIRST);
    EXPECT_EQ(dlg.m_nChoice, 0);
    GuiTest::Click(&d, IDC_CH_LINK_SECOND);
    GuiTest::Key(&d, VK_ESCAPE);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg.m_nChoice, 1);
}

// m_bEnable[i] enables the button of group i+1, and the default button follows group 4, so with
// index 3 cleared OK is disabled and Enter chooses nothing. A click on an enabled group button
// ends the dialog with IDOK and stores that group's number.
TEST_F(ChoiceDialogsTest, JoinGroupChooserEnablesTheOffereredGroupsAndReturnsTheChoice) {
  const struct {
    int button;
    int group;
  } cases[] = {{IDC_CHANGE_GROUP_3, 3}, {IDC_CHANGE_GROUP_2, 2}};
  for (const auto& c : cases) {
    CChangeGroupNum dlg;
    dlg.m_bEnable[0] = 0;
    dlg.m_bEnable[1] = 1;
    dlg.m_bEnable[2] = 1;
    dlg.m_bEnable[3] = 0;
    const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
      EXPECT_EQ(Text(d, 0), "Join Group");
      EXPECT_EQ(Text(d, IDC_CHANGE_GROUP_PROMPT), "Please select the group you want to join:");
      EXPECT_FALSE(Enabled(d, IDC_CHANGE_GROUP_1));
      EXPECT_TRUE(Enabled(d, IDC_CHANGE_GROUP_2));
      EXPECT_TRUE(Enabled(d, IDC_CHANGE_GROUP_3));
      EXPECT_FALSE(Enabled(d, IDOK));
      GuiTest::Key(&d, VK_RETURN);
      EXPECT_EQ(dlg.m_nGroup, 0) << "Enter does not choose the disabled group 4";
      GuiTest::Click(&d, c.button);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nGroup, c.group);
  }
}

TEST_F(ChoiceDialogsTest, JoinGroupChooserGroupFourIsTheDefaultAndEscapeChoosesNone) {
  g_nLanguage = 1;
  CChangeGroupNum dlg;
  // With all four groups enabled, Enter chooses the default, group 4.
  for (int& e : dlg.m_bEnable) e = 1;
  INT_PTR result = RunModal(dlg, [](CDialog& d) {
    EXPECT_EQ(Text(d, 0), "加入联调组");
    EXPECT_EQ(Text(d, IDC_CHANGE_GROUP_PROMPT), "请选择要加入的联调组:");
    GuiTest::Key(&d, VK_RETURN);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_nGroup, 4);
  for (Dismiss how : {Dismiss::Escape, Dismiss::CloseBox}) {
    // The same dialog object is opened again; opening resets m_nGroup to 0, so a cancelled run
    // reports no group.
    result = RunModal(dlg, [&](CDialog& d) { DismissBy(d, how); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_nGroup, 0) << "opening clears the last choice";
  }
}

// The left-to-right radio opens checked, so OK without a click returns direction 0.
TEST_F(ChoiceDialogsTest, LeftRightChooserStartsLeftToRightWithThePromptCaption) {
  const struct {
    int language;
    const char* caption;
    const char* message;
    const char* left;
    const char* right;
    const char* ok;
    const char* cancel;
  } cases[] = {
      {0, "Prompting", "Need to synchronize the data transfer, \nplease select sync mode", "Copy from left to right",
       "Copy from right to left", "OK", "Cancel"},
      {1, "提示", "联调前需要同步左右通道的数据,\n请选择同步方式", "从左复制到右", "从右复制到左", "确定", "取消"},
  };
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    CAll_Link_Dlg dlg;
    const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
      EXPECT_EQ(Text(d, 0), c.caption);
      EXPECT_EQ(Text(d, IDC_ALL_LINK_MESSAGE), c.message);
      EXPECT_EQ(Text(d, IDC_ALL_LINK_LEFT_TO_RIGHT), c.left);
      EXPECT_EQ(Text(d, IDC_ALL_LINK_RIGHT_TO_LEFT), c.right);
      EXPECT_EQ(Text(d, IDOK), c.ok);
      EXPECT_EQ(Text(d, IDCANCEL), c.cancel);
      EXPECT_EQ(d.IsDlgButtonChecked(IDC_ALL_LINK_LEFT_TO_RIGHT), BST_CHECKED);
      GuiTest::Click(&d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nDirection, 0);
  }
}

// A click on right-to-left sets m_nDirection to 1 at once. Each cancel path uses a fresh dialog
// and must return IDCANCEL even after that click.
TEST_F(ChoiceDialogsTest, LeftRightChooserTakesTheClickedDirection) {
  CAll_Link_Dlg dlg;
  INT_PTR result = RunModal(dlg, [&](CDialog& d) {
    GuiTest::Click(&d, IDC_ALL_LINK_RIGHT_TO_LEFT);
    EXPECT_EQ(dlg.m_nDirection, 1);
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_ALL_LINK_LEFT_TO_RIGHT), BST_UNCHECKED);
    GuiTest::Click(&d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_nDirection, 1);
  for (Dismiss how : {Dismiss::CancelButton, Dismiss::Escape, Dismiss::CloseBox}) {
    CAll_Link_Dlg other;
    result = RunModal(other, [&](CDialog& d) {
      GuiTest::Click(&d, IDC_ALL_LINK_RIGHT_TO_LEFT);
      DismissBy(d, how);
    });
    EXPECT_EQ(result, IDCANCEL);
  }
}
