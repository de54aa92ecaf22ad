/*
 * Drives scroll bars with synthetic mouse, wheel, key and timer input, then checks where each one
 * leaves its owning window. A hundred-row list box shows the bar taking client width, following
 * the top index and hiding once everything fits. Small window classes record the WM_VSCROLL and
 * WM_HSCROLL codes a bar sends, or act on them. A parameterised suite repeats the held-arrow and
 * held-track timing for a list box, a report list and a plain self-scrolling window. The last
 * tests check the end code and that a window deleting itself mid-repeat stops the repeat and
 * releases capture.
 */
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/ScrollInfo.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 100;
constexpr int kRowHeight = 16;
constexpr int kVisible = 10;
// The bar thickness in pixels that every layout expectation assumes: it is taken from the client
// width and marks where the arrows end inside the bar.
constexpr int kBar = 17;

// A list of a hundred rows, ten of them visible, with a vertical scroll bar, in a plain parent.
class LongListTest : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    ASSERT_TRUE(m_parent.Create("Host", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    // Exactly ten rows of 16 pixels fit the 160-pixel height, which is what makes the page ten.
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, CRect(0, 0, 120, kVisible * kRowHeight), &m_parent, 5));
    m_list.SetItemHeight(0, kRowHeight);
    for (int i = 0; i < kRows; ++i) {
      CString text;
      text.Format("row %d", i);
      m_list.AddString(text);
    }
    // Lets queued layout run so the bar and client area are settled before a test measures them.
    GuiTest::RunPending();
  }
  // A press and release at a point of the list's window (the bar lies right of the client area).
  void Press(CPoint at) {
    GuiTest::Mouse(&m_list, WM_LBUTTONDOWN, at, MK_LBUTTON);
    GuiTest::Mouse(&m_list, WM_LBUTTONUP, at);
  }
  CRect Bar() { return m_list.ScrollBarRect(SB_VERT); }

  CWnd m_parent;
  CListBox m_list;
};

TEST_F(LongListTest, TheBarTakesItsRoomFromTheClientAreaAndIsDrawn) {
  CRect client;
  m_list.GetClientRect(&client);
  // 120 - 17 = 103 pixels remain for the rows.
  EXPECT_EQ(client.Width(), 120 - kBar);
  EXPECT_EQ(Bar(), CRect(120 - kBar, 0, 120, kVisible * kRowHeight));
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  m_list.GetScrollInfo(SB_VERT, &si);
  EXPECT_EQ(si.nMax, kRows - 1);
  EXPECT_EQ(si.nPage, static_cast<UINT>(kVisible));
  const QImage shot = GuiTest::Grab(&m_list);
  // A point two pixels above the lower arrow, in the track, compared with a row pixel near the
  // same height.
  const QRgb track = shot.pixel(Bar().CenterPoint().x, Bar().bottom - kBar - 2);
  const QRgb row = shot.pixel(client.CenterPoint().x, client.bottom - 2);
  EXPECT_NE(track, row) << "the bar is painted over the rows' area";
}

