// CPoint, CSize, CRect: the point, size and rectangle types the program's code uses, with the
// framework's rules (a rectangle holds left..right-1 and top..bottom-1). Plain values; any thread.
#pragma once

#include "platform/core/WinTypes.h"

struct CSize : SIZE {
  constexpr CSize() = default;
  constexpr CSize(LONG x, LONG y) : SIZE{x, y} {}
  friend constexpr bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

struct CPoint : POINT {
  constexpr CPoint() = default;
  constexpr CPoint(LONG px, LONG py) : POINT{px, py} {}
  constexpr CPoint(const POINT& p) : POINT(p) {}

  constexpr void Offset(LONG dx, LONG dy) { x += dx; y += dy; }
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
  friend constexpr bool operator==(const CRect& a, const CRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};
