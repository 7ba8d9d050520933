// The Q-s, converted Q-s and U-δ drawings, and what every drawing shares.
#include <functional>

#include "report/curves/curvedrawings.h"
#include "report/curves/drawingfixture.h"

namespace vkt {
namespace {

using testing::circlesAt;
using testing::countOf;
using testing::DrawingFixture;
using testing::hasLine;
using testing::hasTextAt;
using testing::Op;

using Drawing = std::function<void(Workspace&, DrawSurface&)>;

// A static list built on first call and shared by the tests that loop over every drawing; the
// names only label failures.
const std::vector<std::pair<const char*, Drawing>>& allDrawings() {
  static const std::vector<std::pair<const char*, Drawing>> list = {
      {"Q-s", drawQsCurve},
      {"converted", drawConvertedCurve},
      {"U-δ", [](Workspace& ws, DrawSurface& d) { drawUpliftCurve(ws, d); }},
      {"s-lgt s-lgQ", drawSlgtSlgQCurves},
      {"s-t", drawStCurve},
      {"s-lgt", drawSlgtCurve},
      {"s-lgt reduced", drawSlgtCurveReduced},
      {"s-lgQ", drawSlgQCurve},
      {"δ-lgt", drawDeltaLgtCurve},
      {"δ-lgU", drawDeltaLgUCurve},
  };
  return list;
}

// A zero scale is replaced by the default of 200 for load and 1 for settlement, and the default is
// written back into the workspace. The converted drawing keeps its own pair of scales, so only
// that pair is checked for it.
TEST(CurveDrawings, ZeroScalesBecomeTheDefaultsAndStay) {
  for (const auto& [name, draw] : allDrawings()) {
    DrawingFixture x;
    x.ws.loadScale = 0;
    x.ws.settlementScale = 0;
    x.ws.convertedLoadScale = 0;
    x.ws.convertedScale = 0;
    draw(x.ws, x.d);
    // The names hold non-Latin characters, so they are read as UTF-8 before comparing.
    const bool converted = QString::fromUtf8(name) == QLatin1String("converted");
    EXPECT_EQ(converted ? x.ws.convertedLoadScale : x.ws.loadScale, 200) << name;
    EXPECT_EQ(converted ? x.ws.convertedScale : x.ws.settlementScale, 1) << name;
  }
}

// Without a data file every drawing shows its frame only; each clears the surface first,
// uses one alignment for every text and never records a position that is not finite.
TEST(CurveDrawings, NoDataFileDrawsTheFrameOnly) {
  for (const auto& [name, draw] : allDrawings()) {
    DrawingFixture x;
    // Steps and readings are present, so a missing curve can only come from the cleared data file
    // path.
    x.steps({{0, 0, 0, 0}, {400, 1, 0.5f, 0.2f}, {800, 2, 1, 0.4f}});
    x.readings({{1, 5, 0.8f, 0.4f}, {1, 15, 1, 0.5f}, {2, 5, 1.8f, 0.9f}});
    // A line drawn before the call must be gone afterwards, which shows the drawing clears the
    // surface.
    x.d.line(0, 0, 1, 1);  // an older drawing is cleared
    x.ws.dataFilePath.clear();
    draw(x.ws, x.d);
    EXPECT_EQ(x.d.calls()[0], QStringLiteral("clear")) << name;  // only the new drawing
    EXPECT_FALSE(hasLine(x.d, 0, 0, 1, 1)) << name;
    EXPECT_EQ(countOf(x.d, Op::Circle), 0) << name;
    // The frame alone still takes more than 20 lines.
    EXPECT_GT(countOf(x.d, Op::Line), 20) << name;
    EXPECT_FALSE(testing::textOp(x.d, QStringLiteral("向上位移"))) << name;
    EXPECT_TRUE(testing::legends(x.d).empty()) << name;
    for (const Op& op : x.d.ops()) {
      // Every operation is checked for the alignment, not only the text ones.
      EXPECT_EQ(op.align, DrawSurface::CentreTop) << name;
      EXPECT_TRUE(std::isfinite(op.x1) && std::isfinite(op.y1) && std::isfinite(op.x2) && std::isfinite(op.y2)) << name;
    }
  }
}

// Point arrays shorter than their counters say (empty here): nothing is drawn from them
// and nothing fails, except that U-δ reports the missing point.
TEST(CurveDrawings, EmptyArraysWithStaleCountersDrawNoCurve) {
  // The counters claim six steps and eleven readings while every array is empty, so each drawing
  // must bound its loops by the arrays as well.
  for (const auto& [name, draw] : allDrawings()) {
    DrawingFixture x;
    x.ws.downwardStepPoints.clear();
    x.ws.upwardStepPoints.clear();
    x.ws.pileTopStepPoints.clear();
    x.ws.downwardReadingPoints.clear();
    x.ws.upwardReadingPoints.clear();
    x.ws.convertedPoints.clear();
    x.ws.lastStepIndex = 5;
    x.ws.lastReadingIndex = 10;
    x.ws.maxLoadStepIndex = 5;
    // Entry 53 turns the pile-top group on (see the Q-s group cases), so that group is also drawn
    // from an empty array.
    x.ws.infoTable[53].text = "1";
    x.ws.testRecords[0].lsMinutes = "99999";  // the s-t drawing reads the list itself
    draw(x.ws, x.d);
    EXPECT_EQ(countOf(x.d, Op::Circle), 0) << name;
    EXPECT_TRUE(testing::legends(x.d).empty()) << name;
  }
  // With no downward step points the uplift drawing returns false.
  DrawingFixture x;
  x.ws.downwardStepPoints.clear();
  EXPECT_FALSE(drawUpliftCurve(x.ws, x.d));
}

// The Q-s origin is at (100, 465). Label i stands at x = 100 + 200(i+1) and at y = 465 ∓ 110(i+1)
// + 15, so one scale step spans 200 units of load and 110 units of settlement. With a load scale
// of 500, the third label reads 1500 at x 700.
TEST(QsDrawing, LabelsFollowTheScales) {
  struct Case {
    float load, settlement;
    std::vector<const char*> loadLabels, settlementLabels;
  } cases[] = {
      {200, 1, {"200", "400", "600", "800"}, {"1.00", "2.00", "3.00", "4.00"}},
      {500, 2.5f, {"500", "1000", "1500", "2000"}, {"2.50", "5.00", "7.50", "10.00"}},
  };
  for (const Case& c : cases) {
    DrawingFixture x;
    x.ws.loadScale = c.load;
    x.ws.settlementScale = c.settlement;
    drawQsCurve(x.ws, x.d);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(hasTextAt(x.d, QString::fromLatin1(c.loadLabels[size_t(i)]), 300 + 200 * i, 435)) << c.load;
      const QString s = QString::fromLatin1(c.settlementLabels[size_t(i)]);
      EXPECT_TRUE(hasTextAt(x.d, s, 50, 465 - 110 * (i + 1) + 15)) << s.toStdString();
      EXPECT_TRUE(hasTextAt(x.d, s, 50, 465 + 110 * (i + 1) + 15)) << s.toStdString();
    }
  }
  // A plate test (pileTest false) swaps the title and load axis label for the p-s forms.
  DrawingFixture plate;
  plate.ws.pileTest = false;
  drawQsCurve(plate.ws, plate.d);
  EXPECT_TRUE(hasTextAt(plate.d, QStringLiteral("p-s 曲线"), 500, 1160));
  EXPECT_TRUE(hasTextAt(plate.d, QStringLiteral("p(kPa)"), 1090, 510));
}

// Which group a gauge feeds depends on the standard code: gauge 3 is downward under code 61 and
// upward under code 15. An empty list drops only the downward group, and the pile-top group needs
// both the switch and a pile-top gauge.
TEST(QsDrawing, GroupsFollowTheGaugesTheStandardAndThePileTopSwitch) {
  struct Case {
    const char* what;
    int16_t code;
    std::array<int, 8> gauges;
    const char* pileTop;
    int lsRows;
    bool down, up, top;
  } cases[] = {
      {"all groups", 0, {1, 1, 1, 1, 1, 1, 1, 1}, "1", 1, true, true, true},
      {"pile top switched off", 0, {1, 1, 1, 1, 1, 1, 1, 1}, "0", 1, true, true, false},
      {"pile top on, no pile-top gauge", 0, {1, 1, 1, 1, 0, 0, 0, 0}, "1", 1, true, true, false},
      {"empty list", 0, {1, 1, 1, 1, 1, 1, 1, 1}, "1", 0, false, true, true},
      {"code 61, gauge 3 only", 61, {0, 0, 1, 0, 0, 0, 0, 0}, "1", 1, true, false, false},
      {"code 15, gauge 3 only", 15, {0, 0, 1, 0, 0, 0, 0, 0}, "1", 1, false, true, false},
      {"code 61, gauge 7", 61, {0, 0, 0, 0, 0, 0, 1, 0}, "1", 1, false, false, true},
  };
  for (const Case& c : cases) {
    DrawingFixture x;
    x.ws.standardCode = c.code;
    x.ws.gaugeSelected = c.gauges;
    x.ws.infoTable[53].text = c.pileTop;
    x.ws.loadSettlementRowCount = c.lsRows;
    x.steps({{400, 1, 2, 3}});
    drawQsCurve(x.ws, x.d);
    // one step: a segment from the origin and one circle per group drawn
    EXPECT_EQ(circlesAt(x.d, 500, 465 - 110), c.down ? 1 : 0) << c.what;
    EXPECT_EQ(circlesAt(x.d, 500, 465 + 220), c.up ? 1 : 0) << c.what;
    EXPECT_EQ(circlesAt(x.d, 500, 465 + 330), c.top ? 1 : 0) << c.what;
    EXPECT_EQ(hasLine(x.d, 100, 465, 500, 355), c.down) << c.what;
    // The upward segment is drawn dashed, so it is looked up in the call log rather than among
    // plain lines.
    EXPECT_EQ(x.d.calls().contains(QStringLiteral("line 100 465 500 685 dash")), c.up) << c.what;
  }
}

// The NaN point at load 400 gets no circle. Points at 200 and 600 land at (300, 355) and (700, 465
// − 3·110 = 135).
TEST(QsDrawing, APointThatIsNotANumberLosesOnlyItsSegment) {
  DrawingFixture x;
  x.ws.gaugeSelected = {1, 1, 0, 0, 0, 0, 0, 0};
  x.steps({{200, 1, 0, 0}, {400, std::nanf(""), 0, 0}, {600, 3, 0, 0}});
  drawQsCurve(x.ws, x.d);
  EXPECT_EQ(circlesAt(x.d, 300, 355), 1);
  EXPECT_EQ(circlesAt(x.d, 700, 135), 1);
  EXPECT_TRUE(hasLine(x.d, 300, 355, 700, 135));  // the next segment starts where the last ended
  EXPECT_EQ(countOf(x.d, Op::Circle), 2);
}

// The zero load scale becomes the default, which maps 1 kN to 1 unit. Settlement scale 10 maps 1
// mm to 20 units down from y 1000, so 5 mm lands at y 900 and 20 mm at 600.
TEST(ConvertedDrawing, ScalesLabelsAndCurve) {
  DrawingFixture x;
  x.ws.convertedLoadScale = 0;
  x.ws.convertedScale = 10;
  x.ws.lastStepIndex = 2;
  x.ws.convertedPoints = {{100.0f, 5.0f, {}}, {std::nullopt, 8.0f, {}}, {300.0f, 20.0f, {}}};
  x.ws.pileTest = false;
  drawConvertedCurve(x.ws, x.d);
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("Q-s 曲线"), 500, 1100));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("Q(kN)"), 1060, 980));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("0"), -20, 1042));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("1000"), 1000, 1042));
  const char* labels[] = {"50.00", "40.00", "30.00", "20.00", "10.00"};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(hasTextAt(x.d, QString::fromLatin1(labels[i]), -60, 200 * i + 15)) << i;
  // The first load tick is 15 units long and the next is 12.
  EXPECT_TRUE(hasLine(x.d, 0, 1000 - 15, 0, 1000));  // first load tick
  EXPECT_TRUE(hasLine(x.d, 100, 1000 - 12, 100, 1000));
  EXPECT_TRUE(hasLine(x.d, 0, 1000, 100, 900));
  EXPECT_TRUE(hasLine(x.d, 100, 900, 300, 600));  // the missing point is skipped
  EXPECT_EQ(countOf(x.d, Op::Circle), 2);

  // Redrawing on the same surface with an empty list leaves no circles, since the earlier ones are
  // cleared.
  x.ws.loadSettlementRowCount = 0;
  drawConvertedCurve(x.ws, x.d);
  EXPECT_EQ(countOf(x.d, Op::Circle), 0);
}

