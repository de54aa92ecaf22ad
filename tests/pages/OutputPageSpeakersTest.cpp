/*
 * Exercises the output page's speaker-position buttons, link-group copying, the hidden frequency
 * lists, the lock check and keyboard focus. The derived fixture adds three helpers: SetRoles
 * writes roles into the global role table, reloads and refreshes the buttons; SetMasks gives each
 * listed output one shared link mask; FocusedId reads the focused control's id. The link tests
 * read the recorder's log of requests and frames to check their exact order. kSeats maps each role
 * to its button id, its place in a car and its English name, and the layout and tip tests use it.
 */
#include "OutputPageFixture.h"

#include "controls/XPButton.h"
#include "model/GlobalData.h"
#include "model/SpeakerRole.h"
#include "platform/gui/Resources.h"
#include "res/Resource.h"

#include <map>
#include <string>

class OutputPageSpeakers : public OutputPageTest {
protected:
  void SetRoles(std::initializer_list<std::pair<int, int>> outputRoles) {
    // Roles are written to the global table, which SetUp zeroes before each test; outputs left out
    // keep the role they had.
    for (auto [output, role] : outputRoles) g_SpkRole.byOutRole[output] = static_cast<BYTE>(role);
    Load();
    page.UpdateSpeakerButtons();
  }
  CBtnPng& Button(int id) { return Item<CBtnPng>(id); }
  void SetMasks(std::initializer_list<int> members) {
    int mask = 0;
    // Each member sets its own bit, so {0, 1, 2} gives 0x07, the mask later expected inside the
    // group key.
    for (int o : members) mask |= 1 << o;
    for (int o : members) page.SetLinkMask(o, mask);
  }
  int FocusedId() {
    CWnd* focus = CWnd::GetFocus();
    // Returns 0 when nothing in the thread has the focus.
    return focus ? focus->GetDlgCtrlID() : 0;
  }
};

TEST_F(OutputPageSpeakers, ButtonsShowTheRolesInUseBoundToTheirOutputs) {
  SetRoles({{0, SPK_FL_TWEETER}, {2, SPK_SUB}});
  // 4605 is the FL-Tweeter button and 4623 the Subwoofer button (see kSeats); a button's user data
  // holds its output.
  EXPECT_TRUE(Button(4605).IsWindowVisible());
  EXPECT_TRUE(Button(4605).IsOn()) << "output 0 is selected";
  EXPECT_EQ(Button(4605).GetUserData(), 0);
  EXPECT_TRUE(Button(4623).IsWindowVisible());
  EXPECT_FALSE(Button(4623).IsOn());
  EXPECT_EQ(Button(4623).GetUserData(), 2);
  EXPECT_FALSE(Button(4611).IsWindowVisible());
  // Roles out of range are ignored.
  page.ShowSpeakerButton(0, TRUE, 1);
  page.ShowSpeakerButton(25, TRUE, 1);
  page.SetSpeakerButtonOn(25, TRUE);
  page.HideSpeakerButton(0);
  // A role leaving its output hides its button on the next refresh.
  SetRoles({{2, SPK_NONE}});
  EXPECT_FALSE(Button(4623).IsWindowVisible());
  EXPECT_FALSE(Button(4623).IsOn());
}

TEST_F(OutputPageSpeakers, CentrePairMovesTogetherAndApart) {
  CRect single;
  // The centre tweeter's place while it stands alone, taken before any role is set.
  Button(4601).GetWindowRect(&single);
  SetRoles({{3, SPK_C_TWEETER}, {4, SPK_C_WOOFER}});
  CRect woofer;
  Button(4600).GetWindowRect(&woofer);
  EXPECT_TRUE(Button(4601).IsWindowVisible());
  EXPECT_TRUE(Button(4600).IsWindowVisible());
  page.HideSpeakerButton(SPK_C_TWEETER);
  CRect after;
  Button(4600).GetWindowRect(&after);
  EXPECT_EQ(after, woofer) << "hiding the tweeter leaves the woofer in place";
  // Brought back on output 3 and left alone by hiding the woofer, the tweeter must return to the
  // single place.
  page.ShowSpeakerButton(SPK_C_TWEETER, FALSE, 3);
  page.HideSpeakerButton(SPK_C_WOOFER);
  Button(4601).GetWindowRect(&after);
  EXPECT_EQ(after, single) << "the tweeter goes back to the single centre place";
}

