/*
 * Exercises the drop popup and its hosted list on their own. The popup is created on the test page
 * and starts hidden. The tests fill the list with plain rows or with grouped rows led by a header
 * row, open the popup at a fixed place, and drive it with mouse and keys. A pick reaches the page
 * as WM_COMBO_SELECT with the row in wParam, and the rows' records, groups, colours and focus
 * handling are checked directly.
 */
#include "DropListFixture.h"

#include "controls/DropList.h"
#include "platform/gui/Menu.h"

namespace {

// The list's default background and selection colours; the selection colour is also expected as
// the popup-menu accent.
constexpr COLORREF kListBack = RGB(27, 34, 50);
constexpr COLORREF kListSel = RGB(13, 133, 138);

class DropPopupTest : public DropListTest {
protected:
  void SetUp() override {
    DropListTest::SetUp();
    ASSERT_TRUE(m_popup.Create(&m_page, 0));
    m_list = m_popup.GetList();
  }
  void Open(int rows) {
    // 120 px wide with 16 px per row, the list's row height, so every row is visible.
    m_popup.MoveWindow(CRect(50, 50, 170, 50 + rows * 16), FALSE);
    m_popup.ShowWindow(SW_SHOWNORMAL);
    // Pending work runs before the notices are cleared, so anything the opening posts is dropped
    // and not taken for a pick.
    GuiTest::RunPending();
    m_page.notices.clear();
  }
  CPoint RowCentre(int row) {
    CRect rc;
    m_list->GetItemRect(row, &rc);
    return rc.CenterPoint();
  }
  void ClickRow(int row) {
    GuiTest::Mouse(m_list, WM_MOUSEMOVE, RowCentre(row));
    GuiTest::Mouse(m_list, WM_LBUTTONDOWN, RowCentre(row), MK_LBUTTON);
    GuiTest::Mouse(m_list, WM_LBUTTONUP, RowCentre(row));
  }

