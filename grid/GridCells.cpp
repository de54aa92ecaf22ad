/*
 * Stores and reads cell contents, sizes and layout for CGridCtrl. Each m_arRows entry points to a
 * container of cell pointers indexed by column, or is null. Every accessor goes through GetCell,
 * so a position outside the grid or without a cell makes setters answer FALSE and getters return a
 * fallback. SetItemState keeps m_mapSelection in step with the selected bit. Row heights and
 * column widths live in m_arRowHeight and m_arColWidth, which the auto-size and fit methods
 * rewrite from measured text and images or from the client area.
 */
#include "grid/GridCtrl.h"

#include <algorithm>

// A null row entry also yields null. The column index is not checked against the size of that
// row's container, so each container is expected to hold m_nColCount entries.
CCellData* CGridCtrl::GetCell(int row, int column) const {
  if (row < 0 || row >= m_nRowCount || column < 0 || column >= m_nColCount) return nullptr;
  const auto* cells = m_arRows[static_cast<size_t>(row)];
  return cells ? (*cells)[static_cast<size_t>(column)] : nullptr;
}

// Stores the pointer only. The cell already in that slot is neither deleted nor returned, so a
// caller replacing a cell must deal with the old pointer itself.
BOOL CGridCtrl::SetCell(int row, int column, CCellData* cell) {
  if (row < 0 || row >= m_nRowCount || column < 0 || column >= m_nColCount) return FALSE;
  auto* cells = m_arRows[static_cast<size_t>(row)];
  if (!cells) return FALSE;
  (*cells)[static_cast<size_t>(column)] = cell;
  return TRUE;
}

// Allocates a cell that the caller must store, for example through SetCell. A cell below row 0
// copies the format of the cell just above it, and GetItemFormat gives 0 when that cell is absent.
// The font is a copy of the grid font.
CCellData* CGridCtrl::CreateCell(int row, int column) {
  auto* cell = new CCellData;
  if (row > 0 && column >= 0 && column < m_nColCount) cell->m_nFormat = GetItemFormat(row - 1, column);
  cell->m_lfFont = m_lfGrid;
  return cell;
}

// Clearing the state through SetItemState also removes a selected cell from m_mapSelection. Saved
// text, image, colours, format and font are kept.
void CGridCtrl::EmptyCell(CCellData* cell, int row, int column) {
  SetItemState(row, column, 0);
  if (cell) cell->m_strText.Empty();
}

// Copies only the fields whose CELL_MASK_ bits are set. For example, CELL_MASK_TEXT |
// CELL_MASK_BKCLR changes the text and the background and leaves the rest alone. Unlike
// SetItemText, this leaves the saved text alone and does not repaint.
BOOL CGridCtrl::SetItem(const CELL_ITEM* item) {
  CCellData* cell = item ? GetCell(item->nRow, item->nCol) : nullptr;
  if (!cell) return FALSE;
  if (item->nMask & CELL_MASK_TEXT) cell->m_strText = item->strText;
  if (item->nMask & CELL_MASK_PARAM) cell->m_lParam = item->lParam;
  if (item->nMask & CELL_MASK_IMAGE) cell->m_nImage = item->nImage;
  if (item->nMask & CELL_MASK_STATE) cell->m_nState = item->nState;
  if (item->nMask & CELL_MASK_FORMAT) cell->m_nFormat = item->nFormat;
  if (item->nMask & CELL_MASK_BKCLR) cell->m_crBkClr = item->crBkClr;
  if (item->nMask & CELL_MASK_FGCLR) cell->m_crFgClr = item->crFgClr;
  if (item->nMask & CELL_MASK_FONT) cell->m_lfFont = item->lfFont;
  return TRUE;
}

BOOL CGridCtrl::GetItem(CELL_ITEM* item) {
  CCellData* cell = item ? GetCell(item->nRow, item->nCol) : nullptr;
  if (!cell) return FALSE;
  if (item->nMask & CELL_MASK_TEXT) item->strText = GetItemText(item->nRow, item->nCol);
  if (item->nMask & CELL_MASK_PARAM) item->lParam = cell->m_lParam;
  if (item->nMask & CELL_MASK_IMAGE) item->nImage = cell->m_nImage;
  if (item->nMask & CELL_MASK_STATE) item->nState = cell->m_nState;
  if (item->nMask & CELL_MASK_FORMAT) item->nFormat = cell->m_nFormat;
  if (item->nMask & CELL_MASK_BKCLR) item->crBkClr = cell->m_crBkClr;
  if (item->nMask & CELL_MASK_FGCLR) item->crFgClr = cell->m_crFgClr;
  if (item->nMask & CELL_MASK_FONT) item->lfFont = cell->m_lfFont;
  return TRUE;
}

