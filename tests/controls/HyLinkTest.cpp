/*
 * Tests a hyperlink static that takes over, by subclassing, a plain notify-style static whose text
 * is the address. A shell-open hook records each opened text instead of opening it, and TearDown
 * removes the hook and releases any capture, so no test leaves the mouse held. Synthetic mouse
 * moves drive the hover: entering sets hover and captures the mouse so the control sees the
 * pointer leave, and leaving or ResetHover releases it again.
 */
#include "StaticsFixture.h"

#include "controls/ControlNotify.h"
#include "controls/HyLink.h"
#include "platform/gui/Shell.h"

namespace {

constexpr int kLinkId = 1895;
const CRect kRect(20, 20, 220, 40);
constexpr const char* kAddress = "http://www.example.com";

class HyLinkTest : public StaticsTest {
protected:
  void SetUp() override {
    StaticsTest::SetUp();
    CStatic templateStatic;
    ASSERT_TRUE(templateStatic.Create(kAddress, WS_CHILD | WS_VISIBLE | SS_NOTIFY, kRect, &m_page, kLinkId));
    ASSERT_TRUE(m_link.SubclassWindow(templateStatic.m_hWnd));
    // The hook returns true, which reports the open as done.
    AfxSetShellOpenHook([this](const CString& file) {
      m_opened.push_back(file.str());
      return true;
    });
  }
  void TearDown() override {
    AfxSetShellOpenHook({});
    ReleaseCapture();
    StaticsTest::TearDown();
  }
  CRect TextIn(COLORREF colour) { return FindNear(GrabControl(m_link), colour, 120); }

  CHyLink m_link;
  std::vector<std::string> m_opened;
};

TEST_F(HyLinkTest, ThePointerOverTheLinkTurnsItRedAndHoldsTheMouseUntilItLeaves) {
  EXPECT_EQ(GrabControl(m_link).pixel(kRect.Width() - 2, kRect.Height() - 2), Rgb(RGB(229, 229, 229)));
  EXPECT_FALSE(TextIn(RGB(0, 0, 0)).IsRectEmpty());
  EXPECT_TRUE(TextIn(RGB(255, 0, 0)).IsRectEmpty());

  GuiTest::Mouse(&m_link, WM_MOUSEMOVE, CPoint(5, 5));
  EXPECT_TRUE(m_link.IsHover());
  EXPECT_EQ(CWnd::GetCapture(), &m_link);
  EXPECT_FALSE(TextIn(RGB(255, 0, 0)).IsRectEmpty());

  // Inside the 200-pixel width the link keeps its capture. At x 250 hover ends, capture is
  // released and the text turns black again.
  GuiTest::Mouse(&m_link, WM_MOUSEMOVE, CPoint(50, 10));
  EXPECT_TRUE(m_link.IsHover());
  EXPECT_EQ(CWnd::GetCapture(), &m_link);

  GuiTest::Mouse(&m_link, WM_MOUSEMOVE, CPoint(250, 10));
  EXPECT_FALSE(m_link.IsHover());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_TRUE(TextIn(RGB(255, 0, 0)).IsRectEmpty());
  EXPECT_FALSE(TextIn(RGB(0, 0, 0)).IsRectEmpty());
}

TEST_F(HyLinkTest, AClickOpensTheTextAndLetsTheMouseGo) {
  // A click sent through the page opens the window text exactly once and leaves no capture behind.
  GuiTest::Click(&m_page, kLinkId);
  EXPECT_EQ(m_opened, std::vector<std::string>{kAddress});
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(HyLinkTest, ThePointerIsTheHand) {
  // The hit code 1 with a mouse move is answered with the hand cursor.
  m_link.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_link.m_hWnd), MAKELONG(1, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadHandCursor());
}

TEST_F(HyLinkTest, ResetHoverRestoresTheNormalLook) {
  GuiTest::Mouse(&m_link, WM_MOUSEMOVE, CPoint(5, 5));
  // ResetHover returns 0 and undoes everything the hover set up.
  EXPECT_EQ(m_link.ResetHover(), 0);
  EXPECT_FALSE(m_link.IsHover());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_TRUE(TextIn(RGB(255, 0, 0)).IsRectEmpty());
}

}  // namespace
