/*
 * Tests CCurSYSDlg, which shows each output's limiter and compressor fields and input 0's noise
 * gate, and writes committed values into a CKTV_Data model. Fields are addressed by a
 * CCurSYSDlg::Field and an output index through the Spin and Edit accessors. Commit mimics a spin
 * step: it sets the position and sends WM_COMMAND with the spin's id. The dialog then writes the
 * model, reformats the edit, and reloads the fields of link-group mates. Each test starts every
 * output at threshold 200, attack 10 and release 100, and input 0's gate at 40.
 * CMessageBoxAnswerer scripts the answers to the out-of-range question, and the host recorder
 * counts the change notices.
 */
#include "dialogs/CurSYSDlg.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/Music_InData.h"
#include "platform/gui/Menu.h"
#include "tests/dialogs/DialogHostRecorder.h"
#include "tests/dialogs/DialogTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

using namespace DialogTest;
using F = CCurSYSDlg::Field;

namespace {

class CurSYSDlgTest : public ::testing::Test {
protected:
  // The link groups are reset here and in TearDown, so only the groups a test sets link outputs.
  void SetUp() override {
    EnsureSharedFonts();
    ResetLinkGroups();
    m_data = std::make_unique<CKTV_Data>();
    for (int n = 0; n < OUTPUT_CHANNELS; ++n) {
      Out(n)->SetLimiterThreshold(200);
      Out(n)->SetLimiterAttack(10);
      Out(n)->SetLimiterRelease(100);
    }
    m_data->GetInput(0)->SetGateThreshold(40);
  }
  void TearDown() override {
    g_nLanguage = 0;
    ResetLinkGroups();
    AfxSetPopupMenuHook(nullptr);
  }

  // Out(n) returns the model's output n, the one whose fields the dialog shows in column n.
  CKTV_OutData* Out(int n) { return m_data->GetOutput(n); }

  // Opens the dialog on the model; inspect works on it and the dialog is closed afterwards.
  void Run(const std::function<void(CCurSYSDlg&)>& inspect) {
    CCurSYSDlg dlg;
    dlg.m_pData = m_data.get();
    dlg.m_pView = &m_host;
    RunModal(dlg, [&](CDialog& d) {
      inspect(dlg);
      d.EndDialog(IDCANCEL);
    });
  }

  // A spin step as the spin reports it: the new value, then WM_COMMAND with the spin's id.
  static void Commit(CCurSYSDlg& d, F f, int n, int value) {
    // Only the WM_COMMAND commits the value; SetPos on its own just moves the spin, which later
    // tests rely on.
    d.Spin(f, n).SetPos(value);
    d.SendMessage(WM_COMMAND, MAKELONG(d.Spin(f, n).GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(d.Spin(f, n).m_hWnd));
  }

  static std::string Shown(CCurSYSDlg& d, F f, int n) {
    CString text;
    d.Edit(f, n).GetWindowText(text);
    return text.GetString();
  }

  std::unique_ptr<CKTV_Data> m_data;
  CDialogHostRecorder m_host;
};

}  // namespace

// The level shows raw/10 − 30 dBu, so 0 gives −30.0, 200 gives −10.0 and 420 gives 12.0. The
// release shows raw + 50 ms. From raw 7 up, the attack shows raw − 6 ms (206 gives 200ms), and raw
// 6 shows 0.9ms.
TEST_F(CurSYSDlgTest, OpeningShowsTheModelInEveryFieldFormat) {
  Out(0)->SetLimiterThreshold(0);
  Out(1)->SetLimiterThreshold(420);
  Out(0)->SetLimiterAttack(6);
  Out(1)->SetLimiterAttack(7);
  Out(2)->SetLimiterAttack(206);
  Out(0)->SetLimiterRelease(0);
  m_data->GetInput(0)->SetGateThreshold(100);
  Run([](CCurSYSDlg& d) {
    EXPECT_EQ(Text(d, 0), "System");
    EXPECT_EQ(Shown(d, F::LEVEL, 0), "-30.0dBu");
    EXPECT_EQ(Shown(d, F::LEVEL, 1), "12.0dBu");
    EXPECT_EQ(Shown(d, F::LEVEL, 2), "-10.0dBu");
    EXPECT_EQ(Shown(d, F::ATTACK, 0), "0.9ms");
    EXPECT_EQ(Shown(d, F::ATTACK, 1), "1ms");
    EXPECT_EQ(Shown(d, F::ATTACK, 2), "200ms");
    EXPECT_EQ(Shown(d, F::RELEASE, 0), "50ms");
    EXPECT_EQ(Shown(d, F::RELEASE, 1), "150ms");
    EXPECT_EQ(Shown(d, F::COMP_THRESHOLD, 3), "-30.0dBu");
    EXPECT_EQ(Shown(d, F::RATIO, 3), "1:1");
    EXPECT_EQ(Shown(d, F::COMP_ATTACK, 3), "0.3ms");
    EXPECT_EQ(Shown(d, F::COMP_RELEASE, 3), "50ms");
    EXPECT_EQ(Text(d, IDC_SYS_GATE_EDIT), "-20.0dB");
    EXPECT_EQ(Text(d, IDC_SYS_GROUP + 1), "CH2  Limiter && Compression");
    EXPECT_EQ(dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_SYS_ATTACK_MULT))->GetCount(), 6);
    EXPECT_EQ(dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_SYS_INPUT_MODE))->GetCurSel(), -1);
  });
}

