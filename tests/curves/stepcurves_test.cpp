#include <gtest/gtest.h>

#include <cmath>

#include "curves/curvefixture.h"
#include "curves/stepcurves.h"

namespace vkt {
namespace {

double tx(double t) { return 1.5 + 5.0 / 3.0 * std::log10(std::max(t, 1.0)); }

// Reading rows: load, settlement, minutes, step index.
void setReadings(Workspace& ws, std::vector<ReadingPoint> down, std::vector<ReadingPoint> up, int maxStep) {
  ws.downwardReadingPoints = std::move(down);
  ws.upwardReadingPoints = std::move(up);
  ws.lastReadingIndex = int16_t(ws.downwardReadingPoints.size()) - 1;
  ws.maxLoadStepIndex = maxStep;
}

TEST(StepCurves, ClosedPanelDrawsNothing) {
  FormFixture x;
  x.ws.curvePanelClosed = true;
  x.ws.qsCurveShown = true;
  form2::plotSlgtLevels(x.f);
  EXPECT_TRUE(x.f.Picture1.calls().isEmpty());
  EXPECT_TRUE(x.ws.qsCurveShown);
  EXPECT_FALSE(x.ws.slgCurveShown);
}

TEST(StepCurves, FrameTicksAndLabels) {
  FormFixture x;
  x.ws.settlementScale = 2.5;
  x.ws.qsCurveShown = true;
  x.ws.lastReadingIndex = -1;
  form2::plotSlgtLevels(x.f);
  EXPECT_FALSE(x.ws.qsCurveShown);
  EXPECT_TRUE(x.ws.slgCurveShown);
  EXPECT_EQ(x.ws.curveKind, 1);
  const Canvas& c = x.f.Picture1;
  EXPECT_TRUE(c.calls().contains(QStringLiteral("scale 0.5 1.5 8.5 13")));
  EXPECT_TRUE(hasLine(c, 1.5, 7.5, 7, 7.5));
  EXPECT_TRUE(hasLine(c, 1.5, 3, 1.5, 12));
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 3.8 2.5 s-lgt 曲线")));
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 6.6 7.25 lgt(min)")));
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 1.7 3 s(mm)")));
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 1 7.4 0.0")));
  // Labels below the axis start at 0.97, above it at 1.02, 0.1 above their tick.
  const char* values[] = {"2.5", "5.0", "7.5", "10.0"};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(c.calls().contains(QStringLiteral("print 0.97 %1 %2").arg(7.4 + 0.9 * i).arg(values[i - 1])));
    EXPECT_TRUE(c.calls().contains(QStringLiteral("print 1.02 %1 %2").arg(7.4 - 0.9 * i).arg(values[i - 1])));
  }
  // Decade ticks 0.2 long, the others 0.1; decade labels.
  for (double t : {10.0, 100.0, 1000.0}) EXPECT_TRUE(hasLine(c, tx(t), 7.5, tx(t), 7.3, kEps)) << t;
  for (double t : {2.0, 50.0, 900.0}) EXPECT_TRUE(hasLine(c, tx(t), 7.5, tx(t), 7.4, kEps)) << t;
  EXPECT_NEAR(printed(c, QStringLiteral("10"))->numbers[0], 3.1167, kEps);
  EXPECT_NEAR(printed(c, QStringLiteral("100"))->numbers[0], 4.7333, kEps);
  EXPECT_NEAR(printed(c, QStringLiteral("1000"))->numbers[0], 6.36, kEps);
  // No timed reading: one mark per group at the origin, no label.
  EXPECT_EQ(circlesAt(c, 1.5, 7.5), 2);
  EXPECT_FALSE(printed(c, QStringLiteral("  (1) 0(kN)")));
  EXPECT_EQ(c.calls().last(), QStringLiteral("print 6.5 11.9 向下位移"));
}

TEST(StepCurves, OnePolylinePerStepWithLabelsUpToTheLargestLoad) {
  FormFixture x;
  x.ws.settlementScale = 2;
  // Steps 0 and 1 loading, step 2 unloading (after the largest load at step 1).
  setReadings(x.ws,
              {{600, 1, 0, 0}, {600, 2, 5, 0}, {1200, 3, 0, 1}, {1200, 4, 60, 1}, {600, 3.5f, 0, 2}},
              {{600, -1, 0, 0}, {600, -2, 5, 0}, {1200, -3, 0, 1}, {1200, -4, 60, 1}, {600, -3.5f, 0, 2}}, 1);
  form2::plotSlgtLevels(x.f);
  const Canvas& c = x.f.Picture1;
  auto dy = [](double s) { return 7.5 + 0.9 * s / 2; };
  // Downward: step 0 from 0 to 5 minutes, step 1 from 0 to 60 minutes; no line between steps.
  EXPECT_TRUE(hasLine(c, tx(1), dy(1), tx(5), dy(2), kEps));
  EXPECT_TRUE(hasLine(c, tx(1), dy(3), tx(60), dy(4), kEps));
  EXPECT_FALSE(hasLine(c, tx(5), dy(2), tx(1), dy(3), kEps));
  // Step labels beside the last point of each step, below it for the downward group.
  auto l1 = printed(c, QStringLiteral("  (1) 600(kN)"));
  ASSERT_TRUE(l1);
  EXPECT_NEAR(l1->numbers[0], tx(5) + 0.1, kEps);
  EXPECT_NEAR(l1->numbers[1], dy(2) + 0.1, kEps);
  auto l2 = printed(c, QStringLiteral("  (2) 1200(kN)"));
  ASSERT_TRUE(l2);
  EXPECT_NEAR(l2->numbers[0], tx(60) + 0.1, kEps);
  EXPECT_NEAR(l2->numbers[1], dy(4) + 0.1, kEps);
  // The unloading step is not drawn and its minutes entry is left as it was.
  EXPECT_FALSE(printed(c, QStringLiteral("  (3) 600(kN)")));
  EXPECT_EQ(x.ws.downwardReadingPoints[4].minutes, 0);
  EXPECT_EQ(x.ws.downwardReadingPoints[2].minutes, 1);  // raised to 1 by Log10
  // Upward: dashed, above the axis, labels above the last point.
  const int dashed = int(c.calls().indexOf(QStringLiteral("drawStyle 1")));
  ASSERT_GE(dashed, 0);
  auto uy = [](double s) { return 7.5 - 0.9 * s / 2; };
  EXPECT_TRUE(hasLine(c, tx(1), uy(-1), tx(5), uy(-2), kEps));
  bool upperLabel = false;
  for (const auto& call : callsOfKind(c, "print"))
    if (call.text == QStringLiteral("  (1) 600(kN)") && testing::near(call.numbers[1], uy(-2) - 0.1, kEps))
      upperLabel = true;
  EXPECT_TRUE(upperLabel);
}

TEST(StepCurves, OnlyLoadingStepsLeaveTheLastOneUnlabelled) {
  FormFixture x;
  x.ws.settlementScale = 1;
  x.ws.pileTest = false;
  setReadings(x.ws, {{100, 1, 0, 0}, {100, 2, 5, 0}, {200, 3, 0, 1}, {200, 4, 5, 1}}, {{100, 0, 0, 0}}, 1);
  x.ws.upwardReadingPoints.resize(4);
  form2::plotSlgtLevels(x.f);
  EXPECT_TRUE(printed(x.f.Picture1, QStringLiteral("  (1) 100(kPa)")));
  EXPECT_FALSE(printed(x.f.Picture1, QStringLiteral("  (2) 200(kPa)")));
}

TEST(StepCurves, SettlementUnitZeroDrawsAsOne) {
  FormFixture x;
  x.ws.settlementScale = 0;
  setReadings(x.ws, {{100, 2, 0, 0}, {100, 3, 10, 0}}, {{100, 0, 0, 0}, {100, 0, 10, 0}}, 0);
  form2::plotSlgtLevels(x.f);
  const Canvas& c = x.f.Picture1;
  EXPECT_EQ(x.ws.settlementScale, 0);  // this chart does not store a default
  EXPECT_TRUE(hasLine(c, tx(1), 7.5 + 1.8, tx(10), 7.5 + 2.7, kEps));
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 0.97 8.3 1.0")));
  for (const QString& call : c.calls()) EXPECT_FALSE(call.contains(QStringLiteral("inf"))) << call.toStdString();
}

}  // namespace
}  // namespace vkt
