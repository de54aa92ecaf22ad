// The input page and the level and delay page as source peers: each tells the other of a source
// change while it exists, and neither names a page that is gone.
#include "dialogs/Level_Delay_Dlg.h"
#include "tests/pages/InputPageFixture.h"

#include <memory>

namespace {

// The level and delay page counting the source notices it receives.
class CCountingLevelDelayDlg : public CLevel_Delay_Dlg {
public:
  using CLevel_Delay_Dlg::CLevel_Delay_Dlg;
  int refreshes = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_INPUT_SOURCE_REFRESH) ++refreshes;
    return CLevel_Delay_Dlg::WindowProc(message, wParam, lParam);
  }
};

class LevelDelayPeerTest : public InputPageFixture {
protected:
  void SetUp() override {
    InputPageFixture::SetUp();
    m_levelDelay.m_pView = &m_view;
    m_levelDelay.m_pData = m_data.get();
    ASSERT_TRUE(m_levelDelay.Create(IDD_LEVEL_DELAY, &m_parent));
    m_levelDelay.LoadPage();
    m_levelDelay.ApplyLanguage();
    m_levelDelay.RefreshSources();
  }
  void TearDown() override {
    if (m_levelDelay.m_hWnd) m_levelDelay.DestroyWindow();
    InputPageFixture::TearDown();
  }

  CCountingLevelDelayDlg m_levelDelay;
};

TEST_F(LevelDelayPeerTest, TheInputPageTellsOnlyALiveLevelDelayPage) {
  EXPECT_EQ(g_pLevelDelayDlg, &m_levelDelay);
  m_page.ClearSourceLock();
  GuiTest::RunPending();
  EXPECT_EQ(m_levelDelay.refreshes, 1);

  m_levelDelay.DestroyWindow();
  EXPECT_EQ(g_pLevelDelayDlg, nullptr);
  m_page.ClearSourceLock();
  GuiTest::RunPending();
  EXPECT_EQ(m_levelDelay.refreshes, 1);
}

TEST_F(LevelDelayPeerTest, TheLevelDelayPageReachesTheInputPageWhileItExists) {
  EXPECT_EQ(g_pInputSourcePage, static_cast<IInputSourcePage*>(&m_page));
  auto second = std::make_unique<CInPutDlg>();
  second->m_pView = &m_view;
  ASSERT_TRUE(second->Create(IDD_INPUT_PAGE, &m_parent));
  second->AttachData(m_data.get());
  EXPECT_EQ(g_pInputSourcePage->GetSourcePageWnd(), second.get());
  m_levelDelay.SelectSource(2);
  EXPECT_EQ(InputSource(), 2);
  EXPECT_EQ(m_view.Count("SendCmd 2 0"), 1);
  second.reset();
  EXPECT_EQ(g_pInputSourcePage, nullptr);
  m_levelDelay.SelectSource(3);
  EXPECT_EQ(InputSource(), 3);
  EXPECT_EQ(m_view.Count("SendCmd 2 0"), 2);
}

}  // namespace
