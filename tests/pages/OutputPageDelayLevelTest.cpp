/*
 * Tests the output page's delay and level controls. These include typed and spun delays that move
 * a link group by the difference, the delay unit choice and the unit notice, and on/off and level
 * sent to the view as posts. They also cover polarity, the hidden level and delay fields, the
 * delay panel, the six mix-level setters and routines with no caller in the page. Globals such as
 * g_nCurOutput, g_nDelayUnit, g_SpkGroups and g_bOutputEdited are set or read directly, so some
 * tests restore them before returning.
 */
#include "OutputPageFixture.h"

#include "model/DataTable.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"
#include "pages/DelayDlg.h"
#include "res/ResourcePages.h"

using OutputPageDelayLevel = OutputPageTest;

// Outputs 1 and 2 are linked and output 3 is not.
TEST_F(OutputPageDelayLevel, TypedDelayMovesTheGroupByTheDifferenceWithinTheRange) {
  Link({1, 2});
  Out(1)->SetDelay(100);
  Out(2)->SetDelay(950);
  Out(3)->SetDelay(10);
  g_nCurOutput = 1;
  Load();
  // Output 1 moves from 100 to 150, a difference of +50. Output 2 would reach 1000 but stops at
  // 960.
  TypeInto(IDC_OUT_DELAY_EDIT, "3.125");  // 150 steps of 1/48 ms
  EXPECT_EQ(Out(1)->GetDelay(), 150);
  EXPECT_EQ(Out(2)->GetDelay(), 960);
  EXPECT_EQ(Out(3)->GetDelay(), 10);
  // Output 1 already holds 150, so retyping 3.125 gives a difference of 0 and output 2's new 500
  // stays.
  Out(2)->SetDelay(500);
  TypeInto(IDC_OUT_DELAY_EDIT, "3.125");
  EXPECT_EQ(Out(2)->GetDelay(), 500) << "the same delay again moves nothing";
  // The spin steps output 1 by -1, and the member follows from 500 to 499.
  Spin(IDC_OUT_DELAY_SPIN).SetPos(149);
  Notify(IDC_OUT_DELAY_SPIN);
  EXPECT_EQ(Out(1)->GetDelay(), 149);
  EXPECT_EQ(Out(2)->GetDelay(), 499);
}

// The list choice sets both the global g_nDelayUnit and the field's type.
TEST_F(OutputPageDelayLevel, DelayUnitChoiceLastsAcrossLoadsAndTheUnitMessageOnlyUntilTheNext) {
  CComBoxBtn& units = Item<CComBoxBtn>(IDC_OUT_DELAY_UNIT_LIST);
  units.SetCurSel(2);
  page.SendMessage(WM_COMBO_SELECT, OUT_LIST_DELAY_UNIT, 2);
  EXPECT_EQ(g_nDelayUnit, 2);
  EXPECT_EQ(Edit(IDC_OUT_DELAY_EDIT).GetType(), 2);
  g_nCurOutput = 3;
  Load();
  EXPECT_EQ(Edit(IDC_OUT_DELAY_EDIT).GetType(), 2);
  // The unit notice changes only the field's type, to 1, whatever its lParam (2 or 7). The global
  // stays 2, so the next Load brings type 2 back.
  page.SendMessage(WM_DELAY_UNIT_CHANGED, 0, 2);
  EXPECT_EQ(Edit(IDC_OUT_DELAY_EDIT).GetType(), 1);
  EXPECT_EQ(g_nDelayUnit, 2);
  page.SendMessage(WM_DELAY_UNIT_CHANGED, 0, 7);
  EXPECT_EQ(Edit(IDC_OUT_DELAY_EDIT).GetType(), 1);
  Load();
  EXPECT_EQ(Edit(IDC_OUT_DELAY_EDIT).GetType(), 2);
}

TEST_F(OutputPageDelayLevel, ANoticeWithoutAUnitChosenKeepsTheStoredUnit) {
  CComBoxBtn& units = Item<CComBoxBtn>(IDC_OUT_DELAY_UNIT_LIST);
  units.SetCurSel(1);
  page.SendMessage(WM_COMBO_SELECT, OUT_LIST_DELAY_UNIT, 1);
  ASSERT_EQ(g_nDelayUnit, 1);
  // Emptying the list leaves no selection. The lParam of 0 then must not be taken as item 0: the
  // stored unit stays 1.
  units.ResetContent();
  ASSERT_LT(units.GetCurSel(), 0);
  page.SendMessage(WM_COMBO_SELECT, OUT_LIST_DELAY_UNIT, 0);
  EXPECT_EQ(g_nDelayUnit, 1) << "a list without a selection names no unit";
  EXPECT_EQ(Edit(IDC_OUT_DELAY_EDIT).GetType(), 1);
}

