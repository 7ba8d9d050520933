// The logarithmic drawings: combined s-lgt/s-lgQ, s-lgt full size and reduced, s-lgQ,
// δ-lgt and δ-lgU, and the s-t drawing.
#include <cmath>

#include "report/curves/curvedrawings.h"
#include "report/curves/drawingfixture.h"

namespace vkt {
namespace {

using testing::circlesAt;
using testing::countOf;
using testing::DrawingFixture;
using testing::hasLine;
using testing::hasTextAt;
using testing::legends;
using testing::Op;
using testing::opsOf;
using testing::textOp;

// Three loading steps of which the second has a single timed reading, then an unloading step.
void threeStepsAndUnloading(DrawingFixture& x) {
  // In the expectations below, a step reads as load and then downward settlement, and a reading as
  // step, minutes, downward and upward. The fourth step, 900 after 1800, is the unloading one, and
  // step 1 has only its 5-minute reading.
  x.steps({{600, 1, 0.5f, 0}, {1200, 2, 1, 0}, {1800, 4, 2, 0}, {900, 3, 1.5f, 0}});
  x.readings({{0, 5, 0.5f, 0.2f}, {0, 10, 1, 0.5f}, {1, 5, 2, 1}, {2, 5, 3, 1.5f}, {2, 60, 4, 2}, {3, 5, 3, 1.5f}});
}

double lg(double v) { return std::log10(v); }

TEST(CombinedDrawing, LoadHalfScalesByTheLargestLoad) {
  DrawingFixture x;
  x.steps({{500, 1, 0.5f, 0}, {1000, 2, 1, 0}});
  x.ws.loadScale = 250;  // a quarter of the largest load: decades fall on their labels
  x.readings({{0, 1, 0.5f, 0.2f}});
  drawSlgtSlgQCurves(x.ws, x.d);
  // With a ratio of 4 between the largest load and loadScale, x = 535 + 25*lg(load)*4. So 1000
  // lands at 535 + 100*3 = 835, and its 2 mm sits 2*115 = 230 off the axis at 465.
  EXPECT_EQ(circlesAt(x.d, 835, 465 - 230), 1);
  x.ws.loadScale = 500;
  // Doubling loadScale halves the decade width: 535 + 50*3 = 685.
  drawSlgtSlgQCurves(x.ws, x.d);
  EXPECT_EQ(circlesAt(x.d, 685, 465 - 230), 1);
  // a reading at 1 minute lies on the centre axis
  EXPECT_GE(circlesAt(x.d, 535, 465 - 57.5), 1);
  // Settlement ticks are 115 apart, each labelled 15 below its tick: -1 at 465-115 and 4 at
  // 465+460.
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("-1.00"), 485, 465 - 115 + 15));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("4.00"), 485, 465 + 460 + 15));
  // Decade labels stand at y 435: 10^5 at 535 + 100*5 = 1035 on the load side, and 1000 minutes at
  // 535 - 170*3 = 25 on the time side.
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("100000"), 1035, 435));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("1000"), 25, 435));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("向上位移"), 1090, 6));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("向下位移"), 1090, -26));
}

