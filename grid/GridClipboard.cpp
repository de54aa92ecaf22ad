/*
 * Moves cell text between the grid and the clipboard or a drag-and-drop exchange, as text
 * separated by tabs and line feeds. CopySelectionToDataSource turns the selection into one text
 * block, which is where copy, cut and drag all start. PasteDataToCells writes such text back, cell
 * by cell from a starting cell, for both paste and drop. Cut and a move-drag empty the selected
 * cells after the text has been handed over. During a drag, m_cellDropHilite holds the single
 * highlighted target cell, and OnDrop pastes into it.
 */
#include "grid/GridCtrl.h"

#include "platform/gui/ListCtrl.h"

#include <string>
#include <vector>

namespace {

// The tokens of a pasted line: separated by tabs, commas and line feeds, empty ones skipped.
std::vector<std::string> PasteTokens(const std::string& line) {
  std::vector<std::string> tokens;
  size_t start = 0;
  // A run of separators counts as one, so "a,,b" gives two tokens, which land in adjacent columns.
  while ((start = line.find_first_not_of("\t,\n", start)) != std::string::npos) {
    const size_t end = line.find_first_of("\t,\n", start);
    tokens.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end;
  }
  return tokens;
}

std::string Trimmed(const std::string& s) {
  const char* space = " \t\r\n\v\f";
  const size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

// Walks the bounding box of the selection. Unselected cells inside it add no text but keep their
// tab, so the columns line up, and a selected empty cell adds one space. For example, with (1,1) =
// x and (2,2) = y selected, the text is x, tab, line feed, tab, y. The caller owns the returned
// source.
COleDataSource* CGridCtrl::CopySelectionToDataSource() {
  const CCellSpan range = SelectionBounds();
  if (!IsValidRange(range)) return nullptr;
  std::string text;
  for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
    for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
      const CCellData* cell = GetCell(row, col);
      if (cell && (cell->m_nState & CELL_STATE_SELECTED)) {
        const CString cellText = GetItemText(row, col);
        text.append(cellText.IsEmpty() ? " " : cellText.GetString());
      }
      if (col < range.GetMaxCol()) text.push_back('\t');
    }
    if (row < range.GetMaxRow()) text.push_back('\n');
  }
  auto* source = new COleDataSource;
  source->CacheText(CString(text.c_str()));
  return source;
}

// Each line goes to the next row down, and its tokens to successive columns from the start cell;
// for example, "1,2" then a line feed then "3", pasted at (2,1), sets (2,1), (2,2) and (3,1). Each
// write sits between begin and end label-edit notices, whose results are ignored, marks the cell
// modified and unselects it. Returns TRUE once started, even if nothing was written.
BOOL CGridCtrl::PasteDataToCells(CCellRef cell, COleDataObject* data) {
  if (!IsValidCell(cell) || !IsCellEditable(cell) || !data || !data->IsDataAvailable(CF_TEXT)) return FALSE;
  std::string rest = data->GetText().GetString();
  for (int rowOffset = 0;; ++rowOffset) {
    const size_t lineEnd = rest.find('\n');
    // An empty line ended by a line feed still writes its (empty) first cell.
    const std::string line = lineEnd == 0 ? std::string(1, ' ') : rest.substr(0, lineEnd);
    const std::vector<std::string> tokens = PasteTokens(line);
    for (size_t k = 0; k < tokens.size(); ++k) {
      const CCellRef target(cell.row + rowOffset, cell.col + static_cast<int>(k));
      // A paste fills what the user may edit and passes over read-only cells on its way.
      if (!IsValidCell(target) || !IsCellEditable(target)) continue;
      NotifyOwner(target.row, target.col, static_cast<int>(LVN_BEGINLABELEDIT));
      SetItemText(target.row, target.col, Trimmed(tokens[k]).c_str());
      SetModified(TRUE, target.row, target.col);
      NotifyOwner(target.row, target.col, static_cast<int>(LVN_ENDLABELEDIT));
      SetItemState(target.row, target.col, GetItemState(target.row, target.col) & ~CELL_STATE_SELECTED);
    }
    if (lineEnd == std::string::npos) break;
    rest = rest.substr(lineEnd + 1);
  }
  if (IsWindow()) Invalidate();
  return TRUE;
}

void CGridCtrl::CutSelectedText() {
  if (!m_bEditEnabled) return;
  // Iterates over a copy because EmptyCell clears each cell's state through SetItemState, which
  // erases entries from m_mapSelection during the loop.
  const auto selected = m_mapSelection;
  for (const auto& [key, cell] : selected) {
    CCellData* data = GetCell(cell.row, cell.col);
    if (!data || !IsCellEditable(cell)) continue;
    NotifyOwner(cell.row, cell.col, static_cast<int>(LVN_BEGINLABELEDIT));
    EmptyCell(data, cell.row, cell.col);
    SetModified(TRUE, cell.row, cell.col);
    NotifyOwner(cell.row, cell.col, static_cast<int>(LVN_ENDLABELEDIT));
  }
  if (IsWindow()) Invalidate();
}

void CGridCtrl::OnEditCopy() {
  if (COleDataSource* source = CopySelectionToDataSource()) source->SetClipboard();
}

