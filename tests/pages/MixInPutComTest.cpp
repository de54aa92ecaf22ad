/*
 * Tests the mix page, which shows one row per mix source for the output in g_nCurOutput. Each
 * row's level is read from a byte of g_CurImage and is edited through a field, slider, spin or
 * plus/minus button. An edit is written back to the output's model and to the image byte; for user
 * edits a WM_MIX_TOGGLE_SET notice is also posted to the view. The fixture fills every output's
 * image with 10 times the output plus the source, so a wrong output or source shows up as a wrong
 * number. Toggles drains the posted notices after the pending work has run.
 */
#include "dialogs/PageMessages.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/MixInPutCom.h"
#include "tests/support/FieldTextFits.h"
#include "tests/pages/PageFixture.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

class MixPageTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    // g_bSendLive is set for each test and cleared in TearDown, so no other test inherits it.
    g_bSendLive = 1;
    m_data = std::make_unique<CKTV_Data>();
    for (int o = 0; o < OUTPUT_CHANNELS; ++o)
      for (int k = 1; k <= MIX_SOURCES; ++k) SetImage(o, k, 10 * o + k);
    ASSERT_TRUE(m_page.Create(IDD_MIX_PAGE, &m_parent));
    // 612 is the bottom edge that the visibility test compares against. Rows 7 to 10 and 13 to 16
    // lie below it.
    m_page.MoveWindow(0, 0, 1280, 612);
    m_page.m_pView = &m_view;
    m_page.m_pData = m_data.get();
    m_page.InitPage();
    m_page.ShowWindow(SW_SHOW);
    GuiTest::RunPending();
    // Clears what loading posted, so Toggles sees only the test's own notices.
    m_view.posted.clear();
  }
  void TearDown() override {
    g_bSendLive = 0;
    PageTest::TearDown();
  }

  // Sources are numbered from 1, so source 1 is the byte at OUT_MIX_A.
  static BYTE& Image(int output, int source) { return g_CurImage.Output[output].by[OUT_MIX_A + source - 1]; }
  static void SetImage(int output, int source, int level) { Image(output, source) = static_cast<BYTE>(level); }
  CNumEdit& Field(int source) { return m_page.m_editLevel[source - 1]; }
  std::string Text(int source) {
    CString text;
    Field(source).GetWindowText(text);
    return text.GetString();
  }
  // Selecting all text first makes the typed characters replace the value instead of appending to
  // it.
  void Type(int source, const char* text) {
    Field(source).SetFocus();
    Field(source).SetSel(0, -1);
    for (const char* c = text; *c; ++c) GuiTest::Key(&Field(source), 0, static_cast<unsigned char>(*c));
  }
  // The strip toggles the view was asked to set: (output, source, level) in order.
  std::vector<std::array<int, 3>> Toggles() {
    // Notices are posted, not sent, so pending work must run before the list is read.
    GuiTest::RunPending();
    std::vector<std::array<int, 3>> toggles;
    for (const PostedMessage& n : m_view.posted)
      if (n.message == WM_MIX_TOGGLE_SET) {
        // wParam packs output and source, decoded by MixToggleOutput and MixToggleSource; lParam
        // is the level.
        toggles.push_back({MixToggleOutput(n.wParam), MixToggleSource(n.wParam), static_cast<int>(n.lParam)});
      }
    m_view.posted.clear();
    return toggles;
  }
  CKTV_OutData* Out(int o) { return m_data->GetOutput(o); }

  std::unique_ptr<CKTV_Data> m_data;
  CMixInPutCom m_page;
};

TEST_F(MixPageTest, LoadingShowsEveryRowOfTheSelectedOutputAlsoThoseBelowThePage) {
  for (int k = 1; k <= MIX_SOURCES; ++k) {
    EXPECT_EQ(Text(k), std::to_string(k)) << k;
    EXPECT_EQ(m_page.m_sliderLevel[k - 1].GetPos(), k);
  }
  g_nCurOutput = 5;
  // Changing g_nCurOutput alone changes nothing shown; LoadFromImage rereads the image, so row k
  // then holds 50+k.
  EXPECT_TRUE(m_page.LoadFromImage());
  for (int k = 1; k <= MIX_SOURCES; ++k) {
    EXPECT_EQ(m_page.GetLevel(k), 50 + k) << k;
    EXPECT_EQ(Text(k), std::to_string(50 + k)) << k;
  }
  EXPECT_EQ(m_page.GetOutData(), Out(5));
  EXPECT_EQ(m_page.GetMixRef().nOutput, 5);
}

