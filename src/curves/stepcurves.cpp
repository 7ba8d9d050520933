#include "curves/stepcurves.h"

#include "curves/combinedcurves.h"
#include "curves/curveframe.h"
#include "platform/vbconv.h"

namespace vkt {

namespace {

constexpr double kAxisY = 7.5;
constexpr double kAxisX = 1.5;
constexpr double kDecade = 5.0 / 3.0;  // width of one decade of minutes
constexpr double kMark = 0.03;

double timeX(double& minutes) { return kAxisX + kDecade * form2::Log10(minutes); }
double timeX(float& minutes) { return kAxisX + kDecade * form2::Log10(minutes); }

// "  (n) load(kN)" for the step of a reading row.
QString stepLabel(const Workspace& ws, const ReadingPoint& r) {
  return QStringLiteral("  (") + numberText(double(r.stepIndex) + 1) + QStringLiteral(") ") + numberText(r.load) +
         (ws.pileTest ? QStringLiteral("(kN)") : QStringLiteral("(kPa)"));
}

void frame(Canvas& c, float unit) {
  panel::drawBipolarFrame(c, QStringLiteral("s-lgt 曲线"), QStringLiteral("lgt(min)"));
  panel::drawBipolarSmallTicks(c, kAxisX);
  panel::drawBipolarSettlementLabels(c, unit);

  // Time ticks at 1..9, 10..90 and 100..900 minutes; the decade ticks are longer.
  for (int i = 1; i <= 10; ++i) {
    for (int d : {1, 10, 100}) {
      double t = double(i) * d;
      const double x = timeX(t);
      c.line(x, 7.5, x, i == 10 ? 7.3 : 7.4);
    }
  }
  panel::printAt(c, kDecade + 1.5 - 0.05, 7.7, QStringLiteral("10"));
  panel::printAt(c, 2 * kDecade + 1.5 - 0.1, 7.7, QStringLiteral("100"));
  panel::printAt(c, 3 * kDecade + 1.5 - 0.14, 7.7, QStringLiteral("1000"));
}

// The polylines of one group. A step's label is written 0.1 right of its last point
// and 0.1 below it (downward) or above it (upward) when a later step begins; the group
// ends at the first reading of a step after the one with the largest load.
void groupCurves(Form2& f, std::vector<ReadingPoint>& rows, bool upward, float unit) {
  Canvas& c = f.Picture1;
  const Workspace& ws = f.ws;
  const double dy = upward ? -0.1 : 0.1;
  auto yOf = [&](const ReadingPoint& r) {
    const double off = 0.9 * double(r.settlement) / double(unit);
    return upward ? kAxisY - off : kAxisY + off;
  };
  auto labelStep = [&](int j) {
    c.currentX += 0.1;
    c.currentY += dy;
    if (j > 0) panel::printAt(c, c.currentX, c.currentY, stepLabel(ws, rows[size_t(j - 1)]));
  };
  panel::stepPolylines(c, ws, rows, kMark, [](ReadingPoint& r) { return timeX(r.minutes); }, yOf, labelStep);
}

}  // namespace

namespace form2 {

void plotSlgtLevels(Form2& f) {
  Workspace& ws = f.ws;
  if (ws.curvePanelClosed) return;
  ws.qsCurveShown = false;
  ws.slgCurveShown = true;
  ws.curveKind = 1;
  // This chart keeps the settlement unit as it finds it; a unit of 0 draws as 1.
  const float unit = panel::drawnUnit(ws.settlementScale);

  Canvas& c = f.Picture1;
  c.setFontSize(8);
  f.geometry[QStringLiteral("Picture1")].visible = true;
  c.cls();
  c.scale(0.5, 1.5, 8.5, 13);
  c.setDrawStyle(0);
  frame(c, unit);

  c.setDrawStyle(0);
  groupCurves(f, ws.downwardReadingPoints, false, unit);
  c.setDrawStyle(1);
  groupCurves(f, ws.upwardReadingPoints, true, unit);
  drawDisplacementKey(c);
}

}  // namespace form2

}  // namespace vkt
