/*
 * Tests editing on the input page: source and layout buttons, the fallback source, moving between
 * fields, equaliser bypass, mode and reset, gain sliders and the source lock. The fixture swaps in
 * a message-box handler that counts the questions and answers with m_answer, Yes unless a test
 * changes it, and restores the previous handler on teardown. Each test checks its effects in the
 * globals g_bySystemData and g_byPcSourceSet, in the model reached through Input() and m_data, and
 * in the command strings recorded by the view m_view.
 */
#include "platform/gui/MessageBoxHook.h"
#include "tests/pages/InputPageFixture.h"

namespace {

class InputEditTest : public InputPageFixture {
protected:
  void SetUp() override {
    InputPageFixture::SetUp();
    // Text and type of the question are ignored; every question gets the same answer.
    m_previous = AfxSetMessageBoxHandler([this](LPCSTR, UINT, UINT) {
      ++m_questions;
      return m_answer;
    });
  }
  void TearDown() override {
    AfxSetMessageBoxHandler(m_previous);
    InputPageFixture::TearDown();
  }

  MessageBoxHandler m_previous;
  int m_questions = 0;
  int m_answer = IDYES;
};

TEST_F(InputEditTest, CurrentSourceButtonOnlyClearsTheLock) {
  g_bySystemData[4] = 1;
  // System data byte 4 set to 1 and applied puts the source lock on; the enabled bypass button
  // below shows it was lifted again.
  m_page.ApplySourceLock();
  m_view.calls.clear();
  // Pressing the button of the source already shown only clears the lock byte and sends it,
  // leaving the source at 1.
  m_page.OnSourceButton(1);
  EXPECT_EQ(g_bySystemData[4], 0);
  EXPECT_EQ(InputSource(), 1);
  EXPECT_TRUE(m_page.m_btnEqBypass.IsWindowEnabled());
  EXPECT_EQ(m_view.Take(), std::vector<std::string>{"SendCmd 5 0"}) << "the lock byte travels in item 5";

  // A different source is stored both as the global source and in g_byPcSourceSet[0], lights its
  // own button and points m_pInput at that input's model.
  m_page.OnSourceButton(3);
  EXPECT_EQ(InputSource(), 3);
  EXPECT_EQ(g_byPcSourceSet[0], 3);
  EXPECT_EQ(m_view.Count("SendSourceChoice"), 1)
      << "the new source travels in item 2 as the user's choice, guarded against a status still on its way";
  EXPECT_TRUE(m_page.m_btnSource[3].IsOn());
  EXPECT_FALSE(m_page.m_btnSource[1].IsOn());
  EXPECT_EQ(m_page.m_pInput, m_data->GetInput(3));
}

TEST_F(InputEditTest, SixChannelLayoutTurnsAux2IntoAux1AndHidesAux2AndAux3) {
  m_page.OnSourceButton(4);
  // In layout 2 aux 2 becomes aux 1, so source 4 turns into 3; the layout goes into
  // g_byPcSourceSet[1], the source buttons 4 and 5 hide and the panel lights AUX1_CH6; layout 0
  // brings them back and keeps source 3.
  m_page.SetLayout(2);
  EXPECT_EQ(InputSource(), 3);
  EXPECT_EQ(InputLayout(), 2);
  EXPECT_EQ(g_byPcSourceSet[1], 2);
  EXPECT_FALSE(Visible(m_page.m_btnSource[4]));
  EXPECT_FALSE(Visible(m_page.m_btnSource[5]));
  EXPECT_TRUE(m_page.m_panel.m_btnAux1Ch6.IsOn());
  m_page.SetLayout(0);
  EXPECT_EQ(InputSource(), 3);
  EXPECT_TRUE(Visible(m_page.m_btnSource[4]));
  EXPECT_TRUE(Visible(m_page.m_btnSource[5]));
}

TEST_F(InputEditTest, PanelNoticeForTheShownSourceStillReloads) {
  // m_pInput is cleared first, so finding it set again shows the notice reloaded the input
  // although source 1 was already shown.
  m_page.m_pInput = nullptr;
  m_page.SendMessage(WM_INPUT_MODE_CHOSEN, 0, 1);
  EXPECT_EQ(InputSource(), 1);
  EXPECT_EQ(m_page.m_pInput, Input());
}

TEST_F(InputEditTest, FallbackOffStoresNoneAndShowsItsPicture) {
  g_AltSrcTable.SetCurrent(3);
  m_view.calls.clear();
  // Choice 6 is off: it is stored as 0xFF in g_byPcSourceSet[4], sent as item 2, and its button
  // shows face 3126, while choice 2 is stored as it is.
  m_page.SetAltSource(6);
  EXPECT_EQ(g_byPcSourceSet[4], 0xFF);
  EXPECT_EQ(m_view.Take(), std::vector<std::string>{"SendCmd 2 0"});
  EXPECT_EQ(g_AltSrcTable.GetCurrent(), 6);
  EXPECT_EQ(m_page.m_btnAltSource.ChooseBitmap(FALSE), 3126u);
  m_page.SetAltSource(2);
  EXPECT_EQ(g_byPcSourceSet[4], 2);
}

TEST_F(InputEditTest, EnterMovesThroughTheFieldsByEqMode) {
  // Parametric: gain of band 14 wraps to the frequency of band 0.
  Input()->SetEqMode(0);
  m_page.LoadInput();
  m_page.SendMessage(WM_EDIT_NEXT_FIELD, IDC_IN_GAIN + 14, 0);
  EXPECT_EQ(CWnd::GetFocus(), &m_page.m_editFreq[0]);
  m_page.SendMessage(WM_EDIT_NEXT_FIELD, IDC_IN_FREQ + 4, 0);
  EXPECT_EQ(CWnd::GetFocus(), &m_page.m_editQ[4]);
  // Graphic: the next band's gain.
  Input()->SetEqMode(1);
  m_page.LoadInput();
  // lParam is the virtual key: 39 is VK_RIGHT and 37 VK_LEFT, and both wrap, 14 right going to 0
  // and 0 left going to 14.
  m_page.SendMessage(WM_EDIT_NAVIGATE, IDC_IN_GAIN + 5, 39);
  EXPECT_EQ(CWnd::GetFocus(), &m_page.m_editGain[6]);
  m_page.SendMessage(WM_EDIT_NAVIGATE, IDC_IN_GAIN + 14, 39);
  EXPECT_EQ(CWnd::GetFocus(), &m_page.m_editGain[0]);
  m_page.SendMessage(WM_EDIT_NAVIGATE, IDC_IN_GAIN + 0, 37);
  EXPECT_EQ(CWnd::GetFocus(), &m_page.m_editGain[14]);
}

// Tab in a gain field moves the focus on; a pointer resting on the graph then goes to the graph's
// lower left corner, outside the plot, so hovering does not take the band back from the keys. A pointer
// elsewhere stays where it is.
TEST_F(InputEditTest, AKeyboardMoveTakesThePointerOffTheGraph) {
  Input()->SetEqMode(1);
  m_page.LoadInput();
  CRect graph;
  // The graph's screen rectangle is read once and is the reference for both pointer positions.
  m_page.m_graph.GetWindowRect(&graph);
  for (const bool onGraph : {true, false}) {
    SCOPED_TRACE(onGraph ? "pointer on the graph" : "pointer away");
    if (onGraph) {
      CRect client;
      m_page.m_graph.GetClientRect(&client);
      GuiTest::Mouse(&m_page.m_graph, WM_MOUSEMOVE, client.CenterPoint());
    } else {
      GuiTest::PointerAway(&m_page);
    }
    POINT before{};
    ASSERT_TRUE(GetCursorPos(&before));
    m_page.m_editGain[3].SetFocus();
    GuiTest::Key(nullptr, VK_TAB);
    EXPECT_EQ(CWnd::GetFocus(), &m_page.m_editGain[4]);
    POINT after{};
    ASSERT_TRUE(GetCursorPos(&after));
    const CPoint expected = onGraph ? CPoint(graph.left, graph.bottom) : CPoint(before);
    EXPECT_EQ(CPoint(after), expected);
    // In both cases the pointer ends outside the graph, so hovering cannot take the band back.
    EXPECT_FALSE(graph.PtInRect(after));
  }
}

TEST_F(InputEditTest, RestoringAnInputWhoseBandsAreAllBypassedAsksNothing) {
  for (int b = 0; b < INPUT_BANDS; ++b)
    if (CFilter* band = Input()->GetBand(b)) band->SetBypass(TRUE);
  m_page.LoadInput();
  ASSERT_TRUE(m_page.m_btnEqBypass.IsOn());
  // With every band bypassed the button starts on; pressing it asks no question and leaves both
  // the button and the model bypassed.
  m_page.OnEqBypass();
  EXPECT_EQ(m_questions, 0);
  EXPECT_TRUE(m_page.m_btnEqBypass.IsOn());
  EXPECT_TRUE(Input()->UpdateEqBypassed());
}

TEST_F(InputEditTest, DeclinedEqBypassIsUndone) {
  CFilter* band = Input()->GetBand(2);
  // A gain index of 250 on band 2 keeps the input from counting as bypassed, so pressing bypass
  // asks first; No undoes the press on the button and the band.
  band->SetGainIndex(250);
  m_page.LoadInput();
  ASSERT_FALSE(m_page.m_btnEqBypass.IsOn());
  m_answer = IDNO;
  m_page.OnEqBypass();
  EXPECT_EQ(m_questions, 1);
  EXPECT_FALSE(m_page.m_btnEqBypass.IsOn());
  EXPECT_FALSE(band->IsBypassed());
}

TEST_F(InputEditTest, GainEditChangesTheBandAndAGraphNoticeForAnotherInputIsIgnored) {
  m_page.m_spinGain[5].SetPos(240);
  // The spin's id in wParam makes the page read the spin's position, set the band's gain to 240,
  // move the slider and highlight the field.
  m_page.SendMessage(WM_COMMAND, IDC_IN_GAIN_SPIN + 5, 0);
  EXPECT_EQ(Input()->GetBand(5)->GetGainIndex(), 240);
  EXPECT_EQ(m_page.m_sldGain[5].GetValue(), 240);
  EXPECT_TRUE(m_page.m_editGain[5].IsHighlighted());

  Input()->GetBand(6)->SetGainIndex(290);
  // wParam is the band and lParam the input; a notice for input 2 is ignored while input 1 is
  // shown, so the slider only follows for input 1.
  m_page.SendMessage(WM_GRAPH_CHANGED, 6, 2);
  EXPECT_NE(m_page.m_sldGain[6].GetValue(), 290);
  m_page.SendMessage(WM_GRAPH_CHANGED, 6, 1);
  EXPECT_EQ(m_page.m_sldGain[6].GetValue(), 290);
}

TEST_F(InputEditTest, EqModeChangesOnlyOnYes) {
  Input()->SetEqMode(0);
  m_page.LoadInput();
  // No keeps parametric mode 0 with its frequency fields shown; Yes switches to graphic mode 1 and
  // hides them; each press asks once.
  for (int answer : {IDNO, IDYES}) {
    m_answer = answer;
    m_page.OnEqMode();
    const bool graphic = answer == IDYES;
    EXPECT_EQ(m_page.m_btnEqMode.IsOn() != FALSE, graphic);
    EXPECT_EQ(Input()->GetEqMode(), graphic ? 1 : 0);
    EXPECT_EQ(Visible(m_page.m_editFreq[0]), !graphic);
  }
  EXPECT_EQ(m_questions, 2);
}

// A confirmed reset, and a confirmed change of the equaliser mode, have the view reset the shown
// input, and the page then shows what the model holds; No asks the view for nothing.
TEST_F(InputEditTest, ConfirmedResetAndModeChangeResetTheInputThroughTheViewAndReload) {
  struct Case {
    const char* name;
    void (CInPutDlg::*action)();
  };
  for (const Case& c : {Case{"reset", &CInPutDlg::OnResetEq}, Case{"mode", &CInPutDlg::OnEqMode}}) {
    for (int answer : {IDNO, IDYES}) {
      Input()->GetBand(3)->SetFreq(1000, FALSE);
      m_page.LoadInput();
      // The page was loaded with 1000, so the spin shows 777 only if the action reloads from the
      // model, which only Yes does, together with one ResetInputEq call for input 1.
      Input()->GetBand(3)->SetFreq(777, FALSE);  // as the view's reset would change it
      m_view.Take();
      m_answer = answer;
      (m_page.*c.action)();
      const bool reset = answer == IDYES;
      EXPECT_EQ(m_view.Count("ResetInputEq 1"), reset ? 1 : 0) << c.name << answer;
      EXPECT_EQ(m_page.m_spinFreq[3].GetPos() == 777, reset) << c.name << answer;
    }
  }
}

// The wheel moves even a disabled slider; while the source lock is on the band keeps its gain.
TEST_F(InputEditTest, TheWheelOnALockedGainSliderChangesNoBand) {
  CFilter* band = Input()->GetBand(2);
  band->SetGainIndex(250);
  m_page.LoadInput();
  g_bySystemData[4] = 1;
  m_page.ApplySourceLock();
  // 120 is one wheel notch; while locked it moves neither the band's gain nor the slider's value,
  // and once unlocked the same notch changes the gain.
  GuiTest::Wheel(&m_page.m_sldGain[2], 120);
  EXPECT_EQ(band->GetGainIndex(), 250);
  EXPECT_EQ(m_page.m_sldGain[2].GetValue(), 250);
  g_bySystemData[4] = 0;
  m_page.ApplySourceLock();
  GuiTest::Wheel(&m_page.m_sldGain[2], 120);
  EXPECT_NE(band->GetGainIndex(), 250);
}

TEST_F(InputEditTest, FirstFieldFollowsTheEqMode) {
  for (int mode : {0, 1}) {
    Input()->SetEqMode(mode);
    m_page.LoadInput();
    m_page.SetFocus();
    // Graphic mode 1 starts at the gain of band 0 and parametric mode 0 at the frequency of band
    // 0.
    m_page.FocusFirstField();
    GuiTest::RunPending();
    EXPECT_EQ(CWnd::GetFocus(), mode ? static_cast<CWnd*>(&m_page.m_editGain[0]) : &m_page.m_editFreq[0]) << mode;
  }
}

// The gain sliders belong to the shown input's bands alone, and to none once the page is gone.
TEST_F(InputEditTest, GainSlidersLeaveTheBandsOfTheInputNoLongerShownAndOfAGonePage) {
  // Band 2 of input 1 holds the page's gain slider for that band; moving to input 3 hands the same
  // slider to input 3's band 2 and clears input 1's, and destroying the page leaves no band of any
  // input holding a slider.
  CFilter* before = m_data->GetInput(1)->GetBand(2);
  CFilterSlider* slider = before->GetSlider();
  ASSERT_NE(slider, nullptr);
  m_page.OnSourceButton(3);
  EXPECT_EQ(before->GetSlider(), nullptr) << "input 1's band no longer moves the slider of input 3";
  EXPECT_EQ(m_data->GetInput(3)->GetBand(2)->GetSlider(), slider);
  m_page.DestroyWindow();
  for (int k = 0; k < INPUT_CHANNELS; ++k)
    for (int b = 0; b < INPUT_BANDS; ++b) {
      const CFilter* band = m_data->GetInput(k)->GetBand(b);
      ASSERT_NE(band, nullptr);
      EXPECT_EQ(band->GetSlider(), nullptr) << k << "," << b;
    }
}

}  // namespace
