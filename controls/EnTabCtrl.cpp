/*
 * Draws the tabs of a tab control by hand once any look flag is set: DrawItem fills each tab
 * through FillTab and GetTabColor, then writes its caption cut to fit, and DrawTabBorder and
 * DrawMainBorder add the edges. Every colour comes from the one static flag word s_dwLookFlags,
 * which all instances share, passed through Darker and Lighter.
 */
#include "controls/EnTabCtrl.h"

#include "model/GlobalData.h"

#include <QFontMetrics>
#include <algorithm>

namespace {

constexpr COLORREF kPlainTabColour = RGB(227, 228, 238);
constexpr COLORREF kBackTabBlue = RGB(127, 168, 222);
constexpr int kMaxTabText = 99;
constexpr int kGradientBand = 2;

int ScaleChannel(int channel, float f) { return static_cast<int>(static_cast<float>(channel) * f); }

COLORREF Scale(COLORREF colour, float f) {
  return RGB(std::min(ScaleChannel(GetRValue(colour), f), 255), std::min(ScaleChannel(GetGValue(colour), f), 255),
             std::min(ScaleChannel(GetBValue(colour), f), 255));
}

// Channel by channel from c at the top to e at the bottom.
COLORREF Blend(COLORREF c, COLORREF e, int y, int h) {
  // Integer mix: going from 200 to 100 at y = 10 of h = 20 gives 200 + (-100) * 10 / 20 = 150.
  auto mix = [&](int from, int to) { return from + (to - from) * y / h; };
  return RGB(mix(GetRValue(c), GetRValue(e)), mix(GetGValue(c), GetGValue(e)), mix(GetBValue(c), GetBValue(e)));
}

}  // namespace

// Shared by every CEnTabCtrl, so one SetLookFlags call changes what all of them draw at their next
// paint.
DWORD CEnTabCtrl::s_dwLookFlags = 0;

namespace {

// At start the tabs are drawn plain, until a view asks for its looks.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] { CEnTabCtrl::SetLookFlags(FALSE, 0); });

}  // namespace

