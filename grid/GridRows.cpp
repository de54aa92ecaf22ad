/*
 * Keeps the grid's cell storage in step with its row and column counts: a vector of row pointers,
 * each owning a vector of cell pointers, with parallel width and height vectors beside it.
 * Inserting, deleting and resizing either create cells or empty and free them, adjust the fixed
 * counts, and then refresh the scroll bars. Sorting moves whole rows through one shared quicksort,
 * driven by comparison closures built for each call. Save and Load write and read the cells as
 * comma-separated lines, with row 0 holding the column headings. Most edits clear the selection
 * first, so no selected or focused reference points at a moved or freed cell.
 */
#include "grid/GridCtrl.h"

#include "platform/gui/MessageBoxHook.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

// Shrinking empties and frees the cells past the new count before the count changes. Growing gives
// each new column the default width and a fresh cell in every existing row. Rows whose array is
// null are skipped in both passes.
BOOL CGridCtrl::SetColumnCount(int count) {
  if (count < 0) return FALSE;
  if (count == m_nColCount) return TRUE;
  // The fixed columns are clipped so they never exceed the total, and a focus in a removed column
  // is dropped.
  if (count < m_nFixedColCount) m_nFixedColCount = count;
  if (m_cellFocus.col >= count) SetFocusCell(-1, -1);
  const int oldCount = m_nColCount;
  for (int row = 0; row < m_nRowCount; ++row) {
    auto* cells = m_arRows[static_cast<size_t>(row)];
    if (!cells) continue;
    for (int col = count; col < oldCount; ++col) {
      if (CCellData* cell = (*cells)[static_cast<size_t>(col)]) {
        EmptyCell(cell, row, col);
        delete cell;
      }
    }
  }
  m_nColCount = count;
  // resize fills only the new slots with the default, so existing widths are kept.
  m_arColWidth.resize(static_cast<size_t>(count), static_cast<UINT>(m_nDefaultColWidth));
  for (int row = 0; row < m_nRowCount; ++row) {
    auto* cells = m_arRows[static_cast<size_t>(row)];
    if (!cells) continue;
    cells->resize(static_cast<size_t>(count), nullptr);
    for (int col = oldCount; col < count; ++col) (*cells)[static_cast<size_t>(col)] = CreateCell(row, col);
  }
  if (IsWindow() && m_bRedrawEnabled) {
    UpdateScrollBars();
    Invalidate();
  }
  return TRUE;
}

int CGridCtrl::InsertColumn(LPCSTR heading, UINT format, int column) {
  // Only an existing index or a negative one (append) is accepted; e.g. with 3 columns, column 3
  // returns -1 while -1 appends at index 3.
  if (column >= 0 && column >= m_nColCount) return -1;
  ClearSelection();
  // A grid with no rows gets one row so the heading has a cell to sit in; any null row array then
  // returns -1 before the column is added.
  if (m_nRowCount == 0) SetRowCount(1);
  for (const auto* cells : m_arRows) {
    if (!cells) return -1;
  }
  const int index = column < 0 ? m_nColCount : column;
  // The width starts at 0 and is set below from the heading's text extent.
  m_arColWidth.insert(m_arColWidth.begin() + index, 0u);
  ++m_nColCount;
  for (int row = 0; row < m_nRowCount; ++row) {
    auto* cells = m_arRows[static_cast<size_t>(row)];
    cells->insert(cells->begin() + index, nullptr);
    (*cells)[static_cast<size_t>(index)] = CreateCell(row, index);
  }
  SetItemText(0, index, heading);
  // Every row gets the format, but only row 0 gets the heading text.
  for (int row = 0; row < m_nRowCount; ++row) SetItemFormat(row, index, format);
  SetColumnWidth(index, static_cast<int>(GetTextExtent(heading, TRUE).cx));
  UpdateScrollBars();
  return index;
}

