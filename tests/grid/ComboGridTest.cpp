/*
 * Checks a grid whose columns can be tied to fixed lists of options. Plain and item setters must
 * refuse text outside a column's list. An in-place list opens on a cell and takes keys, clicks and
 * popup picks, and its text reaches the cell when the edit ends. Each test works on the fixture's
 * four-row, three-column grid, with row 0 and column 0 fixed. Every column is 40 pixels wide and
 * every row 20 pixels high, so size checks can compare against those numbers.
 */
#include "tests/grid/GridFixture.h"

#include "grid/ComboGridCtrl.h"
#include "grid/InPlaceList.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/Menu.h"
#include "tests/gui/PopupInput.h"

namespace {

// Packs C strings into the CStringArray that SetColumnCombo takes, keeping their order, so option
// indexes follow the listed order.
CStringArray Options(std::initializer_list<const char*> texts) {
  CStringArray options;
  for (const char* t : texts) options.Add(t);
  return options;
}

}  // namespace

class ComboGridTest : public ::testing::Test {
protected:
  // The owner is a visible popup, and the grid is its child with id kGridId. Row and column counts
  // are set before the grid window is created. Focus goes to the grid so simulated keys sent to it
  // are handled as typed input.
  void SetUp() override {
    ASSERT_TRUE(m_owner.Create("Owner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 500), nullptr, 0));
    m_grid.SetRowCount(4);
    m_grid.SetColumnCount(3);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    ASSERT_TRUE(m_grid.Create(CRect(0, 0, 400, 300), &m_owner, kGridId, WS_CHILD | WS_VISIBLE));
    for (int c = 0; c < 3; ++c) m_grid.SetColumnWidth(c, 40);
    for (int r = 0; r < 4; ++r) m_grid.SetRowHeight(r, 20);
    m_grid.SetFocus();
  }
  // The grid goes before its owner, and pending events are run afterwards so nothing queued by the
  // closed windows reaches the next test.
  void TearDown() override {
    m_grid.DestroyWindow();
    m_owner.DestroyWindow();
    GuiTest::RunPending();
  }
  // Returns null when no in-place list is open, or when the child with the edit id is not a
  // CInPlaceList; the tests use this to see whether an edit ended.
  CInPlaceList* List() { return dynamic_cast<CInPlaceList*>(m_grid.GetDlgItem(IDC_INPLACE_EDIT)); }
  // The focus cell is set first, so the edit starts on the same cell the grid treats as current.
  // VK_LBUTTON opens the list as a mouse click would and keeps the cell text; a printable
  // character starts the text with that character.
  void OpenListOn(int row, int col, UINT firstChar) {
    m_grid.SetFocusCell(row, col);
    m_grid.OnEditCell(row, col, firstChar);
  }

  CGridOwner m_owner;
  CComboGridCtrl m_grid;
};

TEST_F(ComboGridTest, OptionColumnsTakeOnlyTheirOptionsOutsideFixedRows) {
  // Column 0 is fixed, so it takes no option list, and the lookup then reports -1.
  EXPECT_FALSE(m_grid.SetColumnCombo(0, Options({"A", "B"})));
  EXPECT_EQ(m_grid.FindColumnCombo(0), -1);
  ASSERT_TRUE(m_grid.SetColumnCombo(1, Options({"A", "B"})));
  m_grid.SetColumnCombo(1, Options({"C"}));  // the first list stays in use
  EXPECT_TRUE(m_grid.SetItemText(2, 1, "B"));
  EXPECT_EQ(m_grid.GetItemText(2, 1), "B");
  // Matching is exact and case-sensitive. "b" differs only in case, and "C" belongs only to the
  // second list, which never took effect; in both cases the earlier "B" is kept.
  for (const char* refused : {"b", "C"}) {
    EXPECT_FALSE(m_grid.SetItemText(2, 1, refused));
    EXPECT_EQ(m_grid.GetItemText(2, 1), "B");
  }
  // Fixed row 0 and column 2, which has no list, accept any text.
  EXPECT_TRUE(m_grid.SetItemText(0, 1, "anything"));
  EXPECT_TRUE(m_grid.SetItemText(2, 2, "free"));
  // Option index 2 is past the end of the two options, while index 1 selects "B". Column 2 has no
  // options, so no index works there.
  EXPECT_FALSE(m_grid.SetItemOption(2, 1, 2));
  EXPECT_TRUE(m_grid.SetItemOption(3, 1, 1));
  EXPECT_EQ(m_grid.GetItemText(3, 1), "B");
  EXPECT_FALSE(m_grid.SetItemOption(3, 2, 0));
}

TEST_F(ComboGridTest, ARefusedItemTextStoresNoOtherField) {
  m_grid.SetColumnCombo(1, Options({"A", "B"}));
  // The item carries both text and a foreground colour; when its text is refused, the colour set
  // in the same call must not be stored either.
  GV_ITEM item;
  item.nRow = 2;
  item.nCol = 1;
  item.nMask = CELL_MASK_TEXT | CELL_MASK_FGCLR;
  item.strText = "Z";
  item.crFgClr = RGB(1, 2, 3);
  EXPECT_FALSE(m_grid.SetItem(&item));
  EXPECT_EQ(m_grid.GetItemFgColour(2, 1), CLR_DEFAULT);
  item.strText = "A";
  EXPECT_TRUE(m_grid.SetItem(&item));
  EXPECT_EQ(m_grid.GetItemFgColour(2, 1), RGB(1, 2, 3));
  EXPECT_EQ(m_grid.GetItemText(2, 1), "A");
}

TEST_F(ComboGridTest, AListOpensWithTheCellTextOrTheTypedCharacter) {
  m_grid.SetColumnCombo(1, Options({"Alpha", "Beta"}));
  m_grid.SetItemText(2, 1, "Beta");
  // Opened as by a click, the list selects the option equal to the cell text. The caret sits after
  // the last character with nothing selected: "Beta" has four characters, so start and end are
  // both 4.
  OpenListOn(2, 1, VK_LBUTTON);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->GetCurSel(), 1);
  EXPECT_EQ(List()->GetEditText(), "Beta");
  int start = 0, end = 0;
  List()->GetEditField()->GetSel(start, end);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 4);
  // Moving focus back to the grid closes the list once pending events have run.
  m_grid.SetFocus();
  GuiTest::RunPending();
  EXPECT_EQ(List(), nullptr);
  OpenListOn(2, 1, 'x');
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->GetEditText(), "x");
}

