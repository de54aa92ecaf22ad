/*
 * Tests of the joint debug dialog, run modally against a fake output page that holds one link mask
 * per output, where bit i set means linked with output i. Each test links outputs on the page,
 * opens the dialog for a calling output in new-group or join mode, and drives it by row clicks,
 * move buttons, Undo, OK or a dismissal. It then checks the rows of both lists, the questions the
 * message box answerer received, the page's final masks and the link-group notices posted to the
 * page. The last two tests exercise the dialog's text list and group types directly.
 */
#include "dialogs/JoDeSet_Dlg.h"
#include "res/ResourceDialogs.h"
#include "tests/dialogs/DialogTestUtil.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <list>
#include <utility>
#include <vector>

using namespace DialogTest;

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// The output page as the dialog sees it: eight link masks and a window that records the result.
class FakeOutputPage : public CWnd, public CLinkMaskHost {
public:
  // Each output starts linked only with itself: output 0 holds 1, output 3 holds 0b1000.
  FakeOutputPage() {
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) masks[i] = 1 << i;
  }
  // The dialog reads and writes masks through these overrides, so tests read the outcome straight
  // from masks.
  int GetLinkMask(int output) const override { return masks[output]; }
  void SetLinkMask(int output, int mask) override { masks[output] = mask; }
  // Returning this window makes every notice the dialog posts arrive at OnGroupsChanged.
  CWnd* GetLinkMaskWnd() override { return this; }
  // Gives every listed output the mask of all of them.
  void Link(std::initializer_list<int> outputs) {
    // Link({2, 3}) builds 0b1100 and gives it to outputs 2 and 3. Other outputs keep their masks,
    // so relinking an output that is already grouped would leave its old mates naming it; tests
    // only link disjoint sets after a reset.
    int mask = 0;
    for (int o : outputs) mask |= 1 << o;
    for (int o : outputs) masks[o] = mask;
  }

  // Indexed by output 0 to OUTPUT_CHANNELS - 1; tests also set entries directly to build
  // contradictory masks.
  int masks[OUTPUT_CHANNELS];
  // Each WM_LINK_GROUPS_CHANGED notice as (wParam, lParam) in arrival order. Tests show lParam 0
  // after a new-group OK and 1 after a join.
  std::vector<std::pair<WPARAM, LPARAM>> posted;