// Row 7 lies below the page's edge; Tab reaches it, and Up steps the level the processor holds.
TEST_F(MixPageTest, UpAndDownInAFieldStepTheLoadedLevelAlsoInAHiddenRow) {
  struct Case {
    int source;
    UINT key;
    int level;
  };
  // Source 7 steps from 80 to 81 and source 3 from 80 to 79. Source 16 at 100 stays at 100 on Up,
  // yet still posts a toggle.
  for (const Case& c : {Case{7, VK_UP, 81}, Case{3, VK_DOWN, 79}, Case{16, VK_UP, 100}}) {
    SetImage(0, c.source, c.source == 16 ? 100 : 80);
    ASSERT_TRUE(m_page.LoadFromImage());
    Field(c.source).SetFocus();
    GuiTest::Key(&Field(c.source), c.key);
    EXPECT_EQ(Toggles(), (std::vector<std::array<int, 3>>{{0, c.source, c.level}})) << c.source;
    EXPECT_EQ(Out(0)->GetMixLevel(c.source), c.level) << c.source;
    EXPECT_EQ(Image(0, c.source), c.level) << c.source;
  }
}

TEST_F(MixPageTest, ATypedLevelReachesRowModelImageAndStripAndEnterMovesOn) {
  // Clearing the changed flag first proves the typed edit sets it again.
  Out(0)->SetMixAChanged(0);
  Type(3, "55");
  // Enter commits the field and moves the focus on to row 4.
  GuiTest::Key(&Field(3), VK_RETURN);
  EXPECT_EQ(Toggles(), (std::vector<std::array<int, 3>>{{0, 3, 55}}));
  EXPECT_EQ(m_page.m_sliderLevel[2].GetPos(), 55);
  EXPECT_EQ(Out(0)->GetMixLevel(3), 55);
  EXPECT_EQ(Out(0)->IsMixAChanged(), 1);
  EXPECT_EQ(Image(0, 3), 55);
  // Byte 266 is source 3's byte, since Image(0, 3) must equal it.
  EXPECT_EQ(g_CurImage.Output[0].by[266], 55);
  EXPECT_EQ(CWnd::GetFocus(), &Field(4));
}

TEST_F(MixPageTest, TypedLevelsAreKeptWithinZeroToHundred) {
  struct Case {
    const char* typed;
    int level;
  };
  // 150 is cut to 100, and text that is no number gives 0. Moving the focus to the page commits
  // the field.
  for (const Case& c : {Case{"0", 0}, Case{"150", 100}, Case{"abc", 0}, Case{"42", 42}}) {
    Type(2, c.typed);
    m_page.SetFocus();
    EXPECT_EQ(Toggles(), (std::vector<std::array<int, 3>>{{0, 2, c.level}})) << c.typed;
    EXPECT_EQ(Out(0)->GetMixLevel(2), c.level);
    EXPECT_EQ(Image(0, 2), c.level);
  }
}

TEST_F(MixPageTest, EditsQueuedTogetherEachWriteTheirOwnSource) {
  Field(3).SetValue(33);
  // Both edits are queued before anything is drained, and each notice must carry its own source,
  // not the last one edited.
  m_page.SendMessage(WM_COMMAND, MAKELONG(kMixRows[2].edit, 0), 0);
  Field(4).SetValue(44);
  m_page.SendMessage(WM_COMMAND, MAKELONG(kMixRows[3].edit, 0), 0);
  EXPECT_EQ(Toggles(), (std::vector<std::array<int, 3>>{{0, 3, 33}, {0, 4, 44}}));
  EXPECT_EQ(Image(0, 3), 33);
  EXPECT_EQ(Image(0, 4), 44);
}

// Two edits of one source on two outputs, handled after the selection moved on: each notice keeps
// its own output.
TEST_F(MixPageTest, EditsOfOneSourceOnTwoOutputsHandledLateEachNameTheirOwnOutput) {
  Field(3).SetValue(33);
  m_page.SendMessage(WM_COMMAND, MAKELONG(kMixRows[2].edit, 0), 0);
  // The output changes between the two edits, yet the notices still report output 0 and then
  // output 5.
  g_nCurOutput = 5;
  ASSERT_TRUE(m_page.LoadFromImage());
  Field(3).SetValue(55);
  m_page.SendMessage(WM_COMMAND, MAKELONG(kMixRows[2].edit, 0), 0);
  EXPECT_EQ(Toggles(), (std::vector<std::array<int, 3>>{{0, 3, 33}, {5, 3, 55}}));
  EXPECT_EQ(Image(0, 3), 33);
  EXPECT_EQ(Image(5, 3), 55);
}

