// One cell of the grid (CCellData), the record callers read and write cells through (CELL_ITEM) with its
// mask and state bits, and the end-of-edit notice of the in-place editors. User-interface thread only.
#pragma once

#include "platform/core/AfxString.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/MessageMap.h"

// Cell state bits.
inline constexpr UINT CELL_STATE_FOCUSED = 0x01;
inline constexpr UINT CELL_STATE_SELECTED = 0x02;
inline constexpr UINT CELL_STATE_DROPHILITED = 0x04;
inline constexpr UINT CELL_STATE_READONLY = 0x08;
inline constexpr UINT CELL_STATE_MODIFIED = 0x20;

// Which CELL_ITEM fields are set or returned.
inline constexpr UINT CELL_MASK_TEXT = 0x01;
inline constexpr UINT CELL_MASK_IMAGE = 0x02;
inline constexpr UINT CELL_MASK_PARAM = 0x04;
inline constexpr UINT CELL_MASK_STATE = 0x08;
inline constexpr UINT CELL_MASK_BKCLR = 0x10;
inline constexpr UINT CELL_MASK_FGCLR = 0x20;
inline constexpr UINT CELL_MASK_FORMAT = 0x40;
inline constexpr UINT CELL_MASK_FONT = 0x80;

class CCellData {
public:
  virtual ~CCellData() = default;
  UINT m_nState = 0;
  UINT m_nFormat = 0;
  CString m_strText;
  CString m_strSavedText;
  int m_nImage = -1;
  COLORREF m_crBkClr = CLR_DEFAULT;
  COLORREF m_crFgClr = CLR_DEFAULT;
  LOGFONT m_lfFont;
  LPARAM m_lParam = 0;
};

// Fields start cleared so a record never carries stray values into a cell.
struct CELL_ITEM {
  int nRow = 0;
  int nCol = 0;
  UINT nMask = 0;
  UINT nState = 0;
  UINT nFormat = 0;
  CString strText;
  int nImage = 0;
  COLORREF crBkClr = 0;
  COLORREF crFgClr = 0;
  LPARAM lParam = 0;
  LOGFONT lfFont;
};

// Sent by an in-place editor when its edit ends: row, column, text and the ending key (lParam).
struct CELL_EDIT_NOTIFY {
  NMHDR hdr;
  CELL_ITEM item;
};