// Here 1 kN maps to 1 unit and 1 mm to 200 units from the origin (0, 0); the label "5.00" sits at
// y 1000 + 15.
TEST(UpliftDrawing, DrawsTheDownwardStepsAndReportsAPointItCannotDraw) {
  DrawingFixture x;
  x.ws.gaugeSelected = {0, 0, 0, 0, 0, 0, 0, 0};  // the gauge selection plays no part
  x.ws.pileTest = false;
  x.steps({{200, 1, 0, 0}, {400, 2, 0, 0}});
  EXPECT_TRUE(drawUpliftCurve(x.ws, x.d));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("U(kN)"), 1070, 40));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("5.00"), -60, 1015));
  EXPECT_TRUE(hasTextAt(x.d, QStringLiteral("1000"), 1000, -14));
  EXPECT_TRUE(hasLine(x.d, 0, 0, 200, 200));
  EXPECT_TRUE(hasLine(x.d, 200, 200, 400, 400));
  EXPECT_EQ(countOf(x.d, Op::Circle), 2);

  // Unlike Q-s, a NaN point stops the drawing and makes it return false. The point before it keeps
  // its circle, and the point at load 600, which would land at (600, 600), is never drawn.
  x.steps({{200, 1, 0, 0}, {400, std::nanf(""), 0, 0}, {600, 3, 0, 0}});
  EXPECT_FALSE(drawUpliftCurve(x.ws, x.d));
  EXPECT_EQ(countOf(x.d, Op::Circle), 1);  // what came before the failure stays
  EXPECT_EQ(circlesAt(x.d, 600, 600), 0);
}

}  // namespace
}  // namespace vkt