TEST(CombinedDrawing, CurvesEndAtTheLargestLoadAndSingleReadingStepsStandAlone) {
  DrawingFixture x;
  threeStepsAndUnloading(x);
  x.ws.loadScale = 450;  // a quarter of 1800
  drawSlgtSlgQCurves(x.ws, x.d);
  // s-lgQ: downward and upward stop at the step of 1800; the unloading step is not drawn
  const double x900 = 535 + 25 * lg(900) * 1800 / 450;
  EXPECT_EQ(circlesAt(x.d, x900, 465 - 3 * 115), 0);
  // The 1800 step is at 535 + 100*lg(1800) = 835 + 100*lg(1.8) ≈ 860.5 and at 4*115 = 460.
  EXPECT_EQ(circlesAt(x.d, 835 + 25 * lg(1.8) * 4, 465 - 460), 1);
  // s-lgt: the single reading of step 1 is not joined to the first reading of step 2
  const double x5 = 535 - 170 * lg(5);
  // Step 1's only reading (2 mm, y 235) and step 2's first reading (3 mm, y 120) share x5 but must
  // stay apart.
  EXPECT_FALSE(hasLine(x.d, x5, 465 - 230, x5, 465 - 345));
  // Within step 2, the 5-minute and 60-minute readings are joined; 60 minutes lands at 535 -
  // 170*lg(60) ≈ 232.7.
  EXPECT_TRUE(hasLine(x.d, x5, 465 - 345, 535 - 170 * lg(60), 465 - 460));
  EXPECT_EQ(circlesAt(x.d, x5, 465 - 3 * 115), 1);  // the unloading reading is not drawn
  // upward readings are dashed
  bool dashedUp = false;
  // Scans every line for a dashed one ending 2 mm, or 230, on the other side of the axis, where
  // the upward readings go.
  for (const Op& op : opsOf(x.d, Op::Line))
    dashedUp |= op.style == DrawSurface::Dashed && testing::near(op.y2, 465 + 2 * 115);
  EXPECT_TRUE(dashedUp);
}

TEST(CombinedDrawing, AStepWithoutPositiveLoadIsSkippedFromTheOrigin) {
  DrawingFixture x;
  // Step 0 has no positive load, so lg would give a non-finite x; the curve must start from the
  // origin instead.
  x.steps({{0, 0, 0, 0}, {1000, 1, 0.5f, 0}});
  x.ws.loadScale = 250;
  // With no timed readings, only the step points are left to draw.
  x.ws.lastReadingIndex = -1;
  drawSlgtSlgQCurves(x.ws, x.d);
  // From the origin (535, 465) to load 1000 at 835 with 1 mm at 465-115.
  EXPECT_TRUE(hasLine(x.d, 535, 465, 835, 350));
  // Every op keeps finite x coordinates, so the zero load never reached a logarithm.
  for (const Op& op : x.d.ops()) EXPECT_TRUE(std::isfinite(op.x1) && std::isfinite(op.x2));
  // no curves without load-settlement rows, and no key then
  x.ws.loadSettlementRowCount = 0;
  drawSlgtSlgQCurves(x.ws, x.d);
  EXPECT_EQ(countOf(x.d, Op::Circle), 0);
  EXPECT_FALSE(textOp(x.d, QStringLiteral("向上位移")));
}

TEST(SlgtDrawing, LegendsStopAtTheLargestLoad) {
  DrawingFixture x;
  threeStepsAndUnloading(x);
  // A scale of 2.5 puts ticks 110 apart with 2.5 mm each, so 44 per mm.
  x.ws.settlementScale = 2.5f;
  drawSlgtCurve(x.ws, x.d);
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("2.50"), 50, 465 - 110 + 15));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("10.00"), 50, 465 + 440 + 15));
  // Time here maps to x = 100 + 300*lg(minutes): x10 = 400, x5 ≈ 309.7, x60 ≈ 633.4.
  const double x5 = 100 + 300 * lg(5), x10 = 400, x60 = 100 + 300 * lg(60);
  // a downward settlement of 5 mm lies on the second labelled tick below the axis
  const std::vector<Op> l = legends(x.d);
  // Three loading steps, each with a downward and an upward legend; the unloading step gets none.
  ASSERT_EQ(l.size(), 6u);
  // downward: step legends 120 right and 10 below, the stop legend 100 right
  EXPECT_EQ(l[0].text, QStringLiteral("  (1) 600(kN)"));
  // Step 0 ends at 10 minutes with 1 mm, which is 44 above the axis.
  EXPECT_TRUE(testing::near(l[0].x1, x10 + 120) && testing::near(l[0].y1, 465 - 44 - 10));
  EXPECT_EQ(l[1].text, QStringLiteral("  (2) 1200(kN)"));  // the single reading keeps its legend
  // Step 1's single 5-minute reading of 2 mm is 88 above the axis.
  EXPECT_TRUE(testing::near(l[1].x1, x5 + 120) && testing::near(l[1].y1, 465 - 88 - 10));
  EXPECT_EQ(l[2].text, QStringLiteral("  (3) 1800(kN)"));
  // Step 2 ends at 60 minutes with 4 mm = 176. Its legend is the stop legend, 100 right instead of
  // 120.
  EXPECT_TRUE(testing::near(l[2].x1, x60 + 100) && testing::near(l[2].y1, 465 - 176 - 10));
  // upward: 120 right and 10 above
  EXPECT_EQ(l[5].text, QStringLiteral("  (3) 1800(kN)"));
  // Step 2's last upward value is 2 mm = 88, placed on the other side of the axis.
  EXPECT_TRUE(testing::near(l[5].x1, x60 + 120) && testing::near(l[5].y1, 465 + 88 + 10));
  EXPECT_TRUE(textOp(x.d, QStringLiteral("向下位移")));
}

