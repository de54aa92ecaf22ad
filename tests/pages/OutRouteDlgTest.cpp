#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"
#include "pages/StripGroupTables.h"
#include "platform/gui/Resources.h"
#include "res/Resource.h"
#include "res/ResourceStrips.h"
#include "tests/pages/PageFixture.h"

#include <algorithm>
#include <map>
#include <string>
#include <thread>

namespace {

// Whether this thread holds the frame lock: another thread cannot take it then.
bool FrameLockHeldHere() {
  bool taken = false;
  std::thread other([&taken] {
    taken = g_csSend.TryLock();
    if (taken) g_csSend.Unlock();
  });
  other.join();
  return !taken;
}

// A step of the copy made without the frame lock is marked, so the worker could see it half done.
std::string Locked(std::string call) { return FrameLockHeldHere() ? call : call + " (unlocked)"; }

// The view and output page as the strips see them: hands out the test's strips and records calls.
class FakeStripHost : public IOutStripHost {
public:
  COutRoute_Dlg* strips[8] = {};
  std::vector<std::string> calls;
  int masks[8] = {1, 2, 4, 8, 16, 32, 64, 128};
  CWnd* wnd = nullptr;

  COutRoute_Dlg* GetViewStrip(int output) override { return strips[output]; }
  void SelectOutput(int output) override {
    g_nCurOutput = output;
    calls.push_back("select " + std::to_string(output));
  }
  void SwitchGroupForCopy(int output, BOOL off) override {
    calls.push_back(Locked((off ? "off " : "on ") + std::to_string(output)));
  }
  // The checked copy may ask a question, so it comes before the frame lock is taken.
  std::vector<int> CopyOutputChecked(int from, int to) override {
    calls.push_back(FrameLockHeldHere() ? "copy under the lock" : "copy " + std::to_string(from) + ">" + std::to_string(to));
    return broughtSources;
  }
  std::vector<int> broughtSources;  // what the checked copy answers
  void QueueOutputBlock(int ch) override { calls.push_back(Locked("block " + std::to_string(ch))); }
  void SyncGroupStrips(int output, int group) override {
    calls.push_back("sync " + std::to_string(output) + " " + std::to_string(group));
  }
  void RedrawGraph() override { calls.push_back("graph"); }
  void RefreshGroupStrips(int output, int mask) override {
    calls.push_back("refresh " + std::to_string(output) + " " + std::to_string(mask));
  }
  int GetLinkMask(int output) const override { return masks[output]; }
  void SetLinkMask(int output, int mask) override { masks[output] = mask; }
  CWnd* GetLinkMaskWnd() override { return wnd; }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

void ClearGroupState() {
  StripGroupTables() = CStripGroupTables{};
  ResetLinkGroups();
  for (int i = 0; i < 8; ++i) g_bOutputEdited[i] = 0;
  g_nLastGroupFounder = -1;
  g_nFlag[FLAG_GROUP_FOUNDED] = 0;
  g_bLRLinked = 0;
}

void SetRoles(std::initializer_list<std::pair<int, int>> roles) {
  std::fill(std::begin(g_SpkRole.byOutRole), std::end(g_SpkRole.byOutRole), 0);
  for (auto [output, role] : roles) g_SpkRole.byOutRole[output] = static_cast<BYTE>(role);
  ClaimSpeakerRole(GetSlotRole(0), 0);
}

class OutRouteDlgTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    ClearGroupState();
    SetRoles({});
    g_menuSpkType.DestroyMenu();
    g_menuSpkType.LoadMenu(IDR_SPEAKER_ROLE_MENU_EN);
    m_host.wnd = &m_parent;
    COutRoute_Dlg::SetHost(&m_host);
    for (int i = 0; i < 8; ++i) {
      ASSERT_TRUE(m_strips[i].Create(IDD_OUT_STRIP, &m_parent));
      m_strips[i].SetBackground(IDB_STRIP_BACK_EN);
      m_strips[i].SetTitleBitmaps(818 + 3 * i, 817 + 3 * i, 819 + 3 * i);
      m_strips[i].MoveWindow(20 + 163 * i, 66, 102, 48, TRUE);
      m_strips[i].ShowWindow(SW_SHOW);
      m_strips[i].m_nIndex = i;
      m_strips[i].m_pOutData = m_data.GetOutput(i);
      m_strips[i].m_pOwner = &m_parent;
      m_strips[i].m_nLinkMask = 1 << i;
      m_host.strips[i] = &m_strips[i];
    }
    GuiTest::RunPending();
    m_parent.notices.clear();
  }
  void TearDown() override {
    COutRoute_Dlg::SetHost(nullptr);
    AfxSetPopupMenuHook(nullptr);
    ClearGroupState();
    SetRoles({});
    PageTest::TearDown();
  }