protected:
  // Records the notice and reports it handled; it changes no mask.
  LRESULT OnGroupsChanged(WPARAM wParam, LPARAM lParam) {
    posted.emplace_back(wParam, lParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// Routes the link-group notice to the recorder; without this entry posted stays empty whatever the
// dialog does.
BEGIN_MESSAGE_MAP(FakeOutputPage, CWnd)
ON_MESSAGE(WM_LINK_GROUPS_CHANGED, &FakeOutputPage::OnGroupsChanged)
END_MESSAGE_MAP()

CListCtrl& List(CDialog& d, int id) { return *dynamic_cast<CListCtrl*>(d.GetDlgItem(id)); }

// Column 0 holds the row number or group number, column 1 the channel name; rows are read top to
// bottom.
Rows RowsOf(CDialog& d, int id) {
  CListCtrl& list = List(d, id);
  Rows rows;
  for (int r = 0; r < list.GetItemCount(); ++r)
    rows.emplace_back(list.GetItemText(r, 0).GetString(), list.GetItemText(r, 1).GetString());
  return rows;
}

// A mouse click on a row of the list.
void ClickRow(CDialog& d, int listId, int row) {
  // The list is looked up anew on each call because the dialog's controls exist only while it is
  // shown.
  CListCtrl& list = List(d, listId);
  CRect rc;
  // A failed lookup ends this helper at once, so no click lands on a missing row.
  ASSERT_TRUE(list.GetItemRect(row, &rc, LVIR_BOUNDS));
  // Button down then up at the row's centre, so the list itself raises the click notice the dialog
  // reacts to.
  GuiTest::Mouse(&list, WM_LBUTTONDOWN, rc.CenterPoint(), MK_LBUTTON);
  GuiTest::Mouse(&list, WM_LBUTTONUP, rc.CenterPoint());
}

// Several rows selected at once, then a click notice as the list sends it.
void SelectRowsAndClick(CDialog& d, int listId, std::initializer_list<int> rows) {
  CListCtrl& list = List(d, listId);
  // Every selection is cleared first, so only the listed rows are selected when the notice
  // arrives.
  for (int r = 0; r < list.GetItemCount(); ++r) list.SetItemState(r, 0, LVIS_SELECTED);
  for (int r : rows) list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
  NMLISTVIEW nm;
  // The header carries the list's handle and id, so the dialog takes the notice as coming from
  // that list.
  nm.hdr = NMHDR{list.m_hWnd, static_cast<UINT_PTR>(listId), NM_CLICK};
  d.SendMessage(WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&nm));
}

class JoDeSetDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureSharedFonts();
    // The page needs a real window to receive posted notices; a parentless popup is enough.
    ASSERT_TRUE(m_page.Create("Static", "page", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  }
  void TearDown() override {
    // Some tests switch to language 1; resetting here keeps later tests in language 0.
    g_nLanguage = 0;
    m_page.DestroyWindow();
  }

  // Runs the dialog for the calling output in a mode; inspect acts on the shown dialog.
  INT_PTR Run(int call, bool newGroup, const std::function<void(CDialog&)>& inspect) {
    CJoDeSet_Dlg dlg;
    dlg.m_pOutPage = &m_page;
    dlg.m_nCallOutput = call;
    // The dialog takes the mode as 1 or 0.
    dlg.m_bNewGroup = newGroup ? 1 : 0;
    const INT_PTR result = RunModal(dlg, inspect);
    // Notices the dialog posted to the page on OK are dispatched here, before the test reads
    // posted.
    GuiTest::RunPending();
    return result;
  }

  FakeOutputPage m_page;
};

// Output 0's channel list in new-group mode when nothing is linked: the other seven outputs,
// numbered 1 to 7.
const Rows kSevenOthers = {{"1", "Channel2"}, {"2", "Channel3"}, {"3", "Channel4"}, {"4", "Channel5"},
                           {"5", "Channel6"}, {"6", "Channel7"}, {"7", "Channel8"}};

}  // namespace

// Output 0 alone in new-group mode: it is the only relation row, and only the new-group button is
// offered.
TEST_F(JoDeSetDlgTest, NewGroupForALoneOutputListsItAloneAndTheOthersNumbered) {
  Run(0, true, [](CDialog& d) {
    EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST), (Rows{{"1", "Channel1"}}));
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST), kSevenOthers);
    LVCOLUMN col;
    char heading[32];
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = heading;
    col.cchTextMax = sizeof heading;
    ASSERT_TRUE(List(d, IDC_JODESET_CHANNEL_LIST).GetColumn(1, &col));
    EXPECT_EQ(col.cx, 110);
    for (int id : {IDC_JODESET_CHANNEL_LIST, IDC_JODESET_RELATION_LIST}) {
      EXPECT_EQ(List(d, id).GetBkColor(), RGB(247, 247, 255)) << id;
      EXPECT_EQ(List(d, id).GetTextBkColor(), RGB(247, 247, 255)) << id;
    }
    EXPECT_TRUE(Shown(d, IDC_JODESET_TO_NEW));
    for (int id : {IDC_JODESET_TO_GROUP1, IDC_JODESET_TO_GROUP2, IDC_JODESET_TO_GROUP3, IDC_JODESET_TO_GROUP4})
      EXPECT_FALSE(Shown(d, id)) << id;
    d.EndDialog(IDCANCEL);
  });
}

