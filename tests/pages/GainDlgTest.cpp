/*
 * Tests the master gain strip, which shows a level from 0 to 66 as decibels, level minus 60, in an
 * edit field driven by a slider, spin, arrow keys and hidden minus and plus buttons. Each change
 * the user makes is posted to the parent as WM_MASTER_LEVEL_CHANGED with the strip's own control
 * id in wParam and the level in lParam, while the mute button and refused steps reach the
 * recording view m_view instead. SetUp wires the strip to that view, gives its slider pictures,
 * sets the master enable byte to 1 and clears the notices. The output-page tests build a bare
 * window whose two edits carry the output page's delay and high-pass ids, so focus moves can be
 * checked.
 */
#include "pages/GainDlg.h"
#include "res/Resource.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePages.h"
#include "tests/support/FieldTextFits.h"
#include "tests/pages/PageFixture.h"

#include "controls/DropList.h"
#include "dialogs/PageMessages.h"
#include "model/DataTable.h"
#include "platform/gui/Edit.h"

#include <deque>
#include <functional>

namespace {

class GainDlgTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    ASSERT_TRUE(m_strip.Create(IDD_GAIN_STRIP, &m_parent));
    m_strip.m_pView = &m_view;
    m_strip.SetSliderChannelBitmap(IDB_SLIDER_TRACK, IDB_SLIDER_TRACK, FALSE, SLIDER_KEY_FROM_PIXEL, 0, 0);
    m_strip.SetSliderThumbBitmap(IDB_SLIDER_THUMB, IDB_SLIDER_THUMB_ACTIVE, FALSE, SLIDER_KEY_FROM_PIXEL, 0, 0);
    m_strip.ShowWindow(SW_SHOW);
    // 1 is the unmuted state the mute test starts from; its first click must turn it to 0.
    g_bySystemData[SYS_MASTER_ENABLE] = 1;
    GuiTest::RunPending();
    m_parent.notices.clear();
  }

  // Returns the level field's text as shown, e.g. "-28dB" or the off word.
  std::string FieldText() {
    CString text;
    m_strip.m_editLevel.GetWindowText(text);
    return text.GetString();
  }
  // The reports carry the strip window's own id, 0 as the view creates it.
  std::vector<int> ReportedLevels(int ownId = 0) {
    // Reports are posted, so pending messages run first or the parent would not have them yet.
    GuiTest::RunPending();
    std::vector<int> levels;
    for (const PageNotice& n : m_parent.Take(WM_MASTER_LEVEL_CHANGED)) {
      EXPECT_EQ(n.wParam, static_cast<WPARAM>(ownId));
      levels.push_back(static_cast<int>(n.lParam));
    }
    return levels;
  }
  void Slide(UINT message, int pos) {
    // The slider is moved as well as the message sent, so the slider's position and the level in
    // the message agree.
    m_strip.m_sliderLevel.SetPos(pos);
    m_strip.SendMessage(message, IDC_GAIN_LEVEL_SLIDER, pos);
  }

  // An output page with its delay and high-pass fields, where the strip's keys lead.
  void MakeOutputPage() {
    ASSERT_TRUE(m_outputPage.Create("Static", "page", WS_POPUP | WS_VISIBLE, CRect(0, 100, 400, 300), nullptr, 0));
    ASSERT_TRUE(m_delay.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &m_outputPage, IDC_OUT_DELAY_EDIT));
    ASSERT_TRUE(m_highPass.Create(WS_CHILD | WS_VISIBLE, CRect(60, 0, 110, 20), &m_outputPage, IDC_OUT_HPF_FREQ_EDIT));
    m_strip.m_pOutputPage = &m_outputPage;
  }

  CWnd m_outputPage;
  CEdit m_delay, m_highPass;
  CGainDlg m_strip;
};

TEST_F(GainDlgTest, LevelShowsAsDecibelsWithTheOffWordAtTheBottom) {
  struct Case {
    int language, level;
    const char* shown;
  };
  // Level 0 shows the off word of the current language; otherwise the text is level minus 60, so
  // 60 gives 0dB, 66 gives 6dB and 1 gives -59dB. ToggleOffText follows each change of
  // g_nLanguage, before the level is set.
  for (const Case& c : {Case{0, 0, "OFF"}, Case{1, 0, "关闭"}, Case{0, 60, "0dB"}, Case{0, 66, "6dB"}, Case{0, 1, "-59dB"}}) {
    g_nLanguage = c.language;
    m_strip.m_editLevel.ToggleOffText();
    m_strip.SetLevel(c.level);
    EXPECT_EQ(FieldText(), c.shown) << c.level;
    EXPECT_EQ(m_strip.GetLevel(), c.level);
  }
}

