/*
 * Drives CNumSpin through the shared field page. Each test sets a type and range with Configure,
 * loads a value with SetPos, then focuses the field and presses arrow keys or calls Step. It then
 * checks the field's value, its text and the notices the page recorded. The spin's mode, set
 * directly or taken from the field type at SetRange32, decides how a step moves: by ratio tenths
 * and halves, along the frequency table, by whole centimetres or inches for delays, or by one.
 * SetPos answers out-of-range values with a restore-defaults prompt.
 */
#include "NumFieldFixture.h"

#include "model/DataTable.h"

namespace {

using NumSpinTest = NumFieldTest;

// A value out of range asks whether to restore defaults. IDNO returns TRUE and IDYES FALSE, and
// either way the field shows the value clamped to 0 or 100. The box code differs per language.
TEST_F(NumSpinTest, SetPosOutsideTheRangeAsksAndClamps) {
  struct Case {
    int value;
    std::deque<int> answers;
    BOOL result;
    size_t questions;
  };
  Configure(33, 0, 100);
  for (const Case& c : {Case{100, {}, TRUE, 0}, Case{101, {IDNO}, TRUE, 1}, Case{101, {IDYES}, FALSE, 1},
                        Case{-5, {IDYES}, FALSE, 1}}) {
    CMessageBoxAnswerer answerer(c.answers);
    EXPECT_EQ(spin.SetPos(c.value), c.result) << c.value;
    ASSERT_EQ(answerer.Requests().size(), c.questions) << c.value;
    if (c.questions) {
      EXPECT_EQ(answerer.Requests()[0].text, "Data exception, do you want to restore the default data?");
      EXPECT_EQ(answerer.Requests()[0].type, MB_YESNO);
      EXPECT_EQ(answerer.Requests()[0].code, static_cast<UINT>(-3));
    }
    EXPECT_EQ(Text(field), c.value < 0 ? "0" : "100");
  }
  EXPECT_TRUE(page.Take().empty()) << "loading a value tells nobody";
  g_nLanguage = 1;
  CMessageBoxAnswerer answerer({IDNO});
  spin.SetPos(500);
  ASSERT_EQ(answerer.Requests().size(), 1u);
  EXPECT_EQ(answerer.Requests()[0].text, "数据异常,是否恢复默认数据?");
  EXPECT_EQ(answerer.Requests()[0].code, static_cast<UINT>(-2));
}

struct StepCase {
  int from;
  UINT key;
  int to;
};

// Below 11 a step moves one value, a tenth of the ratio. From 11 up it moves five values, half a
// ratio unit, so 11 goes down to 6. The ends at 1 and 191 hold.
TEST_F(NumSpinTest, RatioStepsByTenthsThenByHalves) {
  Configure(40, 1, 191);
  spin.SetMode(SPIN_MODE_RATIO);
  for (const StepCase& c : {StepCase{10, VK_UP, 11}, StepCase{11, VK_UP, 16}, StepCase{11, VK_DOWN, 6},
                            StepCase{6, VK_DOWN, 5}, StepCase{1, VK_DOWN, 1}, StepCase{186, VK_UP, 191},
                            StepCase{191, VK_UP, 191}}) {
    spin.SetPos(c.from);
    FocusField();
    GuiTest::Key(&field, c.key);
    EXPECT_EQ(field.GetValue(), c.to) << c.from;
    EXPECT_EQ(page.Take(), std::vector<FieldNotice>{SpinChanged()}) << "an idle step always notifies";
  }
}

// 1000 Hz steps up to 1030 and down to 972, and the text shows the whole-hertz value; both ends
// hold at 20 and 20000.
TEST_F(NumSpinTest, FrequencyStepsMoveAlongTheGrid) {
  field.SetType(NUM_TYPE_INTEGER);
  Configure(4, 20, 20000);
  ASSERT_EQ(spin.GetMode(), SPIN_MODE_FREQ);
  for (const StepCase& c : {StepCase{1000, VK_UP, 1030}, StepCase{1000, VK_DOWN, 972}, StepCase{20000, VK_UP, 20000},
                            StepCase{21, VK_DOWN, 20}, StepCase{20, VK_DOWN, 20}}) {
    spin.SetPos(c.from);
    FocusField();
    GuiTest::Key(&field, c.key);
    EXPECT_EQ(field.GetValue(), c.to) << c.from;
    EXPECT_EQ(Text(field), std::to_string(c.to));
  }
  spin.SetPos(20);
  for (int i = 0; i < 300; ++i) GuiTest::Key(&field, VK_UP);
  EXPECT_EQ(field.GetValue(), 20000) << "walking up reaches the top of the grid";
  for (int i = 0; i < 300; ++i) GuiTest::Key(&field, VK_DOWN);
  EXPECT_EQ(field.GetValue(), 20) << "walking down ends at the truncated 20.3 Hz";
}

// A start of 19, below the grid, steps down onto table entry 1 rather than leaving the grid.
TEST_F(NumSpinTest, FrequencyStepsBelowTheGridStayOnIt) {
  Configure(8, 1, 20000);
  spin.SetMode(SPIN_MODE_FREQ_HZ);
  spin.SetPos(19);
  FocusField();
  GuiTest::Key(&field, VK_DOWN);
  EXPECT_EQ(field.GetValue(), static_cast<int>(g_dFreqTable[1]));
}

TEST_F(NumSpinTest, DelayStepsWalkWholeCentimetresAndInchesAndReportTheStep) {
  struct Case {
    int type;
    int from;
    int delta;
  };
  // Expected values come from the DelayStepByCm and DelayStepByInch helpers, while type 0 in delay
  // mode moves by one. Every key must yield the change notice followed by a WM_SPIN_DELAY_STEP
  // carrying the direction, including at the ends 960 and 0.
  for (const Case& c : {Case{1, 100, +1}, Case{1, 100, -1}, Case{2, 100, +1}, Case{2, 100, -1}, Case{1, 960, +1},
                        Case{2, 0, -1}, Case{0, 100, +1}}) {
    Configure(c.type, 0, 960, 1, 0, "");
    spin.SetMode(SPIN_MODE_DELAY);
    spin.SetPos(c.from);
    FocusField();
    GuiTest::Key(&field, c.delta > 0 ? VK_UP : VK_DOWN);
    const int expected = c.type == 1 ? DelayStepByCm(c.from, c.delta)
                         : c.type == 2 ? DelayStepByInch(c.from, c.delta)
                                       : c.from + c.delta;
    EXPECT_EQ(field.GetValue(), expected) << "type " << c.type << " from " << c.from;
    EXPECT_EQ(page.Take(), (std::vector<FieldNotice>{SpinChanged(), DelayStep(c.delta)})) << "type " << c.type;
  }
}

TEST_F(NumSpinTest, EachUpStepShowsTheNextWholeCentimetreOrInch) {
  struct Case {
    int type;
    int top;
  };
  // Starting at 0, each up step must raise the shown whole number by exactly one. The last step
  // must land on 960, whose text 692 or 273 matches the Format table.
  for (const Case& c : {Case{1, 692}, Case{2, 273}}) {
    Configure(c.type, 0, 960);
    spin.SetMode(SPIN_MODE_DELAY);
    spin.SetPos(0);
    FocusField();
    for (int shown = 1; shown <= c.top; ++shown) {
      GuiTest::Key(&field, VK_UP);
      ASSERT_EQ(Text(field), std::to_string(shown)) << "type " << c.type << " at step " << field.GetValue();
    }
    EXPECT_EQ(field.GetValue(), 960);
  }
}

TEST_F(NumSpinTest, TypedTextIsTakenBeforeAnArrowStep) {
  Configure(33, 0, 100);
  spin.SetPos(10);
  FocusField();
  // The typed "50" is committed before the step, so the step starts from 50 and not from the
  // loaded 10.
  SelectAllAndType("50");
  GuiTest::Key(&field, VK_UP);
  EXPECT_EQ(field.GetValue(), 51);
  EXPECT_EQ(Text(field), "51");
}

// Step(+1) moves by one in frequency and ratio modes (1000 to 1001, 11 to 12), where a key would
// use the grid or halves. Only delay mode uses the centimetre step and posts WM_SPIN_DELAY_STEP,
// which RunPending delivers before the check.
TEST_F(NumSpinTest, ProgrammaticStepIsPlainInEveryModeButDelay) {
  Configure(4, 20, 20000);
  spin.SetPos(1000);
  spin.Step(+1);
  EXPECT_EQ(field.GetValue(), 1001);
  Configure(40, 1, 191);
  spin.SetMode(SPIN_MODE_RATIO);
  spin.SetPos(11);
  spin.Step(+1);
  EXPECT_EQ(field.GetValue(), 12);
  EXPECT_EQ(page.Take(), (std::vector<FieldNotice>{SpinChanged(), SpinChanged()}));
  Configure(1, 0, 960);
  spin.SetMode(SPIN_MODE_DELAY);
  spin.SetPos(100);
  spin.Step(+1);
  GuiTest::RunPending();
  EXPECT_EQ(field.GetValue(), DelayStepByCm(100, +1));
  EXPECT_EQ(page.Take(), (std::vector<FieldNotice>{SpinChanged(), DelayStep(+1)}));
}

// The mode follows the type only when the range is set: SetType alone leaves it, and a SetRange32
// afterwards picks the phase mode.
TEST_F(NumSpinTest, TheModeIsTakenFromTheFieldsTypeWhenTheRangeIsSet) {
  Configure(0, 20, 200);
  EXPECT_EQ(spin.GetMode(), 0);
  field.SetType(NUM_TYPE_PHASE);
  EXPECT_EQ(spin.GetMode(), 0);
  spin.SetRange32(20, 200);
  EXPECT_EQ(spin.GetMode(), 34);
}

TEST(NumSpinHold, HoldingTheArrowNotifiesEvery400MsAndOnRelease) {
  CFieldPage page;
  CNumEdit field;
  CNumSpin spin;
  ASSERT_TRUE(page.Create("FieldPage", "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0));
  ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE, kFieldRect, &page, kFieldId));
  // Unlike the fixture's, this spin is visible and right-aligned, so a mouse press can reach it.
  // The press at (8, 3) lies in the upper half of the 16×20 control and steps up.
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT, CRect(0, 0, 16, 20), &page, kSpinId));
  spin.SetBuddy(&field);
  spin.SetRange32(0, 1000);
  field.SetType(NUM_TYPE_INTEGER_IN_RANGE);
  spin.SetPos(0);
  GuiTest::RunPending();
  GuiTest::Mouse(&spin, WM_LBUTTONDOWN, CPoint(8, 3), MK_LBUTTON);
  EXPECT_EQ(field.GetValue(), 1) << "the field follows at once";
  EXPECT_TRUE(page.Take().empty()) << "the parent waits for the timer";
  GuiTest::AdvanceTimers(1000);
  EXPECT_GT(field.GetValue(), 1);
  EXPECT_EQ(page.Take().size(), 2u) << "notices at 400 and 800 ms";
  GuiTest::Mouse(&spin, WM_LBUTTONUP, CPoint(8, 3));
  EXPECT_EQ(page.Take().size(), 1u) << "one notice on release";
  // Once released, the timer sends nothing more.
  GuiTest::AdvanceTimers(1000);
  EXPECT_TRUE(page.Take().empty());
}

}  // namespace
