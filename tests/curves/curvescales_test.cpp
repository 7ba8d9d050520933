// Axis units of the curve panel, the two zoom bars and the redraw.
#include <gtest/gtest.h>

#include "curves/canvascalls.h"
#include "curves/curvecommands.h"
#include "curves/curveframe.h"
#include "loadsteps/testbuilder.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using testing::TestBuilder;

// Point arrays of `steps` load steps as a recompute would leave them.
void setSteps(Workspace& ws, std::vector<std::pair<float, float>> down, std::vector<float> up = {}) {
  // The path only has to be non-empty here. With an empty path, genXY changes no unit.
  ws.dataFilePath = QStringLiteral("/nonexistent/test.zph");
  ws.downwardStepPoints.assign(down.size(), StepPoint{});
  // The upward points carry the same loads as the downward ones. Their settlements come from `up`,
  // or are zero where `up` is shorter.
  ws.upwardStepPoints.assign(down.size(), StepPoint{});
  ws.maxStepLoad = 0;
  for (size_t k = 0; k < down.size(); ++k) {
    ws.downwardStepPoints[k].load = down[k].first;
    ws.downwardStepPoints[k].cumulativeSettlement = down[k].second;
    ws.upwardStepPoints[k].load = down[k].first;
    ws.upwardStepPoints[k].cumulativeSettlement = k < up.size() ? up[k] : 0;
    // maxStepLoad ends as the largest downward load, which genXY uses for the load unit.
    ws.maxStepLoad = std::max(ws.maxStepLoad, down[k].first);
  }
  // An empty `down` gives a lastStepIndex of -1.
  ws.lastStepIndex = int(down.size()) - 1;
}

// The unit is chosen by bands of the largest settlement m, and each band includes its lower bound.
// For example, 2.99 gives 0.8 but 3 gives 1.5, and 59.9 gives 15 but 60 gives 22. Above 360 the
// unit stays at 90, as 5000 shows.
TEST(GenXY, SettlementUnitTable) {
  struct Case {
    float m;
    float unit;
  } cases[] = {{0, 0.8f},     {2.99f, 0.8f}, {3, 1.5f},     {5.99f, 1.5f}, {6, 2},       {9, 3},       {12, 3.5f},
               {14.9f, 3.5f}, {15, 4.5f},    {18, 6},       {24, 7.5f},    {30, 9},      {36, 10.5f},  {42, 12},
               {48, 13},      {54, 15},      {59.9f, 15},   {60, 22},      {90, 30},     {120, 37},    {150, 45},
               {180, 60},     {240, 70},     {300, 80},     {359, 80},     {360, 90},    {5000, 90}};
  for (const Case& c : cases) {
    FormFixture x;
    // The second step holds m and the first holds half of it, so m is the largest downward value.
    setSteps(x.ws, {{100, c.m / 2}, {200, c.m}});
    genXY(x.ws);
    EXPECT_FLOAT_EQ(x.ws.settlementScale, c.unit) << "m = " << c.m;
    // The same largest value as an upward settlement of either sign.
    setSteps(x.ws, {{100, 0}, {200, 0}}, {0, -c.m});
    // An upward settlement of -m picks the same band, so the sign of the upward group does not
    // count.
    genXY(x.ws);
    EXPECT_FLOAT_EQ(x.ws.settlementScale, c.unit) << "upward m = " << -c.m;
  }
}

// Load unit examples: 1000 gives 250, 250 gives 62 and 6 gives 2, and a load of 0 or 2 still gives
// 1. The time unit matches maxStepMinutes / 5 rounded to the nearest integer in every listed case:
// 13 gives 3 and 12 gives 2.
TEST(GenXY, LoadAndTimeUnits) {
  struct Case {
    float maxLoad;
    int32_t maxMinutes;
    float loadScale;
    int16_t timeScale;
  } cases[] = {{250, 150, 62, 30}, {1000, 12, 250, 2}, {0, 0, 1, 0}, {2, 7, 1, 1}, {6, 13, 2, 3}, {4000, 1000, 1000, 200}};
  for (const Case& c : cases) {
    FormFixture x;
    setSteps(x.ws, {{c.maxLoad, 1}});
    x.ws.maxStepMinutes = c.maxMinutes;
    genXY(x.ws);
    EXPECT_EQ(x.ws.loadScale, c.loadScale) << c.maxLoad;
    EXPECT_EQ(x.ws.timeScale, c.timeScale) << c.maxMinutes;
  }
}

