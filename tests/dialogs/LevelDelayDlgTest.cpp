/*
 * Tests drive the level and delay page through a small owner window that fills in the page's view
 * and model pointers, creates it, then loads, labels and refreshes it. Before each test the
 * fixture resets the shared globals the page reads: language, delay unit, source, layouts, system
 * data, link groups and output roles. Each test writes roles into the global speaker-role table
 * and re-runs the group analysis before opening, so the page lays out matching delay fields. A
 * recording view collects the calls the page makes toward its view. The open helper drains that
 * record, so later checks see only what the test caused.
 */
#include "dialogs/Level_Delay_Dlg.h"
#include "dialogs/PageMessages.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/Music_InData.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"
#include "tests/dialogs/DialogHostRecorder.h"
#include "tests/dialogs/DialogTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>
#include <memory>

using namespace DialogTest;

namespace {

// The window that owns the page: it sets the view and the model before the page's window exists and
// loads, labels and lays out the page after.
class CLevelDelayOwner : public CWnd {
public:
  // The owner holds the page so TearDown can destroy the page's window before the owner's and then
  // release the object.
  std::unique_ptr<CLevel_Delay_Dlg> page;

  // The view and model pointers go in before Create, so they are in place as soon as the window
  // exists. If Create fails it returns false with the page object still allocated but windowless,
  // which is why TearDown checks m_hWnd before destroying.
  bool Open(IDialogHost* view, CKTV_Data* data) {
    page = std::make_unique<CLevel_Delay_Dlg>(this);
    page->m_pView = view;
    page->m_pData = data;
    if (!page->Create(IDD_LEVEL_DELAY, this)) return false;
    // RefreshSources runs last for a reason. The language test shows ApplyLanguage lights the
    // current source with its plain picture whatever the automatic flag. Only a refresh afterwards
    // puts back the automatic-source picture.
    page->LoadPage();
    page->ApplyLanguage();
    page->RefreshSources();
    page->ShowWindow(SW_SHOW);
    return true;
  }
};

class LevelDelayDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureSharedFonts();
    g_nLanguage = 0;
    g_nLDDelayUnit = 1;
    g_bSendLive = 1;
    SetInputSource(0);
    SetInputLayout(0);
    g_bLRLinked = 0;
    std::memset(g_bySystemData, 0, sizeof g_bySystemData);
    std::memset(g_byPcSourceSet, 0, sizeof g_byPcSourceSet);
    // Layout 3 shows all six source rows at their home places, as the layout test shows. Each test
    // therefore starts with every row where it was built.
    g_byPcSourceSet[SRC_BUTTON_LAYOUT] = 3;
    ResetLinkGroups();
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
    m_data = std::make_unique<CKTV_Data>();
    // The owner is a visible 1300 by 700 popup, wide enough for the 1283-pixel page that the grab
    // test measures.
    ASSERT_TRUE(m_owner.Create("Static", "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 700), nullptr, 0));
  }
  void TearDown() override {
    // The page is destroyed before its owner; a page whose Create failed has no window and is only
    // released.
    if (m_owner.page && m_owner.page->m_hWnd) m_owner.page->DestroyWindow();
    m_owner.page.reset();
    m_owner.DestroyWindow();
    g_nLanguage = 0;
    g_nLDDelayUnit = 1;
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
    // The roles are cleared first, so analysing again leaves no speaker groups for the next test.
    g_SpkGroups.Analyse();
  }

  // Roles by output, the groups analysed from them, then the page opened.
  void OpenWithRoles(std::initializer_list<int> roles) {
    // Roles fill outputs 0, 1, 2 and on in the order given. Later outputs keep the zero role that
    // SetUp wrote.
    int k = 0;
    for (int role : roles) g_SpkRole.byOutRole[k++] = static_cast<BYTE>(role);
    g_SpkGroups.Analyse();
    ASSERT_TRUE(m_owner.Open(&m_view, m_data.get()));
    // Posted work from opening runs first, then Take empties the record, so the tests' checks
    // count only their own calls.
    GuiTest::RunPending();
    m_view.Take();
  }

  CLevel_Delay_Dlg& Page() { return *m_owner.page; }
  CKTV_OutData* Out(int k) { return m_data->GetOutput(k); }
  // IsWindowVisible gives a BOOL, so it is compared with FALSE to get a bool for EXPECT_EQ.
  bool Visible(int id) { return Page().GetDlgItem(id)->IsWindowVisible() != FALSE; }

  // A step of a delay field's spin button as the user makes it: the spin steps its field, commits
  // and posts the step.
  void StepField(int field, int delta) {
    // The field is an index into m_spinDelay, not a control id; RunPending lets the posted step
    // run before the test reads the model.
    Page().m_spinDelay[field].Step(delta);
    GuiTest::RunPending();
  }

  std::unique_ptr<CKTV_Data> m_data;
  CLevelDelayOwner m_owner;
  CDialogHostRecorder m_view;
};

// Model values out of their fields' ranges ask at opening as the pages ask: Yes once for the whole
// page and one change notice queued; No once per value and no notice. The model stays as it was.
TEST_F(LevelDelayDlgTest, ValuesOutOfTheirFieldsAskAtOpeningAndYesQueuesOneChangeNotice) {
  // Each answer case sets two values the page can't show: master volume 70 and output 3 gain 650.
  // The page shows master clamped to 66. It asks once or twice, depending on the case's expected
  // count. The model keeps 650. The page is destroyed at the end so the next case opens afresh.
  for (const RestoreAnswer& c : kRestoreAnswers) {
    g_bySystemData[SYS_MASTER_VOLUME] = 70;
    Out(3)->SetGain(650);
    // Two scripted answers cover the No case, which asks once per value.
    CMessageBoxAnswerer answers({c.answer, c.answer});
    ASSERT_TRUE(m_owner.Open(&m_view, m_data.get()));
    EXPECT_EQ(Page().m_spinMaster.GetPos(), 66);
    EXPECT_EQ(answers.Requests().size(), c.questionsForTwoValues) << c.answer;
    EXPECT_EQ(m_view.Count("SendChangeNotice"), c.notices) << c.answer;
    // Take empties the record so the next case counts its notices from zero.
    m_view.Take();
    EXPECT_EQ(Out(3)->GetGain(), 650) << "nothing is corrected";
    m_owner.page->DestroyWindow();
  }
}

// Keyboard order.

TEST_F(LevelDelayDlgTest, KeyboardOrderIsMasterSourcesDelaysThenOutputs) {
  // Eight outputs with roles make all eight output fields take part. The expected order is master
  // 2568, six source fields 3000 to 3005, fifteen delay fields 6000 to 6014, then output fields
  // 3030 to 3037: 30 places. A NAV_COUNT other than 30 fails the comparison.
  OpenWithRoles({1, 2, 3, 7, 8, 9, 22, 23});
  std::vector<int> expected = {2568};
  for (int id = 3000; id <= 3005; ++id) expected.push_back(id);
  for (int id = 6000; id <= 6014; ++id) expected.push_back(id);
  for (int id = 3030; id <= 3037; ++id) expected.push_back(id);
  EXPECT_EQ(std::vector<int>(Page().GetNavOrder(), Page().GetNavOrder() + CLevel_Delay_Dlg::NAV_COUNT), expected);
}

TEST_F(LevelDelayDlgTest, NavigationWrapsAndSkipsHiddenFields) {
  // Outputs 0 to 2 hold roles: fields 6000 to 6002 and output fields 3030 to 3032 are visible.
  OpenWithRoles({1, 2, 3});
  struct Case {
    int from;
    LPARAM key;
    int expected;
  } cases[] = {
      {3037, VK_RIGHT, 2568},  // from the last place always to the master field
      {2568, VK_LEFT, 3032},   // back from the first place to the last visible field
      {6002, VK_RIGHT, 3030},  // hidden delay fields 6003 to 6014 are skipped
      {3030, VK_LEFT, 6002},
      {9999, VK_RIGHT, 3000},  // an id outside the order starts at place 0
  };
  for (const Case& c : cases) {
    // WM_EDIT_NAVIGATE carries the id of the field being left in wParam and the key in lParam; the
    // page moves the focus itself.
    Page().SendMessage(WM_EDIT_NAVIGATE, static_cast<WPARAM>(c.from), c.key);
    ASSERT_NE(CWnd::GetFocus(), nullptr);
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), c.expected) << "from " << c.from << " key " << c.key;
  }
}

