#include <gtest/gtest.h>

#include <cmath>

#include "curves/combinedcurves.h"
#include "curves/curvefixture.h"
#include "loadsteps/recompute.h"

namespace vkt {
namespace {

// Three loading steps (1000, 2000, 4000 kN) and one unloading step (2000 kN); the
// downward gauges 1# and 2# and the upward gauges 3# and 4# move in opposite senses.
void buildSelfBalancedTest(Workspace& ws, bool zeroFirstStep = false) {
  ws.gaugeSelected = {1, 1, 1, 1, 0, 0, 0, 0};
  TestBuilder b(ws);
  if (zeroFirstStep) b.step(0).reading("07:50", {0, 0, 0, 0}, 0);
  b.step(1000).reading("08:00", {1, 1, -0.5f, -0.5f}, 1000).reading("08:05", {1.5f, 1.5f, -0.7f, -0.7f}, 1000)
      .reading("08:09", {1.7f, 1.7f, -0.8f, -0.8f}, 1000)
      .step(2000).reading("08:10", {3, 3, -1, -1}, 2000).reading("08:15", {3.5f, 3.5f, -1.2f, -1.2f}, 2000)
      .reading("08:18", {3.7f, 3.7f, -1.3f, -1.3f}, 2000)
      .step(4000).reading("08:20", {6, 6, -2, -2}, 4000).reading("08:25", {6.5f, 6.5f, -2.2f, -2.2f}, 4000)
      .step(2000).reading("08:30", {5, 5, -1.5f, -1.5f}, 2000)
      .finish();
}

double lgqX(double q) { return 4.5 + 0.6 * std::log10(q); }  // with loadScale = maxStepLoad / 4

TEST(CurveLog10, ClampsBelowOneInTheCallersVariable) {
  struct Case {
    double in, result, after;
  } cases[] = {{0, 0, 1}, {0.5, 0, 1}, {-3, 0, 1}, {1, 0, 1}, {10, 1, 10}, {1000, 3, 1000}, {60, std::log10(60.0), 60}};
  for (const Case& c : cases) {
    double x = c.in;
    EXPECT_NEAR(form2::Log10(x), c.result, 1e-12) << c.in;
    EXPECT_EQ(x, c.after) << c.in;
  }
  float f = 0.25f;
  EXPECT_EQ(form2::Log10(f), 0);
  EXPECT_EQ(f, 1.0f);
}

TEST(CombinedCurves, ClosedPanelDrawsAndChangesNothing) {
  FormFixture x;
  x.ws.curvePanelClosed = true;
  x.ws.qsCurveShown = true;
  x.ws.curveKind = 4;
  form2::MenulgQcurve_Click(x.f);
  EXPECT_TRUE(x.f.Picture1.calls().isEmpty());
  EXPECT_TRUE(x.ws.qsCurveShown);
  EXPECT_FALSE(x.ws.slgCurveShown);
  EXPECT_EQ(x.ws.curveKind, 4);
  EXPECT_EQ(x.ws.loadScale, 0);
}

TEST(CombinedCurves, WithoutDataFileOnlyTheFrame) {
  FormFixture x;
  form2::MenulgQcurve_Click(x.f);
  EXPECT_TRUE(x.ws.slgCurveShown);
  EXPECT_FALSE(x.ws.qsCurveShown);
  EXPECT_EQ(x.ws.curveKind, 1);
  EXPECT_EQ(x.ws.loadScale, 100);
  EXPECT_EQ(x.ws.settlementScale, 1);
  EXPECT_EQ(x.f.labels["Label18"], QStringLiteral("自平衡试验曲线 "));
  EXPECT_FALSE(x.f.geometry["HScroll2"].visible);
  const Canvas& c = x.f.Picture1;
  EXPECT_TRUE(c.calls().contains(QStringLiteral("scale 0.5 1.5 8.5 13")));
  // Title in 16 points, then the rest in 8.
  const int title = int(c.calls().indexOf(QStringLiteral("print 3.8 2.5 s-lgt s-lgQ 曲线")));
  ASSERT_GT(title, 0);
  EXPECT_EQ(c.calls()[title - 1], QStringLiteral("fontSize 16"));
  EXPECT_EQ(c.calls()[title + 1], QStringLiteral("fontSize 8"));
  // Axes, arrow heads and captions.
  EXPECT_TRUE(hasLine(c, 1, 7.5, 8, 7.5));
  EXPECT_TRUE(hasLine(c, 4.5, 3, 4.5, 12));
  EXPECT_TRUE(hasLine(c, 7.85, 7.43, 8, 7.5));
  EXPECT_TRUE(hasLine(c, 4.53, 11.82, 4.5, 12));
  struct Label {
    const char* text;
    double x, y;
  } labels[] = {{"lgQ(kN)", 7.5, 6.9}, {"s(mm)", 4.7, 3},    {"10", 5.05, 7.7},    {"100", 5.6, 7.7},
                {"1000", 6.16, 7.7},   {"10000", 6.72, 7.7}, {"100000", 7.3, 7.7}, {"lgt(min)", 0.7, 7},
                {"-1.0", 3.87, 8.3},   {"-4.0", 3.87, 11},   {"1.0", 4.02, 6.6},   {"4.0", 4.02, 3.9}};
  for (const Label& l : labels) {
    const auto p = printed(c, QString::fromUtf8(l.text));
    ASSERT_TRUE(p) << l.text;
    EXPECT_NEAR(p->numbers[0], l.x, kEps) << l.text;
    EXPECT_NEAR(p->numbers[1], l.y, kEps) << l.text;
  }
  // The minute labels: "10" also labels the lgQ axis, so look for the minute one by place.
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 3.41 7.6 10")));
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 2.4 7.6 100")));
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 1.38 7.6 1000")));
  // Major lgQ ticks at 10 .. 100000, lgt decade ticks at 10, 100, 1000 minutes.
  for (double x0 : {5.1, 5.7, 6.3, 6.9, 7.5}) EXPECT_TRUE(hasLine(c, x0, 7.5, x0, 7.3, kEps)) << x0;
  for (double x0 : {3.5, 2.5, 1.5}) EXPECT_TRUE(hasLine(c, x0, 7.5, x0, 7.3, kEps)) << x0;
  // No curves, no key.
  EXPECT_TRUE(callsOfKind(c, "circle").empty());
  EXPECT_FALSE(printed(c, QStringLiteral("向上位移")));
}

TEST(CombinedCurves, PlateTestCaption) {
  FormFixture x;
  x.ws.pileTest = false;
  form2::MenulgQcurve_Click(x.f);
  EXPECT_TRUE(printed(x.f.Picture1, QStringLiteral("lgp(kPa)")));
  EXPECT_FALSE(printed(x.f.Picture1, QStringLiteral("lgQ(kN)")));
}

TEST(CombinedCurves, PrintSwitchHandsOverToTheStepChart) {
  FormFixture x;
  x.ws.infoTable[54].value = QStringLiteral("1");
  x.ws.loadScale = 0;
  x.ws.settlementScale = 0;
  form2::MenulgQcurve_Click(x.f);
  EXPECT_TRUE(printed(x.f.Picture1, QStringLiteral("s-lgt 曲线")));
  EXPECT_FALSE(printed(x.f.Picture1, QStringLiteral("s-lgt s-lgQ 曲线")));
  EXPECT_EQ(x.ws.loadScale, 0);  // that path sets no unit
  EXPECT_EQ(x.ws.settlementScale, 0);
  EXPECT_TRUE(x.f.labels["Label18"].isEmpty());
}

TEST(CombinedCurves, CurvesOfASelfBalancedTest) {
  FormFixture x;
  buildSelfBalancedTest(x.ws);
  rebuildListAndPoints(x.ws);
  ASSERT_EQ(x.ws.maxStepLoad, 4000);
  ASSERT_EQ(x.ws.maxLoadStepIndex, 2);
  x.ws.loadScale = 1000;  // maxStepLoad / 4: the points sit on their axis labels
  x.ws.settlementScale = 2;
  form2::MenulgQcurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  const auto& down = x.ws.downwardStepPoints;
  const auto& up = x.ws.upwardStepPoints;
  // s-lgQ: origin to the first step, then through the steps up to the largest load.
  const double y0 = 7.5 + 0.9 * down[0].cumulativeSettlement / 2;
  EXPECT_TRUE(hasLine(c, 4.5, 7.5, lgqX(1000), y0, kEps));
  EXPECT_NEAR(lgqX(1000), 6.3, 1e-9);  // on the "1000" tick
  const double y1 = 7.5 + 0.9 * down[1].cumulativeSettlement / 2;
  const double y2 = 7.5 + 0.9 * down[2].cumulativeSettlement / 2;
  EXPECT_TRUE(hasLine(c, lgqX(1000), y0, lgqX(2000), y1, kEps));
  EXPECT_TRUE(hasLine(c, lgqX(2000), y1, lgqX(4000), y2, kEps));
  // The unloading step is not drawn; the step with the largest load is marked twice.
  const double y3 = 7.5 + 0.9 * down[3].cumulativeSettlement / 2;
  EXPECT_FALSE(hasLine(c, lgqX(4000), y2, lgqX(2000), y3, kEps));
  EXPECT_EQ(circlesAt(c, lgqX(4000), y2, kEps), 2);
  EXPECT_EQ(circlesAt(c, 4.5, 7.5), 0);  // the origin of the s-lgQ half has no mark
  // The upward group lies above the axis and its polyline is dashed.
  const double u0 = 7.5 - 0.9 * up[0].cumulativeSettlement / 2;
  EXPECT_LT(up[0].cumulativeSettlement, 0);  // the upward gauges read negative here
  EXPECT_TRUE(hasLine(c, 4.5, 7.5, lgqX(1000), u0, kEps));
  // s-lgt: one polyline per step up to the largest load, x = 4.5 - lg t.
  const auto& rd = x.ws.downwardReadingPoints;
  ASSERT_GE(x.ws.lastReadingIndex, 1);
  auto T = [&](int j) {
    return std::pair(4.5 - std::log10(std::max(1.0, double(rd[size_t(j)].minutes))),
                     7.5 + 0.9 * double(rd[size_t(j)].settlement) / 2);
  };
  int joined = 0;
  for (int j = 1; j <= x.ws.lastReadingIndex; ++j) {
    const auto [xa, ya] = T(j - 1);
    const auto [xb, yb] = T(j);
    const bool sameStep = rd[size_t(j)].stepIndex == rd[size_t(j - 1)].stepIndex;
    if (rd[size_t(j)].stepIndex > float(x.ws.maxLoadStepIndex)) {
      EXPECT_EQ(circlesAt(c, xb, yb, kEps), 0) << j;  // unloading readings are not drawn
      continue;
    }
    EXPECT_EQ(hasLine(c, xa, ya, xb, yb, kEps), sameStep) << j;
    joined += sameStep;
  }
  EXPECT_GT(joined, 0);
  // Key at the bottom right, drawn last, and the panel left solid.
  EXPECT_EQ(c.calls().last(), QStringLiteral("print 6.5 11.9 向下位移"));
  EXPECT_TRUE(c.calls().contains(QStringLiteral("print 6.5 11.4 向上位移")));
  EXPECT_EQ(c.drawStyle(), 0);
  EXPECT_EQ(c.fontSize(), 8);
}

TEST(CombinedCurves, AnyLoadUnitKeepsTheLoadsOnTheirLabels) {
  for (float unit : {1000.0f, 2000.0f, 500.0f}) {
    FormFixture x;
    buildSelfBalancedTest(x.ws);
    rebuildListAndPoints(x.ws);
    x.ws.loadScale = unit;
    x.ws.settlementScale = 2;
    form2::MenulgQcurve_Click(x.f);
    const double y0 = 7.5 + 0.9 * x.ws.downwardStepPoints[0].cumulativeSettlement / 2;
    EXPECT_TRUE(hasLine(x.f.Picture1, 4.5, 7.5, 6.3, y0, kEps)) << unit;  // 1000 kN on "1000"
  }
  EXPECT_NEAR(*panel::lgqPosition(100.0f), 5.7, 1e-12);
  EXPECT_FALSE(panel::lgqPosition(0.0f).has_value());
}

TEST(CombinedCurves, ZeroLoadStepIsSkippedOnTheLgqHalf) {
  FormFixture x;
  buildSelfBalancedTest(x.ws, true);
  rebuildListAndPoints(x.ws);
  ASSERT_EQ(x.ws.downwardStepPoints[0].load, 0);
  x.ws.loadScale = 1000;
  x.ws.settlementScale = 2;
  form2::MenulgQcurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  for (const QString& call : c.calls()) {
    EXPECT_FALSE(call.contains(QStringLiteral("nan"))) << call.toStdString();
    EXPECT_FALSE(call.contains(QStringLiteral("inf"))) << call.toStdString();
  }
  // The polyline starts at the origin and goes straight to the first step with a load.
  const double y1 = 7.5 + 0.9 * x.ws.downwardStepPoints[1].cumulativeSettlement / 2;
  EXPECT_TRUE(hasLine(c, 4.5, 7.5, lgqX(1000), y1, kEps));
  EXPECT_EQ(circlesAt(c, lgqX(4000), 7.5 + 0.9 * x.ws.downwardStepPoints[3].cumulativeSettlement / 2, kEps), 2);
}

}  // namespace
}  // namespace vkt
