#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/ListCtrl.h"

#include <gtest/gtest.h>

namespace {

class CListHost : public CWnd {
public:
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
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (reinterpret_cast<NMHDR*>(lParam)->code == HDN_BEGINTRACK) {
      *result = 1;
      return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
  }
};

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
  ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_BOUNDS, cell));
  EXPECT_EQ(cell.left, 80);
  EXPECT_EQ(cell.Width(), 100);
  GuiTest::Mouse(&list, WM_LBUTTONDOWN, cell.CenterPoint(), MK_LBUTTON);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(host.notices.back(), std::make_pair(NM_CLICK, 2));
  EXPECT_EQ(std::count(host.notices.begin(), host.notices.end(), std::make_pair(LVN_ITEMCHANGED, 2)), 1);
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
    GuiTest::Mouse(header, WM_LBUTTONDOWN, CPoint(80, 5), MK_LBUTTON);
    GuiTest::Mouse(header, WM_MOUSEMOVE, CPoint(120, 5), MK_LBUTTON);
    GuiTest::Mouse(header, WM_LBUTTONUP, CPoint(120, 5));
  }
  EXPECT_EQ(free.GetColumnWidth(0), 120);
  EXPECT_EQ(fixed.GetColumnWidth(0), 80);
}

}  // namespace