  void GroupClick(int i, UINT kind) { m_strips[i].SendMessage(WM_GROUPBTN_CLICK, kind, 0); }
  BYTE SentGroup(int i) const { return g_CurImage.Output[i].by[OUT_LINK_GROUP]; }
  BOOL LinkOn(int i) { return m_strips[i].m_btnLinkGroup.IsOn(); }

  // Opens the role menu of output i and answers it with the item id (0 dismisses); returns the menu.
  void PickRole(int i, UINT id) {
    AfxSetPopupMenuHook([id](const CMenu&, CPoint) { return id; });
    GuiTest::Click(&m_strips[i], IDC_STRIP_SPEAKER_TYPE);
    GuiTest::RunPending();
  }

  CKTV_Data m_data;
  FakeStripHost m_host;
  COutRoute_Dlg m_strips[8];
};

TEST_F(OutRouteDlgTest, TitleClickAndSourceTogglesPostToTheOwner) {
  GuiTest::Click(&m_strips[3], IDC_STRIP_TITLE);
  GuiTest::RunPending();
  auto posted = m_parent.Take(WM_SELECT_OUTPUT);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, 3u);
  EXPECT_EQ(posted[0].lParam, 0);

  // Toggle 7 (2831) shows A while off and B while on; each click flips it and posts its own message.
  for (int expected : {1, 0}) {
    GuiTest::Click(&m_strips[3], 2831);
    GuiTest::RunPending();
    posted = m_parent.Take(WM_MIX_TOGGLE_1 + 6);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 3u);
    EXPECT_EQ(posted[0].lParam, expected);
    EXPECT_EQ(m_strips[3].GetSourceToggle(7), expected);
    GuiTest::PointerAway(&m_strips[3]);
    EXPECT_EQ(m_strips[3].m_btnSource[6].ChooseBitmap(FALSE), expected ? 1078u : 1088u);
  }
}

// The state of role r's item: front and rear roles sit in side popups, centre and subwoofer in one.
UINT RoleItemState(CMenu* top, int role) {
  struct Place {
    int first, popup, perSide;
  };
  for (const Place& p : {Place{1, 1, 6}, Place{13, 2, 3}, Place{19, 3, 3}, Place{22, 4, 3}}) {
    const int offset = role - p.first;
    const bool sided = p.popup <= 2;
    if (offset < 0 || offset >= (sided ? 2 : 1) * p.perSide) continue;
    CMenu* menu = top->GetSubMenu(p.popup);
    if (sided) menu = menu->GetSubMenu(offset / p.perSide);
    return menu->GetMenuState(static_cast<UINT>(offset % p.perSide), MF_BYPOSITION);
  }
  return top->GetMenuState(0, MF_BYPOSITION);
}

TEST_F(OutRouteDlgTest, RoleMenuOffersWhatTheOutputCouldTakeWithoutItsRole) {
  SetRoles({{0, SPK_FL_FULL}, {1, SPK_C_TWEETER}});
  const SPEAKER_ROLE_TABLE before = g_SpkRole;
  CMenu* seen = nullptr;
  AfxSetPopupMenuHook([&](const CMenu& menu, CPoint) {
    seen = const_cast<CMenu*>(&menu);
    return 0u;
  });
  GuiTest::Click(&m_strips[0], IDC_STRIP_SPEAKER_TYPE);
  GuiTest::RunPending();
  ASSERT_EQ(seen, g_menuSpkType.GetSubMenu(0));
  for (int k = 0; k < SPK_STATE_COUNT; ++k) EXPECT_EQ(before.byState[k], g_SpkRole.byState[k]) << "state " << k;
  for (int k = 0; k < SPK_SLOT_COUNT; ++k) EXPECT_EQ(before.byOutRole[k], g_SpkRole.byOutRole[k]) << "slot " << k;
  EXPECT_TRUE(m_parent.Take(WM_SPEAKER_TYPE_CHANGED).empty()) << "opening the menu posts nothing";

  EXPECT_EQ(RoleItemState(seen, SPK_FL_FULL) & (MF_CHECKED | MF_GRAYED), MF_CHECKED);
  EXPECT_EQ(RoleItemState(seen, SPK_C_TWEETER) & (MF_CHECKED | MF_GRAYED), MF_CHECKED | MF_GRAYED);
  // Every other item follows the table taken without this output's role, so the roles only that role
  // blocked are offered.
  int offered = 0;
  for (int role = 1; role < SPK_ROLE_COUNT; ++role) {
    if (role == SPK_FL_FULL) continue;
    const UINT s = RoleItemState(seen, role);
    EXPECT_EQ((s & MF_GRAYED) != 0, m_strips[0].m_roleSnapshot.byState[role] != ROLE_FREE) << role;
    EXPECT_EQ((s & MF_CHECKED) != 0, m_strips[0].m_roleSnapshot.byState[role] == ROLE_TAKEN) << role;
    if (before.byState[role] == ROLE_BLOCKED && !(s & MF_GRAYED)) ++offered;
  }
  EXPECT_GT(offered, 0);
}

