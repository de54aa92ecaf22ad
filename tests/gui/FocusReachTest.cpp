// The focus, keys and wheel turns reach only a window the user can reach: shown (with every window
// above it) and enabled. A window that stops being reachable while it holds the focus gives it up, and
// a disabled window takes the window manager's close only once it is enabled again.
#include "platform/gui/GuiTestHarness.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include <string>
#include <vector>

namespace {

// Records the keys, characters, wheel turns and clicks that reach it, its focus changes and the closes
// it takes (and keeps itself open).
class CReachProbe : public CWnd {
public:
  std::vector<UINT> heard;
  int focusGained = 0;
  int focusLost = 0;
  int closes = 0;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      ++closes;
      return 0;
    }
    if (message == WM_KEYDOWN || message == WM_CHAR || message == WM_MOUSEWHEEL || message == WM_LBUTTONDOWN)
      heard.push_back(message);
    if (message == WM_SETFOCUS) ++focusGained;
    if (message == WM_KILLFOCUS) ++focusLost;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A shown top-level window holding a page with a field, and a second field beside the page.
class FocusReach : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    GuiTest::ForgetInput();
    ASSERT_TRUE(m_top.Create("Top", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(m_page.Create("Page", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 150), &m_top, 1));
    ASSERT_TRUE(m_field.Create("Field", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &m_page, 2));
    ASSERT_TRUE(m_other.Create("Other", "", WS_CHILD | WS_VISIBLE, CRect(200, 10, 250, 30), &m_top, 3));
  }
  void TearDown() override {
    GuiTest::PointerAway(&m_top);
    m_top.DestroyWindow();
    GuiTest::RunPending();
  }
  // A key pressed with its character, as the keyboard gives it to the focus window.
  void TypeA() { GuiTest::Key(nullptr, 'A', 'a'); }

  CReachProbe m_top;
  CReachProbe m_page;
  CReachProbe m_field;
  CReachProbe m_other;
};

struct Unreachable {
  const char* name;
  void (*make)(CReachProbe& page, CReachProbe& field);
};

const Unreachable kUnreachable[] = {
    {"the field hidden", [](CReachProbe&, CReachProbe& field) { field.ShowWindow(SW_HIDE); }},
    {"its page hidden", [](CReachProbe& page, CReachProbe&) { page.ShowWindow(SW_HIDE); }},
    {"the field disabled", [](CReachProbe&, CReachProbe& field) { field.EnableWindow(FALSE); }},
    {"its page disabled", [](CReachProbe& page, CReachProbe&) { page.EnableWindow(FALSE); }},
};

// SetFocus on a window the user cannot reach fails as the platform's does: null, and the focus stays.
TEST_F(FocusReach, AWindowTheUserCannotReachDoesNotTakeTheFocus) {
  for (const Unreachable& c : kUnreachable) {
    SCOPED_TRACE(c.name);
    m_other.SetFocus();
    c.make(m_page, m_field);
    EXPECT_EQ(m_field.SetFocus(), nullptr);
    EXPECT_EQ(CWnd::GetFocus(), &m_other);
    EXPECT_EQ(m_field.focusGained, 0);
    TypeA();
    EXPECT_TRUE(m_field.heard.empty());
    EXPECT_EQ(m_other.heard, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR}));
    m_other.heard.clear();
    m_page.ShowWindow(SW_SHOW);
    m_page.EnableWindow(TRUE);
    m_field.ShowWindow(SW_SHOW);
    m_field.EnableWindow(TRUE);
  }
  m_other.SetFocus();
  EXPECT_EQ(m_field.SetFocus(), &m_other) << "a reachable window takes it and names the one that had it";
  EXPECT_EQ(CWnd::GetFocus(), &m_field);
}

// The focused field becomes unreachable: the focus goes up to the nearest window that is still
// reachable, and no key reaches the field any more.
TEST_F(FocusReach, TheFocusLeavesAWindowThatBecomesUnreachable) {
  struct Heir {
    const char* name;
    CReachProbe* heir;
  };
  const Heir heirs[] = {{"the field hidden", &m_page}, {"its page hidden", &m_top},
                        {"the field disabled", &m_page}, {"its page disabled", &m_top}};
  for (size_t i = 0; i < std::size(kUnreachable); ++i) {
    SCOPED_TRACE(kUnreachable[i].name);
    ASSERT_EQ(std::string(heirs[i].name), kUnreachable[i].name);
    m_field.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &m_field);
    const int lost = m_field.focusLost;
    kUnreachable[i].make(m_page, m_field);
    EXPECT_EQ(CWnd::GetFocus(), heirs[i].heir);
    EXPECT_EQ(m_field.focusLost, lost + 1);
    TypeA();
    EXPECT_TRUE(m_field.heard.empty());
    EXPECT_EQ(heirs[i].heir->heard, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR}));
    heirs[i].heir->heard.clear();
    m_page.ShowWindow(SW_SHOW);
    m_page.EnableWindow(TRUE);
    m_field.ShowWindow(SW_SHOW);
    m_field.EnableWindow(TRUE);
  }
}

