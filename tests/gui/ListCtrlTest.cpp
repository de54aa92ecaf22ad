/*
 * Checks the report list control through a host that records NM_CLICK and LVN_ITEMCHANGED with the
 * row each names. Fill gives each list the same two columns and three rows. The tests cover cell
 * texts and rectangles, click and key selection under single selection, and header divider drags,
 * which a list can refuse by answering HDN_BEGINTRACK. A vertical bar appears and disappears with
 * the row count and follows arrows, track, wheel and keys. Cells take the text background colour
 * and the rest of the list its background.
 */
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/ScrollInfo.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

class CListHost : public CWnd {
public:
  // Only NM_CLICK and LVN_ITEMCHANGED are kept; both carry an NMLISTVIEW, whose iItem gives the
  // row.
  std::vector<std::pair<UINT, int>> notices;  // (code, row)
  BOOL CreateTop() { return Create("Host", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0); }

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (nm->code == NM_CLICK || nm->code == LVN_ITEMCHANGED)
      notices.emplace_back(nm->code, reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem);
    return CWnd::OnNotify(wParam, lParam, result);
  }
};

// Refuses column resizing, as the program's report list does.
class CFixedColumnsList : public CListCtrl {
protected:
  // The header's notices reach the list before its parent; answering HDN_BEGINTRACK with 1 and
  // TRUE stops a drag before any width changes.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (reinterpret_cast<NMHDR*>(lParam)->code == HDN_BEGINTRACK) {
      *result = 1;
      return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
  }
};

// Columns are 80 and 100 wide; rows are CH1..CH3, and only row 1's second column reads
// "FL-Tweeter", the others "NULL".
template <typename List>
void Fill(List& list) {
  list.InsertColumn(0, "Output", LVCFMT_LEFT, 80);
  list.InsertColumn(1, "Role", LVCFMT_CENTER, 100);
  for (int i = 0; i < 3; ++i) {
    CString name;
    name.Format("CH%d", i + 1);
    list.InsertItem(i, name);
    list.SetItemText(i, 1, i == 1 ? "FL-Tweeter" : "NULL");
  }
}

TEST(ListCtrl, RowsAndColumnsHoldTheirTextsAndAClickSelectsARow) {
  CListHost host;
  ASSERT_TRUE(host.CreateTop());
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 300, 200), &host, 77));
  Fill(list);
  EXPECT_EQ(list.GetItemText(1, 1), "FL-Tweeter");
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
  CRect cell;
  // Row 2's second cell starts where the 80-wide first column ends and is 100 wide.
  ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_BOUNDS, cell));
  EXPECT_EQ(cell.left, 80);
  EXPECT_EQ(cell.Width(), 100);
  // The click selects row 2; NM_CLICK is the last notice, and the row gains its selection in
  // exactly one LVN_ITEMCHANGED.
  GuiTest::Mouse(&list, WM_LBUTTONDOWN, cell.CenterPoint(), MK_LBUTTON);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(host.notices.back(), std::make_pair(NM_CLICK, 2));
  EXPECT_EQ(std::count(host.notices.begin(), host.notices.end(), std::make_pair(LVN_ITEMCHANGED, 2)), 1);
  // Up moves the mark to row 1, and under LVS_SINGLESEL row 2 loses its selection.
  GuiTest::Key(&list, VK_UP);
  EXPECT_EQ(list.GetSelectionMark(), 1);
  EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), 0u) << "single selection";
}

TEST(ListCtrl, DraggingAHeaderDividerResizesUnlessTheListRefuses) {
  CListHost host;
  ASSERT_TRUE(host.CreateTop());
  CListCtrl free;
  CFixedColumnsList fixed;
  ASSERT_TRUE(free.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 90), &host, 78));
  ASSERT_TRUE(fixed.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 100, 300, 190), &host, 79));
  Fill(free);
  Fill(fixed);
  for (CListCtrl* list : {static_cast<CListCtrl*>(&free), static_cast<CListCtrl*>(&fixed)}) {
    CHeaderCtrl* header = list->GetHeaderCtrl();
    // Each list gets the same drag on its header: press on the first divider at x = 80, move to
    // 120, release. The free list's column grows to 120 and the refusing one's stays 80.
    GuiTest::Mouse(header, WM_LBUTTONDOWN, CPoint(80, 5), MK_LBUTTON);
    GuiTest::Mouse(header, WM_MOUSEMOVE, CPoint(120, 5), MK_LBUTTON);
    GuiTest::Mouse(header, WM_LBUTTONUP, CPoint(120, 5));
  }
  EXPECT_EQ(free.GetColumnWidth(0), 120);
  EXPECT_EQ(fixed.GetColumnWidth(0), 80);
}