TEST_F(LongListTest, ArrowsTrackAndThumbOfTheBarScrollTheList) {
  const CRect bar = Bar();
  Press(CPoint(bar.CenterPoint().x, bar.bottom - 3));
  EXPECT_EQ(m_list.GetTopIndex(), 1) << "the lower arrow scrolls a line";
  Press(CPoint(bar.CenterPoint().x, bar.top + 3));
  EXPECT_EQ(m_list.GetTopIndex(), 0) << "the upper arrow scrolls back";
  // Just above the lower arrow and, at position 0, below the thumb, so the press pages down by
  // ten.
  Press(CPoint(bar.CenterPoint().x, bar.bottom - kBar - 3));
  EXPECT_EQ(m_list.GetTopIndex(), kVisible) << "the track below the thumb scrolls a page";
  EXPECT_EQ(m_list.GetScrollPos(SB_VERT), kVisible) << "the bar follows the list";

  // At position 10 the thumb starts about 17 + 126 * 10 / 100 = 29.6 pixels down and is about 12
  // pixels long; 17 + 6 + 12 = 35 lands inside it.
  const CPoint thumb(bar.CenterPoint().x, bar.top + kBar + 6 + (bar.Height() - 2 * kBar) * kVisible / kRows);
  GuiTest::Mouse(&m_list, WM_LBUTTONDOWN, thumb, MK_LBUTTON);
  // Dragging past the bar's end still tracks; the top index stops at 100 - 10 = 90.
  GuiTest::Mouse(&m_list, WM_MOUSEMOVE, CPoint(thumb.x, bar.bottom), MK_LBUTTON);
  EXPECT_EQ(m_list.GetTopIndex(), kRows - kVisible) << "the thumb dragged to the end shows the last rows";
  GuiTest::Mouse(&m_list, WM_MOUSEMOVE, CPoint(thumb.x, bar.top - 50), MK_LBUTTON);
  GuiTest::Mouse(&m_list, WM_LBUTTONUP, CPoint(thumb.x, bar.top - 50));
  EXPECT_EQ(m_list.GetTopIndex(), 0) << "and back to the start, even when the pointer leaves the bar";
  EXPECT_EQ(CWnd::GetCapture(), nullptr) << "the release lets the pointer go";
  EXPECT_EQ(m_list.GetCurSel(), LB_ERR) << "the bar scrolls without choosing a row";
}

TEST_F(LongListTest, TheWheelAndTheKeysScrollAndTheBarFollows) {
  // One notch down scrolls three rows.
  GuiTest::Wheel(&m_list, -WHEEL_DELTA);
  EXPECT_EQ(m_list.GetTopIndex(), 3);
  EXPECT_EQ(m_list.GetScrollPos(SB_VERT), 3);
  m_list.SetFocus();
  struct Step {
    UINT key;
    int selection, top;
  } const steps[] = {
      {VK_END, kRows - 1, kRows - kVisible},
      {VK_HOME, 0, 0},
      {VK_NEXT, kVisible - 1, 0},
      {VK_NEXT, 2 * (kVisible - 1), kVisible - 1},
      {VK_DOWN, 2 * kVisible - 1, kVisible},
      {VK_PRIOR, kVisible, kVisible},
      {VK_UP, kVisible - 1, kVisible - 1},
  };
  // Page Down first moves the selection to the last visible row (9) without scrolling. A second
  // press goes a further page to 18 and scrolls so it stays last (top 9). Down to 19 pushes the
  // top to 10, Page Up goes to the top row 10, and Up to 9 scrolls by one.
  for (const Step& s : steps) {
    GuiTest::Key(&m_list, s.key);
    EXPECT_EQ(m_list.GetCurSel(), s.selection) << "key " << s.key;
    EXPECT_EQ(m_list.GetTopIndex(), s.top) << "key " << s.key;
    EXPECT_EQ(m_list.GetScrollPos(SB_VERT), s.top) << "key " << s.key;
  }
}

TEST_F(LongListTest, AListThatFitsShowsNoBar) {
  while (m_list.GetCount() > kVisible) m_list.DeleteString(0);
  // Ten rows fill the 160 pixels exactly, so no bar is needed and the client area keeps the full
  // 120 pixels.
  EXPECT_TRUE(Bar().IsRectEmpty());
  CRect client;
  m_list.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 120);
}