// Input that names a window (a wheel turn or a click over it, a key for it while nothing has the
// focus) is dropped while the window is not reachable.
TEST_F(FocusReach, NoWheelTurnClickOrKeyReachesAWindowTheUserCannotReach) {
  for (const Unreachable& c : kUnreachable) {
    SCOPED_TRACE(c.name);
    c.make(m_page, m_field);
    GuiTest::Wheel(&m_field, -WHEEL_DELTA);
    GuiTest::Mouse(&m_field, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
    GuiTest::Mouse(&m_field, WM_LBUTTONUP, CPoint(5, 5));
    GuiTest::Key(&m_field, 'A', 'a');
    EXPECT_TRUE(m_field.heard.empty());
    m_page.ShowWindow(SW_SHOW);
    m_page.EnableWindow(TRUE);
    m_field.ShowWindow(SW_SHOW);
    m_field.EnableWindow(TRUE);
  }
  GuiTest::Wheel(&m_field, -WHEEL_DELTA);
  GuiTest::Mouse(&m_field, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
  GuiTest::Mouse(&m_field, WM_LBUTTONUP, CPoint(5, 5));
  EXPECT_EQ(m_field.heard, (std::vector<UINT>{WM_MOUSEWHEEL, WM_LBUTTONDOWN})) << "once reachable again";
}

// A window inside a top-level window never shown yet (a dialog while it starts) gets the focus it
// asked for once that window is shown, not before, and only while no other window took it since. A
// window shown before and hidden again takes no focus asked for while it was hidden.
TEST_F(FocusReach, AFocusAskedForInAWindowNotShownYetArrivesWhenItIsShown) {
  CReachProbe dialog, first, later, inLater;
  ASSERT_TRUE(dialog.Create("Dialog", "", WS_POPUP, CRect(0, 0, 100, 80), &m_top, 0));
  ASSERT_TRUE(first.Create("First", "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 25), &dialog, 4));
  ASSERT_TRUE(later.Create("Later", "", WS_POPUP, CRect(0, 100, 100, 180), &m_top, 0));
  ASSERT_TRUE(inLater.Create("InLater", "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 25), &later, 5));
  m_other.SetFocus();
  EXPECT_EQ(first.SetFocus(), nullptr);
  EXPECT_EQ(CWnd::GetFocus(), &m_other);
  TypeA();
  EXPECT_TRUE(first.heard.empty());
  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(CWnd::GetFocus(), &first);

  dialog.ShowWindow(SW_HIDE);
  EXPECT_EQ(CWnd::GetFocus(), &m_top) << "a hidden top-level window gives the focus to its owner";
  EXPECT_EQ(first.SetFocus(), nullptr);
  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(CWnd::GetFocus(), &m_top) << "shown before: the focus asked for while hidden is not kept";

  EXPECT_EQ(inLater.SetFocus(), nullptr);
  m_other.SetFocus();
  later.ShowWindow(SW_SHOW);
  EXPECT_EQ(CWnd::GetFocus(), &m_other) << "the focus taken elsewhere since stays there";
  later.DestroyWindow();
  dialog.DestroyWindow();
}

// The window manager's close (its close button, Alt+F4) reaches a window the user can reach at once.
// A disabled window holds it, however often it comes, and takes it once when it is enabled again; one
// destroyed meanwhile never does, nor does a window made again by the same object.
TEST_F(FocusReach, AWindowManagersCloseOfADisabledWindowWaitsUntilItIsEnabled) {
  struct Case {
    const char* name;
    bool disabled;
    int whileClosed;  // closes heard as the window manager's closes come
    bool destroyed;   // the window destroyed (and made again) before it is enabled
    int afterEnable;  // closes heard in all once it is enabled
  };
  const Case cases[] = {{"enabled", false, 2, false, 2},
                        {"disabled", true, 0, false, 1},
                        {"disabled, then destroyed", true, 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CReachProbe dialog;
    const auto make = [&] {
      return dialog.Create("Dialog", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 80), &m_top, 0);
    };
    ASSERT_TRUE(make());
    dialog.EnableWindow(!c.disabled);
    QWindow* window = dialog.GetWidget()->windowHandle();
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 2; ++i) window->close();
    GuiTest::RunPending();
    EXPECT_EQ(dialog.closes, c.whileClosed);
    if (c.destroyed) {
      dialog.DestroyWindow();
      ASSERT_TRUE(make());
      dialog.EnableWindow(FALSE);
    }
    dialog.EnableWindow(TRUE);
    GuiTest::RunPending();
    EXPECT_EQ(dialog.closes, c.afterEnable);
    dialog.EnableWindow(FALSE);
    dialog.EnableWindow(TRUE);
    GuiTest::RunPending();
    EXPECT_EQ(dialog.closes, c.afterEnable) << "a held close is taken once";
    dialog.DestroyWindow();
  }
}

}  // namespace
