/*
 * Checks what the output page shows after a load: the selected output's values and title, how
 * stored values out of range are asked about and clamped, field widths, enable state and thumb
 * pictures in graphic mode, bypass, language and source pictures, link-mask selection, keyboard
 * handling inside fields, highlight rules and focus hand-off to the view's gain strip. Each test
 * changes the fixture's fresh parameter set or globals, reloads through Load, Refresh or a
 * narrower loader, and then reads controls back by id. Per-band controls sit at a base id plus the
 * band index.
 */
#include "OutputPageFixture.h"
#include "tests/support/FieldTextFits.h"

#include "model/DataDefine.h"
#include "pages/GainDlg.h"
#include "res/ResourcePages.h"

#include <string>

using OutputPageFrame = OutputPageTest;

// Output 7 shows "CH8", so the title counts from one; its text is set even though the title stays
// hidden.
TEST_F(OutputPageFrame, LoadShowsTheSelectedOutputWithItsTitle) {
  const struct {
    int output;
    const char* title;
  } cases[] = {{0, "CH1"}, {7, "CH8"}};
  for (const auto& c : cases) {
    Band(c.output, 4)->SetFreq(1234, FALSE);
    Band(c.output, 4)->SetGainIndex(260);
    Out(c.output)->SetDelay(480);
    g_nCurOutput = c.output;
    Load();
    EXPECT_EQ(Edit(IDC_OUT_BAND_FREQ_EDIT + 4).GetValue(), 1234) << c.title;
    EXPECT_EQ(Edit(IDC_OUT_BAND_GAIN_EDIT + 4).GetValue(), 260) << c.title;
    EXPECT_EQ(Item<CBitmapSlider>(IDC_OUT_BAND_SLIDER + 4).GetValue(), 260) << c.title;
    EXPECT_EQ(Edit(IDC_OUT_DELAY_EDIT).GetValue(), 480) << c.title;
    EXPECT_EQ(std::string(Text(IDC_OUT_TITLE).str()), c.title);
    EXPECT_FALSE(GuiTest::Find(&page, IDC_OUT_TITLE)->IsWindowVisible());
  }
}

// A refused value never leaves the page half loaded: No shows it clamped (its slider too) and goes
// on; Yes queues one change notice, and every later value of the output, in range or not, still
// reaches its control (out-of-range ones clamped without another question).
TEST_F(OutputPageFrame, RefusedStoredValueAsksOnceAndTheWholePageShowsTheOutput) {
  // A frequency of 10 and a gain of 350 are out of range (shown as 20 and 320 below); 777 and 250
  // are in range, so exactly two questions come with No.
  Band(0, 0)->SetFreq(10, FALSE);
  Band(0, 1)->SetFreq(777, FALSE);
  Band(0, 0)->SetGainIndex(250);
  Band(0, 9)->SetGainIndex(350);
  {
    CMessageBoxAnswerer no({IDNO, IDNO});
    EXPECT_TRUE(page.Refresh());
    ASSERT_EQ(no.Requests().size(), 2u) << "No asks again at the next value out of range";
    EXPECT_EQ(no.Requests()[0].text, "Data exception, do you want to restore the default data?");
    EXPECT_EQ(Edit(IDC_OUT_BAND_FREQ_EDIT).GetValue(), 20);
    EXPECT_EQ(Edit(IDC_OUT_BAND_FREQ_EDIT + 1).GetValue(), 777);
    EXPECT_EQ(Edit(IDC_OUT_BAND_GAIN_EDIT).GetValue(), 250);
    EXPECT_EQ(Edit(IDC_OUT_BAND_GAIN_EDIT + 9).GetValue(), 320);
    EXPECT_EQ(Item<CBitmapSlider>(IDC_OUT_BAND_SLIDER + 9).GetValue(), 320) << "the slider shows the clamped gain";
  }
  // Answering No clamps only what is shown and queues no change notice.
  EXPECT_EQ(NoticesQueued(), 0);
  Band(0, 1)->SetFreq(888, FALSE);
  Band(0, 0)->SetGainIndex(300);
  // Bandwidth index 400 and delay 2000 are out of range and are expected to show as 295 and 960;
  // the low-pass 9000 is in range and shows unchanged.
  Band(0, 20)->SetBandwidthIndex(400);
  Out(0)->SetDelay(2000);
  Out(0)->GetLowPass()->SetFreq(9000, FALSE);
  CMessageBoxAnswerer yes({IDYES, IDYES});
  // Refresh reports FALSE once a value was refused and Yes was chosen.
  EXPECT_FALSE(page.Refresh());
  EXPECT_EQ(yes.Requests().size(), 1u) << "one question per load";
  EXPECT_EQ(NoticesQueued(), 1);
  EXPECT_EQ(Edit(IDC_OUT_BAND_GAIN_EDIT).GetValue(), 300);
  EXPECT_EQ(Edit(IDC_OUT_BAND_FREQ_EDIT + 1).GetValue(), 888);
  EXPECT_EQ(Edit(IDC_OUT_BAND_Q_EDIT + 20).GetValue(), 295);
  EXPECT_EQ(Item<CBitmapSlider>(IDC_OUT_BAND_SLIDER + 9).GetValue(), 320);
  EXPECT_EQ(Edit(IDC_OUT_LPF_FREQ_EDIT).GetValue(), 9000);
  EXPECT_EQ(Edit(IDC_OUT_DELAY_EDIT).GetValue(), 960);
  EXPECT_EQ(std::string(Text(IDC_OUT_TITLE).str()), "CH1");
  EXPECT_EQ(Band(0, 20)->GetQIndex(), 400) << "the page changes no model value";

  // The question is not remembered across loads: a later LoadEq on the same refused values asks
  // once more and queues one more notice.
  CMessageBoxAnswerer again({IDYES});
  page.LoadEq();
  EXPECT_EQ(again.Requests().size(), 1u) << "the next load asks again";
  EXPECT_EQ(NoticesQueued(), 1);
}