// The dialog's texts, the column heading, the list font and the channel names in each language.
TEST_F(JoDeSetDlgTest, TextsNamesAndListFontInEachLanguage) {
  struct Case {
    int language;
    const char *title, *ok, *channelLabel, *relationLabel, *heading, *thirdName;
    CFont* font;
  };
  // Calling output 2 is the third channel, so its name is the relation list's only row; the list
  // font differs by language.
  const Case cases[] = {
      {0, "Joint Debug Settings", "OK", "Operable channel:", "joint debug relations:", "Channel Name:", "Channel3",
       &g_fontList16},
      {1, "联调设置", "确定", "可操作通道:", "联调关系:", "通道名:", "通道3", &g_fontArial16Bold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    g_nLanguage = c.language;
    Run(2, true, [&](CDialog& d) {
      EXPECT_EQ(Text(d, 0), c.title);
      EXPECT_EQ(Text(d, IDOK), c.ok);
      EXPECT_EQ(Text(d, IDC_JODESET_CHANNEL_LABEL), c.channelLabel);
      EXPECT_EQ(Text(d, IDC_JODESET_RELATION_LABEL), c.relationLabel);
      EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST), (Rows{{"1", c.thirdName}}));
      LVCOLUMN col;
      char heading[32];
      col.mask = LVCF_TEXT;
      col.pszText = heading;
      col.cchTextMax = sizeof heading;
      ASSERT_TRUE(List(d, IDC_JODESET_CHANNEL_LIST).GetColumn(1, &col));
      EXPECT_STREQ(heading, c.heading);
      EXPECT_EQ(d.GetDlgItem(IDC_JODESET_CHANNEL_LIST)->GetFont(), c.font);
      d.EndDialog(IDCANCEL);
    });
  }
}

// Output 2 stays linked with 3 (0b1100) and output 0 alone (1); OK with no move posts nothing in
// either mode.
TEST_F(JoDeSetDlgTest, OkWithoutAMoveChangesNothingInEitherMode) {
  m_page.Link({2, 3});
  for (bool newGroup : {true, false}) {
    const INT_PTR result = Run(2, newGroup, [](CDialog& d) { GuiTest::Click(&d, IDOK); });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(m_page.posted.empty());
    EXPECT_EQ(m_page.masks[2], 0b1100);
    EXPECT_EQ(m_page.masks[0], 1);
  }
}

// Output 0 starts a new group while 2 and 3 are linked. Choosing Channel3 asks about its mate
// Channel4. Yes moves both, giving 0, 2 and 3 the mask 0b1101. No moves Channel3 alone: 0 and 2
// get 0b0101, and output 3 is left with only its own bit 0b1000.
TEST_F(JoDeSetDlgTest, NewGroupOffersTheUnselectedGroupMate) {
  const struct {
    int answer;
    int mask0, mask2, mask3;
  } cases[] = {{IDYES, 0b1101, 0b1101, 0b1101}, {IDNO, 0b0101, 0b0101, 0b1000}};
  for (const auto& c : cases) {
    // Masks and notices are reset for each answer, because Link does not clear what the previous
    // case left.
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) m_page.masks[i] = 1 << i;
    m_page.posted.clear();
    m_page.Link({2, 3});
    CMessageBoxAnswerer answers({c.answer});
    const INT_PTR result = Run(0, true, [&](CDialog& d) {
      ClickRow(d, IDC_JODESET_CHANNEL_LIST, 1);  // Channel3
      GuiTest::Click(&d, IDC_JODESET_TO_NEW);
      if (c.answer == IDYES) {
        EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST), (Rows{{"1", "Channel1"}, {"1", "Channel3"}, {"1", "Channel4"}}));
        // After a move, the rows left in the channel list are renumbered from 1.
        EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST),
                  (Rows{{"1", "Channel2"}, {"2", "Channel5"}, {"3", "Channel6"}, {"4", "Channel7"}, {"5", "Channel8"}}));
      } else {
        EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST), (Rows{{"1", "Channel1"}, {"1", "Channel3"}}));
        EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST).at(1), (std::pair<std::string, std::string>{"2", "Channel4"}));
      }
      GuiTest::Click(&d, IDOK);
    });
    ASSERT_EQ(answers.Requests().size(), 1u);
    // The English question puts the same separator between the chosen channel and its mates as the
    // Chinese one.
    EXPECT_EQ(answers.Requests()[0].text,
              "Channel3与Channel4  joint debugging, whether to add unselected joint debugging item?");
    EXPECT_EQ(answers.Requests()[0].type, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(answers.Requests()[0].code, 0u);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_page.masks[0], c.mask0) << c.answer;
    EXPECT_EQ(m_page.masks[2], c.mask2) << c.answer;
    EXPECT_EQ(m_page.masks[3], c.mask3) << c.answer;
    EXPECT_EQ(m_page.masks[1], 0b10) << "outputs outside the move keep their masks";
    EXPECT_EQ(m_page.posted, (std::vector<std::pair<WPARAM, LPARAM>>{{0, 0}}));
  }
}

