/*
 * Tests a numeric edit field set up through Configure with a type, a range and, for some types, a
 * step, an offset and a suffix. The fixture's page records the field's change notices and returns
 * them from Take; there is also a spin partner and another control that can take focus. Tests type
 * text and leave the field, then check when a notice is sent and how typed text is clamped and
 * reformatted. Other tests cover program-set text, values set during typing, WM_CTLCOLOREDIT
 * colours, language words, visibility and the read-only spin face. A second fixture takes over an
 * edit on a patterned page and compares grabbed pixels with the pattern.
 */
#include "NumFieldFixture.h"

#include "PatternPage.h"
#include "platform/gui/Controls.h"
#include "res/Resource.h"

#include <algorithm>
#include <memory>

namespace {

using NumEditTest = NumFieldTest;

TEST_F(NumEditTest, TypedDelayIsCommittedOnFocusLossWithOneNotice) {
  struct Case {
    const char* typed;
    int value;
    const char* shown;
  };
  Configure(0, 0, 960);
  // Type 0 shows value / 48 with three decimals, so 960 shows 20.000. Typed 0.979 is 46.99 units
  // and is stored as 47. "25" is above the top and clamps to 960. "-1" clamps to 0.
  for (const Case& c : {Case{"0.979", 47, "0.979"}, Case{"25", 960, "20.000"}, Case{"-1", 0, "0.000"}}) {
    FocusField();
    SelectAllAndType(c.typed);
    EXPECT_EQ(Text(field), c.typed);
    LeaveField();
    // Each commit on leaving gives exactly one change notice.
    EXPECT_EQ(page.Take(), std::vector<FieldNotice>{FieldChanged()}) << c.typed;
    EXPECT_EQ(Text(field), c.shown) << c.typed;
    EXPECT_EQ(field.GetValue(), c.value) << c.typed;
  }
}

TEST_F(NumEditTest, TextSetByTheProgramIsNeverCommitted) {
  struct Case {
    int type, min, max;
    double step, offset;
    int value;
  };
  // Each case sets the value through the spin, which writes the text. Focusing and leaving without
  // typing sends no notice, leaves the field unmodified and keeps the value.
  for (const Case& c : {Case{0, 0, 960, 1, 0, 480}, Case{10, 80, 320, 0.1, 20, 250}, Case{8, 20, 20000, 1, 0, 500},
                        Case{23, 0, 600, 0.1, 60, 0}}) {
    Configure(c.type, c.min, c.max, c.step, c.offset);
    spin.SetPos(c.value);
    FocusField();
    LeaveField();
    EXPECT_TRUE(page.Take().empty()) << "type " << c.type;
    EXPECT_FALSE(field.IsModified());
    EXPECT_EQ(field.GetValue(), c.value);
  }
}

TEST_F(NumEditTest, GetValueTakesPendingTextSilentlyOnce) {
  // Type 4 with range 20..20000.
  Configure(4, 20, 20000);
  spin.SetPos(1000);
  FocusField();
  SelectAllAndType("500");
  EXPECT_TRUE(field.IsModified());
  // GetValue commits the typed text, clears the modified flag and sends no notice. Text outside
  // the range is rejected and the last value stays.
  EXPECT_EQ(field.GetValue(), 500);
  EXPECT_FALSE(field.IsModified());
  EXPECT_TRUE(page.Take().empty());
  SelectAllAndType("99999");
  EXPECT_EQ(field.GetValue(), 500) << "out of range text leaves the value";
}

TEST_F(NumEditTest, AHostThatNeverReadsTheFieldHearsOfItOnEveryFocusLoss) {
  // Type 10 shows value * 0.1 - 20, so 250 shows 5.0 and 190 shows -1.0. The notice repeats on
  // each focus loss until GetValue is called; after that, focusing and leaving are silent.
  Configure(10, 80, 320, 0.1, 20);
  FocusField();
  SelectAllAndType("5");
  LeaveField();
  EXPECT_EQ(page.Take().size(), 1u);
  FocusField();
  LeaveField();
  EXPECT_EQ(page.Take().size(), 1u);
  EXPECT_EQ(field.GetValue(), 250);
  FocusField();
  LeaveField();
  EXPECT_TRUE(page.Take().empty());
}

// The page sets a new value (as a transfer's end refreshes it) into the focused field while the user
// types: the new value stands whole and selected, so what is typed after replaces it; the text typed
// before is never committed, and nothing typed after is ever spliced into the new text.
TEST_F(NumEditTest, AValueSetWhileTheUserTypesIsNeverSplicedIntoTheTyping) {
  struct Case {
    const char* name;
    const char* before;  // typed over the whole text before the value is set (null: only focused)
    const char* after;   // typed after it
    bool notice;         // the page hears of a change when the field is left
    int value;
    const char* shown;
  };
  // In the first two cases the new value shows selected, so "5" replaces it: value 250, with a
  // notice. In the third case the typed "1" is dropped; the field keeps 190 and sends no notice.
  const Case cases[] = {
      {"emptied, then typed into", "\b", "5", true, 250, "5.0"},
      {"only focused, then typed into", nullptr, "5", true, 250, "5.0"},
      {"typed into, then left", "1", "", false, 190, "-1.0"},
  };
  Configure(10, 80, 320, 0.1, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from 250.
    spin.SetPos(250);
    FocusField();
    if (c.before) SelectAllAndType(c.before);
    spin.SetPos(190);
    EXPECT_EQ(Text(field), "-1.0") << "the new value shows whole";
    Type(c.after);
    LeaveField();
    EXPECT_EQ(page.Take().size(), c.notice ? 1u : 0u);
    EXPECT_EQ(field.GetValue(), c.value);
    EXPECT_EQ(Text(field), c.shown);
  }
}

TEST_F(NumEditTest, ValueOperationsKeepTheRange) {
  // Type 33 shows the raw value. An out-of-range SetValue is ignored. SetRange clamps 0 up to 10
  // without redrawing. StepValue clamps 0 + 25 to 20, redraws, and sends the only notice of this
  // sequence.
  Configure(33, 0, 100);
  field.SetValue(50);
  EXPECT_EQ(Text(field), "50");
  field.SetValue(101);
  EXPECT_EQ(field.GetValue(), 50);
  EXPECT_EQ(Text(field), "50");
  field.SetValue(0);
  EXPECT_EQ(Text(field), "0");
  field.SetRange(10, 20);
  EXPECT_EQ(field.GetValue(), 10);
  EXPECT_EQ(Text(field), "0") << "the range alone does not redraw";
  field.StepValue(+25);
  EXPECT_EQ(field.GetValue(), 20);
  EXPECT_EQ(Text(field), "20");
  EXPECT_EQ(page.Take(), std::vector<FieldNotice>{FieldChanged()});
}

TEST_F(NumEditTest, DoubleByteCharactersAreDroppedAndAsciiIsTyped) {
  Configure(33, 0, 100);
  FocusField();
  SelectAllAndType("7");
  GuiTest::Key(&field, 0, 0x5173);
  GuiTest::Key(&field, 0, 'x');
  EXPECT_EQ(Text(field), "7x");
}

TEST_F(NumEditTest, ClickingAnUnfocusedFieldNotifiesFocusesAndSelectsAll) {
  Configure(33, 0, 100);
  field.SetValue(42);
  other.SetFocus();
  GuiTest::RunPending();
  // Throws away the notices gathered so far, so the click's notice is counted alone.
  page.Take();
  // A click from another focused control focuses the field, sends a notice and selects both
  // characters of "42". A second click still notifies but only places the caret. A double click
  // selects all again.
  GuiTest::Click(&page, kFieldId);
  EXPECT_EQ(CWnd::GetFocus(), &field);
  EXPECT_EQ(page.Take(), std::vector<FieldNotice>{FieldChanged()});
  int start = -1, end = -1;
  field.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
  GuiTest::Click(&page, kFieldId);
  EXPECT_EQ(page.Take(), std::vector<FieldNotice>{FieldChanged()}) << "every click notifies";
  field.GetSel(start, end);
  EXPECT_EQ(start, end) << "a click in the focused field places the caret";
  GuiTest::DoubleClick(&page, kFieldId);
  field.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
}

TEST_F(NumEditTest, FocusHighlightsTheFieldAndItsPartnerSlider) {
  CBitmapSlider slider;
  ASSERT_TRUE(slider.Create("", WS_CHILD | WS_VISIBLE, CRect(130, 10, 360, 31), &page, 3010));
  slider.SetBitmapChannel(IDB_SLIDER_TRACK, IDB_SLIDER_TRACK);
  slider.SetBitmapThumb(IDB_SLIDER_THUMB, IDB_SLIDER_THUMB_ACTIVE);
  field.SetPartner(&slider);
  Configure(33, 0, 100);
  // Asks the page for the field's colours through WM_CTLCOLOREDIT, using a DC drawn on a 1x1
  // image. It returns the brush and reports the text colour that was set.
  const auto colours = [&](COLORREF& text) {
    QImage probe(1, 1, QImage::Format_RGB32);
    CDC dc;
    dc.CreateImageDC(&probe);
    auto* brush = reinterpret_cast<CBrush*>(page.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(&dc),
                                                              reinterpret_cast<LPARAM>(field.m_hWnd)));
    text = dc.GetTextColor();
    return brush;
  };
  COLORREF text = 0;
  CBrush* brush = colours(text);
  ASSERT_NE(brush, nullptr);
  // Unfocused, the field gets a null brush so the page shows through, with white text. Focused, it
  // gets the NUMEDIT_HIGHLIGHT brush with black text.
  EXPECT_TRUE(brush->IsNull());
  EXPECT_EQ(text, RGB(255, 255, 255));
  FocusField();
  EXPECT_TRUE(field.IsHighlighted());
  EXPECT_TRUE(slider.IsActive());
  brush = colours(text);
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetColor(), NUMEDIT_HIGHLIGHT);
  EXPECT_EQ(text, RGB(0, 0, 0));
  LeaveField();
  EXPECT_FALSE(field.IsHighlighted());
  EXPECT_FALSE(slider.IsActive());
  field.SetHighlight(TRUE);
  // SetHighlight alone, without focus, also gives a solid brush.
  EXPECT_TRUE(colours(text) != nullptr && !colours(text)->IsNull());
  field.SetHighlight(FALSE);
  // With this control ID the text is black even when the field is not highlighted.
  field.SetDlgCtrlID(NUMEDIT_DARK_TEXT_FIRST_ID);
  colours(text);
  EXPECT_EQ(text, RGB(0, 0, 0)) << "the advanced settings fields draw black text";
}