TEST_F(LevelDelayDlgTest, EnterActsAsTabAndTakesTheTypedValue) {
  OpenWithRoles({1});
  Page().m_editMaster.SetFocus();
  // Typing -10 and pressing Enter moves the focus on to the first source field (3000) and stores
  // 50 in the system data. The shown number and the stored byte therefore differ.
  Page().m_editMaster.SetWindowText("-10");
  Page().m_editMaster.SetModified(TRUE);
  GuiTest::Key(&Page().m_editMaster, VK_RETURN);
  GuiTest::RunPending();
  ASSERT_NE(CWnd::GetFocus(), nullptr);
  EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), 3000);
  EXPECT_EQ(g_bySystemData[SYS_MASTER_VOLUME], 50);
}

TEST_F(LevelDelayDlgTest, UpAndDownInAFieldStepItsValue) {
  OpenWithRoles({1});
  Out(0)->SetGain(300);
  // The gain is set after opening, so LoadPage is called again for the field to show 300 before
  // stepping: up once gives 301, down twice gives 299.
  Page().LoadPage();
  Page().m_editOut[0].SetFocus();
  GuiTest::Key(&Page().m_editOut[0], VK_UP);
  GuiTest::RunPending();
  EXPECT_EQ(Page().m_spinOut[0].GetPos(), 301);
  GuiTest::Key(&Page().m_editOut[0], VK_DOWN);
  GuiTest::Key(&Page().m_editOut[0], VK_DOWN);
  GuiTest::RunPending();
  EXPECT_EQ(Page().m_spinOut[0].GetPos(), 299);
}

