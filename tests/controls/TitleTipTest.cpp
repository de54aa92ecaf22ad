/*
 * Tests the title tip, a window shown over a cell whose text does not fit. A recorder parent at
 * screen (100, 100) plays the grid, and a child at parent (0, 100) plays a window below it; both
 * record the input the tip hands on. The tests check when Show displays the tip and takes capture
 * and where it lands. They also check how clicks, moves and keys reach the window under the
 * pointer once the tip hides.
 */
#include "controls/TitleTip.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/NcHitTest.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Received {
  UINT message;
  WPARAM wParam;
  CPoint point;
};

// A window that records the input the tip hands on; a band on its right answers the hit test as a
// vertical scroll bar.
class CRecorder : public CWnd {
public:
  std::vector<Received> got;
  // Starts far to the right so no point counts as scroll bar until a test lowers it.
  int scrollBarLeft = 100000;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_NCHITTEST: {
        // The hit-test point arrives in screen coordinates and is made client-relative before it
        // is compared with the band.
        CPoint p(lParam);
        ScreenToClient(&p);
        if (p.x >= scrollBarLeft) return HTVSCROLL;
        break;
      }
      case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MOUSEMOVE: case WM_KEYDOWN:
      case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMOUSEMOVE:
        // Recorded input returns 0 without default handling.
        got.push_back({message, wParam, CPoint(lParam)});
        return 0;
      default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A grid-like parent at (100, 100) with a child window in its lower part; a cell is (10, 10)-(60, 30).
class TitleTipTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Create("TipParent", "", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0));
    ASSERT_TRUE(child.Create("TipChild", "", WS_CHILD | WS_VISIBLE, CRect(0, 100, 300, 200), &parent, 7));
    ASSERT_TRUE(tip.Create(&parent));
    parent.SetFocus();
    GuiTest::RunPending();
  }
  void TearDown() override {
    tip.DestroyWindow();
    parent.DestroyWindow();
  }
  void ShowLong() { tip.Show(kCell, "a text much longer than its cell"); }
  // Runs pending messages first so anything queued for the recorder arrives before its list is
  // swapped out and emptied.
  std::vector<Received> Take(CRecorder& wnd) {
    GuiTest::RunPending();
    std::vector<Received> out;
    out.swap(wnd.got);
    return out;
  }

  const CRect kCell{10, 10, 60, 30};
  CRecorder parent, child;
  CTitleTip tip;
};

}  // namespace

TEST_F(TitleTipTest, TextThatFitsShowsNothingACutTextCoversTheCellAndCaptures) {
  // Text that fits the 50 x 20 cell shows no tip and takes no capture.
  tip.Show(kCell, "ab");
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);

  ShowLong();
  ASSERT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(CWnd::GetCapture(), &tip);
  CRect shown;
  tip.GetWindowRect(&shown);
  // The cell's corner (10, 10) plus the parent's origin (100, 100) puts the tip at screen (110,
  // 110); it keeps the cell's height, widens to its text and shows that text with a space at each
  // end.
  EXPECT_EQ(shown.TopLeft(), CPoint(110, 110));
  EXPECT_EQ(shown.Height(), kCell.Height());
  EXPECT_GT(shown.Width(), kCell.Width());
  EXPECT_EQ(tip.GetShownText(), " a text much longer than its cell ");
  // The hover rectangle is the cell, in the tip's coordinates at its new place.
  EXPECT_EQ(tip.GetHoverRect(), CRect(0, 0, kCell.Width(), kCell.Height()));
}