// A report list of forty rows in a window that shows a few: the list's own bar takes its room from the
// rows and the header, is drawn, works by arrows and track, and follows the wheel and the keys.
TEST(ListCtrl, AReportListWithMoreRowsThanFitShowsAWorkingScrollBar) {
  // With one column and no rows the client keeps the full 200 width.
  GuiTest::Init();
  CListHost host;
  ASSERT_TRUE(host.CreateTop());
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 200, 150), &host, 77));
  list.InsertColumn(0, "Output", LVCFMT_LEFT, 80);
  CRect client;
  list.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 200) << "no bar while every row fits";
  constexpr int kRows = 40;
  for (int i = 0; i < kRows; ++i) list.InsertItem(i, "row");
  // RunPending lets layout held back by the inserts run before the client and bar are measured.
  GuiTest::RunPending();
  list.GetClientRect(&client);
  const CRect bar = list.ScrollBarRect(SB_VERT);
  ASSERT_FALSE(bar.IsRectEmpty());
  // The bar's room comes out of the client width, and the header stays inside what is left.
  EXPECT_EQ(client.Width(), 200 - bar.Width());
  CRect header;
  list.GetHeaderCtrl()->GetWindowRect(&header);
  EXPECT_LE(header.Width(), client.Width()) << "the header stays left of the bar";
  const int page = list.GetCountPerPage();
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  // With 40 rows the range ends at 39 and the page equals the rows shown at once.
  list.GetScrollInfo(SB_VERT, &si);
  EXPECT_EQ(si.nMax, kRows - 1);
  EXPECT_EQ(si.nPage, static_cast<UINT>(page));
  const QImage shot = GuiTest::Grab(&list);
  // A pixel 20 below the bar's centre must differ from one near the bottom of the list's rows,
  // which shows the bar area was painted.
  EXPECT_NE(shot.pixel(bar.CenterPoint().x, bar.CenterPoint().y + 20), shot.pixel(client.CenterPoint().x, client.bottom - 2))
      << "the bar is painted";

  // A click is a press and release at the same point.
  auto press = [&list](CPoint at) {
    GuiTest::Mouse(&list, WM_LBUTTONDOWN, at, MK_LBUTTON);
    GuiTest::Mouse(&list, WM_LBUTTONUP, at);
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    int top;
  };
  // Each step starts where the one before left the top row: the lower arrow takes it from 0 to 1,
  // the upper back to 0, the track below the thumb one page down, a wheel notch three rows
  // further, End to the last full page (40 - page), and Home to 0.
  const Step steps[] = {
      {"the lower arrow", [&] { press(CPoint(bar.CenterPoint().x, bar.bottom - 3)); }, 1},
      {"the upper arrow", [&] { press(CPoint(bar.CenterPoint().x, bar.top + 3)); }, 0},
      {"the track below the thumb", [&] { press(CPoint(bar.CenterPoint().x, bar.bottom - 20)); }, page},
      {"the wheel a notch down", [&] { GuiTest::Wheel(&list, -120); }, page + 3},
      {"End", [&] { GuiTest::Key(&list, VK_END); }, kRows - page},
      {"Home", [&] { GuiTest::Key(&list, VK_HOME); }, 0},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(list.GetTopIndex(), s.top) << s.what;
    // After every step the bar's position must equal the list's top row.
    EXPECT_EQ(list.GetScrollPos(SB_VERT), s.top) << s.what << ": the bar follows the list";
  }
  // Once emptied the list drops the bar, and the client width is 200 again.
  list.DeleteAllItems();
  list.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 200) << "an emptied list gives the bar's room back";
}

// Cells are filled with the text background colour, the rest of the list with its background; a list
// that sets no text background fills its cells with its background too.
TEST(ListCtrl, CellsShowTheTextBackgroundAndTheRestTheListBackground) {
  constexpr COLORREF kGrey = RGB(128, 128, 128), kPale = RGB(247, 247, 255);
  struct Case {
    const char* name;
    bool setTextBk;
    COLORREF cell;
  };
  // A list with no text background reports CLR_DEFAULT and fills its cells with its background,
  // kGrey.
  const Case cases[] = {{"text background set", true, kPale}, {"no text background", false, kGrey}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CListHost host;
    ASSERT_TRUE(host.CreateTop());
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &host, 77));
    list.SetBkColor(kGrey);
    if (c.setTextBk) list.SetTextBkColor(kPale);
    EXPECT_EQ(list.GetTextBkColor(), c.setTextBk ? kPale : CLR_DEFAULT);
    Fill(list);
    CRect cell;
    // LVIR_LABEL gives the second column's text area for row 0.
    ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_LABEL, cell));
    const QImage shot = GuiTest::Grab(&list);
    // The cell's corner lies left of its centred text and inside its grid line.
    const QColor inCell = shot.pixelColor(cell.left + 2, cell.top + 2);
    EXPECT_EQ(RGB(inCell.red(), inCell.green(), inCell.blue()), c.cell);
    CRect client;
    list.GetClientRect(&client);
    // Three pixels above the client's bottom lies below the three rows, where only the list's
    // background shows.
    const QColor below = shot.pixelColor(client.CenterPoint().x, client.bottom - 3);
    EXPECT_EQ(RGB(below.red(), below.green(), below.blue()), kGrey);
  }
}

}  // namespace