// Source rows.

TEST_F(LevelDelayDlgTest, SourceRowsFollowTheButtonLayout) {
  OpenWithRoles({1});
  // Home places are taken under layout 3 from SetUp, where every row sits in its own place.
  CRect home[6];
  for (int k = 0; k < 6; ++k) {
    Page().m_editSource[k].GetWindowRect(&home[k]);
    Page().ScreenToClient(&home[k]);
  }
  // Per layout: which rows show, and the home row of each row's field (-1: not checked).
  struct Case {
    int layout;
    bool shown[6];
    int at[6];
  } cases[] = {
      {0, {false, true, false, true, true, true}, {-1, 0, -1, 1, 2, 3}},
      {1, {false, true, true, true, true, true}, {-1, 0, 1, 2, 3, 4}},
      {2, {true, true, false, true, true, true}, {0, 1, -1, 2, 3, 4}},
      {3, {true, true, true, true, true, true}, {0, 1, 2, 3, 4, 5}},
      {7, {true, true, true, true, true, true}, {0, 1, 2, 3, 4, 5}},  // unknown: nothing changes
  };
  for (const Case& c : cases) {
    g_byPcSourceSet[SRC_BUTTON_LAYOUT] = static_cast<BYTE>(c.layout);
    Page().RefreshSources();
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(Visible(3000 + k), c.shown[k]) << "layout " << c.layout << " row " << k + 1;
      EXPECT_EQ(Visible(4460 + k), c.shown[k]) << "layout " << c.layout << " row " << k + 1;
      if (c.at[k] < 0) continue;
      CRect rc;
      Page().m_editSource[k].GetWindowRect(&rc);
      Page().ScreenToClient(&rc);
      EXPECT_EQ(rc.TopLeft(), home[c.at[k]].TopLeft()) << "layout " << c.layout << " row " << k + 1;
    }
    // Going back to layout 3 after each case puts all rows home again. The unknown layout 7 case
    // relies on this to show "nothing changes" as all rows in their own places.
    g_byPcSourceSet[SRC_BUTTON_LAYOUT] = 3;
    Page().RefreshSources();
  }
}

TEST_F(LevelDelayDlgTest, ExtraSourceRowsFollowTheInputLayout) {
  OpenWithRoles({1});
  struct Case {
    int layout;
    bool row5, row6;
  } cases[] = {{0, true, true}, {1, true, false}, {2, false, false}};
  for (const Case& c : cases) {
    SetInputLayout(c.layout);
    Page().ShowExtraSourceRows();
    EXPECT_EQ(Visible(3004), c.row5) << c.layout;
    EXPECT_EQ(Visible(3005), c.row6) << c.layout;
  }
  SetInputLayout(2);
  Page().ShowExtraSourceRows();
  // An unknown input layout (5) leaves the rows as layout 2 left them, so row 5 stays hidden.
  SetInputLayout(5);
  Page().ShowExtraSourceRows();
  EXPECT_FALSE(Visible(3004));
}

