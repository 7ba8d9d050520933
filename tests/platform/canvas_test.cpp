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

}  // namespace
}  // namespace vkt
