#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ScrollInfo.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kRows = 100;
constexpr int kRowHeight = 16;
constexpr int kVisible = 10;
constexpr int kBar = 17;

// A list of a hundred rows, ten of them visible, with a vertical scroll bar, in a plain parent.
class LongListTest : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    ASSERT_TRUE(m_parent.Create("Host", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, CRect(0, 0, 120, kVisible * kRowHeight), &m_parent, 5));
    m_list.SetItemHeight(0, kRowHeight);
    for (int i = 0; i < kRows; ++i) {
      CString text;
      text.Format("row %d", i);
      m_list.AddString(text);
    }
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
  EXPECT_EQ(client.Width(), 120 - kBar);
  EXPECT_EQ(Bar(), CRect(120 - kBar, 0, 120, kVisible * kRowHeight));
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  m_list.GetScrollInfo(SB_VERT, &si);
  EXPECT_EQ(si.nMax, kRows - 1);
  EXPECT_EQ(si.nPage, static_cast<UINT>(kVisible));
  const QImage shot = GuiTest::Grab(&m_list);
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
  Press(CPoint(bar.CenterPoint().x, bar.bottom - kBar - 3));
  EXPECT_EQ(m_list.GetTopIndex(), kVisible) << "the track below the thumb scrolls a page";
  EXPECT_EQ(m_list.GetScrollPos(SB_VERT), kVisible) << "the bar follows the list";

  const CPoint thumb(bar.CenterPoint().x, bar.top + kBar + 6 + (bar.Height() - 2 * kBar) * kVisible / kRows);
  GuiTest::Mouse(&m_list, WM_LBUTTONDOWN, thumb, MK_LBUTTON);
  GuiTest::Mouse(&m_list, WM_MOUSEMOVE, CPoint(thumb.x, bar.bottom), MK_LBUTTON);
  EXPECT_EQ(m_list.GetTopIndex(), kRows - kVisible) << "the thumb dragged to the end shows the last rows";
  GuiTest::Mouse(&m_list, WM_MOUSEMOVE, CPoint(thumb.x, bar.top - 50), MK_LBUTTON);
  GuiTest::Mouse(&m_list, WM_LBUTTONUP, CPoint(thumb.x, bar.top - 50));
  EXPECT_EQ(m_list.GetTopIndex(), 0) << "and back to the start, even when the pointer leaves the bar";
  EXPECT_EQ(CWnd::GetCapture(), nullptr) << "the release lets the pointer go";
  EXPECT_EQ(m_list.GetCurSel(), LB_ERR) << "the bar scrolls without choosing a row";
}

TEST_F(LongListTest, TheWheelAndTheKeysScrollAndTheBarFollows) {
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
  for (const Step& s : steps) {
    GuiTest::Key(&m_list, s.key);
    EXPECT_EQ(m_list.GetCurSel(), s.selection) << "key " << s.key;
    EXPECT_EQ(m_list.GetTopIndex(), s.top) << "key " << s.key;
    EXPECT_EQ(m_list.GetScrollPos(SB_VERT), s.top) << "key " << s.key;
  }
}

TEST_F(LongListTest, AListThatFitsShowsNoBar) {
  while (m_list.GetCount() > kVisible) m_list.DeleteString(0);
  EXPECT_TRUE(Bar().IsRectEmpty());
  CRect client;
  m_list.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 120);
}

// A plain window with both bars hears its own bars as WM_VSCROLL and WM_HSCROLL.
class CScrolledWnd : public CWnd {
public:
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
  EXPECT_EQ(client, CRect(0, 0, 150 - kBar, 100 - kBar));
  const CRect horz = wnd.ScrollBarRect(SB_HORZ);
  GuiTest::Mouse(&wnd, WM_LBUTTONDOWN, CPoint(horz.right - 3, horz.CenterPoint().y), MK_LBUTTON);
  GuiTest::Wheel(&wnd, WHEEL_DELTA);
  const std::vector<std::pair<UINT, UINT>> expected = {
      {WM_HSCROLL, SB_LINERIGHT}, {WM_HSCROLL, SB_ENDSCROLL}, {WM_VSCROLL, SB_LINEUP}, {WM_VSCROLL, SB_LINEUP},
      {WM_VSCROLL, SB_LINEUP},    {WM_VSCROLL, SB_ENDSCROLL}};
  EXPECT_EQ(wnd.scrolls, expected);
}

}  // namespace