TEST_F(LevelDelayDlgTest, ChoosingTheCurrentSourceOnlyClearsTheAutomaticFlag) {
  SetInputSource(2);
  g_bySystemData[SYS_MANUAL_SOURCE_OFF] = 1;
  OpenWithRoles({1});
  // Source 2 is already current with the automatic flag set. Choosing it again clears the flag and
  // sends exactly one command. The input source stays 2.
  Page().SelectSource(2);
  EXPECT_EQ(g_bySystemData[SYS_MANUAL_SOURCE_OFF], 0);
  EXPECT_EQ(m_view.Take(), (std::vector<std::string>{"SendCmd 5 0"}));
  EXPECT_EQ(InputSource(), 2);
}

// The lit source button shows its automatic-source picture while the automatic flag is set, but the
// language labels light it with the plain picture whatever the flag, until the sources are refreshed.
TEST_F(LevelDelayDlgTest, LanguageLabelsLightTheSourceWithThePlainPicture) {
  struct Case {
    int language;
    BYTE automatic;
    UINT refreshed, labelled;
  };
  // Each case gives the picture ids expected after a refresh and after labelling, by language and
  // automatic flag. With the flag clear both are the same.
  const Case cases[] = {
      {0, 0, 4830, 4830}, {0, 1, 4840, 4830}, {1, 0, 4870, 4870}, {1, 1, 4880, 4870},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << ", automatic " << int(c.automatic));
    g_nLanguage = c.language;
    g_bySystemData[SYS_MANUAL_SOURCE_OFF] = c.automatic;
    // Each case reopens the page in the same owner and destroys it at the end, so the language and
    // flag are read afresh at opening.
    OpenWithRoles({1});
    CBitButton& lit = Page().m_btnSource[0];
    ASSERT_TRUE(lit.IsOn());
    GuiTest::Grab(&lit);
    EXPECT_EQ(lit.GetShownBitmap(), c.refreshed);
    Page().ApplyLanguage();
    GuiTest::Grab(&lit);
    EXPECT_EQ(lit.GetShownBitmap(), c.labelled);
    Page().RefreshSources();
    GuiTest::Grab(&lit);
    EXPECT_EQ(lit.GetShownBitmap(), c.refreshed);
    Page().DestroyWindow();
  }
}

TEST_F(LevelDelayDlgTest, ASourceWithoutAButtonLightsNone) {
  OpenWithRoles({1});
  // Source 4 is stored both in the input source and in SRC_INPUT, with one command sent. None of
  // the four buttons lights; choosing source 1 then lights only button 1.
  Page().SelectSource(4);
  EXPECT_EQ(InputSource(), 4);
  EXPECT_EQ(g_byPcSourceSet[SRC_INPUT], 4);
  EXPECT_EQ(m_view.Take(), (std::vector<std::string>{"SendCmd 2 0"}));
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(Page().m_btnSource[k].IsOn()) << k;
  Page().SelectSource(1);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Page().m_btnSource[k].IsOn() != FALSE, k == 1) << k;
}

// Rows 5 and 6 have no channel: their level controls are disabled and no index above 3 reaches the
// model.
TEST_F(LevelDelayDlgTest, RowsWithoutChannelKeepTheirLevelsOff) {
  OpenWithRoles({1});
  EXPECT_FALSE(Page().m_editSource[4].IsWindowEnabled());
  EXPECT_FALSE(Page().m_editSource[5].IsWindowEnabled());
  // A command from the row 5 field and a slider move from id 3025 both reach the page. The empty
  // record shows that neither produced a call toward the view.
  Page().SendMessage(WM_COMMAND, MAKELONG(3004, 0), 0);
  Page().SendMessage(WM_SLIDER_MOVED, 3025, 0);
  EXPECT_TRUE(m_view.Take().empty());
}

// Levels.

