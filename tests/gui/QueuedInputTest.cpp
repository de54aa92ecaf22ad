/*
 * Tests how queued window-system input and posted messages meet in the message layer.
 * CInputRecorder logs the input, leave and note messages its WindowProc receives. SetUp makes two
 * side-by-side 100 by 100 windows and clears what creating them delivered. Tests queue Qt mouse
 * and key events or move the pointer, look at what waits using PeekMessage, then run pending
 * events and compare each window's log with the expected order.
 */
#include "platform/gui/GuiTestHarness.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A private message number, so that a posted message can be logged and found among the input.
constexpr UINT WM_QUEUED_NOTE = WM_USER + 7;

// Records the mouse, key and posted messages that reach it; asks to hear when the pointer leaves.
class CInputRecorder : public CWnd {
public:
  // The logged messages in arrival order, each with its window handle and parameters.
  std::vector<MSG> got;
  BOOL CreateAt(const CRect& rc) { return Create("Recorder", "", WS_POPUP | WS_VISIBLE, rc, nullptr, 0); }
  std::vector<UINT> Messages() const {
    std::vector<UINT> numbers;
    for (const MSG& m : got) numbers.push_back(m.message);
    return numbers;
  }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const bool input = (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    if (input || message == WM_MOUSELEAVE || message == WM_QUEUED_NOTE) got.push_back(MSG{m_hWnd, message, wParam, lParam});
    // Leave tracking is requested again on every move, so a leave is reported after any move into
    // the window.
    if (message == WM_MOUSEMOVE) {
      TRACKMOUSEEVENT tme;
      tme.dwFlags = TME_LEAVE;
      tme.hwndTrack = m_hWnd;
      TrackMouseEvent(&tme);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

void PostPress(QWidget* w, QEvent::Type type, QPoint at) {
  // The global position is derived from the local one, because the event carries both.
  const QPointF global = w->mapToGlobal(QPointF(at));
  // A press holds the left button, and a release reports no buttons held.
  QCoreApplication::postEvent(w, new QMouseEvent(type, QPointF(at), global, Qt::LeftButton,
                                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
}

class QueuedInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    ASSERT_TRUE(m_left.CreateAt(CRect(0, 0, 100, 100)));
    ASSERT_TRUE(m_right.CreateAt(CRect(100, 0, 200, 100)));
    // Creation may queue messages of its own. They are delivered and cleared here, so the logs
    // hold only what a test causes.
    GuiTest::RunPending();
    m_left.got.clear();
    m_right.got.clear();
  }
  CInputRecorder m_left, m_right;
};

// Input the window system holds is seen by PeekMessage after the posted messages, in its windows'
// terms; what a caller takes never reaches the window, the rest arrives in order afterwards.
TEST_F(QueuedInputTest, PeekMessageSeesWaitingMouseAndKeysAndTakesOnlyWhatItRemoves) {
  m_left.SetFocus();
  QWidget* w = m_left.GetWidget();
  // Queued order: press, key down, key up, release. The note is posted last.
  PostPress(w, QEvent::MouseButtonPress, QPoint(5, 6));
  QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
  QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier));
  PostPress(w, QEvent::MouseButtonRelease, QPoint(5, 6));
  m_left.PostMessage(WM_QUEUED_NOTE);

  struct Look {
    UINT first, last, remove;
    UINT message;
    WPARAM wParam;
    const char* what;
  } const looks[] = {
      {0, 0, PM_NOREMOVE, WM_QUEUED_NOTE, 0, "posted messages come before input"},
      {WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE, WM_LBUTTONDOWN, MK_LBUTTON, "the waiting press"},
      {WM_KEYFIRST, WM_KEYLAST, PM_REMOVE, WM_KEYDOWN, 'A', "the key, taken"},
      {WM_KEYFIRST, WM_KEYLAST, PM_REMOVE, WM_CHAR, 'a', "its character, taken"},
      {WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE, WM_KEYUP, 'A', "the release, left waiting"},
  };
  // Trace: the first look has no filter and finds the note ahead of all input. The mouse filter
  // sees the press without taking it. The key filter takes WM_KEYDOWN, then the WM_CHAR made from
  // its "a" text, and leaves WM_KEYUP waiting.
  for (const Look& l : looks) {
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, m_left.m_hWnd, l.first, l.last, l.remove)) << l.what;
    EXPECT_EQ(msg.message, l.message) << l.what;
    EXPECT_EQ(msg.wParam, l.wParam) << l.what;
    EXPECT_TRUE(m_left.got.empty()) << l.what << ": nothing is delivered while the caller looks";
  }
  MSG press;
  ASSERT_TRUE(PeekMessage(&press, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
  EXPECT_EQ(press.hwnd, m_left.m_hWnd);
  // lParam holds x in its low word and y in its high word. Converting it to a CPoint splits them.
  EXPECT_EQ(CPoint(static_cast<DWORD>(press.lParam)), CPoint(5, 6)) << "the point in the window's client area";
  EXPECT_FALSE(PeekMessage(&press, m_right.m_hWnd, 0, 0, PM_NOREMOVE)) << "nothing waits for the other window";

  GuiTest::RunPending();
  // The taken key and character never arrive. The rest arrive in their original order, the note
  // first.
  EXPECT_EQ(m_left.Messages(), (std::vector<UINT>{WM_QUEUED_NOTE, WM_LBUTTONDOWN, WM_KEYUP, WM_LBUTTONUP}));
}

// SetCursorPos moves the pointer as a hand would: the window under the new point hears the move
// (PeekMessage sees it waiting), the window left behind hears the pointer leave, and a window holding
// the capture hears the move wherever it lands.
TEST_F(QueuedInputTest, SetCursorPosReachesTheWindowsAsARealMove) {
  // (30,40) lies in the left window, which covers x from 0 to 100.
  ASSERT_TRUE(SetCursorPos(30, 40));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, m_left.m_hWnd);
  GuiTest::RunPending();
  ASSERT_EQ(m_left.Messages(), std::vector<UINT>{WM_MOUSEMOVE});
  EXPECT_EQ(CPoint(static_cast<DWORD>(m_left.got[0].lParam)), CPoint(30, 40));
  POINT at{};
  GetCursorPos(&at);
  EXPECT_EQ(CPoint(at), CPoint(30, 40));

  ASSERT_TRUE(SetCursorPos(150, 20));
  GuiTest::RunPending();
  EXPECT_EQ(m_left.Messages(), (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSELEAVE}));
  ASSERT_EQ(m_right.Messages(), std::vector<UINT>{WM_MOUSEMOVE});
  // The right window starts at x=100, so screen x 150 becomes client x 50.
  EXPECT_EQ(CPoint(static_cast<DWORD>(m_right.got[0].lParam)), CPoint(50, 20));

  // The point (160,30) is over the right window. Under capture the move must still go to the left
  // window, in its coordinates, where x stays 160 because that window starts at 0.
  m_left.SetCapture();
  m_left.got.clear();
  m_right.got.clear();
  ASSERT_TRUE(SetCursorPos(160, 30));
  GuiTest::RunPending();
  // The capture is released only after the move has been delivered.
  ReleaseCapture();
  EXPECT_TRUE(m_right.got.empty());
  ASSERT_FALSE(m_left.got.empty());
  EXPECT_EQ(m_left.got.front().message, WM_MOUSEMOVE);
  EXPECT_EQ(CPoint(static_cast<DWORD>(m_left.got.front().lParam)), CPoint(160, 30)) << "in the capturing window's terms";
}

}  // namespace
