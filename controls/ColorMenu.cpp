/*
 * Owner-drawn menu items painted as plain filled bars: MeasureItem gives each item its size, and
 * DrawItem fills its rectangle with a colour chosen from the selected state.
 */
#include "controls/ColorMenu.h"

namespace {

constexpr COLORREF kHighlightFill = RGB(182, 189, 210);
constexpr COLORREF kHighlightFrame = RGB(10, 36, 106);
constexpr UINT kItemWidth = 150;

}  // namespace

// The item's brush and pen live for this call only and are deselected before they go.
void CColorMenu::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = dis->pDC;
  const bool highlighted = (dis->itemState & ODS_SELECTED) != 0;
  const COLORREF fill = highlighted ? kHighlightFill : GetSysColor(COLOR_MENU);
  CBrush brush;
  brush.CreateSolidBrush(fill);
  CPen pen;
  if (highlighted) pen.CreatePen(PS_SOLID, 1, kHighlightFrame);
  else pen.CreatePen(PS_SOLID, 0, GetSysColor(COLOR_MENU));
  dc->SetBkColor(fill);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  dc->Rectangle(dis->rcItem.left, dis->rcItem.top, dis->rcItem.right, dis->rcItem.bottom);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void CColorMenu::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  mis->itemWidth = kItemWidth;
  mis->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENU));
}