TEST_F(LevelDelayDlgTest, ALevelSwitchesAnOutputOnOnlyWhenItChanges) {
  Out(0)->SetGain(200);
  Out(0)->SetOn(0);
  OpenWithRoles({1});
  // The gain goes from 200 to 300, so the output is switched on and its on/off button lit.
  Page().m_spinOut[0].SetPos(300);
  Page().OnOutputLevelField(0);
  EXPECT_EQ(Out(0)->GetGain(), 300);
  EXPECT_TRUE(Out(0)->IsOn());
  EXPECT_TRUE(Page().m_btnOnOff[0].IsOn());
  Out(0)->SetOn(0);
  // The changed flag is taken before the second call so the check sees only what that call sets.
  // The same 300 again leaves the output off and sets no change.
  Out(0)->TakeLevelChanged();
  Page().OnOutputLevelField(0);
  EXPECT_FALSE(Out(0)->IsOn());
  EXPECT_EQ(Out(0)->TakeLevelChanged(), 0);
}

TEST_F(LevelDelayDlgTest, MasterLevelUnmutesAndMarksItemFiveOnce) {
  g_bySystemData[SYS_MASTER_VOLUME] = 40;
  g_bySystemData[SYS_MASTER_ENABLE] = 0;
  OpenWithRoles({1});
  // Master goes from 40 to 50 while disabled: it is enabled, its button lit, and one dirty mark is
  // recorded. A second call with the unchanged 50 records nothing.
  Page().m_spinMaster.SetPos(50);
  Page().OnMasterLevel();
  EXPECT_EQ(g_bySystemData[SYS_MASTER_VOLUME], 50);
  EXPECT_EQ(g_bySystemData[SYS_MASTER_ENABLE], 1);
  EXPECT_TRUE(Page().m_btnMasterOnOff.IsOn());
  EXPECT_EQ(m_view.Take(), (std::vector<std::string>{"SetSystemDataDirty 1"}));
  Page().OnMasterLevel();
  EXPECT_TRUE(m_view.Take().empty());
}

// The master slider runs across the gain strip's track: louder is further right, and it ends before
// the first source row.
TEST_F(LevelDelayDlgTest, MasterSliderSetsTheLevelAndGrowsToTheRight) {
  OpenWithRoles({1});
  CSize track = Page().m_sliderMaster.GetChannelSize();
  // A track wider than tall means a horizontal slider; position 66 then has to lie to the right of
  // position 0.
  EXPECT_GT(track.cx, track.cy);
  Page().m_sliderMaster.SetValue(0);
  const int quiet = Page().m_sliderMaster.PosToPixel(Page().m_sliderMaster.GetPos());
  Page().m_sliderMaster.SetValue(66);
  EXPECT_GT(Page().m_sliderMaster.PosToPixel(Page().m_sliderMaster.GetPos()), quiet);
  Page().m_sliderMaster.SetValue(30);
  // A slider move stores 30 in the system data, shows it in the spin, marks the data dirty once
  // and puts the focus on the master field.
  Page().SendMessage(WM_SLIDER_MOVED, IDC_LD_MASTER_SLIDER, 0);
  EXPECT_EQ(g_bySystemData[SYS_MASTER_VOLUME], 30);
  EXPECT_EQ(Page().m_spinMaster.GetPos(), 30);
  EXPECT_EQ(m_view.Take(), (std::vector<std::string>{"SetSystemDataDirty 1"}));
  EXPECT_EQ(CWnd::GetFocus(), &Page().m_editMaster);
  CRect master, firstRow;
  Page().m_sliderMaster.GetWindowRect(&master);
  Page().m_sliderSource[0].GetWindowRect(&firstRow);
  EXPECT_LT(master.right, firstRow.left);
}

TEST_F(LevelDelayDlgTest, LinkedOutputsKeepTheirOwnLevelsAndAreRedrawn) {
  Out(0)->SetGain(300);
  Out(1)->SetGain(100);
  // Output 1 is put in link group 0 before opening. The test's checks show output 0's new level
  // does not reach output 1. Output 1's stale spin is redrawn from its model value 100, and the
  // role 7 position picture (index 6) lights.
  g_nLinkGroup[1] = 0;
  OpenWithRoles({1, 7});
  Page().m_spinOut[1].SetPos(555);  // stale display of output 1
  Page().m_spinOut[0].SetPos(400);
  Page().OnOutputLevelField(0);
  EXPECT_EQ(Out(0)->GetGain(), 400);
  EXPECT_EQ(Out(1)->GetGain(), 100);
  EXPECT_EQ(Page().m_spinOut[1].GetPos(), 100);
  EXPECT_TRUE(Page().m_btnPosition[6046 - 6040].IsOn());
}

