/*
 * Checks the tab control and the list box as children of a host that records their notices and
 * commands. A tab click asks the parent with TCN_SELCHANGING before TCN_SELCHANGE, and the parent
 * can refuse the change. AdjustRect's two directions undo each other. Owner-drawn tabs and rows go
 * through DrawItem with ODS_SELECTED on the selected one, and a list box moves its selection and
 * top row by click, key and wheel, sending LBN_SELCHANGE to the host.
 */
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/TabCtrl.h"

#include <gtest/gtest.h>

namespace {

// Records notices from its children; can refuse a tab change.
class CNoticeHost : public CWnd {
public:
  // Every WM_NOTIFY code, in the order it arrived.
  std::vector<UINT> notices;
  // (control id, notification code) of each WM_COMMAND.
  std::vector<std::pair<UINT, UINT>> commands;
  bool refuseTabChange = false;
  BOOL CreateTop() { return Create("Host", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0); }

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* nm = reinterpret_cast<NMHDR*>(lParam);
    notices.push_back(nm->code);
    // Setting *result to TRUE and returning TRUE answers TCN_SELCHANGING with a refusal, so the
    // tab keeps its selection; other notices go on to the base.
    if (nm->code == TCN_SELCHANGING && refuseTabChange) {
      *result = TRUE;
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word carries the control's id and the high word the notification code.
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
};

// An owner-drawn control that records what it was asked to draw.
template <typename Base>
class CDrawRecorder : public Base {
public:
  std::vector<std::pair<UINT, UINT>> drawn;  // (item, state)
  // Each item drawn is recorded as (itemID, itemState) and its rectangle filled.
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    drawn.emplace_back(dis->itemID, dis->itemState);
    dis->pDC->FillSolidRect(&dis->rcItem, RGB(1, 2, 3));
  }
  // Every row measures 24 high, whatever it holds.
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 24; }
};

TEST(TabCtrl, AClickAsksTheParentBeforeTheSelectionChanges) {
  CNoticeHost host;
  ASSERT_TRUE(host.CreateTop());
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 150), &host, 1368));
  tabs.InsertItem(0, "Output");
  tabs.InsertItem(1, "Mix");
  tabs.InsertItem(2, "Input");
  EXPECT_EQ(tabs.GetCurSel(), 0);
  CRect second;
  ASSERT_TRUE(tabs.GetItemRect(1, &second));
  GuiTest::Mouse(&tabs, WM_LBUTTONDOWN, second.CenterPoint(), MK_LBUTTON);
  EXPECT_EQ(tabs.GetCurSel(), 1);
  EXPECT_EQ(host.notices, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  // From here the host refuses, so the click on the third tab leaves tab 1 selected.
  host.refuseTabChange = true;
  CRect third;
  tabs.GetItemRect(2, &third);
  GuiTest::Mouse(&tabs, WM_LBUTTONDOWN, third.CenterPoint(), MK_LBUTTON);
  EXPECT_EQ(tabs.GetCurSel(), 1);
  CRect area(0, 0, 300, 150);
  // FALSE shrinks a window rectangle to the display area and TRUE grows it back, so the round trip
  // returns the rectangle it started from.
  tabs.AdjustRect(FALSE, &area);
  tabs.AdjustRect(TRUE, &area);
  EXPECT_EQ(area, CRect(0, 0, 300, 150));
}

TEST(TabCtrl, OwnerDrawnTabsAreDrawnByTheControlWithTheSelectedState) {
  CNoticeHost host;
  ASSERT_TRUE(host.CreateTop());
  CDrawRecorder<CTabCtrl> tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED, CRect(0, 0, 300, 150), &host, 1369));
  tabs.InsertItem(0, "A");
  tabs.InsertItem(1, "B");
  tabs.SetCurSel(1);
  tabs.UpdateWindow();
  // Tab 0 is drawn with state 0 and the selected tab 1 with ODS_SELECTED.
  EXPECT_EQ(tabs.drawn, (std::vector<std::pair<UINT, UINT>>{{0, 0}, {1, ODS_SELECTED}}));
}

TEST(ListBox, ClicksKeysAndTheWheelMoveSelectionAndTopRow) {
  CNoticeHost host;
  ASSERT_TRUE(host.CreateTop());
  CListBox list;
  // LBS_NOTIFY is what makes the list send LBN_SELCHANGE to the host; the list is 64 high.
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 64), &host, 900));
  for (const char* s : {"12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct", "36dB/Oct", "42dB/Oct", "48dB/Oct", "OFF"})
    list.AddString(s);
  list.SetItemData(7, 99);
  // y = 20 falls in the second row, so the click selects index 1.
  GuiTest::Mouse(&list, WM_LBUTTONDOWN, CPoint(10, 20), MK_LBUTTON);
  EXPECT_EQ(list.GetCurSel(), 1);
  GuiTest::Key(&list, VK_DOWN);
  EXPECT_EQ(list.GetCurSel(), 2);
  // The click and the Down key each send one (900, LBN_SELCHANGE).
  EXPECT_EQ(host.commands, (std::vector<std::pair<UINT, UINT>>{{900, LBN_SELCHANGE}, {900, LBN_SELCHANGE}}));
  // One notch down (-120) moves the top row from 0 to 3.
  GuiTest::Wheel(&list, -120);
  EXPECT_EQ(list.GetTopIndex(), 3);
  list.SetCurSel(7);
  // Four rows are visible, so showing row 7 at the bottom puts row 4 on top (7 - 4 + 1 = 4).
  EXPECT_EQ(list.GetTopIndex(), 4) << "the selection is scrolled into view";
  EXPECT_EQ(list.GetItemData(7), 99u);
  CString text;
  list.GetText(7, text);
  EXPECT_EQ(text, "OFF");
  // DeleteString returns the 7 rows left, and the selection moves up with its row from 7 to 6.
  EXPECT_EQ(list.DeleteString(0), 7);
  EXPECT_EQ(list.GetCurSel(), 6);
}

TEST(ListBox, AnOwnerDrawnListMeasuresOnceAndDrawsTheVisibleRows) {
  CNoticeHost host;
  ASSERT_TRUE(host.CreateTop());
  CDrawRecorder<CListBox> list;
  // A 50-high list with 24-high rows shows rows 0 and 1 whole and row 2 (from 48) in part, so all
  // three are drawn.
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(0, 0, 100, 50), &host, 901));
  // The height is measured once at creation, before any row exists.
  EXPECT_EQ(list.GetItemHeight(0), 24);
  list.AddString("a");
  list.AddString("b");
  list.AddString("c");
  list.SetCurSel(1);
  list.UpdateWindow();
  EXPECT_EQ(list.drawn, (std::vector<std::pair<UINT, UINT>>{{0, 0}, {1, ODS_SELECTED}, {2, 0}}));
}

}  // namespace
