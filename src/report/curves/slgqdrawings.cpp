// The logarithmic load drawings of a single group: s-lgQ (s-lgp) with the load axis on
// top and settlement downward, and the uplift set's δ-lgU with the load axis at the
// bottom and displacement upward. Both end at the first step of the largest load.
#include <cmath>

#include "curves/curveframe.h"
#include "platform/vbconv.h"
#include "report/curves/curvedrawings.h"
#include "report/curves/drawinghelpers.h"

namespace vkt {

using namespace curvedrawing;

namespace {

// The loading branch from the origin (ox, oy): a line to each step's point and a circle
// of radius 7 (two on the step of the largest load, when `doubleLast`), ending at the
// first step that carries maxStepLoad. A step without a position (load 0 or below, a
// settlement that is not a number) loses its line and circle; the next line starts where
// the last drawn one ended, the origin at first.
template <typename YFn>
void loadingBranch(const Workspace& ws, DrawSurface& d, double ox, double oy, int decades, bool doubleLast, YFn yOf) {
  const double logOfRange = std::log(std::pow(10.0, decades));
  auto point = [&](const StepPoint& p) -> std::optional<QPointF> {
    if (!(p.load > 0)) return std::nullopt;
    const double x = 1000 * std::log(double(p.load)) / logOfRange, y = yOf(p);
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return QPointF(x, y);
  };
  d.moveTo(ox, oy);
  if (const StepPoint* p0 = at(ws.downwardStepPoints, 0))
    if (const auto q = point(*p0)) d.line(ox, oy, q->x(), q->y());
  for (int k = 0; k <= ws.lastStepIndex; ++k) {
    const StepPoint* p = at(ws.downwardStepPoints, k);
    if (!p) return;
    if (const auto q = point(*p)) {
      d.lineTo(q->x(), q->y());
      d.circleAtPen(7);
      if (doubleLast && p->load == ws.maxStepLoad) d.circleAtPen(7);
    }
    if (p->load == ws.maxStepLoad) return;
  }
}

}  // namespace

void drawSlgQCurve(Workspace& ws, DrawSurface& d) {
  defaultScales(ws);
  begin(d, -150, 1200, 1300, -1300);

  d.setFontSize(40);
  d.text(500, -40, ws.pileTest ? QStringLiteral("s-lgQ 曲线") : QStringLiteral("s-lgp 曲线"));
  d.setFontSize(30);
  d.text(1060, 980, ws.pileTest ? QStringLiteral("lgQ(kN)") : QStringLiteral("lgp(kPa)"));
  d.text(60, -40, QStringLiteral("s(mm)"));

  downwardFrameAxes(d);
  const int decades = panel::loadDecades(ws.loadScale);
  logAxis(d, decades, 1000, -1, 1042);
  leftAxisTicks(d);
  for (int y = 0; y <= 1000; y += 200) d.text(-60, y + 15, formatFixed(ws.settlementScale * float(1000 - y) / 200.0f, 2));

  if (ws.dataFilePath.isEmpty() || ws.loadSettlementRowCount < 1) return;
  loadingBranch(ws, d, 0, 1000, decades, false, [&](const StepPoint& p) {
    return 1000 - 200 * double(p.cumulativeSettlement) / double(ws.settlementScale);
  });
}

void drawDeltaLgUCurve(Workspace& ws, DrawSurface& d) {
  defaultScales(ws);
  begin(d, -150, 1200, 1300, -1300);

  d.setFontSize(45);
  d.text(500, 1050, QStringLiteral("δ-lgU 曲线"));
  d.setFontSize(30);
  d.text(1070, 40, QStringLiteral("lgU(kN)"));
  d.text(80, 1040, QStringLiteral("δ(mm)"));

  upwardFrameAxes(d);
  d.setPenWidth(2);
  const int decades = panel::loadDecades(ws.loadScale);
  logAxis(d, decades, 0, 1, -14);
  leftAxisTicks(d);
  for (int a = 0; a <= 1000; a += 200) d.text(-60, a + 15, formatFixed(ws.settlementScale * float(a) / 200.0f, 2));

  if (ws.dataFilePath.isEmpty()) return;
  loadingBranch(ws, d, 0, 0, decades, true, [&](const StepPoint& p) {
    return 200 * double(p.cumulativeSettlement) / double(ws.settlementScale);
  });
}

}  // namespace vkt
