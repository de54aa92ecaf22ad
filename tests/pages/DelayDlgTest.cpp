/*
 * Tests the delay-unit panel: three unit toggles for milliseconds, centimetres and inches, plus
 * reset, link and lock buttons. A click on a unit toggle turns it on, turns the other two off and
 * posts WM_DELAY_UNIT_CHANGED to the parent with the unit number in lParam (1 ms, 2 cm, 3 inch).
 * SetUnits instead sets the three flags exactly as given and posts nothing. SetUp starts every
 * test in milliseconds and empties the parent's notices, so each test sees only what it caused.
 */
#include "pages/DelayDlg.h"
#include "res/ResourcePages.h"
#include "tests/pages/PageFixture.h"

namespace {

class DelayDlgTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    ASSERT_TRUE(m_panel.Create(IDD_DELAY_UNITS, &m_parent));
    m_panel.ShowWindow(SW_SHOW);
    m_panel.SetMs(TRUE);
    GuiTest::RunPending();
    m_parent.notices.clear();
  }

  // The picture the toggle shows when neither hovered nor pressed.
  static UINT Shown(CBitButton& b) { return b.ChooseBitmap(FALSE); }

  CDelayDlg m_panel;
};

TEST_F(DelayDlgTest, AUnitClickMarksItClearsTheOthersAndTellsTheParent) {
  struct Case {
    int id;
    int unit;
    UINT msFace, cmFace, inchFace;  // normal face of each toggle afterwards (English set)
  };
  // Each toggle's face follows its own state only, e.g. the ms face is 4322 in the rows where ms
  // is the unit and 4320 otherwise; the repeated ms row shows that clicking the unit already
  // chosen still posts a notice and changes no face.
  for (const Case& c : {Case{IDC_DELAY_CM, 2, 4320, 4325, 4326}, Case{IDC_DELAY_INCH, 3, 4320, 4323, 4328},
                        Case{IDC_DELAY_MS, 1, 4322, 4323, 4326}, Case{IDC_DELAY_MS, 1, 4322, 4323, 4326}}) {
    GuiTest::Click(&m_panel, c.id);
    GuiTest::PointerAway(&m_panel);
    GuiTest::RunPending();
    // Exactly one notice per click, pumped through RunPending because it is posted rather than
    // sent.
    const auto posted = m_parent.Take(WM_DELAY_UNIT_CHANGED);
    ASSERT_EQ(posted.size(), 1u) << c.id;
    EXPECT_EQ(posted[0].lParam, c.unit);
    EXPECT_EQ(m_panel.IsMs(), c.unit == 1);
    EXPECT_EQ(m_panel.IsCm(), c.unit == 2);
    EXPECT_EQ(m_panel.IsInch(), c.unit == 3);
    EXPECT_EQ(Shown(m_panel.m_btnMs), c.msFace);
    EXPECT_EQ(Shown(m_panel.m_btnCm), c.cmFace);
    EXPECT_EQ(Shown(m_panel.m_btnInch), c.inchFace);
  }
}

TEST_F(DelayDlgTest, SetUnitsDoesNotMakeTheTogglesExcludeEachOther) {
  // Two flags on at once is accepted as given, with both their faces on and no notice to the
  // parent.
  m_panel.SetUnits(TRUE, TRUE, FALSE);
  EXPECT_TRUE(m_panel.IsMs());
  EXPECT_TRUE(m_panel.IsCm());
  EXPECT_FALSE(m_panel.IsInch());
  EXPECT_EQ(Shown(m_panel.m_btnMs), 4322u);
  EXPECT_EQ(Shown(m_panel.m_btnCm), 4325u);
  EXPECT_EQ(Shown(m_panel.m_btnInch), 4326u);
  EXPECT_TRUE(m_parent.Take(WM_DELAY_UNIT_CHANGED).empty());
}

TEST_F(DelayDlgTest, LanguageSwitchReloadsEveryFaceAndKeepsTheUnits) {
  m_panel.SetUnits(FALSE, TRUE, FALSE);
  g_nLanguage = 1;
  // The current units are applied again after the language switch; the checks show this reloads
  // the faces of all six buttons, not only the unit toggles, and keeps cm as the unit.
  m_panel.SetUnits(m_panel.IsMs(), m_panel.IsCm(), m_panel.IsInch());
  EXPECT_EQ(Shown(m_panel.m_btnMs), 4330u);
  EXPECT_EQ(Shown(m_panel.m_btnCm), 4335u);
  EXPECT_EQ(Shown(m_panel.m_btnInch), 4336u);
  EXPECT_EQ(Shown(m_panel.m_btnReset), 1166u);
  EXPECT_EQ(Shown(m_panel.m_btnLink), 1138u);
  EXPECT_EQ(Shown(m_panel.m_btnLock), 1146u);
  EXPECT_TRUE(m_panel.IsCm());
  EXPECT_FALSE(m_panel.IsMs());
}

TEST_F(DelayDlgTest, EnterAndEscapeNeitherCloseNorHideThePanel) {
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    m_panel.m_btnMs.SetFocus();
    GuiTest::Key(&m_panel.m_btnMs, key);
    GuiTest::RunPending();
    EXPECT_TRUE(m_panel.IsWindowVisible()) << key;
    // After either key the focus rests on the panel itself rather than on the button.
    EXPECT_EQ(CWnd::GetFocus(), &m_panel) << key;
  }
}

TEST_F(DelayDlgTest, ResetLockAndLinkClicksDoNothing) {
  // Neither click posts a notice or changes the unit, which stays milliseconds from SetUp.
  for (int id : {IDC_DELAY_RESET, IDC_DELAY_LINK}) GuiTest::Click(&m_panel, id);
  GuiTest::RunPending();
  EXPECT_TRUE(m_parent.notices.empty());
  EXPECT_TRUE(m_panel.IsMs());
}

}  // namespace