TEST_F(CurSYSDlgTest, NoiseGateOffWordAndTitleFollowTheLanguage) {
  m_data->GetInput(0)->SetGateThreshold(0);
  for (int language : {0, 1}) {
    g_nLanguage = language;
    Run([&](CCurSYSDlg& d) {
      EXPECT_EQ(Text(d, 0), language ? "系统" : "System");
      EXPECT_EQ(Text(d, IDC_SYS_GATE_EDIT), language ? "关闭" : "OFF");
      EXPECT_EQ(Text(d, IDC_SYS_SOURCE_LABEL), "Source") << "no other text changes with the language";
    });
  }
}

// A level, attack or release commit writes that output's limiter and sets its changed flag.
// Release 50 stores 0, through the 50 ms offset.
TEST_F(CurSYSDlgTest, CommittedLimiterAndGateValuesGoIntoTheModel) {
  g_bSendLive = 1;
  Run([&](CCurSYSDlg& d) {
    Commit(d, F::LEVEL, 3, 420);
    Commit(d, F::ATTACK, 3, 7);
    Commit(d, F::RELEASE, 3, 50);
    d.Spin(F::LEVEL, 4).SetPos(0);
    // The edit's id, not the spin's, is sent here, and it must reach the same handler.
    d.SendMessage(WM_COMMAND, MAKELONG(IDC_SYS_LEVEL_EDIT + 4, 0), reinterpret_cast<LPARAM>(d.Edit(F::LEVEL, 4).m_hWnd));
    d.Spin(F::LEVEL, 0).SetPos(0);  // shown, not committed
    EXPECT_EQ(Out(3)->GetLimiterThreshold(), 420);
    EXPECT_EQ(Out(3)->GetLimiterAttack(), 7);
    EXPECT_EQ(Out(3)->GetLimiterRelease(), 0);
    EXPECT_TRUE(Out(3)->IsLimiterChanged());
    EXPECT_EQ(Out(4)->GetLimiterThreshold(), 0) << "the edit's id leads to the same handler";
    EXPECT_EQ(Out(0)->GetLimiterThreshold(), 200);
    d.Spin(F::LEVEL, 0).SetPos(200);
    m_data->GetInput(0)->SetGateChanged(0);
    dynamic_cast<CNumSpin*>(d.GetDlgItem(IDC_SYS_GATE_SPIN))->SetPos(0);
    // The gate spin is committed with no control window in lParam, and this still writes input 0's
    // gate and flags it changed.
    d.SendMessage(WM_COMMAND, MAKELONG(IDC_SYS_GATE_SPIN, 0), 0);
    EXPECT_EQ(m_data->GetInput(0)->GetGateThreshold(), 0);
    EXPECT_TRUE(m_data->GetInput(0)->IsGateChanged());
  });
  g_bSendLive = 0;
}

TEST_F(CurSYSDlgTest, RatioFormats) {
  const struct {
    int raw;
    const char* shown;
  } cases[] = {{1, "1:1"}, {2, "1.1:1"}, {11, "2.0:1"}, {191, "20.0:1"}};
  Run([&](CCurSYSDlg& d) {
    for (const auto& c : cases) {
      Commit(d, F::RATIO, 0, c.raw);
      EXPECT_EQ(Shown(d, F::RATIO, 0), c.shown) << c.raw;
    }
  });
}

// A compressor threshold above the output's limiter level (200) is pulled back to 200, which shows
// as −10.0dBu. The level itself may drop to 0, because this model's compressor threshold is 0.
TEST_F(CurSYSDlgTest, LimitsPullTheOtherThresholdBack) {
  Run([&](CCurSYSDlg& d) {
    Commit(d, F::COMP_THRESHOLD, 2, 300);
    EXPECT_EQ(d.Spin(F::COMP_THRESHOLD, 2).GetPos(), 200) << "no compressor threshold above the limiter level";
    EXPECT_EQ(Shown(d, F::COMP_THRESHOLD, 2), "-10.0dBu");
    Commit(d, F::COMP_THRESHOLD, 2, 150);
    EXPECT_EQ(d.Spin(F::COMP_THRESHOLD, 2).GetPos(), 150);
    Commit(d, F::LEVEL, 2, 0);
    EXPECT_EQ(Out(2)->GetLimiterThreshold(), 0) << "the model's compressor threshold is 0, so any level passes";
  });
}

