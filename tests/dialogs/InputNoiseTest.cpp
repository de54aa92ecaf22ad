#include "dialogs/InputNoise.h"
#include "model/DataDefine.h"
#include "res/ResourcePages.h"
#include "tests/dialogs/DialogHostRecorder.h"
#include "tests/dialogs/DialogTestUtil.h"
#include "tests/support/FieldTextFits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace DialogTest;

namespace {

class InputNoiseTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureSharedFonts();
    g_nLanguage = 0;
    g_bySystemData[SYS_NOISE_THRESHOLD] = 55;
    g_byPcSourceSet[SRC_INPUT] = 0;
    g_byPcSourceSet[SRC_ALT] = 2;
    g_byPcSourceSet[5] = 100;
    g_byPcSourceSet[6] = 20;
    g_byPcSourceSet[7] = 10;
    g_pNoiseDlg = nullptr;
    g_nFlag[FLAG_ITEM5_DIRTY] = 0;
  }
  void TearDown() override { g_nLanguage = 0; }

  void Run(const std::function<void(CInputNoise&)>& inspect) {
    CInputNoise dlg;
    dlg.m_pView = &m_host;
    RunModal(dlg, [&](CDialog& d) {
      inspect(dlg);
      d.SendMessage(WM_CLOSE);
    });
  }
  CDialogHostRecorder m_host;
  static void TypeThreshold(CInputNoise& d, const char* text) {
    d.m_editNoise.SetFocus();
    d.m_editNoise.SetSel(0, -1);
    for (const char* c = text; *c; ++c) GuiTest::Key(&d.m_editNoise, 0, static_cast<unsigned char>(*c));
  }
};

TEST_F(InputNoiseTest, OpeningShowsTheThresholdInEitherLanguage) {
  struct Case {
    int language, raw;
    const char* title;
    const char* shown;
  };
  for (const Case& c : {Case{0, 0, "Advanced settings", "OFF"}, Case{1, 0, "高级设置", "关闭"},
                        Case{0, 55, "Advanced settings", "-65dBu"}, Case{0, 80, "Advanced settings", "-40dBu"}}) {
    g_nLanguage = c.language;
    g_bySystemData[SYS_NOISE_THRESHOLD] = static_cast<BYTE>(c.raw);
    Run([&](CInputNoise& d) {
      EXPECT_EQ(Text(d, 0), c.title);
      EXPECT_EQ(Text(d, IDC_NOISE_EDIT), c.shown) << c.raw;
      EXPECT_TRUE(Shown(d, IDC_NOISE_EDIT));
      for (int hidden : {IDC_SRC5_EDIT, IDC_SRC6_EDIT, IDC_SRC7_EDIT, IDC_NOISE_ALT_SOURCE, IDOK, IDCANCEL})
        EXPECT_FALSE(Shown(d, hidden)) << hidden;
      EXPECT_EQ(Text(d, IDC_SRC7_EDIT), "10s");
    });
  }
}

TEST_F(InputNoiseTest, EveryThresholdShowsWholeInBothLanguages) {
  for (int language : {0, 1}) {
    g_nLanguage = language;
    Run([&](CInputNoise& d) { EXPECT_EQ(ValuesCutIn(d.m_editNoise), std::vector<std::string>{}) << language; });
  }
}

TEST_F(InputNoiseTest, EnterAndEscapeCommitTheThresholdAndKeepTheDialogOpen) {
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    g_bySystemData[SYS_NOISE_THRESHOLD] = 55;
    Run([&](CInputNoise& d) {
      TypeThreshold(d, "-100");
      GuiTest::Key(&d.m_editNoise, key);
      GuiTest::RunPending();
      EXPECT_TRUE(d.IsModalRunning()) << key;
      EXPECT_EQ(g_bySystemData[SYS_NOISE_THRESHOLD], 20) << key;
      EXPECT_EQ(Text(d, IDC_NOISE_EDIT), "-100dBu");
      EXPECT_EQ(m_host.Take(), std::vector<std::string>{"SetSystemDataDirty 1"}) << key;
    });
  }
}

// The gate's lowest value is OFF: the word, -120 dBu or anything lower stores 0 and shows the word,
// and the arrow keys step from there.
TEST_F(InputNoiseTest, TypingOffOrTheLowestLevelTurnsTheGateOff) {
  struct Case {
    int language;
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{0, "OFF", "OFF"}, Case{1, "OFF", "关闭"}, Case{0, "-120", "OFF"}, Case{0, "-150", "OFF"}}) {
    g_nLanguage = c.language;
    g_bySystemData[SYS_NOISE_THRESHOLD] = 55;
    Run([&](CInputNoise& d) {
      TypeThreshold(d, c.typed);
      d.SetFocus();
      GuiTest::RunPending();
      EXPECT_EQ(g_bySystemData[SYS_NOISE_THRESHOLD], 0) << c.typed;
      EXPECT_EQ(Text(d, IDC_NOISE_EDIT), c.shown) << c.typed;
      d.m_editNoise.SetFocus();
      GuiTest::Key(&d.m_editNoise, VK_UP);
      EXPECT_EQ(g_bySystemData[SYS_NOISE_THRESHOLD], 1) << c.typed;
    });
  }
}

