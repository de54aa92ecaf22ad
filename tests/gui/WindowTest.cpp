/*
 * Tests a Win32-style window layer built on Qt widgets, driving it through the GuiTest harness and
 * checking what reaches each window's message-mapped handlers. Probe windows record messages,
 * timer ids and paint counts in public members, which each test reads after pumping the queue with
 * GuiTest::RunPending, advancing timers with GuiTest::AdvanceTimers or capturing an image with
 * GuiTest::Grab. The cases cover cross-thread post order, posts to destroyed or self-deleting
 * windows, input routing in client coordinates, hover tracking, timer order, button commands,
 * painting and invalidation, children that do not erase, widget teardown, and containers that keep
 * no drawing surface.
 */
#include "platform/gui/Controls.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GuiApp.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/GuiTimers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A private message above WM_USER; OnTestValue and OnClose are mapped to it, and tests post or
// send it with chosen wParam and lParam values.
constexpr UINT WM_TEST_VALUE = WM_USER + 77;

// A window that records what reaches its handlers.
class CProbeWnd : public CWnd {
public:
  // Each entry pairs a message id with one value: the packed click point, the wheel delta, the key
  // code, or 0 where only arrival matters. For WM_TEST_VALUE the first element is the wParam
  // instead.
  std::vector<std::pair<UINT, LPARAM>> log;
  // Timer ids in the order OnTimer received them, so repeats and interleaving can be compared.
  std::vector<UINT_PTR> timers;
  // Counts handled WM_PAINT messages, letting tests tell a real repaint apart from an image that
  // was only grabbed again.
  int paints = 0;

  // The id becomes the child's control id, which the tests use to click the child through its
  // parent.
  BOOL CreateChild(CWnd* parent, int id, const CRect& rc) {
    return Create("Probe", "", WS_CHILD | WS_VISIBLE, rc, parent, static_cast<UINT>(id));
  }
  BOOL CreateTop(const CRect& rc) { return Create("Probe", "probe", WS_POPUP | WS_VISIBLE, rc, nullptr, 0); }

protected:
  // A post of (i, -i) is stored as the pair (i, -i), so the cross-thread test can check both the
  // values and their order.
  LRESULT OnTestValue(WPARAM wParam, LPARAM lParam) {
    log.emplace_back(static_cast<UINT>(wParam), lParam);
    return 0;
  }
  // MAKELPARAM packs the client-coordinate point into one value, so a single pair comparison
  // checks both x and y.
  void OnLButtonDown(UINT, CPoint p) { log.emplace_back(WM_LBUTTONDOWN, MAKELPARAM(p.x, p.y)); }
  void OnLButtonDblClk(UINT, CPoint) { log.emplace_back(WM_LBUTTONDBLCLK, 0); }
  // Each move re-arms TrackMouseEvent, which asks for WM_MOUSEHOVER after 100 ms without movement
  // and for WM_MOUSELEAVE when the pointer leaves. Without this call neither message is logged,
  // and the hover test depends on the 100 ms delay.
  void OnMouseMove(UINT, CPoint) {
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE | TME_HOVER;
    tme.hwndTrack = m_hWnd;
    tme.dwHoverTime = 100;
    TrackMouseEvent(&tme);
  }
  void OnMouseHover(UINT, CPoint) { log.emplace_back(WM_MOUSEHOVER, 0); }
  void OnMouseLeave() { log.emplace_back(WM_MOUSELEAVE, 0); }
  // The delta is stored as an LPARAM, so a negative value such as -240 keeps its sign.
  BOOL OnMouseWheel(UINT, short delta, CPoint) {
    log.emplace_back(WM_MOUSEWHEEL, delta);
    return TRUE;
  }
  void OnKeyDown(UINT ch, UINT, UINT) { log.emplace_back(WM_KEYDOWN, ch); }
  void OnChar(UINT ch, UINT, UINT) { log.emplace_back(WM_CHAR, ch); }
  void OnTimer(UINT_PTR id) { timers.push_back(id); }
  // The fill is RGB(10, 20, 30); tests read it back as 0x0A141E, because 10, 20 and 30 are 0x0A,
  // 0x14 and 0x1E.
  void OnPaint() {
    CPaintDC dc(this);
    ++paints;
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(10, 20, 30));
  }
  // Returning TRUE reports the background as already erased, so only OnPaint decides the pixels.
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
  ON_MESSAGE(WM_TEST_VALUE, &CProbeWnd::OnTestValue)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEHOVER()
  ON_WM_MOUSELEAVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// A parent that counts button commands by control id.