TEST_F(OutputPageDelayLevel, OnOffAndLevelGoToTheViewAsPostedMessages) {
  g_nCurOutput = 4;
  Out(4)->SetGain(500);
  Load();
  // Posts made while loading are drained so that only the click's and the slider's posts are
  // compared.
  TakeViewPosts();
  // The button flips at once, but the model's on flag keeps 1 until SetOutputOn applies the posted
  // state.
  Notify(IDC_OUT_MUTE, BN_CLICKED);
  EXPECT_TRUE(Item<CBitButton>(IDC_OUT_MUTE).IsOn());
  EXPECT_EQ(Out(4)->IsOn(), 1) << "the model waits for the view";
  CBitmapSlider& slider = Item<CBitmapSlider>(IDC_OUT_LEVEL_SLIDER);
  slider.SetPos(600);
  page.SendMessage(WM_SLIDER_MOVED, IDC_OUT_LEVEL_SLIDER, 600);
  EXPECT_EQ(Edit(IDC_OUT_LEVEL_EDIT).GetValue(), 600);
  EXPECT_EQ(CWnd::GetFocus(), &Edit(IDC_OUT_LEVEL_EDIT));
  // Each post carries the output (4) and the new value: 0 for off, 600 for the level.
  EXPECT_EQ(TakeViewPosts(), (std::vector<PostedMessage>{{WM_OUTPUT_ONOFF, 4, 0}, {WM_OUTPUT_LEVEL, 4, 600}}));
  EXPECT_EQ(g_bOutputEdited[4], 1);
  page.SetOutputOn(4, 0);
  EXPECT_EQ(Out(4)->IsOn(), 0);
}

TEST_F(OutputPageDelayLevel, PolarityTogglesTheModelAndThePicture) {
  // Two clicks turn polarity on and then off again. The picture's thumb bitmap follows each click,
  // and neither click posts to the view.
  for (int expected : {1, 0}) {
    Notify(IDC_OUT_POLARITY, BN_CLICKED);
    EXPECT_EQ(Out(0)->GetPolarity(), expected);
    EXPECT_EQ(Item<CBitButton>(IDC_OUT_POLARITY).IsOn(), expected);
    EXPECT_EQ(Item<CBitmapSlider>(IDC_OUT_POLARITY_PICTURE).GetThumbId(),
              expected ? IDB_OUT_POL_INVERTED : IDB_OUT_POL_NORMAL);
  }
  EXPECT_TRUE(TakeViewPosts().empty());
}

// The output starts off so the test can show that the hidden level spin switches it on. The spin
// also writes 420 to the model and the hidden slider without posting.
TEST_F(OutputPageDelayLevel, HiddenLevelSetChangesTheModelWithoutTheView) {
  Out(0)->SetOn(0);
  Spin(IDC_OUT_LEVEL2_SPIN).SetPos(420);
  Notify(IDC_OUT_LEVEL2_SPIN);
  EXPECT_EQ(Out(0)->GetGain(), 420);
  EXPECT_EQ(Out(0)->IsOn(), 1);
  EXPECT_EQ(Item<CBitmapSlider>(IDC_OUT_LEVEL2_SLIDER).GetValue(), 420);
  EXPECT_TRUE(TakeViewPosts().empty());
}

TEST_F(OutputPageDelayLevel, HiddenDelayStepsReachALinkedSpeakerGroup) {
  // The two outputs are made members of the front-left group. Each case then sets whether that
  // group is linked.
  g_SpkRole.byOutRole[0] = SPK_FL_TWEETER;
  g_SpkRole.byOutRole[1] = SPK_FL_WOOFER;
  g_SpkGroups.Reset();
  g_SpkGroups.m_nFrontLeftMembers[0] = 0;
  g_SpkGroups.m_nFrontLeftMembers[1] = 1;
  Out(1)->SetDelay(959);
  const struct {
    int link, spin, step, expected;
  } cases[] = {{0, IDC_OUT_DELAY_MS_SPIN, 1, 959}, {1, IDC_OUT_DELAY_MS_SPIN, 1, 960}, {1, IDC_OUT_DELAY_MS_SPIN, 1, 960},
               {1, IDC_OUT_DELAY_MS_SPIN, -10, 950}, {1, IDC_OUT_DELAY_CM_SPIN, 1, DelayStepByCm(950, 1)}};
  for (const auto& c : cases) {
    g_SpkGroups.m_nFrontLeftLink = c.link;
    page.SendMessage(WM_SPIN_DELAY_STEP, static_cast<WPARAM>(c.spin), c.step);
    EXPECT_EQ(Out(1)->GetDelay(), c.expected) << c.link << " " << c.step;
  }
  EXPECT_EQ(Out(0)->GetDelay(), 0) << "the selected output moves through its own spin";
  // g_SpkGroups is global and outlives the fixture, so it is reset here.
  g_SpkGroups.Reset();
}

TEST_F(OutputPageDelayLevel, HiddenDelayFieldsHoldOneValueInThreeUnits) {
  // A cm position of 96 shows 96 in the ms and inch fields and is stored as 96, so all three hold
  // one raw delay value.
  Spin(IDC_OUT_DELAY_CM_SPIN).SetPos(96);
  Notify(IDC_OUT_DELAY_CM_SPIN);
  EXPECT_EQ(Edit(IDC_OUT_DELAY_MS_EDIT).GetValue(), 96);
  EXPECT_EQ(Edit(IDC_OUT_DELAY_INCH_EDIT).GetValue(), 96);
  EXPECT_EQ(Out(0)->GetDelay(), 96);
}