// Delays.

TEST_F(LevelDelayDlgTest, EachRoleUsesItsFieldSpinAndPicture) {
  struct Case {
    int role, field, picture;
  } cases[] = {{1, 6000, 6040},  {2, 6001, 6041},  {3, 6002, 6042},  {4, 6001, 6043},  {5, 6001, 6044},
               {6, 6001, 6045},  {7, 6003, 6046},  {8, 6004, 6047},  {9, 6005, 6048},  {10, 6004, 6049},
               {11, 6004, 6050}, {12, 6004, 6051}, {13, 6008, 6055}, {14, 6009, 6056}, {15, 6009, 6057},
               {16, 6010, 6058}, {17, 6011, 6059}, {18, 6011, 6060}, {19, 6006, 6052}, {20, 6007, 6053},
               {21, 6007, 6054}, {22, 6012, 6061}, {23, 6013, 6062}, {24, 6014, 6063}};
  // All outputs hold role 0, so output 3's controls can be reassigned freely. Roles 4, 5 and 6
  // share role 2's field 6001, and others share fields too, but each role keeps its own picture.
  OpenWithRoles({});
  for (const Case& c : cases) {
    Page().AssignDelayControls(c.role, 3);
    const OUT_DELAY_CTL& ctl = Page().GetOutDelayCtl(3);
    ASSERT_NE(ctl.pField, nullptr) << c.role;
    EXPECT_EQ(ctl.pField->GetDlgCtrlID(), c.field) << c.role;
    // Each spin's id is its field's id plus 20, and its user data holds the output index, here 3.
    // Role 0 leaves output 3 without a field.
    EXPECT_EQ(ctl.pSpin->GetDlgCtrlID(), c.field + 20) << c.role;
    EXPECT_EQ(ctl.pPicture->GetDlgCtrlID(), c.picture) << c.role;
    EXPECT_EQ(ctl.pSpin->GetUserData(), 3) << c.role;
  }
  Page().AssignDelayControls(0, 3);
  EXPECT_EQ(Page().GetOutDelayCtl(3).pField, nullptr);
}

TEST_F(LevelDelayDlgTest, LinkedFrontLeftMembersStepTogetherInMilliseconds) {
  Out(0)->SetDelay(100);
  Out(1)->SetDelay(959);
  Out(2)->SetDelay(500);
  OpenWithRoles({1, 2, 3});
  // With roles 1, 2 and 3 the front-left group has three members, so button 6800 is the one that
  // links them, and the others' fields turn read-only.
  Page().SendMessage(WM_COMMAND, MAKELONG(6800, 0), 0);  // three members: the button of kind 4
  ASSERT_EQ(g_SpkGroups.m_nFrontLeftLink, 1);
  EXPECT_TRUE(Page().m_editDelay[1].GetStyle() & ES_READONLY);
  StepField(0, 1);
  EXPECT_EQ(Out(0)->GetDelay(), 101);
  // One step moves every member by one millisecond: 100, 959 and 500 become 101, 960 and 501. On
  // the second step output 1 stays at 960 while the others reach 102 and 502.
  EXPECT_EQ(Out(1)->GetDelay(), 960);
  EXPECT_EQ(Out(2)->GetDelay(), 501);
  StepField(0, 1);
  EXPECT_EQ(Out(0)->GetDelay(), 102);
  EXPECT_EQ(Out(1)->GetDelay(), 960);
  EXPECT_EQ(Out(2)->GetDelay(), 502);
  EXPECT_EQ(Page().m_spinDelay[2].GetPos(), 502);
  // A second click unlinks: the fields are editable again and their spin faces gone.
  Page().SendMessage(WM_COMMAND, MAKELONG(6800, 0), 0);
  EXPECT_EQ(g_SpkGroups.m_nFrontLeftLink, 0);
  EXPECT_FALSE(Page().m_btnGroupLink[0].IsOn());
  for (int field = 0; field < 3; ++field) {
    EXPECT_FALSE(Page().m_editDelay[field].GetStyle() & ES_READONLY) << field;
    EXPECT_FALSE(Page().m_editDelay[field].GetSpinButton()->IsWindowVisible()) << field;
  }
}