class CCommandHost : public CProbeWnd {
public:
  // Control ids from BN_CLICKED notifications, in the order they arrived.
  std::vector<UINT> clicks;

protected:
  void OnButton(UINT id) { clicks.push_back(id); }
  DECLARE_MESSAGE_MAP()
};

// Any control id from 100 to 199 that sends BN_CLICKED reaches OnButton with its id. The test's
// button uses 150; an id outside this range would not be recorded.
BEGIN_MESSAGE_MAP(CCommandHost, CProbeWnd)
  ON_CONTROL_RANGE(BN_CLICKED, 100, 199, &CCommandHost::OnButton)
END_MESSAGE_MAP()

TEST(Window, PostsFromAnotherThreadArriveInOrderOnTheUserInterfaceThread) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 50, 50)));
  const HWND h = wnd.m_hWnd;
  const std::thread::id ui = std::this_thread::get_id();
  // The worker only queues messages; PostMessage does not run any handler on that thread.
  std::thread poster([h] {
    for (int i = 0; i < 500; ++i) ASSERT_TRUE(PostMessage(h, WM_TEST_VALUE, static_cast<WPARAM>(i), -i));
  });
  // Joining first guarantees all 500 posts are queued before RunPending delivers them on this
  // thread.
  poster.join();
  GuiTest::RunPending();
  ASSERT_EQ(wnd.log.size(), 500u);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(wnd.log[static_cast<size_t>(i)], std::make_pair(static_cast<UINT>(i), static_cast<LPARAM>(-i)));
  EXPECT_EQ(std::this_thread::get_id(), ui);
}

TEST(Window, PostToADestroyedWindowIsDropped) {
  auto wnd = std::make_unique<CProbeWnd>();
  ASSERT_TRUE(wnd->CreateTop(CRect(0, 0, 50, 50)));
  const HWND h = wnd->m_hWnd;
  // This post is queued while the window exists, but the window is destroyed before any pump, so
  // it must never be delivered.
  ASSERT_TRUE(PostMessage(h, WM_TEST_VALUE, 1, 1));
  wnd->DestroyWindow();
  EXPECT_EQ(wnd->m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(h));
  // The return value is not checked because the handle is already invalid at this point.
  PostMessage(h, WM_TEST_VALUE, 2, 2);
  GuiTest::RunPending();
  EXPECT_TRUE(wnd->log.empty());
  wnd.reset();
  // Once the C++ object is gone, posting to the stale handle fails outright.
  EXPECT_FALSE(PostMessage(h, WM_TEST_VALUE, 3, 3));
  // Pumping after the reset shows that nothing left in the queue reaches the freed object.
  GuiTest::RunPending();
}

// A popup that destroys and deletes itself from its own message handler, as popups that own
// themselves do; unhandled, the message would also reach the default handler.
class CSelfDeletingWnd : public CWnd {
public:
  // The flag lives outside the object, so the test can observe the deletion after the object
  // itself is gone.
  explicit CSelfDeletingWnd(bool* deleted) : m_pDeleted(deleted) {}
  ~CSelfDeletingWnd() override { *m_pDeleted = true; }

protected:
  // After DestroyWindow the object has already been deleted through PostNcDestroy, so nothing
  // after it may touch members; only the return value remains.
  LRESULT OnClose(WPARAM, LPARAM) {
    DestroyWindow();
    return 0;
  }
  // Runs as the last step of destruction. The object must therefore be allocated with new, as the
  // test does.
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

private:
  bool* m_pDeleted;
};