// genXY leaves both units alone when the axis scale is manual or when no data file is set.
TEST(GenXY, FixedUnitsOrNoDataFileChangeNothing) {
  FormFixture x;
  setSteps(x.ws, {{1000, 40}});
  x.ws.loadScale = 7;
  x.ws.settlementScale = 3;
  x.ws.manualAxisScale = true;
  genXY(x.ws);
  EXPECT_EQ(x.ws.loadScale, 7);
  EXPECT_EQ(x.ws.settlementScale, 3);
  x.ws.manualAxisScale = false;
  x.ws.dataFilePath.clear();
  genXY(x.ws);
  EXPECT_EQ(x.ws.loadScale, 7);
  EXPECT_EQ(x.ws.settlementScale, 3);
}

// infoTable[53] asks for the pile-top group. The unit rises from 0.8 to 7.5, the band for 25 mm,
// only when the value parses as a non-zero number and at least one pile-top gauge is selected.
// Under code 15 the pile-top gauges are 5# to 8#, and under code 61 they are 7# and 8#.
TEST(GenXY, PileTopGroupCountsWhereTheQsCurveDrawsIt) {
  // Downward 2 mm, pile top 25 mm: the unit covers the pile top only when it is drawn.
  struct Case {
    const char* printPileTop;
    std::array<int, 8> gauges;
    int16_t code;
    float unit;
  } cases[] = {
      {"0", {1, 1, 0, 0, 1, 1, 1, 1}, 15, 0.8f},  // not asked for
      {"1", {1, 1, 0, 0, 1, 1, 1, 1}, 15, 7.5f},  // asked for, gauges 5# to 8# in use
      {"1", {1, 1, 0, 0, 0, 0, 0, 0}, 15, 0.8f},  // asked for, no pile-top gauge
      {"1", {1, 1, 0, 0, 1, 0, 0, 0}, 15, 7.5f},  // one is enough
      {"1", {1, 1, 0, 0, 1, 1, 0, 0}, 61, 0.8f},  // code 61: gauges 7# and 8# only
      {"1", {1, 1, 0, 0, 0, 0, 1, 0}, 61, 7.5f},
      {"x", {1, 1, 0, 0, 1, 1, 1, 1}, 15, 0.8f},  // not a number: not drawn
  };
  for (const Case& c : cases) {
    FormFixture x;
    setSteps(x.ws, {{100, 1}, {200, 2}});
    // Only the second pile-top point carries the 25 mm. The first stays at zero.
    x.ws.pileTopStepPoints.assign(2, StepPoint{});
    x.ws.pileTopStepPoints[1].load = 200;
    x.ws.pileTopStepPoints[1].cumulativeSettlement = 25;
    x.ws.infoTable[53].text = QString::fromLatin1(c.printPileTop);
    x.ws.standardCode = c.code;
    for (size_t g = 0; g < 8; ++g) x.ws.gaugeSelected[g] = c.gauges[g];
    genXY(x.ws);
    EXPECT_FLOAT_EQ(x.ws.settlementScale, c.unit) << c.printPileTop << " code " << c.code;
  }
}

TEST(GenXY4, ConvertedUnits) {
  struct Case {
    float load, settlement;
    float loadScale, scale;
    int32_t maxLoad;
  } cases[] = {{2, 3, 1, 1.2f, 2},        {12, 2.9f, 2, 0.6f, 12},  {12.5f, 6, 2, 1.8f, 12}, {1, 360, 1, 84, 1},
               {5000, 45, 1000, 9.6f, 5000}, {0.5f, -40, 1, 0.6f, 1}, {300, 12, 60, 3, 300}};
  for (const Case& c : cases) {
    FormFixture x;
    x.ws.lastStepIndex = 1;
    x.ws.convertedPoints = {ConvertedPoint{0.0f, 0.0f, {}}, ConvertedPoint{c.load, c.settlement, {}}};
    genXY4(x.ws);
    EXPECT_EQ(x.ws.convertedLoadScale, c.loadScale) << c.load;
    EXPECT_FLOAT_EQ(x.ws.convertedScale, c.scale) << c.settlement;
    EXPECT_EQ(x.ws.maxConvertedLoad, c.maxLoad) << c.load;
  }
}

