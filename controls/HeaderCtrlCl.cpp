/*
 * Draws a header control by hand. OnPaint fills each column with a gradient that darkens row by
 * row, writes the column's caption from m_arrTitles in the language's list font, aligned by the
 * column's code in m_strAlign, and then fills the space to the right of the last column. OnLayout
 * scales the header height by m_fHeightFactor after the default layout has run.
 */
#include "controls/HeaderCtrlCl.h"

#include "model/GlobalData.h"
#include "res/SharedDrawing.h"

#include <algorithm>

namespace {

constexpr int kCaptionInset = 3;

int TextHeight(CDC& dc) {
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  return tm.tmHeight;
}

}  // namespace

UINT AlignmentOfCode(const CString& codes, int column) {
  // A column past the end of the codes counts as '1', centred; with codes "02", column 1 is
  // right-aligned and column 5 is centred.
  const char code = column >= 0 && column < codes.GetLength() ? codes[column] : '1';
  return code == '0' ? DT_LEFT : code == '2' ? DT_RIGHT : DT_CENTER;
}

CFont* ListFontForLanguage() { return g_nLanguage ? &g_fontArial16Bold : &g_fontList16; }

BEGIN_MESSAGE_MAP(CHeaderCtrlCl, CHeaderCtrl)
  ON_WM_PAINT()
  ON_MESSAGE(HDM_LAYOUT, &CHeaderCtrlCl::OnLayout)
END_MESSAGE_MAP()

LRESULT CHeaderCtrlCl::OnLayout(WPARAM, LPARAM lParam) {
  const LRESULT result = CHeaderCtrl::DefWindowProc(HDM_LAYOUT, 0, lParam);
  auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
  if (!result || !layout) return result;
  layout->pwpos->cy = static_cast<int>(static_cast<float>(layout->pwpos->cy) * m_fHeightFactor);
  // The list area below starts at the scaled height; for example, 20 pixels at factor 1.5 become
  // 30.
  layout->prc->top = layout->pwpos->cy;
  return result;
}

// One line a pixel row, from the start colour darkening by the step down to black; both ends included.
void CHeaderCtrlCl::FillGradient(CDC& dc, int left, int right, int top, int bottom) const {
  int r = m_nStartR, g = m_nStartG, b = m_nStartB;
  for (int y = top; y <= bottom; ++y) {
    dc.FillSolidRect(left, y, right - left, 1, RGB(r, g, b));
    // Each channel stops at zero; starting from 180 with step 3, the 20th row is 123.
    r = std::max(0, r - m_nStep);
    g = std::max(0, g - m_nStep);
    b = std::max(0, b - m_nStep);
  }
}

void CHeaderCtrlCl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const int count = GetItemCount();
  if (count == 0) {
    FillGradient(dc, client.left, client.right, client.top, client.bottom);
    return;
  }
  CRect r;
  for (int i = 0; i < count; ++i) {
    GetItemRect(i, &r);
    FillGradient(dc, r.left + 1, r.right, r.top, r.bottom);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crCaption);
    CFont* old = dc.SelectObject(ListFontForLanguage());
    const UINT format = AlignmentOfCode(m_strAlign, i);
    if (format == DT_LEFT) r.left += kCaptionInset;
    if (format == DT_RIGHT) r.right -= kCaptionInset;
    // Moved down by half the spare height so that the caption sits vertically centred in the item.
    r.OffsetRect(0, (r.Height() - TextHeight(dc)) / 2);
    dc.DrawText(i < m_arrTitles.GetSize() ? m_arrTitles[i] : CString(), &r, format);
    dc.SelectObject(old);
  }
  GetItemRect(count - 1, &r);
  FillGradient(dc, r.right + 1, client.right, r.top, r.bottom);
}