TEST_F(NumEditTest, OffWordFollowsTheLanguage) {
  // Type 23 shows value * 0.1 - 60 with a dB suffix, and 0 shows the off word. ToggleOffText
  // rebuilds the text in the current language, so calling it twice in one language changes
  // nothing. A non-zero value shows the same number in either language.
  Configure(23, 0, 600, 0.1, 60);
  field.SetValue(0);
  EXPECT_EQ(Text(field), "OFF");
  g_nLanguage = 1;
  field.ToggleOffText();
  EXPECT_EQ(Text(field), "关闭");
  field.ToggleOffText();
  EXPECT_EQ(Text(field), "关闭");
  g_nLanguage = 0;
  field.ToggleOffText();
  EXPECT_EQ(Text(field), "OFF");
  field.SetValue(300);
  g_nLanguage = 1;
  field.ToggleOffText();
  EXPECT_EQ(Text(field), "-30.0dB");
}

TEST_F(NumEditTest, DelayFieldsAreRebuiltInTheNewLanguage) {
  // The suffix passed to Configure is replaced by the language's own word after ToggleOffText.
  Configure(0, 0, 960, 1, 0, "MS");
  field.SetValue(480);
  EXPECT_EQ(Text(field), "10.000MS");
  g_nLanguage = 1;
  field.ToggleOffText();
  EXPECT_EQ(Text(field), "10.000毫秒");
}

