// CPoint, CSize and CRect: the framework's geometry types over POINT, SIZE and RECT. Any thread.
#pragma once

#include "platform/core/WinTypes.h"

#include <algorithm>

class CSize : public SIZE {
public:
  CSize() = default;
  CSize(int x, int y) { cx = x; cy = y; }
  CSize(SIZE s) : SIZE(s) {}
  bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(const CSize& o) const { return !(*this == o); }
};

class CPoint : public POINT {
public:
  CPoint() = default;
  CPoint(int px, int py) { x = px; y = py; }
  CPoint(POINT p) : POINT(p) {}
  // From a mouse message's lParam: signed low and high words.
  explicit CPoint(LPARAM lParam) {
    // The SHORT cast keeps negative coordinates: a low word of 0xFFFF gives x = -1.
    x = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    y = static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)));
  }
  void Offset(int dx, int dy) { x += dx; y += dy; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const CPoint& o) const { return !(*this == o); }
  CPoint operator+(POINT o) const { return CPoint(x + o.x, y + o.y); }
  CPoint operator-(POINT o) const { return CPoint(x - o.x, y - o.y); }
  CPoint& operator+=(POINT o) { Offset(o); return *this; }
  CPoint& operator-=(POINT o) { Offset(-o.x, -o.y); return *this; }
};

inline LPARAM MAKELPARAM(int lo, int hi) {
  // Each value is cut to 16 bits, so MAKELPARAM(-1, 2) stores 0xFFFF, which GET_X_LPARAM reads
  // back as -1.
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
}
inline int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp))); }
inline int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp))); }

class CRect : public RECT {
public:
  CRect() = default;
  CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  CRect(const RECT& r) : RECT(r) {}
  CRect(const RECT* r) : RECT(*r) {}
  CRect(POINT p, SIZE s) : CRect(p.x, p.y, p.x + s.cx, p.y + s.cy) {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division truncates toward zero: (0 + 5) / 2 is 2, (-5 + 0) / 2 is -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // Zero or negative width or height is empty, so (5, 5, 5, 10) is empty.
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Right and bottom edges are excluded: (0, 0, 10, 10) holds (9, 9) but not (10, 10).
  bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  // Moves the rectangle while keeping its size.
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  void MoveToX(int x) { OffsetRect(x - left, 0); }
  void MoveToY(int y) { OffsetRect(0, y - top); }
  // Each side moves out: (10, 10, 20, 20) inflated by 2, 3 becomes (8, 7, 22, 23).
  void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // Intersection; an empty result is set to all zeros, as the platform does. Returns FALSE when empty.
  BOOL IntersectRect(const RECT& a, const RECT& b) {
    // (0, 0, 10, 10) and (5, 5, 15, 15) give (5, 5, 10, 10); (0, 0, 5, 5) and (10, 10, 20, 20)
    // give (10, 10, 5, 5), empty, so all zeros.
    SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    if (IsRectEmpty()) { SetRectEmpty(); return FALSE; }
    return TRUE;
  }
  BOOL UnionRect(const RECT& a, const RECT& b) {
    const CRect ra(a), rb(b);
    // An empty input is ignored and the other is copied; if both are empty the result is b and
    // FALSE is returned.
    if (ra.IsRectEmpty()) *this = rb;
    else if (rb.IsRectEmpty()) *this = ra;
    else SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    return !IsRectEmpty();
  }
  bool operator==(const RECT& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
  bool operator!=(const RECT& o) const { return !(*this == o); }
  // Lets a CRect be passed wherever a RECT pointer is expected.
  operator RECT*() { return this; }
  operator const RECT*() const { return this; }
};