TEST_F(ComboGridTest, EndingKeysReachTheGridWithTheText) {
  m_grid.SetColumnCombo(1, Options({"Alpha", "Beta"}));
  m_grid.SetItemText(2, 1, "Alpha");
  OpenListOn(2, 1, VK_LBUTTON);
  GuiTest::Key(&m_grid, VK_DOWN);  // moves the list's selection
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->GetEditText(), "Beta");
  // Escape drops the change made with Down, so the cell keeps "Alpha".
  GuiTest::Key(&m_grid, VK_ESCAPE);
  GuiTest::RunPending();
  EXPECT_EQ(m_grid.GetItemText(2, 1), "Alpha");
  OpenListOn(2, 1, VK_LBUTTON);
  GuiTest::Key(&m_grid, VK_DOWN);
  // Return ends the edit and keeps the selected "Beta".
  GuiTest::Key(&m_grid, VK_RETURN);
  GuiTest::RunPending();
  EXPECT_EQ(m_grid.GetItemText(2, 1), "Beta");
  OpenListOn(2, 1, VK_LBUTTON);
  m_owner.Take();
  // Ctrl is recorded as held only for this one key, so that Down ends the edit instead of moving
  // the list's selection.
  AfxRecordKeyState(VK_CONTROL, true);
  GuiTest::Key(&m_grid, VK_DOWN);
  AfxRecordKeyState(VK_CONTROL, false);
  GuiTest::RunPending();
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(3, 1));  // Ctrl+Down ended the edit and moved on
}

TEST_F(ComboGridTest, APickOnlyListWidensToItsLongestOption) {
  // In the pick-only style the list has no edit field, so GetEditField returns null.
  m_grid.SetComboStyle(CBS_DROPDOWNLIST);
  m_grid.SetColumnCombo(1, Options({"short", "a considerably longer option text"}));
  OpenListOn(2, 1, VK_LBUTTON);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->GetEditField(), nullptr);
  CRect rc;
  List()->GetClientRect(&rc);
  // The open list is wider than the 40-pixel column plus a vertical scroll bar, because it grows
  // to fit the longest option.
  EXPECT_GT(rc.Width(), 40 + GetSystemMetrics(SM_CXVSCROLL));
  CRect cell;
  ASSERT_TRUE(m_grid.CellBounds(2, 1, &cell));
  EXPECT_EQ(rc.Height(), cell.Height()) << "the face keeps the cell's height whatever its font";
  EXPECT_EQ(List()->GetCurSel(), 0);  // an empty cell text matches the first option
  GuiTest::Key(&m_grid, VK_DOWN);
  // Tab ends the edit, commits the option that Down selected, and moves focus one column to the
  // right, to (2, 2).
  GuiTest::Key(&m_grid, VK_TAB);
  GuiTest::RunPending();
  EXPECT_EQ(m_grid.GetItemText(2, 1), "a considerably longer option text");
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(2, 2));
}

// The options opened by a press on the list's arrow, chosen by keys in the opened list, reach the cell
// when the edit ends, with or without an edit field.
TEST_F(ComboGridTest, AnOptionChosenInTheOpenedListReachesTheCell) {
  // An empty hook is installed, so the opened list comes up as a real popup that the queued keys
  // can reach.
  AfxSetPopupMenuHook({});
  for (DWORD style : {CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
    m_grid.SetComboStyle(style);
    m_grid.SetColumnCombo(1, Options({"Alpha", "Beta", "Gamma"}));
    m_grid.SetItemText(2, 1, "Alpha");
    OpenListOn(2, 1, VK_LBUTTON);
    ASSERT_NE(List(), nullptr);
    CRect face;
    List()->GetClientRect(&face);
    // Queued for the popup when it appears: End moves to the last option, "Gamma", and Return
    // picks it.
    PopupInput::WhenOpen([](QWidget* popup) { PopupInput::Keys(popup, {Qt::Key_End, Qt::Key_Return}); });
    // The press lands 3 pixels inside the right edge at the vertical middle of the face, where the
    // list's arrow is.
    GuiTest::Mouse(List(), WM_LBUTTONDOWN, CPoint(face.right - 3, face.CenterPoint().y), MK_LBUTTON);
    ASSERT_NE(List(), nullptr) << style;
    EXPECT_EQ(List()->GetEditText(), "Gamma") << style;
    // The picked option sits only in the list until Return ends the edit and writes it to the
    // cell.
    GuiTest::Key(&m_grid, VK_RETURN);
    GuiTest::RunPending();
    EXPECT_EQ(m_grid.GetItemText(2, 1), "Gamma") << style;
  }
}