  CDropPopup m_popup;
  CDropList* m_list = nullptr;
};

TEST_F(DropPopupTest, ThePopupHostsItsListAndStartsClosed) {
  EXPECT_FALSE(m_popup.IsWindowVisible());
  EXPECT_EQ(m_popup.IsShown(), 0);
  EXPECT_EQ(m_popup.GetExStyle() & WS_EX_TOPMOST, WS_EX_TOPMOST);
  EXPECT_EQ(m_list->GetDlgCtrlID(), static_cast<int>(IDC_DROP_LIST));
  EXPECT_EQ(m_list->GetItemHeight(0), 16);
  m_popup.MoveWindow(CRect(10, 20, 110, 84));
  CRect list;
  m_list->GetClientRect(&list);
  EXPECT_EQ(list, CRect(0, 0, 100, 64)) << "the list fills the popup";
}

TEST_F(DropPopupTest, PlainRowsOpenGroupOneAndTheSecondRowTakesTheStoredSelection) {
  // The stored selection is set before any rows exist; it becomes current only once there is a
  // second row.
  m_list->SetStoredSel(0);
  EXPECT_EQ(m_list->AddString("Ms"), 0);
  EXPECT_EQ(m_list->GetGroupCount(), 1);
  EXPECT_EQ(m_list->GetCurSel(), LB_ERR);
  EXPECT_EQ(m_list->AddString("Cm"), 1);
  EXPECT_EQ(m_list->GetCurSel(), 0);
  // Inserting at the top shifts the records along with their rows, so three rows mean records 0 to
  // 2 and no record 3.
  EXPECT_EQ(m_list->InsertString(0, "Inch"), 0);
  ASSERT_NE(m_list->GetRecord(2), nullptr);
  EXPECT_EQ(m_list->GetRecord(3), nullptr) << "rows and records stay in step";
  EXPECT_EQ(m_list->GetGroupCount(), 1);
  m_list->SetStoredSel(2);
  m_list->ResetContent();
  EXPECT_EQ(m_list->GetCount(), 0);
  EXPECT_EQ(m_list->GetStoredSel(), 0);
  EXPECT_EQ(m_list->GetGroupCount(), 0);
  m_list->AddString("Ms");
  EXPECT_EQ(m_list->GetGroupCount(), 1) << "the next plain row opens group 1 again";
}

TEST_F(DropPopupTest, GroupRowsStartWithAHeaderAndCannotSkipAGroup) {
  // The first row of a group becomes its header and keeps the text colour passed in. The next row
  // of that group is plain and becomes the current item.
  EXPECT_EQ(m_list->AddItem("Inputs", 1, RGB(255, 255, 0), RGB(0, 0, 0)), 0);
  EXPECT_EQ(m_list->GetRecord(0)->bHeader, 1);
  EXPECT_EQ(m_list->GetRecord(0)->crText, RGB(255, 255, 0));
  EXPECT_EQ(m_list->AddItem("AUX1", 1, RGB(1, 2, 3), RGB(4, 5, 6)), 1);
  EXPECT_EQ(m_list->GetRecord(1)->bHeader, 0);
  EXPECT_EQ(m_list->GetCurItem(), m_list->GetRecord(1));
  // Group 3 after group 1 would skip group 2, so the row is refused and nothing is added.
  EXPECT_EQ(m_list->AddItem("Far", 3, 0, 0), LB_ERR);
  EXPECT_EQ(m_list->GetCount(), 2);
  EXPECT_EQ(m_list->GetGroupCount(), 1);
  EXPECT_EQ(m_list->InsertString(0, "Top"), 0);
  EXPECT_EQ(m_list->GetRecord(1)->bHeader, 1) << "the header's record moved down with its row";
}

TEST_F(DropPopupTest, DeletingAHeaderRemovesItsGroupUpToTheNextHeader) {
  // Rows: 0 G1, 1 a, 2 b, 3 G2, 4 c, with G1 and G2 as the headers of groups 1 and 2.
  m_list->AddItem("G1", 1, 0, 0);
  m_list->AddItem("a", 1, 0, 0);
  m_list->AddItem("b", 1, 0, 0);
  m_list->AddItem("G2", 2, 0, 0);
  m_list->AddItem("c", 2, 0, 0);
  // Index 5 is past the last row.
  EXPECT_EQ(m_list->DeleteString(5), LB_ERR);
  EXPECT_EQ(m_list->DeleteString(1), 4) << "a plain row: the remaining count";
  // Deleting header G1 also takes b, the remaining row of its group, and stops before G2.
  EXPECT_EQ(m_list->DeleteString(0), 1) << "stopped by the next header";
  CString text;
  m_list->GetText(0, text);
  EXPECT_EQ(text, "G2");
  EXPECT_EQ(m_list->GetGroupCount(), 1);
  EXPECT_EQ(m_list->DeleteString(0), 0) << "a group running to the end takes every row after it";
  EXPECT_EQ(m_list->GetGroupCount(), 0);
  EXPECT_EQ(m_list->GetCurItem(), nullptr);
}

TEST_F(DropPopupTest, OnlyTheFirstListFontCounts) {
  CFont small, large;
  small.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  large.CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  m_list->SetListFont(&small);
  EXPECT_EQ(m_list->GetItemHeight(0), 14);
  EXPECT_EQ(m_list->GetFont(), &small);
  // The list keeps the first font it was given; a later font changes neither the font nor the 14
  // px row height.
  m_list->SetListFont(&large);
  EXPECT_EQ(m_list->GetItemHeight(0), 14);
  EXPECT_EQ(m_list->GetFont(), &small);
}

TEST_F(DropPopupTest, AClickOnARowClosesThePopupAndTellsTheOwner) {
  for (const char* s : {"12dB/Oct", "18dB/Oct", "24dB/Oct"}) m_list->AddString(s);
  Open(3);
  ClickRow(2);
  EXPECT_FALSE(m_popup.IsWindowVisible());
  EXPECT_EQ(m_popup.IsShown(), 0);
  EXPECT_EQ(m_page.Take(WM_COMBO_SELECT), (std::vector<ControlNotice>{{WM_COMBO_SELECT, 2, 0}}));
}

TEST_F(DropPopupTest, AClickOnTheRowTheMouseAlreadySelectedStillPicksIt) {
  m_list->AddString("Ms");
  m_list->AddString("Cm");
  Open(2);
  // Moving over a row already selects it, yet a click on that row must still post a pick.
  GuiTest::Mouse(m_list, WM_MOUSEMOVE, RowCentre(1));
  EXPECT_EQ(m_list->GetCurSel(), 1) << "hot tracking";
  ClickRow(1);
  EXPECT_EQ(m_page.Take(WM_COMBO_SELECT), (std::vector<ControlNotice>{{WM_COMBO_SELECT, 1, 0}}));
}

TEST_F(DropPopupTest, AClickOnAHeaderLeavesThePopupOpenAndTellsNobody) {
  // Both rows are in group 1, so row 0 is its header.
  m_list->AddItem("Inputs", 1, RGB(255, 255, 255), RGB(255, 255, 255));
  m_list->AddItem("AUX1", 1, RGB(255, 255, 255), RGB(255, 255, 255));
  Open(2);
  ClickRow(0);
  EXPECT_TRUE(m_popup.IsWindowVisible());
  EXPECT_TRUE(m_page.Take(WM_COMBO_SELECT).empty());
}

// The open list has the keyboard, wherever the pointer is: the keys move the highlight over the
// plain rows, Enter picks it and Escape closes with the stored row.
TEST_F(DropPopupTest, KeysMoveTheHighlightEnterPicksAndEscapeRestoresTheStoredRow) {
  struct Case {
    std::vector<UINT> keys;
    int highlight;  // after the keys
    bool open;
    int picked;  // -1: no pick reached the owner
  };
  // Headers are row 0 Inputs and row 3 Other; the plain rows are 1 High, 2 AUX, 4 Bluetooth and 5
  // Off. The highlight starts at 2 in every case. Down from 2 skips header 3 and reaches 4, Up
  // never goes above 1, and Escape after End puts the highlight back on the stored row 2.
  const Case cases[] = {
      {{VK_DOWN}, 4, true, -1},
      {{VK_DOWN, VK_DOWN, VK_DOWN}, 5, true, -1},
      {{VK_UP}, 1, true, -1},
      {{VK_DOWN, VK_UP}, 2, true, -1},
      {{VK_UP, VK_UP, VK_UP}, 1, true, -1},
      {{VK_HOME}, 1, true, -1},
      {{VK_END}, 5, true, -1},
      {{VK_DOWN, VK_RETURN}, 4, false, 4},
      {{VK_HOME, VK_RETURN}, 1, false, 1},
      {{VK_END, VK_ESCAPE}, 2, false, -1},
  };
  m_list->AddItem("Inputs", 1, RGB(200, 200, 200), RGB(255, 255, 255));
  m_list->AddItem("High", 1, RGB(200, 200, 200), RGB(255, 255, 255));
  m_list->AddItem("AUX", 1, RGB(200, 200, 200), RGB(255, 255, 255));
  m_list->AddItem("Other", 2, RGB(200, 200, 200), RGB(255, 255, 255));
  m_list->AddItem("Bluetooth", 2, RGB(200, 200, 200), RGB(255, 255, 255));
  m_list->AddItem("Off", 2, RGB(200, 200, 200), RGB(255, 255, 255));
  m_list->SetStoredSel(2);
  for (const Case& c : cases) {
    // Reset for each case, since the previous case's keys moved the highlight.
    m_list->SetCurSel(2);
    Open(6);
    m_list->SetFocus();
    GuiTest::PointerAway(&m_page);
    for (UINT key : c.keys) GuiTest::Key(m_list, key);
    EXPECT_EQ(m_list->GetCurSel(), c.highlight) << c.keys.size() << " keys ending " << c.keys.back();
    EXPECT_EQ(m_popup.IsWindowVisible() != FALSE, c.open) << c.keys.size() << " keys ending " << c.keys.back();
    const std::vector<ControlNotice> picks = m_page.Take(WM_COMBO_SELECT);
    if (c.picked < 0) EXPECT_TRUE(picks.empty());
    else EXPECT_EQ(picks, (std::vector<ControlNotice>{{WM_COMBO_SELECT, static_cast<WPARAM>(c.picked), 0}}));
    // Hides the popup so the next case opens it afresh.
    m_popup.ShowWindow(SW_HIDE);
  }
}

TEST_F(DropPopupTest, TheListLosingTheFocusClosesThePopup) {
  m_list->AddString("Ms");
  Open(1);
  m_list->SetFocus();
  EXPECT_TRUE(m_popup.IsWindowVisible());
  m_page.SetFocus();
  EXPECT_FALSE(m_popup.IsWindowVisible());
}

TEST_F(DropPopupTest, RowsArePaintedOnTheDarkBackgroundWithTheSelectionInTeal) {
  m_list->AddString("Ms");
  m_list->AddString("Cm");
  m_list->SetCurSel(1);
  m_popup.MoveWindow(CRect(50, 50, 170, 130), FALSE);
  const QImage image = Picture(*m_list);
  // Rows are 16 px: y 8 is inside row 0, y 24 is inside the selected row 1, and y 70 lies past the
  // 32 px of rows in the 80 px high popup.
  EXPECT_EQ(image.pixel(1, 8), Rgb(kListBack)) << "a plain row";
  EXPECT_EQ(image.pixel(1, 24), Rgb(kListSel)) << "the selected row";
  EXPECT_EQ(image.pixel(60, 70), Rgb(kListBack)) << "below the last row";
  EXPECT_EQ(AfxPopupMenuLook().accent, kListSel) << "menus and drop-down lists highlight on the same accent";
  m_list->SetSelColor(RGB(200, 0, 0));
  m_list->SetBackColor(RGB(0, 0, 90));
  const QImage recoloured = Picture(*m_list);
  EXPECT_EQ(recoloured.pixel(1, 24), Rgb(RGB(200, 0, 0)));
  EXPECT_EQ(recoloured.pixel(60, 70), Rgb(RGB(0, 0, 90)));
}

TEST_F(DropPopupTest, DestroyingTheOwnerTakesThePopupWithIt) {
  CWnd owner;
  ASSERT_TRUE(owner.Create("Owner", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &m_page, 77));
  CDropPopup popup;
  ASSERT_TRUE(popup.Create(&owner, 0));
  // The popup is created on the owner, so destroying the owner is expected to destroy the popup
  // and its list and clear both handles.
  owner.DestroyWindow();
  EXPECT_EQ(popup.m_hWnd, nullptr);
  EXPECT_EQ(popup.GetList()->m_hWnd, nullptr);
  GuiTest::RunPending();
}

}  // namespace