BEGIN_MESSAGE_MAP(CSelfDeletingWnd, CWnd)
  ON_MESSAGE(WM_TEST_VALUE, &CSelfDeletingWnd::OnClose)
END_MESSAGE_MAP()

TEST(Window, AWindowThatDeletesItselfInItsHandlerIsNotTouchedAfterwards) {
  bool deleted = false;
  auto* wnd = new CSelfDeletingWnd(&deleted);
  ASSERT_TRUE(wnd->Create("Probe", "self", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 40), nullptr, 0));
  const HWND h = wnd->m_hWnd;
  // SendMessage runs the handler synchronously, so the flag is already set when it returns; the 0
  // comes from OnClose.
  EXPECT_EQ(SendMessage(h, WM_TEST_VALUE, 0, 0), 0);
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(IsWindow(h));
}

TEST(Window, MouseKeysAndWheelReachTheMappedHandlersInClientCoordinates) {
  CProbeWnd top;
  ASSERT_TRUE(top.CreateTop(CRect(100, 100, 300, 300)));
  CProbeWnd child;
  // The child occupies (20,30)-(80,90) in the parent's client area, so it is 60 by 60.
  ASSERT_TRUE(child.CreateChild(&top, 42, CRect(20, 30, 80, 90)));
  GuiTest::Click(&top, 42);
  ASSERT_FALSE(child.log.empty());
  // (30,30) is a point in the child's own client area; in the parent's coordinates the same point
  // would be (50,60).
  EXPECT_EQ(child.log[0], std::make_pair(WM_LBUTTONDOWN, MAKELPARAM(30, 30)));
  child.log.clear();
  GuiTest::DoubleClick(&top, 42);
  // Only the last entry is checked, because a double click may log a button-down before the
  // double-click entry.
  EXPECT_EQ(child.log.back().first, WM_LBUTTONDBLCLK);
  child.log.clear();
  GuiTest::Wheel(&child, -240);
  ASSERT_EQ(child.log.size(), 1u);
  EXPECT_EQ(child.log[0], std::make_pair(WM_MOUSEWHEEL, static_cast<LPARAM>(-240)));
  child.log.clear();
  // Key messages go to the focused window, so the child must hold focus for the key test.
  child.SetFocus();
  GuiTest::Key(&child, 'A', 'a');
  ASSERT_EQ(child.log.size(), 2u);
  EXPECT_EQ(child.log[0], std::make_pair(WM_KEYDOWN, static_cast<LPARAM>('A')));
  EXPECT_EQ(child.log[1], std::make_pair(WM_CHAR, static_cast<LPARAM>('a')));
  EXPECT_TRUE(top.log.empty());
}

TEST(Window, HoverFiresAfterTheDelayAndLeaveWhenThePointerGoes) {
  CProbeWnd top;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 200)));
  CProbeWnd child;
  ASSERT_TRUE(child.CreateChild(&top, 7, CRect(10, 10, 60, 60)));
  // The move arms tracking with a 100 ms hover delay.
  GuiTest::Mouse(&child, WM_MOUSEMOVE, CPoint(5, 5));
  // At 99 ms the delay has not elapsed; the next single millisecond reaches exactly 100 and fires
  // the hover.
  GuiTest::AdvanceTimers(99);
  EXPECT_TRUE(child.log.empty());
  GuiTest::AdvanceTimers(1);
  ASSERT_EQ(child.log.size(), 1u);
  EXPECT_EQ(child.log[0].first, WM_MOUSEHOVER);
  // (150,150) on the parent lies outside the child's (10,10)-(60,60) rectangle, so the child
  // receives its leave.
  GuiTest::Mouse(&top, WM_MOUSEMOVE, CPoint(150, 150));
  ASSERT_EQ(child.log.size(), 2u);
  EXPECT_EQ(child.log[1].first, WM_MOUSELEAVE);
}