TEST_F(InputNoiseTest, TheStoredValueTypedAgainChangesNothing) {
  Run([&](CInputNoise& d) {
    TypeThreshold(d, "-65");
    d.SetFocus();
    EXPECT_EQ(g_bySystemData[SYS_NOISE_THRESHOLD], 55);
    EXPECT_TRUE(m_host.calls.empty());
  });
}

// Bytes out of their fields' ranges (from the processor or a file) ask at opening as the pages ask:
// Yes once for the whole load and one change notice queued; No once per byte and no notice. The
// fields show the values clamped; the bytes stay as they were.
TEST_F(InputNoiseTest, BytesOutOfTheirFieldsAskAtOpeningAndYesQueuesOneChangeNotice) {
  for (const RestoreAnswer& c : kRestoreAnswers) {
    g_bySystemData[SYS_NOISE_THRESHOLD] = 100;
    g_byPcSourceSet[7] = 40;
    CMessageBoxAnswerer answers({c.answer, c.answer});
    Run([&](CInputNoise& d) {
      EXPECT_EQ(d.m_spinNoise.GetPos(), 80);
      EXPECT_EQ(d.m_spinSource7.GetPos(), 30);
    });
    EXPECT_EQ(answers.Requests().size(), c.questionsForTwoValues) << c.answer;
    EXPECT_EQ(m_host.Count("SendChangeNotice"), c.notices) << c.answer;
    m_host.Take();
    EXPECT_EQ(g_bySystemData[SYS_NOISE_THRESHOLD], 100) << "nothing is corrected or sent";
    EXPECT_EQ(g_byPcSourceSet[7], 40);
  }
}

TEST_F(InputNoiseTest, OpenDialogIsReachableForReloadsUntilItCloses) {
  Run([&](CInputNoise& d) {
    ASSERT_EQ(g_pNoiseDlg, &d);
    g_bySystemData[SYS_NOISE_THRESHOLD] = 30;
    g_pNoiseDlg->LoadValues();
    EXPECT_EQ(Text(d, IDC_NOISE_EDIT), "-90dBu");
  });
  EXPECT_EQ(g_pNoiseDlg, nullptr);
}

TEST_F(InputNoiseTest, FallbackListHoldsTheOtherSourcesAndDropsTheMainOne) {
  struct Case {
    int main, alt;
    int count, sel, altAfter;
  };
  for (const Case& c : {Case{0, 2, 4, 0, 2}, Case{1, 1, 4, 3, 6}, Case{3, 1, 4, 2, 1}, Case{2, 5, 4, 3, 5},
                        Case{4, 1, 0, -1, 1}}) {
    g_byPcSourceSet[SRC_INPUT] = static_cast<BYTE>(c.main);
    g_byPcSourceSet[SRC_ALT] = static_cast<BYTE>(c.alt);
    Run([&](CInputNoise& d) {
      EXPECT_EQ(d.m_comboAltSource.GetCount(), c.count) << c.main;
      if (c.sel >= 0) {
        EXPECT_EQ(d.m_comboAltSource.GetCurSel(), c.sel) << c.main;
      }
      EXPECT_EQ(g_byPcSourceSet[SRC_ALT], c.altAfter) << c.main;
    });
  }
}

// The fallback byte belongs to system item 2: the dialog's drop of a fallback equal to the main source
// and the user's choice in the list both reach the processor at once; the main view's alternate list
// follows a choice (the arguments are the main source and 1).
TEST_F(InputNoiseTest, EveryChangeOfTheFallbackByteQueuesItemTwo) {
  g_byPcSourceSet[SRC_INPUT] = 1;
  g_byPcSourceSet[SRC_ALT] = 1;
  Run([&](CInputNoise& d) {
    EXPECT_EQ(g_byPcSourceSet[SRC_ALT], 6);
    EXPECT_EQ(m_host.Count("SendCmd 2 0"), 1);
    m_host.Take();
    d.m_comboAltSource.SetCurSel(1);  // main source 1: item 1 is Bluetooth, code 2
    d.SendMessage(WM_COMBO_SELECT, NOISE_ALT_LIST_INDEX, 1);
    EXPECT_EQ(g_byPcSourceSet[SRC_ALT], 2);
    EXPECT_EQ(m_host.Take(), (std::vector<std::string>{"SendCmd 2 0", "ShowAltSource 1 1"}));
    d.SendMessage(WM_COMBO_SELECT, NOISE_ALT_LIST_INDEX, 1);  // the same choice again: nothing to send
    EXPECT_TRUE(m_host.Take().empty());
  });
}

}  // namespace
