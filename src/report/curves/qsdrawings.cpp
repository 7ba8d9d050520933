// The linear load-settlement drawings: Q-s (p-s), the converted Q-s and U-δ.
#include <initializer_list>

#include "platform/vbconv.h"
#include "workspace/infotable.h"
#include "report/curves/curvedrawings.h"
#include "report/curves/drawinghelpers.h"

namespace vkt {

using namespace curvedrawing;

namespace {

// Gauges are numbered from 1, so gauge g reads element g - 1. The function is true when any listed
// gauge is marked 1.
bool selected(const Workspace& ws, std::initializer_list<int> gauges) {
  for (int g : gauges)
    if (ws.gaugeSelected[size_t(g - 1)] == 1) return true;
  return false;
}

// A polyline from `origin` through the points of steps 0 to lastStepIndex, a circle of
// `radius` on every point. A point that `point` cannot give loses its segment and
// circle; the next segment starts where the last line ended.
template <typename PointFn>
void stepPolyline(const Workspace& ws, DrawSurface& d, double ox, double oy, double radius, PointFn point) {
  d.moveTo(ox, oy);
  // Pass i = 0 draws the segment from the origin to point 0 without a circle. Each later i draws
  // to point i - 1 with a circle, so point 0 is reached twice and lastStepIndex + 1 points get
  // circles.
  for (int i = 0; i <= ws.lastStepIndex + 1; ++i) {
    double x = 0, y = 0;
    if (i == 0) {
      if (point(0, x, y)) d.line(ox, oy, x, y);
    } else if (point(i - 1, x, y)) {
      d.lineTo(x, y);
      d.circleAtPen(radius);
    }
  }
}

}  // namespace

// Q-s (p-s) drawing on a -250..1150 frame with the plot origin at (100, 465). Load runs right,
// downward settlement is drawn below the load axis and upward displacement above it.
void drawQsCurve(Workspace& ws, DrawSurface& d) {
  defaultScales(ws);
  begin(d, -250, 1300, 1400, -1400);

  d.setFontSize(45);
  d.text(500, 1160, ws.pileTest ? QStringLiteral("Q-s 曲线") : QStringLiteral("p-s 曲线"));
  d.setFontSize(30);
  d.text(160, 1020, QStringLiteral("s(mm)"));
  d.text(1090, 510, ws.pileTest ? QStringLiteral("Q(kN)") : QStringLiteral("p(kPa)"));

  d.line(100, -70, 100, 1000);
  d.line(100, 465, 1070, 465);
  d.line(100, 1000, 90, 965);
  d.line(100, 1000, 110, 965);
  d.line(1070, 465, 1035, 475);
  d.line(1070, 465, 1035, 455);
  d.line(100, -70, 90, -35);
  d.line(100, -70, 110, -35);

  for (int i = 0; i <= 800; i += 40) d.line(100 + i, 465, 100 + i, i % 200 == 0 ? 480 : 474);
  for (int b = 0; b <= 440; b += 22) d.line(100, 465 + b, b % 110 == 0 ? 118 : 109, 465 + b);
  for (int b = 0; b <= 440; b += 22) d.line(100, 465 - b, b % 110 == 0 ? 118 : 109, 465 - b);

  // Every 200 units stand for loadScale and every 110 units for settlementScale. With loadScale
  // 200 and settlementScale 1, the labels read 200 to 800 and 1.00 to 4.00 on both sides.
  for (int i = 200; i <= 800; i += 200) d.text(100 + i, 435, numberText(float(i) * ws.loadScale / 200.0f));
  for (int b = 110; b <= 440; b += 110) d.text(50, 465 - b + 15, formatFixed(float(b) * ws.settlementScale / 110.0f, 2));
  for (int b = 110; b <= 440; b += 110) d.text(50, 465 + b + 15, formatFixed(float(b) * ws.settlementScale / 110.0f, 2));

  if (ws.dataFilePath.isEmpty()) return;

  auto group = [&](const std::vector<StepPoint>& steps, bool upward) {
    stepPolyline(ws, d, 100, 465, 5, [&](int k, double& x, double& y) {
      const StepPoint* p = at(steps, k);
      if (!p) return false;
      // For example, load 500 at loadScale 200 gives x = 600, and settlement 2 at scale 1 gives
      // off = 220, so a downward point sits at y = 245.
      x = 100 + 200 * double(p->load) / double(ws.loadScale);
      const double off = 110 * double(p->cumulativeSettlement) / double(ws.settlementScale);
      y = upward ? 465 + off : 465 - off;
      return std::isfinite(x) && std::isfinite(y);
    });
  };
  // Under standard code 61, the gauges split 1–3 down, 4–6 up and 7–8 pile top; other codes use
  // 1–2, 3–4 and 5–8.
  const bool code61 = ws.standardCode == 61;
  d.setLineStyle(DrawSurface::Solid);
  // Only the downward group also needs load-settlement rows.
  if (ws.loadSettlementRowCount > 0 && (code61 ? selected(ws, {1, 2, 3}) : selected(ws, {1, 2})))
    group(ws.downwardStepPoints, false);
  d.setLineStyle(DrawSurface::Dashed);
  if (code61 ? selected(ws, {4, 5, 6}) : selected(ws, {3, 4})) group(ws.upwardStepPoints, true);
  // The pile-top group is drawn only with its info flag on, solid although it is plotted upward.
  if (!infoOn(ws, info::printPileTopGroup)) return;
  d.setLineStyle(DrawSurface::Solid);
  if (code61 ? selected(ws, {7, 8}) : selected(ws, {5, 6, 7, 8})) group(ws.pileTopStepPoints, true);
}

// The converted drawing keeps its own scales, defaulted in place to 200 and 1. Its origin is (0,
// 1000), with settlement going down.
void drawConvertedCurve(Workspace& ws, DrawSurface& d) {
  if (ws.convertedLoadScale == 0) ws.convertedLoadScale = 200;
  if (ws.convertedScale == 0) ws.convertedScale = 1;
  begin(d, -150, 1200, 1300, -1300);

  d.setFontSize(40);
  d.text(500, 1100, QStringLiteral("Q-s 曲线"));
  d.setFontSize(30);
  d.text(1060, 980, QStringLiteral("Q(kN)"));
  d.text(60, -40, QStringLiteral("s(mm)"));

  downwardFrameAxes(d);
  for (int x = 0; x <= 1000; x += 20) d.line(x, 1000 - linearTick(x), x, 1000);
  leftAxisTicks(d);

  d.text(-20, 1042, QStringLiteral("0"));
  for (int x = 200; x <= 1000; x += 200) d.text(x, 1042, numberText(float(x) * ws.convertedLoadScale / 200.0f));
  // The label at y shows (1000 - y) / 200 scale units; for example, y = 0 reads 5.00 at scale 1.
  for (int y = 0; y <= 800; y += 200) d.text(-60, y + 15, formatFixed(float(1000 - y) * ws.convertedScale / 200.0f, 2));

  if (ws.dataFilePath.isEmpty()) return;
  d.setLineStyle(DrawSurface::Solid);
  if (ws.loadSettlementRowCount <= 0) return;
  stepPolyline(ws, d, 0, 1000, 7, [&](int k, double& x, double& y) {
    const ConvertedPoint* p = at(ws.convertedPoints, k);
    // A point missing either equivalent value loses its segment and circle.
    if (!p || !p->equivalentLoad || !p->equivalentSettlement) return false;
    x = 200 * double(*p->equivalentLoad) / double(ws.convertedLoadScale);
    y = 1000 - 200 * double(*p->equivalentSettlement) / double(ws.convertedScale);
    return std::isfinite(x) && std::isfinite(y);
  });
}

// Returns false at the first step point that cannot be drawn, leaving what was already drawn in
// place. Returns true when all points are drawn or when there is no data file.
bool drawUpliftCurve(Workspace& ws, DrawSurface& d) {
  defaultScales(ws);
  begin(d, -150, 1200, 1300, -1300);

  d.text(500, 1050, QStringLiteral("U-δ 曲线"));
  d.text(1070, 40, QStringLiteral("U(kN)"));
  d.text(80, 1040, QStringLiteral("δ(mm)"));

  upwardFrameAxes(d);
  for (int x = 0; x <= 1000; x += 20) d.line(x, linearTick(x), x, 0);
  leftAxisTicks(d);

  d.text(-20, -14, QStringLiteral("0"));
  for (int x = 200; x <= 1000; x += 200) d.text(x, -14, numberText(float(x) * ws.loadScale / 200.0f));
  for (int y = 200; y <= 1000; y += 200) d.text(-60, y + 15, formatFixed(float(y) * ws.settlementScale / 200.0f, 2));

  if (ws.dataFilePath.isEmpty()) return true;
  d.setLineStyle(DrawSurface::Solid);
  auto point = [&](int k, double& x, double& y) {
    const StepPoint* p = at(ws.downwardStepPoints, k);
    if (!p) return false;
    x = 200 * double(p->load) / double(ws.loadScale);
    y = 200 * double(p->cumulativeSettlement) / double(ws.settlementScale);
    return std::isfinite(x) && std::isfinite(y);
  };
  // The first point that cannot be drawn ends the drawing and is reported.
  for (int i = 0; i <= ws.lastStepIndex + 1; ++i) {
    double x = 0, y = 0;
    // Unlike stepPolyline, a point that cannot be drawn ends the drawing instead of being skipped.
    if (!point(i == 0 ? 0 : i - 1, x, y)) return false;
    if (i == 0) {
      d.line(0, 0, x, y);
    } else {
      d.lineTo(x, y);
      d.circleAtPen(7);
    }
  }
  return true;
}

}  // namespace vkt