TEST_F(GainDlgTest, EveryLevelShowsWholeInBothLanguages) {
  for (int language : {0, 1}) {
    g_nLanguage = language;
    m_strip.m_editLevel.ToggleOffText();
    // ValuesCutIn lists every level whose text would not fit in the field; it must list none in
    // either language.
    EXPECT_EQ(ValuesCutIn(m_strip.m_editLevel), std::vector<std::string>{}) << language;
  }
}

TEST_F(GainDlgTest, SliderReportsWhileMovingAndOnReleaseAndTheFieldFollows) {
  // Both moving steps and the release are reported, 30, 31 and 32, and the field ends at 32 - 60 =
  // -28dB with the focus moved into it and no call on the view.
  Slide(WM_SLIDER_MOVING, 30);
  Slide(WM_SLIDER_MOVING, 31);
  Slide(WM_SLIDER_MOVED, 32);
  EXPECT_EQ(ReportedLevels(), (std::vector<int>{30, 31, 32}));
  EXPECT_EQ(FieldText(), "-28dB");
  EXPECT_EQ(CWnd::GetFocus(), &m_strip.m_editLevel);
  EXPECT_TRUE(m_view.calls.empty());
}

TEST_F(GainDlgTest, ReleaseWithNoFocusAnywhereStillReportsAndQueuesNothing) {
  {
    // The scratch edit takes the focus and is destroyed at the closing brace, so no window has the
    // focus when the slider is released.
    CEdit scratch;
    ASSERT_TRUE(scratch.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &m_parent, 1));
    scratch.SetFocus();
  }
  ASSERT_EQ(CWnd::GetFocus(), nullptr);
  Slide(WM_SLIDER_MOVED, 12);
  EXPECT_EQ(ReportedLevels(), std::vector<int>{12});
  EXPECT_TRUE(m_view.calls.empty());
}

TEST_F(GainDlgTest, MessagesOfAnotherSliderAreIgnored) {
  // 1234 is not the level slider's id, so the message is dropped without a report.
  m_strip.SendMessage(WM_SLIDER_MOVING, 1234, 5);
  EXPECT_TRUE(ReportedLevels().empty());
}

TEST_F(GainDlgTest, TypedDecibelsAreClampedIntoTheLevelRange) {
  struct Case {
    const char* typed;
    int level;
  };
  // Typed decibels become level = dB + 60 clamped to 0..66: 10 gives 70 clamped to 66, -100 gives
  // 0, the word OFF gives 0, and -6 gives 54.
  for (const Case& c : {Case{"10", 66}, Case{"-100", 0}, Case{"OFF", 0}, Case{"-6", 54}}) {
    m_strip.SetLevel(30);
    m_strip.m_editLevel.SetFocus();
    // Selecting all text first makes the typed characters replace the old value rather than add to
    // it.
    m_strip.m_editLevel.SetSel(0, -1);
    for (const char* ch = c.typed; *ch; ++ch) GuiTest::Key(&m_strip.m_editLevel, 0, static_cast<unsigned char>(*ch));
    // Moving the focus out of the field commits the typed text, which is what sends the report.
    m_strip.SetFocus();
    EXPECT_EQ(ReportedLevels(), std::vector<int>{c.level}) << c.typed;
    EXPECT_EQ(m_strip.GetLevel(), c.level) << c.typed;
  }
}

TEST_F(GainDlgTest, HiddenMinusAndPlusStepTheLevelWithinRange) {
  struct Case {
    int start, id, level;
  };
  // Each click steps by 1 and stays within 0..66; at either end the level does not move but a
  // report is still posted.
  for (const Case& c : {Case{10, IDC_GAIN_MINUS, 9}, Case{0, IDC_GAIN_MINUS, 0}, Case{65, IDC_GAIN_PLUS, 66},
                        Case{66, IDC_GAIN_PLUS, 66}}) {
    m_strip.SetLevel(c.start);
    // MAKELONG puts the button id in the low word and BN_CLICKED in the high word, as a button's
    // own click notice arrives.
    m_strip.SendMessage(WM_COMMAND, MAKELONG(c.id, BN_CLICKED), 0);
    EXPECT_EQ(ReportedLevels(), std::vector<int>{c.level});
    EXPECT_EQ(m_strip.GetLevel(), c.level);
  }
}