// The hidden limiter fields load every attack and release the limiter dialog can store, silently;
// only a value no dialog could have stored asks.
TEST_F(OutputPageFrame, LimiterValuesTheLimiterDialogStoresLoadWithoutAQuestion) {
  const struct {
    int attack, release;
    size_t questions;
  } cases[] = {{0, 0, 0}, {6, 19, 0}, {20, 100, 0}, {206, 4950, 0}, {207, 100, 1}, {20, 4951, 1}};
  for (const auto& c : cases) {
    Out(0)->SetLimiterAttack(c.attack);
    Out(0)->SetLimiterRelease(c.release);
    CMessageBoxAnswerer no({IDNO});
    Load();
    EXPECT_EQ(no.Requests().size(), c.questions) << c.attack << " " << c.release;
    EXPECT_EQ(NoticesQueued(), 0) << c.attack << " " << c.release;
  }
}

// Every shown field holds each of its values whole (the level's "-59.9dB" among them), in both
// languages (the OFF word) and in each delay unit.
TEST_F(OutputPageFrame, EveryValueOfEveryShownFieldShowsWhole) {
  const struct {
    int language, unit;
  } looks[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}};
  for (const auto& look : looks) {
    g_nLanguage = look.language;
    g_nDelayUnit = look.unit;
    page.ApplyLanguage();
    Load();
    int checked = 0;
    for (CWnd* child : page.GetChildren()) {
      auto* field = dynamic_cast<CNumEdit*>(child);
      // Hidden fields are skipped; ValuesCutIn lists the values a field cannot show whole, so an
      // empty list passes.
      if (!field || !field->IsWindowVisible()) continue;
      EXPECT_EQ(ValuesCutIn(*field), std::vector<std::string>{})
          << "field " << field->GetDlgCtrlID() << ", language " << look.language << ", unit " << look.unit;
      ++checked;
    }
    // More than three fields per band must have been checked, so the loop cannot pass by finding
    // too few visible fields.
    EXPECT_GT(checked, 3 * OUT_BANDS);
  }
}

TEST_F(OutputPageFrame, GraphicModeDisablesFrequencyAndQFieldsButKeepsThemShown) {
  Out(0)->SetEqMode(1);
  Load();
  // Samples band 0, a middle band and band 30.
  for (int i : {0, 15, 30}) {
    EXPECT_FALSE(Edit(IDC_OUT_BAND_FREQ_EDIT + i).IsWindowEnabled()) << i;
    EXPECT_FALSE(Edit(IDC_OUT_BAND_Q_EDIT + i).IsWindowEnabled()) << i;
    EXPECT_TRUE(Edit(IDC_OUT_BAND_FREQ_EDIT + i).IsWindowVisible()) << i;
    EXPECT_TRUE(Edit(IDC_OUT_BAND_GAIN_EDIT + i).IsWindowEnabled()) << i;
  }
  Out(0)->SetEqMode(0);
  Load();
  EXPECT_TRUE(Edit(IDC_OUT_BAND_FREQ_EDIT).IsWindowEnabled());
  EXPECT_TRUE(Edit(IDC_OUT_BAND_Q_EDIT).IsWindowEnabled());
}