TEST_F(NumEditTest, ShowWindowActsOnHideAndShowOnly) {
  // SW_SHOWNA does not clear visibility. SW_HIDE clears both the flag and the style, and repeated
  // SW_SHOW calls set them again. Even when the flag already says visible, SW_SHOW shows a window
  // hidden through the base class.
  EXPECT_TRUE(field.IsVisibleFlag());
  field.ShowWindow(SW_SHOWNA);
  EXPECT_TRUE(field.GetStyle() & WS_VISIBLE);
  field.ShowWindow(SW_HIDE);
  EXPECT_FALSE(field.IsVisibleFlag());
  EXPECT_FALSE(field.GetStyle() & WS_VISIBLE);
  field.ShowWindow(SW_SHOW);
  field.ShowWindow(SW_SHOW);
  EXPECT_TRUE(field.IsVisibleFlag());
  EXPECT_TRUE(field.GetStyle() & WS_VISIBLE);
  field.CWnd::ShowWindow(SW_HIDE);
  field.ShowWindow(SW_SHOW);
  EXPECT_TRUE(field.GetStyle() & WS_VISIBLE) << "a window hidden behind the flag's back is shown again";
}

TEST_F(NumEditTest, ReadOnlyFieldShowsItsSpinFaceAndTakesNoDragSelection) {
  Configure(0, 0, 960);
  field.SetValue(480);
  // A read-only field has no face until one is created. A mouse move with the button down selects
  // nothing.
  field.SetReadOnly(TRUE);
  EXPECT_EQ(field.GetSpinButton(), nullptr);
  GuiTest::Mouse(&field, WM_MOUSEMOVE, CPoint(90, 10), MK_LBUTTON);
  int start = -1, end = -1;
  field.GetSel(start, end);
  EXPECT_EQ(start, end);

  // The face is created hidden and appears when read-only is set again. It mirrors the field's
  // text, becomes active with state 2 while the field has focus, and is hidden once read-only is
  // cleared.
  field.CreateSpinButton(kSpinFaceId);
  CSpinBtn* face = field.GetSpinButton();
  ASSERT_NE(face, nullptr);
  EXPECT_FALSE(face->GetStyle() & WS_VISIBLE);
  field.SetReadOnly(TRUE);
  EXPECT_TRUE(face->GetStyle() & WS_VISIBLE);
  field.SetValue(960);
  EXPECT_EQ(Text(*face), "20.000");
  FocusField();
  EXPECT_TRUE(face->IsActive());
  EXPECT_EQ(face->GetState(), 2);
  LeaveField();
  EXPECT_FALSE(face->IsActive());
  field.SetReadOnly(FALSE);
  EXPECT_FALSE(face->GetStyle() & WS_VISIBLE);
}

}  // namespace

