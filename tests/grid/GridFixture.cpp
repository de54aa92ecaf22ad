/*
 * Implements the shared fixture. The owner window turns each WM_NOTIFY into a GridNotice and keeps
 * each WM_COMMAND wParam. MakeGrid builds the grid inside the owner, and TearDown destroys both
 * windows and resets the global state the tests change.
 */
#include "tests/grid/GridFixture.h"

#include "grid/GridCtrl.h"
#include "model/GlobalData.h"

// gtest uses this to print notices readably in failure messages.
void PrintTo(const GridNotice& n, std::ostream* os) { *os << "{" << n.code << ", " << n.row << ", " << n.col << "}"; }

std::vector<GridNotice> CGridOwner::Take() {
  std::vector<GridNotice> out;
  // Swapping empties the stored list, so each Take returns only what arrived since the last call.
  out.swap(notices);
  return out;
}

LRESULT CGridOwner::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    // Every WM_NOTIFY lParam is read as an NM_GRIDVIEW for its code, row and column.
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    notices.push_back({static_cast<int>(nm->hdr.code), nm->iRow, nm->iColumn});
    // Notices are answered with 0 and skip the default handling; other messages still reach CWnd.
    return 0;
  }
  if (message == WM_COMMAND) commands.push_back(wParam);
  return CWnd::WindowProc(message, wParam, lParam);
}

void GridTest::SetUp() {
  ASSERT_TRUE(m_owner.Create("Owner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 500), nullptr, 0));
}

void GridTest::TearDown() {
  m_grid.DestroyWindow();
  m_owner.DestroyWindow();
  // Resets the language and the popup-menu hook that some tests set. Then it runs pending events
  // so messages posted before teardown don't reach the next test.
  g_nLanguage = 0;
  AfxSetPopupMenuHook(nullptr);
  GuiTest::RunPending();
}

void GridTest::MakeGrid(int rows, int columns, int fixedRows, int fixedColumns, CSize window) {
  // Counts are set before Create; sizes and texts follow once the window exists.
  m_grid.SetRowCount(rows);
  m_grid.SetColumnCount(columns);
  m_grid.SetFixedRowCount(fixedRows);
  m_grid.SetFixedColumnCount(fixedColumns);
  ASSERT_TRUE(m_grid.Create(CRect(0, 0, window.cx, window.cy), &m_owner, kGridId, WS_CHILD | WS_VISIBLE));
  for (int r = 0; r < rows; ++r) m_grid.SetRowHeight(r, 20);
  for (int c = 0; c < columns; ++c) m_grid.SetColumnWidth(c, 40);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      CString text;
      text.Format("%d,%d", r, c);
      m_grid.SetItemText(r, c, text);
    }
  }
  m_grid.UpdateScrollBars();
  m_grid.SetFocus();
  GuiTest::RunPending();
  // Drops notices raised while building, so tests see only their own.
  m_owner.Take();
}

void GridTest::KeyWith(UINT modifier, UINT key) {
  // The modifier counts as held only for this one key.
  AfxRecordKeyState(modifier, true);
  GuiTest::Key(&m_grid, key);
  AfxRecordKeyState(modifier, false);
}

CPoint GridTest::CellCentre(int row, int col) {
  CRect rc;
  EXPECT_TRUE(m_grid.CellBounds(row, col, &rc));
  return rc.CenterPoint();
}
