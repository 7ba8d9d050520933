/*
 * Implements the shared curve-drawing helpers. The scale defaults write back into the Workspace,
 * and begin() is the surface set-up each drawing calls first. The checked logarithm and array
 * access turn missing or non-finite values into nullopt. runReadingPass walks a ReadingPass:
 * `steps` decides where a step changes and where the pass stops, `points` with `place` gives the
 * positions, and newStepLegend is called as each step closes. The axis helpers draw the fixed
 * frames and logarithmic scales of the -150..1150 drawings.
 */
#include "report/curves/drawinghelpers.h"

#include <cmath>

#include "platform/vbconv.h"

namespace vkt::curvedrawing {

void defaultScales(Workspace& ws) {
  if (ws.loadScale == 0) ws.loadScale = 200;
  if (ws.settlementScale == 0) ws.settlementScale = 1;
}

void setTimeScale(Workspace& ws) {
  // For example, maxStepMinutes 60 gives 12 and 2 gives 0.4, which rounds to 0 and so also falls
  // back to 12; a value toInt16 cannot convert falls back to 12 as well.
  const std::optional<int16_t> rounded = toInt16(double(ws.maxStepMinutes) / 5.0);
  ws.timeScale = rounded && *rounded >= 1 ? *rounded : int16_t(12);
}

void begin(DrawSurface& d, double left, double top, double width, double height) {
  d.clear();
  d.setFrame(left, top, width, height);
  d.setFont(QStringLiteral("Tahoma"), 30);
  d.setPenWidth(2);
  d.setLineStyle(DrawSurface::Solid);
  d.setTextAlign(DrawSurface::CentreTop);
}

std::optional<double> log10Of(double x) {
  // The negated comparison also rejects NaN, because NaN fails every comparison.
  if (!(x > 0) || !std::isfinite(x)) return std::nullopt;
  return std::log(x) / std::log(10.0);
}

QString loadUnit(const Workspace& ws) { return ws.pileTest ? QStringLiteral("(kN)") : QStringLiteral("(kPa)"); }

QString stepLegend(const Workspace& ws, int stepIndex, float load) {
  return QStringLiteral("  (") + QString::number(stepIndex + 1) + QStringLiteral(") ") + numberText(load) +
         loadUnit(ws);
}

std::optional<int> stepOf(const std::vector<ReadingPoint>& points, int k) {
  const ReadingPoint* p = at(points, k);
  if (!p || !std::isfinite(p->stepIndex)) return std::nullopt;
  return int(p->stepIndex);
}

void drawDisplacementKey(DrawSurface& d) {
  d.setLineStyle(DrawSurface::Dashed);
  d.line(900, -10, 1010, -10);
  d.text(1090, 6, QStringLiteral("向上位移"));
  d.setLineStyle(DrawSurface::Solid);
  d.line(900, -40, 1010, -40);
  d.text(1090, -26, QStringLiteral("向下位移"));
}

// ---------------------------------------------------------------------------------

std::optional<QPointF> placeReading(const ReadingPass& pass, int k) {
  const ReadingPoint* p = at(*pass.points, k);
  if (!p) return std::nullopt;
  const std::optional<QPointF> q = pass.place(*p);
  if (!q || !std::isfinite(q->x()) || !std::isfinite(q->y())) return std::nullopt;
  return q;
}

PassEnd runReadingPass(const Workspace& ws, DrawSurface& d, const ReadingPass& pass) {
  const int last = ws.lastReadingIndex;
  // A reading without a position gets no circle.
  auto marker = [&](const std::optional<QPointF>& q) {
    if (q) d.circle(q->x(), q->y(), pass.radius);
  };
  // The pen starts on reading 0, so the first step's polyline begins there rather than at the
  // origin.
  if (last >= 0) {
    const std::optional<QPointF> first = placeReading(pass, 0);
    if (first) d.moveTo(first->x(), first->y());
    marker(first);
  }
  int current = 0;
  for (int k = 0; k <= last; ++k) {
    const std::optional<int> step = stepOf(*pass.steps, k);
    // A reading that `steps` lacks ends the pass early with stopped false, the same flag as a full
    // run.
    if (!step) return {k, false};  // the arrays end early: nothing more to draw
    if (*step > ws.maxLoadStepIndex) return {k, true};
    const std::optional<QPointF> q = placeReading(pass, k);
    // When the step changes, the previous step's legend is written at its last reading (k - 1),
    // and the pen jumps to the new reading without drawing a line.
    if (*step != current) {
      if (k > 0 && pass.newStepLegend) pass.newStepLegend(k - 1);
      if (q) d.moveTo(q->x(), q->y());
      // current follows the step recorded in the drawn array and falls back to the `steps` array's
      // step when `points` has no step for k.
      current = stepOf(*pass.points, k).value_or(*step);
      marker(q);
    } else {
      if (q) d.lineTo(q->x(), q->y());
      marker(q);
    }
  }
  // The loop ran through all readings up to lastReadingIndex; this is also the result when
  // lastReadingIndex is below 0.
  return {last + 1, false};
}

// ---------------------------------------------------------------------------------

void downwardFrameAxes(DrawSurface& d) {
  d.line(0, -70, 0, 1000);
  d.line(0, 1000, 1070, 1000);
  d.line(0, -70, -6, -35);
  d.line(0, -70, 6, -35);
  d.line(1070, 1000, 1035, 1006);
  d.line(1070, 1000, 1035, 994);
}

void upwardFrameAxes(DrawSurface& d) {
  d.line(0, 0, 0, 1070);
  d.line(0, 0, 1070, 0);
  d.line(0, 1070, -6, 1035);
  d.line(0, 1070, 6, 1035);
  d.line(1070, 0, 1035, 6);
  d.line(1070, 0, 1035, -6);
}

void leftAxisTicks(DrawSurface& d) {
  for (int y = 0; y <= 1000; y += 20) d.line(0, y, linearTick(y), y);
}

void logAxis(DrawSurface& d, int decades, double axisY, double inward, double labelY) {
  // w is the width of one decade. With 3 decades, w is about 333.3, so the 2-tick of the second
  // decade falls at 333.3 + 333.3 × log10 2, about 433.7.
  const double w = 1000.0 / decades;
  for (int m = 2; m <= 9; ++m)
    for (int k = 0; k < decades; ++k) {
      const double x = k * w + w * std::log10(double(m));
      d.line(x, axisY, x, axisY + 10 * inward);
    }
  d.text(0, labelY, QStringLiteral("1"));
  for (int k = 1; k <= decades; ++k) {
    d.line(k * w, axisY, k * w, axisY + 15 * inward);
    d.text(k * w, labelY, numberText(std::pow(10.0, k)));
  }
}

}  // namespace vkt::curvedrawing