TEST(SlgtDrawing, NoReadingsStillDrawTheKeyAndPlateLegendsReadKpa) {
  DrawingFixture x;
  x.ws.lastReadingIndex = -1;
  drawSlgtCurve(x.ws, x.d);
  EXPECT_EQ(countOf(x.d, Op::Circle), 0);
  EXPECT_TRUE(textOp(x.d, QStringLiteral("向上位移")));

  DrawingFixture plate;
  // A plate test, so the legends name the load in kPa.
  plate.ws.pileTest = false;
  plate.steps({{150, 1, 0, 0}});
  plate.readings({{0, 10, 1, 0.5f}});
  drawSlgtCurve(plate.ws, plate.d);
  // One step gives two legends, one per direction.
  ASSERT_EQ(legends(plate.d).size(), 2u);
  EXPECT_EQ(legends(plate.d)[0].text, QStringLiteral("  (1) 150(kPa)"));
  EXPECT_TRUE(hasTextAt(plate.d, QStringLiteral("lgt(min)"), 1090, 510));
}

TEST(ReducedSlgtDrawing, DecadesFollowTheLongestStep) {
  struct Case {
    int32_t maxMinutes;
    int decades;
  } cases[] = {{999, 3}, {1000, 4}, {0, 3}};
  for (const Case& c : cases) {
    DrawingFixture x;
    x.steps({{600, 1, 0, 0}});
    x.readings({{0, 5, 1, 0}});
    x.ws.maxStepMinutes = c.maxMinutes;
    x.ws.curveKind = 1;
    drawSlgtCurveReduced(x.ws, x.d);
    // Width of one decade: 333.3 with three decades, 250 with four.
    const double w = 1000.0 / c.decades;
    EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("1"), 0, 1042)) << c.maxMinutes;
    // The last decade label is 10^decades, always at x 1000.
    EXPECT_TRUE(hasTextAt(x.d, c.decades == 4 ? QStringLiteral("10000") : QStringLiteral("1000"), 1000, 1042));
    EXPECT_EQ(textOp(x.d, QStringLiteral("10000")).has_value(), c.decades == 4) << c.maxMinutes;
    EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("10"), w, 1042)) << c.maxMinutes;
    // A 15-long tick marks the first decade.
    EXPECT_TRUE(hasLine(x.d, w, 1000, w, 985)) << c.maxMinutes;
    // The 5-minute reading of 1 mm lies at w*lg(5) and at 1000 - 200.
    EXPECT_GE(circlesAt(x.d, w * lg(5), 800), 1) << c.maxMinutes;
    // curveKind is set to 1 before the call, and the reduced drawing must leave it as it found it.
    EXPECT_EQ(x.ws.curveKind, 1) << "the main window's curve kind stays";
  }
  DrawingFixture x;
  x.ws.maxStepMinutes = 999;
  // Without a data file, the axis labels still come out: 5.00 at the top (0 + 15) and 0.00 at the
  // bottom (1000 + 15).
  x.ws.dataFilePath.clear();
  drawSlgtCurveReduced(x.ws, x.d);
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("5.00"), -60, 15));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("0.00"), -60, 1015));
  // Checks the arithmetic for the 5-minute x on three decades: 333.33*0.699 ≈ 233.0.
  EXPECT_NEAR(1000.0 / 3 * lg(5), 233.0, 0.05);
}

