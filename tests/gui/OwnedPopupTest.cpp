/*
 * Tests focus, ownership and pointer rules between windows, plus two CListBox behaviours. The
 * fixture builds a visible main window, a child inside it, a hidden popup created with that child
 * as parent, and a child inside the popup. Each is a CFocusHost that counts focus losses, records
 * WM_COMMAND notices as (control id, notification code) pairs and can hand its lists a background
 * brush. TearDown moves the test pointer away before destroying the main window.
 */
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/ListBox.h"

#include <gtest/gtest.h>

namespace {

// Records focus changes and list notices; can give its lists a background brush.
class CFocusHost : public CWnd {
public:
  std::vector<std::pair<UINT, UINT>> commands;
  int focusLost = 0;
  CBrush* listBrush = nullptr;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KILLFOCUS) ++focusLost;
    if (message == WM_COMMAND) commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    // The brush is returned only when one was set; otherwise the message goes on to the default
    // handling.
    if (message == WM_CTLCOLORLISTBOX && listBrush) return reinterpret_cast<LRESULT>(listBrush);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class WindowActivation : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_main.Create("Main", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(m_child.Create("Child", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &m_main, 5));
    // WS_POPUP with m_child as parent makes a top-level window owned by the child; it starts
    // hidden and sits outside the main window's rectangle.
    ASSERT_TRUE(m_popup.Create("Popup", "", WS_POPUP, CRect(100, 250, 200, 300), &m_child, 0));
    ASSERT_TRUE(m_inPopup.Create("InPopup", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &m_popup, 6));
  }
  void TearDown() override {
    GuiTest::PointerAway(&m_main);
    m_main.DestroyWindow();
    GuiTest::RunPending();
  }

  CFocusHost m_main;
  CFocusHost m_child;
  CFocusHost m_popup;
  CFocusHost m_inPopup;
};

TEST_F(WindowActivation, APressInAnotherTopLevelWindowTakesTheFocusThere) {
  m_popup.ShowWindow(SW_SHOW);
  m_inPopup.SetFocus();
  // A press in the main window, a different top-level window, takes the focus from the popup's
  // child and gives it to m_main itself, not to the pressed child.
  GuiTest::Mouse(&m_child, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
  EXPECT_EQ(m_inPopup.focusLost, 1);
  EXPECT_EQ(CWnd::GetFocus(), &m_main);
  GuiTest::Mouse(&m_child, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
  EXPECT_EQ(m_main.focusLost, 0) << "a press in the active window moves nothing";
}

TEST_F(WindowActivation, HidingAnOwnedWindowThatHoldsTheFocusGivesItToTheOwner) {
  m_popup.ShowWindow(SW_SHOW);
  m_inPopup.SetFocus();
  // Hiding an owned window that holds the focus moves the focus to the owner, m_child; when the
  // focus is already in another window, hiding the popup leaves it there.
  m_popup.ShowWindow(SW_HIDE);
  EXPECT_EQ(CWnd::GetFocus(), &m_child);
  EXPECT_EQ(m_inPopup.focusLost, 1);
  m_popup.ShowWindow(SW_SHOW);
  m_main.SetFocus();
  m_popup.ShowWindow(SW_HIDE);
  EXPECT_EQ(CWnd::GetFocus(), &m_main) << "a focus elsewhere stays where it is";
}

TEST_F(WindowActivation, DestroyingAWindowDestroysTheTopLevelWindowsItOwns) {
  // m_child owns the popup, so destroying it also destroys the popup and the popup's child;
  // m_main, the child's parent, stays.
  m_child.DestroyWindow();
  EXPECT_EQ(m_popup.m_hWnd, nullptr);
  EXPECT_EQ(m_inPopup.m_hWnd, nullptr);
  EXPECT_NE(m_main.m_hWnd, nullptr);
}

TEST_F(WindowActivation, GetCursorPosFollowsTheTestPointer) {
  GuiTest::Mouse(&m_child, WM_MOUSEMOVE, CPoint(3, 4));
  CPoint p;
  ASSERT_TRUE(GetCursorPos(&p));
  CPoint expected(3, 4);
  // The pointer was moved in m_child's client coordinates, so the expected screen point is
  // converted the same way.
  m_child.ClientToScreen(&expected);
  EXPECT_EQ(p, expected);
  GuiTest::PointerAway(&m_main);
  GetCursorPos(&p);
  CRect main;
  m_main.GetWindowRect(&main);
  EXPECT_FALSE(main.PtInRect(p));
}

TEST_F(WindowActivation, AListReportsEveryClickOnARowAndTakesItsBackgroundFromItsParent) {
  CBrush dark;
  dark.CreateSolidBrush(RGB(27, 34, 50));
  m_main.listBrush = &dark;
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 40, 100, 120), &m_main, 900));
  list.AddString("a");
  list.AddString("b");
  // With LBS_NOTIFY set, each of the two presses on the same row sends LBN_SELCHANGE with the
  // list's id 900, even though the row is already selected the second time.
  GuiTest::Mouse(&list, WM_LBUTTONDOWN, CPoint(10, 20), MK_LBUTTON);
  GuiTest::Mouse(&list, WM_LBUTTONDOWN, CPoint(10, 20), MK_LBUTTON);
  EXPECT_EQ(m_main.commands, (std::vector<std::pair<UINT, UINT>>{{900, LBN_SELCHANGE}, {900, LBN_SELCHANGE}}));
  GuiTest::Key(&list, VK_DOWN);
  EXPECT_EQ(m_main.commands.size(), 2u) << "a key that moves nothing reports nothing";
  list.UpdateWindow();
  // The parent's brush colour, RGB(27, 34, 50), shows in the empty space below the two rows.
  EXPECT_EQ(list.Surface().pixel(50, 70), qRgb(27, 34, 50)) << "below the rows";
}

TEST_F(WindowActivation, AListMadeTallerShowsRowsAboveInsteadOfSpaceBelow) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 0), &m_main, 901));
  for (const char* s : {"a", "b", "c", "d"}) list.AddString(s);
  list.SetCurSel(3);
  // At zero height the top index follows the selection to row 3. A height of 48 brings the top
  // back to row 1 so the rows fill down to the last one, and a height of 160 fits all four rows
  // from row 0.
  EXPECT_EQ(list.GetTopIndex(), 3) << "a list without height scrolls the selection to its top";
  list.MoveWindow(0, 0, 100, 48);
  EXPECT_EQ(list.GetTopIndex(), 1);
  list.MoveWindow(0, 0, 100, 160);
  EXPECT_EQ(list.GetTopIndex(), 0);
}

}  // namespace
