/*
 * Sends mouse messages and popup-menu choices to the grid and checks focus, selection, tracking
 * mode and what reaches the owner. Popup menus are caught by a hook that sees the built menu and
 * returns the chosen command id. The wheel test builds its own 40-row grid each time, to show that
 * scroll steps are posted and land only after pending events run.
 */
#include "tests/grid/GridFixture.h"

#include "grid/InPlaceEdit.h"
#include "model/GlobalData.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/ScrollInfo.h"
#include "res/ResourceGrid.h"

namespace {

// Item texts in menu order, for comparing whole menus.
std::vector<std::string> MenuTexts(const CMenu& menu) {
  std::vector<std::string> texts;
  for (const CMenu::Item& item : menu.Items()) texts.push_back(item.text.GetString());
  return texts;
}

}  // namespace

TEST_F(GridTest, PressesOnTheTopRowDoNothing) {
  MakeGrid(5, 3, 1, 1);
  int menus = 0;
  // Counts each menu and returns 0, so no command is chosen.
  AfxSetPopupMenuHook([&](const CMenu&, CPoint) {
    ++menus;
    return 0u;
  });
  // Each down message plus one is the matching up message, WM_LBUTTONUP or WM_RBUTTONUP.
  for (UINT message : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
    GuiTest::Mouse(&m_grid, message, CellCentre(0, 2), MK_LBUTTON);
    GuiTest::Mouse(&m_grid, message + 1, CellCentre(0, 2));
  }
  EXPECT_EQ(menus, 0);
  EXPECT_EQ(m_grid.GetSelectedCount(), 0);
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(-1, -1));
}

TEST_F(GridTest, APressOnTheFirstColumnActsOnTheSecondAndRowSelectTakesTheRow) {
  MakeGrid(5, 3, 1, 1);
  m_grid.SetRowSelectMode(TRUE);
  // A press on fixed column 0 of row 2 acts on (2,1); row select then selects the row's other
  // cells too. Releasing ends tracking, and the owner gets a WM_COMMAND whose wParam is the grid
  // id.
  GuiTest::Mouse(&m_grid, WM_LBUTTONDOWN, CellCentre(2, 0), MK_LBUTTON);
  GuiTest::Mouse(&m_grid, WM_LBUTTONUP, CellCentre(2, 0));
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(2, 1));
  EXPECT_TRUE(m_grid.GetItemState(2, 1) & CELL_STATE_SELECTED);
  EXPECT_TRUE(m_grid.GetItemState(2, 2) & CELL_STATE_SELECTED);
  EXPECT_EQ(m_grid.GetTrackMode(), TRACK_NONE);
  ASSERT_FALSE(m_owner.commands.empty());
  EXPECT_EQ(m_owner.commands.back(), static_cast<WPARAM>(kGridId));
}

TEST_F(GridTest, RightClickOffersTheMachinePresetMenuToTheParent) {
  MakeGrid(5, 3, 1, 1);
  // Runs once per language; the hook records the menu texts and picks the delete-preset item.
  for (int language : {0, 1}) {
    g_nLanguage = language;
    std::vector<std::string> shown;
    AfxSetPopupMenuHook([&](const CMenu& menu, CPoint) {
      shown = MenuTexts(menu);
      return ID_GRID_DELETE_PRESET;
    });
    m_owner.commands.clear();
    GuiTest::Mouse(&m_grid, WM_RBUTTONDOWN, CellCentre(3, 2), MK_RBUTTON);
    // Lets pending events run before checking the menu and the command.
    GuiTest::RunPending();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], language ? "删除 机器预置场景(&D)" : "Delete Machine Preset(&D)");
    EXPECT_EQ(m_grid.GetRightClickedCell(), CCellRef(3, 2));
    ASSERT_FALSE(m_owner.commands.empty());
    // The chosen id arrives as the low word of the owner's last WM_COMMAND.
    EXPECT_EQ(LOWORD(m_owner.commands.back()), ID_GRID_DELETE_PRESET);
  }
  // The first two items were fixed when the menu was built (in English).
  EXPECT_EQ(MenuTexts(m_grid.GetCellMenu())[0], "Load Machine Preset(&E)");
}

TEST_F(GridTest, WithoutEditingADoubleClickOnTheFirstColumnReportsIt) {
  MakeGrid(5, 3, 1, 1);
  // Focus marking off; a double click on column 1 sends NM_DBLCLK for (3,1), and one on column 2
  // sends no notice.
  m_grid.SetFocusMarking(FALSE);
  GuiTest::Mouse(&m_grid, WM_LBUTTONDOWN, CellCentre(3, 1), MK_LBUTTON);
  GuiTest::Mouse(&m_grid, WM_LBUTTONUP, CellCentre(3, 1));
  m_owner.Take();
  GuiTest::Mouse(&m_grid, WM_LBUTTONDBLCLK, CellCentre(3, 1), MK_LBUTTON);
  GuiTest::Mouse(&m_grid, WM_LBUTTONUP, CellCentre(3, 1));
  EXPECT_EQ(m_owner.Take(), (std::vector<GridNotice>{{static_cast<int>(NM_DBLCLK), 3, 1}}));
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(3, 1));
  GuiTest::Mouse(&m_grid, WM_LBUTTONDOWN, CellCentre(3, 2), MK_LBUTTON);
  GuiTest::Mouse(&m_grid, WM_LBUTTONUP, CellCentre(3, 2));
  m_owner.Take();
  GuiTest::Mouse(&m_grid, WM_LBUTTONDBLCLK, CellCentre(3, 2), MK_LBUTTON);
  EXPECT_TRUE(m_owner.Take().empty());
}