TEST_F(OutputPageDelayLevel, HiddenDelayPanelChangesOnlyTheDisplayAndKeepsItsToggleAcrossLanguages) {
  CDelayDlg* panel = &page.GetDelayPanel();
  ASSERT_EQ(panel->GetParent(), &page);
  EXPECT_FALSE(panel->IsWindowVisible());
  EXPECT_TRUE(panel->IsMs());
  // Choosing cm changes only the panel. The visible field's type stays 1 and g_nDelayUnit stays 0.
  panel->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDC_DELAY_CM, BN_CLICKED)), 0);
  GuiTest::RunPending();
  EXPECT_TRUE(panel->IsCm());
  EXPECT_EQ(Edit(IDC_OUT_DELAY_EDIT).GetType(), 1);
  EXPECT_EQ(g_nDelayUnit, 0);
  // ApplyLanguage runs for both languages, and the panel must keep cm after each.
  for (int language : {1, 0}) {
    g_nLanguage = language;
    page.ApplyLanguage();
    EXPECT_TRUE(panel->IsCm()) << language;
    EXPECT_FALSE(panel->IsMs()) << language;
  }
}

TEST_F(OutputPageDelayLevel, MixLevelRoutinesSetTheStoredLevelWhenOnAndNothingForAnOutputOutsideTheEight) {
  using Setter = void (COutputDlg::*)(int, BOOL);
  const Setter setters[6] = {&COutputDlg::SetMixLevel1, &COutputDlg::SetMixLevel2, &COutputDlg::SetMixLevel3,
                             &COutputDlg::SetMixLevel4, &COutputDlg::SetMixLevel5, &COutputDlg::SetMixLevel6};
  for (int source = 1; source <= 6; ++source) {
    // Each source gets its own stored level (11 to 16) and a model level of 70, so a write of
    // either value is visible.
    page.m_nStoredMix[source - 1] = 10 + source;
    Out(2)->SetMixLevel(source, 70);
    (page.*setters[source - 1])(2, TRUE);
    EXPECT_EQ(Out(2)->GetMixLevel(source), 10 + source) << source;
    (page.*setters[source - 1])(2, FALSE);
    EXPECT_EQ(Out(2)->GetMixLevel(source), 0) << source;
    EXPECT_NE(Out(3)->GetMixLevel(source), 10 + source) << "another output keeps its level";
  }
  std::vector<int> before;
  for (int j = 0; j < 8; ++j) before.push_back(Out(j)->GetMixLevel(1));
  // Outputs -1 and 8 are outside 0 to 7, and none of the eight outputs may change.
  for (int output : {-1, 8}) page.SetMixLevel1(output, TRUE);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(Out(j)->GetMixLevel(1), before[static_cast<size_t>(j)]) << j;
}

// The page's routines without a caller: toggling an output's on flag, setting an output's level (which
// switches it on when the level changes and leaves the levels of its link group alone), and copying the
// level of the page's own gain strip, never created and so at level 0, into the master volume.
TEST_F(OutputPageDelayLevel, RoutinesWithoutACallerToggleSetTheLevelAndCopyTheMasterLevel) {
  Out(3)->SetOn(1);
  page.ToggleOutputOn(3);
  EXPECT_FALSE(Out(3)->IsOn());
  page.ToggleOutputOn(3);
  EXPECT_TRUE(Out(3)->IsOn());

  Link({1, 2});
  struct Case {
    int level;
    bool switchedOn;
  };
  // The first case repeats the current gain and must not switch the output on. The second, 400, is
  // a change and switches it on; output 2 keeps its gain in both.
  for (const Case c : {Case{Out(1)->GetGain(), false}, Case{400, true}}) {
    SCOPED_TRACE(c.level);
    Out(1)->SetOn(0);
    const int mate = Out(2)->GetGain();
    page.SetOutputLevel(1, c.level);
    EXPECT_EQ(Out(1)->GetGain(), c.level);
    EXPECT_EQ(Out(1)->IsOn() != FALSE, c.switchedOn);
    EXPECT_EQ(Out(2)->GetGain(), mate) << "the link group keeps its own level";
  }

  // Earlier frames are drained so that only ApplyMasterLevel's requests are checked.
  TakeQueuedFrames();
  // Nonzero bytes and a cleared enable make the writes of 0, 0 and 1 visible.
  g_bySystemData[SYS_MASTER_VOLUME] = 0x34;
  g_bySystemData[SYS_MASTER_VOLUME + 1] = 0x12;
  g_bySystemData[SYS_MASTER_ENABLE] = 0;
  page.ApplyMasterLevel();
  EXPECT_EQ(g_bySystemData[SYS_MASTER_VOLUME], 0);
  EXPECT_EQ(g_bySystemData[SYS_MASTER_VOLUME + 1], 0);
  EXPECT_EQ(g_bySystemData[SYS_MASTER_ENABLE], 1);
  const std::vector<std::string> asked = TakeQueuedFrames();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "SetSystemDataDirty 1"), asked.end());
}