// A plain window with both bars hears its own bars as WM_VSCROLL and WM_HSCROLL.
class CScrolledWnd : public CWnd {
public:
  // Every scroll message received, in arrival order; the handlers never pass the message on to
  // CWnd.
  std::vector<std::pair<UINT, UINT>> scrolls;  // (message, code)

protected:
  void OnVScroll(UINT code, UINT, CWnd*) { scrolls.emplace_back(WM_VSCROLL, code); }
  void OnHScroll(UINT code, UINT, CWnd*) { scrolls.emplace_back(WM_HSCROLL, code); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrolledWnd, CWnd)
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

TEST(ScrollBars, AWindowsBarsSendItsOwnScrollMessagesAndTheWheelScrollsLines) {
  GuiTest::Init();
  CScrolledWnd wnd;
  ASSERT_TRUE(wnd.Create("Scrolled", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 150, 100), nullptr, 0));
  wnd.SetScrollRange(SB_VERT, 0, 50);
  wnd.SetScrollRange(SB_HORZ, 0, 50);
  CRect client;
  wnd.GetClientRect(&client);
  // Both bars take their thickness: 150 - 17 wide by 100 - 17 high.
  EXPECT_EQ(client, CRect(0, 0, 150 - kBar, 100 - kBar));
  const CRect horz = wnd.ScrollBarRect(SB_HORZ);
  // Three pixels in from the right end of the horizontal bar: its right arrow.
  GuiTest::Mouse(&wnd, WM_LBUTTONDOWN, CPoint(horz.right - 3, horz.CenterPoint().y), MK_LBUTTON);
  GuiTest::Mouse(&wnd, WM_LBUTTONUP, CPoint(horz.right - 3, horz.CenterPoint().y));
  GuiTest::Wheel(&wnd, WHEEL_DELTA);
  // The arrow press gives one line step and its release ends the scroll; one wheel notch up
  // arrives as three line-up steps followed by its own end code.
  const std::vector<std::pair<UINT, UINT>> expected = {
      {WM_HSCROLL, SB_LINERIGHT}, {WM_HSCROLL, SB_ENDSCROLL}, {WM_VSCROLL, SB_LINEUP}, {WM_VSCROLL, SB_LINEUP},
      {WM_VSCROLL, SB_LINEUP},    {WM_VSCROLL, SB_ENDSCROLL}};
  EXPECT_EQ(wnd.scrolls, expected);
}

// A plain window that moves its own bar by the steps it hears, as a scrolled view does.
class CSelfScrollingWnd : public CScrolledWnd {
protected:
  // Records the step, then AfxScrolledTop works out the new top from the code, the thumb position
  // narrowed to 16 bits signed, the current position, a page of ten and the highest top (99 - 10 +
  // 1 = 90 for MakePlainWindow's range). A negative answer leaves the position unchanged.
  void OnVScroll(UINT code, UINT pos, CWnd* bar) {
    CScrolledWnd::OnVScroll(code, pos, bar);
    int last = 0, first = 0;
    GetScrollRange(SB_VERT, &first, &last);
    const int top = AfxScrolledTop(code, static_cast<short>(pos), GetScrollPos(SB_VERT), kVisible, last - kVisible + 1);
    if (top >= 0) SetScrollPos(SB_VERT, top);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfScrollingWnd, CScrolledWnd)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

// Every kind of window the layer draws a bar for, each holding a hundred lines with ten in view.
struct BarOwner {
  // Printed for failures and used as the instantiated test's name suffix.
  const char* kind;
  // Builds the window under the given parent; the fixture's SetUp checks that each one ends with a
  // page of ten.
  std::function<std::unique_ptr<CWnd>(CWnd* parent)> make;
};

void PrintTo(const BarOwner& owner, std::ostream* os) { *os << owner.kind; }

std::unique_ptr<CWnd> MakeListBox(CWnd* parent) {
  auto list = std::make_unique<CListBox>();
  list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 120, kVisible * kRowHeight), parent, 5);
  list->SetItemHeight(0, kRowHeight);
  for (int i = 0; i < kRows; ++i) list->AddString("row");
  return list;
}

std::unique_ptr<CWnd> MakeReportList(CWnd* parent) {
  auto list = std::make_unique<CListCtrl>();
  // With no header, the list's whole height holds rows; SetUp checks that the page comes out as
  // ten.
  list->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(0, 0, 120, 160), parent, 6);
  list->InsertColumn(0, "row", LVCFMT_LEFT, 80);
  for (int i = 0; i < kRows; ++i) list->InsertItem(i, "row");
  return list;
}