int CGridCtrl::InsertRow(LPCSTR heading, int row) {
  // Follows the same index rule as InsertColumn: an existing row, or a negative index to append.
  if (row >= 0 && row >= m_nRowCount) return -1;
  ClearSelection();
  // A grid with no columns gets one, so the heading cell exists.
  if (m_nColCount == 0) SetColumnCount(1);
  const int index = row < 0 ? m_nRowCount : row;
  m_arRowHeight.insert(m_arRowHeight.begin() + index, 0u);
  m_arRows.insert(m_arRows.begin() + index, new std::vector<CCellData*>(static_cast<size_t>(m_nColCount), nullptr));
  ++m_nRowCount;
  for (int col = 0; col < m_nColCount; ++col) (*m_arRows[static_cast<size_t>(index)])[static_cast<size_t>(col)] = CreateCell(index, col);
  // The heading goes into column 0, and the row height follows its text extent.
  SetItemText(index, 0, heading);
  SetRowHeight(index, static_cast<int>(GetTextExtent(heading, TRUE).cy));
  UpdateScrollBars();
  return index;
}

BOOL CGridCtrl::DeleteColumn(int column) {
  // Each row's cell is emptied and freed before its slot is erased, so the cells to its right
  // shift left by one.
  if (column < 0 || column >= m_nColCount) return FALSE;
  ClearSelection();
  for (int row = 0; row < m_nRowCount; ++row) {
    auto* cells = m_arRows[static_cast<size_t>(row)];
    if (!cells) return FALSE;
    if (CCellData* cell = (*cells)[static_cast<size_t>(column)]) {
      EmptyCell(cell, row, column);
      delete cell;
    }
    cells->erase(cells->begin() + column);
  }
  m_arColWidth.erase(m_arColWidth.begin() + column);
  --m_nColCount;
  // Removing a fixed column shrinks the fixed count by one.
  if (column < m_nFixedColCount) --m_nFixedColCount;
  UpdateScrollBars();
  return TRUE;
}

BOOL CGridCtrl::DeleteRow(int row) {
  // A row whose array is null is refused.
  if (row < 0 || row >= m_nRowCount || !m_arRows[static_cast<size_t>(row)]) return FALSE;
  ClearSelection();
  DeleteRowCells(row);
  m_arRows.erase(m_arRows.begin() + row);
  m_arRowHeight.erase(m_arRowHeight.begin() + row);
  --m_nRowCount;
  if (row < m_nFixedRowCount) --m_nFixedRowCount;
  UpdateScrollBars();
  return TRUE;
}

BOOL CGridCtrl::DeleteNonFixedRows() {
  // Walks from the last row down, so each DeleteRow leaves the indexes still to visit unchanged.
  for (int row = m_nRowCount - 1; row >= m_nFixedRowCount; --row) DeleteRow(row);
  return TRUE;
}

// Empties and deletes every cell and row array; the counts and size arrays are left to the caller.
void CGridCtrl::DeleteAllCells() {
  // The loop bound is m_arRows' own size, so every slot is covered whatever m_nRowCount says.
  for (int row = 0; row < static_cast<int>(m_arRows.size()); ++row) DeleteRowCells(row);
  m_arRows.clear();
}

BOOL CGridCtrl::DeleteAllItems() {
  ClearSelection();
  m_arColWidth.clear();
  m_arRowHeight.clear();
  DeleteAllCells();
  // Reset after the cells are gone; with all counts at zero, later inserts start from an empty
  // grid.
  m_cellFocus = CCellRef(-1, -1);
  m_nRowCount = m_nFixedRowCount = m_nColCount = m_nFixedColCount = 0;
  UpdateScrollBars();
  return TRUE;
}

// Searches from start for a cell whose state shares any bit with the low byte of flags. The
// forward modes (below, left, right) scan row by row from the cell after start: e.g. start (3,2)
// checks (3,3) onward, then row 4 from the first non-fixed column. GRID_NEXT_ABOVE scans start's
// column upward. No match, or no direction flag, gives (-1,-1).
CCellRef CGridCtrl::GetNextItem(CCellRef start, int flags) const {
  const UINT states = static_cast<UINT>(flags) & 0xFF;
  auto matches = [this, states](int row, int col) { return (GetItemState(row, col) & states) != 0; };
  const bool forward = (flags & (GRID_NEXT_BELOW | GRID_NEXT_TOLEFT | GRID_NEXT_TORIGHT)) != 0;
  if (forward) {
    // A start row of 0 or less begins at the first non-fixed row; a negative start column begins
    // that row at the first non-fixed column.
    const int firstRow = start.row > 0 ? start.row : m_nFixedRowCount;
    for (int row = firstRow; row < m_nRowCount; ++row) {
      int col = m_nFixedColCount;
      if (row == firstRow && start.col + 1 > 0) col = start.col + 1;
      for (; col < m_nColCount; ++col) {
        if (matches(row, col)) return CCellRef(row, col);
      }
    }
  } else if (flags & GRID_NEXT_ABOVE) {
    // The upward scan stops before the fixed rows.
    for (int row = start.row - 1; row >= m_nFixedRowCount; --row) {
      if (matches(row, start.col)) return CCellRef(row, start.col);
    }
  }
  return CCellRef(-1, -1);
}