TEST_F(LevelDelayDlgTest, GroupLinkButtonsFollowTheGroupsKindAndState) {
  struct Case {
    std::vector<int> roles;
    int shown;  // the one front-left button shown, 0 none
  } cases[] = {{{1, 2}, 6801}, {{1, 3}, 6802}, {{2, 3}, 6803}, {{1, 2, 3}, 6800}, {{1}, 0}};
  for (const Case& c : cases) {
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
    for (size_t k = 0; k < c.roles.size(); ++k) g_SpkRole.byOutRole[k] = static_cast<BYTE>(c.roles[k]);
    g_SpkGroups.Analyse();
    ASSERT_TRUE(m_owner.Open(&m_view, m_data.get()));
    for (int id = 6800; id <= 6803; ++id) EXPECT_EQ(Visible(id), id == c.shown) << "button " << id << " for " << c.roles.size() << " roles";
    Page().DestroyWindow();
  }
}

TEST_F(LevelDelayDlgTest, LeftRightLinkPictureShowsWhileLinked) {
  g_bLRLinked = 1;
  OpenWithRoles({1});
  EXPECT_TRUE(Visible(2771));
  // While g_bLRLinked is set, picture 2771 shows image 710; LoadPage re-reads the flag and hides
  // it.
  EXPECT_EQ(Page().m_stLRLink.GetImageId(), 710u);
  g_bLRLinked = 0;
  Page().LoadPage();
  EXPECT_FALSE(Visible(2771));
}

TEST_F(LevelDelayDlgTest, LinkedMembersStepByWholeCentimetresAndInches) {
  struct Case {
    int unit;
    int (*step)(int, int);
  } cases[] = {{2, &DelayStepByCm}, {3, &DelayStepByInch}};
  for (const Case& c : cases) {
    Out(0)->SetDelay(100);
    Out(1)->SetDelay(300);
    g_nLDDelayUnit = c.unit;
    OpenWithRoles({1, 2});
    // The link is set after opening, directly in the group table, so no link button is clicked.
    g_SpkGroups.m_nFrontLeftLink = 1;
    StepField(0, 1);
    EXPECT_EQ(Out(1)->GetDelay(), c.step(300, 1)) << "unit " << c.unit;
    Page().DestroyWindow();
  }
}

TEST_F(LevelDelayDlgTest, UngroupedRolesStepAlone) {
  for (int role : {6, 24}) {
    Out(0)->SetDelay(100);
    Out(1)->SetDelay(200);
    // Role 6 or 24 goes on output 0 beside role 1 on output 1. Stepping the ungrouped role's field
    // moves output 0 from 100 to 101 and leaves output 1 at 200.
    OpenWithRoles({role, 1});
    g_SpkGroups.m_nFrontLeftLink = 1;
    const int field = LevelDelayRolePlace(role).field;
    StepField(field, 1);
    EXPECT_EQ(Out(0)->GetDelay(), 101) << role;
    EXPECT_EQ(Out(1)->GetDelay(), 200) << role;
    Page().DestroyWindow();
  }
}

// Outputs 0 (front left midrange) and 1 (front left full range) share field 6001, which serves
// output 1; output 2 is the linked tweeter. A step of the tweeter moves output 0 from its own delay
// and leaves output 1 and the field alone.
TEST_F(LevelDelayDlgTest, SharedFieldStepsEachOutputFromItsOwnDelay) {
  Out(0)->SetDelay(100);
  Out(1)->SetDelay(500);
  Out(2)->SetDelay(50);
  // Roles 2, 6 and 1 go on outputs 0, 1 and 2. Output 0 gets no field while output 1 owns field 1.
  // Stepping field 0 moves output 2 from 50 to 51 and output 0 from 100 to 101. Output 1 and its
  // spin stay at 500.
  OpenWithRoles({2, 6, 1});
  EXPECT_EQ(Page().GetOutDelayCtl(0).pField, nullptr);
  EXPECT_EQ(Page().GetOutDelayCtl(1).pField, &Page().m_editDelay[1]);
  g_SpkGroups.m_nFrontLeftLink = 1;
  StepField(0, 1);
  EXPECT_EQ(Out(2)->GetDelay(), 51);
  EXPECT_EQ(Out(0)->GetDelay(), 101);
  EXPECT_EQ(Out(1)->GetDelay(), 500);
  EXPECT_EQ(Page().m_spinDelay[1].GetPos(), 500);
}