// The click asks the view to select the output, so every page and strip follows it; the page itself
// changes no selection.
TEST_F(OutputPageSpeakers, ClickAsksTheViewToSelectAnotherOutput) {
  SetRoles({{0, SPK_FL_TWEETER}, {1, SPK_FR_TWEETER}});
  // Drops the frames from SetRoles, so only the clicks are read.
  TakeQueuedFrames();
  Notify(4605);
  EXPECT_TRUE(TakeQueuedFrames().empty()) << "the selected output's button does nothing";
  Notify(4611);
  // The page only asks the view to select; g_nCurOutput still names output 0.
  EXPECT_EQ(TakeQueuedFrames(), std::vector<std::string>{"SelectOutput 1"});
  EXPECT_EQ(g_nCurOutput, 0);
}

TEST_F(OutputPageSpeakers, LinkGroupTakesTheSourceBetweenOffAndOnPieces) {
  SetMasks({0, 1, 2});
  Band(0, 4)->SetGain(6.5);
  // Output 0 is the source, with a distinct gain; output 1 is switched off, to check that its on
  // flag survives the copy.
  Out(1)->SetOn(0);
  TakeQueuedFrames();
  page.SendMessage(WM_LINK_GROUPS_CHANGED, 0, 0);
  // The copies are checked together before anything is queued.
  const std::vector<std::string> expected = {"BringOutputsIntoRange 0 > 1 2", "level0", "level1", "level2", "block1",
                                             "block2", "level0", "level1", "level2"};
  EXPECT_EQ(TakeQueuedFrames(), expected);
  // Linked members share a group key: the mask key with the group's bits.
  for (int o : {0, 1, 2}) EXPECT_EQ(g_nLinkGroup[o], LINK_MASK_KEY | 0x07);
  EXPECT_EQ(g_nLinkGroup[3], 3) << "an output alone keeps its own index";
  EXPECT_EQ(Band(1, 4)->GetGain(), Band(0, 4)->GetGain());
  EXPECT_EQ(Band(2, 4)->GetGain(), Band(0, 4)->GetGain());
  EXPECT_EQ(Out(1)->IsOn(), 0) << "the remembered on flag comes back";
  EXPECT_EQ(Out(0)->IsOn(), 1);
  EXPECT_EQ(g_nCurOutput, 0);
}

// A source the check brought into range goes with its copies, between the same off and on pieces.
TEST_F(OutputPageSpeakers, ASourceBroughtIntoRangeGoesWithItsCopiesBetweenOffAndOn) {
  SetMasks({0, 1});
  // The recorder reports source 0 as brought into range, so block0 is expected in the log as well.
  view.broughtSources = {0};
  TakeQueuedFrames();
  page.SendMessage(WM_LINK_GROUPS_CHANGED, 0, 0);
  const std::vector<std::string> expected = {"BringOutputsIntoRange 0 > 1", "level0", "level1", "block0", "block1",
                                             "level0", "level1"};
  EXPECT_EQ(TakeQueuedFrames(), expected);
}

TEST_F(OutputPageSpeakers, LinkGroupEdgeCases) {
  // wParam names the source output; output 3 has no partners.
  page.SendMessage(WM_LINK_GROUPS_CHANGED, 3, 0);
  EXPECT_EQ(TakeQueuedFrames(), (std::vector<std::string>{"level3", "level3"})) << "alone: nothing copied";
  // With the live link off, the level pieces are dropped; SetUp turns it back on for the next
  // test.
  g_bSendLive = 0;
  SetMasks({4, 5});
  page.SendMessage(WM_LINK_GROUPS_CHANGED, 5, 0);
  EXPECT_EQ(TakeQueuedFrames(), (std::vector<std::string>{"BringOutputsIntoRange 5 > 4", "block4"})) << "no level pieces without a live link";
  page.SendMessage(WM_LINK_GROUPS_CHANGED, 9, 0);
  EXPECT_TRUE(TakeQueuedFrames().empty()) << "an output past the last one is ignored";
}

TEST_F(OutputPageSpeakers, RefreshGroupStripsSharesTheSelectState) {
  SetMasks({0, 1});
  // Mask 0x03 covers outputs 0 and 1, so both strips take the same select state.
  page.RefreshGroupStrips(0, 0x03);
  EXPECT_EQ(page.IsStripSelected(0), page.IsStripSelected(1));
  EXPECT_FALSE(page.IsOutputLinked(2));
  EXPECT_TRUE(page.IsOutputLinked(1));
}