TEST_F(OutputPageFrame, GraphicModeThumbsMarkBandsOutsideTheCrossover) {
  Out(0)->GetHighPass()->SetFreq(100, FALSE);
  Out(0)->GetLowPass()->SetFreq(8000, FALSE);
  Out(0)->SetEqMode(1);
  Load();
  for (int i = 0; i < OUT_BANDS; ++i) {
    // With the high-pass at 100 and the low-pass at 8000, bands 1 to 7 and 28 onward, counted from
    // one, lie outside the crossover.
    const bool outside = i < 7 || i > 26;
    EXPECT_EQ(Item<CBitmapSlider>(IDC_OUT_BAND_SLIDER + i).GetActiveThumbId(),
              outside ? IDB_OUT_BAND_THUMB_OUTSIDE : IDB_OUT_BAND_THUMB_INSIDE)
        << "band " << i + 1;
  }
  // In P.EQ mode every thumb shows the inside picture, whatever the crossover.
  Out(0)->SetEqMode(0);
  Load();
  for (int i = 0; i < OUT_BANDS; ++i)
    EXPECT_EQ(Item<CBitmapSlider>(IDC_OUT_BAND_SLIDER + i).GetActiveThumbId(), IDB_OUT_BAND_THUMB_INSIDE) << i;
}

TEST_F(OutputPageFrame, BypassedBandShowsZeroGainWhateverItHad) {
  Band(0, 3)->SetGainIndex(290);
  Band(0, 3)->SetBypass(TRUE);
  Load();
  EXPECT_EQ(std::string(Text(IDC_OUT_BAND_GAIN_EDIT + 3).str()), "0.0");
  // A bypassed band shows its text as 0.0 and its slider at 200, while the stored gain stays 290.
  EXPECT_EQ(Item<CBitmapSlider>(IDC_OUT_BAND_SLIDER + 3).GetValue(), 200);
  EXPECT_TRUE(Item<CXPButton>(IDC_OUT_BAND_BYPASS + 3).GetCheck());
  EXPECT_FALSE(Item<CXPButton>(IDC_OUT_BAND_BYPASS + 4).GetCheck() && !Band(0, 4)->IsBypassed());
}

TEST_F(OutputPageFrame, LanguageSwitchKeepsListSelectionsAndChangesTexts) {
  Out(0)->GetHighPass()->SetXoverType(2, FALSE);
  Out(0)->GetHighPass()->SetSlope(7, FALSE);
  Out(0)->GetLowPass()->SetXoverType(1, FALSE);
  Out(0)->GetLowPass()->SetSlope(3, FALSE);
  // Unit 2 is chosen before the load, so the unit list is checked with a selection other than the
  // first.
  g_nDelayUnit = 2;
  Load();
  for (int language : {1, 0}) {
    g_nLanguage = language;
    page.ApplyLanguage();
    EXPECT_EQ(Item<CComBoxBtn>(IDC_OUT_HPF_TYPE).GetCurSel(), 2) << language;
    EXPECT_EQ(Item<CComBoxBtn>(IDC_OUT_HPF_SLOPE).GetCurSel(), 7) << language;
    EXPECT_EQ(Item<CComBoxBtn>(IDC_OUT_LPF_TYPE).GetCurSel(), 1) << language;
    EXPECT_EQ(Item<CComBoxBtn>(IDC_OUT_LPF_SLOPE).GetCurSel(), 3) << language;
    EXPECT_EQ(Item<CComBoxBtn>(IDC_OUT_DELAY_UNIT_LIST).GetCurSel(), 2) << language;
    // IsOn is compared with the language value, so the picture is on for language 1 and off for 0.
    EXPECT_EQ(Item<CBitButton>(IDC_OUT_LANGUAGE_PICTURE).IsOn(), language) << language;
  }
}

TEST_F(OutputPageFrame, SourceIndicatorShowsTheSourcePictureOfTheLanguage) {
  const struct {
    int language, source;
    UINT id;
  } cases[] = {{0, 0, 452}, {0, 6, 458}, {1, 0, 459}, {1, 3, 462}};
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    page.ShowSourceIndicator(c.source);
    EXPECT_EQ(Item<CBitButton>(IDC_OUT_SOURCE_PICTURE).ChooseBitmap(TRUE), c.id) << c.source;
  }
}

