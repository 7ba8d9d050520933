/*
 * Tests of form2::MenuQScurve_Click4, which draws the converted P-s curve. Each test sets the
 * converted points, units and step count in a FormFixture workspace, runs the command, and reads
 * back the recorded calls of Picture1 through the canvascalls helpers. The tests check four
 * things: a closed panel draws nothing, zero units become the defaults 100 and 1 that label the
 * frame, each point is mapped onto the grid, and a missing or empty entry ends the curve.
 */
#include <gtest/gtest.h>

#include "curves/convertedcurve.h"
#include "curves/curvefixture.h"

namespace vkt {
namespace {

// Only the load and the settlement are set; every other member keeps its default, so an untouched
// ConvertedPoint{} stands for an empty entry.
ConvertedPoint point(float q, float s) {
  ConvertedPoint p;
  p.equivalentLoad = q;
  p.equivalentSettlement = s;
  return p;
}

// With the panel closed, the command returns before it draws, sets a curve kind or fills in a
// unit.
TEST(ConvertedCurve, ClosedPanelChangesNothing) {
  FormFixture x;
  x.ws.curvePanelClosed = true;
  x.ws.curveKind = 1;
  form2::MenuQScurve_Click4(x.f);
  EXPECT_TRUE(x.f.Picture1.calls().isEmpty());
  EXPECT_EQ(x.ws.curveKind, 1);
  EXPECT_EQ(x.ws.convertedLoadScale, 0);
}

TEST(ConvertedCurve, ZeroUnitsBecomeDefaultsAndLabelTheFrame) {
  FormFixture x;
  x.ws.dataFilePath.clear();
  x.ws.qsCurveShown = true;
  form2::MenuQScurve_Click4(x.f);
  EXPECT_EQ(x.ws.convertedLoadScale, 100);
  EXPECT_EQ(x.ws.convertedScale, 1);
  EXPECT_EQ(x.ws.curveKind, 4);
  EXPECT_TRUE(x.ws.qsCurveShown);  // the shown flags stay
  EXPECT_EQ(x.f.labels["Label18"], QStringLiteral(" P-s 曲线   "));
  const Canvas& c = x.f.Picture1;
  EXPECT_TRUE(c.calls().contains(QStringLiteral("scale 0 1 8.5 13")));
  // With the default load unit of 100, the origin label " 0 " sits left of the first grid line,
  // which is at x = 1.3.
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 0.8 2.65  0 ")));
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 7.6 3.2 Q(kN)")));
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 1.5 12.4 s(mm)")));
  for (int i = 1; i <= 5; ++i) {
    // Worked positions for i = 1: " 100 " is printed at x = 2.15 and "1.00" at y = 4.7. Each major
    // load step is 1.2 wide and each settlement step is 1.8 high, so i = 5 gives 500 at x = 6.95
    // and "5.00" at y = 11.9.
    EXPECT_TRUE(c.calls().contains(QStringLiteral("print %1 2.55  %2 ").arg(0.95 + 1.2 * i).arg(100 * i))) << i;
    EXPECT_TRUE(c.calls().contains(QStringLiteral("print 0.45 %1 %2.00").arg(2.9 + 1.8 * i).arg(i))) << i;
    EXPECT_TRUE(hasLine(c, 1.3 + 1.2 * i, 3, 1.3 + 1.2 * i, 12, kEps));  // dotted grid
    EXPECT_TRUE(hasLine(c, 1.3, 3 + 1.8 * i, 7.3, 3 + 1.8 * i, kEps));
  }
  EXPECT_TRUE(hasLine(c, 1.3, 3, 7.6, 3));
  EXPECT_TRUE(hasLine(c, 1.3, 3, 1.3, 12.4));
  EXPECT_TRUE(hasLine(c, 7.6, 3, 7.4, 2.93));
  EXPECT_TRUE(hasLine(c, 1.3, 12.4, 1.35, 12.2));
  // The grid is dotted and the style goes back to solid before the minor ticks.
  const int dotted = int(c.calls().indexOf(QStringLiteral("drawStyle 2")));
  const int solid = int(c.calls().lastIndexOf(QStringLiteral("drawStyle 0")));
  ASSERT_GE(dotted, 0);
  ASSERT_GT(solid, dotted);
  EXPECT_TRUE(c.calls()[dotted + 1].startsWith(QStringLiteral("line 2.5 3 2.5 12")));
  EXPECT_TRUE(c.calls()[solid + 1].startsWith(QStringLiteral("line 1.42 3 1.42 3.1")));
  // The total counts every line of the frame. Adding or dropping any tick, grid line or arrow
  // stroke breaks it, as does a curve segment drawn with no data file.
  EXPECT_EQ(callsOfKind(c, "line").size(), 2u + 1 + 2 + 1 + 5 + 5 + 5 + 5 + 50 + 50);
  EXPECT_TRUE(callsOfKind(c, "circle").empty());  // no data file: no curve
}

// The mapping traced: x = 1.3 + 1.2 * Q / 250 and y = 3 + 1.8 * s / 2.5. Q 500 with s 2.5 gives
// (3.7, 4.8). Q 1500 with s -1 gives (8.5, 2.28), which is past the last grid line and above the
// load axis, so nothing is clipped.
TEST(ConvertedCurve, UnitsAndPointMapping) {
  FormFixture x;
  x.ws.dataFilePath = QStringLiteral("/tmp/p.zph");
  x.ws.convertedLoadScale = 250;
  x.ws.convertedScale = 2.5;
  // A lastStepIndex of 2 covers all three points, so the polyline has three segments, starting at
  // the unmarked origin.
  x.ws.lastStepIndex = 2;
  x.ws.convertedPoints = {point(500, 2.5f), point(1250, 5), point(1500, -1)};
  form2::MenuQScurve_Click4(x.f);
  const Canvas& c = x.f.Picture1;
  for (const char* label : {" 250 ", " 500 ", " 750 ", " 1000 ", " 1250 "}) EXPECT_TRUE(printed(c, QString::fromLatin1(label))) << label;
  for (const char* label : {"2.50", "5.00", "7.50", "10.00", "12.50"}) EXPECT_TRUE(printed(c, QString::fromLatin1(label))) << label;
  EXPECT_TRUE(hasLine(c, 1.3, 3, 3.7, 4.8, kEps));
  EXPECT_TRUE(hasLine(c, 3.7, 4.8, 7.3, 6.6, kEps));  // Q 1250 on x = 7.3, s 5 on y = 6.6
  EXPECT_TRUE(hasLine(c, 7.3, 6.6, 8.5, 2.28, kEps));  // beyond the grid, above the axis
  EXPECT_EQ(circlesAt(c, 3.7, 4.8, kEps), 1);
  EXPECT_EQ(circlesAt(c, 8.5, 2.28, kEps), 1);
  EXPECT_EQ(callsOfKind(c, "circle").front().numbers[2], 0.04);
  EXPECT_EQ(circlesAt(c, 1.3, 3), 0);
}

// The empty entry at index 1 stops the curve after one circle, even though lastStepIndex reaches
// further.
TEST(ConvertedCurve, MissingOrEmptyEntriesEndTheCurve) {
  FormFixture x;
  x.ws.dataFilePath = QStringLiteral("/tmp/p.zph");
  x.ws.convertedLoadScale = 100;
  x.ws.convertedScale = 1;
  x.ws.lastStepIndex = 3;
  x.ws.convertedPoints = {point(100, 1), ConvertedPoint{}, point(300, 3)};
  form2::MenuQScurve_Click4(x.f);
  EXPECT_EQ(callsOfKind(x.f.Picture1, "circle").size(), 1u);
  // The canvas is not cleared between calls, so the single circle counted next comes from the
  // first drawing. An empty point list adds no circle.
  x.ws.convertedPoints.clear();  // not built yet: the frame only
  form2::MenuQScurve_Click4(x.f);
  EXPECT_TRUE(callsOfKind(x.f.Picture1, "circle").size() == 1u);
  // One step: Q 100 and s 1 map to (2.5, 4.8) under the units 100 and 1.
  x.ws.lastStepIndex = 0;  // one step: one segment and one circle
  x.ws.convertedPoints = {point(100, 1)};
  x.f.Picture1.clearCalls();
  form2::MenuQScurve_Click4(x.f);
  EXPECT_EQ(callsOfKind(x.f.Picture1, "circle").size(), 1u);
  EXPECT_TRUE(hasLine(x.f.Picture1, 1.3, 3, 2.5, 4.8, kEps));
}

// Unlike the combined s-lg drawing, a plate test changes neither the load caption nor the panel
// label here.
TEST(ConvertedCurve, PlateTestKeepsTheCaptions) {
  FormFixture x;
  x.ws.pileTest = false;
  form2::MenuQScurve_Click4(x.f);
  EXPECT_TRUE(printed(x.f.Picture1, QStringLiteral("Q(kN)")));
  EXPECT_EQ(x.f.labels["Label18"], QStringLiteral(" P-s 曲线   "));
}

}  // namespace
}  // namespace vkt