TEST_F(OutputPageSpeakers, HiddenHighPassListSetsTheFrequencyWithinTheLowPass) {
  Link({0, 1});
  Out(0)->GetLowPass()->SetFreq(10000, FALSE);
  Load();
  // Item 30 stands for 20 kHz per the message below; it is above the low-pass at 10000, so the
  // high-pass stops at 10000 on the source and on its linked copy.
  Item<CComBoxBtn>(IDC_OUT_FREQ_LIST_A).SetCurSel(30);
  page.SendMessage(WM_COMBO_SELECT, OUT_LIST_FREQ_A, 30);
  EXPECT_EQ(Out(0)->GetHighPass()->GetFreq(), 10000) << "20 kHz is above the low-pass";
  EXPECT_EQ(Out(1)->GetHighPass()->GetFreq(), 10000);
  EXPECT_EQ(g_bOutputEdited[0], 1);
  const int before = Out(0)->GetLowPass()->GetFreq();
  // The low-pass list of the same kind leaves the low-pass frequency as it was.
  Item<CComBoxBtn>(IDC_OUT_FREQ_LIST_B).SetCurSel(0);
  page.SendMessage(WM_COMBO_SELECT, OUT_LIST_FREQ_B, 0);
  EXPECT_EQ(Out(0)->GetLowPass()->GetFreq(), before) << "the hidden low-pass list does nothing";
}

TEST_F(OutputPageSpeakers, CheckLockAfterLoad) {
  g_bStripsLocked = 1;
  page.GetDelayPanel().m_btnLock.SetOn(TRUE);
  // With no roles in use, the lock is cleared, both in the global and on the button.
  page.CheckLockAfterLoad();
  EXPECT_EQ(g_bStripsLocked, 0) << "no roles: the lock goes";
  EXPECT_FALSE(page.GetDelayPanel().m_btnLock.IsOn());
  g_bStripsLocked = 1;
  SetRoles({{2, SPK_SUB}, {5, SPK_L_SUB}});
  TakeQueuedFrames();
  // With roles, the lock stays and the view is asked to select output 2, the lowest output with a
  // role.
  page.CheckLockAfterLoad();
  EXPECT_EQ(g_bStripsLocked, 1);
  EXPECT_EQ(TakeQueuedFrames(), std::vector<std::string>{"SelectOutput 2"})
      << "the view selects the first output with a role, for every page";
  g_bStripsLocked = 0;
}

// One keyboard move: the EQ mode, the message the page gets, the field it comes from (sent as
// wParam), the direction (a key code, or 0 for the next field) and the id expected to hold the
// focus.
struct FieldMove {
  bool geq;
  UINT message;
  int from;
  LPARAM direction;
  int to;
};

TEST_F(OutputPageSpeakers, KeyboardMovesBetweenFields) {
  // The same from id can lead elsewhere in G.EQ than in P.EQ; a next-field move from 2817 keeps
  // the focus on 2817.
  const FieldMove moves[] = {
      {false, WM_EDIT_NAVIGATE, 1004, VK_RIGHT, 1005}, {false, WM_EDIT_NAVIGATE, 1005, VK_RIGHT, 2827},
      {false, WM_EDIT_NAVIGATE, 2827, VK_RIGHT, 5200}, {false, WM_EDIT_NAVIGATE, 5203, VK_RIGHT, 5204},
      {false, WM_EDIT_NAVIGATE, 5230, VK_RIGHT, 4500}, {false, WM_EDIT_NAVIGATE, 4530, VK_RIGHT, 5000},
      {false, WM_EDIT_NAVIGATE, 5030, VK_RIGHT, 2817}, {false, WM_EDIT_NAVIGATE, 5000, VK_LEFT, 4530},
      {false, WM_EDIT_NAVIGATE, 4500, VK_LEFT, 5230},  {false, WM_EDIT_NAVIGATE, 5200, VK_LEFT, 2827},
      {false, WM_EDIT_NAVIGATE, 2817, VK_LEFT, 5030},  {false, WM_EDIT_NAVIGATE, 1005, VK_LEFT, 1004},
      {false, WM_EDIT_NAVIGATE, 5199, VK_RIGHT, 5200}, {false, WM_EDIT_NEXT_FIELD, 4507, 0, 5007},
      {false, WM_EDIT_NEXT_FIELD, 5207, 0, 4507},      {false, WM_EDIT_NEXT_FIELD, 5007, 0, 5208},
      {false, WM_EDIT_NEXT_FIELD, 5030, 0, 2817},      {false, WM_EDIT_NEXT_FIELD, 2817, 0, 2817},
      {true, WM_EDIT_NAVIGATE, 2827, VK_RIGHT, 5000},  {true, WM_EDIT_NAVIGATE, 5000, VK_LEFT, 2827},
      {true, WM_EDIT_NAVIGATE, 5004, VK_RIGHT, 5005},  {true, WM_EDIT_NAVIGATE, 4999, VK_RIGHT, 5000},
  };
  for (const FieldMove& m : moves) {
    Item<CXPButton>(IDC_OUT_EQ_MODE).SetCheck(m.geq);
    // The button check and the page's layout are both set, so the mode the page acts on matches
    // the button.
    page.SetEqModeView(m.geq ? 1 : 0);
    if (CWnd* field = GuiTest::Find(&page, m.from)) field->SetFocus();
    else page.SetFocus();  // 4999 and 5199 name no field
    page.SendMessage(m.message, static_cast<WPARAM>(m.from), m.direction);
    GuiTest::RunPending();
    EXPECT_EQ(FocusedId(), m.to) << (m.geq ? "G.EQ " : "P.EQ ") << m.from << " dir " << m.direction;
  }
}