TEST_F(MixPageTest, SlidersSpinsAndButtonsApplyEveryStepEvenWhenUnchanged) {
  m_page.m_sliderLevel[0].SetPos(70);
  // Moving and moved both post, though the level stays 70, giving two identical toggles.
  m_page.SendMessage(WM_SLIDER_MOVING, kMixRows[0].slider, 70);
  m_page.SendMessage(WM_SLIDER_MOVED, kMixRows[0].slider, 70);
  m_page.m_spinLevel[1].SetPos(100);
  m_page.SendMessage(WM_COMMAND, MAKELONG(kMixRows[1].spin, 0), 0);
  EXPECT_EQ(Toggles(), (std::vector<std::array<int, 3>>{{0, 1, 70}, {0, 1, 70}, {0, 2, 100}}));
  EXPECT_EQ(Image(0, 1), 70);
  // Role 24 sets source 1 to 100 and source 3 to 0, so Plus and Minus leave both levels where they
  // are yet each still posts.
  m_page.SetDefaultMix(0, 24);
  m_page.SendMessage(WM_COMMAND, MAKELONG(kMixRows[0].plus, BN_CLICKED), 0);
  m_page.SendMessage(WM_COMMAND, MAKELONG(kMixRows[2].minus, BN_CLICKED), 0);
  // A slider id that belongs to no row posts nothing, so no third toggle appears.
  m_page.SendMessage(WM_SLIDER_MOVING, 9999, 5);
  EXPECT_EQ(Toggles(), (std::vector<std::array<int, 3>>{{0, 1, 100}, {0, 3, 0}}));
  EXPECT_EQ(Text(1), "100");
  EXPECT_EQ(Text(3), "0");
}

// The keys walk the rows the user sees (sources 1 to 6, 11 and 12) in source order, around the ends;
// the rows below the page's edge never take them.
TEST_F(MixPageTest, KeysWalkTheRowsOnThePageInSourceOrder) {
  struct Case {
    int from;
    UINT key;
    int to;
  };
  // 6 with Tab goes to 11, passing over rows 7 to 10 below the edge. 12 with Tab wraps to 1, and 1
  // with Left wraps to 12.
  for (const Case& c : {Case{6, VK_TAB, 11}, Case{11, VK_RETURN, 12}, Case{12, VK_TAB, 1}, Case{1, VK_LEFT, 12},
                        Case{11, VK_LEFT, 6}, Case{5, VK_RIGHT, 6}}) {
    Field(c.from).SetFocus();
    GuiTest::Key(&Field(c.from), c.key);
    GuiTest::RunPending();
    EXPECT_EQ(CWnd::GetFocus(), &Field(c.to)) << c.from;
  }
  Field(2).SetFocus();
  // Escape hands the focus to the page itself.
  GuiTest::Key(&Field(2), VK_ESCAPE);
  EXPECT_EQ(CWnd::GetFocus(), &m_page);
}

TEST_F(MixPageTest, DefaultMixOfARoleWritesModelImageAndRowsButNoToggles) {
  struct Case {
    int role;
    std::vector<int> full, half;
  };
  // Role 0 clears every source. Role 3 gives sources 1 and 11 full level, and role 20 gives
  // sources 1, 2, 11 and 12 half. Role 24 gives those four full, and role 16 gives 4 and 12 full.
  for (const Case& c : {Case{0, {}, {}}, Case{3, {1, 11}, {}}, Case{20, {}, {1, 2, 11, 12}}, Case{24, {1, 2, 11, 12}, {}},
                        Case{16, {4, 12}, {}}}) {
    m_page.SetDefaultMix(0, c.role);
    for (int k = 1; k <= MIX_SOURCES; ++k) {
      const bool full = std::find(c.full.begin(), c.full.end(), k) != c.full.end();
      const bool half = std::find(c.half.begin(), c.half.end(), k) != c.half.end();
      const int level = full ? 100 : half ? 50 : 0;
      EXPECT_EQ(Out(0)->GetMixLevel(k), level) << c.role << " " << k;
      EXPECT_EQ(Image(0, k), level) << c.role << " " << k;
      EXPECT_EQ(Text(k), std::to_string(level)) << c.role << " " << k;
    }
  }
  // No default mix above posted a toggle.
  EXPECT_TRUE(Toggles().empty());
}