// Swaps the cell pointers of two rows column by column, then their heights; column widths belong
// to no row and stay.
void CGridCtrl::SwapRows(int a, int b) {
  for (int col = 0; col < m_nColCount; ++col) {
    CCellData* cell = GetCell(a, col);
    SetCell(a, col, GetCell(b, col));
    SetCell(b, col, cell);
  }
  std::swap(m_arRowHeight[static_cast<size_t>(a)], m_arRowHeight[static_cast<size_t>(b)]);
}

// Quicksort of whole rows around the middle row's key: below(i) and above(i) compare row i with the
// pivot, differ(i, j) tells whether two rows' keys differ (equal rows are never swapped).
template <typename Less, typename Greater, typename Differ>
void CGridCtrl::QuickSortRows(int low, int high, Less&& below, Greater&& above, Differ&& differ) {
  // below and above read the middle row's key now, so swaps that move the middle row during the
  // scan leave the pivot unchanged.
  const int middle = (low + high) / 2;
  auto pivotBelow = below(middle);
  auto pivotAbove = above(middle);
  int lo = low;
  int hi = high;
  while (lo <= hi) {
    while (lo < high && pivotBelow(lo)) ++lo;
    while (hi > low && pivotAbove(hi)) --hi;
    // After the scans, lo rests on a row not below the pivot and hi on one not above it; rows with
    // equal keys are not swapped, but both ends still step past them.
    if (lo <= hi) {
      if (differ(lo, hi)) SwapRows(lo, hi);
      ++lo;
      --hi;
    }
  }
  // Recurses into the two sides left over; e.g. low 0 and high 4 ending with hi 1 and lo 3 sorts
  // rows 0..1 and 3..4, with row 2 already in place.
  if (low < hi) QuickSortRows(low, hi, below, above, differ);
  if (lo < high) QuickSortRows(lo, high, below, above, differ);
}

// Sorts all non-fixed rows; selection and focus are cleared first because rows move under them.
BOOL CGridCtrl::SortTextItems(int column, BOOL ascending) {
  ClearSelection();
  SetFocusCell(-1, -1);
  return SortTextItems(column, ascending, m_nFixedRowCount, -1);
}

BOOL CGridCtrl::SortTextItems(int column, BOOL ascending, int low, int high) {
  if (column < 0 || column >= m_nColCount) return FALSE;
  // A high of -1 means the last row; a range of one row or none returns FALSE without sorting.
  if (high == -1) high = m_nRowCount - 1;
  if (high <= low) return FALSE;
  // Descending flips the sign of every comparison; e.g. a strcmp result of 1 becomes -1, so the
  // row counts as below the pivot.
  const int sign = ascending ? 1 : -1;
  // Compares the cell texts byte by byte with strcmp.
  auto compare = [this, column](int row, const CString& pivot) {
    return std::strcmp(GetItemText(row, column).GetString(), pivot.GetString());
  };
  // The pivot's text is copied once per partition.
  auto below = [=, this](int middle) {
    const CString pivot = GetItemText(middle, column);
    return [=, this](int row) { return sign * compare(row, pivot) < 0; };
  };
  auto above = [=, this](int middle) {
    const CString pivot = GetItemText(middle, column);
    return [=, this](int row) { return sign * compare(row, pivot) > 0; };
  };
  auto differ = [=, this](int a, int b) { return GetItemText(a, column) != GetItemText(b, column); };
  QuickSortRows(low, high, below, above, differ);
  return TRUE;
}

// Works like the text sort, but compares each row's item data with the caller's function and
// passes data through unchanged.
BOOL CGridCtrl::SortItems(PFNLVCOMPARE compare, int column, BOOL ascending, LPARAM data) {
  ClearSelection();
  SetFocusCell(-1, -1);
  return SortItems(compare, column, ascending, data, m_nFixedRowCount, -1);
}