TEST_F(GridTest, TheWheelPostsLineOrPageStepsPerNotch) {
  struct Case {
    int lines;
    int delta;
    int expectedPosition;
  };
  // 40 rows of 20 pixels; the position starts at 200 (ten rows down).
  const Case cases[] = {
      {3, 120, 200 - 3 * 20}, {3, -120, 200 + 3 * 20}, {3, 40, 200 - 20}, {-1, -240, 200 + 2 * 80},
  };
  // One 120 notch at 3 lines moves three 20-pixel rows, 200 to 140. A 40 delta still moves one
  // row, to 180. At -1 lines each notch moves a page of 80 pixels, so -240 goes 200 to 360.
  for (const Case& c : cases) {
    CGridCtrl grid(40, 3, 1, 1);
    ASSERT_TRUE(grid.Create(CRect(0, 0, 300, 100), &m_owner, 100, WS_CHILD | WS_VISIBLE));
    for (int row = 0; row < 40; ++row) grid.SetRowHeight(row, 20);
    grid.UpdateScrollBars();
    grid.SetScrollPosition(SB_VERT, 200);
    grid.SetWheelLines(c.lines);
    // The delta sits in the high word as a signed short.
    grid.SendMessage(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(static_cast<short>(c.delta))), 0);
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 200) << "posted, not sent";
    GuiTest::RunPending();
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), c.expectedPosition) << c.lines << " " << c.delta;
  }
}

TEST_F(GridTest, AnUnchangedEditResultChangesNothing) {
  MakeGrid(4, 3, 1, 1);
  // Ending with the cell's own text "2,2" leaves it unmodified.
  m_grid.OnEndEditCell(2, 2, "2,2");
  EXPECT_FALSE(m_grid.GetModified(2, 2));
  m_grid.OnEndEditCell(2, 2, "new");
  EXPECT_TRUE(m_grid.GetModified(2, 2));
  EXPECT_EQ(m_grid.GetItemText(2, 2), "new");
}

TEST_F(GridTest, ADragPreparedOnAFocusedGridIsClearedOnRelease) {
  MakeGrid(5, 3, 1, 1);
  m_grid.AllowCellDrag(TRUE);
  // With drag allowed, a press on a cell enters prepare-drag. A release without moving leaves no
  // selection and no focus cell.
  GuiTest::Mouse(&m_grid, WM_LBUTTONDOWN, CellCentre(2, 2), MK_LBUTTON);
  EXPECT_EQ(m_grid.GetTrackMode(), TRACK_PREPARE_DRAG);
  GuiTest::Mouse(&m_grid, WM_LBUTTONUP, CellCentre(2, 2));
  EXPECT_EQ(m_grid.GetSelectedCount(), 0);
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(-1, -1));
}

TEST_F(GridTest, HeaderClicksSortInRowSelectModeAndFlipOnTheSameColumn) {
  MakeGrid(4, 3, 1, 1);
  m_grid.SetRowSelectMode(TRUE);
  m_grid.SetItemText(1, 2, "b");
  m_grid.SetItemText(2, 2, "c");
  m_grid.SetItemText(3, 2, "a");
  CCellRef heading(0, 2);
  // In row-select mode a heading click sorts column 2 ascending, and a second click on the same
  // heading reverses the order.
  m_grid.OnFixedRowClick(heading);
  EXPECT_EQ(m_grid.GetItemText(1, 2), "a");
  m_grid.OnFixedRowClick(heading);
  EXPECT_EQ(m_grid.GetItemText(1, 2), "c");
}

TEST_F(GridTest, TheTitleTipIsMadeWithTheGridAndHiddenByEveryScroll) {
  MakeGrid(30, 3, 1, 1, CSize(300, 100));
  CTitleTip& tip = m_grid.GetTitleTip();
  // The title tip window is created with the grid and starts hidden.
  ASSERT_NE(tip.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(tip.IsWindowVisible());
  m_grid.SetItemText(2, 1, "a text far too long for its cell");
  CRect cell;
  m_grid.CellBounds(2, 1, &cell);
  tip.Show(cell, m_grid.GetItemText(2, 1));
  ASSERT_TRUE(tip.IsWindowVisible());
  // One line of vertical scroll hides the shown tip.
  m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(GridTest, SystemColourChangesLeaveChosenColours) {
  MakeGrid(3, 3, 1, 1);
  const COLORREF systemWindow = GetSysColor(COLOR_WINDOW);
  m_grid.SetFixedBackColour(RGB(1, 2, 3));
  // The chosen fixed colour survives the change, while the cell background keeps following the
  // system window colour.
  m_grid.SendMessage(WM_SYSCOLORCHANGE);
  EXPECT_EQ(m_grid.GetFixedBackColour(), RGB(1, 2, 3));
  EXPECT_EQ(m_grid.GetCellBackColour(), systemWindow);
}