TEST(ReducedSlgtDrawing, LegendsAndTheClosingLegend) {
  DrawingFixture x;
  threeStepsAndUnloading(x);
  drawSlgtCurveReduced(x.ws, x.d);
  const double w = 1000.0 / 3;
  const std::vector<Op> l = legends(x.d);
  // The reduced drawing has only downward legends, one per loading step.
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[1].text, QStringLiteral("  (2) 1200(kN)"));
  // At 200 per mm, 2 mm is 400, and the legend sits 10 beyond it.
  EXPECT_TRUE(testing::near(l[1].x1, w * lg(5) + 120) && testing::near(l[1].y1, 1000 - 400 - 10));
  EXPECT_EQ(l[2].text, QStringLiteral("  (3) 1800(kN)"));
  EXPECT_TRUE(testing::near(l[2].x1, w * lg(60) + 120) && testing::near(l[2].y1, 1000 - 800 - 10));

  // the last drawn step does not carry the largest load: no closing legend
  x.ws.maxStepLoad = 2400;
  drawSlgtCurveReduced(x.ws, x.d);
  EXPECT_EQ(legends(x.d).size(), 2u);
}

TEST(SlgQDrawing, DecadesAtTheirBoundariesAndPositions) {
  struct Case {
    float loadScale;
    int decades;
    double x500;
  } cases[] = {{199.9f, 3, 899.7}, {200, 4, 674.7}, {0, 4, 674.7}, {1999, 4, 674.7}, {2000, 5, 539.8}, {-5, 3, 899.7}};
  for (const Case& c : cases) {
    DrawingFixture x;
    x.ws.loadScale = c.loadScale;
    x.steps({{500, 3.2f, 0, 0}});
    drawSlgQCurve(x.ws, x.d);
    const double w = 1000.0 / c.decades;
    EXPECT_TRUE(hasLine(x.d, w, 1000, w, 985)) << c.loadScale;
    // The last decade label is 10^decades, placed at x 1000.
    EXPECT_TRUE(hasTextAt(x.d, QString::number(std::pow(10, c.decades), 'f', 0), 1000, 1042)) << c.loadScale;
    // For example, three decades give 6 + 24 + 3 + 51 + 2 = 86 lines.
    EXPECT_EQ(countOf(x.d, Op::Line), 6 + 8 * c.decades + c.decades + 51 + 2) << c.loadScale;  // +2: curve
    // y 360 = 1000 - 200*3.2, checked within 0.05.
    EXPECT_EQ(circlesAt(x.d, c.x500, 360, 0.05), 1) << c.loadScale;
  }
}

TEST(SlgQDrawing, StopsAtTheLargestLoadAndStartsFromTheOrigin) {
  DrawingFixture x;
  x.ws.pileTest = false;
  x.ws.settlementScale = 0.5f;
  // Steps: 0 (skipped), 100, 1000 twice, then an unloading step of 500.
  x.steps({{0, 0, 0, 0}, {100, 1, 0, 0}, {1000, 2, 0, 0}, {1000, 3, 0, 0}, {500, 2.5f, 0, 0}});
  drawSlgQCurve(x.ws, x.d);
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("s-lgp 曲线"), 500, -40));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("lgp(kPa)"), 1060, 980));
  // With a scale of 0.5, the top label is 5 ticks * 0.5.
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("2.50"), -60, 15));
  // 100 on four decades gives 250*2 = 500. 1 mm at 400 per mm (scale 0.5) gives 1000 - 400.
  EXPECT_TRUE(hasLine(x.d, 0, 1000, 500, 600));  // the first line starts at the origin
  // Circles only for 100 and the first 1000; the repeated 1000 and the 500 are left out.
  EXPECT_EQ(countOf(x.d, Op::Circle), 2);          // up to the first step of the largest load
}

