// The combined s-lgt and s-lgQ drawing: time to the left and load to the right of one
// settlement axis, upward displacement above (dashed), downward below (solid).
#include <cmath>

#include "platform/vbconv.h"
#include "report/curves/curvedrawings.h"
#include "report/curves/drawinghelpers.h"

namespace vkt {

using namespace curvedrawing;

namespace {

// The settlement axis stands at x 535 and the time and load axis at y 465, in the y-upward logical
// frame set by begin.
constexpr double kAxisX = 535, kAxisY = 465;

// Each settlementScale is 115 logical units; with scale 1 a settlement of 2 gives an offset of
// 230, so y is 695 upward or 235 downward.
double settlementY(const Workspace& ws, float s, bool upward) {
  const double off = double(s) * 115 / double(ws.settlementScale);
  return upward ? kAxisY + off : kAxisY - off;
}

// The s-lgQ curve of one group from the origin up to the first step of the largest load.
void slgQHalf(const Workspace& ws, DrawSurface& d, const std::vector<StepPoint>& steps, bool upward) {
  // x = 535 + 100 * ln(load) * maxStepLoad / (ln 10000 * loadScale); a load of 0 or below, or a
  // position that is not finite, gives no point.
  auto point = [&](int k) -> std::optional<QPointF> {
    const StepPoint* p = at(steps, k);
    if (!p || !(p->load > 0)) return std::nullopt;
    const double x = kAxisX + 100 * std::log(double(p->load)) * double(ws.maxStepLoad) /
                                  (std::log(10000.0) * double(ws.loadScale));
    const double y = settlementY(ws, p->cumulativeSettlement, upward);
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return QPointF(x, y);
  };
  d.moveTo(kAxisX, kAxisY);
  // Point i-1 is drawn at step i, so the loop runs to lastStepIndex+1; it stops after the first
  // point whose load equals maxStepLoad, leaving the unloading steps out.
  for (int i = 0; i <= ws.lastStepIndex + 1; ++i) {
    if (i == 0) {
      if (const auto q = point(0)) d.line(kAxisX, kAxisY, q->x(), q->y());
      continue;
    }
    if (const auto q = point(i - 1)) {
      d.lineTo(q->x(), q->y());
      d.circleAtPen(5);
    }
    const StepPoint* p = at(steps, i - 1);
    if (p && p->load == ws.maxStepLoad) break;
  }
}

void slgtHalf(const Workspace& ws, DrawSurface& d, const std::vector<ReadingPoint>& readings, bool upward) {
  ReadingPass pass;
  pass.points = &readings;
  pass.steps = &readings;
  pass.radius = 5;
  // Time runs leftward at 170 units per decade: 10 minutes gives x 365, under the label "10".
  pass.place = [&](const ReadingPoint& r) -> std::optional<QPointF> {
    const std::optional<double> lg = log10Of(r.minutes);
    if (!lg) return std::nullopt;
    return QPointF(kAxisX - 170 * *lg, settlementY(ws, r.settlement, upward));
  };
  runReadingPass(ws, d, pass);
}

}  // namespace

void drawSlgtSlgQCurves(Workspace& ws, DrawSurface& d) {
  defaultScales(ws);
  begin(d, -250, 1300, 1400, -1400);

  d.setFontSize(45);
  d.text(550, 1160, QStringLiteral("s-lgt  s-lgQ 曲线"));
  d.setFontSize(30);
  d.text(595, 1020, QStringLiteral("s(mm)"));
  d.text(1090, 510, ws.pileTest ? QStringLiteral("Q(kN)") : QStringLiteral("p(kPa)"));
  d.text(10, 510, QStringLiteral("lgt(min)"));

  d.line(535, -70, 535, 1000);
  d.line(0, 465, 1070, 465);
  d.line(535, -70, 525, -35);
  d.line(535, -70, 545, -35);
  d.line(535, 1000, 525, 965);
  d.line(535, 1000, 545, 965);
  d.line(0, 465, 35, 475);
  d.line(0, 465, 35, 455);
  d.line(1070, 465, 1035, 475);
  d.line(1070, 465, 1035, 455);

  // Minor ticks sit at log positions: four decades to the right at 100 units each, and three to
  // the left at 170 each.
  for (int i = 1; i <= 10; ++i) {
    const double lg = std::log10(double(i));
    for (int k = 0; k <= 4; ++k) {
      const double x = 535 + 100 * k + 100 * lg;
      d.line(x, 474, x, 465);
    }
    for (int k = 0; k <= 2; ++k) {
      const double x = 535 - 170 * k - 170 * lg;
      d.line(x, 474, x, 465);
    }
  }
  for (double x : {635, 735, 835, 935, 1035, 365, 195, 25}) d.line(x, 480, x, 465);

  // A tick every 23 units, a fifth of 115; every 115th unit gets a longer tick and a label.
  for (int t = 0; t <= 460; t += 23) {
    const double len = t % 115 == 0 ? 18 : 9;
    d.line(535, 465 + t, 535 + len, 465 + t);
    d.line(535, 465 - t, 535 + len, 465 - t);
  }

  // i / 100 is integer division, so the labels read 10 to 100000 at x 635 to 1035.
  for (int i = 100; i <= 500; i += 100) d.text(535 + i, 435, numberText(std::pow(10.0, i / 100)));
  d.text(365, 435, QStringLiteral("10"));
  d.text(195, 435, QStringLiteral("100"));
  d.text(25, 435, QStringLiteral("1000"));
  for (int i = 115; i <= 460; i += 115) {
    const float value = ws.settlementScale * float(i) / 115.0f;
    // With settlementScale 2 the labels read -2.00, -4.00 and so on below the axis, and 2.00, 4.00
    // above it.
    d.text(485, 465 - i + 15, formatFixed(-value, 2));
    d.text(485, 465 + i + 15, formatFixed(value, 2));
  }

  // Without a data file only the frame, axes, ticks and labels are drawn.
  if (ws.dataFilePath.isEmpty()) return;
  d.setLineStyle(DrawSurface::Solid);
  if (ws.loadSettlementRowCount <= 0) return;

  slgQHalf(ws, d, ws.downwardStepPoints, false);
  slgtHalf(ws, d, ws.downwardReadingPoints, false);
  // The line style stays set, so the downward group is drawn solid before the switch and the
  // upward group dashed after it.
  d.setLineStyle(DrawSurface::Dashed);
  slgQHalf(ws, d, ws.upwardStepPoints, true);
  slgtHalf(ws, d, ws.upwardReadingPoints, true);
  drawDisplacementKey(d);
}

}  // namespace vkt
