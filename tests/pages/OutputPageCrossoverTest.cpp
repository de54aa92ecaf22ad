/*
 * Tests the output page's crossover controls. These cover typed frequencies held against the other
 * filter, slope picks that hide or show the characteristic list, changes reaching a link group,
 * stored values beyond the lists, and refreshes after a role change. Each test sets the model
 * through Out(n) and calls Load() so the page shows it. It then drives the controls with TypeInto
 * or Pick and reads back both the model and the controls.
 */
#include "OutputPageFixture.h"

#include "model/SpeakerRole.h"

using OutputPageCrossover = OutputPageTest;

namespace {

// Picks a list item as the drop list reports it.
void Pick(COutputDlg& page, CComBoxBtn& list, int listIndex, int item) {
  // The selection is set before the notice because the page may read the list itself. RunPending
  // then lets any posted follow-ups finish before the test checks the result.
  list.SetCurSel(item);
  page.SendMessage(WM_COMBO_SELECT, static_cast<WPARAM>(listIndex), item);
  GuiTest::RunPending();
}

// These are plain function pointers, so a table row can name which filter of an output it tests
// and which is the other one.
CFilter* HighPassOf(const CKTV_OutData* out) { return out->GetHighPass(); }
CFilter* LowPassOf(const CKTV_OutData* out) { return out->GetLowPass(); }

}  // namespace

// A typed frequency that crosses the other filter is stored at that filter's frequency. In row one
// the high-pass is 100 and the low-pass 250; typing 300 stores 250 in both. Row two types 100 into
// the low-pass against a 250 high-pass, so the low-pass is raised to 250. An equal value (8000
// against 8000) is kept, and 5000 under a 100 high-pass is stored as typed.
TEST_F(OutputPageCrossover, FrequencyPastTheOtherFilterIsPulledBackToIt) {
  const struct {
    int hp, lp, field;
    const char* typed;
    int storedHp, storedLp;
  } cases[] = {
      {100, 250, IDC_OUT_HPF_FREQ_EDIT, "300", 250, 250},
      {250, 8000, IDC_OUT_LPF_FREQ_EDIT, "100", 250, 250},
      {100, 8000, IDC_OUT_HPF_FREQ_EDIT, "8000", 8000, 8000},
      {100, 8000, IDC_OUT_LPF_FREQ_EDIT, "5000", 100, 5000},
  };
  for (const auto& c : cases) {
    Out(0)->GetHighPass()->SetFreq(c.hp, FALSE);
    Out(0)->GetLowPass()->SetFreq(c.lp, FALSE);
    // Load runs after the model is set, so the fields start from each row's values.
    Load();
    TypeInto(c.field, c.typed);
    EXPECT_EQ(Out(0)->GetHighPass()->GetFreq(), c.storedHp) << c.typed;
    EXPECT_EQ(Out(0)->GetLowPass()->GetFreq(), c.storedLp) << c.typed;
    // The field must show the stored value, not the typed one.
    EXPECT_EQ(Edit(c.field).GetValue(), c.field == IDC_OUT_HPF_FREQ_EDIT ? c.storedHp : c.storedLp) << c.typed;
    // The output is marked edited even when the typed value was pulled back.
    EXPECT_EQ(g_bOutputEdited[0], 1);
  }
}

// Both slopes start at 2, so the picks of 0 and then 7 are real changes for either filter.
TEST_F(OutputPageCrossover, SlopeTwelveHidesTheCharacteristicListAndTheSameSlopeOnlyRedraws) {
  Out(0)->GetHighPass()->SetSlope(2, FALSE);
  Out(0)->GetLowPass()->SetSlope(2, FALSE);
  Load();
  const struct {
    int listId, typeId, index;
    CFilter* filter;
  } lists[] = {{IDC_OUT_HPF_SLOPE, IDC_OUT_HPF_TYPE, OUT_LIST_HPF_SLOPE, Out(0)->GetHighPass()},
               {IDC_OUT_LPF_SLOPE, IDC_OUT_LPF_TYPE, OUT_LIST_LPF_SLOPE, Out(0)->GetLowPass()}};
  for (const auto& l : lists) {
    CComBoxBtn& list = Item<CComBoxBtn>(l.listId);
    CWnd* types = GuiTest::Find(&page, l.typeId);
    Pick(page, list, l.index, 0);
    EXPECT_EQ(l.filter->GetSlope(), 0);
    EXPECT_FALSE(types->IsWindowVisible());
    Pick(page, list, l.index, 7);
    EXPECT_EQ(l.filter->GetSlope(), 7);
    EXPECT_TRUE(types->IsWindowVisible()) << "OFF shows the characteristic";
    // Both flags are cleared so the third pick shows what re-picking the slope already in force
    // does on its own.
    l.filter->SetChanged(0);
    g_bOutputEdited[0] = 0;
    Pick(page, list, l.index, 7);
    EXPECT_EQ(l.filter->GetChanged(), 0) << "the slope in force changes nothing";
    EXPECT_EQ(g_bOutputEdited[0], 1);
  }
}

