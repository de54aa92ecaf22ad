// A top-level owner window that records the grid's notices, and a fixture with a grid inside it.
#pragma once

#include "grid/GridCtrl.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/ScrollInfo.h"

#include <gtest/gtest.h>
#include <vector>

struct GridNotice {
  int code;
  int row;
  int col;
  bool operator==(const GridNotice&) const = default;
};
void PrintTo(const GridNotice& n, std::ostream* os);

class CGridOwner : public CWnd {
public:
  std::vector<GridNotice> notices;
  std::vector<WPARAM> commands;  // WM_COMMAND wParams
  std::vector<GridNotice> Take();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

inline constexpr UINT kGridId = 2724;

class GridTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // A grid of rows x columns (fixed ones first) in a window of the given size, every cell 40 x 20,
  // each cell's text "r,c".
  void MakeGrid(int rows, int columns, int fixedRows, int fixedColumns, CSize window = CSize(400, 300));
  void Key(UINT key, UINT ch = 0) { GuiTest::Key(&m_grid, key, ch); }
  void KeyWith(UINT modifier, UINT key);
  CPoint CellCentre(int row, int col);

  CGridOwner m_owner;
  CGridCtrl m_grid;
};