// Loading an output with a source code that names no source keeps the picture shown, never a
// picture past the source pictures.
TEST_F(OutputPageFrame, LoadingWithASourceCodeOutsideTheSourcesKeepsTheSourcePicture) {
  g_nLanguage = 0;
  // Each value lies outside the sources; every round first loads source 2 so a known picture is
  // shown, then checks that it stays.
  for (int source : {7, 255, -1}) {
    SetInputSource(2);
    page.LoadChannel();
    ASSERT_EQ(Item<CBitButton>(IDC_OUT_SOURCE_PICTURE).ChooseBitmap(TRUE), 454u);
    SetInputSource(source);
    page.LoadChannel();
    EXPECT_EQ(Item<CBitButton>(IDC_OUT_SOURCE_PICTURE).ChooseBitmap(TRUE), 454u) << source;
  }
}

TEST_F(OutputPageFrame, SelectingAnOutputFollowsTheLinkMasksAndTheSameOutputDoesNothing) {
  // Outputs 0 and 1 share mask 0b11, and 2 and 3 share mask 0b1100, so selecting 2 also marks
  // strip 3.
  page.SetLinkMask(0, 0b11);
  page.SetLinkMask(1, 0b11);
  page.SetLinkMask(2, 0b1100);
  page.SetLinkMask(3, 0b1100);
  Band(2, 0)->SetFreq(555, FALSE);
  page.SelectOutput(2);
  EXPECT_EQ(g_nCurOutput, 2);
  EXPECT_EQ(Edit(IDC_OUT_BAND_FREQ_EDIT).GetValue(), 555);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(page.IsStripSelected(j), j == 2 || j == 3) << j;
  // The model changes, but selecting the output that is already selected does not reload, so the
  // field keeps the old 555.
  Band(2, 0)->SetFreq(666, FALSE);
  page.SelectOutput(2);
  EXPECT_EQ(Edit(IDC_OUT_BAND_FREQ_EDIT).GetValue(), 555) << "no reload for the selected output";
}

TEST_F(OutputPageFrame, KeysInFieldsNavigateAndNeverCloseThePage) {
  CNumEdit& field = Edit(IDC_OUT_BAND_GAIN_EDIT + 2);
  const WPARAM id = IDC_OUT_BAND_GAIN_EDIT + 2;
  // Return moves to the next field in P.EQ (mode 0) but steps right in G.EQ (mode 1); Tab always
  // steps right, and the arrows step their own way.
  const struct {
    int mode;
    UINT key;
    PostedMessage expected;
  } cases[] = {
      {0, VK_RETURN, {WM_EDIT_NEXT_FIELD, id, 0}},
      {1, VK_RETURN, {WM_EDIT_NAVIGATE, id, VK_RIGHT}},
      {0, VK_TAB, {WM_EDIT_NAVIGATE, id, VK_RIGHT}},
      {0, VK_LEFT, {WM_EDIT_NAVIGATE, id, VK_LEFT}},
      {0, VK_RIGHT, {WM_EDIT_NAVIGATE, id, VK_RIGHT}},
  };
  for (const auto& c : cases) {
    Item<CXPButton>(IDC_OUT_EQ_MODE).SetCheck(c.mode);
    field.SetFocus();
    GuiTest::RunPending();
    // Cleared after the focus has settled, so only the key's own post is counted.
    page.navigation.clear();
    GuiTest::Key(&field, c.key);
    ASSERT_EQ(page.navigation.size(), 1u) << c.key;
    EXPECT_EQ(page.navigation[0], c.expected) << c.key;
    EXPECT_TRUE(page.IsWindowVisible());
  }
  field.SetFocus();
  // Escape hands the focus to the page rather than closing it.
  GuiTest::Key(&field, VK_ESCAPE);
  EXPECT_EQ(CWnd::GetFocus(), &page);
  EXPECT_TRUE(page.IsWindowVisible());
}

TEST_F(OutputPageFrame, FieldDelayOfAPositionPastTheTableReadsTheLastRow) {
  g_bySoundDelayField[3 * 16 + 0] = 0x2C;
  g_bySoundDelayField[3 * 16 + 1] = 0x01;  // 300
  g_bySoundDelayField[64] = 200;
  page.LoadFieldDelay();
  EXPECT_EQ(Edit(IDC_OUT_DELAY_MS_EDIT).GetValue(), 300);
  EXPECT_EQ(Edit(IDC_OUT_DELAY_INCH_EDIT).GetValue(), 300);
  g_bySoundDelayField[64] = 0;
}