// Output 1 shares output 0's link group. A level commit copies into the mate's model, edit and
// graph. Attack, compressor threshold, ratio, compressor release and compressor attack commits
// leave the mate's shown values alone.
TEST_F(CurSYSDlgTest, LinkGroupMatesFollowPerField) {
  g_nLinkGroup[1] = g_nLinkGroup[0];
  Out(1)->SetLimiterAttack(30);
  Run([&](CCurSYSDlg& d) {
    Commit(d, F::ATTACK, 0, 20);
    EXPECT_EQ(Out(1)->GetLimiterAttack(), 30);
    EXPECT_EQ(Shown(d, F::ATTACK, 1), "24ms") << "the mate shows its own attack";

    Commit(d, F::LEVEL, 0, 320);
    EXPECT_EQ(Out(1)->GetLimiterThreshold(), 320);
    EXPECT_EQ(Shown(d, F::LEVEL, 1), "2.0dBu");
    EXPECT_EQ(dynamic_cast<CCOM_EXT_LIMStatic*>(d.GetDlgItem(IDC_SYS_GRAPH + 1))->GetLimiterValues().nThreshold, 320)
        << "the mate's graph re-reads its limiter";
    EXPECT_EQ(Shown(d, F::LEVEL, 2), "-10.0dBu") << "outputs outside the group stay";


    Commit(d, F::COMP_THRESHOLD, 0, 100);
    EXPECT_EQ(Shown(d, F::COMP_THRESHOLD, 0), "-20.0dBu");
    EXPECT_EQ(Shown(d, F::COMP_THRESHOLD, 1), "-30.0dBu");

    Commit(d, F::RATIO, 0, 11);
    EXPECT_EQ(Shown(d, F::RATIO, 1), "2.0:1");
    EXPECT_EQ(Shown(d, F::RATIO, 2), "1:1");

    Commit(d, F::COMP_RELEASE, 0, 900);
    EXPECT_EQ(Shown(d, F::COMP_RELEASE, 1), "50ms");
    Commit(d, F::COMP_ATTACK, 0, 100);
    EXPECT_EQ(Shown(d, F::COMP_ATTACK, 1), "0.3ms");
  });
}

// A level change copies the whole limiter into the mate; its fields show that at once, so a spin step
// there writes the copied release plus one step, not the value the field held before.
TEST_F(CurSYSDlgTest, AMatesLimiterFieldsReloadWhenTheModelCopiesIntoIt) {
  Out(0)->SetLimiterAttack(20);
  Out(0)->SetLimiterRelease(300);
  Out(1)->SetLimiterRelease(100);
  g_nLinkGroup[1] = g_nLinkGroup[0];
  Run([&](CCurSYSDlg& d) {
    // The level commit copies output 0's release 300 and attack 20 into output 1, whose fields
    // then show 350ms and 14ms.
    Commit(d, F::LEVEL, 0, 320);
    ASSERT_EQ(Out(1)->GetLimiterRelease(), 300);
    EXPECT_EQ(Shown(d, F::RELEASE, 1), "350ms");
    EXPECT_EQ(Shown(d, F::ATTACK, 1), "14ms");
    // One step on the mate's reloaded release gives 301, and output 0 follows with 351ms shown.
    d.Spin(F::RELEASE, 1).Step(1);
    EXPECT_EQ(Out(1)->GetLimiterRelease(), 301);
    EXPECT_EQ(Out(0)->GetLimiterRelease(), 301);
    EXPECT_EQ(Shown(d, F::RELEASE, 0), "351ms");
  });
}

TEST_F(CurSYSDlgTest, InputModeChoicesSwitchTheInputSides) {
  const struct {
    UINT item;
    int leftOff, rightOff;
  } cases[] = {{2, 1, 0}, {1, 0, 1}, {3, 0, 0}};
  Run([&](CCurSYSDlg& d) {
    for (const auto& c : cases) {
      AfxSetPopupMenuHook([&](const CMenu& menu, CPoint) {
        EXPECT_EQ(menu.GetMenuItemCount(), 3);
        return c.item;
      });
      GuiTest::Click(&d, IDC_SYS_INPUT_MODE + 1);
      EXPECT_EQ(Out(1)->IsInLeftOff(), c.leftOff) << c.item;
      EXPECT_EQ(Out(1)->IsInRightOff(), c.rightOff) << c.item;
    }
    AfxSetPopupMenuHook([](const CMenu&, CPoint) { return 0u; });
    GuiTest::Click(&d, IDC_SYS_INPUT_MODE + 1);
    EXPECT_EQ(Out(1)->IsInRightOff(), 0) << "a dismissed list changes nothing";
  });
}

