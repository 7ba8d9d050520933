// The drawing range helpers: values clamped before they become integers, boxes around a
// drawn area, segments cut at a box.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/drawrange.h"

namespace vkt {
namespace {

TEST(DrawRange, ClampsEveryDoubleBeforeRounding) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const struct {
    double v;
    int32_t expected;
  } cases[] = {{12.4, 12}, {-12.6, -13}, {1e38, 30000}, {-1e38, -30000}, {inf, 30000},
               {-inf, -30000}, {nan, -30000}, {std::numeric_limits<double>::max(), 30000}};
  for (const auto& c : cases) EXPECT_EQ(roundedWithin(c.v, -30000, 30000), c.expected) << c.v;
  EXPECT_EQ(roundedWithin(nan, 1, 30000), 1);
}

TEST(DrawRange, ReachBoxAndClampedPositions) {
  const QRectF box = reachBox(QRectF(100, 200, 50, -100));  // a flipped rectangle counts normalised
  EXPECT_EQ(box, QRectF(100 - 800, 100 - 800, 50 + 1600, 100 + 1600));
  EXPECT_EQ(clampedTo(QPointF(1e38, -1e38), box), QPointF(box.right(), box.top()));
  EXPECT_EQ(clampedTo(QPointF(120, 150), box), QPointF(120, 150));
  EXPECT_DOUBLE_EQ(clampedLength(1e300, box), 1700);
  EXPECT_DOUBLE_EQ(clampedLength(-3, box), 0);
}

TEST(DrawRange, SegmentsAreCutAtTheBox) {
  const QRectF box(0, 0, 100, 100);
  double x1 = 10, y1 = 10, x2 = 90, y2 = 50;  // inside: left exactly as it is
  EXPECT_TRUE(clipSegment(box, x1, y1, x2, y2));
  EXPECT_EQ(QPointF(x1, y1), QPointF(10, 10));
  EXPECT_EQ(QPointF(x2, y2), QPointF(90, 50));
  x1 = -50, y1 = 50, x2 = 150, y2 = 50;  // across: both ends on the edges
  EXPECT_TRUE(clipSegment(box, x1, y1, x2, y2));
  EXPECT_EQ(QPointF(x1, y1), QPointF(0, 50));
  EXPECT_EQ(QPointF(x2, y2), QPointF(100, 50));
  x1 = -1e308, y1 = 1e308, x2 = 1e308, y2 = -1e308 + 100;  // far on both sides, no overflow
  EXPECT_TRUE(clipSegment(box, x1, y1, x2, y2));
  for (double v : {x1, y1, x2, y2}) EXPECT_TRUE(v >= 0 && v <= 100) << v;
  x1 = 200, y1 = 0, x2 = 1e38, y2 = 1e38;  // beside the box: nothing of it
  EXPECT_FALSE(clipSegment(box, x1, y1, x2, y2));
  x1 = 10, y1 = 10, x2 = std::nan(""), y2 = 0;
  EXPECT_FALSE(clipSegment(box, x1, y1, x2, y2));
}

}  // namespace
}  // namespace vkt