// The strip's step-and-report helpers report as its buttons do: the spin takes the level, a refused
// level (Yes to the range question) queues the change notice and reports nothing.
TEST_F(GainDlgTest, StepAndReportHelpersReportAsTheButtonsDo) {
  struct Case {
    const char* name;
    int ownId, start;
    std::function<void(CGainDlg&)> act;
    int answer;  // to the range question; 0: none is asked
    std::vector<int> reported;
    int level;
    bool notice;
  };
  // StepByOwnId picks its direction from the strip's own id and does nothing when that id is 0;
  // StepUnclamped at 66 asks the range question, where No reports 66 and Yes reports nothing but
  // queues a change notice; ReportLastLevel reports the last stepped level, 31, even after
  // SetLevel(10).
  const Case cases[] = {
      {"own id up", IDC_GAIN_PLUS, 30, [](CGainDlg& s) { s.StepByOwnId(); }, 0, {31}, 31, false},
      {"own id down", IDC_GAIN_MINUS, 30, [](CGainDlg& s) { s.StepByOwnId(); }, 0, {29}, 29, false},
      {"own id up at the top", IDC_GAIN_PLUS, 66, [](CGainDlg& s) { s.StepByOwnId(); }, 0, {66}, 66, false},
      {"no own id", 0, 30, [](CGainDlg& s) { s.StepByOwnId(); }, 0, {}, 30, false},
      {"slider level", 0, 42, [](CGainDlg& s) { s.ReportSliderLevel(); }, 0, {42}, 42, false},
      {"unclamped down", 0, 30, [](CGainDlg& s) { s.StepUnclamped(FALSE); }, 0, {29}, 29, false},
      {"unclamped past the top, kept", 0, 66, [](CGainDlg& s) { s.StepUnclamped(TRUE); }, IDNO, {66}, 66, false},
      {"unclamped past the top, refused", 0, 66, [](CGainDlg& s) { s.StepUnclamped(TRUE); }, IDYES, {}, 66, true},
      {"last step again", 0, 30,
       [](CGainDlg& s) {
         s.StepUnclamped(TRUE);
         s.SetLevel(10);
         s.ReportLastLevel();
       },
       0, {31, 31}, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The own id both selects StepByOwnId's direction and must come back in each report's wParam.
    m_strip.SetDlgCtrlID(c.ownId);
    m_strip.SetLevel(c.start);
    // With no answer queued, any question the action asked would still be recorded and fail the
    // count below.
    CMessageBoxAnswerer answers(c.answer ? std::deque<int>{c.answer} : std::deque<int>{});
    c.act(m_strip);
    EXPECT_EQ(answers.Requests().size(), c.answer ? 1u : 0u);
    EXPECT_EQ(ReportedLevels(c.ownId), c.reported);
    EXPECT_EQ(m_strip.GetLevel(), c.level);
    EXPECT_EQ(m_view.Take(), c.notice ? std::vector<std::string>{"SendChangeNotice"} : std::vector<std::string>{});
  }
  // Back to 0, the id the other tests expect in ReportedLevels' default.
  m_strip.SetDlgCtrlID(0);
}

// A refresh loads the level; the arrow keys of the field then step from that level, not from the
// spin's position before the refresh.
TEST_F(GainDlgTest, ArrowKeysStepFromTheLevelTheStripWasLastGiven) {
  struct Case {
    int start;
    UINT key;
    int level;
    const char* shown;
  };
  // An arrow steps by 1 from the level just set, clamped to 0..66: 10 down gives 9 shown as -51dB,
  // 58 up gives 59 as -1dB, and 0 down stays 0 shown as OFF.
  for (const Case& c : {Case{10, VK_DOWN, 9, "-51dB"}, Case{58, VK_UP, 59, "-1dB"}, Case{0, VK_DOWN, 0, "OFF"},
                        Case{66, VK_UP, 66, "6dB"}}) {
    m_strip.SetLevel(c.start);
    m_strip.m_editLevel.SetFocus();
    GuiTest::Key(&m_strip.m_editLevel, c.key);
    EXPECT_EQ(ReportedLevels(), std::vector<int>{c.level}) << c.start;
    EXPECT_EQ(m_strip.GetLevel(), c.level) << c.start;
    EXPECT_EQ(FieldText(), c.shown) << c.start;
  }
}

TEST_F(GainDlgTest, MuteButtonWritesTheMasterEnableByteAndMarksItemFive) {
  // Each click flips the master enable byte between 1 and 0 and marks the system data dirty
  // through the view, with argument 1 both times.
  GuiTest::Click(&m_strip, IDC_GAIN_MUTE);
  EXPECT_TRUE(m_strip.m_btnMute.IsOn());
  EXPECT_EQ(g_bySystemData[SYS_MASTER_ENABLE], 0);
  EXPECT_EQ(m_view.Take(), std::vector<std::string>{"SetSystemDataDirty 1"});
  GuiTest::Click(&m_strip, IDC_GAIN_MUTE);
  EXPECT_FALSE(m_strip.m_btnMute.IsOn());
  EXPECT_EQ(g_bySystemData[SYS_MASTER_ENABLE], 1);
  EXPECT_EQ(m_view.Take(), std::vector<std::string>{"SetSystemDataDirty 1"});
}

TEST_F(GainDlgTest, UnitListChoicePostsTheUnitNumber) {
  for (const char* unit : {"ms", "cm", "inch"}) m_strip.AddComboItem(unit);
  // Index 2 counting from 0 is "inch", posted as unit 3, the same numbering the delay panel uses.
  m_strip.SetComboSel(2);
  m_strip.SendMessage(WM_COMBO_SELECT, IDC_GAIN_UNIT_LIST, 2);
  GuiTest::RunPending();
  const auto posted = m_parent.Take(WM_DELAY_UNIT_CHANGED);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].lParam, 3);
}