BOOL CGridCtrl::SortItems(PFNLVCOMPARE compare, int column, BOOL ascending, LPARAM data, int low, int high) {
  // A null function or a column out of range returns FALSE.
  if (!compare || column < 0 || column >= m_nColCount) return FALSE;
  if (high == -1) high = m_nRowCount - 1;
  if (high <= low) return FALSE;
  const int sign = ascending ? 1 : -1;
  // The key is the cell's item data in the sort column, not its text.
  auto key = [this, column](int row) { return GetItemData(row, column); };
  auto below = [=, this](int middle) {
    const LPARAM pivot = key(middle);
    return [=, this](int row) { return sign * compare(key(row), pivot, data) < 0; };
  };
  auto above = [=, this](int middle) {
    const LPARAM pivot = key(middle);
    return [=, this](int row) { return sign * compare(key(row), pivot, data) > 0; };
  };
  auto differ = [=, this](int a, int b) { return compare(key(a), key(b), data) != 0; };
  QuickSortRows(low, high, below, above, differ);
  return TRUE;
}

namespace {

// The program's report of a file that cannot be opened.
void ReportFileError(LPCSTR fileName, int error) {
  CString text;
  // strerror turns the errno taken right after the failed fopen into text.
  text.Format("%s could not be opened: %s", fileName, std::strerror(error));
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The fields of one line: split at every comma, up to the line's end; an empty text gives none.
std::vector<std::string> SplitFields(const std::string& line) {
  // e.g. "a,,b" gives "a", "", "b", and "a," gives "a", "".
  std::vector<std::string> fields;
  if (line.empty()) return fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    if (comma == std::string::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

// Reads the next whole line, however long, without its line end; false at the end of the file.
bool ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  // Characters are read one at a time, so no buffer limits the line's length.
  int c = 0;
  while ((c = std::fgetc(file)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  // A last line with no line end is still returned; only an empty read at the end gives false.
  // Trailing carriage returns are stripped, so the CRLF lines Save writes load back without them.
  if (c == EOF && line.empty()) return false;
  while (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

BOOL CGridCtrl::Save(LPCSTR fileName) {
  std::FILE* file = std::fopen(fileName, "w");
  if (!file) {
    ReportFileError(fileName, errno);
    return FALSE;
  }
  // Joins the row's texts with commas and ends the line with CRLF; gives false when fputs fails.
  auto writeRow = [this, file](int row) {
    std::string line;
    for (int col = 0; col < m_nColCount; ++col) {
      if (col > 0) line += ',';
      line += GetItemText(row, col).GetString();
    }
    line += "\r\n";
    return std::fputs(line.c_str(), file) >= 0;
  };
  // Row 0 is the heading line and is written once, so that a saved grid loads back as it was.
  bool ok = true;
  // Stops at the first failed write.
  for (int row = 0; ok && row < m_nRowCount; ++row) ok = writeRow(row);
  // The file is closed even after a failed write, and a failed close also makes the result FALSE.
  ok = std::fclose(file) == 0 && ok;
  return ok ? TRUE : FALSE;
}

BOOL CGridCtrl::Load(LPCSTR fileName) {
  std::FILE* file = std::fopen(fileName, "r");
  if (!file) {
    ReportFileError(fileName, errno);
    return FALSE;
  }
  // The grid is emptied only once the file has opened, so a failed open leaves it intact.
  DeleteAllItems();
  std::string line;
  if (ReadLine(file, line)) {
    // Each heading field appends a column; the first InsertColumn also adds row 0 to hold the
    // headings.
    for (const std::string& field : SplitFields(line)) InsertColumn(field.c_str(), DT_CENTER | DT_VCENTER | DT_SINGLELINE, -1);
    while (ReadLine(file, line)) {
      const std::vector<std::string> fields = SplitFields(line);
      // Blank lines add no row.
      if (fields.empty()) continue;
      // The first field becomes the new row's column 0 text; fields past the column count are
      // dropped.
      const int row = InsertRow(fields[0].c_str(), -1);
      for (size_t i = 1; i < fields.size() && static_cast<int>(i) < m_nColCount; ++i) {
        SetItemText(row, static_cast<int>(i), fields[i].c_str());
      }
    }
  }
  // A read error is checked before closing; any rows already read stay in the grid.
  const bool ok = std::ferror(file) == 0;
  // Column widths are fitted to the loaded texts.
  AutoSizeColumns();
  std::fclose(file);
  return ok ? TRUE : FALSE;
}