// A keyboard move takes a pointer that rests on the graph to the graph's lower left corner, outside
// the plot, so the next pointer move does not make the band under it hot and take the selection from
// the field; a pointer elsewhere stays where it is.
TEST_F(OutputPageSpeakers, AKeyboardMoveTakesThePointerOffTheGraph) {
  CWnd& graph = Item<CWnd>(IDC_OUT_GRAPH);
  CRect rc;
  graph.GetWindowRect(&rc);
  for (const bool onGraph : {true, false}) {
    SCOPED_TRACE(onGraph ? "pointer on the graph" : "pointer away");
    // The pointer starts at the graph's centre, or 5 pixels above and left of it.
    const CPoint start = onGraph ? rc.CenterPoint() : CPoint(rc.left - 5, rc.top - 5);
    GuiTest::MouseAtScreen(WM_MOUSEMOVE, start);
    Item<CWnd>(1004).SetFocus();
    page.SendMessage(WM_EDIT_NAVIGATE, 1004, VK_RIGHT);
    GuiTest::RunPending();
    EXPECT_EQ(FocusedId(), 1005);
    POINT after{};
    ASSERT_TRUE(GetCursorPos(&after));
    // The lower left corner is outside the rectangle because PtInRect excludes the bottom edge.
    EXPECT_EQ(CPoint(after), onGraph ? CPoint(rc.left, rc.bottom) : start);
    EXPECT_FALSE(rc.PtInRect(after));
  }
}

TEST_F(OutputPageSpeakers, FirstBandFieldFromOutsideAFieldOnly) {
  page.SetFocus();
  page.navigation.clear();
  page.FocusFirstBandEdit();
  GuiTest::RunPending();
  EXPECT_EQ(FocusedId(), IDC_OUT_BAND_FREQ_EDIT) << "P.EQ starts at band 0's frequency";
  page.navigation.clear();
  // A second call while a field already has the focus posts no navigation.
  page.FocusFirstBandEdit();
  GuiTest::RunPending();
  EXPECT_TRUE(page.navigation.empty()) << "already in a field: nothing";
  Item<CXPButton>(IDC_OUT_EQ_MODE).SetCheck(TRUE);
  page.SetEqModeView(1);
  page.SetFocus();
  page.FocusFirstBandEdit();
  GuiTest::RunPending();
  EXPECT_EQ(FocusedId(), IDC_OUT_BAND_GAIN_EDIT) << "G.EQ starts at band 0's gain";
}

// Hidden under the mix or the lock page, the page takes no focus: not from Tab in the view, not from a
// move that was posted while it was shown.
TEST_F(OutputPageSpeakers, AHiddenPageTakesNoFocus) {
  page.SetFocus();
  page.ShowWindow(SW_HIDE);
  // The control that took the focus when the page hid; the page must leave the focus there.
  CWnd* const heir = CWnd::GetFocus();
  EXPECT_NE(heir, &page) << "the hidden page gives the focus up";
  page.FocusFirstBandEdit();
  page.SendMessage(WM_EDIT_NAVIGATE, 1004, VK_RIGHT);
  page.SendMessage(WM_EDIT_NEXT_FIELD, 5207, 0);
  GuiTest::RunPending();
  EXPECT_EQ(CWnd::GetFocus(), heir);
  page.ShowWindow(SW_SHOW);
  page.SetFocus();
  // 4011 is a field that is hidden on the shown page.
  page.SendMessage(WM_EDIT_NAVIGATE, 4011, VK_RIGHT);
  EXPECT_EQ(CWnd::GetFocus(), &page) << "a hidden field of a shown page takes no focus either";
}

