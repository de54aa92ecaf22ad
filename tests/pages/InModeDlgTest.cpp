/*
 * Tests the input mode panel, a picture of the unit's connectors with one button per connector
 * that is lit for the current input source. ShowSource lights the button matching the global
 * source and layout set through SetInputSource and SetInputLayout, ShowLayoutButtons shows only
 * the aux connectors belonging to the current layout, and a click posts WM_INPUT_MODE_CHOSEN to
 * the owner without changing the global source. Since source and layout are globals, the fixture
 * puts them back to source 1 and layout 0 before and after each test.
 */
#include "pages/InMode_Dlg.h"
#include "res/ResourceInput.h"
#include "tests/pages/PageFixture.h"

namespace {

class InputModePanelTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    SetInputSource(1);
    SetInputLayout(0);
    ASSERT_TRUE(m_panel.Create(IDD_INPUT_MODE, &m_parent));
    m_panel.m_pOwner = &m_parent;
    m_panel.ShowWindow(SW_SHOW);
    GuiTest::RunPending();
    m_parent.notices.clear();
  }
  void TearDown() override {
    SetInputSource(1);
    SetInputLayout(0);
    PageTest::TearDown();
  }
  // Ids of the connectors that are lit.
  std::vector<UINT> Lit() {
    std::vector<UINT> lit;
    for (UINT id = IDC_MODE_HILEVEL; id <= IDC_MODE_PHONE; ++id)
      if (CBtnPng* b = m_panel.Button(id); b && b->IsOn()) lit.push_back(id);
    return lit;
  }
  // Reads the button's own WS_VISIBLE style, so the result does not depend on whether the panel
  // itself is shown.
  bool Visible(UINT id) { return (m_panel.Button(id)->GetStyle() & WS_VISIBLE) != 0; }

  CInMode_Dlg m_panel;
};

TEST_F(InputModePanelTest, TakesTheSizeOfItsPictureAndTheButtonsOfTheirs) {
  CRect rc;
  m_panel.GetWindowRect(&rc);
  EXPECT_EQ(rc.Width(), 860);
  EXPECT_EQ(rc.Height(), 175);
  EXPECT_EQ(m_panel.m_btnHiLevel.GetImageSize(), CSize(194, 120));
  EXPECT_EQ(m_panel.m_btnAux1Ch6.GetImageSize(), CSize(343, 100));
  EXPECT_EQ(m_panel.m_btnDigital.GetImageSize(), CSize(120, 100));
}

TEST_F(InputModePanelTest, ShowSourceLightsTheConnectorOfSourceAndLayout) {
  struct Case {
    int layout, source;
    std::vector<UINT> lit;
  };
  // Source and layout together choose the button: in layout 0 sources 0, 1, 2, 4 and 5 light
  // digital, high level, phone, aux 2 and aux 3; in layout 1 sources 3 and 5 both light AUX1_CH4;
  // in layout 2 source 4 lights AUX1_CH6, while layout 2 with source 5, and source 6, light
  // nothing.
  const Case cases[] = {
      {0, 0, {IDC_MODE_DIGITAL}},  {0, 1, {IDC_MODE_HILEVEL}},   {0, 2, {IDC_MODE_PHONE}},
      {0, 4, {IDC_MODE_AUX2}},     {0, 5, {IDC_MODE_AUX3}},      {1, 3, {IDC_MODE_AUX1_CH4}},
      {1, 4, {IDC_MODE_AUX2_CH56}}, {1, 5, {IDC_MODE_AUX1_CH4}}, {2, 4, {IDC_MODE_AUX1_CH6}},
      {2, 5, {}},                  {0, 6, {}},
  };
  for (const Case& c : cases) {
    // Every button is turned off first, so Lit shows only what this ShowSource call lit.
    for (UINT id = IDC_MODE_HILEVEL; id <= IDC_MODE_PHONE; ++id)
      if (CBtnPng* b = m_panel.Button(id)) b->SetOn(FALSE);  // a hidden connector keeps its look
    SetInputLayout(c.layout);
    SetInputSource(c.source);
    m_panel.ShowSource();
    EXPECT_EQ(Lit(), c.lit) << c.layout << "/" << c.source;
  }
}

TEST_F(InputModePanelTest, LayoutShowsItsOwnAuxConnectorsOnly) {
  struct Case {
    int layout;
    std::vector<UINT> shown;
  };
  for (const Case& c : {Case{0, {IDC_MODE_AUX1, IDC_MODE_AUX2, IDC_MODE_AUX3}}, Case{1, {IDC_MODE_AUX1_CH4, IDC_MODE_AUX2_CH56}},
                        Case{2, {IDC_MODE_AUX1_CH6}}}) {
    SetInputLayout(c.layout);
    m_panel.ShowLayoutButtons();
    std::vector<UINT> shown;
    for (UINT id : {IDC_MODE_AUX1, IDC_MODE_AUX2, IDC_MODE_AUX3, IDC_MODE_AUX1_CH4, IDC_MODE_AUX2_CH56, IDC_MODE_AUX3_CH78,
                    IDC_MODE_AUX1_CH6, IDC_MODE_AUX2_CH78})
      if (Visible(id)) shown.push_back(id);
    EXPECT_EQ(shown, c.shown) << c.layout;
  }
}

TEST_F(InputModePanelTest, ClickReportsTheSourceAndMovesTheHighlightOnlyForANewOne) {
  m_panel.ShowSource();
  // Clicking aux 2 posts wParam 0 and source 4 in lParam and moves the highlight there, while the
  // global source stays 1.
  GuiTest::Click(&m_panel, IDC_MODE_AUX2);
  GuiTest::RunPending();
  auto posted = m_parent.Take(WM_INPUT_MODE_CHOSEN);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, 0u);
  EXPECT_EQ(posted[0].lParam, 4);
  EXPECT_EQ(Lit(), std::vector<UINT>{IDC_MODE_AUX2});
  EXPECT_EQ(InputSource(), 1);  // the owner decides

  // The connector of the current source reports again and changes no highlight.
  m_panel.ShowSource();
  // High level is source 1, the current one, so it reports again and the highlight ShowSource put
  // there stays.
  GuiTest::Click(&m_panel, IDC_MODE_HILEVEL);
  GuiTest::RunPending();
  posted = m_parent.Take(WM_INPUT_MODE_CHOSEN);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].lParam, 1);
  EXPECT_EQ(Lit(), std::vector<UINT>{IDC_MODE_HILEVEL});
}

TEST_F(InputModePanelTest, ChineseSetOnlyForConnectorsThatHaveOne) {
  g_nLanguage = 1;
  m_panel.RedrawButtons();
  GuiTest::RunPending();
  // With the Chinese set, the high level and phone buttons carry a language picture and the two
  // CH78 aux buttons carry none.
  EXPECT_TRUE(m_panel.m_btnHiLevel.HasPicture(CBtnPng::PIC_LANG_OFF));
  EXPECT_TRUE(m_panel.m_btnPhone.HasPicture(CBtnPng::PIC_LANG_OFF));
  EXPECT_FALSE(m_panel.m_btnAux3Ch78.HasPicture(CBtnPng::PIC_LANG_OFF));
  EXPECT_FALSE(m_panel.m_btnAux2Ch78.HasPicture(CBtnPng::PIC_LANG_OFF));
}

}  // namespace
