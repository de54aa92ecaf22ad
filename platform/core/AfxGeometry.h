// CPoint, CSize, CRect: the point, size and rectangle types the program's code uses, with the
// framework's rules (a rectangle holds left..right-1 and top..bottom-1). Plain values; any thread.
#pragma once

#include "platform/core/WinTypes.h"

struct CSize : SIZE {
  constexpr CSize() = default;
  constexpr CSize(LONG x, LONG y) : SIZE{x, y} {}
  friend constexpr bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
  friend constexpr bool operator!=(const CSize& a, const CSize& b) { return !(a == b); }
};

struct CPoint : POINT {
  constexpr CPoint() = default;
  constexpr CPoint(LONG px, LONG py) : POINT{px, py} {}
  constexpr CPoint(const POINT& p) : POINT(p) {}
  // From a mouse message's lParam: the signed low and high words.
  constexpr explicit CPoint(std::intptr_t lParam)
      : POINT{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)} {}

  constexpr void Offset(LONG dx, LONG dy) { x += dx; y += dy; }
  constexpr void Offset(const POINT& p) { Offset(p.x, p.y); }
  friend constexpr bool operator!=(const CPoint& a, const CPoint& b) { return !(a == b); }
  constexpr CPoint& operator+=(const CSize& s) { x += s.cx; y += s.cy; return *this; }
  constexpr CPoint& operator-=(const CSize& s) { x -= s.cx; y -= s.cy; return *this; }
  friend constexpr CPoint operator+(CPoint a, const CSize& s) { return a += s; }
  friend constexpr CPoint operator-(CPoint a, const CSize& s) { return a -= s; }
  // The difference of two points is the offset from the second to the first.
  friend constexpr CSize operator-(const CPoint& a, const CPoint& b) { return CSize(a.x - b.x, a.y - b.y); }
  friend constexpr bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

struct CRect : RECT {
  constexpr CRect() = default;
  constexpr CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  constexpr CRect(const RECT& r) : RECT(r) {}
  constexpr CRect(const RECT* r) : RECT(*r) {}
  constexpr CRect(const POINT& p, const SIZE& s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
  // Passed where the framework takes a rectangle pointer.
  constexpr operator RECT*() { return this; }
  constexpr operator const RECT*() const { return this; }

  constexpr LONG Width() const { return right - left; }
  constexpr LONG Height() const { return bottom - top; }
  constexpr CSize Size() const { return CSize(Width(), Height()); }
  constexpr CPoint TopLeft() const { return CPoint(left, top); }
  constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
  constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // Empty when it has no area; an empty rectangle contains no point.
  constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
  constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  constexpr bool PtInRect(const POINT& p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  constexpr void SetRect(LONG l, LONG t, LONG r, LONG b) { left = l; top = t; right = r; bottom = b; }
  constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  constexpr void OffsetRect(LONG dx, LONG dy) { left += dx; right += dx; top += dy; bottom += dy; }
  constexpr void InflateRect(LONG dx, LONG dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
  constexpr void InflateRect(LONG l, LONG t, LONG r, LONG b) { left -= l; top -= t; right += r; bottom += b; }
  constexpr void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }
  constexpr void DeflateRect(LONG l, LONG t, LONG r, LONG b) { InflateRect(-l, -t, -r, -b); }
  constexpr void OffsetRect(const POINT& p) { OffsetRect(p.x, p.y); }
  constexpr void MoveToXY(LONG x, LONG y) { OffsetRect(x - left, y - top); }
  constexpr void MoveToX(LONG x) { OffsetRect(x - left, 0); }
  constexpr void MoveToY(LONG y) { OffsetRect(0, y - top); }
  constexpr void NormalizeRect() {
    if (left > right) { const LONG t = left; left = right; right = t; }
    if (top > bottom) { const LONG t = top; top = bottom; bottom = t; }
  }
  // The common part of two rectangles; an empty result becomes all zeros. FALSE when empty.
  constexpr BOOL IntersectRect(const RECT& a, const RECT& b) {
    SetRect(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
            a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
    if (IsRectEmpty()) { SetRectEmpty(); return FALSE; }
    return TRUE;
  }
  // The smallest rectangle holding both; an empty one adds nothing. FALSE when the result is empty.
  constexpr BOOL UnionRect(const RECT& a, const RECT& b) {
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty()) *this = rb;
    else if (rb.IsRectEmpty()) *this = ra;
    else SetRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                 a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
    return IsRectEmpty() ? FALSE : TRUE;
  }
  friend constexpr bool operator==(const CRect& a, const CRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  friend constexpr bool operator!=(const CRect& a, const CRect& b) { return !(a == b); }
};
