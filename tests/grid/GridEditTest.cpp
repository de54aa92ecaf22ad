/*
 * Covers the in-place editor that typing opens, the keys that close it, and clipboard copy, cut
 * and paste of cell text. GridEditTest finds the live editor by its child id IDC_INPLACE_EDIT, so
 * a null Editor() means no edit is open. Stored edits reach the owner as begin/end label-edit
 * notice pairs. Each paste case compares changed cells with the "r,c" texts MakeGrid wrote.
 */
#include "tests/grid/GridFixture.h"

#include "grid/InPlaceEdit.h"
#include "platform/gui/ListCtrl.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Cast to int because GridNotice stores codes as int, the form in which the owner records them.
const int kBeginEdit = static_cast<int>(LVN_BEGINLABELEDIT);
const int kEndEdit = static_cast<int>(LVN_ENDLABELEDIT);

}  // namespace

class GridEditTest : public GridTest {
protected:
  // Null when there is no child with that id, or when the child is not an in-place editor.
  CInPlaceEdit* Editor() { return dynamic_cast<CInPlaceEdit*>(m_grid.GetDlgItem(IDC_INPLACE_EDIT)); }
  CString EditorText() {
    CString text;
    // Stays empty when no editor is open.
    if (CInPlaceEdit* e = Editor()) e->GetWindowText(text);
    return text;
  }
};

TEST_F(GridEditTest, TypingStartsAnEditThatReplacesTheTextAndEnterStoresIt) {
  MakeGrid(4, 3, 1, 1);
  m_grid.SetFocusCell(2, 2);
  m_owner.Take();
  // The typed character opens the editor and replaces the cell's "2,2" with just "x".
  Key('X', 'x');
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), "x");
  Key(VK_RETURN, VK_RETURN);
  // Lets queued events run before checking that the editor is gone and its text is stored.
  GuiTest::RunPending();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(m_grid.GetItemText(2, 2), "x");
  EXPECT_TRUE(m_grid.GetModified(2, 2));
  EXPECT_EQ(m_owner.Take(), (std::vector<GridNotice>{{kBeginEdit, 2, 2}, {kEndEdit, 2, 2}}));
}

TEST_F(GridEditTest, EscapeRestoresTheStartTextAndArrowsMoveOnToTheNextCell) {
  MakeGrid(4, 3, 1, 1);
  m_grid.SetFocusCell(2, 1);
  Key('Q', 'q');
  // Escape puts back "2,1" and leaves the cell unmodified, though "q" had been typed.
  Key(VK_ESCAPE, VK_ESCAPE);
  GuiTest::RunPending();
  EXPECT_EQ(m_grid.GetItemText(2, 1), "2,1");
  EXPECT_FALSE(m_grid.GetModified(2, 1));
  Key('Z', 'z');
  // Right stores "z" in (2,1), moves focus to (2,2) and opens a fresh editor there with that
  // cell's text.
  Key(VK_RIGHT);
  GuiTest::RunPending();
  EXPECT_EQ(m_grid.GetItemText(2, 1), "z");
  EXPECT_EQ(m_grid.GetFocusCell(), CCellRef(2, 2));
  ASSERT_NE(Editor(), nullptr);  // editing goes on in the next cell
  EXPECT_EQ(EditorText(), "2,2");
}

TEST_F(GridEditTest, TheEditorRefusesANinthCharacterAndBackspaceStartDeletesTheLast) {
  MakeGrid(4, 3, 1, 1);
  m_grid.SetFocusCell(1, 1);
  // Backspace as the first key opens the editor with the last character gone, so "1,1" becomes
  // "1,".
  Key(VK_BACK, VK_BACK);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), "1,");
  // Each letter is sent as its upper-case virtual key with the lower-case character. Only six of
  // the eight letters fit, so the editor keeps eight characters: "1,abcdef".
  for (char c : std::string("abcdefgh")) Key(static_cast<UINT>(toupper(c)), static_cast<UINT>(c));
  EXPECT_EQ(EditorText(), "1,abcdef");
}

TEST_F(GridEditTest, ReadOnlyCellsAndNonEditableGridsOpenNoEditor) {
  MakeGrid(4, 3, 1, 1);
  m_grid.SetItemState(2, 2, CELL_STATE_READONLY);
  m_grid.SetFocusCell(2, 2);
  Key('X', 'x');
  EXPECT_EQ(Editor(), nullptr);
  m_grid.SetFocusCell(1, 1);
  // With the whole grid not editable, an ordinary editable cell opens no editor either.
  m_grid.SetEditable(FALSE);
  Key('X', 'x');
  EXPECT_EQ(Editor(), nullptr);
}

TEST_F(GridEditTest, CopyWritesTabsLineFeedsAndASpaceForEmptyCells) {
  MakeGrid(4, 4, 1, 1);
  // Fills rows 1-2, columns 1-3; the middle cell of row 1 is empty.
  const char* texts[2][3] = {{"a", "", "b"}, {"c", "d", "e"}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) m_grid.SetItemText(r + 1, c + 1, texts[r][c]);
  }
  m_grid.SetSelectedRange(1, 1, 2, 3);
  COleDataSource* source = m_grid.CopySelectionToDataSource();
  ASSERT_NE(source, nullptr);
  // Tabs separate cells and a line feed separates rows, with none after the last row; the empty
  // selected cell is written as a space.
  EXPECT_EQ(source->Text(), "a\t \tb\nc\td\te");
  delete source;
  // Clearing the state unselects (1,2), leaving an empty field between its two tabs.
  m_grid.SetItemState(1, 2, 0);  // not selected: nothing but its tab
  source = m_grid.CopySelectionToDataSource();
  EXPECT_EQ(source->Text(), "a\t\tb\nc\td\te");
  delete source;
  // With nothing selected there is nothing to copy, so the result is null.
  m_grid.SetSelectedRange(-1, -1, -1, -1);
  EXPECT_EQ(m_grid.CopySelectionToDataSource(), nullptr);
}