TEST_F(OutRouteDlgTest, PickingARolePostsItUnlessItIsTheCurrentOne) {
  SetRoles({{2, SPK_C_FULL}});
  struct Case {
    UINT id;
    bool posted;
  };
  for (const Case& c : {Case{ID_SPEAKER_ROLE_FIRST + SPK_C_FULL, false}, Case{ID_SPEAKER_ROLE_FIRST + SPK_SUB, true},
                        Case{ID_SPEAKER_ROLE_FIRST, true}}) {
    PickRole(2, c.id);
    const auto posted = m_parent.Take(WM_SPEAKER_TYPE_CHANGED);
    ASSERT_EQ(posted.size(), c.posted ? 1u : 0u) << c.id;
    if (c.posted) {
      EXPECT_EQ(posted[0].wParam, 2u);
      EXPECT_EQ(posted[0].lParam, static_cast<LPARAM>(c.id - ID_SPEAKER_ROLE_FIRST));
    }
  }
}

TEST_F(OutRouteDlgTest, SpeakerTypeTextFollowsRoleAndLanguage) {
  SetRoles({{4, SPK_FL_TWEETER}});
  for (auto [language, text] : {std::pair<int, const char*>{0, "FL-Tweeter"}, {1, "前置左高频"}}) {
    g_nLanguage = language;
    m_strips[4].UpdateSpeakerTypeText();
    CString shown;
    m_strips[4].m_btnSpeakerType.GetWindowText(shown);
    EXPECT_EQ(shown, text);
  }
}

TEST_F(OutRouteDlgTest, SelectedStripHasAGreenFrame) {
  g_nCurOutput = 1;
  for (int i : {0, 1}) {
    m_strips[i].Invalidate();
    const QImage image = GuiTest::Grab(&m_strips[i]);
    EXPECT_EQ(image.pixelColor(0, 0) == QColor(14, 181, 42), i == 1) << i;
  }
}

TEST_F(OutRouteDlgTest, CtrlKeysAndEnterEscapeLeaveTheStripAsItIs) {
  m_strips[0].SetFocus();
  for (UINT key : {UINT(VK_RETURN), UINT(VK_ESCAPE), UINT(VK_TAB)}) GuiTest::Key(&m_strips[0], key);
  GuiTest::RunPending();
  EXPECT_TRUE(m_strips[0].IsWindowVisible());
  EXPECT_TRUE(m_parent.notices.empty());
}

TEST_F(OutRouteDlgTest, DelayedSingleClickOfTheRealButtonFoundsAGroup) {
  GuiTest::Click(&m_strips[4], IDC_STRIP_LINK_GROUP);
  GuiTest::RunPending();
  EXPECT_FALSE(LinkOn(4));
  GuiTest::AdvanceTimers(GROUPBTN_CLICK_DELAY_MS);
  GuiTest::RunPending();
  EXPECT_TRUE(LinkOn(4));
  EXPECT_EQ(m_strips[4].GetClickKind(), 1);
  EXPECT_EQ(StripGroupNumber(4), 1);
  EXPECT_EQ(g_nCurOutput, 0) << "a single click founds without selecting";
  EXPECT_TRUE(m_host.Take().empty());
}