TEST(Window, TimersFireByIdInDueOrderAndStopWhenKilled) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 20, 20)));
  wnd.SetTimer(5, 50);
  wnd.SetTimer(9, 120);
  GuiTest::AdvanceTimers(160);
  // The 50 ms timer falls due at 50, 100 and 150 ms and the 120 ms timer at 120 ms, which gives
  // the order 5, 5, 9, 5.
  EXPECT_EQ(wnd.timers, (std::vector<UINT_PTR>{5, 5, 9, 5}));
  wnd.KillTimer(5);
  wnd.timers.clear();
  // Time runs from 160 to 400 ms; timer 9 falls due at 240 and 360 ms, so it fires twice, and
  // killed timer 5 never fires.
  GuiTest::AdvanceTimers(240);
  EXPECT_EQ(wnd.timers, (std::vector<UINT_PTR>{9, 9}));
}

TEST(Window, ButtonClickSendsTheCommandToItsParentOnlyWhenReleasedInside) {
  CCommandHost host;
  ASSERT_TRUE(host.CreateTop(CRect(0, 0, 200, 100)));
  CButton button;
  ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 70, 40), &host, 150));
  // A full click inside the button sends one BN_CLICKED carrying id 150 to the host.
  GuiTest::Click(&host, 150);
  EXPECT_EQ(host.clicks, std::vector<UINT>{150});
  // Press inside, drag to x=120 outside the 60-pixel-wide button, release there; this must add no
  // command.
  GuiTest::Mouse(&button, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
  GuiTest::Mouse(&button, WM_MOUSEMOVE, CPoint(120, 5), MK_LBUTTON);
  GuiTest::Mouse(&button, WM_LBUTTONUP, CPoint(120, 5));
  EXPECT_EQ(host.clicks.size(), 1u);
}

TEST(Window, InvalidationRepaintsAndDrawNowShowsAtTheNextPaint) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 40, 30)));
  // The first grab triggers the initial paint, so the paint count is at least one.
  QImage shot = GuiTest::Grab(&wnd);
  EXPECT_GE(wnd.paints, 1);
  EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFF, 0x0A141Eu);
  {
    // A client DC draws straight onto the kept picture, outside any paint cycle.
    CClientDC dc(&wnd);
    dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
  }
  // The next grab shows the red square without another WM_PAINT, so the direct drawing persists
  // until something repaints.
  const int before = wnd.paints;
  shot = GuiTest::Grab(&wnd);
  EXPECT_EQ(wnd.paints, before);
  EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
  // Invalidate followed by UpdateWindow repaints synchronously, and the paint colour overwrites
  // the red square.
  wnd.Invalidate();
  wnd.UpdateWindow();
  EXPECT_EQ(wnd.paints, before + 1);
  EXPECT_EQ(GuiTest::Grab(&wnd).pixel(5, 5) & 0xFFFFFF, 0x0A141Eu);
}

TEST(Window, AWindowNotOnTheScreenIsPaintedWhenShownNotWhenUpdated) {
  CProbeWnd top;
  // Created without WS_VISIBLE, so neither the window nor its child is on the screen.
  ASSERT_TRUE(top.Create("Probe", "hidden", WS_POPUP, CRect(0, 0, 40, 30), nullptr, 0));
  CProbeWnd child;
  ASSERT_TRUE(child.CreateChild(&top, 3, CRect(5, 5, 20, 20)));
  // None of the three ways of asking for a repaint may paint a hidden window or make it keep a
  // surface.
  for (CProbeWnd* wnd : {&top, &child}) {
    wnd->Invalidate();
    wnd->UpdateWindow();
    wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(wnd->paints, 0);
    EXPECT_TRUE(wnd->KeptSurface().isNull());
  }
  // Showing the window paints the parent and the child once each.
  top.ShowWindow(SW_SHOW);
  const QImage shot = GuiTest::Grab(&top);
  EXPECT_EQ(top.paints, 1);
  EXPECT_EQ(child.paints, 1);
  EXPECT_EQ(shot.pixel(10, 10) & 0xFFFFFF, 0x0A141Eu);
  child.Invalidate();
  child.UpdateWindow();
  EXPECT_EQ(child.paints, 2) << "on the screen it is painted at once";
}

}  // namespace

