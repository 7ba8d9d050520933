// The s-lgt style drawings of single groups and of both groups: the full-size s-lgt
// page, the reduced page's s-lgt and the uplift set's δ-lgt.
#include <cmath>

#include "curves/curveframe.h"
#include "platform/vbconv.h"
#include "report/curves/curvedrawings.h"
#include "report/curves/drawinghelpers.h"

namespace vkt {

using namespace curvedrawing;

namespace {

// Writes the legend of reading k of `pass` (step number and load from `legendSource`) at
// its position moved by (dx, dy).
void legendAt(const Workspace& ws, DrawSurface& d, const ReadingPass& pass, const std::vector<ReadingPoint>& legendSource,
              int k, double dx, double dy) {
  const std::optional<QPointF> q = placeReading(pass, k);
  const ReadingPoint* r = at(legendSource, k);
  if (!q || !r) return;
  d.text(q->x() + dx, q->y() + dy, stepLegend(ws, int(r->stepIndex), r->load));
}

// The closing legend of the single-group drawings: the last drawn reading gets one when
// its step carries the largest load.
void closingLegend(const Workspace& ws, DrawSurface& d, const ReadingPass& pass, PassEnd end, double dx, double dy) {
  if (end.index <= 0) return;
  const ReadingPoint* r = at(*pass.points, end.index - 1);
  if (r && r->load == ws.maxStepLoad) legendAt(ws, d, pass, *pass.points, end.index - 1, dx, dy);
}

// The downward group's pass of the single-group drawings (reduced s-lgt, δ-lgt): time
// over `decades` decades of the 0..1000 plot, circles of radius 7, each step's legend
// moved (dx, dy) from its last reading when the next step begins.
struct SingleGroupPass {
  const Workspace& ws;
  ReadingPass pass;
  PassEnd end;

