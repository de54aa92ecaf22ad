// CGridCtrl: a window of cells in rows and columns, with fixed heading rows and columns that stay in
// place while the rest scrolls; it keeps its cells, focus cell and selection, draws itself, edits cells
// in place and notifies its owner. User-interface thread only.
#pragma once

#include "grid/CellRange.h"
#include "controls/TitleTip.h"
#include "grid/GridCell.h"
#include "grid/GridDropTarget.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/Menu.h"
#include "platform/gui/OleData.h"
#include "platform/gui/Wnd.h"

#include <map>
#include <vector>

// Declared here and used only by pointer in the declarations below.
class CDataExchange;
struct CPrintInfo;

// Line modes are bits: BOTH is HORZ | VERT, so 3 draws both kinds.
inline constexpr int GRID_LINES_NONE = 0;
inline constexpr int GRID_LINES_HORZ = 1;
inline constexpr int GRID_LINES_VERT = 2;
inline constexpr int GRID_LINES_BOTH = 3;

// Values of m_nTrackMode, read through GetTrackMode.
inline constexpr int TRACK_NONE = 0;
inline constexpr int TRACK_SELECT_ALL = 1;
inline constexpr int TRACK_SELECT_COLUMNS = 2;
inline constexpr int TRACK_SELECT_ROWS = 3;
inline constexpr int TRACK_SELECT_CELLS = 4;
inline constexpr int TRACK_OVER_ROW_BORDER = 6;
inline constexpr int TRACK_SIZING_ROW = 7;
inline constexpr int TRACK_OVER_COL_BORDER = 8;
inline constexpr int TRACK_SIZING_COL = 9;
inline constexpr int TRACK_PREPARE_EDIT = 10;
inline constexpr int TRACK_PREPARE_DRAG = 11;
inline constexpr int TRACK_DRAGGING = 12;

// Direction bits of GetNextItem (the low bits name cell states).
inline constexpr int GRID_NEXT_ABOVE = 0x100;
inline constexpr int GRID_NEXT_BELOW = 0x200;
inline constexpr int GRID_NEXT_TOLEFT = 0x400;
inline constexpr int GRID_NEXT_TORIGHT = 0x800;

// Control id of the in-place editors the grid opens.
inline constexpr UINT IDC_INPLACE_EDIT = 8;
// The auto-scroll timer carries the number of WM_LBUTTONDOWN.
inline constexpr UINT GRID_SCROLL_TIMER = WM_LBUTTONDOWN;

// The record of a notice to the owner: the header, then the cell.
struct NM_GRIDVIEW {
  // Stays first so a pointer to the record can be passed as an NMHDR pointer.
  NMHDR hdr;
  int iRow;
  int iColumn;
};

// A list-view style comparison of two cells' caller data.
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

// Rows 0 to m_nFixedRowCount - 1 and columns 0 to m_nFixedColCount - 1 are the fixed headings;
// geometry measures them from the client's edge and measures every other cell from the fixed
// extent onward.
class CGridCtrl : public CWnd {
public:
  CGridCtrl(int rows = 0, int columns = 0, int fixedRows = 0, int fixedColumns = 0);
  ~CGridCtrl() override;
  // Returns a heap object the caller owns.
  static CGridCtrl* CreateObject() { return new CGridCtrl; }

  BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);
  BOOL SubclassWindow(HWND hWnd);
  void PreSubclassWindow() override;

  // Colours: plain stores; the caller redraws.
  void SetCellTextColour(COLORREF c) { m_clrCellText = c; }
  COLORREF GetCellTextColour() const { return m_clrCellText; }
  void SetCellBackColour(COLORREF c) { m_clrCellBack = c; }
  COLORREF GetCellBackColour() const { return m_clrCellBack; }
  void SetGridBackColour(COLORREF c) { m_clrGridBack = c; }
  COLORREF GetGridBackColour() const { return m_clrGridBack; }
  void SetFixedTextColour(COLORREF c) { m_clrFixedText = c; }
  COLORREF GetFixedTextColour() const { return m_clrFixedText; }
  void SetFixedBackColour(COLORREF c) { m_clrFixedBack = c; }
  COLORREF GetFixedBackColour() const { return m_clrFixedBack; }
  void SetLineColour(COLORREF c) { m_clrGridLine = c; }
  COLORREF GetLineColour() const { return m_clrGridLine; }
  // Takes one of the GRID_LINES_ values.
  void SetGridLines(int mode) { m_nLineMode = mode; }
  int GetGridLines() const { return m_nLineMode; }

  // Switches.
  BOOL IsEditable() const { return m_bEditEnabled; }
  void SetEditable(BOOL editable) { m_bEditEnabled = editable; }
  // Off: the focus cell is shown selected instead of framed (and cells cannot be edited).
  void SetFocusMarking(BOOL marking);
  BOOL GetRowSelectMode() const { return m_bRowSelectMode; }
  void SetRowSelectMode(BOOL rows) { m_bRowSelectMode = rows; }
  BOOL GetSingleRowSelect() const { return m_bSingleRowSelect; }
  void AllowCellDrag(BOOL allow) { m_bDragDropEnabled = allow; }
  void EnableSelection(BOOL enable) { m_bSelectEnabled = enable; }
  void SetHeaderSort(BOOL sort) { m_bHeaderSort = sort; }
  void SetTabNavigates(BOOL tab) { m_bTabNavigates = tab; }
  void SetImageList(CImageList* images) { m_pCellImages = images; }
  CImageList* GetImageList() const { return m_pCellImages; }
  void SetRedraw(BOOL allowDraw, BOOL resetScrollBars = FALSE);

  // Painting.
  BOOL PaintCellNow(int row, int column, CDC* dc = nullptr);
  BOOL PaintCellNow(const CCellRef& cell, CDC* dc = nullptr) { return PaintCellNow(cell.row, cell.col, dc); }
  BOOL PaintRowNow(int row);
  BOOL PaintColumnNow(int column);
  virtual void OnDraw(CDC* dc);
  LRESULT NotifyOwner(int row, int column, int code);

  // Cells and items.
  CCellData* GetCell(int row, int column) const;
  BOOL SetCell(int row, int column, CCellData* cell);
  virtual CCellData* CreateCell(int row, int column);
  virtual void EmptyCell(CCellData* cell, int row, int column);
  virtual BOOL SetItem(const CELL_ITEM* item);
  BOOL GetItem(CELL_ITEM* item);
  virtual BOOL SetItemText(int row, int column, LPCSTR text);
  virtual CString GetItemText(int row, int column);
  BOOL SetItemSavedText(int row, int column, LPCSTR text);
  CString GetItemSavedText(int row, int column) const;
  BOOL SetItemState(int row, int column, UINT state);
  UINT GetItemState(int row, int column) const;
  BOOL SetItemFormat(int row, int column, UINT format);
  UINT GetItemFormat(int row, int column) const;
  BOOL SetItemImage(int row, int column, int image);
  int GetItemImage(int row, int column) const;
  BOOL SetItemData(int row, int column, LPARAM data);
  LPARAM GetItemData(int row, int column) const;
  BOOL SetItemBkColour(int row, int column, COLORREF c);
  COLORREF GetItemBkColour(int row, int column) const;
  BOOL SetItemFgColour(int row, int column, COLORREF c);
  COLORREF GetItemFgColour(int row, int column) const;
  BOOL SetItemFont(int row, int column, const LOGFONT* lf);
  const LOGFONT* GetItemFont(int row, int column) const;
  // A cell is fixed when either index is fixed: with one fixed row and one fixed column, (0,5) and
  // (5,0) are fixed and (1,1) is not.
  BOOL IsCellFixed(int row, int column) const { return row < m_nFixedRowCount || column < m_nFixedColCount; }
  void SetModified(BOOL modified = TRUE, int row = -1, int column = -1);
  BOOL GetModified(int row = -1, int column = -1) const;

  // Sizes.
  int GetRowCount() const { return m_nRowCount; }
  int GetColumnCount() const { return m_nColCount; }
  int GetFixedRowCount() const { return m_nFixedRowCount; }
  int GetFixedColumnCount() const { return m_nFixedColCount; }
  BOOL SetRowCount(int rows);
  BOOL SetColumnCount(int columns);
  BOOL SetFixedRowCount(int fixedRows);
  BOOL SetFixedColumnCount(int fixedColumns);
  int GetRowHeight(int row) const;
  int GetColumnWidth(int column) const;
  BOOL SetRowHeight(int row, int height);
  BOOL SetColumnWidth(int column, int width);
  int GetFixedRowHeight() const;
  int GetFixedColumnWidth() const;
  long GetVirtualHeight() const;
  long GetVirtualWidth() const;
  int GetTextMargin() const { return m_nTextMargin; }
  int GetDefaultRowHeight() const { return m_nDefaultRowHeight; }
  int GetDefaultColumnWidth() const { return m_nDefaultColWidth; }
  CSize GetTextExtent(LPCSTR text, BOOL bold = TRUE);
  virtual CSize GetCellExtent(int row, int column, CDC* dc);
  BOOL AutoSizeColumn(int column);
  BOOL AutoSizeRow(int row);
  void AutoSizeColumns();
  void AutoSizeRows();
  void AutoSize();
  void ExpandColumnsToFit();
  void ExpandRowsToFit();
  void ExpandToFit();

  // Geometry.
  BOOL IsValidCell(int row, int column) const { return row >= 0 && row < m_nRowCount && column >= 0 && column < m_nColCount; }
  BOOL IsValidCell(const CCellRef& cell) const { return IsValidCell(cell.row, cell.col); }
  BOOL IsValidRange(const CCellSpan& range) const;
  CCellRef FirstScrolledCell();
  // The optional rectangle receives the pixel extent of fixed and visible cells, clipped to the
  // client area.
  CCellSpan VisibleRange(CRect* rect = nullptr);
  // Unlike VisibleRange, a row or column cut by the client's edge is left out.
  CCellSpan FullyVisibleRange();
  // FALSE for an invalid cell or a scrolled cell scrolled out before the first visible one.
  BOOL CellTopLeft(int row, int column, CPoint* point);
  BOOL CellTopLeft(const CCellRef& cell, CPoint* point) { return CellTopLeft(cell.row, cell.col, point); }
  // The rectangle is inclusive: right and bottom are the cell's last pixels.
  BOOL CellBounds(int row, int column, CRect* rect);
  BOOL CellBounds(const CCellRef& cell, CRect* rect) { return CellBounds(cell.row, cell.col, rect); }
  BOOL CellTextBounds(int row, int column, CRect* rect);
  BOOL CellTextBounds(const CCellRef& cell, CRect* rect) { return CellTextBounds(cell.row, cell.col, rect); }
  BOOL RangeBounds(const CCellSpan& range, CRect* rect);
  // Either part is -1 when the point lies outside; with includeFixed FALSE, points over the
  // headings give -1.
  CCellRef CellFromPoint(CPoint point, BOOL includeFixed = TRUE);
  BOOL IsOverRowBorder(CPoint point);
  BOOL IsOverColumnBorder(CPoint point);

  // Scrolling.
  int ScrollPosition(int bar, BOOL trackPosition = FALSE);
  int SetScrollPosition(int bar, int position, BOOL redraw = TRUE);
  void UpdateScrollBars();
  void EnsureVisible(const CCellRef& cell) { EnsureVisible(cell.row, cell.col); }
  void EnsureVisible(int row, int column);
  BOOL IsCellVisible(int row, int column);
  BOOL IsCellVisible(const CCellRef& cell) { return IsCellVisible(cell.row, cell.col); }
  // FALSE when there is no window, redraw is off or the cell is not on screen.
  BOOL InvalidateCell(const CCellRef& cell);
  BOOL InvalidateRange(const CCellSpan& range);

  // Focus and selection.
  CCellRef SetFocusCell(const CCellRef& cell);
  CCellRef SetFocusCell(int row, int column) { return SetFocusCell(CCellRef(row, column)); }
  CCellRef GetFocusCell() const { return m_cellFocus; }
  void SetSelectedRange(int minRow, int minColumn, int maxRow, int maxColumn, BOOL forceRepaint = FALSE);
  void SetSelectedRange(const CCellSpan& range, BOOL forceRepaint = FALSE);
  void SelectWholeGrid();
  void SelectColumnsTo(CCellRef cell);
  void SelectRowsTo(CCellRef cell);
  void SelectCellsTo(CCellRef cell);
  void ExtendSelection(CCellRef cell);
  CCellSpan SelectionBounds() const;
  // On an empty grid this gives maximum indices of -1, which IsValidRange rejects.
  CCellSpan WholeGridRange() const { return CCellSpan(0, 0, m_nRowCount - 1, m_nColCount - 1); }
  void ClearSelection();
  // The number of entries in m_mapSelection.
  int GetSelectedCount() const { return static_cast<int>(m_mapSelection.size()); }
  CCellRef GetRightClickedCell() const { return m_cellRightClick; }
  int GetTrackMode() const { return m_nTrackMode; }

  // Rows, columns, search and sorting.
  int InsertColumn(LPCSTR heading, UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE, int column = -1);
  int InsertRow(LPCSTR heading, int row = -1);
  BOOL DeleteColumn(int column);
  BOOL DeleteRow(int row);
  BOOL DeleteNonFixedRows();
  BOOL DeleteAllItems();
  CCellRef GetNextItem(CCellRef start, int flags) const;
  BOOL SortTextItems(int column, BOOL ascending);
  BOOL SortTextItems(int column, BOOL ascending, int low, int high);
  BOOL SortItems(PFNLVCOMPARE compare, int column, BOOL ascending, LPARAM data);
  BOOL SortItems(PFNLVCOMPARE compare, int column, BOOL ascending, LPARAM data, int low, int high);

  // Text files: one line per row, texts joined by commas.
  BOOL Save(LPCSTR fileName);
  BOOL Load(LPCSTR fileName);

  // Editing and clicks.
  BOOL IsCellEditable(int row, int column) const;
  BOOL IsCellEditable(const CCellRef& cell) const { return IsCellEditable(cell.row, cell.col); }
  virtual void OnFixedRowClick(CCellRef& cell);
  virtual void OnFixedColumnClick(CCellRef& cell);
  virtual void OnEditCell(int row, int column, UINT firstChar);
  virtual void OnEndEditCell(int row, int column, CString text);
  virtual void CreateInPlaceEditControl(CRect& rect, DWORD style, UINT id, int row, int column, LPCSTR text,
                                        UINT firstChar);
  virtual BOOL DrawFixedCell(CDC* dc, int row, int column, CRect rect, BOOL erase = FALSE);
  virtual BOOL DrawCell(CDC* dc, int row, int column, CRect rect, BOOL erase = FALSE);
  virtual CImageList* CreateDragImage(CPoint* hotSpot);

  // Cell text as CF_TEXT: cells of a row joined by tabs, rows by line feeds.
  virtual void CutSelectedText();
  virtual COleDataSource* CopySelectionToDataSource();
  virtual BOOL PasteDataToCells(CCellRef cell, COleDataObject* data);

  // Drag and drop of the selection's text (on only with AllowCellDrag).
  void OnBeginDrag();
  DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
  DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
  void OnDragLeave();
  BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
  // The target forwards drags to OnDragEnter, OnDragOver, OnDrop and OnDragLeave only for this
  // grid's window.
  CGridDropTarget& GetDropTarget() { return m_dropTarget; }

  // Edit commands; the keyboard reaches them with Ctrl+A, C, V and X.
  virtual void OnEditCut();
  virtual void OnEditCopy();
  virtual void OnEditPaste();
  virtual void OnEditSelectAll();

  // Printing: the whole job on a printer the user picks, and its steps.
  void Print();
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  virtual void OnPrint(CDC* dc, CPrintInfo* info);
  virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
  virtual void PrintColumnHeadings(CDC* dc, CPrintInfo* info);
  virtual void PrintHeader(CDC* dc, CPrintInfo* info);
  virtual void PrintFooter(CDC* dc, CPrintInfo* info);
  CSize GetPrintPageSize() const { return m_sizePrintPage; }
  int GetPrintPageHeight() const { return m_nPrintPageHeight; }

  // The lines per wheel notch from the user's settings, 3 when they hold none.
  static int ReadWheelScrollLines();
  int GetWheelLines() const { return m_nWheelLines; }
  void SetWheelLines(int lines) { m_nWheelLines = lines; }
  CMenu& GetCellMenu() { return m_menuCell; }
  CTitleTip& GetTitleTip() { return m_tipWnd; }

protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnSize(UINT type, int cx, int cy);
  void OnHScroll(UINT code, UINT pos, CWnd* bar);
  void OnVScroll(UINT code, UINT pos, CWnd* bar);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnTimer(UINT_PTR id);
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  void OnKeyDown(UINT ch, UINT rep, UINT flags);
  void OnChar(UINT ch, UINT rep, UINT flags);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
  void OnCaptureChanged(CWnd* wnd);
  LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  void OnEditorDone(NMHDR* nmhdr, LRESULT* result);
  void OnEditSelectAllCommand() { OnEditSelectAll(); }
  void OnEditCopyCommand() { OnEditCopy(); }
  void OnEditCutCommand() { OnEditCut(); }
  void OnEditPasteCommand() { OnEditPaste(); }
  void OnUpdateEditCopy(CCmdUI* cmdUI);
  void OnUpdateEditCut(CCmdUI* cmdUI);
  void OnUpdateEditPaste(CCmdUI* cmdUI);
  void OnUpdateEditSelectAll(CCmdUI* cmdUI);
  DECLARE_MESSAGE_MAP()

protected:
  BOOL AutoSizeLine(int index, bool rows);
  void SetDropHilite(const CCellRef& cell, bool on);
  void PrintCellLines(CDC* dc, const CRect& rect, int row, int column, int k, bool topLine);
  int FirstRowOfPage(UINT page) const;
  void BuildCellMenu();
  void CreateTitleTip();
  void HideTitleTip();
  void FillBackground(CDC* dc, const CRect& clip, const CRect& visible, int fixedWidth, int fixedHeight);
  void DrawCellsOfArea(CDC* dc, const CRect& clip, int firstRow, int lastRow, int top, int firstCol, int lastCol,
                       int left, bool fixed);
  void DrawGridLines(CDC* dc, const CRect& visible, const CCellSpan& range, int fixedWidth, int fixedHeight);
  void DrawCellLines(CDC* dc, const CRect& rect);
  void DrawCellPicture(CDC* dc, const CELL_ITEM& item, CRect& rect);
  void MarkFocusCell(const CCellRef& cell);
  void RepaintHeaders(const CCellRef& cell, const CCellRef& other);
  void HandleKey(UINT key);
  void ScrollBy(int bar, UINT code);
  void ResetSizes();
  void DeleteRowCells(int row);
  void DeleteAllCells();
  void ClearFocusIfRemoved();
  // Column in the high 16 bits, row in the low 16: row 3, column 2 gives 0x00020003.
  static DWORD SelectionKey(int row, int column) {
    return (static_cast<DWORD>(column & 0xFFFF) << 16) | static_cast<DWORD>(row & 0xFFFF);
  }
  template <typename Less, typename Greater, typename Differ>
  void QuickSortRows(int low, int high, Less&& below, Greater&& above, Differ&& differ);
  void SwapRows(int a, int b);
  // Shared walk behind CellFromPoint; rows true reads y, false reads x.
  int WalkToEdge(CPoint point, bool rows, BOOL includeFixed);
  // Shared test behind IsOverRowBorder and IsOverColumnBorder.
  BOOL IsOverBorder(CPoint point, bool rows);

  COLORREF m_clrCellText;
  // Background for cells whose own colour is CLR_DEFAULT, and the mask colour of the drag image.
  COLORREF m_clrCellBack;
  COLORREF m_clrGridBack;
  COLORREF m_clrFixedText;
  // Fallbacks for heading cells whose own colours are CLR_DEFAULT.
  COLORREF m_clrFixedBack;
  COLORREF m_clrGridLine;
  COLORREF m_clrSysWindowText;
  COLORREF m_clrSysWindow;
  COLORREF m_clrSysFace;
  COLORREF m_clrSysShadow;
  int m_nLineMode = GRID_LINES_BOTH;
  BOOL m_bEditEnabled = TRUE;
  BOOL m_bGridModified = FALSE;
  BOOL m_bDragDropEnabled = FALSE;
  BOOL m_bRowSelectMode = FALSE;
  BOOL m_bSingleRowSelect = FALSE;
  // When FALSE, DrawCell and DrawFixedCell draw nothing and return FALSE, and the invalidate calls
  // do nothing.
  BOOL m_bRedrawEnabled = TRUE;
  BOOL m_bSelectEnabled = TRUE;
  BOOL m_bHeaderSort = TRUE;
  BOOL m_bTabNavigates = TRUE;
  BOOL m_bMemDCPaint = TRUE;
  BOOL m_bTipsEnabled = TRUE;
  CMenu m_menuCell;
  int m_nRowCount = 0;
  // Fixed rows are the first ones and keep their place while the rest scrolls.
  int m_nFixedRowCount = 0;
  int m_nColCount = 0;
  int m_nFixedColCount = 0;
  std::vector<UINT> m_arRowHeight;
  std::vector<UINT> m_arColWidth;
  // Inset of text from each side of a cell and gap between a cell's image and its text.
  int m_nTextMargin = 0;
  int m_nDefaultColWidth = 30;
  int m_nDefaultRowHeight = 10;
  int m_nVScrollLimit = 0;
  int m_nHScrollLimit = 0;
  LOGFONT m_lfGrid;
  CFont m_fontPrint;
  CFont m_fontGrid;
  // Images for cells; CellImageSize gives no size when it is null.
  CImageList* m_pCellImages = nullptr;
  std::vector<std::vector<CCellData*>*> m_arRows;
  int m_nTrackMode = TRACK_NONE;
  CPoint m_ptButtonDown;
  CPoint m_ptLastMove;
  CCellRef m_cellButtonDown;
  CCellRef m_cellAnchor;
  CCellRef m_cellRightClick;
  // Heading cells in its row and column are drawn sunken, and it is the cell CreateDragImage
  // paints.
  CCellRef m_cellFocus;
  UINT m_nScrollTimer = 0;
  // Pixels from a row or column edge that still count as on its border in IsOverBorder.
  int m_nResizeZone = 3;
  BOOL m_bColResizeEnabled = TRUE;
  BOOL m_bRowResizeEnabled = TRUE;
  int m_nWheelLines = 3;
  // Its size is the count GetSelectedCount reports.
  std::map<DWORD, CCellRef> m_mapSelection;
  std::map<DWORD, CCellRef> m_mapRetained;
  CTitleTip m_tipWnd;
  CCellRef m_cellDropHilite;
  CGridDropTarget m_dropTarget;
  CSize m_sizePrintChar;
  int m_nPrintPageHeight = 0;
  CSize m_sizePrintPage;
  CSize m_sizePrintPaper;
  BOOL m_bSortAscending = TRUE;
  int m_nSortColumn = -1;
};

// Sends an in-place editor's end-of-edit notice (text and ending key) to its owner.
void SendCellEditNotice(CWnd* editor, int row, int column, const CString& text, UINT endKey);

// The size an image of the list takes in a cell (its rectangle's inclusive extent), (0, 0) for no image.
CSize CellImageSize(CImageList* images, int image);

// Binds a dialog's custom control of that id to a grid object.
void DDX_GridSubclass(CDataExchange* dx, int id, CGridCtrl& grid);