// A field taken over from a control the dialog made first, as every page does through its data
// exchange: what it shows comes from the field that took it over.
class NumEditTakenOverTest : public ::testing::Test {
protected:
  // Creates the page first, then a plain edit from the control factory, then takes it over by ID.
  // Focus is given to the other control so the field starts unfocused.
  void SetUp() override {
    ASSERT_TRUE(page.Create("PatternPage", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 60), nullptr, 0));
    made = AfxCreateControlObject("Edit");
    ASSERT_TRUE(made->Create("Edit", "", WS_CHILD | WS_VISIBLE | ES_CENTER, kFieldRect, &page, kFieldId));
    ASSERT_TRUE(field.SubclassDlgItem(kFieldId, &page));
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(150, 10, 200, 30), &page, kOtherId));
    field.SetWindowText("88.8");
    other.SetFocus();
    GuiTest::RunPending();
  }
  void TearDown() override { page.DestroyWindow(); }

  // What the field's rectangle of the page shows: pixels equal to the page's pattern, pixels of one
  // colour, white and black pixels (the pattern has neither) and the brightest grey.
  struct Shown {
    int pattern = 0, solid = 0, white = 0, black = 0, brightest = 0, total = 0;
  };
  // Crops the page grab to the field's rectangle and compares each pixel with the pattern beneath
  // it. A pixel counts as white when all its channels are at least 235, and as black when all are
  // at most 50.
  Shown Look(COLORREF solidColour) {
    const QImage image = GuiTest::Grab(&page).convertToFormat(QImage::Format_RGB32).copy(
        kFieldRect.left, kFieldRect.top, kFieldRect.Width(), kFieldRect.Height());
    const QImage under = PatternUnder(kFieldRect);
    const QRgb solid = qRgb(GetRValue(solidColour), GetGValue(solidColour), GetBValue(solidColour));
    Shown s;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        // Alpha is forced to opaque on both sides so only the colour channels are compared.
        const QRgb p = image.pixel(x, y) | 0xFF000000u;
        ++s.total;
        if (p == (under.pixel(x, y) | 0xFF000000u)) ++s.pattern;
        if (p == solid) ++s.solid;
        s.white += std::min({qRed(p), qGreen(p), qBlue(p)}) >= 235;
        s.black += std::max({qRed(p), qGreen(p), qBlue(p)}) <= 50;
        s.brightest = std::max(s.brightest, qGray(p));
      }
    return s;
  }

  CPatternPage page;
  std::unique_ptr<CWnd> made;
  CNumEdit field;
  CEdit other;
};

TEST_F(NumEditTakenOverTest, ShowsTheSkinWithWhiteTextAndLightBlueWhileFocused) {
  Shown s = Look(NUMEDIT_HIGHLIGHT);
  // More than 60% of the field's pixels still match the page pattern.
  EXPECT_GT(s.pattern, s.total * 6 / 10) << "the page shows through the field";
  EXPECT_GT(s.white, 0) << "its text is white";
  EXPECT_EQ(s.black, 0) << "not black";

  field.SetFocus();
  field.SetSel(-1, 0);  // the caret only, so the text shows in the field's own colour
  GuiTest::RunPending();
  s = Look(NUMEDIT_HIGHLIGHT);
  EXPECT_GT(s.solid, s.total / 2) << "the focused field is light blue";
  EXPECT_GT(s.black, 0) << "with black text";

  other.SetFocus();
  GuiTest::RunPending();
  s = Look(NUMEDIT_HIGHLIGHT);
  EXPECT_EQ(s.solid, 0) << "the light blue goes with the focus";
  EXPECT_GT(s.pattern, s.total * 6 / 10);
}

TEST_F(NumEditTakenOverTest, AGreyedFieldShowsItsValueReadablyOverTheSkin) {
  // A disabled field shows no highlight box. Its text is lighter than grey 140 but never fully
  // white.
  field.EnableWindow(FALSE);
  GuiTest::RunPending();
  const Shown s = Look(NUMEDIT_HIGHLIGHT);
  EXPECT_GT(s.pattern, s.total * 6 / 10) << "no light box behind a greyed field";
  EXPECT_GE(s.brightest, 140) << "its value stands out from the dark skin";
  EXPECT_EQ(s.white, 0) << "dimmed, so it reads as out of use";
  EXPECT_EQ(s.black, 0);
}
