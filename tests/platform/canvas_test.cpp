// The canvas: drawing with one painter, reading the image in between, and recording the
// calls only when asked.
#include <gtest/gtest.h>

#include "platform/canvas.h"

namespace vkt {
namespace {

TEST(Canvas, DrawsAcrossImageReadsAndRecordsOnlyOnRequest) {
  Canvas c;
  c.setSize(100, 100);
  c.scale(0, 0, 10, 10);
  c.line(0, 5, 10, 5, Qt::red);
  EXPECT_EQ(c.image().pixelColor(50, 50), QColor(Qt::red));  // reading ends the painter
  c.line(5, 0, 5, 10, Qt::blue);                              // and the next call begins one
  c.box(1, 1, 2, 2, Qt::green, true);
  EXPECT_EQ(c.image().pixelColor(50, 20), QColor(Qt::blue));
  EXPECT_EQ(c.image().pixelColor(15, 15), QColor(Qt::green));
  EXPECT_TRUE(c.calls().isEmpty());

  const unsigned before = c.revision();
  c.setRecording(true);
  c.cls();
  c.line(0, 0, 1, 1, Qt::black);
  EXPECT_EQ(c.calls(), QStringList({"cls", "line 0 0 1 1 #000000"}));
  EXPECT_GT(c.revision(), before);
  EXPECT_EQ(c.image().pixelColor(50, 20), QColor(Qt::white));  // cls cleared the drawing

  // A resize keeps the drawing where it still fits, also while a painter is open.
  c.line(0, 9, 10, 9, Qt::red);
  c.setSize(120, 120);
  EXPECT_EQ(c.image().pixelColor(50, 90), QColor(Qt::red));
}

// Points computed from absurd readings (1e38 mm) reach the raster engine within a box well
// beyond the image: a line to one is drawn along its own direction, solid or dashed, as a
// line towards a point on the same ray nearby; boxes end at the image's edge; circles and
// texts that far away leave the image as it was.
TEST(Canvas, FarPointsDrawWhatNearOnesDraw) {
  auto drawn = [](double far) {
    Canvas c;
    c.setSize(200, 150);
    c.scale(0, 100, 100, 0);  // y grows upward, as the curves are drawn
    c.setDrawWidth(2);
    c.line(10, 20, 10 + far, 20 + 2 * far, Qt::black);
    c.setDrawStyle(1);
    c.line(90 - 3 * far, 10 + far, 90, 10, Qt::blue);
    c.setDrawStyle(0);
    c.box(60, 60, 60 + far, 60 + far, Qt::red, true);
    if (far > 1e6) {
      c.circle(far, -far, 2, Qt::black);
      c.circle(-far, 50, 30, Qt::black);
      c.currentX = 20;
      c.currentY = -far;
      c.print(QStringLiteral("(5) 4000(kN)"));
    }
    return c.image().copy();
  };
  const QImage near = drawn(500);
  for (QColor colour : {QColor(Qt::black), QColor(Qt::blue), QColor(Qt::red)}) {
    bool found = false;
    for (int y = 0; y < near.height() && !found; ++y)
      for (int x = 0; x < near.width() && !found; ++x) found = near.pixelColor(x, y) == colour;
    EXPECT_TRUE(found) << colour.name().toStdString();
  }
  for (double far : {1e30, 1e38, -1e38, 1e300}) EXPECT_EQ(drawn(far), drawn(far > 0 ? 500 : -500)) << far;
}

}  // namespace
}  // namespace vkt