namespace {

// A parent painting one colour, and a child that never erases and draws only a dot: the child shows
// the parent's picture around its dot, as the skinned controls over page bitmaps do.
class CColourWnd : public CWnd {
public:
  // The test changes this value before invalidating, so the next paint uses the new colour.
  COLORREF colour = RGB(0, 0, 255);

protected:
  void OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, colour);
  }
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class CDotWnd : public CWnd {
protected:
  // Only pixel (0,0) is drawn; with erasing suppressed, the rest of the child shows whatever lies
  // beneath it.
  void OnPaint() {
    CPaintDC dc(this);
    dc.SetPixel(0, 0, RGB(255, 0, 0));
  }
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDotWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(Window, AChildThatDoesNotEraseShowsItsParentsPictureAndFollowsItsRepaint) {
  CColourWnd parent;
  ASSERT_TRUE(parent.Create("Page", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
  CDotWnd child;
  ASSERT_TRUE(child.Create("Dot", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 30, 30), &parent, 5));
  QImage shot = GuiTest::Grab(&parent);
  // Parent pixel (10,10) is the child's (0,0), its red dot. OR-ing in 0xFF000000 makes the alpha
  // opaque before comparing with qRgb.
  EXPECT_EQ(shot.pixel(10, 10) | 0xFF000000u, qRgb(255, 0, 0));
  EXPECT_EQ(shot.pixel(20, 20) | 0xFF000000u, qRgb(0, 0, 255));
  // The control asks its parent to repaint the area under it; the child repaints over the new picture.
  parent.colour = RGB(0, 128, 0);
  // The child's screen rectangle converted into the parent's client coordinates gives the area
  // covered by the child.
  CRect under;
  child.GetWindowRect(&under);
  parent.ScreenToClient(&under);
  // Only that area is invalidated, so the parent repaints green under the child and leaves the
  // rest of its picture untouched.
  parent.InvalidateRect(&under, TRUE);
  shot = GuiTest::Grab(&parent);
  EXPECT_EQ(shot.pixel(20, 20) | 0xFF000000u, qRgb(0, 128, 0));
  EXPECT_EQ(shot.pixel(10, 10) | 0xFF000000u, qRgb(255, 0, 0));
  EXPECT_EQ(shot.pixel(5, 5) | 0xFF000000u, qRgb(0, 0, 255)) << "outside the invalid area the parent kept its picture";
}

// A parent painting a colour per row and per column, so a background taken from the wrong place shows.
class CStripedWnd : public CWnd {
protected:
  void OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Pixel (x,y) gets RGB(4x, 4y, 100), which makes any offset visible. On the 40-by-30 parent
    // the channels reach at most 156 and 116.
    for (int y = 0; y < rc.Height(); ++y)
      for (int x = 0; x < rc.Width(); ++x) dc.SetPixel(x, y, RGB(x * 4, y * 4, 100));
  }
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStripedWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(Window, AChildThatDoesNotEraseShowsThePartOfItsParentItCovers) {
  struct Case {
    CRect child;
  };
  const Case cases[] = {
      {CRect(0, 0, 40, 30)},   // the parent's whole area
      {CRect(0, 7, 40, 19)},   // whole rows
      {CRect(0, 7, 25, 19)},   // rows from the left edge, not whole
      {CRect(9, 3, 40, 28)},   // rows to the right edge
      {CRect(-5, 20, 45, 35)}, // wider than the parent and past its bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.child.left << "," << c.child.top);
    CStripedWnd parent;
    ASSERT_TRUE(parent.Create("Page", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, 0));
    CDotWnd child;
    ASSERT_TRUE(child.Create("Dot", "", WS_CHILD | WS_VISIBLE, c.child, &parent, 5));
    // RDW_ALLCHILDREN repaints the parent and the child together; UpdateWindow then flushes any
    // paint still pending for the child.
    parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    child.UpdateWindow();
    const QImage& own = child.KeptSurface();
    int wrong = 0;
    for (int y = 0; y < own.height(); ++y)
      for (int x = 0; x < own.width(); ++x) {
        // Child pixel (x,y) lies at parent pixel (x+left, y+top).
        const int px = x + c.child.left, py = y + c.child.top;
        // Skips the red dot and any spot beyond the parent. For child (-5,20,45,35), column 0 maps
        // to parent x=-5 and is skipped.
        if ((x == 0 && y == 0) || px < 0 || py < 0 || px >= 40 || py >= 30) continue;
        if (own.pixel(x, y) != qRgb(px * 4, py * 4, 100)) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(own.pixel(0, 0), qRgb(255, 0, 0));
  }
}

}  // namespace

namespace {

// A window that destroys itself when clicked and then pumps the messages, as a handler that waits
// for the user does; it notes whether its widget was still there after the pump.
class CClosingWnd : public CWnd {
public:
  // QPointer becomes null when the widget is deleted, so the test can check it after the window is
  // torn down.
  QPointer<QWidget> widget;
  bool aliveAfterPump = false;

protected:
  void OnLButtonDown(UINT, CPoint) {
    widget = GetWidget();
    DestroyWindow();
    // This pump runs inside the widget's own mouse event, and the test expects the widget to
    // survive it.
    AfxPumpMessages();
    aliveAfterPump = !widget.isNull();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClosingWnd, CWnd)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST(WindowTeardown, DestroyedWindowsFreeTheirWidgetsOnceThePumpRunsOutsideEveryEvent) {
  // Pending work is flushed first, so widgets left over from earlier tests are already counted in
  // the baseline.
  GuiTest::RunPending();
  const qsizetype before = QApplication::allWidgets().size();
  for (int round = 0; round < 3; ++round) {
    CProbeWnd top;
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 120, 80)));
    CProbeWnd child;
    ASSERT_TRUE(child.CreateChild(&top, 7, CRect(5, 5, 60, 40)));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 45, 100, 70), &top, 8));
    // Grabbing forces the widgets to exist, so the count is above the baseline before teardown.
    GuiTest::Grab(&top);
    EXPECT_GT(QApplication::allWidgets().size(), before);
    // Destroying the top window must release its child and edit widgets as well, once RunPending
    // runs outside any event.
    top.DestroyWindow();
    GuiTest::RunPending();
    EXPECT_EQ(QApplication::allWidgets().size(), before) << "round " << round;
  }
}

