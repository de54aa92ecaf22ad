/*
 * Builds the grid window and handles its Windows messages. The constructor snapshots four system
 * colours and the system font before it sets counts and colours. Create or subclassing then
 * registers the drop target and the title tip, and Create also resets every size to the defaults.
 * OnSetFont replaces m_lfGrid, copies it into each cell and derives the default sizes and the text
 * margin from it. Owner notices go out as WM_NOTIFY through NotifyOwner.
 */
#include "grid/GridCtrl.h"

#include "controls/memdc.h"
#include "platform/core/Settings.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/ScrollInfo.h"

#include <QDebug>
#include <cstdlib>
#include <stdexcept>

// Routes paint, mouse, key, scroll, size and font messages as well as the edit commands and their
// enable checks. The in-place editor's end notice goes to OnEditorDone.
BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
  ON_WM_PAINT()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_SIZE()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
  ON_WM_TIMER()
  ON_MESSAGE(WM_GETDLGCODE, &CGridCtrl::OnGetDlgCode)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_ERASEBKGND()
  ON_COMMAND(ID_EDIT_SELECT_ALL, &CGridCtrl::OnEditSelectAllCommand)
  ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CGridCtrl::OnUpdateEditSelectAll)
  ON_WM_SETCURSOR()
  ON_MESSAGE(WM_SYSCOLORCHANGE, &CGridCtrl::OnSysColorChange)
  ON_WM_CAPTURECHANGED()
  ON_COMMAND(ID_EDIT_COPY, &CGridCtrl::OnEditCopyCommand)
  ON_COMMAND(ID_EDIT_CUT, &CGridCtrl::OnEditCutCommand)
  ON_COMMAND(ID_EDIT_PASTE, &CGridCtrl::OnEditPasteCommand)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CGridCtrl::OnUpdateEditCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CGridCtrl::OnUpdateEditCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CGridCtrl::OnUpdateEditPaste)
  ON_MESSAGE(WM_SETFONT, &CGridCtrl::OnSetFont)
  ON_MESSAGE(WM_GETFONT, &CGridCtrl::OnGetFont)
  ON_NOTIFY(LVN_ENDLABELEDIT, IDC_INPLACE_EDIT, &CGridCtrl::OnEditorDone)
END_MESSAGE_MAP()

namespace {

// Blocks a size change that arrives while one is being handled, whichever grid it is for.
bool g_bInOnSize = false;

}  // namespace

// These four snapshots are the reference that OnSysColorChange compares colours against, so they
// are taken before the colours below are set from them.
CGridCtrl::CGridCtrl(int rows, int columns, int fixedRows, int fixedColumns)
    : m_clrSysWindowText(GetSysColor(COLOR_WINDOWTEXT)),
      m_clrSysWindow(GetSysColor(COLOR_WINDOW)),
      m_clrSysFace(GetSysColor(COLOR_BTNFACE)),
      m_clrSysShadow(GetSysColor(COLOR_BTNSHADOW)) {
  m_clrGridLine = RGB(192, 192, 192);
  m_nWheelLines = ReadWheelScrollLines();
  if (auto* systemFont = static_cast<CFont*>(GetStockObject(SYSTEM_FONT))) systemFont->GetLogFont(&m_lfGrid);
  SetRowCount(rows);
  SetColumnCount(columns);
  SetFixedRowCount(fixedRows);
  SetFixedColumnCount(fixedColumns);
  SetCellTextColour(m_clrSysWindowText);
  SetFixedTextColour(m_clrSysWindowText);
  SetCellBackColour(m_clrSysWindow);
  SetGridBackColour(m_clrSysShadow);
  SetFixedBackColour(m_clrSysFace);
  m_mapSelection.clear();
  m_mapRetained.clear();
  BuildCellMenu();
}

CGridCtrl::~CGridCtrl() {
  m_menuCell.DestroyMenu();
  DeleteAllCells();
  m_dropTarget.Revoke();
  DestroyWindow();
  m_fontGrid.DeleteObject();
}

// A missing setting gives 3, and text that is not a number gives 0 through strtoul.
int CGridCtrl::ReadWheelScrollLines() {
  const auto value = CSettingsStore::Instance().GetString("Control Panel\\Desktop", "WheelScrollLines");
  if (!value) return 3;
  return static_cast<int>(std::strtoul(value->c_str(), nullptr, 10));
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  if (!CWnd::Create("MFCGridCtrl", nullptr, style, rect, parent, id)) return FALSE;
  m_dropTarget.Register(this);
  CreateTitleTip();
  ResetSizes();
  UpdateScrollBars();
  return TRUE;
}

// Discards any custom sizes. The defaults come from the last OnSetFont call made while a window
// existed.
void CGridCtrl::ResetSizes() {
  m_arRowHeight.assign(static_cast<size_t>(m_nRowCount), static_cast<UINT>(m_nDefaultRowHeight));
  m_arColWidth.assign(static_cast<size_t>(m_nColCount), static_cast<UINT>(m_nDefaultColWidth));
}

// Unlike Create, this keeps the current sizes and does not update the scroll bars.
BOOL CGridCtrl::SubclassWindow(HWND hWnd) {
  if (!CWnd::SubclassWindow(hWnd)) return FALSE;
  m_dropTarget.Register(this);
  CreateTitleTip();
  return TRUE;
}