// Outputs 4, 5 and 6 are linked; row 3 of output 0's channel list is the fifth channel, and its
// two mates follow, separated by a blank.
TEST_F(JoDeSetDlgTest, ChineseQuestionNamesTheMatesWithTheSameSeparator) {
  g_nLanguage = 1;
  m_page.Link({4, 5, 6});
  CMessageBoxAnswerer answers({IDNO});
  Run(0, true, [](CDialog& d) {
    ClickRow(d, IDC_JODESET_CHANNEL_LIST, 3);  // 通道5
    GuiTest::Click(&d, IDC_JODESET_TO_NEW);
    d.EndDialog(IDCANCEL);
  });
  ASSERT_EQ(answers.Requests().size(), 1u);
  EXPECT_EQ(answers.Requests()[0].text, "通道5与通道6 通道7 联调，是否添加未选中的联调项？");
}

// With no row selected the move button asks nothing and moves nothing, and OK posts no notice.
TEST_F(JoDeSetDlgTest, MovingNothingDoesNothing) {
  CMessageBoxAnswerer answers;
  Run(0, true, [](CDialog& d) {
    GuiTest::Click(&d, IDC_JODESET_TO_NEW);
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST), kSevenOthers);
    GuiTest::Click(&d, IDOK);
  });
  EXPECT_TRUE(answers.Requests().empty());
  EXPECT_TRUE(m_page.posted.empty());
}

// In join mode the channel list holds the calling output's own group. Outputs 1 and 2 form the
// only group, so the relation list is empty and no group button is shown.
TEST_F(JoDeSetDlgTest, JoinWithoutOtherGroupsShowsNoGroupButtons) {
  m_page.Link({1, 2});
  const INT_PTR result = Run(1, false, [](CDialog& d) {
    EXPECT_TRUE(RowsOf(d, IDC_JODESET_RELATION_LIST).empty());
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST), (Rows{{"1", "Channel2"}, {"2", "Channel3"}}));
    for (int id : {IDC_JODESET_TO_NEW, IDC_JODESET_TO_GROUP1, IDC_JODESET_TO_GROUP2, IDC_JODESET_TO_GROUP3,
                   IDC_JODESET_TO_GROUP4})
      EXPECT_FALSE(Shown(d, id)) << id;
    EXPECT_TRUE(Shown(d, IDC_JODESET_UNDO));
    EXPECT_TRUE(Shown(d, IDOK));
    GuiTest::Click(&d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(m_page.posted.empty());
}

// Output 1 is alone while groups {0, 2} and {4, 5} exist; they are numbered 1 and 2 in output
// order, and one button is shown per group. Joining group 2 gives 1, 4 and 5 the mask 0b110010,
// leaves group 1 at 0b101, and posts output 4, the group's lowest member before the join, with 1.
TEST_F(JoDeSetDlgTest, JoiningTheSecondGroupGivesItTheCommonMaskAndItsLowestMember) {
  m_page.Link({0, 2});
  m_page.Link({4, 5});
  const INT_PTR result = Run(1, false, [](CDialog& d) {
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST), (Rows{{"1", "Channel2"}}));
    EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST),
              (Rows{{"1", "Channel1"}, {"1", "Channel3"}, {"2", "Channel5"}, {"2", "Channel6"}}));
    EXPECT_TRUE(Shown(d, IDC_JODESET_TO_GROUP1));
    EXPECT_TRUE(Shown(d, IDC_JODESET_TO_GROUP2));
    EXPECT_FALSE(Shown(d, IDC_JODESET_TO_GROUP3));
    EXPECT_FALSE(Shown(d, IDC_JODESET_TO_NEW));
    ClickRow(d, IDC_JODESET_CHANNEL_LIST, 0);
    GuiTest::Click(&d, IDC_JODESET_TO_GROUP2);
    EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST),
              (Rows{{"1", "Channel1"}, {"1", "Channel3"}, {"2", "Channel2"}, {"2", "Channel5"}, {"2", "Channel6"}}));
    EXPECT_TRUE(RowsOf(d, IDC_JODESET_CHANNEL_LIST).empty());
    GuiTest::Click(&d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  for (int o : {1, 4, 5}) EXPECT_EQ(m_page.masks[o], 0b110010) << o;
  EXPECT_EQ(m_page.masks[0], 0b101);
  EXPECT_EQ(m_page.masks[2], 0b101);
  EXPECT_EQ(m_page.posted, (std::vector<std::pair<WPARAM, LPARAM>>{{4, 1}}));
}