void CGridCtrl::OnEditCut() {
  if (!m_bEditEnabled) return;
  COleDataSource* source = CopySelectionToDataSource();
  if (!source) return;
  // The clipboard is filled before the cells are emptied, so it receives the text as it was before
  // the cut.
  source->SetClipboard();
  CutSelectedText();
}

void CGridCtrl::OnEditPaste() {
  if (!m_bEditEnabled) return;
  // Falls back to the first scrolled cell when no cell has focus, although OnUpdateEditPaste
  // enables the command only when the focus cell is editable.
  const CCellRef target = IsValidCell(m_cellFocus) ? m_cellFocus : FirstScrolledCell();
  if (!IsValidCell(target)) return;
  COleDataObject data;
  if (data.AttachClipboard()) PasteDataToCells(target, &data);
}

void CGridCtrl::OnEditSelectAll() { SelectWholeGrid(); }

void CGridCtrl::OnUpdateEditCopy(CCmdUI* cmdUI) {
  const CCellSpan range = SelectionBounds();
  cmdUI->Enable(IsValidRange(range) && range.Count() > 0);
}

void CGridCtrl::OnUpdateEditCut(CCmdUI* cmdUI) {
  const CCellSpan range = SelectionBounds();
  cmdUI->Enable(m_bEditEnabled && IsValidRange(range) && range.Count() > 0);
}

void CGridCtrl::OnUpdateEditPaste(CCmdUI* cmdUI) {
  COleDataObject data;
  const bool text = data.AttachClipboard() && data.IsDataAvailable(CF_TEXT);
  cmdUI->Enable(IsValidCell(m_cellFocus) && IsCellEditable(m_cellFocus) && text);
}

void CGridCtrl::OnUpdateEditSelectAll(CCmdUI* cmdUI) { cmdUI->Enable(m_bSelectEnabled); }

void CGridCtrl::OnBeginDrag() {
  if (!m_bDragDropEnabled) return;
  COleDataSource* source = CopySelectionToDataSource();
  if (!source) return;
  const CCellRef topLeft = SelectionBounds().GetTopLeft();
  NotifyOwner(topLeft.row, topLeft.col, static_cast<int>(LVN_BEGINDRAG));
  m_nTrackMode = TRACK_DRAGGING;
  // AfxDoDragDrop returns once the drop is over. On a move, CutSelectedText empties whatever is
  // still selected. A drop into this grid has already unselected the cells it wrote, so those
  // cells keep the dropped text. The source is deleted here.
  const DROPEFFECT effect = AfxDoDragDrop(source, DROPEFFECT_COPY | DROPEFFECT_MOVE);
  if (effect & DROPEFFECT_MOVE) CutSelectedText();
  delete source;
}

// Marks or unmarks the cell as the target of a drag and repaints it.
void CGridCtrl::SetDropHilite(const CCellRef& cell, bool on) {
  const UINT state = GetItemState(cell.row, cell.col);
  SetItemState(cell.row, cell.col, on ? state | CELL_STATE_DROPHILITED : state & ~CELL_STATE_DROPHILITED);
  PaintCellNow(cell);
}

DROPEFFECT CGridCtrl::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) {
  if (!m_bDragDropEnabled || !data || !data->IsDataAvailable(CF_TEXT)) return DROPEFFECT_NONE;
  m_cellDropHilite = CellFromPoint(point, FALSE);
  if (!IsValidCell(m_cellDropHilite) || !IsCellEditable(m_cellDropHilite)) return DROPEFFECT_NONE;
  SetDropHilite(m_cellDropHilite, true);
  return DropEffectForKeys(keyState);
}

DROPEFFECT CGridCtrl::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) {
  // Unlike OnDragEnter, this also requires editing to be enabled. Off the grid the highlight is
  // removed and the target reset. Over a read-only cell the previous highlight stays. Otherwise
  // the highlight moves, so only one cell carries it.
  if (!m_bDragDropEnabled || !m_bEditEnabled || !data || !data->IsDataAvailable(CF_TEXT)) return DROPEFFECT_NONE;
  const CCellRef cell = CellFromPoint(point, FALSE);
  if (!IsValidCell(cell)) {
    OnDragLeave();
    m_cellDropHilite = CCellRef(-1, -1);
    return DROPEFFECT_NONE;
  }
  if (!IsCellEditable(cell)) return DROPEFFECT_NONE;
  if (cell != m_cellDropHilite) {
    if (IsValidCell(m_cellDropHilite)) SetDropHilite(m_cellDropHilite, false);
    m_cellDropHilite = cell;
    SetDropHilite(cell, true);
  }
  return DropEffectForKeys(keyState);
}

void CGridCtrl::OnDragLeave() {
  if (IsValidCell(m_cellDropHilite)) SetDropHilite(m_cellDropHilite, false);
}

BOOL CGridCtrl::OnDrop(COleDataObject* data, DROPEFFECT, CPoint) {
  // Pastes at the last highlighted cell rather than at the drop point, after drag tracking and the
  // highlight are cleared.
  if (!m_bDragDropEnabled || !IsCellEditable(m_cellDropHilite)) return FALSE;
  m_nTrackMode = TRACK_NONE;
  OnDragLeave();
  return PasteDataToCells(m_cellDropHilite, data);
}