TEST_F(GridEditTest, PasteSplitsAtTabsCommasAndLinesAndDropsWhatFallsOutside) {
  struct Case {
    const char* text;
    std::vector<std::string> row1;  // columns 1..3 of row 1
    std::vector<std::string> row2;
  };
  const Case cases[] = {
      {"x,y", {"x", "y", "1,3"}, {"2,1", "2,2", "2,3"}},
      {"x\t\ty", {"x", "y", "1,3"}, {"2,1", "2,2", "2,3"}},
      {"p\r\nq\r\n", {"p", "1,2", "1,3"}, {"q", "2,2", "2,3"}},
      {"1 2 3,4,5,6,7\nz", {"1 2 3", "4", "5"}, {"z", "2,2", "2,3"}},
      {"\nw", {"", "1,2", "1,3"}, {"w", "2,2", "2,3"}},
  };
  // Pasting at (1,1) on a 3 x 4 grid shows that commas and tabs both split fields, an empty field
  // between two tabs is skipped, CRLF ends a row, and a trailing line break adds nothing. Spaces
  // stay inside a field, fields past column 3 are dropped, and a leading line feed stores an empty
  // first cell.
  for (const Case& c : cases) {
    MakeGrid(3, 4, 1, 1);
    COleDataSource source;
    source.CacheText(c.text);
    COleDataObject data;
    data.Attach(&source);
    ASSERT_TRUE(m_grid.PasteDataToCells(CCellRef(1, 1), &data)) << c.text;
    for (int col = 1; col <= 3; ++col) {
      EXPECT_EQ(m_grid.GetItemText(1, col), c.row1[static_cast<size_t>(col - 1)]) << c.text;
      EXPECT_EQ(m_grid.GetItemText(2, col), c.row2[static_cast<size_t>(col - 1)]) << c.text;
    }
    // Rows past the last one are dropped, not added.
    EXPECT_EQ(m_grid.GetRowCount(), 3);
    // Destroys the window so the next MakeGrid can call Create again.
    m_grid.DestroyWindow();
  }
}

TEST_F(GridEditTest, PasteIntoAReadOnlyStartDoesNothingAndLaterReadOnlyCellsKeepTheirText) {
  MakeGrid(3, 4, 1, 1);
  COleDataSource source;
  source.CacheText("x,y");
  COleDataObject data;
  data.Attach(&source);
  m_grid.SetItemState(1, 1, CELL_STATE_READONLY);
  // A read-only start cell makes the whole paste fail.
  EXPECT_FALSE(m_grid.PasteDataToCells(CCellRef(1, 1), &data));
  m_grid.SetItemState(1, 1, 0);
  m_grid.SetItemText(1, 2, "kept");
  m_grid.SetItemState(1, 2, CELL_STATE_READONLY);
  m_owner.Take();
  COleDataSource three;
  three.CacheText("x,y,z");
  COleDataObject threeData;
  threeData.Attach(&three);
  // "y" falls on read-only (1,2), which keeps "kept", and "z" goes on to (1,3). Only the two
  // written cells produce begin/end notices.
  EXPECT_TRUE(m_grid.PasteDataToCells(CCellRef(1, 1), &threeData));
  EXPECT_EQ(m_grid.GetItemText(1, 1), "x");
  EXPECT_EQ(m_grid.GetItemText(1, 2), "kept");
  EXPECT_FALSE(m_grid.GetModified(1, 2));
  EXPECT_EQ(m_grid.GetItemText(1, 3), "z");
  EXPECT_EQ(m_owner.Take(), (std::vector<GridNotice>{{kBeginEdit, 1, 1}, {kEndEdit, 1, 1}, {kBeginEdit, 1, 3}, {kEndEdit, 1, 3}}));
}

TEST_F(GridEditTest, CutAndPasteGoThroughTheClipboard) {
  MakeGrid(3, 4, 1, 1);
  m_grid.SetSelectedRange(1, 1, 1, 2);
  m_grid.SetFocusCell(2, 1);
  // Ctrl+X puts the selection (1,1)-(1,2) on the clipboard as "1,1\t1,2", then empties those cells
  // and marks them modified.
  KeyWith(VK_CONTROL, 'X');
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "1,1\t1,2");
  EXPECT_EQ(m_grid.GetItemText(1, 1), "");
  EXPECT_TRUE(m_grid.GetModified(1, 1));
  QGuiApplication::clipboard()->setText("k\tl");
  // The paste starts at the focus cell (2,1), not at the earlier selection.
  KeyWith(VK_CONTROL, 'V');
  EXPECT_EQ(m_grid.GetItemText(2, 1), "k");
  EXPECT_EQ(m_grid.GetItemText(2, 2), "l");
  m_grid.SetEditable(FALSE);
  m_grid.SetSelectedRange(2, 1, 2, 1);
  // A non-editable grid ignores cut and disables the cut command, but copy stays enabled.
  m_grid.OnEditCut();
  EXPECT_EQ(m_grid.GetItemText(2, 1), "k");
  EXPECT_FALSE(AfxCheckCommandEnabled(&m_grid, ID_EDIT_CUT));
  EXPECT_TRUE(AfxCheckCommandEnabled(&m_grid, ID_EDIT_COPY));
}