TEST_F(TitleTipTest, NoFocusOrAnEmptyCellShowsNothingAndASecondShowChangesNothing) {
  // A zero-width cell shows nothing.
  tip.Show(CRect(10, 10, 10, 30), "a text much longer than its cell");
  EXPECT_FALSE(tip.IsWindowVisible());
  // Destroying the focus window leaves no window with the focus.
  child.SetFocus();
  child.DestroyWindow();
  ASSERT_EQ(CWnd::GetFocus(), nullptr);
  ShowLong();
  EXPECT_FALSE(tip.IsWindowVisible());

  parent.SetFocus();
  ShowLong();
  CRect first;
  tip.GetWindowRect(&first);
  // A second Show while the tip is up keeps the first rectangle and text.
  tip.Show(CRect(10, 50, 40, 70), "another text much longer than its cell");
  CRect second;
  tip.GetWindowRect(&second);
  EXPECT_EQ(second, first);
  EXPECT_EQ(tip.GetShownText(), " a text much longer than its cell ");
}

TEST_F(TitleTipTest, ClicksLandOnTheWindowBeneathAsClientOrNonClientClicks) {
  ShowLong();
  // Tip point (5, 5) is screen (115, 115), parent client (15, 15); the tip hides, drops capture
  // and hands on the press with its key state.
  GuiTest::Mouse(&tip, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  auto got = Take(parent);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(got[0].point, CPoint(15, 15));

  // Captured, a press outside the tip reaches the child window under the pointer.
  ShowLong();
  // Tip point (20, 110) is screen (130, 220), parent client (30, 120), and child client (30, 20)
  // since the child sits at parent (0, 100).
  GuiTest::Mouse(&tip, WM_RBUTTONDOWN, CPoint(20, 110));
  got = Take(child);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_RBUTTONDOWN));
  EXPECT_EQ(got[0].point, CPoint(30, 20));

  // Over the parent's scroll-bar band the press arrives as a non-client press with the screen point.
  parent.scrollBarLeft = 40;
  ShowLong();
  // Tip point (35, 5) is parent client x 45, past the band start of 40, so the parent gets
  // WM_NCLBUTTONDOWN with HTVSCROLL and the screen point (145, 115).
  GuiTest::Mouse(&tip, WM_LBUTTONDOWN, CPoint(35, 5), MK_LBUTTON);
  got = Take(parent);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_NCLBUTTONDOWN));
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(HTVSCROLL));
  EXPECT_EQ(got[0].point, CPoint(145, 115));
}

TEST_F(TitleTipTest, MovesInsideTheCellKeepTheTipMovesOutsideHideItAndPassOn) {
  ShowLong();
  // (30, 10) lies inside the hover rect (0, 0, 50, 20), so the tip stays and nothing is passed on.
  GuiTest::Mouse(&tip, WM_MOUSEMOVE, CPoint(30, 10));
  EXPECT_TRUE(tip.IsWindowVisible());
  EXPECT_TRUE(Take(parent).empty());

  // x 60 is past the hover rect's right edge at 50, so the tip hides and the parent gets the move
  // at (70, 20) with MK_SHIFT kept.
  GuiTest::Mouse(&tip, WM_MOUSEMOVE, CPoint(60, 10), MK_SHIFT);
  EXPECT_FALSE(tip.IsWindowVisible());
  const auto got = Take(parent);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(MK_SHIFT));
  EXPECT_EQ(got[0].point, CPoint(70, 20));
}

TEST_F(TitleTipTest, AKeyHidesTheTipAndGoesToTheParent) {
  ShowLong();
  MSG key{tip.m_hWnd, WM_KEYDOWN, VK_DOWN, 1};
  // PreTranslateMessage reports the key as handled, hides the tip and hands the key to the parent.
  EXPECT_TRUE(tip.PreTranslateMessage(&key));
  EXPECT_FALSE(tip.IsWindowVisible());
  const auto got = Take(parent);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(VK_DOWN));
}

TEST_F(TitleTipTest, HideReleasesOnlyItsOwnCapture) {
  ShowLong();
  tip.Hide();
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // When another window holds the capture, Hide leaves it there; a tip that was never created can
  // be hidden, and it still has no window.
  parent.SetCapture();
  tip.Hide();
  EXPECT_EQ(CWnd::GetCapture(), &parent);
  ReleaseCapture();
  CTitleTip never;
  never.Hide();
  EXPECT_FALSE(never.m_hWnd);
}