// Null text stores an empty string. The saved text is reset to the same value, so text set here
// becomes the new baseline, while SetItemSavedText changes only the baseline. When a window
// exists, the whole client area is repainted.
BOOL CGridCtrl::SetItemText(int row, int column, LPCSTR text) {
  CCellData* cell = GetCell(row, column);
  if (!cell) return FALSE;
  cell->m_strText = text ? text : "";
  cell->m_strSavedText = cell->m_strText;
  if (IsWindow()) Invalidate(TRUE);
  return TRUE;
}

CString CGridCtrl::GetItemText(int row, int column) {
  const CCellData* cell = GetCell(row, column);
  return cell ? cell->m_strText : CString();
}

BOOL CGridCtrl::SetItemSavedText(int row, int column, LPCSTR text) {
  CCellData* cell = GetCell(row, column);
  if (!cell) return FALSE;
  cell->m_strSavedText = text ? text : "";
  return TRUE;
}

CString CGridCtrl::GetItemSavedText(int row, int column) const {
  const CCellData* cell = GetCell(row, column);
  return cell ? cell->m_strSavedText : CString();
}

// An entry is added to m_mapSelection only when the cell goes from unselected to selected, and
// erased only on the reverse change. Setting the same bit twice therefore never duplicates or
// loses an entry. The whole state word is replaced, so callers must pass along any old bits they
// want to keep.
BOOL CGridCtrl::SetItemState(int row, int column, UINT state) {
  CCellData* cell = GetCell(row, column);
  if (!cell) return FALSE;
  const bool wasSelected = (cell->m_nState & CELL_STATE_SELECTED) != 0;
  const bool isSelected = (state & CELL_STATE_SELECTED) != 0;
  if (wasSelected && !isSelected) m_mapSelection.erase(SelectionKey(row, column));
  if (!wasSelected && isSelected) m_mapSelection[SelectionKey(row, column)] = CCellRef(row, column);
  cell->m_nState = state;
  return TRUE;
}

UINT CGridCtrl::GetItemState(int row, int column) const {
  const CCellData* cell = GetCell(row, column);
  return cell ? cell->m_nState : 0;
}

// The single-field accessors: a setter stores into a present cell, a getter falls back when there is none.
#define GRID_FIELD_ACCESSORS(Name, Type, member, fallback)                  \
  BOOL CGridCtrl::SetItem##Name(int row, int column, Type value) {          \
    CCellData* cell = GetCell(row, column);                                 \
    if (!cell) return FALSE;                                                \
    cell->member = value;                                                   \
    return TRUE;                                                            \
  }                                                                         \
  Type CGridCtrl::GetItem##Name(int row, int column) const {                \
    const CCellData* cell = GetCell(row, column);                           \
    return cell ? cell->member : (fallback);                                \
  }

// These setters do not repaint. The getters fall back to 0, or to -1 for the image, which
// CellImageSize measures as no image.
GRID_FIELD_ACCESSORS(Format, UINT, m_nFormat, 0u)
GRID_FIELD_ACCESSORS(Image, int, m_nImage, -1)
GRID_FIELD_ACCESSORS(Data, LPARAM, m_lParam, 0)
GRID_FIELD_ACCESSORS(BkColour, COLORREF, m_crBkClr, 0u)
GRID_FIELD_ACCESSORS(FgColour, COLORREF, m_crFgClr, 0u)
#undef GRID_FIELD_ACCESSORS

BOOL CGridCtrl::SetItemFont(int row, int column, const LOGFONT* lf) {
  CCellData* cell = GetCell(row, column);
  if (!cell || !lf) return FALSE;
  cell->m_lfFont = *lf;
  return TRUE;
}

// When there is no cell, this points at the grid font. A returned cell pointer stays valid only
// while that cell exists.
const LOGFONT* CGridCtrl::GetItemFont(int row, int column) const {
  const CCellData* cell = GetCell(row, column);
  return cell ? &cell->m_lfFont : &m_lfGrid;
}

// A cell is addressed only when row > 0 and column > 0; any other pair addresses the grid-wide
// flag, and GetModified splits the same way. Marking a cell also marks the grid, but unmarking a
// cell leaves the grid flag as it is. Whenever the grid flag ends up false, every cell's modified
// bit is cleared. For example, SetModified(FALSE, -1, -1) resets the whole grid. The other state
// bits, selection included, are kept.
void CGridCtrl::SetModified(BOOL modified, int row, int column) {
  if (row > 0 && column > 0) {
    const UINT state = GetItemState(row, column);
    if (modified) {
      SetItemState(row, column, state | CELL_STATE_MODIFIED);
      m_bGridModified = TRUE;
    } else {
      SetItemState(row, column, state & ~CELL_STATE_MODIFIED);
    }
  } else {
    m_bGridModified = modified;
  }
  if (m_bGridModified) return;
  for (int r = 0; r < m_nRowCount; ++r) {
    for (int c = 0; c < m_nColCount; ++c) SetItemState(r, c, GetItemState(r, c) & ~CELL_STATE_MODIFIED);
  }
}