TEST_F(OutputPageFrame, OneBandLabelAndFieldAreHighlightedAtATimeAndAListChoiceClearsTheLabel) {
  auto label = [&](int band) { return Item<CFontStatic>(IDC_OUT_BAND_LABEL + band).GetTextColor(); };
  // Stepping a spin highlights its band's label and field; stepping another band moves both
  // highlights, so only one band is lit at a time.
  Spin(IDC_OUT_BAND_GAIN_SPIN + 6).SetPos(220);
  Notify(IDC_OUT_BAND_GAIN_SPIN + 6);
  EXPECT_EQ(label(6), COutputDlg::LABEL_HIGHLIGHT);
  EXPECT_TRUE(Edit(IDC_OUT_BAND_GAIN_EDIT + 6).IsHighlighted());
  Spin(IDC_OUT_BAND_FREQ_SPIN + 9).SetPos(900);
  Notify(IDC_OUT_BAND_FREQ_SPIN + 9);
  EXPECT_EQ(label(6), COutputDlg::LABEL_COLOUR);
  EXPECT_EQ(label(9), COutputDlg::LABEL_HIGHLIGHT);
  EXPECT_FALSE(Edit(IDC_OUT_BAND_GAIN_EDIT + 6).IsHighlighted());
  EXPECT_TRUE(Edit(IDC_OUT_BAND_FREQ_EDIT + 9).IsHighlighted());
  // A choice in the delay unit list clears the band label's highlight.
  page.SendMessage(WM_COMBO_SELECT, OUT_LIST_DELAY_UNIT, 0);
  EXPECT_EQ(label(9), COutputDlg::LABEL_COLOUR);
}

TEST_F(OutputPageFrame, LeavingTheDelayOrHighPassFieldFocusesTheViewsMasterLevel) {
  CGainDlg strip;
  ASSERT_TRUE(strip.Create(IDD_GAIN_STRIP, &host));
  strip.ShowWindow(SW_SHOW);
  // The delay field hands off going forward and the high-pass field going back; both land on the
  // gain strip's level field.
  for (const auto& [id, forward] : {std::pair{IDC_OUT_DELAY_EDIT, true}, std::pair{IDC_OUT_HPF_FREQ_EDIT, false}}) {
    Edit(id).SetFocus();
    view.gainStrip = nullptr;
    forward ? page.FocusNextField(id) : page.FocusPrevField(id);
    EXPECT_EQ(CWnd::GetFocus(), &Edit(id)) << id << ": without a gain strip the focus stays";
    view.gainStrip = &strip;
    forward ? page.FocusNextField(id) : page.FocusPrevField(id);
    EXPECT_EQ(CWnd::GetFocus(), &strip.m_editLevel) << id;
  }
  view.gainStrip = nullptr;
  strip.DestroyWindow();
}

// The words on the on/off and band bypass faces follow the language as the polarity's do.
TEST_F(OutputPageFrame, OnOffAndBandBypassFacesFollowTheLanguage) {
  Load();
  const struct {
    int language;
    UINT onOff, bypass;
  } cases[] = {{1, IDB_OUT_MUTE_ZH, IDB_OUT_BYPASS_ZH_ON}, {0, IDB_OUT_MUTE, IDB_OUT_BYPASS_ON}};
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    page.ApplyLanguage();
    EXPECT_EQ(Item<CBitButton>(IDC_OUT_MUTE).ChooseBitmap(FALSE), c.onOff) << c.language;
    for (int band : {0, 30}) {
      CXPButton& bypass = Item<CXPButton>(IDC_OUT_BAND_BYPASS + band);
      // Checked so that ChooseBitmap returns the face shown for a bypassed band.
      bypass.SetCheck(TRUE);
      EXPECT_EQ(bypass.ChooseBitmap(), c.bypass) << c.language << ", band " << band;
    }
  }
}

// Neighbouring band fields stand apart, so two values never read as one box.
TEST_F(OutputPageFrame, BandFieldsLeaveAGapBetweenNeighbours) {
  constexpr int kGap = 2;  // two pixels of the page between two boxes
  for (int first : {IDC_OUT_BAND_FREQ_EDIT, IDC_OUT_BAND_Q_EDIT, IDC_OUT_BAND_GAIN_EDIT})
    for (int i = 0; i + 1 < OUT_BANDS; ++i) {
      CRect left, right;
      Item<CWnd>(first + i).GetWindowRect(&left);
      Item<CWnd>(first + i + 1).GetWindowRect(&right);
      // Screen rectangles: the next field's left edge minus this one's right edge is the gap.
      EXPECT_GE(right.left - left.right, kGap) << "fields " << first + i << " and " << first + i + 1;
    }
}
