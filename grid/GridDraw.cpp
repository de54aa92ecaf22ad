/*
 * Paints one cell at a time into a device context, given the cell's rectangle in inclusive
 * coordinates. Both painters first fetch the cell's text, image, colours and format through
 * GetItem, fall back to the grid-wide colours where the cell keeps CLR_DEFAULT, and bracket their
 * drawing in SaveDC and RestoreDC so pens, fonts and colours do not leak to the next cell. Heading
 * cells get a raised or sunken 3D frame; other cells are plain, framed for focus or filled for
 * selection, and when printing only the plain form is drawn. CreateDragImage reuses DrawCell to
 * paint the focus cell into a memory bitmap.
 */
#include "grid/GridCtrl.h"

namespace {

// The fields a drawing reads of a cell.
constexpr UINT kDrawMask = CELL_MASK_TEXT | CELL_MASK_IMAGE | CELL_MASK_BKCLR | CELL_MASK_FGCLR | CELL_MASK_FORMAT;

// CLR_DEFAULT in a cell means the cell has no colour of its own, so the grid-wide colour is used.
COLORREF OrDefault(COLORREF colour, COLORREF fallback) { return colour == CLR_DEFAULT ? fallback : colour; }

// Leaves the pen and brush selected; callers run it between SaveDC and RestoreDC, which puts them
// back.
void FrameWithBlackPen(CDC* dc, const CRect& rect) {
  dc->SelectStockObject(BLACK_PEN);
  // The null brush keeps Rectangle from painting over the fill already laid down, so only the
  // outline appears.
  dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(&rect);
}

}  // namespace

// The cell's image at the rectangle's top-left corner (the rectangle's left edge then moves past it) and
// its text in the cell's format.
void CGridCtrl::DrawCellPicture(CDC* dc, const CELL_ITEM& item, CRect& rect) {
  // CellImageSize yields (0, 0) when there is no list or no image, so the image step is skipped.
  const CSize image = CellImageSize(m_pCellImages, item.nImage);
  if (image.cx > 0) {
    m_pCellImages->Draw(dc, item.nImage, rect.TopLeft(), ILD_NORMAL);
    // The text then starts one margin past the image: a 16-pixel image with margin 2 moves the
    // left edge by 18.
    rect.left += image.cx + m_nTextMargin;
  }
  dc->DrawText(item.strText, &rect, item.nFormat);
}