TEST_F(OutputPageSpeakers, GroupMarksFollowTheSelectedOutputsGroup) {
  // Output 0 is in no group, so the marks stay hidden.
  page.ShowGroupMarks(TRUE);
  EXPECT_FALSE(GuiTest::Find(&page, IDC_OUT_UNBOUND_FIRST)->IsWindowVisible()) << "output 0 alone";
  Link({0, 2});
  // With 0 and 2 linked, three marks from IDC_OUT_UNBOUND_FIRST are shown.
  page.ShowGroupMarks(TRUE);
  for (int id = IDC_OUT_UNBOUND_FIRST; id < IDC_OUT_UNBOUND_FIRST + 3; ++id)
    EXPECT_TRUE(GuiTest::Find(&page, id)->IsWindowVisible());
  page.ShowGroupMarks(FALSE);
  EXPECT_FALSE(GuiTest::Find(&page, IDC_OUT_UNBOUND_FIRST)->IsWindowVisible());
}

namespace {

// The speaker-position buttons by where their speakers sit in a car.
enum class Side { Left, Centre, Right };
// The layout test compares these by their order: left before centre before right, and front before
// rear before back.
enum class Zone { Front, Rear, Back };
// Ties a role to its button id, its place and the English name its tip shows in language 0.
struct SpeakerSeat {
  int role;
  int id;
  Side side;
  Zone zone;
  const char* name;
};
// Twenty-four seats, the tool count the tip test expects.
constexpr SpeakerSeat kSeats[] = {
    {SPK_FL_TWEETER, 4605, Side::Left, Zone::Front, "FL-Tweeter"},
    {SPK_FL_MID, 4604, Side::Left, Zone::Front, "FL-Midrange"},
    {SPK_FL_WOOFER, 4603, Side::Left, Zone::Front, "FL-Woofer"},
    {SPK_FL_MT, 4606, Side::Left, Zone::Front, "FL-M & T"},
    {SPK_FL_MW, 4607, Side::Left, Zone::Front, "FL-M & WF"},
    {SPK_FL_FULL, 4608, Side::Left, Zone::Front, "FL-Full"},
    {SPK_FR_TWEETER, 4611, Side::Right, Zone::Front, "FR-Tweeter"},
    {SPK_FR_MID, 4610, Side::Right, Zone::Front, "FR-Midrange"},
    {SPK_FR_WOOFER, 4609, Side::Right, Zone::Front, "FR-Woofer"},
    {SPK_FR_MT, 4612, Side::Right, Zone::Front, "FR-M & T"},
    {SPK_FR_MW, 4613, Side::Right, Zone::Front, "FR-M & WF"},
    {SPK_FR_FULL, 4614, Side::Right, Zone::Front, "FR-Full"},
    {SPK_RL_TWEETER, 4616, Side::Left, Zone::Rear, "RL-Tweeter"},
    {SPK_RL_WOOFER, 4615, Side::Left, Zone::Rear, "RL-Woofer"},
    {SPK_RL_FULL, 4619, Side::Left, Zone::Rear, "RL-Full"},
    {SPK_RR_TWEETER, 4618, Side::Right, Zone::Rear, "RR-Tweeter"},
    {SPK_RR_WOOFER, 4617, Side::Right, Zone::Rear, "RR-Woofer"},
    {SPK_RR_FULL, 4620, Side::Right, Zone::Rear, "RR-Full"},
    {SPK_C_TWEETER, 4601, Side::Centre, Zone::Front, "C-Tweeter"},
    {SPK_C_WOOFER, 4600, Side::Centre, Zone::Front, "C-Woofer"},
    {SPK_C_FULL, 4602, Side::Centre, Zone::Front, "C-Full"},
    {SPK_L_SUB, 4621, Side::Left, Zone::Back, "L-Subwoofer"},
    {SPK_R_SUB, 4622, Side::Right, Zone::Back, "R-Subwoofer"},
    {SPK_SUB, 4623, Side::Centre, Zone::Back, "Subwoofer"},
};

}  // namespace

