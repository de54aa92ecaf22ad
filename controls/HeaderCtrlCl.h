// CHeaderCtrlCl: the header of the report list CListCtrlCl, painted with a vertical grey gradient,
// its captions aligned per column, its height scaled by a factor. User-interface thread only.
#pragma once

#include "platform/gui/ListCtrl.h"

class CHeaderCtrlCl : public CHeaderCtrl {
public:
  // One caption per column, in the order the columns were added.
  CStringArray m_arrTitles;
  // One code per column: '0' left, '1' centred, '2' right.
  CString m_strAlign;
  int m_nStartR = 180;
  int m_nStartG = 179;
  int m_nStartB = 179;
  int m_nStep = 3;
  float m_fHeightFactor = 1.0f;
  COLORREF m_crCaption = RGB(0, 0, 0);

protected:
  void OnPaint();
  LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  void FillGradient(CDC& dc, int left, int right, int top, int bottom) const;
};

// The DrawText alignment of a column's code ('0' left, '2' right, anything else centred).
UINT AlignmentOfCode(const CString& codes, int column);
// The shared font of lists and headers for the current language.
CFont* ListFontForLanguage();
