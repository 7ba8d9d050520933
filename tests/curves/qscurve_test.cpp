// The Q-s curve of the curve panel, read back from the canvas's recorded calls.
#include <gtest/gtest.h>

#include "curves/curvecommands.h"
#include "curves/curvefixture.h"

namespace vkt {
namespace {

// Two loading steps, 100 and 200 kN: downward 1 and 2 mm, upward 1 and 2 mm, pile top
// 0.5 and 1 mm.
void buildTwoSteps(Workspace& ws) {
  TestBuilder(ws)
      .step(100)
      .reading("08:00", {1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f}, 100)
      .step(200)
      .reading("08:10", {2, 2, 2, 2, 1, 1, 1, 1}, 200)
      .finish();
  ws.loadScale = 100;
  ws.settlementScale = 1;
  ws.infoTable[53].text = "0";  // the print settings leave out the pile-top group
}

// Index of the first recorded call equal to `call`, -1 when none.
int indexOf(const Canvas& c, const QString& call) { return int(c.calls().indexOf(call)); }

bool printedAt(const Canvas& c, const QString& text, double x, double y) {
  for (const auto& call : callsOfKind(c, "print"))
    if (call.text == text && testing::near(call.numbers[0], x, kEps) && testing::near(call.numbers[1], y, kEps))
      return true;
  return false;
}

TEST(QsCurve, FrameTicksLabelsAndLegend) {
  FormFixture x;
  buildTwoSteps(x.ws);
  x.ws.settlementScale = 1.5f;
  form2::MenuQScurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  EXPECT_EQ(c.calls().first(), QStringLiteral("fontSize 8"));
  EXPECT_EQ(c.calls()[1], QStringLiteral("cls"));
  EXPECT_EQ(c.calls()[2], QStringLiteral("scale 0.5 1.5 8.5 13"));
  EXPECT_TRUE(hasLine(c, 1.5, 7.5, 7, 7.5));
  EXPECT_TRUE(hasLine(c, 6.85, 7.43, 7, 7.5));
  EXPECT_TRUE(hasLine(c, 6.85, 7.57, 7, 7.5));
  EXPECT_TRUE(hasLine(c, 1.5, 3, 1.5, 12));
  EXPECT_TRUE(hasLine(c, 1.5, 3, 1.47, 3.18));
  EXPECT_TRUE(hasLine(c, 1.53, 11.82, 1.5, 12));
  const int title = indexOf(c, QStringLiteral("print 3.8 2.5 Q-s 曲线"));
  ASSERT_GT(title, 0);
  EXPECT_EQ(c.calls()[title - 1], QStringLiteral("fontSize 16"));
  EXPECT_EQ(c.calls()[title + 1], QStringLiteral("fontSize 8"));
  EXPECT_TRUE(printedAt(c, QStringLiteral("Q(kN)"), 6.6, 7.25));
  EXPECT_TRUE(printedAt(c, QStringLiteral("s(mm)"), 1.7, 3));
  // Major load ticks and their values 0.15 left of and 0.18 below the tick's end.
  for (int i = 1; i <= 4; ++i) {
    const double tx = 1.5 + 1.2 * i;
    EXPECT_TRUE(hasLine(c, tx, 7.5, tx, 7.35)) << i;
    EXPECT_TRUE(printedAt(c, QStringLiteral(" %1 ").arg(100 * i), tx - 0.15, 7.68)) << i;
  }
  // Small ticks: 20 on the load axis and 20 on each displacement half.
  EXPECT_TRUE(hasLine(c, 1.74, 7.5, 1.74, 7.42));
  EXPECT_TRUE(hasLine(c, 6.3, 7.5, 6.3, 7.42));
  EXPECT_TRUE(hasLine(c, 1.5, 7.68, 1.56, 7.68));
  EXPECT_TRUE(hasLine(c, 1.5, 3.9, 1.56, 3.9));
  // Displacement labels, positive on both sides.
  EXPECT_TRUE(printedAt(c, QStringLiteral("0.0"), 1, 7.4));
  const char* labels[4] = {"1.5", "3.0", "4.5", "6.0"};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(hasLine(c, 1.5, 7.5 + 0.9 * i, 1.62, 7.5 + 0.9 * i));
    EXPECT_TRUE(printedAt(c, QString::fromLatin1(labels[i - 1]), 0.97, 7.4 + 0.9 * i)) << i;
    EXPECT_TRUE(printedAt(c, QString::fromLatin1(labels[i - 1]), 1.02, 7.4 - 0.9 * i)) << i;
  }
  // The legend: dashed upward, solid downward.
  EXPECT_TRUE(printedAt(c, QStringLiteral("向上位移"), 6.5, 11.4));
  EXPECT_TRUE(printedAt(c, QStringLiteral("向下位移"), 6.5, 11.9));
  const int up = indexOf(c, QStringLiteral("line 6 11.5 6.5 11.5 #000000"));
  ASSERT_GT(up, 0);
  EXPECT_EQ(c.calls()[up - 1], QStringLiteral("drawStyle 1"));
  EXPECT_EQ(c.drawStyle(), 0);
  EXPECT_EQ(c.fontSize(), 8);
}

TEST(QsCurve, PointsOfTheGroupsAndState) {
  FormFixture x;
  buildTwoSteps(x.ws);
  x.ws.infoTable[53].text = "1";
  x.f.geometry["HScroll2"].visible = false;
  form2::MenuQScurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  EXPECT_TRUE(x.ws.qsCurveShown);
  EXPECT_FALSE(x.ws.slgCurveShown);
  EXPECT_EQ(x.ws.curveKind, 1);
  EXPECT_TRUE(x.f.geometry["HScroll2"].visible);
  EXPECT_EQ(x.f.labels["Label18"], QStringLiteral("自平衡试验曲线 "));
  // Downward: below the load axis; 200 kN and 2 mm at (3.9, 9.3).
  EXPECT_TRUE(hasLine(c, 1.5, 7.5, 2.7, 8.4, kEps));
  EXPECT_EQ(circlesAt(c, 2.7, 8.4, kEps), 2);  // the first point twice
  EXPECT_TRUE(hasLine(c, 2.7, 8.4, 3.9, 9.3, kEps));
  // Upward above it, 2 mm at (3.9, 5.7); pile top 1 mm at (3.9, 6.6).
  EXPECT_TRUE(hasLine(c, 2.7, 6.6, 3.9, 5.7, kEps));
  EXPECT_TRUE(hasLine(c, 2.7, 7.05, 3.9, 6.6, kEps));
  // The last point of each group carries a circle of 0.03.
  for (const auto& call : callsOfKind(c, "circle")) {
    const bool last = testing::near(call.numbers[0], 3.9, kEps);
    EXPECT_DOUBLE_EQ(call.numbers[2], last ? 0.03 : 0.04);
  }
  EXPECT_EQ(circlesAt(c, 3.9, 9.3, kEps), 1);
  EXPECT_EQ(circlesAt(c, 3.9, 5.7, kEps), 1);
  // The upward curve is dashed, and the pile-top curve of code 15 keeps that style.
  const QStringList& calls = c.calls();
  const int upStart = indexOf(c, QStringLiteral("line 1.5 7.5 2.7 6.6 #000000"));
  const int topStart = indexOf(c, QStringLiteral("line 1.5 7.5 2.7 7.05 #000000"));
  ASSERT_GT(upStart, 0);
  ASSERT_GT(topStart, upStart);
  EXPECT_EQ(calls[upStart - 1], QStringLiteral("drawStyle 1"));
  for (int i = upStart; i < topStart; ++i) EXPECT_FALSE(calls[i].startsWith(QStringLiteral("drawStyle")));
}

TEST(QsCurve, GaugeGroupsByStandardCode) {
  struct Case {
    int16_t code;
    std::array<int, 8> gauges;
    bool down, up;
  } cases[] = {
      {15, {0, 0, 1, 0, 0, 0, 0, 0}, false, true},
      {61, {0, 0, 1, 0, 0, 0, 0, 0}, true, false},
      {15, {1, 0, 0, 0, 0, 0, 0, 0}, true, false},
      {61, {0, 0, 0, 0, 0, 1, 0, 0}, false, true},
      {15, {0, 0, 0, 0, 0, 0, 0, 0}, false, false},
  };
  for (const Case& k : cases) {
    FormFixture x;
    buildTwoSteps(x.ws);
    x.ws.standardCode = k.code;
    x.ws.gaugeSelected = k.gauges;
    form2::MenuQScurve_Click(x.f);
    const Canvas& c = x.f.Picture1;
    const auto& d = x.ws.downwardStepPoints;
    const auto& u = x.ws.upwardStepPoints;
    EXPECT_EQ(hasLine(c, 1.5, 7.5, 1.5 + 1.2 * d[0].load / 100, 7.5 + 0.9 * d[0].cumulativeSettlement, kEps), k.down)
        << k.code;
    EXPECT_EQ(hasLine(c, 1.5, 7.5, 1.5 + 1.2 * u[0].load / 100, 7.5 - 0.9 * u[0].cumulativeSettlement, kEps), k.up)
        << k.code;
    EXPECT_TRUE(printed(c, QStringLiteral("向下位移"))) << "the legend is always drawn";
    if (!k.down && !k.up) {
      EXPECT_TRUE(callsOfKind(c, "circle").empty());
    }
  }
}

TEST(QsCurve, EmptyFrameClosedPanelAndZeroUnits) {
  // Start-up: no data file, the units 0.
  FormFixture x;
  form2::MenuQScurve_Click(x.f);
  EXPECT_EQ(x.ws.loadScale, 100);
  EXPECT_EQ(x.ws.settlementScale, 1);
  EXPECT_EQ(x.ws.curveKind, 1);
  const Canvas& c = x.f.Picture1;
  EXPECT_TRUE(printed(c, QStringLiteral("Q-s 曲线")));
  EXPECT_TRUE(printed(c, QStringLiteral(" 400 ")));
  EXPECT_TRUE(printed(c, QStringLiteral("4.0")));
  EXPECT_TRUE(callsOfKind(c, "circle").empty());
  EXPECT_FALSE(printed(c, QStringLiteral("向上位移")));

  FormFixture y;
  y.ws.curvePanelClosed = true;
  y.ws.curveKind = 3;
  form2::MenuQScurve_Click(y.f);
  EXPECT_TRUE(y.f.Picture1.calls().isEmpty());
  EXPECT_EQ(y.ws.curveKind, 3);
  EXPECT_FALSE(y.ws.qsCurveShown);
  EXPECT_EQ(y.ws.loadScale, 0);
}

TEST(QsCurve, OneStepAndPileTopSetting) {
  FormFixture x;
  TestBuilder(x.ws).step(200).reading("08:00", {2, 2, 2, 2, 2, 2, 1, 1}, 200).finish();
  x.ws.loadScale = 100;
  x.ws.settlementScale = 1;
  x.ws.standardCode = 61;
  x.ws.infoTable[53].text = "1";
  form2::MenuQScurve_Click(x.f);
  const Canvas& c = x.f.Picture1;
  EXPECT_TRUE(hasLine(c, 1.5, 7.5, 3.9, 9.3, kEps));
  EXPECT_EQ(circlesAt(c, 3.9, 9.3, kEps), 2);  // 0.04 and the closing 0.03
  // Code 61: the pile-top group (gauges 7# and 8#) solid.
  const int top = indexOf(c, QStringLiteral("line 1.5 7.5 3.9 6.6 #000000"));
  ASSERT_GT(top, 0);
  EXPECT_EQ(c.calls()[top - 1], QStringLiteral("drawStyle 0"));

  // A pile-top setting that is not a number ends the drawing before that group.
  x.ws.infoTable[53].text = "x";
  x.f.Picture1.clearCalls();
  form2::MenuQScurve_Click(x.f);
  EXPECT_TRUE(hasLine(x.f.Picture1, 1.5, 7.5, 3.9, 5.7, kEps));
  EXPECT_FALSE(hasLine(x.f.Picture1, 1.5, 7.5, 3.9, 6.6, kEps));
  EXPECT_FALSE(printed(x.f.Picture1, QStringLiteral("向下位移")));
}

}  // namespace
}  // namespace vkt