TEST_F(OutRouteDlgTest, DoubleClickFoundsAndSelectsAndOthersJoinWithACopy) {
  GroupClick(2, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(LinkOn(2));
  EXPECT_EQ(g_nCurOutput, 2);
  EXPECT_EQ(m_host.Take(), std::vector<std::string>{"select 2"});
  EXPECT_TRUE(m_strips[2].m_btnTitle.IsOn());
  EXPECT_EQ(SentGroup(2), 1);
  EXPECT_EQ(m_data.GetOutput(2)->IsLimiterChanged(), 1);
  EXPECT_EQ(g_nLastGroupFounder, 2);
  EXPECT_EQ(g_nFlag[FLAG_GROUP_FOUNDED], 1);
  m_strips[2].m_btnLinkGroup.SetHover(FALSE);
  EXPECT_EQ(m_strips[2].m_btnLinkGroup.ChooseBitmap(FALSE), 1028u);

  GroupClick(5, WM_LBUTTONDOWN);
  EXPECT_TRUE(LinkOn(5));
  EXPECT_EQ(g_nLinkGroup[5], g_nLinkGroup[2]);
  EXPECT_EQ(SentGroup(5), 1);
  const std::string group = std::to_string(g_nLinkGroup[2]);
  // The copy is made and checked first, outside the frame lock (its question is modal); the joining
  // output is switched off with the source's group for its block and back on after it, all of that
  // under one hold of the frame lock.
  EXPECT_EQ(m_host.Take(), (std::vector<std::string>{"copy 2>5", "off 2", "off 5", "block 5", "on 5", "on 2",
                                                     "sync 2 " + group, "graph"}));
  EXPECT_EQ(g_bLRLinked, 1);
  EXPECT_EQ(StripGroupTables().m_nGroupCount[0], 2);
  EXPECT_EQ(StripGroupTables().m_dwGroupMask[0], (1 << 2) | (1 << 5));
  // The group's value is no output's own index, so ungrouped outputs stay apart from it.
  for (int j : {0, 1, 3, 4, 6, 7}) EXPECT_NE(g_nLinkGroup[j], g_nLinkGroup[2]) << j;
}

// A source the checked copy brought into range goes with the joining copy, inside the same
// switch-off and the same hold of the frame lock.
TEST_F(OutRouteDlgTest, ASourceBroughtIntoRangeGoesWithTheJoiningCopy) {
  GroupClick(2, WM_LBUTTONDBLCLK);
  m_host.Take();
  m_host.broughtSources = {2};
  GroupClick(5, WM_LBUTTONDOWN);
  const std::string group = std::to_string(g_nLinkGroup[2]);
  EXPECT_EQ(m_host.Take(), (std::vector<std::string>{"copy 2>5", "off 2", "off 5", "block 2", "block 5", "on 5", "on 2",
                                                     "sync 2 " + group, "graph"}));
}

TEST_F(OutRouteDlgTest, ASingleClickLeavesPendingAndASecondOneRejoinsUnlessEdited) {
  GroupClick(2, WM_LBUTTONDBLCLK);  // founds slot 0, selects 2
  GroupClick(1, WM_LBUTTONDOWN);    // joins 2
  GroupClick(5, WM_LBUTTONDOWN);    // joins 2
  m_host.Take();

  GroupClick(5, WM_LBUTTONDOWN);  // leaves, keeps the way back
  EXPECT_FALSE(LinkOn(5));
  EXPECT_EQ(SentGroup(5), 0);
  EXPECT_EQ(g_nLinkGroup[5], 5);
  EXPECT_EQ(StripGroupTables().m_OutPrevGroup[5].first, 1);
  EXPECT_EQ(StripGroupTables().m_dwGroupMask[0] & (1 << 5), 1 << 5);
  EXPECT_EQ(g_nFlag[FLAG_GROUP_FOUNDED], 0);
  EXPECT_TRUE(m_host.Take().empty());

  GroupClick(5, WM_LBUTTONDOWN);  // rejoins slot 0 and takes the lowest remaining member
  EXPECT_TRUE(LinkOn(5));
  EXPECT_EQ(SentGroup(5), 1);
  auto calls = m_host.Take();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "copy 1>5");
  EXPECT_EQ(calls[3], "block 5");

  GroupClick(5, WM_LBUTTONDOWN);  // leaves again, then an edit of output 5 blocks the rejoin
  g_bOutputEdited[5] = 1;
  m_host.Take();
  GroupClick(5, WM_LBUTTONDOWN);  // joins the selected output's group instead
  calls = m_host.Take();
  ASSERT_GE(calls.size(), 1u);
  EXPECT_EQ(calls[0], "copy 2>5");
  EXPECT_EQ(StripGroupNumber(5), 1);
}