// A default mix of an output the page does not show writes that output only; the rows and the
// edits stay with the output the user sees.
TEST_F(MixPageTest, ADefaultMixOfAnotherOutputLeavesTheRowsAndEditsWithTheShownOutput) {
  // Role 1 on output 3 sets its source 1 to 100 and clears source 2, whose byte held 32. Row 1
  // still shows output 0's value of 1.
  m_page.SetDefaultMix(3, 1);
  EXPECT_EQ(Out(3)->GetMixLevel(1), 100);
  EXPECT_EQ(Image(3, 1), 100);
  EXPECT_EQ(Image(3, 2), 0);
  EXPECT_EQ(Text(1), "1");
  EXPECT_EQ(m_page.GetOutData(), Out(0));
  Type(2, "20");
  m_page.SetFocus();
  EXPECT_EQ(Toggles(), (std::vector<std::array<int, 3>>{{0, 2, 20}}));
  EXPECT_EQ(Out(0)->GetMixLevel(2), 20);
  EXPECT_EQ(Image(0, 2), 20);
  EXPECT_EQ(Image(3, 2), 0);
}

// A role without a default mix leaves the output as it was, whatever the rows showed last.
TEST_F(MixPageTest, ARoleAboveTheTableChangesNoOutput) {
  // Typing 77 into output 0 first makes the rows differ from output 2. Roles 25 and -1 must not
  // copy the rows into output 2.
  Type(5, "77");
  m_page.SetFocus();
  Toggles();
  std::array<int, MIX_SOURCES> before{};
  for (int k = 1; k <= MIX_SOURCES; ++k) before[k - 1] = Out(2)->GetMixLevel(k);
  for (int role : {25, -1}) {
    m_page.SetDefaultMix(2, role);
    for (int k = 1; k <= MIX_SOURCES; ++k) {
      // Output 2's image keeps the 20+k that SetUp wrote.
      EXPECT_EQ(Image(2, k), 20 + k) << role << " " << k;
      EXPECT_EQ(Out(2)->GetMixLevel(k), before[k - 1]) << role << " " << k;
    }
  }
}

// Yes queues one notice and the load goes on: every row shows the output, later bytes past the top
// clamped without another question. No shows the byte clamped, slider too, and asks again later.
TEST_F(MixPageTest, AnOutOfRangeByteAsksOnceAndEveryRowStillShowsTheOutput) {
  // Bytes 255 and 200 are over the top; 77 is in range.
  SetImage(0, 3, 255);
  SetImage(0, 4, 77);
  SetImage(0, 12, 200);
  {
    // Answering Yes asks once: the load returns false, queues one change notice and clamps the
    // later 200 without asking again.
    CMessageBoxAnswerer answers({IDYES, IDYES});
    EXPECT_FALSE(m_page.LoadFromImage());
    EXPECT_EQ(answers.Requests().size(), 1u);
  }
  EXPECT_EQ(m_view.Take(), std::vector<std::string>{"SendChangeNotice"});
  EXPECT_EQ(Text(3), "100");
  EXPECT_EQ(Text(4), "77");
  EXPECT_EQ(Text(12), "100");
  EXPECT_EQ(m_page.m_sliderLevel[11].GetPos(), 100);
  {
    // Answering No leaves the bytes as they are, so both are asked about; the load returns true
    // and sends nothing.
    CMessageBoxAnswerer answers({IDNO, IDNO});
    EXPECT_TRUE(m_page.LoadFromImage());
    EXPECT_EQ(answers.Requests().size(), 2u);
  }
  EXPECT_TRUE(m_view.Take().empty());
  EXPECT_EQ(Text(3), "100");
  EXPECT_EQ(m_page.m_sliderLevel[2].GetPos(), 100);
  EXPECT_EQ(Text(4), "77");
}

// A move from a row below the page's edge (focused by a program, never by the keys) goes on to the
// next row on the page; a hidden page moves no focus.
TEST_F(MixPageTest, MovesFromRowsBelowTheEdgeLandOnThePageAndAHiddenPageMovesNone) {
  const struct {
    int from;
    LPARAM key;
    int to;
  } moves[] = {{7, VK_RIGHT, 11}, {10, VK_LEFT, 6}, {16, VK_RIGHT, 1}, {13, VK_LEFT, 12}};
  for (const auto& m : moves) {
    m_page.SetFocus();
    m_page.SendMessage(WM_EDIT_NAVIGATE, static_cast<WPARAM>(kMixRows[m.from - 1].edit), m.key);
    EXPECT_EQ(CWnd::GetFocus(), &Field(m.to)) << m.from << " " << m.key;
  }
  m_page.SetFocus();
  // Hiding the page gives the focus away; the move that follows must leave the focus where it
  // went.
  m_page.ShowWindow(SW_HIDE);
  CWnd* const heir = CWnd::GetFocus();
  EXPECT_NE(heir, &m_page) << "the hidden page gives the focus up";
  m_page.SendMessage(WM_EDIT_NAVIGATE, static_cast<WPARAM>(kMixRows[0].edit), VK_RIGHT);
  EXPECT_EQ(CWnd::GetFocus(), heir);
}