TEST_F(CurSYSDlgTest, AttackMultiplierOnlyReappliesTheReleaseField) {
  Run([&](CCurSYSDlg& d) {
    // This moves the release spin without a commit, so the model keeps 100 until the attack
    // multiplier choice reapplies the field as 1050 − 50 = 1000.
    d.Spin(F::RELEASE, 2).SetPos(1050);
    EXPECT_EQ(Out(2)->GetLimiterRelease(), 100);
    AfxSetPopupMenuHook([](const CMenu&, CPoint) { return 5u; });
    GuiTest::Click(&d, IDC_SYS_ATTACK_MULT + 2);
    EXPECT_EQ(Out(2)->GetLimiterRelease(), 1000);
    EXPECT_EQ(Out(2)->GetLimiterAttack(), 10);
  });
}

TEST_F(CurSYSDlgTest, EnterCommitsTheFieldAndNeitherKeyCloses) {
  Run([&](CCurSYSDlg& d) {
    CNumEdit& edit = d.Edit(F::LEVEL, 5);
    edit.SetFocus();
    // The typed 5 dBu becomes (5 + 30)·10 = 350. Enter commits only a modified edit and then gives
    // focus to the dialog.
    edit.SetWindowText("5");
    edit.SetModified(TRUE);
    GuiTest::Key(&edit, VK_RETURN);
    EXPECT_EQ(Out(5)->GetLimiterThreshold(), 350);
    EXPECT_EQ(CWnd::GetFocus(), &d);
    GuiTest::Key(&d, VK_ESCAPE);
    GuiTest::RunPending();
    EXPECT_TRUE(d.IsModalRunning());
    EXPECT_TRUE(d.IsWindowVisible());
  });
}

// The stored 500 lies above the level field's top of 420. At opening, the dialog asks once, shows
// 420 and leaves the model as it is. A No queues no change notice.
TEST_F(CurSYSDlgTest, ModelValueOutsideAFieldAsksAtOpeningAndIsClamped) {
  Out(6)->SetLimiterThreshold(500);
  CMessageBoxAnswerer answers({IDNO});
  Run([&](CCurSYSDlg& d) { EXPECT_EQ(d.Spin(F::LEVEL, 6).GetPos(), 420); });
  ASSERT_EQ(answers.Requests().size(), 1u);
  EXPECT_EQ(answers.Requests()[0].text, "Data exception, do you want to restore the default data?");
  EXPECT_EQ(Out(6)->GetLimiterThreshold(), 500) << "the dialog never corrects the model at opening";
  EXPECT_EQ(m_host.Count("SendChangeNotice"), 0) << "no asked for no restore";
}

// A limiter edit reloads the fields of the output's link-group mates; a mate's value out of range asks
// once and "Yes" queues one change notice, as at opening.
TEST_F(CurSYSDlgTest, AMatesValueOutOfRangeReloadedAfterAnEditQueuesOneChangeNotice) {
  Run([&](CCurSYSDlg& d) {
    // The group link and the bad mate values are set after opening, so only the reload after the
    // attack commit can find them. Take empties the log so that only that commit's notices are
    // counted.
    g_nLinkGroup[1] = g_nLinkGroup[0];
    Out(1)->SetLimiterAttack(250);
    Out(1)->SetLimiterRelease(6000);
    CMessageBoxAnswerer answers({IDYES, IDYES});
    m_host.Take();
    Commit(d, F::ATTACK, 0, 50);
    EXPECT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(m_host.Count("SendChangeNotice"), 1);
    // The mate's attack of 250 is shown held at the field's top of 206.
    EXPECT_EQ(d.Spin(F::ATTACK, 1).GetPos(), 206);
  });
}

// "Yes" to the restore question tells the view once per opening, however many fields asked.
TEST_F(CurSYSDlgTest, YesToRestoringARefusedValueSendsOneChangeNotice) {
  // Two fields are out of range, so opening asks twice, yet the view gets a single change notice.
  Out(6)->SetLimiterThreshold(500);
  Out(2)->SetLimiterAttack(250);
  CMessageBoxAnswerer answers({IDYES, IDYES});
  Run([&](CCurSYSDlg& d) {
    EXPECT_EQ(d.Spin(F::LEVEL, 6).GetPos(), 420);
    EXPECT_EQ(d.Spin(F::ATTACK, 2).GetPos(), 206) << "every field is still shown";
  });
  EXPECT_EQ(answers.Requests().size(), 2u);
  EXPECT_EQ(m_host.Take(), std::vector<std::string>{"SendChangeNotice"});
}