TEST_F(OutRouteDlgTest, RightClickLeavesAndTheLastLeaverFreesTheSlot) {
  GroupClick(3, WM_RBUTTONDOWN);  // not in a group: nothing
  GroupClick(3, WM_MOUSEMOVE);    // no click kind yet: nothing
  EXPECT_FALSE(LinkOn(3));
  EXPECT_EQ(g_nLinkGroup[3], 3);
  EXPECT_EQ(m_data.GetOutput(3)->IsLimiterChanged(), 0);

  GroupClick(2, WM_LBUTTONDBLCLK);
  GroupClick(6, WM_LBUTTONDOWN);
  GroupClick(6, WM_LBUTTONDOWN);  // 6 pending in slot 0
  GroupClick(2, WM_RBUTTONDOWN);  // the last member leaves: slot 0 free, 6 no longer pending
  EXPECT_FALSE(LinkOn(2));
  EXPECT_EQ(SentGroup(2), 0);
  EXPECT_EQ(StripGroupTables().m_bGroupUsed[0], 0);
  EXPECT_EQ(StripGroupTables().m_dwGroupMask[0], 0);
  EXPECT_EQ(StripGroupTables().m_OutPrevGroup[6].first, 0);
  EXPECT_NE(g_nLinkGroup[2], g_nLinkGroup[6]);

  GroupClick(7, WM_LBUTTONDBLCLK);  // the freed slot is used again
  EXPECT_EQ(StripGroupNumber(7), 1);
}