// Output 1 is linked with 3 and joins {6, 7}. The question about its mate is answered No, so 3
// falls back to 0b1000, outputs 1, 6 and 7 share 0b11000010, and the notice names output 6.
TEST_F(JoDeSetDlgTest, LeavingAGroupForAnotherClearsItFromTheMatesLeftBehind) {
  m_page.Link({1, 3});
  m_page.Link({6, 7});
  CMessageBoxAnswerer answers({IDNO});
  Run(1, false, [](CDialog& d) {
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST), (Rows{{"1", "Channel2"}, {"2", "Channel4"}}));
    ClickRow(d, IDC_JODESET_CHANNEL_LIST, 0);
    GuiTest::Click(&d, IDC_JODESET_TO_GROUP2);
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST), (Rows{{"2", "Channel4"}})) << "no renumbering after a join";
    GuiTest::Click(&d, IDOK);
  });
  EXPECT_EQ(answers.Requests().size(), 1u);
  EXPECT_EQ(m_page.masks[3], 0b1000);
  for (int o : {1, 6, 7}) EXPECT_EQ(m_page.masks[o], 0b11000010) << o;
  EXPECT_EQ(m_page.posted, (std::vector<std::pair<WPARAM, LPARAM>>{{6, 1}}));
}

// Rows moved into two different groups before one OK: each group gets its common mask and takes the
// settings of its own lowest member, so no output is left with a mask its mates do not share.
TEST_F(JoDeSetDlgTest, MovesIntoTwoGroupsBeforeOneOkJoinBothGroups) {
  // Groups numbered by lowest member: {0, 2, 7} is 1, {1, 3} is 2, {5, 6} is 3. The caller's group
  // fills the channel list, the others fill the relation list.
  m_page.Link({1, 3});
  m_page.Link({5, 6});
  m_page.Link({0, 2, 7});
  CMessageBoxAnswerer declineMates({IDNO, IDNO});
  Run(0, false, [](CDialog& d) {
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST), (Rows{{"1", "Channel1"}, {"2", "Channel3"}, {"3", "Channel8"}}));
    EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST),
              (Rows{{"2", "Channel2"}, {"2", "Channel4"}, {"3", "Channel6"}, {"3", "Channel7"}}));
    ClickRow(d, IDC_JODESET_CHANNEL_LIST, 1);
    GuiTest::Click(&d, IDC_JODESET_TO_GROUP2);
    // Row 1 again: once the third channel has moved out, the eighth channel sits in row 1.
    ClickRow(d, IDC_JODESET_CHANNEL_LIST, 1);
    GuiTest::Click(&d, IDC_JODESET_TO_GROUP3);
    GuiTest::Click(&d, IDOK);
  });
  for (int o : {1, 2, 3}) EXPECT_EQ(m_page.masks[o], 0b1110) << o;
  for (int o : {5, 6, 7}) EXPECT_EQ(m_page.masks[o], 0b11100000) << o;
  EXPECT_EQ(m_page.masks[0], 0b1);
  // Symmetry check: any output named in a mask must hold that same mask.
  for (int a = 0; a < OUTPUT_CHANNELS; ++a)
    for (int b = 0; b < OUTPUT_CHANNELS; ++b)
      if (m_page.masks[a] & (1 << b)) {
        EXPECT_EQ(m_page.masks[a], m_page.masks[b]) << a << " " << b;
      }
  EXPECT_EQ(m_page.posted, (std::vector<std::pair<WPARAM, LPARAM>>{{1, 1}, {5, 1}}));
}

