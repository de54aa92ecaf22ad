/*
 * Checks the routing strip's own painting and keys. Its background is the selected bitmap only
 * when g_nCurOutput equals the strip's m_nOutput. Ctrl+C and Ctrl+V post copy and paste to the
 * strip itself, while Enter, Escape and Tab neither move the focus nor hide it.
 */
#include "pages/RouteMixCom.h"
#include "res/ResourcePages.h"
#include "tests/pages/PageFixture.h"

#include "platform/gui/Resources.h"

namespace {

// The panel with the messages it posts to itself recorded.
class CRecordingPanel : public CRouteMixCom {
public:
  using CRouteMixCom::CRouteMixCom;
  std::vector<UINT> posted;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The two messages are recorded and still passed on, so the panel's own handling of them runs
    // too.
    if (message == WM_STRIP_COPY || message == WM_STRIP_PASTE) posted.push_back(message);
    return CRouteMixCom::WindowProc(message, wParam, lParam);
  }
};

class RouteMixComTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    ASSERT_TRUE(m_panel.Create(IDD_ROUTE_MIX, &m_parent));
    m_panel.m_nOutput = 2;
    m_panel.m_bmpNormal.LoadBitmap(IDB_DELAY_BACK_EN);
    m_panel.m_bmpSelected.LoadBitmap(IDB_CURVE_LINE_BACK);
    m_panel.ShowWindow(SW_SHOW);
  }

  CRecordingPanel m_panel;
};

TEST_F(RouteMixComTest, PaintsTheSelectedBackgroundOnlyForTheSelectedOutput) {
  for (int selected : {2, 5}) {
    g_nCurOutput = selected;
    m_panel.Invalidate();
    const QImage shown = GuiTest::Grab(&m_panel);
    // With m_nOutput at 2, selecting output 2 shows the selected bitmap and selecting output 5
    // shows the normal one.
    const UINT id = selected == 2 ? IDB_CURVE_LINE_BACK : IDB_DELAY_BACK_EN;
    const QImage expected = AfxLoadPicture(id, PictureType::Bitmap);
    EXPECT_EQ(shown.pixel(20, 30), expected.pixel(20, 30)) << selected;
  }
}

TEST_F(RouteMixComTest, ControlKeysPostCopyAndPasteAndEnterKeepsTheFocus) {
  m_panel.SetFocus();
  AfxRecordKeyState(VK_CONTROL, true);
  GuiTest::Key(&m_panel, 'C');
  GuiTest::Key(&m_panel, 'V');
  // Ctrl is released before the last C, which must post nothing, so only two messages are
  // expected.
  AfxRecordKeyState(VK_CONTROL, false);
  GuiTest::Key(&m_panel, 'C');
  GuiTest::RunPending();
  EXPECT_EQ(m_panel.posted, (std::vector<UINT>{WM_STRIP_COPY, WM_STRIP_PASTE}));
  for (UINT key : {VK_RETURN, VK_ESCAPE, VK_TAB}) {
    GuiTest::Key(&m_panel, key);
    EXPECT_EQ(CWnd::GetFocus(), &m_panel) << key;
    EXPECT_TRUE(m_panel.IsWindowVisible());
  }
}

}  // namespace