TEST_F(GainDlgTest, ArrowsAndTabLeaveTheFieldForTheOutputPage) {
  MakeOutputPage();
  CEdit& delay = m_delay;
  CEdit& highPass = m_highPass;
  struct Case {
    UINT key;
    CWnd* target;
  };
  // Tab, Enter and Right lead to the high-pass field, Left to the delay field; Escape afterwards
  // hands the focus back to the strip.
  for (const Case& c : {Case{VK_TAB, &highPass}, Case{VK_RETURN, &highPass}, Case{VK_RIGHT, &highPass}, Case{VK_LEFT, &delay}}) {
    m_strip.m_editLevel.SetFocus();
    GuiTest::Key(&m_strip.m_editLevel, c.key);
    GuiTest::RunPending();
    EXPECT_EQ(CWnd::GetFocus(), c.target) << c.key;
  }
  m_strip.m_editLevel.SetFocus();
  GuiTest::Key(&m_strip.m_editLevel, VK_ESCAPE);
  EXPECT_EQ(CWnd::GetFocus(), &m_strip);
}

// The output page hidden under the mix page, or its data locked under the lock page: the level
// field keeps the focus, so no key reaches a page the user cannot see.
TEST_F(GainDlgTest, KeysStayInTheFieldWhileTheOutputPageIsHiddenOrLocked) {
  MakeOutputPage();
  CWnd& page = m_outputPage;
  CEdit& highPass = m_highPass;
  struct Case {
    bool pageShown, locked;
  };
  // The three rows cover hidden and unlocked, shown and locked, and hidden and locked; only shown
  // and unlocked lets the keys leave the field.
  for (const Case& c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
    page.ShowWindow(c.pageShown ? SW_SHOW : SW_HIDE);
    SetDataLockMarks(c.locked);
    for (UINT key : {VK_TAB, VK_RETURN, VK_RIGHT, VK_LEFT}) {
      m_strip.m_editLevel.SetFocus();
      GuiTest::Key(&m_strip.m_editLevel, key);
      GuiTest::RunPending();
      EXPECT_EQ(CWnd::GetFocus(), &m_strip.m_editLevel) << c.pageShown << c.locked << " key " << key;
    }
  }
  m_strip.SetLevel(30);
  // Anything queued so far is taken out so the next check sees only Enter's report.
  ReportedLevels();
  m_strip.m_editLevel.SetFocus();
  m_strip.m_editLevel.SetWindowText("-20");
  // The field is marked as edited so Enter commits "-20", level -20 + 60 = 40, while the focus
  // still stays in the field.
  m_strip.m_editLevel.SetModified(TRUE);
  GuiTest::Key(&m_strip.m_editLevel, VK_RETURN);
  EXPECT_EQ(ReportedLevels(), std::vector<int>{40}) << "Enter still takes the typed level";
  GuiTest::Key(nullptr, VK_UP);
  EXPECT_EQ(ReportedLevels(), std::vector<int>{41}) << "and Up steps from it";
  SetDataLockMarks(FALSE);
  page.ShowWindow(SW_SHOW);
  m_strip.m_editLevel.SetFocus();
  GuiTest::Key(&m_strip.m_editLevel, VK_TAB);
  EXPECT_EQ(CWnd::GetFocus(), &highPass) << "shown and unlocked, the page takes the keys again";
}

}  // namespace