// Down moves the selection to row 1 by keyboard, yet only the second channel, the row of the mouse
// click, moves into the new group.
TEST_F(JoDeSetDlgTest, OnlyTheRowsOfTheLastMouseClickMove) {
  Run(0, true, [](CDialog& d) {
    ClickRow(d, IDC_JODESET_CHANNEL_LIST, 0);  // Channel2
    GuiTest::Key(d.GetDlgItem(IDC_JODESET_CHANNEL_LIST), VK_DOWN);
    EXPECT_TRUE(List(d, IDC_JODESET_CHANNEL_LIST).GetItemState(1, LVIS_SELECTED));
    GuiTest::Click(&d, IDC_JODESET_TO_NEW);
    EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST), (Rows{{"1", "Channel1"}, {"1", "Channel2"}}));
    d.EndDialog(IDCANCEL);
  });
}

// Output 3's new group takes the first and sixth channels together, giving 0, 3 and 5 the mask
// 0b101001, posted as output 3 with 0.
TEST_F(JoDeSetDlgTest, SeveralSelectedRowsMoveTogetherAndTheRestIsRenumbered) {
  Run(3, true, [](CDialog& d) {
    SelectRowsAndClick(d, IDC_JODESET_CHANNEL_LIST, {0, 4});  // Channel1, Channel6
    GuiTest::Click(&d, IDC_JODESET_TO_NEW);
    EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST), (Rows{{"1", "Channel1"}, {"1", "Channel4"}, {"1", "Channel6"}}));
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST),
              (Rows{{"1", "Channel2"}, {"2", "Channel3"}, {"3", "Channel5"}, {"4", "Channel7"}, {"5", "Channel8"}}));
    GuiTest::Click(&d, IDOK);
  });
  for (int o : {0, 3, 5}) EXPECT_EQ(m_page.masks[o], 0b101001) << o;
  EXPECT_EQ(m_page.posted, (std::vector<std::pair<WPARAM, LPARAM>>{{3, 0}}));
}

// Undo before any move leaves the lists alone. After a move it restores the opening lists and the
// group 2 button, and OK then posts nothing.
TEST_F(JoDeSetDlgTest, UndoRestoresTheListsOfTheOpeningOnlyAfterAMove) {
  m_page.Link({0, 2});
  m_page.Link({4, 5});
  Run(1, false, [](CDialog& d) {
    const Rows channel = RowsOf(d, IDC_JODESET_CHANNEL_LIST), relation = RowsOf(d, IDC_JODESET_RELATION_LIST);
    GuiTest::Click(&d, IDC_JODESET_UNDO);
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST), channel);
    ClickRow(d, IDC_JODESET_CHANNEL_LIST, 0);
    GuiTest::Click(&d, IDC_JODESET_TO_GROUP1);
    EXPECT_NE(RowsOf(d, IDC_JODESET_RELATION_LIST), relation);
    GuiTest::Click(&d, IDC_JODESET_UNDO);
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST), channel);
    EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST), relation);
    EXPECT_TRUE(Shown(d, IDC_JODESET_TO_GROUP2));
    GuiTest::Click(&d, IDOK);
  });
  EXPECT_TRUE(m_page.posted.empty()) << "after undo OK has nothing to apply";
  EXPECT_EQ(m_page.masks[1], 0b10);
}

// A move followed by Escape or the close box returns IDCANCEL, posts nothing and keeps output 0's
// mask at 1.
TEST_F(JoDeSetDlgTest, EscapeAndTheCloseBoxLeaveEverythingUnchanged) {
  for (Dismiss how : {Dismiss::Escape, Dismiss::CloseBox}) {
    const INT_PTR result = Run(0, true, [&](CDialog& d) {
      ClickRow(d, IDC_JODESET_CHANNEL_LIST, 0);
      GuiTest::Click(&d, IDC_JODESET_TO_NEW);
      DismissBy(d, how);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(m_page.posted.empty());
    EXPECT_EQ(m_page.masks[0], 1);
  }
}

TEST_F(JoDeSetDlgTest, ContradictingMasksNeverOverrunTheGroupTable) {
  // Outputs 0..6 each claim output 7, which claims none of them: seven groups for a table of four.
  for (int i = 0; i < 7; ++i) m_page.masks[i] = (1 << i) | 0x80;
  // Only four groups fit: the caller's as group 1 and outputs 1 to 3 as groups 2 to 4. The groups
  // of outputs 4 to 6 are dropped rather than written past the table.
  Run(0, false, [](CDialog& d) {
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST), (Rows{{"1", "Channel1"}}));
    EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST), (Rows{{"2", "Channel2"}, {"3", "Channel3"}, {"4", "Channel4"}}));
    d.EndDialog(IDCANCEL);
  });
}