TEST(DeltaLgtDrawing, TimeScaleLegendsAndClosingLegend) {
  struct Case {
    int32_t maxMinutes;
    int16_t timeScale;
  } cases[] = {{62, 12}, {120, 24}, {0, 12}, {2, 12}, {7, 1}};
  for (const Case& c : cases) {
    DrawingFixture x;
    x.ws.maxStepMinutes = c.maxMinutes;
    // With no data file, only the axes are drawn, yet timeScale is still set.
    x.ws.dataFilePath.clear();
    drawDeltaLgtCurve(x.ws, x.d);
    EXPECT_EQ(x.ws.timeScale, c.timeScale) << c.maxMinutes;
  }
  for (int32_t longest : {60, 1200}) {
    DrawingFixture x;
    threeStepsAndUnloading(x);
    x.ws.maxStepMinutes = longest;
    drawDeltaLgtCurve(x.ws, x.d);
    // A longest step of 1000 minutes or more gives four decades of 250; anything shorter gives
    // three.
    const double w = longest >= 1000 ? 250 : 1000.0 / 3;
    const std::vector<Op> l = legends(x.d);
    ASSERT_EQ(l.size(), 3u) << longest;
    // Step 1's legend sits 150 right of its 5-minute reading, at y 400.
    EXPECT_TRUE(testing::near(l[1].x1, w * lg(5) + 150) && testing::near(l[1].y1, 400)) << longest;
    // The last step's legend moves 120 right and 10 up on four decades, and 150 right and level on
    // three.
    const double dx = longest >= 1000 ? 120 : 150, dy = longest >= 1000 ? -10 : 0;
    EXPECT_TRUE(testing::near(l[2].x1, w * lg(60) + dx) && testing::near(l[2].y1, 800 + dy)) << longest;
    EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("1"), 0, -14));
    EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("5.00"), -60, 1015));
  }
}

TEST(DeltaLgUDrawing, EndsWithTwoCirclesOnTheLargestLoad) {
  DrawingFixture x;
  x.steps({{0, 0, 0, 0}, {100, 1, 0, 0}, {1000, 2, 0, 0}, {500, 2.5f, 0, 0}});
  // Five decades make each one 200 wide.
  x.ws.loadScale = 2000;  // five decades
  drawDeltaLgUCurve(x.ws, x.d);
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("100000"), 1000, -14));
  // 100 maps to 200*2 = 400, and 1 mm to y 200. The line starts at (0, 0).
  EXPECT_TRUE(hasLine(x.d, 0, 0, 400, 200));  // from the origin, step 0 has no logarithm
  EXPECT_EQ(circlesAt(x.d, 400, 200), 1);
  // 1000 maps to 200*3 = 600 with 2 mm at 400; two circles are drawn there.
  EXPECT_EQ(circlesAt(x.d, 600, 400), 2);
  // 1 + 2 circles; the 500 after the largest load is not drawn.
  EXPECT_EQ(countOf(x.d, Op::Circle), 3);
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("lgU(kN)"), 1070, 40));
}

// The s-t drawing reads the load-settlement list.
struct ListRow {
  float load;
  // Minutes are kept as text, as testRecords holds them.
  const char* minutes;
  float settlement;
};

// Writes the rows in order from testRecords[0], puts the minutes text 99999 in the next row, and
// sets the count to the rows given, not counting that marker.
void setList(Workspace& ws, const std::vector<ListRow>& rows) {
  int i = 0;
  for (const ListRow& r : rows) {
    ws.testRecords[i].lsLoad = r.load;
    ws.testRecords[i].lsMinutes = r.minutes;
    ws.testRecords[i].settlement = r.settlement;
    ++i;
  }
  ws.testRecords[i].lsMinutes = "99999";
  ws.loadSettlementRowCount = i;
}