void CGridCtrl::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  CFont font;
  font.CreateFontIndirect(&m_lfGrid);
  // OnSetFont copies the LOGFONT and builds its own m_fontGrid, so the temporary font can be
  // deleted right away.
  OnSetFont(reinterpret_cast<WPARAM>(&font), 0);
  font.DeleteObject();
  UpdateScrollBars();
}

void DDX_GridSubclass(CDataExchange* dx, int id, CGridCtrl& grid) {
  // Acts only when a dialog is being loaded and the grid has no window yet. A missing control or a
  // failed subclass throws.
  if (grid.GetSafeHwnd() || !dx || dx->m_bSaveAndValidate) return;
  CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
  if (!control || !grid.SubclassWindow(control->GetSafeHwnd())) throw std::runtime_error("grid control not supported");
}

void CGridCtrl::SetFocusMarking(BOOL marking) {
  m_bEditEnabled = marking;
  SetFocusCell(m_cellFocus);
}

// The message is sent synchronously, so the NM_GRIDVIEW on the stack stays valid for the owner's
// handler. Returns 0 when there is no window or owner.
LRESULT CGridCtrl::NotifyOwner(int row, int column, int code) {
  CWnd* owner = GetOwner();
  if (!IsWindow() || !owner || !owner->IsWindow()) return 0;
  NM_GRIDVIEW nm{};
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  nm.hdr.code = static_cast<UINT>(code);
  nm.iRow = row;
  nm.iColumn = column;
  return owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
}

void CGridCtrl::SetRedraw(BOOL allowDraw, BOOL resetScrollBars) {
  qDebug("%s: Setting redraw to %s", "CGridCtrl", allowDraw ? "TRUE" : "FALSE");
  // Repaints only when redraw switches from off to on.
  if (allowDraw && !m_bRedrawEnabled && IsWindow()) Invalidate();
  m_bRedrawEnabled = allowDraw;
  if (resetScrollBars) UpdateScrollBars();
}

void CGridCtrl::OnPaint() {
  CPaintDC dc(this);
  if (m_bMemDCPaint) {
    CRect clip;
    dc.GetClipBox(&clip);
    CMemDC memDC(&dc, &clip, FALSE);
    OnDraw(&memDC);
  } else {
    OnDraw(&dc);
  }
}

// Reports the background as erased, so no default erase runs before painting.
BOOL CGridCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// A null or unreadable font leaves everything unchanged. Otherwise every cell's font is
// overwritten, so per-cell fonts are lost. The margin is the width of a space. For example, with
// tmHeight 16, no external leading, a 4-pixel space and tmAveCharWidth 7, rows default to 24 and
// columns to 84 + 8 = 92. Current sizes stay as they are; only the defaults change.
LRESULT CGridCtrl::OnSetFont(WPARAM wParam, LPARAM) {
  Default();
  auto* font = reinterpret_cast<CFont*>(wParam);
  LOGFONT lf;
  if (!font || !font->GetLogFont(&lf)) return 0;
  m_lfGrid = lf;
  for (int row = 0; row < m_nRowCount; ++row) {
    for (int col = 0; col < m_nColCount; ++col) SetItemFont(row, col, &lf);
  }
  if (CDC* dc = IsWindow() ? GetDC() : nullptr) {
    m_fontGrid.DeleteObject();
    m_fontGrid.CreateFontIndirect(&m_lfGrid);
    CFont* old = dc->SelectObject(&m_fontGrid);
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    m_nTextMargin = dc->GetTextExtent(" ").cx;
    dc->SelectObject(old);
    ReleaseDC(dc);
    m_nDefaultRowHeight = tm.tmHeight + tm.tmExternalLeading + 2 * m_nTextMargin;
    m_nDefaultColWidth = 12 * tm.tmAveCharWidth + 2 * m_nTextMargin;
  }
  if (IsWindow()) Invalidate();
  return 0;
}

LRESULT CGridCtrl::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(&m_fontGrid); }

LRESULT CGridCtrl::OnSysColorChange(WPARAM, LPARAM) {
  Default();
  // Colours still at the system colour they were made from follow it; chosen colours stay.
  auto follow = [](COLORREF& colour, COLORREF oldSystem, int index) {
    if (colour == oldSystem) colour = GetSysColor(index);
  };
  follow(m_clrCellText, m_clrSysWindowText, COLOR_WINDOWTEXT);
  follow(m_clrFixedText, m_clrSysWindowText, COLOR_WINDOWTEXT);
  follow(m_clrCellBack, m_clrSysWindow, COLOR_WINDOW);
  follow(m_clrGridBack, m_clrSysShadow, COLOR_BTNSHADOW);
  follow(m_clrFixedBack, m_clrSysFace, COLOR_BTNFACE);
  // The snapshots are refreshed only after the comparisons, so the next change is compared against
  // these values.
  m_clrSysWindowText = GetSysColor(COLOR_WINDOWTEXT);
  m_clrSysWindow = GetSysColor(COLOR_WINDOW);
  m_clrSysFace = GetSysColor(COLOR_BTNFACE);
  m_clrSysShadow = GetSysColor(COLOR_BTNSHADOW);
  return 0;
}

void CGridCtrl::OnSize(UINT, int, int) {
  if (g_bInOnSize || !IsWindow()) return;
  g_bInOnSize = true;
  SetFocus();
  Default();
  UpdateScrollBars();
  // The guard is cleared only after UpdateScrollBars, so size messages raised while it runs are
  // dropped.
  g_bInOnSize = false;
}
