/*
 * Checks the rectangle and point types against the framework's rules. Right and bottom edges lie
 * outside, and empty or inverted rectangles hold no point. Offsets, intersections, unions,
 * normalising, deflating and the point packed in a mouse message's lParam give the expected
 * values.
 */
#include "platform/core/AfxGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(AfxGeometry, RectangleHoldsLeftAndTopEdgesButNotRightAndBottom) {
  // Width is 26 - 10 = 16 and the centre x is (10 + 26) / 2 = 18, so the last point inside is (25,
  // 35).
  const CRect r(10, 20, 26, 36);
  EXPECT_EQ(r.Width(), 16);
  EXPECT_EQ(r.Height(), 16);
  EXPECT_EQ(r.CenterPoint(), CPoint(18, 28));
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_TRUE(r.PtInRect(CPoint(25, 35)));
  EXPECT_FALSE(r.PtInRect(CPoint(26, 20)));
  EXPECT_FALSE(r.PtInRect(CPoint(10, 36)));
}

TEST(AfxGeometry, EmptyOrInvertedRectangleContainsNoPoint) {
  const CRect cases[] = {CRect(), CRect(5, 5, 5, 9), CRect(5, 5, 9, 5), CRect(9, 9, 5, 5)};
  for (const CRect& r : cases) {
    EXPECT_TRUE(r.IsRectEmpty());
    for (int x = 0; x < 12; ++x)
      for (int y = 0; y < 12; ++y) EXPECT_FALSE(r.PtInRect(CPoint(x, y)));
  }
  EXPECT_TRUE(CRect().IsRectNull());
}

TEST(AfxGeometry, OffsetsAndPointDifferences) {
  CRect r(0, 0, 16, 16);
  r.OffsetRect(40, 10);
  EXPECT_EQ(r, CRect(40, 10, 56, 26));
  const CSize d = CPoint(50, 30) - r.CenterPoint();
  EXPECT_EQ(d, CSize(2, 12));
  EXPECT_EQ(CPoint(50, 30) - d, r.CenterPoint());
}

TEST(AfxGeometry, IntersectionUnionAndMouseMessagePoints) {
  CRect r;
  EXPECT_TRUE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
  EXPECT_EQ(r, CRect(5, 5, 10, 10));
  // These rectangles only touch at x = 10 and share no area, so the call fails and empties r.
  EXPECT_FALSE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
  EXPECT_TRUE(r.IsRectNull());
  EXPECT_TRUE(r.UnionRect(CRect(), CRect(1, 2, 3, 4)));
  EXPECT_EQ(r, CRect(1, 2, 3, 4));
  r.UnionRect(r, CRect(-5, 0, 2, 9));
  EXPECT_EQ(r, CRect(-5, 0, 3, 9));
  CRect inverted(9, 8, 1, 2);
  inverted.NormalizeRect();
  EXPECT_EQ(inverted, CRect(1, 2, 9, 8));
  // Deflating by 1, 1, 2, 2 moves left and top in by 1 and right and bottom in by 2: (1, 2, 9, 8)
  // becomes (2, 3, 7, 6).
  inverted.DeflateRect(1, 1, 2, 2);
  EXPECT_EQ(inverted, CRect(2, 3, 7, 6));
  // lParam of a mouse message: x in the low word, y in the high word, both signed.
  EXPECT_EQ(CPoint(static_cast<std::intptr_t>(0x0014FFFE)), CPoint(-2, 20));
}

}  // namespace
