/*
 * Tests CColorListCtrl, a report list whose custom-draw handling gives cells colours from a list
 * of rules. The fixture creates a popup host and a list with five rows and three columns. Tests
 * send NM_CUSTOMDRAW notifications to the host, as the list's paint would, and read the colours
 * written into the structure, or they grab a painted image. SetItemColor and SetRowColor append
 * rules to the list GetColors returns, and DeleteItem, DeleteAllItems and ClearColors remove them.
 */
#include "dialogs/ColorListCtrl.h"
#include "platform/gui/GuiTestHarness.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The list is created with this id, and each hand-built NMHDR carries it as the id of the sending
// control.
constexpr int kListId = 500;

// A list of five rows and three columns in a top-level host window.
class ColorListCtrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.Create("Static", "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 200), nullptr, 0));
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 180), &m_host, kListId));
    for (int c = 0; c < 3; ++c) m_list.InsertColumn(c, "col", LVCFMT_LEFT, 80);
    for (int r = 0; r < 5; ++r) {
      m_list.InsertItem(r, "");
      m_list.SetItemText(r, 1, "x");
    }
  }
  void TearDown() override { m_host.DestroyWindow(); }

  // The colours the list's custom-draw answer gives cell (row, column), as the paint asks them.
  std::pair<COLORREF, COLORREF> CellColours(int row, int column) {
    // This asks for the colours of one cell: the stage is item prepaint with the subitem flag, the
    // row goes in dwItemSpec and the column in iSubItem. The handler must answer CDRF_DODEFAULT
    // and fill in clrText and clrTextBk.
    NMLVCUSTOMDRAW cd;
    cd.nmcd.hdr = NMHDR{m_list.m_hWnd, kListId, NM_CUSTOMDRAW};
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    cd.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
    cd.iSubItem = column;
    const LRESULT r = m_host.SendMessage(WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&cd));
    EXPECT_EQ(r, CDRF_DODEFAULT);
    return {cd.clrText, cd.clrTextBk};
  }

  LRESULT Stage(DWORD stage) {
    NMLVCUSTOMDRAW cd;
    cd.nmcd.hdr = NMHDR{m_list.m_hWnd, kListId, NM_CUSTOMDRAW};
    cd.nmcd.dwDrawStage = stage;
    return m_host.SendMessage(WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&cd));
  }

  // These are the window text and window background colours that a cell without a rule must get.
  static std::pair<COLORREF, COLORREF> System() { return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)}; }

  CWnd m_host;
  CColorListCtrl m_list;
};

}  // namespace

// Prepaint asks for item notifications, item prepaint asks for subitem notifications, and
// post-paint stages get 0.
TEST_F(ColorListCtrlTest, CustomDrawAsksForItemsThenCellsAndIgnoresOtherStages) {
  EXPECT_EQ(Stage(CDDS_PREPAINT), CDRF_NOTIFYITEMDRAW);
  EXPECT_EQ(Stage(CDDS_ITEMPREPAINT), CDRF_NOTIFYSUBITEMDRAW);
  EXPECT_EQ(Stage(0x2), 0) << "post-paint";
  EXPECT_EQ(Stage(CDDS_ITEM | 0x2), 0) << "item post-paint";
}

TEST_F(ColorListCtrlTest, CellWithoutRuleHasSystemColoursAndTheLastRuleWins) {
  m_list.SetItemColor(1, 2, RGB(1, 2, 3), RGB(4, 5, 6));
  // A second rule on cell (1, 2) must override the first while the first stays stored.
  m_list.SetItemColor(1, 2, RGB(7, 8, 9), RGB(10, 11, 12));
  m_list.SetItemColor(2, 1, RGB(20, 0, 0), RGB(0, 20, 0));
  EXPECT_EQ(CellColours(0, 0), System());
  EXPECT_EQ(CellColours(1, 1), System()) << "a rule colours its own column only";
  EXPECT_EQ(CellColours(1, 2), std::make_pair(RGB(7, 8, 9), RGB(10, 11, 12)));
  EXPECT_EQ(CellColours(2, 1), std::make_pair(RGB(20, 0, 0), RGB(0, 20, 0)));
  EXPECT_EQ(m_list.GetColors().size(), 3u) << "rules are appended, never merged";
}