TEST(StDrawing, TimeScaleAndLabels) {
  struct Case {
    int32_t maxMinutes;
    // Labels are i*timeScale at x = 200*i: timeScale 30, 1 and 12 for these cases.
    std::vector<const char*> labels;
  } cases[] = {{150, {"0", "30", "60", "90", "120", "150"}},
               {7, {"0", "1", "2", "3", "4", "5"}},
               {2, {"0", "12", "24", "36", "48", "60"}}};
  for (const Case& c : cases) {
    DrawingFixture x;
    x.ws.maxStepMinutes = c.maxMinutes;
    // With a scale of 2, the top label is 10.00 and 2.00 sits at 800 + 15, so 100 per mm.
    x.ws.settlementScale = 2;
    drawStCurve(x.ws, x.d);
    for (int i = 0; i <= 5; ++i)
      EXPECT_TRUE(hasTextAt(x.d, QString::fromLatin1(c.labels[size_t(i)]), 200 * i, 1042)) << c.maxMinutes << " " << i;
    EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("10.00"), -60, 15));
    EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("2.00"), -60, 815));
  }
}

TEST(StDrawing, StepsUpToTheLargestLoadWithTheirLabels) {
  DrawingFixture x;
  x.ws.maxStepMinutes = 30;  // timeScale 6: 5 divisions of 6 minutes
  // The largest load, which the step of rows 3 to 5 carries.
  x.ws.maxStepLoad = 1200.6f;
  setList(x.ws, {{600, "0", 0}, {600, "15", 1}, {1200.6f, "0", 1}, {1200.6f, "30", 2}, {1200.6f, "31", 2.5f},
                 {600, "0", 2}, {600, "15", 1.5f}});
  drawStCurve(x.ws, x.d);
  EXPECT_EQ(x.ws.timeScale, 6);
  const std::vector<Op> l = legends(x.d);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].text, QStringLiteral("(1) 600(kN)"));
  // Step 1 ends at 15 minutes → 15*200/6 = 500, plus 110. Its 1 mm at 200 per mm gives y 800.
  EXPECT_TRUE(testing::near(l[0].x1, 15 * 200.0 / 6 + 110) && testing::near(l[0].y1, 800));
  // the step of the largest load (a fraction above .5) is drawn to its end
  EXPECT_EQ(l[1].text, QStringLiteral("(2) 1201(kN)"));
  // Step 2 ends at 31 minutes ≈ 1033.3, plus 10. 2.5 mm gives y 1000 - 500, and the legend goes 20
  // up.
  EXPECT_TRUE(testing::near(l[1].x1, 31 * 200.0 / 6 + 10) && testing::near(l[1].y1, 500 - 20));
  EXPECT_EQ(circlesAt(x.d, 31 * 200.0 / 6, 500), 1);
  // 2 + 3 circles; the two unloading rows are left out.
  EXPECT_EQ(countOf(x.d, Op::Circle), 5);  // the unloading step is not drawn
  // Each step restarts at minute 0: step 2 runs from (0, 800) at 1 mm to (1000, 600) at 30 minutes
  // and 2 mm.
  EXPECT_TRUE(hasLine(x.d, 0, 800, 1000, 600));

  // a plate test labels in kPa; a step of one row gets its label at (110, y)
  DrawingFixture plate;
  plate.ws.pileTest = false;
  plate.ws.maxStepLoad = 80;
  setList(plate.ws, {{80, "0", 0.5f}});
  drawStCurve(plate.ws, plate.d);
  ASSERT_EQ(legends(plate.d).size(), 1u);
  EXPECT_EQ(legends(plate.d)[0].text, QStringLiteral("(1) 80(kPa)"));
  // A single row at minute 0 with 0.5 mm puts the label at (0 + 110, 1000 - 100).
  EXPECT_TRUE(hasTextAt(plate.d, QStringLiteral("(1) 80(kPa)"), 110, 900));
}

}  // namespace
}  // namespace vkt