// Seen from above with the front at the top: left of centre of right, front above rear above the
// subwoofers, the pairs level with each other, and each side's tweeter above its midrange above its
// woofer; no button covers another and all lie in the speaker region of the page.
TEST_F(OutputPageSpeakers, ButtonsSitAsTheSpeakersInACarSeenFromAbove) {
  // Rectangles in page client coordinates, keyed by role.
  std::map<int, CRect> at;
  for (const SpeakerSeat& s : kSeats) {
    CRect rc;
    Button(s.id).GetWindowRect(&rc);
    page.ScreenToClient(&rc);
    at[s.role] = rc;
  }
  const auto x = [&](int role) { return at[role].CenterPoint().x; };
  const auto y = [&](int role) { return at[role].CenterPoint().y; };
  for (const SpeakerSeat& a : kSeats)
    for (const SpeakerSeat& b : kSeats) {
      // Left-to-right order is checked only within one zone.
      if (a.side < b.side && a.zone == b.zone) {
        EXPECT_LT(x(a.role), x(b.role)) << a.name << " lies left of " << b.name;
      }
      if (a.zone < b.zone) {
        // The whole of a zone's button lies above the next zone's button, not just its centre.
        EXPECT_LT(at[a.role].bottom, at[b.role].top) << a.name << " lies ahead of " << b.name;
      }
      CRect overlap;
      // Every ordered pair of different buttons is checked once, so any overlap fails.
      if (a.id != b.id) {
        EXPECT_FALSE(overlap.IntersectRect(at[a.role], at[b.role])) << a.name << " covers " << b.name;
      }
    }
  // Adds k to the first role, so it walks the six front roles and the three rear roles that follow
  // it in value, pairing left with right.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(y(SPK_FL_TWEETER + k), y(SPK_FR_TWEETER + k)) << "front pair " << k;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(y(SPK_RL_TWEETER + k), y(SPK_RR_TWEETER + k)) << "rear pair " << k;
  // The sum test puts the centre subwoofer exactly midway between the other two, with no rounding
  // slack.
  EXPECT_EQ(x(SPK_L_SUB) + x(SPK_R_SUB), 2 * x(SPK_SUB)) << "the subwoofers stand evenly across the back";
  // The rear left has no midrange, so its full-range button is the third of its stack.
  const int stacks[][3] = {{SPK_FL_TWEETER, SPK_FL_MID, SPK_FL_WOOFER},
                           {SPK_FR_TWEETER, SPK_FR_MID, SPK_FR_WOOFER},
                           {SPK_RL_TWEETER, SPK_RL_WOOFER, SPK_RL_FULL},
                           {SPK_C_TWEETER, SPK_C_WOOFER, SPK_C_FULL}};
  for (const auto& stack : stacks) {
    EXPECT_EQ(x(stack[0]), x(stack[1])) << "role " << stack[0] << " and its partner stand in one column";
    EXPECT_LT(y(stack[0]), y(stack[1])) << "role " << stack[0];
    EXPECT_LT(y(stack[1]), y(stack[2])) << "role " << stack[1];
  }
  const CRect region(38, 93, 163, 297);  // x 31..130 and y 62..198 dialog units of the page
  for (const SpeakerSeat& s : kSeats) {
    CRect inside;
    inside.IntersectRect(at[s.role], region);
    EXPECT_EQ(inside, at[s.role]) << s.name << " leaves the speaker region";
  }
}

// Each button names its role in a tip, in the language of the page.
TEST_F(OutputPageSpeakers, EachButtonNamesItsRoleInATipOfTheLanguage) {
  // Returning to language 0 checks that the English names come back after language 1.
  for (int language : {0, 1, 0}) {
    g_nLanguage = language;
    page.ApplyLanguage();
    ASSERT_EQ(page.GetSpeakerTips().GetToolCount(), 24);
    for (const SpeakerSeat& s : kSeats) {
      CString tip;
      page.GetSpeakerTips().GetText(tip, &Button(s.id));
      const std::string expected =
          language ? AfxLoadString(IDS_ROLE_ZH_BASE + static_cast<UINT>(s.role)).GetString() : s.name;
      EXPECT_EQ(std::string(tip.GetString()), expected) << s.name;
    }
  }
}