TEST(WindowTeardown, AWidgetWhoseEventIsBeingHandledOutlivesAPumpInsideTheHandler) {
  CClosingWnd wnd;
  ASSERT_TRUE(wnd.Create("Probe", "closing", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
  QWidget* target = wnd.GetWidget();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // sendEvent delivers the event synchronously, so the handler's pump runs inside this event.
  QApplication::sendEvent(target, &press);
  EXPECT_TRUE(wnd.aliveAfterPump);
  // Pumping here, outside every event, is what finally deletes the widget.
  GuiTest::RunPending();
  EXPECT_TRUE(wnd.widget.isNull());
}

}  // namespace

namespace {

// A container that draws nothing but its background, the way frames around a view do; `plain` says
// whether it lets the window layer keep no surface for it.
class CBackdropWnd : public CWnd {
public:
  bool plain = true;

protected:
  // Returns `plain`, which lets the window layer keep no surface for this container.
  bool DrawsOnlyBackground() const override { return plain; }
};

// The same container with a paint handler of its own: it keeps a surface whatever it says.
class CPaintingBackdropWnd : public CBackdropWnd {
protected:
  // The handler fills only an 8-by-8 square, but its mere presence makes the window keep a
  // surface.
  void OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(0, 0, 8, 8, RGB(0, 200, 0));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintingBackdropWnd, CBackdropWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

enum class BackdropStep { None, DrawOnIt, RepaintThroughIt, ResizeChild };

// Builds a backdrop holding a child that never erases and a grandchild that does, applies the step
// and grabs the whole.
QImage GrabBackdrop(CBackdropWnd& backdrop, BackdropStep step) {
  EXPECT_TRUE(backdrop.Create("Backdrop", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 90, 60), nullptr, 0));
  CDotWnd child;
  EXPECT_TRUE(child.Create("Dot", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 40), &backdrop, 5));
  CColourWnd grandchild;
  EXPECT_TRUE(grandchild.Create("Page", "", WS_CHILD | WS_VISIBLE, CRect(20, 5, 30, 15), &child, 6));
  // The first grab paints the initial state before the step is applied.
  GuiTest::Grab(&backdrop);
  switch (step) {
    case BackdropStep::None: break;
    case BackdropStep::DrawOnIt: {
      // One rectangle lands on uncovered backdrop at (60,5). The other, (5,5)-(15,15), overlaps
      // the child, which starts at (10,10).
      CClientDC dc(&backdrop);
      dc.FillSolidRect(60, 5, 20, 20, RGB(200, 0, 200));
      dc.FillSolidRect(5, 5, 10, 10, RGB(200, 0, 200));
      break;
    }
    case BackdropStep::RepaintThroughIt: backdrop.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); break;
    // Enlarges the child to (5,5)-(75,50), so it covers backdrop area that was visible before.
    case BackdropStep::ResizeChild: child.MoveWindow(5, 5, 70, 45); break;
  }
  QImage shot = GuiTest::Grab(&backdrop);
  backdrop.DestroyWindow();
  return shot;
}

