/*
 * Opens the phase panel from an output strip through a modal hook and reads it while it is up. The
 * caption follows g_nLanguage, the polarity button's face follows the output's polarity, and the
 * panel carries the strip's speaker-type text and output index. A second test shows that changing
 * the output's data while the panel is open moves nothing on screen until Refresh is called.
 */
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/PhaseSettingDlg.h"
#include "res/ResourceStrips.h"
#include "tests/pages/PageFixture.h"

namespace {

class PhaseSettingDlgTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    // The strip is bound to output 0 of m_data, so the panel it opens reads that output.
    ASSERT_TRUE(m_strip.Create(IDD_OUT_STRIP, &m_parent));
    m_strip.m_pOutData = m_data.GetOutput(0);
    m_strip.m_btnSpeakerType.SetWindowText("FL-Tweeter");
  }
  void TearDown() override {
    // The hook lambdas capture the test's locals by reference; clearing the hook keeps a later
    // dialog from running one after those locals are gone.
    AfxSetModalHook(nullptr);
    PageTest::TearDown();
  }

  CKTV_Data m_data;
  COutRoute_Dlg m_strip;
};

TEST_F(PhaseSettingDlgTest, OpenedFromTheStripItShowsTheOutputAndItsPolarity) {
  struct Case {
    int language, polarity;
    const char* title;
    UINT face;
  };
  for (const Case& c : {Case{0, 0, "Sets of Phase", 4370}, Case{0, 1, "Sets of Phase", 4373},
                        Case{1, 0, "相位设置", 4380}, Case{1, 1, "相位设置", 4383}}) {
    g_nLanguage = c.language;
    m_data.GetOutput(0)->SetPolarity(c.polarity);
    CString title, name;
    UINT face = 0;
    int index = -1;
    AfxSetModalHook([&](CDialog& d) {
      auto& panel = static_cast<CPhaseSettingDlg&>(d);
      GuiTest::RunPending();
      d.GetWindowText(title);
      GuiTest::PointerAway(&d);
      face = panel.m_btnPolarity.ChooseBitmap(FALSE);
      name = panel.m_strName;
      index = panel.m_nIndex;
      GuiTest::Key(&d, VK_RETURN);  // Enter does not close the panel
      GuiTest::Key(&d, VK_ESCAPE);
      GuiTest::RunPending();
      // Neither key closed the panel, so the EndDialog below is what lets OpenPhasePanel return.
      EXPECT_TRUE(d.IsWindowVisible());
      d.EndDialog(IDCANCEL);
    });
    m_strip.OpenPhasePanel();
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(face, c.face);
    EXPECT_EQ(name, "FL-Tweeter");
    EXPECT_EQ(index, 0);
  }
}

TEST_F(PhaseSettingDlgTest, OnlyRefreshMovesTheSlidersAndThePolarityLook) {
  CKTV_OutData* out = m_data.GetOutput(0);
  out->SetPolarity(0);
  out->SetLimiterAttack(50);
  out->SetLimiterRelease(3);
  AfxSetModalHook([&](CDialog& d) {
    auto& panel = static_cast<CPhaseSettingDlg&>(d);
    GuiTest::PointerAway(&d);
    const int attackPos = panel.m_sliderAttack.GetPos();
    out->SetPolarity(1);
    // The polarity was changed to 1 after the panel opened, yet the face stays the one for 0 until
    // Refresh.
    EXPECT_EQ(panel.m_btnPolarity.ChooseBitmap(FALSE), 4370u);
    EXPECT_EQ(panel.m_sliderAttack.GetPos(), attackPos);
    panel.Refresh();
    EXPECT_EQ(panel.m_btnPolarity.ChooseBitmap(FALSE), 4373u);
    EXPECT_EQ(panel.m_sliderAttack.GetValue(), 50);
    // After Refresh the slider holds the attack value 50 at position 30.
    EXPECT_EQ(panel.m_sliderAttack.GetPos(), 30);
    d.EndDialog(IDOK);
  });
  m_strip.OpenPhasePanel();
  // Closing with IDOK leaves the attack as it was set before the panel opened.
  EXPECT_EQ(out->GetLimiterAttack(), 50);
}

}  // namespace