BOOL CGridCtrl::GetModified(int row, int column) const {
  if (row > 0 && column > 0) return (GetItemState(row, column) & CELL_STATE_MODIFIED) != 0;
  return m_bGridModified;
}

int CGridCtrl::GetRowHeight(int row) const {
  if (row < 0 || row >= m_nRowCount) return -1;
  return static_cast<int>(m_arRowHeight[static_cast<size_t>(row)]);
}

int CGridCtrl::GetColumnWidth(int column) const {
  if (column < 0 || column >= m_nColCount) return -1;
  return static_cast<int>(m_arColWidth[static_cast<size_t>(column)]);
}

BOOL CGridCtrl::SetRowHeight(int row, int height) {
  if (row < 0 || row >= m_nRowCount || height < 0) return FALSE;
  m_arRowHeight[static_cast<size_t>(row)] = static_cast<UINT>(height);
  return TRUE;
}

BOOL CGridCtrl::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= m_nColCount || width < 0) return FALSE;
  m_arColWidth[static_cast<size_t>(column)] = static_cast<UINT>(width);
  return TRUE;
}

// Sums rows 0 to m_nFixedRowCount - 1, which is the band that the fixed rows take up.
int CGridCtrl::GetFixedRowHeight() const {
  int sum = 0;
  for (int row = 0; row < m_nFixedRowCount; ++row) sum += GetRowHeight(row);
  return sum;
}

int CGridCtrl::GetFixedColumnWidth() const {
  int sum = 0;
  for (int col = 0; col < m_nFixedColCount; ++col) sum += GetColumnWidth(col);
  return sum;
}

long CGridCtrl::GetVirtualHeight() const {
  long sum = 0;
  for (UINT h : m_arRowHeight) sum += static_cast<long>(h);
  return sum;
}

long CGridCtrl::GetVirtualWidth() const {
  long sum = 0;
  for (UINT w : m_arColWidth) sum += static_cast<long>(w);
  return sum;
}

// Measures with the grid font rather than the cell's own font, at weight 600 when bold is
// requested, and adds one text margin on each side. The old font is selected back before the
// temporary CFont is destroyed, so the DC never keeps a deleted font. Without a window the answer
// is 0 by 0.
CSize CGridCtrl::GetTextExtent(LPCSTR text, BOOL bold) {
  CDC* dc = IsWindow() ? GetDC() : nullptr;
  if (!dc) return CSize(0, 0);
  LOGFONT lf = m_lfGrid;
  if (bold) lf.lfWeight = 600;
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = dc->SelectObject(&font);
  CSize size = dc->GetTextExtent(text ? text : "");
  dc->SelectObject(old);
  ReleaseDC(dc);
  size.cx += 2 * m_nTextMargin;
  size.cy += 2 * m_nTextMargin;
  return size;
}

// The size is zero when there is no list or the index falls outside it. Otherwise it is the image
// size plus one pixel each way, so 16 x 16 images give 17 x 17.
CSize CellImageSize(CImageList* images, int image) {
  if (!images || image < 0 || image >= images->GetImageCount()) return CSize(0, 0);
  const CSize size = images->GetImageSize();
  return CSize(size.cx + 1, size.cy + 1);
}

// Width is text plus four margins plus image width. Height is the larger of text plus two margins
// and the image height. Example: text 40 x 13, margin 3 and 16 x 16 images give width 40 + 12 + 17
// = 69 and height max(19, 17) = 19. The caller must pass a valid DC.
CSize CGridCtrl::GetCellExtent(int row, int column, CDC* dc) {
  LOGFONT lf = *GetItemFont(row, column);
  if (IsCellFixed(row, column)) lf.lfWeight = 600;
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = dc->SelectObject(&font);
  CSize size = dc->GetTextExtent(GetItemText(row, column));
  dc->SelectObject(old);
  size.cx += 4 * m_nTextMargin;
  size.cy += 2 * m_nTextMargin;
  const CSize image = CellImageSize(m_pCellImages, GetItemImage(row, column));
  return CSize(size.cx + image.cx, std::max(size.cy, image.cy));
}