TEST(PlainWindow, AContainerThatDrawsOnlyItsBackgroundKeepsNoSurfaceAndLooksTheSame) {
  // For each step, a plain backdrop must grab pixel for pixel the same as one that keeps a
  // surface.
  for (BackdropStep step : {BackdropStep::None, BackdropStep::DrawOnIt, BackdropStep::RepaintThroughIt, BackdropStep::ResizeChild}) {
    SCOPED_TRACE(static_cast<int>(step));
    CBackdropWnd kept;
    kept.plain = false;
    const QImage expected = GrabBackdrop(kept, step);
    CBackdropWnd plain;
    const QImage shot = GrabBackdrop(plain, step);
    EXPECT_EQ(shot, expected);
  }
}

TEST(PlainWindow, KeepsASurfaceOnlyOnceDrawnIntoOrWhenItPaints) {
  CBackdropWnd plain;
  ASSERT_TRUE(plain.Create("Backdrop", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, 0));
  // After a full paint, a plain container still holds no surface.
  GuiTest::Grab(&plain);
  EXPECT_TRUE(plain.KeptSurface().isNull());
  {
    // Drawing through a client DC turns the container into one that keeps a surface.
    CClientDC dc(&plain);
    dc.SetPixel(3, 3, RGB(255, 0, 0));
  }
  EXPECT_FALSE(plain.IsPlain());
  const QImage shot = GuiTest::Grab(&plain);
  EXPECT_EQ(shot.pixel(3, 3), qRgb(255, 0, 0));
  // Pixels outside the drawn spot still show the plain colour.
  EXPECT_EQ(shot.pixel(20, 20), plain.PlainColour().rgb());

  CPaintingBackdropWnd painting;
  ASSERT_TRUE(painting.Create("Backdrop", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, 0));
  // The paint handler's green square shows at (2,2), and a surface is kept even though `plain`
  // stays true.
  EXPECT_EQ(GuiTest::Grab(&painting).pixel(2, 2), qRgb(0, 200, 0));
  EXPECT_FALSE(painting.KeptSurface().isNull());
}

}  // namespace