TEST_F(LevelDelayDlgTest, DroppedSelectionKeepsTheOutputAndChoosingItAgainLightsItsPicture) {
  OpenWithRoles({1, 7});
  Page().SelectOutput(1);
  EXPECT_TRUE(Page().m_btnPosition[6046 - 6040].IsOn());
  // Choosing -1 only unlights the picture; the selected output stays 1.
  Page().SelectOutput(-1);
  EXPECT_EQ(Page().GetSelOutput(), 1);
  EXPECT_FALSE(Page().m_btnPosition[6046 - 6040].IsOn());
  // SelectOutputIfChanged relights the kept output even though the selection did not change.
  Page().SelectOutputIfChanged(1);
  EXPECT_TRUE(Page().m_btnPosition[6046 - 6040].IsOn()) << "the re-chosen output's picture is lit again";
  Page().SelectOutputIfChanged(1);
  EXPECT_TRUE(Page().m_btnPosition[6046 - 6040].IsOn()) << "choosing the lit output again changes nothing";
}

TEST_F(LevelDelayDlgTest, UnitButtonInForceChangesNothing) {
  OpenWithRoles({1});
  Page().SelectOutput(0);
  // Clicking 2683 under unit 1 leaves output 0's position picture lit.
  Page().SendMessage(WM_COMMAND, MAKELONG(2683, 0), 0);
  EXPECT_TRUE(Page().m_btnPosition[0].IsOn());
  // Clicking 2684 sets unit 2, gives the delay field type 1, moves the lit unit button and
  // unlights the position picture.
  Page().SendMessage(WM_COMMAND, MAKELONG(2684, 0), 0);
  EXPECT_EQ(g_nLDDelayUnit, 2);
  EXPECT_EQ(Page().m_editDelay[0].GetType(), 1);
  EXPECT_TRUE(Page().m_btnUnit[1].IsOn());
  EXPECT_FALSE(Page().m_btnUnit[0].IsOn());
  EXPECT_FALSE(Page().m_btnPosition[0].IsOn());
}

// Lifecycle.

TEST_F(LevelDelayDlgTest, DestroyedPageIsNoLongerNamedForTheInputPage) {
  OpenWithRoles({1});
  // g_pLevelDelayDlg names the page opened last. Destroying that page sets it to null even though
  // the first page is still open, and destroying the first keeps it null.
  EXPECT_EQ(g_pLevelDelayDlg, m_owner.page.get());
  CLevelDelayOwner second;
  ASSERT_TRUE(second.Create("Static", "second", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  ASSERT_TRUE(second.Open(&m_view, m_data.get()));
  EXPECT_EQ(g_pLevelDelayDlg, second.page.get());
  second.page->DestroyWindow();
  EXPECT_EQ(g_pLevelDelayDlg, nullptr);
  Page().DestroyWindow();
  EXPECT_EQ(g_pLevelDelayDlg, nullptr);
  second.DestroyWindow();
}

// Grabs for review, made only when a review folder is named: both languages, the front-left group
// linked, several roles shown.
TEST_F(LevelDelayDlgTest, GrabsInBothLanguagesForReview) {
  // The grabs run only when the environment variable names a folder; the folder is created if
  // missing.
  const char* folder = std::getenv("TAVRO_VIEW_GRABS");
  if (!folder) GTEST_SKIP() << "no review folder named (TAVRO_VIEW_GRABS)";
  const std::filesystem::path dir(folder);
  std::filesystem::create_directories(dir);
  for (int language : {0, 1}) {
    g_nLanguage = language;
    // Gains 200, 240 and so on up to 480 give the eight output fields different values in the
    // picture.
    for (int k = 0; k < 8; ++k) Out(k)->SetGain(200 + 40 * k);
    OpenWithRoles({1, 2, 3, 7, 8, 9, 19, 24});
    g_SpkGroups.m_nFrontLeftLink = 1;
    Page().LoadPage();
    Page().ApplyLanguage();
    Page().SelectOutput(3);
    const QImage image = GuiTest::Grab(&Page());
    // The grab must be 1283 pixels wide, and the file name is chosen by language.
    EXPECT_EQ(image.width(), 1283);
    EXPECT_TRUE(GuiTest::GrabToPng(&Page(), (dir / (language ? "level_delay_zh.png" : "level_delay_en.png")).string()));
    Page().DestroyWindow();
  }
}

}  // namespace
