/*
 * Drives the grid's drop target, its drag start and its Qt event bridge directly, checking the
 * effect each drag call returns and which cell carries the drop highlight. Incoming data is a
 * COleDataObject attached to a source that caches plain text. The outgoing drag is caught by a
 * hook that records the dragged text and chooses the resulting effect. Each grid is 5 x 4 with one
 * fixed row and column, so row 0 and column 0 are headings and each cell starts with the text
 * "r,c".
 */
#include "tests/grid/GridFixture.h"

#include "platform/gui/ListCtrl.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace {

// The returned object is attached to the caller's source by address, so the source must outlive
// it; every caller declares both in the same scope.
COleDataObject TextData(COleDataSource& source, const char* text) {
  source.CacheText(text);
  COleDataObject data;
  data.Attach(&source);
  return data;
}

}  // namespace

TEST_F(GridTest, DragsOverTheGridMarkOneEditableCellWithTheEffectOfTheCtrlKey) {
  MakeGrid(5, 4, 1, 1);
  CGridDropTarget& target = m_grid.GetDropTarget();
  EXPECT_TRUE(target.IsRegistered());
  COleDataSource source;
  COleDataObject data = TextData(source, "x");
  EXPECT_EQ(target.OnDragEnter(&m_grid, &data, 0, CellCentre(2, 2)), DROPEFFECT_NONE);  // drag and drop off
  // Until this call even an editable body cell yields DROPEFFECT_NONE.
  m_grid.AllowCellDrag(TRUE);
  // Ctrl held gives copy; the next OnDragOver with no key flags gives move, so the Ctrl flag alone
  // picks between the two.
  EXPECT_EQ(target.OnDragEnter(&m_grid, &data, MK_CONTROL, CellCentre(2, 2)), DROPEFFECT_COPY);
  EXPECT_TRUE(m_grid.GetItemState(2, 2) & CELL_STATE_DROPHILITED);
  EXPECT_EQ(target.OnDragOver(&m_grid, &data, 0, CellCentre(3, 1)), DROPEFFECT_MOVE);
  EXPECT_FALSE(m_grid.GetItemState(2, 2) & CELL_STATE_DROPHILITED);
  EXPECT_TRUE(m_grid.GetItemState(3, 1) & CELL_STATE_DROPHILITED);
  m_grid.SetItemState(3, 2, CELL_STATE_READONLY);
  // A read-only cell refuses the drop without taking the highlight.
  EXPECT_EQ(target.OnDragOver(&m_grid, &data, 0, CellCentre(3, 2)), DROPEFFECT_NONE);
  EXPECT_TRUE(m_grid.GetItemState(3, 1) & CELL_STATE_DROPHILITED);  // the mark stays where it was
  EXPECT_EQ(target.OnDragOver(&m_grid, &data, 0, CellCentre(0, 2)), DROPEFFECT_NONE);  // a heading
  // Unlike the read-only cell, the heading does clear the earlier mark on (3,1).
  EXPECT_FALSE(m_grid.GetItemState(3, 1) & CELL_STATE_DROPHILITED);
  // Only the key flags are given here, at the origin point, and Ctrl still gives copy.
  EXPECT_EQ(target.OnDragScroll(&m_grid, MK_CONTROL, CPoint()), DROPEFFECT_COPY);
  // Coordinates that fall inside a body cell still give no effect when the window passed is the
  // owner and not the grid.
  EXPECT_EQ(target.OnDragEnter(&m_owner, &data, 0, CellCentre(2, 2)), DROPEFFECT_NONE);  // another window
  EXPECT_FALSE(target.OnDrop(&m_grid, &data, DROPEFFECT_MOVE, CellCentre(0, 2)));
}

TEST_F(GridTest, ADropPastesIntoTheMarkedCell) {
  MakeGrid(5, 4, 1, 1);
  m_grid.AllowCellDrag(TRUE);
  COleDataSource source;
  COleDataObject data = TextData(source, "p\tq");
  CGridDropTarget& target = m_grid.GetDropTarget();
  target.OnDragEnter(&m_grid, &data, 0, CellCentre(2, 1));
  // "p\tq" splits at the tab, filling the marked cell (2,1) and the cell to its right, and the
  // drop clears the highlight.
  EXPECT_TRUE(target.OnDrop(&m_grid, &data, DROPEFFECT_MOVE, CellCentre(2, 1)));
  EXPECT_EQ(m_grid.GetItemText(2, 1), "p");
  EXPECT_EQ(m_grid.GetItemText(2, 2), "q");
  EXPECT_FALSE(m_grid.GetItemState(2, 1) & CELL_STATE_DROPHILITED);
}

TEST_F(GridTest, AMovedDragEmptiesTheSourceCellsAndACopyKeepsThem) {
  MakeGrid(5, 4, 1, 1);
  m_grid.OnBeginDrag();  // off: nothing happens
  m_grid.AllowCellDrag(TRUE);
  // Copy runs first, so (1,2) still reads "1,2" when the move pass drags the same range.
  for (DROPEFFECT effect : {DROPEFFECT_COPY, DROPEFFECT_MOVE}) {
    std::string dragged;
    // The hook gets the built data source and the allowed effects; its return value is the effect
    // the grid then applies.
    AfxSetDragDropHook([&](COleDataSource& source, DROPEFFECT allowed) {
      EXPECT_EQ(allowed, DROPEFFECT_COPY | DROPEFFECT_MOVE);
      EXPECT_EQ(m_grid.GetTrackMode(), TRACK_DRAGGING);
      dragged = source.Text().GetString();
      return effect;
    });
    m_grid.SetSelectedRange(1, 2, 1, 3);
    // Empties earlier notices so that front() is the begin-drag notice.
    m_owner.Take();
    m_grid.OnBeginDrag();
    EXPECT_EQ(dragged, "1,2\t1,3");
    const auto notices = m_owner.Take();
    ASSERT_FALSE(notices.empty());
    // The begin-drag notice names the top-left cell of the selection.
    EXPECT_EQ(notices.front(), (GridNotice{static_cast<int>(LVN_BEGINDRAG), 1, 2}));
    EXPECT_EQ(m_grid.GetItemText(1, 2), effect == DROPEFFECT_MOVE ? "" : "1,2");
  }
  // Removes the hook so later drags are not intercepted.
  AfxSetDragDropHook(nullptr);
}

TEST_F(GridTest, TheWindowLayerHandsQtDropsToTheTarget) {
  MakeGrid(5, 4, 1, 1);
  m_grid.AllowCellDrag(TRUE);
  QMimeData mime;
  mime.setText("dropped");
  const QPointF at(CellCentre(2, 2).x, CellCentre(2, 2).y);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::ControlModifier);
  QCoreApplication::sendEvent(m_grid.GetWidget(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  // The Ctrl modifier narrows the offered copy-or-move to copy, as MK_CONTROL does in OnDragEnter.
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::ControlModifier);
  QCoreApplication::sendEvent(m_grid.GetWidget(), &drop);
  EXPECT_EQ(m_grid.GetItemText(2, 2), "dropped");
}