  SingleGroupPass(const Workspace& w, int decades, std::function<double(float)> y) : ws(w) {
    const double width = 1000.0 / decades;
    pass.points = &ws.downwardReadingPoints;
    pass.steps = &ws.downwardReadingPoints;
    pass.radius = 7;
    pass.place = [width, y](const ReadingPoint& r) -> std::optional<QPointF> {
      const std::optional<double> lg = log10Of(r.minutes);
      if (!lg) return std::nullopt;
      return QPointF(width * *lg, y(r.settlement));
    };
  }
  void run(DrawSurface& d, double dx, double dy) {
    d.setPenWidth(2);
    d.setLineStyle(DrawSurface::Solid);
    ReadingPass withLegends = pass;
    withLegends.newStepLegend = [&](int k) { legendAt(ws, d, pass, *pass.points, k, dx, dy); };
    end = runReadingPass(ws, d, withLegends);
  }
};

}  // namespace

void drawSlgtCurve(Workspace& ws, DrawSurface& d) {
  defaultScales(ws);
  begin(d, -250, 1300, 1400, -1400);

  d.setFontSize(45);
  d.text(550, 1160, QStringLiteral("s-lgt 曲线"));
  d.setFontSize(30);
  d.text(160, 1020, QStringLiteral("s(mm)"));
  d.text(1090, 510, QStringLiteral("lgt(min)"));

  d.line(100, -70, 100, 1000);
  d.line(100, 465, 1070, 465);
  d.line(100, -70, 90, -35);
  d.line(100, -70, 110, -35);
  d.line(100, 1000, 90, 965);
  d.line(100, 1000, 110, 965);
  d.line(1070, 465, 1035, 475);
  d.line(1070, 465, 1035, 455);

  for (int i = 1; i <= 10; ++i)
    for (double start : {100, 400, 700}) {
      const double x = start + 300 * std::log10(double(i));
      d.line(x, 474, x, 465);
    }
  for (double x : {400, 700, 1000}) d.line(x, 480, x, 465);
  d.text(400, 435, QStringLiteral("10"));
  d.text(700, 435, QStringLiteral("100"));
  d.text(1000, 435, QStringLiteral("1000"));

  for (int i = 0; i <= 440; i += 22) {
    const double end = i % 110 == 0 ? 118 : 109;
    d.line(100, 465 + i, end, 465 + i);
    d.line(100, 465 - i, end, 465 - i);
  }
  for (int i = 110; i <= 440; i += 110) {
    const QString label = formatFixed(ws.settlementScale * float(i) / 110.0f, 2);
    d.text(50, 465 - i + 15, label);
    d.text(50, 465 + i + 15, label);
  }

  if (ws.dataFilePath.isEmpty()) return;

  auto groupPass = [&](const std::vector<ReadingPoint>& readings, bool upward, double stopDx) {
    ReadingPass pass;
    pass.points = &readings;
    pass.steps = &ws.downwardReadingPoints;
    pass.radius = 5;
    pass.place = [&ws, upward](const ReadingPoint& r) -> std::optional<QPointF> {
      const std::optional<double> lg = log10Of(r.minutes);
      if (!lg) return std::nullopt;
      const double off = 110 * double(r.settlement) / double(ws.settlementScale);
      return QPointF(100 + 300 * *lg, upward ? 465 + off : 465 - off);
    };
    const double dy = upward ? 10 : -10;
    pass.newStepLegend = [&, dy](int k) { legendAt(ws, d, pass, ws.downwardReadingPoints, k, 120, dy); };
    const PassEnd end = runReadingPass(ws, d, pass);
    if (end.index > 0) legendAt(ws, d, pass, ws.downwardReadingPoints, end.index - 1, stopDx, dy);
  };
  d.setLineStyle(DrawSurface::Solid);
  groupPass(ws.downwardReadingPoints, false, 100);
  d.setLineStyle(DrawSurface::Dashed);
  groupPass(ws.upwardReadingPoints, true, 120);
  drawDisplacementKey(d);
}

void drawSlgtCurveReduced(Workspace& ws, DrawSurface& d) {
  // curveKind stays as the main window left it, so its zoom bars keep their curve.
  defaultScales(ws);
  begin(d, -150, 1200, 1300, -1300);

  d.setFontSize(40);
  d.text(500, -40, QStringLiteral("s-lgt 曲线"));
  d.setFontSize(30);
  d.text(1060, 980, QStringLiteral("lgt(min)"));
  d.text(60, -40, QStringLiteral("s(mm)"));

  downwardFrameAxes(d);
  const int decades = panel::timeDecades(ws.maxStepMinutes);
  logAxis(d, decades, 1000, -1, 1042);
  leftAxisTicks(d);
  for (int i = 0; i <= 1000; i += 200) d.text(-60, i + 15, formatFixed(ws.settlementScale * float(1000 - i) / 200.0f, 2));

  if (ws.dataFilePath.isEmpty()) return;

  SingleGroupPass pass(ws, decades, [&ws](float s) { return 1000 - 200 * double(s) / double(ws.settlementScale); });
  pass.run(d, 120, -10);
  closingLegend(ws, d, pass.pass, pass.end, 120, -10);
}

void drawDeltaLgtCurve(Workspace& ws, DrawSurface& d) {
  setTimeScale(ws);
  defaultScales(ws);
  begin(d, -150, 1200, 1300, -1300);

  d.setFontSize(45);
  d.text(500, 1050, QStringLiteral("δ-lgt 曲线"));
  d.setFontSize(30);
  d.text(1070, 40, QStringLiteral("lgt(min)"));
  d.text(80, 1040, QStringLiteral("δ(mm)"));

  upwardFrameAxes(d);
  const int decades = panel::timeDecades(ws.maxStepMinutes);
  logAxis(d, decades, 0, 1, -14);
  leftAxisTicks(d);
  for (int a = 0; a <= 1000; a += 200) d.text(-60, a + 15, formatFixed(ws.settlementScale * float(a) / 200.0f, 2));

  if (ws.dataFilePath.isEmpty()) return;

  SingleGroupPass pass(ws, decades, [&ws](float s) { return 200 * double(s) / double(ws.settlementScale); });
  pass.run(d, 150, 0);
  if (decades == 4)
    closingLegend(ws, d, pass.pass, pass.end, 120, -10);
  else
    closingLegend(ws, d, pass.pass, pass.end, 150, 0);
}

}  // namespace vkt