std::unique_ptr<CWnd> MakePlainWindow(CWnd* parent) {
  auto wnd = std::make_unique<CSelfScrollingWnd>();
  wnd->Create("Scrolled", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 120, 160), parent, 7);
  SCROLLINFO si;
  // Only range and page are set: 0 to 99 with a page of 10, so positions run 0 to 90.
  si.fMask = SIF_RANGE | SIF_PAGE;
  si.nMax = kRows - 1;
  si.nPage = kVisible;
  wnd->SetScrollInfo(SB_VERT, &si);
  return wnd;
}

class HeldScrollBarTest : public ::testing::TestWithParam<BarOwner> {
protected:
  void SetUp() override {
    GuiTest::Init();
    ASSERT_TRUE(m_parent.Create("Host", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    // The factory creates the window under m_parent; the fixture owns it through m_wnd.
    m_wnd = GetParam().make(&m_parent);
    GuiTest::RunPending();
    m_bar = m_wnd->ScrollBarRect(SB_VERT);
    ASSERT_FALSE(m_bar.IsRectEmpty());
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    m_wnd->GetScrollInfo(SB_VERT, &si);
    ASSERT_EQ(si.nPage, static_cast<UINT>(kVisible)) << "each owner shows ten lines, so the thumb's travel is alike";
  }
  void TearDown() override {
    // A test that fails while the button is held would otherwise leave capture held into the next
    // test.
    if (CWnd::GetCapture()) ReleaseCapture();
  }
  int Pos() { return m_wnd->GetScrollPos(SB_VERT); }
  // A point on the bar's centre column, y pixels below its top.
  CPoint Along(int y) { return CPoint(m_bar.CenterPoint().x, m_bar.top + y); }

  CWnd m_parent;
  std::unique_ptr<CWnd> m_wnd;
  CRect m_bar;
};

// A held arrow steps at the press, waits a first delay, repeats at a steady rate while the pointer stays
// on it, pauses while the pointer is elsewhere, and stops at the release.
TEST_P(HeldScrollBarTest, AHeldArrowRepeatsUntilReleased) {
  // Three pixels above the bar's bottom: the lower arrow.
  const CPoint arrow = Along(m_bar.Height() - 3);
  GuiTest::Mouse(m_wnd.get(), WM_LBUTTONDOWN, arrow, MK_LBUTTON);
  struct Step {
    UINT ms;
    CPoint pointer;
    int pos;
    const char* what;
  } const steps[] = {
      {0, arrow, 1, "one line at the press"},
      {249, arrow, 1, "nothing before the first delay"},
      {1, arrow, 2, "the first repeat after the delay"},
      {100, arrow, 4, "then one line every 50 ms"},
      {200, Along(m_bar.Height() / 2), 4, "no steps while the pointer is off the arrow"},
      {50, arrow, 5, "steps again once the pointer is back on it"},
  };
  // The pointer is moved before each wait. Counting from the press, ticks at 250, 300 and 350 ms
  // give 2, 3 and 4; the 200 ms off the arrow add none; back on it, the tick at 600 ms gives 5.
  for (const Step& s : steps) {
    GuiTest::Mouse(m_wnd.get(), WM_MOUSEMOVE, s.pointer, MK_LBUTTON);
    GuiTest::AdvanceTimers(s.ms);
    EXPECT_EQ(Pos(), s.pos) << s.what;
  }
  GuiTest::Mouse(m_wnd.get(), WM_LBUTTONUP, arrow);
  // A long wait after the release shows no tick is left running.
  GuiTest::AdvanceTimers(1000);
  EXPECT_EQ(Pos(), 5) << "the release stops the repeat";
  EXPECT_EQ(CWnd::GetCapture(), nullptr) << "and lets the pointer go";
}

// A press held on the track pages towards the pointer until the thumb reaches it, not to the end.
TEST_P(HeldScrollBarTest, AHeldTrackPagesUntilTheThumbReachesThePointer) {
  // The track runs from 17 to 143; ten lines a page move the 12-pixel thumb by about 12.7 pixels, so
  // the thumb covers the pointer at 80 once the fifth page has begun there.
  const CPoint track = Along(80);
  GuiTest::Mouse(m_wnd.get(), WM_LBUTTONDOWN, track, MK_LBUTTON);
  // The press itself pages once.
  EXPECT_EQ(Pos(), kVisible);
  GuiTest::AdvanceTimers(2000);
  // The paging stops at the fifth page, well short of the highest position 90.
  EXPECT_EQ(Pos(), 5 * kVisible);
  GuiTest::Mouse(m_wnd.get(), WM_LBUTTONUP, track);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryBar, HeldScrollBarTest,
                         ::testing::Values(BarOwner{"ListBox", &MakeListBox}, BarOwner{"ReportList", &MakeReportList},
                                           BarOwner{"PlainWindow", &MakePlainWindow}),
                         [](const ::testing::TestParamInfo<BarOwner>& info) { return std::string(info.param.kind); });

TEST(ScrollBars, AHeldArrowEndsItsScrollOnceAtTheRelease) {
  GuiTest::Init();
  CScrolledWnd wnd;
  ASSERT_TRUE(wnd.Create("Scrolled", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 150, 100), nullptr, 0));
  wnd.SetScrollRange(SB_VERT, 0, 50);
  const CRect bar = wnd.ScrollBarRect(SB_VERT);
  const CPoint arrow(bar.CenterPoint().x, bar.bottom - 3);
  // Held for 300 ms: the press step plus the ticks at 250 and 300 ms give three line steps, and
  // the release adds one end code.
  GuiTest::Mouse(&wnd, WM_LBUTTONDOWN, arrow, MK_LBUTTON);
  GuiTest::AdvanceTimers(300);
  GuiTest::Mouse(&wnd, WM_LBUTTONUP, arrow);
  const std::vector<std::pair<UINT, UINT>> expected = {
      {WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_ENDSCROLL}};
  EXPECT_EQ(wnd.scrolls, expected);
}

// A window that goes away at a given scroll step, as a page closed by what it scrolled to would.
class CScrollClosingWnd : public CWnd {
public:
  // Counter owned by the test and raised on each line-down step; the window frees itself when it
  // reaches closeAt.
  int* steps = nullptr;
  int closeAt = 0;

protected:
  void OnVScroll(UINT code, UINT, CWnd*) {
    // After delete this nothing of the object may be touched, so the handler returns at once.
    if (code == SB_LINEDOWN && ++*steps == closeAt) delete this;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrollClosingWnd, CWnd)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

// At the press's own step or at a repeated one.
TEST(ScrollBars, AWindowThatGoesWhileItsArrowIsHeldStopsTheRepeat) {
  GuiTest::Init();
  // closeAt 1 deletes during the press's own step, 2 during the first timer repeat at 250 ms.
  for (int closeAt : {1, 2}) {
    int steps = 0;
    // Allocated with new because the window deletes itself; the test never frees it.
    auto* wnd = new CScrollClosingWnd;
    wnd->steps = &steps;
    wnd->closeAt = closeAt;
    ASSERT_TRUE(wnd->Create("Closing", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 150, 100), nullptr, 0));
    wnd->SetScrollRange(SB_VERT, 0, 50);
    const CRect bar = wnd->ScrollBarRect(SB_VERT);
    GuiTest::Mouse(wnd, WM_LBUTTONDOWN, CPoint(bar.CenterPoint().x, bar.bottom - 3), MK_LBUTTON);
    GuiTest::AdvanceTimers(1000);
    // Any later tick reaching the freed window would raise the counter past closeAt.
    EXPECT_EQ(steps, closeAt) << "no step reaches the window after it went";
    EXPECT_EQ(CWnd::GetCapture(), nullptr) << closeAt;
  }
}

}  // namespace