CEnTabCtrl::CEnTabCtrl() : CBaseTabCtrl(DRAW_SYSTEM) {
  m_tabFont.CreateFont(20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Microsoft Verdana");
}

void CEnTabCtrl::SetLookFlags(BOOL set, DWORD flags) { s_dwLookFlags = set ? flags : 0; }

// The factor is held within 0 to 1, so Darker never brightens; RGB(127, 168, 222) at 0.9 truncates
// to RGB(114, 151, 199).
COLORREF CEnTabCtrl::Darker(COLORREF colour, float f) { return Scale(colour, std::clamp(f, 0.0f, 1.0f)); }

COLORREF CEnTabCtrl::Lighter(COLORREF colour, float f) { return Scale(colour, std::max(f, 1.0f)); }

void CEnTabCtrl::FitTabText(CDC* dc, CString& text, int width) {
  const QFontMetrics fm(dc->CurrentQFont());
  const QString full = QString::fromUtf8(text.GetString());
  // The text goes through UTF-8 so that Qt can measure and cut it; a negative width is passed as
  // zero.
  const QString cut = fm.elidedText(full, Qt::ElideRight, std::max(width, 0));
  if (cut != full) text = CString(cut.toUtf8().constData());
}

void CEnTabCtrl::PreSubclassWindow() {
  CBaseTabCtrl::PreSubclassWindow();
  // The owner-draw style is added only if flags are already set when the window is subclassed;
  // flags set later do not add it here.
  if (s_dwLookFlags) ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

COLORREF CEnTabCtrl::GetTabColor(BOOL selected) {
  const DWORD look = s_dwLookFlags;
  if (selected) {
    if (!(look & TABLOOK_SELECTION)) return GetSysColor(COLOR_BTNFACE);
    return (look & TABLOOK_COLOR) ? Lighter(RGB(0, 0, 0), 1.9f) : Lighter(GetSysColor(COLOR_BTNFACE), 1.4f);
  }
  // Unselected tabs are darkened when back tabs are wanted or when no borders are drawn; otherwise
  // they take the base class's background.
  if ((look & TABLOOK_BACKTABS) || !(look & TABLOOK_BORDERS)) {
    // With colour on, the tab at index kPlainTab gets the fixed light shade and every other tab
    // gets the darkened blue.
    if (look & TABLOOK_COLOR) return m_nCurTab == kPlainTab ? kPlainTabColour : Darker(kBackTabBlue, 0.9f);
    return Darker(GetSysColor(COLOR_BTNFACE), 0.9f);
  }
  return BackColour();
}

COLORREF CEnTabCtrl::GetTabTextColor(BOOL selected) {
  // Selected captions come out as RGB(229, 0, 0) and the others as RGB(229, 229, 229), whatever
  // the look flags.
  return selected ? Darker(RGB(255, 0, 0), 0.9f) : Darker(RGB(255, 255, 255), 0.9f);
}

// A vertical gradient in bands of 2 px on displays of 16 bits or more, else a flat fill.
void CEnTabCtrl::FillTab(CDC* dc, const CRect& rect, BOOL selected) {
  const COLORREF c = GetTabColor(selected);
  if (!(s_dwLookFlags & TABLOOK_GRADIENT) || dc->GetDeviceCaps(BITSPIXEL) < 16) {
    dc->FillSolidRect(&rect, c);
    return;
  }
  // The bottom colour starts from the control's own background when colour is on and a background
  // is set (not -1), else from the button face; unselected tabs darken it to 70 %.
  const COLORREF base = (s_dwLookFlags & TABLOOK_COLOR) && GetBkColorRef() != static_cast<COLORREF>(-1)
                            ? GetBkColorRef()
                            : GetSysColor(COLOR_BTNFACE);
  const COLORREF e = selected ? GetSysColor(COLOR_BTNFACE) : Darker(base, 0.7f);
  const int h = rect.Height();
  // Each band takes the colour of its top row; with h = 20, the band at y = 10 lies halfway
  // between c and e.
  for (int y = 0; y < h; y += kGradientBand)
    dc->FillSolidRect(rect.left, rect.top + y, rect.Width(), kGradientBand, Blend(c, e, y, h));
}

void CEnTabCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  const BOOL selected = static_cast<int>(dis->itemID) == GetCurSel();
  // Stored before FillTab runs, because GetTabColor reads it to pick the plain-tab colour.
  m_nCurTab = static_cast<int>(dis->itemID);
  CDC* dc = dis->pDC;
  CRect rect(dis->rcItem);
  // The selected tab is filled one pixel short of its bottom, the others two pixels past it.
  rect.bottom += selected ? -1 : 2;
  FillTab(dc, rect, selected);
  rect.left += 3;
  rect.top += selected ? 4 : 3;
  dc->SetBkMode(TRANSPARENT);
  char buffer[kMaxTabText + 1] = {};
  TCITEM item;
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = buffer;
  item.cchTextMax = kMaxTabText;
  GetItem(m_nCurTab, &item);
  rect.right -= 3;
  CString text(buffer);
  FitTabText(dc, text, rect.Width());
  CFont* oldFont = dc->SelectObject(&m_tabFont);
  dc->SetTextColor(GetTabTextColor(selected));
  dc->DrawText(text, &rect, DT_CENTER | DT_NOPREFIX);
  dc->SelectObject(oldFont);
}

void CEnTabCtrl::DrawMainBorder(LPDRAWITEMSTRUCT dis) {
  const COLORREF c = GetTabColor(FALSE);
  // The top and left edges get a lighter shade of the unselected tab colour, the bottom and right
  // a darker one.
  dis->pDC->Draw3dRect(&dis->rcItem, Lighter(c, 1.5f), Darker(c, 0.75f));
}

// Borders only with TABLOOK_BORDERS. The selected tab (and with TABLOOK_BACKTABS every tab) gets
// edges by its index; the plain tab none.
void CEnTabCtrl::DrawTabBorder(LPDRAWITEMSTRUCT dis) {
  if (!(s_dwLookFlags & TABLOOK_BORDERS)) return;
  const BOOL selected = static_cast<int>(dis->itemID) == GetCurSel();
  CDC* dc = dis->pDC;
  CRect r(dis->rcItem);
  const COLORREF c = GetTabColor(selected);
  const COLORREF hi = Lighter(c, 1.5f);
  const COLORREF sh = Darker(c, 0.75f);
  auto fill = [dc](int l, int t, int rr, int b, COLORREF colour) { dc->FillSolidRect(l, t, rr - l, b - t, colour); };
  // Unselected tabs without TABLOOK_BACKTABS get only shadow strips: six pixels to the left of the
  // tab and one at its right edge.
  if (!selected && !(s_dwLookFlags & TABLOOK_BACKTABS)) {
    fill(r.left - 6, r.top, r.left, r.bottom, sh);
    fill(r.right - 1, r.top, r.right, r.bottom, sh);
    return;
  }
  r.bottom += selected ? -1 : 1;
  switch (dis->itemID) {
    case kPlainTab:
      break;
    case 0:
    case 4:
      fill(r.left, r.top, r.left + 4, r.bottom, sh);
      fill(r.left, r.top, r.right, r.top + 1, sh);
      fill(r.right - 3, r.top, r.right, r.bottom, sh);
      break;
    // Tab 9 gets a highlight on its left and top only, with no right shadow.
    case 9:
      fill(r.left, r.top, r.left + 3, r.bottom, hi);
      fill(r.left, r.top, r.right, r.top + 1, hi);
      break;
    default:
      fill(r.left, r.top, r.left + 4, r.bottom, hi);
      fill(r.left, r.top, r.right, r.top + 1, hi);
      fill(r.right - 4, r.top, r.right, r.bottom, sh);
      break;
  }
}
