#include "dialogs/CH_Link_Dlg.h"
#include "dialogs/InitDlg.h"
#include "res/ResourceDialogs.h"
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
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    CInitDlg dlg;
    const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
      EXPECT_EQ(Text(d, 0), c.caption);
      EXPECT_EQ(Text(d, IDC_INIT_WARNING), c.warning);
      EXPECT_EQ(Text(d, IDC_INIT_MESSAGE), c.message);
      EXPECT_EQ(Text(d, IDOK), c.ok);
      EXPECT_EQ(Text(d, IDCANCEL), c.cancel);
      EXPECT_EQ(d.GetFont(), &g_fontArial16Bold);
      EXPECT_EQ(d.GetDlgItem(IDC_INIT_WARNING)->GetFont(), &g_fontArial24);
      GuiTest::Click(&d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
  }
}

TEST_F(ChoiceDialogsTest, FactoryResetConfirmationOtherwiseEndsWithCancel) {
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
    const LRESULT brush = d.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(&dc),
                                        reinterpret_cast<LPARAM>(warning->m_hWnd));
    EXPECT_EQ(reinterpret_cast<CGdiObject*>(brush), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(dc.GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);

    CWnd* message = d.GetDlgItem(IDC_INIT_MESSAGE);
    CClientDC other(message);
    const COLORREF before = other.GetTextColor();
    d.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(&other), reinterpret_cast<LPARAM>(message->m_hWnd));
    EXPECT_EQ(other.GetTextColor(), before) << "other controls keep the default colours";
    d.EndDialog(IDCANCEL);
  });
}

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