// The load at index 1 is empty, so the scan stops there. The load unit and the settlement unit
// stay at 1, and maxConvertedLoad keeps 77 even though a load of 100 was already seen.
TEST(GenXY4, MissingEntryEndsWithTheDefaultsSetSoFar) {
  FormFixture x;
  x.ws.maxConvertedLoad = 77;
  x.ws.lastStepIndex = 2;
  x.ws.convertedPoints = {ConvertedPoint{100.0f, 50.0f, {}}, ConvertedPoint{{}, 60.0f, {}}};
  genXY4(x.ws);
  EXPECT_EQ(x.ws.convertedLoadScale, 1);
  EXPECT_EQ(x.ws.convertedScale, 1);
  EXPECT_EQ(x.ws.maxConvertedLoad, 77);
}

// With no shown flag set, reDrawxy draws nothing. Setting qsCurveShown redraws the Q-s curve and
// sets curveKind to 1.
TEST(ReDrawxy, RedrawsOnlyWhatTheFlagsName) {
  FormFixture x;
  form2::reDrawxy(x.f);
  EXPECT_TRUE(x.f.Picture1.calls().isEmpty());
  x.ws.qsCurveShown = true;
  form2::reDrawxy(x.f);
  EXPECT_TRUE(testing::printed(x.f.Picture1, QStringLiteral("Q-s 曲线")));
  EXPECT_EQ(x.ws.curveKind, 1);
}

// The largest load is 1000, so the automatic load unit is 250. The Q-s curve is drawn with the
// units 250 and 1.5, and neither bar has moved yet.
struct ZoomFixture : FormFixture {
  ZoomFixture() {
    ws.gaugeSelected = {1, 1, 0, 0, 0, 0, 0, 0};
    TestBuilder(ws).step(400).reading("08:00", {2, 2}, 400).step(1000).reading("08:10", {5, 5}, 1000).finish();
    ws.loadScale = 250;
    ws.settlementScale = 1.5f;
    form2::MenuQScurve_Click(f);
  }
};

// Position to unit: the user's 3 is replaced by 14, which is the position of 1.5. The next
// position, 15, gives (15 + 1) / 10 = 1.6.
TEST(ZoomBars, FirstMoveOnlySynchronisesTheSettlementBar) {
  ZoomFixture x;
  x.f.HScroll1.value = 3;  // the user's move
  form2::HScroll1_Change(x.f);
  EXPECT_EQ(x.f.HScroll1.value, 14);
  EXPECT_FLOAT_EQ(x.ws.settlementScale, 1.5f);
  EXPECT_TRUE(x.ws.hScroll1Moved);
  x.f.HScroll1.value = 15;
  form2::HScroll1_Change(x.f);
  EXPECT_FLOAT_EQ(x.ws.settlementScale, 1.6f);
  EXPECT_EQ(x.f.HScroll1.value, 15);
  // Redrawn with the new unit: the first label below the load axis reads 1.6.
  EXPECT_TRUE(testing::printed(x.f.Picture1, QStringLiteral("1.6")));
}

// The first move goes to 1000 / 4 = 250. After that, each position becomes the load unit, and the
// arrow step is set from it. The cases run in order on one fixture.
TEST(ZoomBars, LoadBarSetsTheUnitAndItsArrowStep) {
  ZoomFixture x;
  x.f.HScroll2.value = 77;
  form2::HScroll2_Change(x.f);  // first move: the automatic unit 1000 / 4
  EXPECT_EQ(x.f.HScroll2.value, 250);
  EXPECT_EQ(x.ws.loadScale, 250);
  EXPECT_EQ(x.f.HScroll2.smallChange, 10);
  struct Case {
    int position, step;
  } cases[] = {{99, 1}, {250, 10}, {1000, 100}, {5, 100}, {10, 1}};
  for (const Case& c : cases) {
    x.f.HScroll2.value = c.position;
    form2::HScroll2_Change(x.f);
    EXPECT_EQ(x.ws.loadScale, c.position);
    EXPECT_EQ(x.f.HScroll2.smallChange, c.step) << c.position;
  }
  // The last unit, 10 kN, labels the fourth major tick as 40.
  EXPECT_TRUE(testing::printed(x.f.Picture1, QStringLiteral(" 40 ")));  // 10 kN x 4
}

