/*
 * Drives the remap prompt through a modal hook and checks what each way of closing it returns and
 * stores, and that its button texts, message and caption follow g_nLanguage. Emptied and Default
 * both end the modal loop with IDOK and differ only in m_nResult. Enter behaves as Emptied, and
 * Escape and the close box behave as Cancel.
 */
#include "pages/ReMap_Dlg.h"
#include "res/ResourceStrips.h"
#include "tests/pages/PageFixture.h"

namespace {

class ReMapDlgTest : public PageTest {
protected:
  void TearDown() override {
    AfxSetModalHook(nullptr);
    PageTest::TearDown();
  }

  // Runs the prompt and lets act close it; returns the modal result.
  template <class Act>
  INT_PTR Run(CReMap_Dlg& dlg, Act act) {
    // The hook runs once the prompt is modal; each act given here ends the dialog, which is what
    // lets DoModal return.
    AfxSetModalHook([&](CDialog& d) {
      GuiTest::RunPending();
      act(d);
    });
    return dlg.DoModal();
  }
};

TEST_F(ReMapDlgTest, EachWayOfClosingGivesItsResult) {
  struct Case {
    const char* name;
    std::function<void(CDialog&)> act;
    int result;
    INT_PTR modal;
  };
  const Case cases[] = {
      {"Emptied", [](CDialog& d) { GuiTest::Click(&d, IDOK); }, CReMap_Dlg::RESULT_EMPTY, IDOK},
      {"Default", [](CDialog& d) { GuiTest::Click(&d, IDC_REMAP_DEFAULT); }, CReMap_Dlg::RESULT_DEFAULT, IDOK},
      {"Cancel", [](CDialog& d) { GuiTest::Click(&d, IDCANCEL); }, CReMap_Dlg::RESULT_CANCEL, IDCANCEL},
      {"Enter", [](CDialog& d) { GuiTest::Key(&d, VK_RETURN); }, CReMap_Dlg::RESULT_EMPTY, IDOK},
      {"Escape", [](CDialog& d) { GuiTest::Key(&d, VK_ESCAPE); }, CReMap_Dlg::RESULT_CANCEL, IDCANCEL},
      {"close box", [](CDialog& d) { d.SendMessage(WM_CLOSE, 0, 0); }, CReMap_Dlg::RESULT_CANCEL, IDCANCEL},
  };
  for (const Case& c : cases) {
    CReMap_Dlg dlg;
    // Seeded with a value no close path stores, so each case shows the result was written rather
    // than left over.
    dlg.m_nResult = 7;
    EXPECT_EQ(Run(dlg, c.act), c.modal) << c.name;
    EXPECT_EQ(dlg.m_nResult, c.result) << c.name;
  }
}

TEST_F(ReMapDlgTest, TextsFollowTheLanguage) {
  struct Case {
    int language;
    const char *ok, *def, *cancel, *text, *caption;
  };
  for (const Case& c : {Case{0, "Emptied", "Default", "Cancel", "The output map emptied or restore default", "Prompting"},
                        Case{1, "清空", "默认", "取消", "输出配置清空或恢复默认", "提示"}}) {
    g_nLanguage = c.language;
    CReMap_Dlg dlg;
    CString ok, def, cancel, text, caption;
    Run(dlg, [&](CDialog& d) {
      d.GetDlgItem(IDOK)->GetWindowText(ok);
      d.GetDlgItem(IDC_REMAP_DEFAULT)->GetWindowText(def);
      d.GetDlgItem(IDCANCEL)->GetWindowText(cancel);
      d.GetDlgItem(IDC_REMAP_TEXT)->GetWindowText(text);
      d.GetWindowText(caption);
      // Cancelling here only ends the run; the texts were already read while the prompt was up.
      d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(ok, CString(c.ok));
    EXPECT_EQ(def, CString(c.def));
    EXPECT_EQ(cancel, CString(c.cancel));
    EXPECT_EQ(text, CString(c.text));
    EXPECT_EQ(caption, CString(c.caption));
  }
}

}  // namespace
