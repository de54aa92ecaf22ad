// The view's one way of selecting an output, whichever control asks (a strip, a speaker-position
// button, the check after a preset load), and the reload of every page after a value the fields
// refuse: the strips, the output page and the mix page always show one output.
#include "ChannelViewFixture.h"
#include "controls/NumEdit.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePages.h"

#include <cstring>
#include <string>

namespace {

class OutputSelectionTest : public ChannelViewTest {
protected:
  // Every value of every output within its field, so only the values a test puts outside ask.
  void SetUp() override {
    ChannelViewTest::SetUp();
    for (int o = 0; o < OUTPUT_CHANNELS; ++o) {
      for (int k = 1; k <= MIX_SOURCES; ++k) Record(o)[OUT_MIX_A + k - 1] = static_cast<BYTE>(10 * o + k);
      Out(o)->GetHighPass()->SetFreq(20, FALSE);
      Out(o)->GetLowPass()->SetFreq(20000, FALSE);
    }
  }
  void TearDown() override {
    g_bStripsLocked = 0;
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
    ChannelViewTest::TearDown();
  }
  void GiveRoles(std::initializer_list<std::pair<int, int>> roles) {
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
    for (auto [output, role] : roles) g_SpkRole.byOutRole[output] = static_cast<BYTE>(role);
    view->RefreshPages();
  }
  std::string MixRow(int source) {
    CString text;
    view->m_pageMix.m_editLevel[source - 1].GetWindowText(text);
    return text.GetString();
  }
  std::string Shown(int id) {
    CString text;
    GuiTest::Find(&view->m_pageOutput, id)->GetWindowText(text);
    return text.GetString();
  }
  // Every page and strip shows output n, and the mix column panels were told around the change.
  void ExpectEverythingOn(int n, int before) {
    EXPECT_EQ(g_nCurOutput, n);
    EXPECT_EQ(Shown(IDC_OUT_TITLE), "CH" + std::to_string(n + 1));
    EXPECT_EQ(view->m_pageMix.GetOutData(), Out(n));
    EXPECT_EQ(MixRow(3), std::to_string(10 * n + 3));
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(Strip(i).m_btnTitle.IsOn(), i == n) << i;
    for (const CRouteMixCom& panel : view->m_pageMix.m_RouteMix) {
      EXPECT_EQ(panel.GetDeactivatedFor(), before);
      EXPECT_EQ(panel.GetActivatedFor(), n);
    }
  }
};

TEST_F(OutputSelectionTest, ASpeakerPositionButtonSelectsTheOutputForEveryPage) {
  GiveRoles({{0, SPK_FL_FULL}, {3, SPK_RR_FULL}});
  view->SendMessage(WM_SELECT_OUTPUT, 3, 0);
  ExpectEverythingOn(3, 0);
  GuiTest::Click(&view->m_pageOutput, 4608);
  ExpectEverythingOn(0, 3);
}

// The old group's other strips are cleared and the new group's strips switched on; the group's
// speaker-position buttons light as after a click on a strip.
TEST_F(OutputSelectionTest, AClickSwitchesTheNewGroupsStripsOn) {
  GiveRoles({{0, SPK_FL_TWEETER}, {1, SPK_FR_TWEETER}, {3, SPK_SUB}});
  Group({1, 3});
  Group({0, 2});
  Strip(2).SetStatesAC(5);
  GuiTest::Click(&view->m_pageOutput, 4611);
  EXPECT_EQ(g_nCurOutput, 1);
  EXPECT_EQ(Strip(2).GetStateA(), 0) << "the old group's other strips are cleared";
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(Strip(i).m_btnTitle.IsOn(), i == 1 || i == 3) << "strip " << i;
  EXPECT_TRUE(static_cast<CBtnPng*>(GuiTest::Find(&view->m_pageOutput, 4611))->IsOn());
  EXPECT_TRUE(static_cast<CBtnPng*>(GuiTest::Find(&view->m_pageOutput, 4623))->IsOn());
  EXPECT_FALSE(static_cast<CBtnPng*>(GuiTest::Find(&view->m_pageOutput, 4605))->IsOn());
}

TEST_F(OutputSelectionTest, TheCheckAfterALockedLoadSelectsTheOutputForEveryPage) {
  GiveRoles({{2, SPK_SUB}});
  g_bStripsLocked = 1;
  view->m_pageOutput.CheckLockAfterLoad();
  ExpectEverythingOn(2, 0);
}

// Output 0's band 10 and mix source 3 hold values past their fields: Yes queues one change notice and
// every later control of both pages still shows output 0; No shows each clamped and asks again.
TEST_F(OutputSelectionTest, ARefusedValueLeavesNoPageHalfLoaded) {
  view->Link().SetConnected(TRUE);  // the change notice is queued only for a processor on the link
  view->SendMessage(WM_SELECT_OUTPUT, 1, 0);
  Out(0)->GetBand(9)->SetGainIndex(350);
  Out(0)->GetBand(20)->SetGainIndex(230);
  Record(0)[OUT_MIX_A + 2] = 200;
  for (int answer : {IDYES, IDNO}) {
    g_nCurOutput = 1;
    view->RefreshPages();
    view->Link().Command().ClearQueue();
    CMessageBoxAnswerer answers({answer, answer});
    view->SendMessage(WM_SELECT_OUTPUT, 0, 0);
    EXPECT_EQ(answers.Requests().size(), answer == IDYES ? 1u : 2u);
    EXPECT_EQ(TakeShape(), answer == IDYES ? "I98" : "");
    EXPECT_EQ(Shown(IDC_OUT_BAND_GAIN_EDIT + 9), "12.0");
    EXPECT_EQ(Shown(IDC_OUT_BAND_GAIN_EDIT + 20), "3.0");
    EXPECT_EQ(MixRow(3), "100");
    EXPECT_EQ(MixRow(4), "4");
    EXPECT_EQ(MixRow(12), "12");
  }
  CMessageBoxAnswerer yes({IDYES, IDYES});
  view->RefreshPages();
  EXPECT_EQ(yes.Requests().size(), 1u) << "one question for the whole refresh";
  EXPECT_EQ(TakeShape(), "I98");
  EXPECT_EQ(MixRow(4), "4");
}

}  // namespace