TEST_F(MixPageTest, EveryLevelShowsWholeInEveryRowOnThePage) {
  // An empty list from ValuesCutIn means every value fits its field.
  for (int k : {1, 2, 3, 4, 5, 6, 11, 12}) EXPECT_EQ(ValuesCutIn(Field(k)), std::vector<std::string>{}) << k;
}

TEST_F(MixPageTest, OnlyTheFieldsAndSlidersOfEightRowsAreShown) {
  for (int i = 0; i < MIX_SOURCES; ++i) {
    for (CWnd* hidden : std::initializer_list<CWnd*>{&m_page.m_stLevel[i], &m_page.m_barLevel[i], &m_page.m_spinLevel[i],
                                                     &m_page.m_btnMinus[i], &m_page.m_btnPlus[i], &m_page.m_btnSource[i]})
      EXPECT_FALSE(hidden->IsWindowVisible()) << i;
    CRect rc;
    Field(i + 1).GetWindowRect(&rc);
    m_page.ScreenToClient(&rc);
    // A row lies on the page when its field's bottom is within the 612-pixel height set in SetUp.
    // Those are indices 0 to 5, 10 and 11, which are sources 1 to 6, 11 and 12.
    const bool inside = rc.bottom <= 612;
    const bool shown = i < 6 || i == 10 || i == 11;
    EXPECT_EQ(inside, shown) << i + 1;
  }
}

TEST_F(MixPageTest, SelectOutputNoticeIsForwardedToTheView) {
  m_page.SendMessage(WM_MIX_OUTPUT_CLICK, 4, 9);
  GuiTest::RunPending();
  EXPECT_EQ(m_view.TakePosted(), (std::vector<PostedMessage>{{WM_MIX_SELECT_OUTPUT, 4, 9}}));
}

}  // namespace

namespace {

TEST_F(MixPageTest, LayoutByTypeShowsTheEditingLookOnlyForThatConfiguration) {
  struct Case {
    int type;
    std::vector<int> editing;
  };
  // Type 0 edits sources 13 and 14, and type 1 edits 1 to 6. Type 2 edits 15 and 16, and type 3
  // edits 7 to 12. Every other row shows its bar.
  for (const Case& c : {Case{0, {13, 14}}, Case{1, {1, 2, 3, 4, 5, 6}}, Case{2, {15, 16}}, Case{3, {7, 8, 9, 10, 11, 12}}}) {
    m_page.LayoutByType(c.type);
    for (int k = 1; k <= MIX_SOURCES; ++k) {
      const bool editing = std::find(c.editing.begin(), c.editing.end(), k) != c.editing.end();
      EXPECT_EQ(Field(k).IsVisibleFlag() != FALSE, editing) << c.type << " " << k;
      EXPECT_EQ((m_page.m_btnPlus[k - 1].GetStyle() & WS_VISIBLE) != 0, editing) << c.type << " " << k;
      EXPECT_EQ((m_page.m_barLevel[k - 1].GetStyle() & WS_VISIBLE) != 0, !editing) << c.type << " " << k;
    }
  }
  m_page.LayoutByType(1);
  // Type 7 matches none of the above and leaves type 1's look in place.
  m_page.LayoutByType(7);
  EXPECT_TRUE(Field(1).IsVisibleFlag());
  EXPECT_FALSE(Field(13).IsVisibleFlag());
}

}  // namespace

// The page starts hidden: it holds no background until it is drawn, then only the one of the
// language shown (it once loaded ten full-size pictures at start and drew one of two).
TEST_F(MixPageTest, AHiddenPageHoldsNoBackgroundAndAShownOneOnlyItsLanguages) {
  // This page is created and loaded but never shown, so it must hold no background.
  CMixInPutCom hidden;
  ASSERT_TRUE(hidden.Create(IDD_MIX_PAGE, &m_parent));
  hidden.m_pView = &m_view;
  hidden.m_pData = m_data.get();
  hidden.InitPage();
  GuiTest::RunPending();
  EXPECT_EQ(hidden.m_back.HeldId(), 0u);
  hidden.DestroyWindow();
  for (int language : {0, 1}) {
    g_nLanguage = language;
    // Invalidating and grabbing paints the page, which then holds the background of the language
    // set.
    m_page.Invalidate(TRUE);
    GuiTest::Grab(&m_page);
    EXPECT_EQ(m_page.m_back.HeldId(), language ? IDB_MIX_BACK_ZH : IDB_MIX_BACK_EN);
  }
  g_nLanguage = 0;
}