TEST_F(OutRouteDlgTest, DoubleClickInAGroupLeavesAndFoundsTheNextFreeSlot) {
  GroupClick(2, WM_LBUTTONDBLCLK);
  GroupClick(4, WM_LBUTTONDOWN);
  GroupClick(4, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(LinkOn(4));
  EXPECT_EQ(StripGroupNumber(4), 2);
  EXPECT_EQ(SentGroup(4), 2);
  EXPECT_EQ(g_nCurOutput, 4);
  EXPECT_EQ(StripGroupTables().m_nGroupCount[0], 1);
  EXPECT_EQ(StripGroupTables().m_dwGroupMask[0], 1 << 2);
  EXPECT_TRUE(m_strips[4].m_btnTitle.IsOn());
  EXPECT_FALSE(m_strips[2].m_btnTitle.IsOn());
}

// With all eight slots taken a new group is refused: nothing changes, slot 0's group keeps its count.
TEST_F(OutRouteDlgTest, WithEverySlotInUseANewGroupIsRefused) {
  GroupClick(2, WM_LBUTTONDBLCLK);  // slot 0: outputs 2 and 4
  GroupClick(4, WM_LBUTTONDOWN);
  for (int s = 1; s < OUTPUT_CHANNELS; ++s) {
    StripGroupTables().m_bGroupUsed[s] = 1;
    StripGroupTables().m_nGroupCount[s] = 1;
  }
  const int linkOfFour = g_nLinkGroup[4];
  GroupClick(3, WM_LBUTTONDBLCLK);  // 3 is in no group
  EXPECT_FALSE(LinkOn(3));
  EXPECT_EQ(g_nLinkGroup[3], 3);
  EXPECT_EQ(m_data.GetOutput(3)->IsLimiterChanged(), 0);
  GroupClick(4, WM_LBUTTONDBLCLK);  // 4 shares slot 0: leaving would free no slot
  EXPECT_TRUE(LinkOn(4));
  EXPECT_EQ(g_nLinkGroup[4], linkOfFour);
  EXPECT_EQ(StripGroupTables().m_nGroupCount[0], 2);
  EXPECT_EQ(StripGroupTables().m_dwGroupMask[0], (1 << 2) | (1 << 4));
}

TEST_F(OutRouteDlgTest, LeaveAndDissolveCommandsRewriteTheLinkMasks) {
  const int group = (1 << 1) | (1 << 3) | (1 << 6);
  for (int j : {1, 3, 6}) {
    m_strips[j].m_nLinkMask = group;
    m_host.masks[j] = group;
    g_nLinkGroup[j] = LinkGroupKeyOfMask(j, group);
    m_strips[j].m_btnTitle.SetOn(TRUE);
  }
  g_nCurOutput = 1;
  m_strips[3].SendMessage(WM_COMMAND, ID_STRIP_LEAVE_GROUP, 0);
  EXPECT_EQ(m_host.masks[3], 1 << 3);
  EXPECT_EQ(m_host.masks[1], (1 << 1) | (1 << 6));
  EXPECT_EQ(g_nLinkGroup[6], LINK_MASK_KEY | (1 << 1) | (1 << 6));
  EXPECT_EQ(g_nLinkGroup[1], g_nLinkGroup[6]);
  EXPECT_EQ(g_nLinkGroup[3], 3);
  EXPECT_FALSE(m_strips[3].m_btnTitle.IsOn());
  EXPECT_TRUE(m_strips[6].m_btnTitle.IsOn());

  m_strips[1].SendMessage(WM_COMMAND, ID_STRIP_DISSOLVE_GROUP, 0);
  for (int j : {1, 3, 6}) EXPECT_EQ(m_host.masks[j], 1 << j) << j;
  // Each output is alone again and holds its own index: none shares a key with another output, which
  // a mask value (1 << 1 is output 2's index) would.
  for (int j = 0; j < 8; ++j) EXPECT_EQ(g_nLinkGroup[j], j) << j;
  EXPECT_TRUE(m_strips[1].m_btnTitle.IsOn());
  EXPECT_FALSE(m_strips[6].m_btnTitle.IsOn());
}

TEST_F(OutRouteDlgTest, AStripWithoutAWindowOnlyStoresWhatItIsGiven) {
  COutRoute_Dlg record;  // as the output page keeps them: constructed, never created
  record.SetSourceToggle1(5);
  record.SetSourceToggle6(0);
  record.SetSelected(TRUE);
  record.SetActiveLook(TRUE);
  record.SetStatesAC(3);
  EXPECT_EQ(record.GetSourceToggle(1), 5);
  EXPECT_EQ(record.GetSourceToggle(6), 0);
  EXPECT_TRUE(record.m_btnTitle.IsOn());
  EXPECT_EQ(record.GetStateA(), 3);
  EXPECT_EQ(record.m_btnSource[0].ChooseBitmap(FALSE), 1061u);
  EXPECT_EQ(record.GetLanguage(), 1);
}

TEST_F(OutRouteDlgTest, GroupQueriesCompareTheLinkGroupKeys) {
  struct Case {
    int groups[8];
    bool linkedToOther, otherGroupLinked, allUnset;
  };
  constexpr int kPair = LINK_MASK_KEY | 0x03, kAll = LINK_MASK_KEY | 0xFF;
  const Case cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7}, false, false, false},
      {{kPair, kPair, 2, 3, 4, 5, 6, 7}, true, false, false},
      {{0, 1, 0x10C, 0x10C, 4, 5, 6, 7}, false, true, false},
      {{kAll, kAll, kAll, kAll, kAll, kAll, kAll, kAll}, true, false, true},
  };
  for (const Case& c : cases) {
    std::copy(std::begin(c.groups), std::end(c.groups), g_nLinkGroup);
    EXPECT_EQ(m_strips[0].IsLinkedToOther() != FALSE, c.linkedToOther) << c.groups[0] << " " << c.groups[2];
    EXPECT_EQ(m_strips[0].IsOtherGroupLinked() != FALSE, c.otherGroupLinked) << c.groups[0] << " " << c.groups[2];
    EXPECT_EQ(COutRoute_Dlg::AreAllLinkGroupsUnset() != FALSE, c.allUnset);
  }
}

// Every role item of both role menus carries the role's own text from the string table.
void CollectItems(const CMenu& menu, std::map<UINT, CString>& texts) {
  for (const CMenu::Item& item : menu.Items()) {
    if (item.popup) CollectItems(*item.popup, texts);
    else texts[item.id] = item.text;
  }
}

TEST_F(OutRouteDlgTest, RoleMenusNameEachRoleAsTheStringTableDoes) {
  for (auto [menuId, base] : {std::pair<UINT, UINT>{IDR_SPEAKER_ROLE_MENU_ZH, IDS_ROLE_ZH_BASE},
                              {IDR_SPEAKER_ROLE_MENU_EN, IDS_ROLE_EN_BASE}}) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(menuId));
    std::map<UINT, CString> texts;
    CollectItems(menu, texts);
    for (UINT role = 0; role < SPK_ROLE_COUNT; ++role)
      EXPECT_EQ(texts[ID_SPEAKER_ROLE_FIRST + role], AfxLoadString(base + role)) << menuId << " " << role;
  }
}

}  // namespace
