/*
 * Tests how a CDropPopup drop list opened under a button holds and gives up the pointer. While
 * open, the list is the PopupGrab grabber and has the focus. Escape, a press outside it or the
 * program losing activation closes it without a pick. A press and release on a row sends
 * WM_COMBO_SELECT with the row index to the button that owns the list. The fixture opens the list
 * with four rows, and ScreenPointOfRow turns a row's centre into the screen point that the
 * MouseAtScreen calls need.
 */
#include "controls/DropList.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/PopupGrab.h"
#include "tests/gui/PopupInput.h"

#include <QApplication>
#include <QEvent>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The button that opens the drop list: it records each row the list picks for it and each press it gets.
class COwnerButton : public CWnd {
public:
  std::vector<WPARAM> picked;
  int presses = 0;

protected:
  // The row index arrives in WPARAM; each pick is kept, so a test can tell no pick apart from
  // several.
  LRESULT OnComboSelect(WPARAM row, LPARAM) {
    picked.push_back(row);
    return 0;
  }
  void OnLButtonDown(UINT, CPoint) { ++presses; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerButton, CWnd)
  ON_MESSAGE(WM_COMBO_SELECT, &COwnerButton::OnComboSelect)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// A page with the button, and the button's drop list opened under it with four rows.
class OpenDropListTest : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    ASSERT_TRUE(m_page.Create("Page", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(m_button.Create("Owner", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 130, 30), &m_page, 77));
    // The button is the list's owner and the window that receives its WM_COMBO_SELECT.
    ASSERT_TRUE(m_popup.Create(&m_button, 0));
    for (const char* row : {"Ms", "Cm", "Inch", "Feet"}) m_popup.GetList()->AddString(row);
    CRect face;
    m_button.GetClientRect(&face);
    m_popup.ShowUnder(face, 120, 200, FALSE);
    GuiTest::RunPending();
    ASSERT_TRUE(m_popup.IsWindowVisible());
    ASSERT_EQ(CWnd::GetFocus(), m_popup.GetList());
  }
  CPoint ScreenPointOfRow(int row) {
    CRect rc;
    m_popup.GetList()->GetItemRect(row, &rc);
    CPoint p = rc.CenterPoint();
    m_popup.GetList()->ClientToScreen(&p);
    return p;
  }

  CWnd m_page;
  COwnerButton m_button;
  CDropPopup m_popup;
};

TEST_F(OpenDropListTest, TheOpenListHoldsThePointerAndLetsItGoWhenItCloses) {
  EXPECT_EQ(PopupGrab::Grabber(), m_popup.GetWidget());
  // The Escape key both hides the list and releases the grab.
  GuiTest::Key(nullptr, VK_ESCAPE);
  EXPECT_FALSE(m_popup.IsWindowVisible());
  EXPECT_EQ(PopupGrab::Grabber(), nullptr);
}

// However the list is left, it closes without picking a row and gives the pointer back.
TEST_F(OpenDropListTest, APressOutsideItOrTheProgramLosingActivationClosesItWithoutAPick) {
  // pressesOnButton is the number of presses the button should see; only a press on the button
  // itself passes through to it.
  struct Case {
    const char* what;
    std::function<void()> leave;
    int pressesOnButton;
  };
  const Case cases[] = {
      {"a press outside every window of the program",
       [] { GuiTest::MouseAtScreen(WM_LBUTTONDOWN, CPoint(780, 580), MK_LBUTTON); }, 0},
      {"the program losing activation",
       [] { PopupInput::Deactivate(); },
       0},
      {"a press on another of the program's windows, which gets the press",
       [this] {
         CPoint onButton(20, 5);
         m_button.ClientToScreen(&onButton);
         GuiTest::MouseAtScreen(WM_LBUTTONDOWN, onButton, MK_LBUTTON);
       },
       1},
  };
  // Each case reopens the list, which the case before it closed, and resets the press count.
  for (const Case& c : cases) {
    m_button.presses = 0;
    CRect face;
    m_button.GetClientRect(&face);
    m_popup.ShowUnder(face, 120, 200, FALSE);
    GuiTest::RunPending();
    // Hovering over row 2 first shows that a highlighted row is still not picked when the list is
    // left.
    GuiTest::MouseAtScreen(WM_MOUSEMOVE, ScreenPointOfRow(2));
    c.leave();
    EXPECT_FALSE(m_popup.IsWindowVisible()) << c.what;
    EXPECT_TRUE(m_button.picked.empty()) << c.what;
    EXPECT_EQ(m_button.presses, c.pressesOnButton) << c.what;
    EXPECT_EQ(PopupGrab::Grabber(), nullptr) << c.what;
    // Closing the list also moves the focus off it.
    EXPECT_NE(CWnd::GetFocus(), m_popup.GetList()) << c.what << ": the focus has left the list";
  }
}

TEST_F(OpenDropListTest, APressOnARowWhileTheListHoldsThePointerPicksIt) {
  const CPoint row = ScreenPointOfRow(1);
  // The move, press and release all happen on row 1, so the pick reports 1 and the list closes.
  GuiTest::MouseAtScreen(WM_MOUSEMOVE, row);
  GuiTest::MouseAtScreen(WM_LBUTTONDOWN, row, MK_LBUTTON);
  GuiTest::MouseAtScreen(WM_LBUTTONUP, row);
  EXPECT_EQ(m_button.picked, std::vector<WPARAM>{1});
  EXPECT_FALSE(m_popup.IsWindowVisible());
}

}  // namespace
