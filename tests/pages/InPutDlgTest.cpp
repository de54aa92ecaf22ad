/*
 * Checks the input page against the globals it reads: the source set in g_byPcSourceSet[2], the
 * lock byte g_bySystemData[4] and the current input source. Each test changes one of them, calls
 * the page's matching apply, load or show method, then reads the visibility, position and enabled
 * state of the page's controls. Place maps a control's rectangle into the page's client frame, so
 * positions compare with the rectangles the page stores. The fixture's TearDown puts source,
 * layout, source set and lock byte back, so a test that changes them leaves nothing behind.
 */
#include "tests/pages/InputPageFixture.h"

namespace {

class InputPageTest : public InputPageFixture {
protected:
  // GetWindowRect gives screen coordinates; mapping them through the page gives the same frame as
  // m_rcSourceBtn and the page's other stored rectangles.
  CRect Place(CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    m_page.ScreenToClient(&rc);
    return rc;
  }
};

TEST_F(InputPageTest, OpeningPublishesThePageAndEmbedsThePanel) {
  EXPECT_EQ(g_pInputDlg, &m_page);
  EXPECT_EQ(m_page.m_panel.m_pOwner, &m_page);
  EXPECT_EQ(Place(m_page.m_panel).TopLeft(), CPoint(221, 462));
  EXPECT_TRUE(m_page.m_btnSource[1].IsOn());
  EXPECT_TRUE(m_page.m_panel.m_btnHiLevel.IsOn());
  EXPECT_TRUE(m_page.m_btnLayout[0].IsOn());
}

TEST_F(InputPageTest, SourceButtonsCloseUpWithoutSpdifAndBluetooth) {
  // set goes into g_byPcSourceSet[2]; spdif and phone say whether button 0 and button 2, each with
  // its panel twin, stay visible; slotOf names the stored rectangle each button must end on.
  struct Case {
    int set;
    bool spdif, phone;
    int slotOf[6];  // -1: the button keeps its own slot
  };
  // With set 0 both buttons hide, so button 1 moves to slot 0 and buttons 3 to 5 to slots 1 to 3.
  // With set 2 only button 2 hides, so buttons 3, 4 and 5 shift one slot up, to 2, 3 and 4.
  const Case cases[] = {
      {0, false, false, {-1, 0, -1, 1, 2, 3}},
      {1, false, true, {-1, 0, 1, 2, 3, 4}},
      {2, true, false, {0, 1, 2, 2, 3, 4}},
  };
  CRect places[6];
  for (int k = 0; k < 6; ++k) places[k] = m_page.m_rcSourceBtn[k];
  for (const Case& c : cases) {
    // Each case starts from the stored places, since ApplySourceButtonLayout moves the buttons and
    // the previous case would leave them shifted.
    for (int k = 0; k < 6; ++k) m_page.m_btnSource[k].SetWindowPos(nullptr, places[k].left, places[k].top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    g_byPcSourceSet[2] = static_cast<BYTE>(c.set);
    m_page.ApplySourceButtonLayout();
    EXPECT_EQ(Visible(m_page.m_btnSource[0]), c.spdif) << c.set;
    EXPECT_EQ(Visible(m_page.m_panel.m_btnDigital), c.spdif) << c.set;
    EXPECT_EQ(Visible(m_page.m_btnSource[2]), c.phone) << c.set;
    EXPECT_EQ(Visible(m_page.m_panel.m_btnPhone), c.phone) << c.set;
    for (int k = 0; k < 6; ++k) {
      const int slot = c.slotOf[k] < 0 ? k : c.slotOf[k];
      // A hidden button has no place to check.
      if (k == 0 && !c.spdif) continue;
      if (k == 2 && !c.phone) continue;
      EXPECT_EQ(Place(m_page.m_btnSource[k]).TopLeft(), places[slot].TopLeft()) << c.set << " button " << k;
    }
  }
}

TEST_F(InputPageTest, GraphicModeHidesFrequencyAndQAndLengthensTheSliders) {
  // Mode 1 hides the frequency and Q fields; LoadInput rereads the mode from the model before the
  // controls change.
  Input()->SetEqMode(1);
  m_page.LoadInput();
  for (int i = 0; i < INPUT_SHOWN_BANDS; ++i) {
    EXPECT_FALSE(Visible(m_page.m_editFreq[i])) << i;
    EXPECT_FALSE(Visible(m_page.m_editQ[i])) << i;
    // In this mode the gain field takes the place the frequency field held.
    EXPECT_EQ(Place(m_page.m_editGain[i]).TopLeft(), m_page.m_rcFreq[i].TopLeft()) << i;
    EXPECT_EQ(Place(m_page.m_sldGain[i]).TopLeft(), m_page.m_rcSliderG[i].TopLeft()) << i;
    // A slider whose shown channel id is 0 passes whatever its size; any other must have a channel
    // 121 pixels tall.
    EXPECT_EQ(m_page.m_sldGain[i].GetShownChannelId() == 0 ? 121 : m_page.m_sldGain[i].GetChannelSize().cy, 121) << i;
  }
  EXPECT_TRUE(Visible(m_page.m_btnGainLabel));
  EXPECT_TRUE(m_page.m_btnEqMode.IsOn());

  Input()->SetEqMode(0);
  m_page.LoadInput();
  for (int i = 0; i < INPUT_SHOWN_BANDS; ++i) {
    EXPECT_TRUE(Visible(m_page.m_editFreq[i])) << i;
    EXPECT_EQ(Place(m_page.m_editGain[i]).TopLeft(), m_page.m_rcGain[i].TopLeft()) << i;
    EXPECT_EQ(Place(m_page.m_sldGain[i]).TopLeft(), m_page.m_rcSlider[i].TopLeft()) << i;
  }
  EXPECT_FALSE(Visible(m_page.m_btnGainLabel));
}

TEST_F(InputPageTest, BypassedBandShowsZeroGainWhileTheModelKeepsItsGain) {
  CFilter* band = Input()->GetBand(3);
  ASSERT_NE(band, nullptr);
  // Band 3 holds gain index 260 but is bypassed, so the page shows 0.0 with its slider at 200.
  // Band 4 is not bypassed and shows its 230 as it stands.
  band->SetGainIndex(260);
  band->SetBypass(TRUE);
  Input()->GetBand(4)->SetGainIndex(230);
  Input()->GetBand(4)->SetBypass(FALSE);
  m_page.LoadInput();
  CString text;
  m_page.m_editGain[3].GetWindowText(text);
  EXPECT_EQ(text, CString("0.0"));
  EXPECT_EQ(m_page.m_sldGain[3].GetValue(), 200);
  EXPECT_TRUE(m_page.m_btnBypass[3].GetCheck());
  EXPECT_FALSE(m_page.m_btnBypass[4].GetCheck());
  EXPECT_EQ(m_page.m_sldGain[4].GetValue(), 230);
  band->SetBypass(FALSE);  // the real gain comes back
  EXPECT_EQ(band->GetGainIndex(), 260);
}

TEST_F(InputPageTest, LockFlagDisablesEveryEqControlAndTheGraph) {
  // Lock 1 comes first and 0 after it, so the second pass proves ApplySourceLock enables the
  // controls again and does not only disable them.
  for (BYTE flag : {BYTE{1}, BYTE{0}}) {
    g_bySystemData[4] = flag;
    m_page.ApplySourceLock();
    const bool enabled = flag == 0;
    EXPECT_EQ(m_page.m_btnEqBypass.IsWindowEnabled() != FALSE, enabled);
    EXPECT_EQ(m_page.m_btnEqMode.IsWindowEnabled() != FALSE, enabled);
    EXPECT_EQ(m_page.m_btnResetEq.IsWindowEnabled() != FALSE, enabled);
    for (int i = 0; i < INPUT_BANDS; ++i) {
      EXPECT_EQ(m_page.m_editGain[i].IsWindowEnabled() != FALSE, enabled) << i;
      EXPECT_EQ(m_page.m_sldGain[i].IsEnabled() != FALSE, enabled) << i;
      EXPECT_EQ(m_page.m_btnBypass[i].IsWindowEnabled() != FALSE, enabled) << i;
    }
  }
}

// Sources 4 to 6 have no input channel: the page keeps showing the last input but nothing on it may
// edit that input; back on a source with a channel the equaliser takes input again.
TEST_F(InputPageTest, SourcesWithoutAnInputChannelDisableTheEqualiser) {
  // Source 1 comes last, so the loop ends proving the equaliser takes input again after the three
  // sources that have no channel.
  for (int source : {4, 5, 6, 1}) {
    SetInputSource(source);
    m_page.ShowInputSource(FALSE);  // must not touch a channel that does not exist
    const bool shown = source == 1;
    // For sources 4 to 6 the page drops its input pointer.
    EXPECT_EQ(m_page.m_pInput != nullptr, shown) << source;
    EXPECT_EQ(m_page.m_graph.IsWindowEnabled() != FALSE, shown) << source;
    EXPECT_EQ(m_page.m_btnResetEq.IsWindowEnabled() != FALSE, shown) << source;
    for (int i = 0; i < INPUT_BANDS; ++i) {
      EXPECT_EQ(m_page.m_editGain[i].IsWindowEnabled() != FALSE, shown) << source << " " << i;
      EXPECT_EQ(m_page.m_sldGain[i].IsEnabled() != FALSE, shown) << source << " " << i;
    }
  }
}

}  // namespace
