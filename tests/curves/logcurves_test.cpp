// The s-lgQ, s-lgt and s-t curves of the curve panel, read back from the recorded calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "curves/curvecommands.h"
#include "curves/curvefixture.h"
#include "loadsteps/recompute.h"

namespace vkt {
namespace {

bool printedAt(const Canvas& c, const QString& text, double x, double y) {
  for (const auto& call : callsOfKind(c, "print"))
    if (call.text == text && testing::near(call.numbers[0], x, kEps) && testing::near(call.numbers[1], y, kEps))
      return true;
  return false;
}

// Loading steps of 100, 1000 and 2000 kN and an unloading step of 1000 kN. The downward
// group reads 0.5, 0.8, 1 mm at 0, 5, 10 minutes of the first step, then 1.5 and 2,
// 3 and 4, 3.5 and 3.4 mm at 0 and 5 minutes of the others.
void buildTest(Workspace& ws, float firstLoad = 100) {
  ws.gaugeSelected = {1, 1, 0, 0, 0, 0, 0, 0};
  TestBuilder(ws)
      .step(firstLoad)
      .reading("08:00", {0.5f, 0.5f}, firstLoad)
      .reading("08:05", {0.8f, 0.8f}, firstLoad)
      .reading("08:10", {1, 1}, firstLoad)
      .step(1000)
      .reading("08:15", {1.5f, 1.5f}, 1000)
      .reading("08:20", {2, 2}, 1000)
      .step(2000)
      .reading("08:25", {3, 3}, 2000)
      .reading("08:30", {4, 4}, 2000)
      .step(1000)
      .reading("08:35", {3.5f, 3.5f}, 1000)
      .reading("08:40", {3.4f, 3.4f}, 1000)
      .finish();
  rebuildListAndPoints(ws);
  ws.settlementScale = 1;
  ws.loadScale = 500;
}

double lgX(int decades, double v) { return 1.3 + 6.0 / decades * std::log10(v); }

// ---------------------------------------------------------------- s-lgQ

TEST(SlgQCurve, FrameAndStateOfAPileTest) {
  FormFixture x;
  buildTest(x.ws);
  x.ws.qsCurveShown = true;
  x.ws.slgCurveShown = true;
  form2::MenuSLgQcurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  EXPECT_EQ(x.f.labels["Label18"], QStringLiteral(" s-lgQ 曲线   "));
  EXPECT_EQ(x.ws.curveKind, 2);
  EXPECT_TRUE(x.ws.slgqCurveShown);
  EXPECT_FALSE(x.ws.qsCurveShown);
  EXPECT_FALSE(x.ws.slgCurveShown);
  EXPECT_TRUE(c.calls().contains(QStringLiteral("scale 0 1 8.5 13")));
  EXPECT_TRUE(printedAt(c, QStringLiteral(" 1 "), 1.3, 2.6));
  EXPECT_TRUE(hasLine(c, 7.6, 3, 7.4, 2.93));
  EXPECT_TRUE(hasLine(c, 7.6, 3, 7.4, 3.05));
  EXPECT_TRUE(hasLine(c, 1.3, 3, 7.6, 3));
  EXPECT_TRUE(printedAt(c, QStringLiteral("lgQ(kN)"), 7.5, 3.2));
  EXPECT_TRUE(hasLine(c, 1.3, 12.4, 1.24, 12.2));
  EXPECT_TRUE(hasLine(c, 1.3, 12.4, 1.35, 12.2));
  EXPECT_TRUE(hasLine(c, 1.3, 3, 1.3, 12.4));
  EXPECT_TRUE(printedAt(c, QStringLiteral("s(mm)"), 1.5, 12.4));
  for (int k = 0; k <= 5; ++k) {
    EXPECT_TRUE(hasLine(c, 1.3, 3 + 1.8 * k, 1.45, 3 + 1.8 * k)) << k;
    EXPECT_TRUE(printedAt(c, QStringLiteral("%1.0").arg(k), 0.45, 2.9 + 1.8 * k)) << k;
  }
  EXPECT_TRUE(hasLine(c, 1.3, 3.18, 1.4, 3.18));
  EXPECT_TRUE(hasLine(c, 1.3, 12, 1.4, 12));
}

TEST(SlgQCurve, DecadesFollowTheLoadUnit) {
  struct Case {
    float loadScale;
    int decades;
  } cases[] = {{199.9f, 3}, {200, 4}, {1999, 4}, {2000, 5}};
  for (const Case& k : cases) {
    FormFixture x;
    buildTest(x.ws);
    x.ws.loadScale = k.loadScale;
    form2::MenuSLgQcurve_Click(x.f);
    const Canvas& c = x.f.Picture1;
    const double w = 6.0 / k.decades;
    QString label = QStringLiteral("1");
    for (int d = 1; d <= k.decades; ++d) {
      label += u'0';
      const double tx = 1.3 + w * d;
      EXPECT_TRUE(hasLine(c, tx, 3, tx, 3.15, kEps)) << k.loadScale << " " << d;
      EXPECT_TRUE(printedAt(c, u' ' + label + u' ', tx - 0.35, 2.55)) << k.loadScale << " " << d;
    }
    EXPECT_FALSE(printed(c, QStringLiteral(" 1%1 ").arg(QString(k.decades + 1, u'0'))));
    // Small ticks at 2 and 20 and the curve with the same decades: the 1000 kN step
    // lies on its axis label.
    EXPECT_TRUE(hasLine(c, lgX(k.decades, 2), 3, lgX(k.decades, 2), 3.1, kEps));
    EXPECT_TRUE(hasLine(c, lgX(k.decades, 20), 3, lgX(k.decades, 20), 3.1, kEps));
    EXPECT_TRUE(hasLine(c, lgX(k.decades, 100), 4.8, lgX(k.decades, 1000), 6.6, kEps)) << k.loadScale;
    EXPECT_NEAR(lgX(k.decades, 1000), 1.3 + w * 3, 1e-12);
  }
}

TEST(SlgQCurve, LoadingBranchUpToTheLargestLoad) {
  FormFixture x;
  buildTest(x.ws);
  form2::MenuSLgQcurve_Click(x.f);  // loadScale 500: four decades
  const Canvas& c = x.f.Picture1;
  const double p0x = lgX(4, 100), p1x = lgX(4, 1000), p2x = lgX(4, 2000);
  EXPECT_TRUE(hasLine(c, 1.3, 3, p0x, 4.8, kEps));
  EXPECT_TRUE(hasLine(c, p0x, 4.8, p1x, 6.6, kEps));
  EXPECT_TRUE(hasLine(c, p1x, 6.6, p2x, 10.2, kEps));
  // Every point: the circle before the next segment and the four-decade circle; the
  // largest load one more.
  EXPECT_EQ(circlesAt(c, p0x, 4.8, kEps), 3);
  EXPECT_EQ(circlesAt(c, p1x, 6.6, kEps), 2);
  EXPECT_EQ(circlesAt(c, p2x, 10.2, kEps), 2);
  // The unloading step (1000 kN, 6.8 mm) is not drawn.
  EXPECT_FALSE(hasLine(c, p2x, 10.2, p1x, 3 + 1.8 * 3.4, kEps));
  const auto circles = callsOfKind(c, "circle");
  for (const auto& call : circles) EXPECT_DOUBLE_EQ(call.numbers[2], 0.04);
}

TEST(SlgQCurve, ZeroLoadStepIsSkipped) {
  FormFixture x;
  buildTest(x.ws, 0);
  x.ws.loadScale = 100;  // three decades
  form2::MenuSLgQcurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  // The curve starts at the origin and goes straight to the 1000 kN step.
  EXPECT_TRUE(hasLine(c, 1.3, 3, lgX(3, 1000), 6.6, kEps));
  EXPECT_TRUE(hasLine(c, lgX(3, 1000), 6.6, lgX(3, 2000), 10.2, kEps));
  EXPECT_EQ(circlesAt(c, 1.3, 3, kEps), 0);
  for (const auto& call : callsOfKind(c, "line")) EXPECT_TRUE(std::isfinite(call.numbers[2]));
}

TEST(SlgQCurve, PlateTestZeroUnitAndClosedPanel) {
  FormFixture x;
  buildTest(x.ws);
  x.ws.pileTest = false;
  x.ws.settlementScale = 0;
  form2::MenuSLgQcurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  EXPECT_EQ(x.f.labels["Label18"], QStringLiteral(" s-lgp 曲线   "));
  EXPECT_TRUE(printedAt(c, QStringLiteral("lgp(kPa)"), 7.5, 3.2));
  // A settlement unit of 0 draws as 1; the stored unit stays.
  EXPECT_TRUE(printedAt(c, QStringLiteral("5.0"), 0.45, 11.9));
  EXPECT_TRUE(hasLine(c, lgX(4, 1000), 6.6, lgX(4, 2000), 10.2, kEps));
  EXPECT_EQ(x.ws.settlementScale, 0);

  FormFixture y;
  buildTest(y.ws);
  y.ws.curvePanelClosed = true;
  y.ws.qsCurveShown = true;
  form2::MenuSLgQcurve_Click(y.f);
  EXPECT_TRUE(y.f.Picture1.calls().isEmpty());
  EXPECT_TRUE(y.ws.qsCurveShown);
  EXPECT_FALSE(y.ws.slgqCurveShown);
  EXPECT_TRUE(y.f.labels["Label18"].isEmpty());
}

// A Q-s drawing that ends after its dashed upward group (the print setting of the
// pile-top group is blank) leaves the panel dashed; the s-lgQ and s-lgt curves are still
// drawn in solid lines.
TEST(LogCurves, SolidAfterAQsDrawingThatEndedDashed) {
  const struct {
    const char* name;
    void (*command)(Form2&);
  } cases[] = {{"s-lgQ", form2::MenuSLgQcurve_Click}, {"s-lgt", form2::MenuSLgtcurve_Click}};
  for (const auto& k : cases) {
    FormFixture x;
    buildTest(x.ws);
    x.ws.gaugeSelected = {1, 1, 1, 1, 0, 0, 0, 0};
    x.ws.infoTable[53].text = "";
    form2::MenuQScurve_Click(x.f);
    ASSERT_EQ(x.f.Picture1.drawStyle(), 1) << k.name;
    x.f.Picture1.clearCalls();
    k.command(x.f);
    const QStringList& calls = x.f.Picture1.calls();
    const auto firstLine = std::find_if(calls.begin(), calls.end(),
                                        [](const QString& s) { return s.startsWith(QStringLiteral("line ")); });
    ASSERT_NE(firstLine, calls.end()) << k.name;
    const QStringList before = calls.mid(0, firstLine - calls.begin());
    EXPECT_TRUE(before.contains(QStringLiteral("drawStyle 0"))) << k.name;
    EXPECT_EQ(before.filter(QStringLiteral("drawStyle")).size(), 1) << k.name;
    EXPECT_EQ(calls.filter(QStringLiteral("drawStyle")).size(), 1) << k.name;  // solid throughout
    EXPECT_EQ(x.f.Picture1.drawStyle(), 0) << k.name;
  }
}

// ---------------------------------------------------------------- s-lgt

TEST(SlgtCurve, FrameCurvesAndLegends) {
  FormFixture x;
  buildTest(x.ws);
  form2::MenuSLgtcurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  EXPECT_EQ(x.f.labels["Label18"], QStringLiteral(" s-lgt 曲线   "));
  EXPECT_EQ(x.ws.curveKind, 3);
  EXPECT_TRUE(x.ws.slgCurveShown);
  EXPECT_FALSE(x.ws.qsCurveShown);
  EXPECT_FALSE(x.ws.slgqCurveShown);
  EXPECT_FALSE(c.calls().contains(QStringLiteral("fontSize 8")));
  EXPECT_TRUE(printedAt(c, QStringLiteral(" 1 "), 1.3, 2.65));
  EXPECT_TRUE(printedAt(c, QStringLiteral("lgt(min)"), 7.5, 3.2));
  EXPECT_TRUE(printedAt(c, QStringLiteral(" 1000 "), 6.95, 2.55));
  EXPECT_FALSE(printed(c, QStringLiteral(" 10000 ")));

  // Step 1: readings at 5 and 10 minutes (the 0-minute row starts the step and is no
  // reading point): 0.8 and 1 mm.
  const double x5 = lgX(3, 5), x10 = lgX(3, 10);
  EXPECT_NEAR(x5, 2.70, 0.005);
  EXPECT_TRUE(hasLine(c, x5, 3 + 1.8 * 0.8, x10, 4.8, kEps));
  EXPECT_EQ(circlesAt(c, x5, 3 + 1.8 * 0.8, kEps), 2);  // placed, then after a line of length 0
  // Its legend 0.1 below its last point when step 2 begins; no line joins the steps.
  EXPECT_TRUE(printedAt(c, QStringLiteral("  (1) 100(kN)"), x10, 4.9));
  EXPECT_FALSE(hasLine(c, x10, 4.8, x5, 6.6, kEps));
  EXPECT_TRUE(printedAt(c, QStringLiteral("  (2) 1000(kN)"), x5, 6.7));
  // The last loading step (2000 kN, the largest) gets its legend on its last circle.
  EXPECT_TRUE(printedAt(c, QStringLiteral("  (3) 2000(kN)"), x5, 10.2));
  // The unloading step is not drawn.
  EXPECT_FALSE(printed(c, QStringLiteral("  (4) 1000(kN)")));
  EXPECT_EQ(circlesAt(c, x5, 3 + 1.8 * 3.4, kEps), 0);
}

TEST(SlgtCurve, FourDecadesFromAThousandMinutes) {
  FormFixture x;
  buildTest(x.ws);
  x.ws.pileTest = false;
  x.ws.maxStepMinutes = 1000;
  form2::MenuSLgtcurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  EXPECT_TRUE(printedAt(c, QStringLiteral(" 10000 "), 6.95, 2.55));
  EXPECT_TRUE(printedAt(c, QStringLiteral(" 10 "), 2.45, 2.55));
  EXPECT_NEAR(lgX(4, 5), 2.35, 0.005);
  EXPECT_TRUE(hasLine(c, lgX(4, 5), 3 + 1.8 * 0.8, lgX(4, 10), 4.8, kEps));
  EXPECT_TRUE(printed(c, QStringLiteral("  (1) 100(kPa)")));
}

TEST(SlgtCurve, NoTimedReadingAndClosedPanel) {
  FormFixture x;
  TestBuilder(x.ws).step(100).finish();
  rebuildListAndPoints(x.ws);
  x.ws.settlementScale = 1;
  ASSERT_EQ(x.ws.lastReadingIndex, -1);
  form2::MenuSLgtcurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  EXPECT_EQ(circlesAt(c, 1.3, 3, kEps), 1);
  for (const auto& p : callsOfKind(c, "print")) EXPECT_FALSE(p.text.startsWith(QStringLiteral("  (")));

  FormFixture y;
  y.ws.curvePanelClosed = true;
  form2::MenuSLgtcurve_Click(y.f);
  EXPECT_TRUE(y.f.Picture1.calls().isEmpty());
  EXPECT_FALSE(y.ws.slgCurveShown);
}

// ---------------------------------------------------------------- s-t

TEST(StCurve, StepsFromTheLoadSettlementList) {
  FormFixture x;
  buildTest(x.ws);
  x.ws.slgtOption = 1;
  x.ws.timeScale = 2;
  form2::MenuSLgtcurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  EXPECT_EQ(x.f.labels["Label18"], QStringLiteral(" s-t 曲线   "));
  EXPECT_EQ(x.ws.curveKind, 1);
  EXPECT_TRUE(x.ws.slgCurveShown);
  EXPECT_TRUE(printedAt(c, QStringLiteral(" 0 "), 0.8, 2.65));
  EXPECT_TRUE(hasLine(c, 7.6, 3, 7.4, 2.95));
  EXPECT_TRUE(hasLine(c, 1.3, 12.4, 1.25, 12.2));
  EXPECT_TRUE(printedAt(c, QStringLiteral("lgt(min)"), 7.7, 3.2));
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(printedAt(c, QStringLiteral(" %1 ").arg(2 * i), 0.9 + 1.2 * i, 2.55)) << i;
    EXPECT_TRUE(printedAt(c, QStringLiteral("%1.0").arg(i), 0.65, 2.9 + 1.8 * i)) << i;
  }
  EXPECT_FALSE(printedAt(c, QStringLiteral("0.0"), 0.65, 2.9));
  // Step 1: rows at 0, 5 and 10 minutes; x = 1.3 + t * 1.2 / 2.
  EXPECT_TRUE(hasLine(c, 1.3, 3.9, 4.3, 3 + 1.8 * 0.8, kEps));
  EXPECT_TRUE(hasLine(c, 4.3, 3 + 1.8 * 0.8, 7.3, 4.8, kEps));
  EXPECT_EQ(circlesAt(c, 1.3, 3.9, kEps), 0);
  EXPECT_EQ(circlesAt(c, 7.3, 4.8, kEps), 1);
  EXPECT_TRUE(printedAt(c, QStringLiteral("(1) 100(kN)"), 7.4, 4.8));
  EXPECT_TRUE(printed(c, QStringLiteral("(3) 2000(kN)")));
  // The first row with a lower load ends the drawing.
  EXPECT_FALSE(printed(c, QStringLiteral("(4) 1000(kN)")));
}

TEST(StCurve, NoTimeUnitEndsAtTheFirstPoint) {
  FormFixture x;
  buildTest(x.ws);
  x.ws.slgtOption = 1;
  x.ws.timeScale = 0;
  form2::MenuSLgtcurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  EXPECT_TRUE(printed(c, QStringLiteral(" 0 ")));
  EXPECT_TRUE(callsOfKind(c, "circle").empty());
  EXPECT_FALSE(printed(c, QStringLiteral("(1) 100(kN)")));
}

}  // namespace
}  // namespace vkt