// Frequency, characteristic and slope of either filter reach the group member unchecked (the
// frequency even past the member's other filter); an output outside the group keeps its own.
TEST_F(OutputPageCrossover, ChangesReachTheLinkGroupUnchecked) {
  // Outputs 0 and 1 form the group; output 2 stays outside it as the control.
  Link({0, 1});
  const struct {
    const char* name;
    CFilter* (*filter)(const CKTV_OutData*);
    CFilter* (*other)(const CKTV_OutData*);
    int freqField, typeId, typeIndex, slopeId, slopeIndex;
    const char* typed;
    int freq, otherFreq;
  } sides[] = {
      {"high-pass", HighPassOf, LowPassOf, IDC_OUT_HPF_FREQ_EDIT, IDC_OUT_HPF_TYPE,
       OUT_LIST_HPF_TYPE, IDC_OUT_HPF_SLOPE, OUT_LIST_HPF_SLOPE, "80", 80, 60},
      {"low-pass", LowPassOf, HighPassOf, IDC_OUT_LPF_FREQ_EDIT, IDC_OUT_LPF_TYPE,
       OUT_LIST_LPF_TYPE, IDC_OUT_LPF_SLOPE, OUT_LIST_LPF_SLOPE, "5000", 5000, 8000},
  };
  for (const auto& side : sides) {
    SCOPED_TRACE(side.name);
    // Type and slope start at 0 on all three outputs, so the later picks of 2 and 5 are changes.
    for (int o : {0, 1, 2}) {
      side.filter(Out(o))->SetXoverType(0, FALSE);
      side.filter(Out(o))->SetSlope(0, FALSE);
    }
    // The member's other filter is set so the typed frequency crosses it. The high-pass types 80
    // against a low-pass at 60, and the low-pass types 5000 against a high-pass at 8000; the
    // member still takes 80 or 5000.
    side.other(Out(1))->SetFreq(side.otherFreq, FALSE);
    // The outside output's frequency is read before anything is typed, so the later check compares
    // against its untouched value.
    const int outsideFreq = side.filter(Out(2))->GetFreq();
    Load();
    TypeInto(side.freqField, side.typed);
    Pick(page, Item<CComBoxBtn>(side.typeId), side.typeIndex, 2);
    Pick(page, Item<CComBoxBtn>(side.slopeId), side.slopeIndex, 5);
    EXPECT_EQ(side.filter(Out(1))->GetFreq(), side.freq);
    EXPECT_EQ(side.filter(Out(1))->GetXoverType(), 2);
    EXPECT_EQ(side.filter(Out(1))->GetSlope(), 5);
    EXPECT_EQ(side.filter(Out(2))->GetFreq(), outsideFreq);
    EXPECT_EQ(side.filter(Out(2))->GetXoverType(), 0);
    EXPECT_EQ(side.filter(Out(2))->GetSlope(), 0);
  }
}

// Slope 9 shows item 7 and type 5 shows item 2, the last items of those lists.
TEST_F(OutputPageCrossover, StoredValuesOutsideTheListsShowTheNearestEnd) {
  Out(0)->GetHighPass()->SetSlope(9, FALSE);
  Out(0)->GetLowPass()->SetXoverType(5, FALSE);
  Load();
  EXPECT_EQ(Item<CComBoxBtn>(IDC_OUT_HPF_SLOPE).GetCurSel(), 7);
  EXPECT_EQ(Item<CComBoxBtn>(IDC_OUT_LPF_TYPE).GetCurSel(), 2);
  EXPECT_EQ(Out(0)->GetHighPass()->GetSlope(), 9) << "the model keeps its value";
}

// A role change loads new crossover defaults: each characteristic list follows its new slope.
TEST_F(OutputPageCrossover, LoadCrossoverAfterARoleChangeShowsTheListsTheNewSlopesCall) {
  Out(0)->GetHighPass()->SetSlope(0, FALSE);
  Out(0)->GetLowPass()->SetSlope(3, FALSE);
  Load();
  ASSERT_FALSE(GuiTest::Find(&page, IDC_OUT_HPF_TYPE)->IsWindowVisible());
  ASSERT_TRUE(GuiTest::Find(&page, IDC_OUT_LPF_TYPE)->IsWindowVisible());
  // The model changes without a Load, so only LoadCrossover can bring the frequency, the slope and
  // the list visibility up to date.
  Out(0)->GetHighPass()->SetSlope(4, FALSE);
  Out(0)->GetHighPass()->SetFreq(150, FALSE);
  Out(0)->GetLowPass()->SetSlope(0, FALSE);
  page.LoadCrossover();
  EXPECT_EQ(Edit(IDC_OUT_HPF_FREQ_EDIT).GetValue(), 150);
  EXPECT_EQ(Item<CComBoxBtn>(IDC_OUT_HPF_SLOPE).GetCurSel(), 4);
  EXPECT_TRUE(GuiTest::Find(&page, IDC_OUT_HPF_TYPE)->IsWindowVisible());
  EXPECT_FALSE(GuiTest::Find(&page, IDC_OUT_LPF_TYPE)->IsWindowVisible());
}