// Sets a column's width (rows false) or a row's height to the largest extent of its cells.
BOOL CGridCtrl::AutoSizeLine(int index, bool rows) {
  const int count = rows ? m_nRowCount : m_nColCount;
  if (index < 0 || index >= count) return FALSE;
  CDC* dc = IsWindow() ? GetDC() : nullptr;
  if (!dc) return FALSE;
  int size = 0;
  // Measures every cell across the line, fixed ones included; with no cells the size becomes 0.
  // The scroll bars follow the new size, but nothing is repainted.
  for (int other = 0; other < (rows ? m_nColCount : m_nRowCount); ++other) {
    const CSize extent = rows ? GetCellExtent(index, other, dc) : GetCellExtent(other, index, dc);
    size = std::max(size, static_cast<int>(rows ? extent.cy : extent.cx));
  }
  (rows ? m_arRowHeight : m_arColWidth)[static_cast<size_t>(index)] = static_cast<UINT>(size);
  ReleaseDC(dc);
  UpdateScrollBars();
  return TRUE;
}

BOOL CGridCtrl::AutoSizeColumn(int column) { return AutoSizeLine(column, false); }
BOOL CGridCtrl::AutoSizeRow(int row) { return AutoSizeLine(row, true); }

// Each column gets its own DC and its own scroll-bar update through AutoSizeLine, whereas AutoSize
// measures the whole grid with one DC.
void CGridCtrl::AutoSizeColumns() {
  for (int col = 0; col < m_nColCount; ++col) AutoSizeColumn(col);
}

void CGridCtrl::AutoSizeRows() {
  for (int row = 0; row < m_nRowCount; ++row) AutoSizeRow(row);
}

// Every size is zeroed first, so each row and column ends at its largest cell extent instead of
// growing from the old size. Without a window nothing changes, and repainting is skipped while
// redraw is off.
void CGridCtrl::AutoSize() {
  CDC* dc = IsWindow() ? GetDC() : nullptr;
  if (!dc) return;
  std::fill(m_arColWidth.begin(), m_arColWidth.end(), 0u);
  std::fill(m_arRowHeight.begin(), m_arRowHeight.end(), 0u);
  for (int col = 0; col < m_nColCount; ++col) {
    for (int row = 0; row < m_nRowCount; ++row) {
      const CSize size = GetCellExtent(row, col, dc);
      UINT& width = m_arColWidth[static_cast<size_t>(col)];
      UINT& height = m_arRowHeight[static_cast<size_t>(row)];
      width = std::max(width, static_cast<UINT>(size.cx));
      height = std::max(height, static_cast<UINT>(size.cy));
    }
  }
  ReleaseDC(dc);
  if (m_bRedrawEnabled) {
    UpdateScrollBars();
    Invalidate();
  }
}

// Spreads the difference between the client extent and the sizes' sum over the sizes: an equal part
// each and one pixel more (or less) for the first ones, so the sizes add up to the client extent. A size
// that would fall below 0 stays at 0.
static void SpreadToFit(std::vector<UINT>& sizes, long clientExtent) {
  if (sizes.empty()) return;
  long sum = 0;
  for (UINT s : sizes) sum += static_cast<long>(s);
  const long count = static_cast<long>(sizes.size());
  const long difference = clientExtent - sum;
  // Division truncates toward zero and the remainder is taken from the magnitude. So a difference
  // of -7 over 3 sizes gives part -2 and rest 1, for changes of -3, -2, -2; +7 gives +3, +2, +2.
  const long part = difference / count;
  const long rest = difference > 0 ? difference % count : (-difference) % count;
  for (long i = 0; i < count; ++i) {
    long size = static_cast<long>(sizes[static_cast<size_t>(i)]) + part;
    if (i < rest) size += difference > 0 ? 1 : -1;
    sizes[static_cast<size_t>(i)] = static_cast<UINT>(std::max(0L, size));
  }
}

void CGridCtrl::ExpandColumnsToFit() {
  if (m_nColCount <= 0) return;
  CRect client;
  GetClientRect(&client);
  // Fixed columns are included in the spread as well.
  SpreadToFit(m_arColWidth, client.Width());
  if (m_bRedrawEnabled && IsWindow()) Invalidate();
}

void CGridCtrl::ExpandRowsToFit() {
  if (m_nRowCount <= 0) return;
  CRect client;
  GetClientRect(&client);
  SpreadToFit(m_arRowHeight, client.Height());
  if (m_bRedrawEnabled && IsWindow()) Invalidate();
}

void CGridCtrl::ExpandToFit() {
  ExpandColumnsToFit();
  ExpandRowsToFit();
  // The columns are spread a second time, against the client width as it stands after the rows
  // were spread.
  ExpandColumnsToFit();
}