TEST_F(ColorListCtrlTest, RowColourCoversEveryColumn) {
  // One row rule must colour all three columns of row 3 and no other row.
  m_list.SetRowColor(3, RGB(9, 9, 9), RGB(200, 100, 50));
  for (int c = 0; c < 3; ++c) EXPECT_EQ(CellColours(3, c), std::make_pair(RGB(9, 9, 9), RGB(200, 100, 50))) << c;
  EXPECT_EQ(CellColours(2, 0), System());
}

// Deleting row 2 drops its rule, and row 3's rule moves to row 2 with its row. The former row 4
// had no rule, so it gets none. Deleting the out-of-range row 9 fails and keeps the rules.
TEST_F(ColorListCtrlTest, DeletingARowDropsItsRulesAndLaterRulesMoveUpWithTheirRows) {
  m_list.SetItemColor(2, 0, RGB(2, 2, 2), RGB(22, 22, 22));
  m_list.SetItemColor(3, 0, RGB(3, 3, 3), RGB(33, 33, 33));
  m_list.SetItemText(4, 2, "former row 4");
  ASSERT_TRUE(m_list.DeleteItem(2));
  EXPECT_EQ(m_list.GetItemCount(), 4);
  ASSERT_EQ(m_list.GetColors().size(), 1u);
  EXPECT_EQ(CellColours(2, 0), std::make_pair(RGB(3, 3, 3), RGB(33, 33, 33)))
      << "the former row 3, now at position 2, keeps its colour";
  EXPECT_EQ(m_list.GetItemText(3, 2), "former row 4");
  EXPECT_EQ(CellColours(3, 0), System()) << "the former row 4 had no rule and gets none";
  EXPECT_FALSE(m_list.DeleteItem(9));
  EXPECT_EQ(m_list.GetColors().size(), 1u);
}

TEST_F(ColorListCtrlTest, ClearingAndDeletingAllRowsRemoveEveryRule) {
  m_list.SetItemColor(0, 0, 1, 2);
  m_list.ClearColors();
  EXPECT_TRUE(m_list.GetColors().empty());
  m_list.SetItemColor(0, 0, 1, 2);
  EXPECT_TRUE(m_list.DeleteAllItems());
  EXPECT_EQ(m_list.GetItemCount(), 0);
  EXPECT_TRUE(m_list.GetColors().empty());
}

TEST_F(ColorListCtrlTest, PaintedCellShowsItsBackgroundColour) {
  m_list.SetItemColor(1, 2, RGB(0, 0, 0), RGB(250, 10, 10));
  const QImage image = GuiTest::Grab(&m_list);
  CRect cell, plain;
  // Each pixel is sampled at the centre of the cell's label rectangle: one cell has a rule and one
  // does not.
  ASSERT_TRUE(m_list.GetSubItemRect(1, 2, LVIR_LABEL, cell));
  ASSERT_TRUE(m_list.GetSubItemRect(0, 2, LVIR_LABEL, plain));
  EXPECT_EQ(image.pixelColor(cell.CenterPoint().x, cell.CenterPoint().y), QColor(250, 10, 10));
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  EXPECT_EQ(image.pixelColor(plain.CenterPoint().x, plain.CenterPoint().y),
            QColor(GetRValue(window), GetGValue(window), GetBValue(window)));
}

TEST_F(ColorListCtrlTest, DraggingAColumnDividerDoesNotResize) {
  CHeaderCtrl* header = m_list.GetHeaderCtrl();
  CRect first;
  ASSERT_TRUE(header->GetItemRect(0, &first));
  // The press starts on the right edge of the first header item, and the drag moves 40 pixels; the
  // width must stay 80.
  const CPoint divider(first.right, first.CenterPoint().y);
  GuiTest::Mouse(header, WM_LBUTTONDOWN, divider, MK_LBUTTON);
  GuiTest::Mouse(header, WM_MOUSEMOVE, CPoint(divider.x + 40, divider.y), MK_LBUTTON);
  GuiTest::Mouse(header, WM_LBUTTONUP, CPoint(divider.x + 40, divider.y));
  EXPECT_EQ(m_list.GetColumnWidth(0), 80);
}