// Output 4 is linked with 5 and keeps its group number 2, because {0, 1} is group 1. Choosing the
// first channel and answering Yes brings its mate along, so 0, 1, 4 and 5 share 0b110011.
TEST_F(JoDeSetDlgTest, NewGroupOfALinkedOutputKeepsItsGroupNumberAndTakesAWholeGroup) {
  m_page.Link({0, 1});
  m_page.Link({4, 5});
  CMessageBoxAnswerer answers({IDYES});
  Run(4, true, [](CDialog& d) {
    EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST), (Rows{{"2", "Channel5"}, {"2", "Channel6"}}));
    EXPECT_EQ(RowsOf(d, IDC_JODESET_CHANNEL_LIST),
              (Rows{{"1", "Channel1"}, {"2", "Channel2"}, {"3", "Channel3"}, {"4", "Channel4"}, {"5", "Channel7"},
                    {"6", "Channel8"}}));
    ClickRow(d, IDC_JODESET_CHANNEL_LIST, 0);
    GuiTest::Click(&d, IDC_JODESET_TO_NEW);
    EXPECT_EQ(RowsOf(d, IDC_JODESET_RELATION_LIST),
              (Rows{{"2", "Channel1"}, {"2", "Channel2"}, {"2", "Channel5"}, {"2", "Channel6"}}));
    GuiTest::Click(&d, IDOK);
  });
  EXPECT_EQ(answers.Requests().size(), 1u);
  for (int o : {0, 1, 4, 5}) EXPECT_EQ(m_page.masks[o], 0b110011) << o;
  EXPECT_EQ(m_page.posted, (std::vector<std::pair<WPARAM, LPARAM>>{{4, 0}}));
}

// The dialog's text list starts empty; nodes are appended at the tail, a new node holds an empty text
// until it is given one, and freeing empties the whole list, also when it is already empty.
TEST(JoDeTextList, NodesAppendAtTheTailAndFreeingEmptiesTheList) {
  CJoDeTextList list;
  EXPECT_TRUE(list.Nodes().empty());
  list.Free();
  EXPECT_TRUE(list.Nodes().empty());
  list.Append("Channel1");
  // Append without a text returns the new node's string; it is filled before the next Append.
  CString& made = list.Append();
  EXPECT_TRUE(made.IsEmpty());
  made = "Channel3";
  list.Append("Channel2");
  EXPECT_EQ(list.Nodes(), (std::list<CString>{"Channel1", "Channel3", "Channel2"}));
  list.Free();
  EXPECT_TRUE(list.Nodes().empty());
  list.Append("Channel4");
  EXPECT_EQ(list.Nodes(), (std::list<CString>{"Channel4"}));
}

// A group's member text names its members in output order, each with a trailing blank, in the current
// language; a group without members has an empty text.
TEST(JoDeGroup, MemberTextAndHasMemberFollowTheMembers) {
  struct Case {
    int language;
    std::vector<int> members;
    const char* text;
  };
  const Case cases[] = {
      {0, {}, ""},
      {0, {0, 2, 7}, "channel1 channel3 channel8 "},
      {1, {5, 1}, "通道2 通道6 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    g_nLanguage = c.language;
    CJoDeGroup group;
    for (int m : c.members) group.m_bMember[m] = 1;
    EXPECT_EQ(group.MemberText(), c.text);
    EXPECT_EQ(group.HasMember() != FALSE, !c.members.empty());
    // Clear removes every member, so HasMember is false again.
    group.Clear();
    EXPECT_FALSE(group.HasMember());
  }
  // This test has no fixture TearDown, so it restores language 0 itself.
  g_nLanguage = 0;
}
