/*
 * Tests the access-code dialog CAdd_PW_Dlg, run modally through RunModal. The callback types into
 * the code field, presses keys or clicks the bit buttons. The test then checks the dialog's size,
 * focus and per-language button bitmaps, how it ended, m_bResult and any message box raised.
 */
#include "dialogs/Add_PW_Dlg.h"
#include "res/ResourceDialogs.h"
#include "tests/dialogs/DialogTestUtil.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace DialogTest;

namespace {

class AddPwDlgTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureSharedFonts(); }
  void TearDown() override { g_nLanguage = 0; }

  // Types the text into the focused code field key by key.
  static void Type(CDialog& d, const char* text) {
    CWnd* code = d.GetDlgItem(IDC_ADD_PW_CODE);
    // Each character goes in as both key code and character code.
    for (const char* p = text; *p; ++p) GuiTest::Key(code, static_cast<UINT>(*p), static_cast<UINT>(*p));
  }
};

}  // namespace

TEST_F(AddPwDlgTest, OpensAtTheBackgroundSizeWithTheModelCaptionAndTheFocusInTheField) {
  for (int language : {0, 1}) {
    g_nLanguage = language;
    CAdd_PW_Dlg dlg;
    RunModal(dlg, [&](CDialog& d) {
      CRect rc;
      d.GetWindowRect(&rc);
      CBitmap back;
      // The window must be exactly the size of the background bitmap.
      ASSERT_TRUE(back.LoadBitmap(IDB_ADD_PW_BACK));
      BITMAP bm;
      back.GetBitmap(&bm);
      EXPECT_EQ(rc.Size(), CSize(bm.bmWidth, bm.bmHeight));
      EXPECT_EQ(Text(d, 0), "Tavro");
      EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_ADD_PW_CODE));
      auto* ok = dynamic_cast<CBitButton*>(d.GetDlgItem(IDOK));
      EXPECT_EQ(ok->ChooseBitmap(FALSE), language ? IDB_ADD_PW_OK_ZH : IDB_ADD_PW_OK_EN);
      EXPECT_EQ(dynamic_cast<CBitButton*>(d.GetDlgItem(IDC_ADD_PW_CLOSE))->ChooseBitmap(FALSE), IDB_ADD_PW_CLOSE);
      EXPECT_FALSE(d.GetStyle() & WS_CHILD);
      d.EndDialog(IDCANCEL);
    });
  }
}

TEST_F(AddPwDlgTest, TheRightCodePassesSilentlyAndAWrongOneIsReported) {
  const struct {
    int language;
    const char* typed;
    int result;
    const char* message;
  } cases[] = {
      {0, "qm2705", 1, nullptr},
      {0, "QM2705", 0, "Password error!"},
      {1, "", 0, "密码错误!"},
      {0, "qm270", 0, "Password error!"},
  };
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    CMessageBoxAnswerer answers({IDOK});
    CAdd_PW_Dlg dlg;
    const INT_PTR ended = RunModal(dlg, [&](CDialog& d) {
      Type(d, c.typed);
      GuiTest::Click(&d, IDOK);
    });
    EXPECT_EQ(ended, IDOK) << c.typed;
    EXPECT_EQ(dlg.m_bResult, c.result) << c.typed;
    if (c.message) {
      ASSERT_EQ(answers.Requests().size(), 1u) << c.typed;
      EXPECT_EQ(answers.Requests()[0].text, c.message);
      EXPECT_EQ(answers.Requests()[0].type, static_cast<UINT>(MB_OK));
      EXPECT_EQ(answers.Requests()[0].code, 0u);
    } else {
      EXPECT_TRUE(answers.Requests().empty());
    }
  }
}

TEST_F(AddPwDlgTest, EnterInTheFieldRunsOkAndASeventhCharacterIsRefused) {
  CAdd_PW_Dlg dlg;
  const INT_PTR ended = RunModal(dlg, [&](CDialog& d) {
    // Seven characters are typed, but the field keeps only the first six.
    Type(d, "qm27059");
    EXPECT_EQ(Text(d, IDC_ADD_PW_CODE), "qm2705");
    GuiTest::Key(d.GetDlgItem(IDC_ADD_PW_CODE), VK_RETURN);
  });
  EXPECT_EQ(ended, IDOK);
  EXPECT_EQ(dlg.m_bResult, 1);
}

TEST_F(AddPwDlgTest, EscapeKeepsItOpenAndTheCloseButtonCancels) {
  CAdd_PW_Dlg dlg;
  const INT_PTR ended = RunModal(dlg, [&](CDialog& d) {
    Type(d, "qm2705");
    // Escape leaves the dialog running with the focus on the dialog itself; only the close button
    // cancels, and it leaves the result at 0.
    GuiTest::Key(d.GetDlgItem(IDC_ADD_PW_CODE), VK_ESCAPE);
    GuiTest::RunPending();
    EXPECT_TRUE(d.IsModalRunning());
    EXPECT_EQ(CWnd::GetFocus(), &d);
    GuiTest::Click(&d, IDC_ADD_PW_MINIMISE);
    EXPECT_TRUE(d.GetWidget()->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(d.IsModalRunning());
    GuiTest::Click(&d, IDC_ADD_PW_CLOSE);
  });
  EXPECT_EQ(ended, IDCANCEL);
  EXPECT_EQ(dlg.m_bResult, 0);
}