BOOL CGridCtrl::DrawFixedCell(CDC* dc, int row, int column, CRect rect, BOOL) {
  if (!m_bRedrawEnabled) return FALSE;
  CELL_ITEM item;
  item.nRow = row;
  item.nCol = column;
  item.nMask = kDrawMask;
  if (!GetItem(&item)) return FALSE;
  // On a printer the background is not filled, so headings print on the paper's own colour.
  if (!dc->IsPrinting()) dc->FillSolidRect(&rect, OrDefault(item.crBkClr, m_clrFixedBack));
  const int saved = dc->SaveDC();
  dc->SetTextColor(OrDefault(item.crFgClr, m_clrFixedText));
  CFont font;
  font.CreateFontIndirect(GetItemFont(row, column));
  dc->SelectObject(&font);
  // Headings in the focus cell's row or column are drawn sunken, marking where the focus lies.
  if (IsValidCell(m_cellFocus) && (m_cellFocus.row == row || m_cellFocus.col == column)) {
    // The rectangle is inclusive, while DrawEdge treats right and bottom as exclusive, so both
    // grow by one to cover the last pixel.
    rect.right += 1;
    rect.bottom += 1;
    CRect edge = rect;
    dc->DrawEdge(&edge, BDR_SUNKENINNER, BF_RECT);
  } else {
    // Raised look: light lines along top and left, dark lines along right and bottom.
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen dark(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    CPen* old = dc->SelectObject(&light);
    dc->MoveTo(rect.right, rect.top);
    dc->LineTo(rect.left, rect.top);
    dc->LineTo(rect.left, rect.bottom);
    dc->SelectObject(&dark);
    dc->MoveTo(rect.right, rect.top);
    dc->LineTo(rect.right, rect.bottom);
    dc->LineTo(rect.left, rect.bottom);
    dc->SelectObject(old);
  }
  rect.DeflateRect(1, 1);
  dc->SetBkMode(TRANSPARENT);
  rect.DeflateRect(m_nTextMargin, 0);
  DrawCellPicture(dc, item, rect);
  dc->RestoreDC(saved);
  // Deleted only after RestoreDC has deselected it from the device context.
  font.DeleteObject();
  return TRUE;
}

BOOL CGridCtrl::DrawCell(CDC* dc, int row, int column, CRect rect, BOOL) {
  if (!m_bRedrawEnabled) return FALSE;
  CELL_ITEM item;
  item.nRow = row;
  item.nCol = column;
  item.nMask = kDrawMask | CELL_MASK_STATE;
  if (!GetItem(&item)) return FALSE;
  const COLORREF back = OrDefault(item.crBkClr, m_clrCellBack);
  COLORREF text = OrDefault(item.crFgClr, m_clrCellText);
  const int saved = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  const bool printing = dc->IsPrinting() != FALSE;
  // The rectangle passed in is inclusive; the fill needs an exclusive one, so right and bottom
  // grow by one.
  const CRect cell(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  if ((item.nState & CELL_STATE_FOCUSED) && !printing) {
    dc->FillSolidRect(&cell, back);
    FrameWithBlackPen(dc, rect);
    // Keeps the text and image inside the one-pixel black frame.
    rect.DeflateRect(1, 1);
  } else if ((item.nState & CELL_STATE_SELECTED) && !printing) {
    dc->FillSolidRect(&cell, GetSysColor(COLOR_HIGHLIGHT));
    // Selected cells use the system highlight pair, overriding the cell's own colours.
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    dc->FillSolidRect(&cell, back);
  }
  dc->SetTextColor(text);
  // A drop-highlighted cell gets the same black frame as the focus, but over whatever fill was
  // chosen.
  if ((item.nState & CELL_STATE_DROPHILITED) && !printing) FrameWithBlackPen(dc, rect);
  CFont font;
  font.CreateFontIndirect(GetItemFont(row, column));
  dc->SelectObject(&font);
  rect.DeflateRect(m_nTextMargin, 0);
  DrawCellPicture(dc, item, rect);
  dc->RestoreDC(saved);
  font.DeleteObject();
  return TRUE;
}

// Returns a new image list the caller then owns, or nullptr when there is no window, the focus
// cell has no bounds (for example, scrolled out of view) or the list cannot be created.
CImageList* CGridCtrl::CreateDragImage(CPoint* hotSpot) {
  CDC* dc = IsWindow() ? GetDC() : nullptr;
  if (!dc) return nullptr;
  CRect rect;
  if (!CellBounds(m_cellFocus, &rect)) {
    ReleaseDC(dc);
    return nullptr;
  }
  // Moves the rectangle to the origin so the cell is drawn at the bitmap's top-left: bounds
  // (50,20,79,39) become (0,0,29,19).
  rect.OffsetRect(-rect.left, -rect.top);
  // The hot spot is the cell's bottom-right corner.
  if (hotSpot) *hotSpot = CPoint(rect.right, rect.bottom);
  auto* list = new CImageList;
  if (!list->Create(rect.Width(), rect.Height(), ILC_MASK, 1, 1)) {
    delete list;
    ReleaseDC(dc);
    return nullptr;
  }
  CDC memDC;
  CBitmap bitmap;
  memDC.CreateCompatibleDC(dc);
  bitmap.CreateCompatibleBitmap(dc, rect.Width(), rect.Height());
  CBitmap* old = memDC.SelectObject(&bitmap);
  memDC.SetWindowOrg(0, 0);
  DrawCell(&memDC, m_cellFocus.row, m_cellFocus.col, rect, TRUE);
  // The bitmap is deselected from the memory DC before it is handed to the image list.
  memDC.SelectObject(old);
  ReleaseDC(dc);
  // The grid's cell background becomes the mask colour, so those pixels turn transparent in the
  // drag image.
  list->Add(&bitmap, m_clrCellBack);
  bitmap.DeleteObject();
  return list;
}