// 90 mm would need position 899. The position is clamped to the maximum, 600, and the unit read
// back from it is 60.1.
TEST(ZoomBars, SynchronisationIsClampedIntoTheRange) {
  ZoomFixture x;
  x.ws.settlementScale = 90;  // position 899 lies beyond 600
  form2::HScroll1_Change(x.f);
  EXPECT_TRUE(x.ws.hScroll1Moved);
  EXPECT_EQ(x.f.HScroll1.value, 600);
  EXPECT_FLOAT_EQ(x.ws.settlementScale, 60.1f);
  // No load at all: the automatic load unit 0 lies below the smallest position 1.
  FormFixture y;
  // No step has a load, so the automatic unit 0 is clamped up to the smallest position, 1.
  form2::MenuQScurve_Click(y.f);
  form2::HScroll2_Change(y.f);
  EXPECT_TRUE(y.ws.hScroll2Moved);
  EXPECT_EQ(y.f.HScroll2.value, 1);
  EXPECT_EQ(y.ws.loadScale, 1);
}

TEST(ZoomBars, SynchronisedBarsFollowAUnitSetElsewhere) {
  ZoomFixture x;
  form2::HScroll1_Change(x.f);
  form2::HScroll2_Change(x.f);
  // Another file or an edit: genXY sets new units and the redraw follows.
  x.ws.downwardStepPoints[1].cumulativeSettlement = 40;
  // After both bars have synchronised, genXY picks 10.5 mm for 40 mm and 4000 / 4 = 1000 for the
  // load. The redraw moves both bars to match.
  x.ws.maxStepLoad = 4000;
  genXY(x.ws);
  form2::reDrawxy(x.f);
  EXPECT_EQ(x.f.HScroll1.value, 104);  // 10.5 mm
  EXPECT_EQ(x.f.HScroll2.value, 1000);
  EXPECT_EQ(x.f.HScroll2.smallChange, 100);
  // The next arrow step starts from there.
  x.f.HScroll1.value = 105;
  form2::HScroll1_Change(x.f);
  EXPECT_FLOAT_EQ(x.ws.settlementScale, 10.6f);
}

// With curve kind 2 and qsCurveShown clear, the settlement bar still sets its unit but redraws
// nothing. The load bar is ignored completely and does not even count as moved.
TEST(ZoomBars, OtherCurvesAndTheConvertedCurve) {
  ZoomFixture x;
  x.ws.curveKind = 2;  // the s-lgQ curve: both redraw flags clear
  x.ws.qsCurveShown = false;
  x.f.Picture1.clearCalls();
  form2::HScroll1_Change(x.f);
  x.f.HScroll1.value = 30;
  form2::HScroll1_Change(x.f);
  EXPECT_FLOAT_EQ(x.ws.settlementScale, 3.1f);
  const float load = x.ws.loadScale;
  x.f.HScroll2.value = 500;
  form2::HScroll2_Change(x.f);
  EXPECT_EQ(x.ws.loadScale, load);
  EXPECT_FALSE(x.ws.hScroll2Moved);
  EXPECT_TRUE(x.f.Picture1.calls().isEmpty());

  // The converted curve: the bars set its units and redraw it.
  x.ws.curveKind = 4;
  // The zeroed unit shows that the 2.0 comes from position 19. The load bar then synchronises to
  // maxConvertedLoad / 4 = 500.
  x.ws.convertedScale = 0;
  x.ws.maxConvertedLoad = 2000;
  x.f.HScroll1.value = 19;
  form2::HScroll1_Change(x.f);  // already synchronised
  EXPECT_FLOAT_EQ(x.ws.convertedScale, 2.0f);
  form2::HScroll2_Change(x.f);
  EXPECT_EQ(x.f.HScroll2.value, 500);
  EXPECT_EQ(x.ws.convertedLoadScale, 500);
  EXPECT_EQ(x.ws.curveKind, 4);
  EXPECT_FALSE(x.f.Picture1.calls().isEmpty());
}

}  // namespace
}  // namespace vkt
