#include "curves/combinedcurves.h"

#include <cmath>

#include "curves/curveframe.h"
#include "curves/stepcurves.h"
#include "loadsteps/recompute.h"
#include "platform/vbconv.h"

namespace vkt {

namespace form2 {

double Log10(double& x) {
  if (!(x >= 1)) x = 1;
  return std::log(x) / std::log(10.0);
}

double Log10(float& x) {
  if (!(x >= 1)) x = 1;
  return std::log(double(x)) / std::log(10.0);
}

}  // namespace form2

namespace panel {

void printAt(Canvas& c, double x, double y, const QString& text) {
  c.currentX = x;
  c.currentY = y;
  c.print(text);
}

QString printedNumber(float value) {
  const QString digits = numberText(value);
  return (value < 0 ? QString() : QStringLiteral(" ")) + digits + QStringLiteral(" ");
}

std::optional<double> lgqPosition(float load) {
  if (!(load > 0)) return std::nullopt;
  // On the lgQ axis (0.6 per decade from 4.5), whatever the load unit: a load sits at
  // its label.
  const double x = 4.5 + 0.6 * std::log10(double(load));
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

void stepPolylines(Canvas& c, const Workspace& ws, std::vector<ReadingPoint>& points, double mark,
                   const std::function<double(ReadingPoint&)>& xOf,
                   const std::function<double(const ReadingPoint&)>& yOf,
                   const std::function<void(int)>& stepEnds) {
  if (points.empty()) return;
  float step = 0;
  c.currentX = xOf(points[0]);
  c.currentY = yOf(points[0]);
  c.circle(c.currentX, c.currentY, mark, c.foreColor());
  const int last = std::min<int>(ws.lastReadingIndex, int(points.size()) - 1);
  for (int j = 0; j <= last; ++j) {
    ReadingPoint& r = points[size_t(j)];
    if (r.stepIndex > float(ws.maxLoadStepIndex)) {
      if (stepEnds) stepEnds(j);
      return;
    }
    const double x = xOf(r);
    if (r.stepIndex == step) {
      c.line(c.currentX, c.currentY, x, yOf(r));
    } else {
      if (stepEnds) stepEnds(j);
      step = r.stepIndex;
      c.currentX = x;
      c.currentY = yOf(r);
    }
    c.circle(c.currentX, c.currentY, mark, c.foreColor());
  }
}

}  // namespace panel

namespace {

constexpr double kOriginX = 4.5;
constexpr double kOriginY = 7.5;
constexpr double kMark = 0.03;  // radius of a point mark

// Positions of a displacement: downward values below the time/load axis, upward above.
double downY(const Workspace& ws, float s) { return kOriginY + 0.9 * double(s) / double(ws.settlementScale); }
double upY(const Workspace& ws, float s) { return kOriginY - 0.9 * double(s) / double(ws.settlementScale); }

void frame(Form2& f) {
  Canvas& c = f.Picture1;
  const Workspace& ws = f.ws;

  // Axes, arrow heads and captions.
  c.line(1, 7.5, 8, 7.5);
  c.line(1, 7.5, 1.15, 7.43);
  c.line(1, 7.5, 1.15, 7.57);
  c.line(7.85, 7.43, 8, 7.5);
  c.line(7.85, 7.57, 8, 7.5);
  panel::printAt(c, 7.5, 6.9, ws.pileTest ? QStringLiteral("lgQ(kN)") : QStringLiteral("lgp(kPa)"));
  panel::drawBipolarSettlementAxis(c, kOriginX);
  panel::drawBipolarSmallTicks(c, kOriginX);

  // lgQ ticks, then their decade labels.
  for (int m = 1; m <= 10; ++m) {
    for (double d : {1.0, 10.0, 100.0, 1000.0, 10000.0}) {
      double v = m * d;
      const double x = 4.5 + 0.6 * form2::Log10(v);
      c.line(x, 7.5, x, m == 10 ? 7.3 : 7.4);
    }
  }
  panel::printAt(c, 5.05, 7.7, QStringLiteral("10"));
  panel::printAt(c, 5.6, 7.7, QStringLiteral("100"));
  panel::printAt(c, 6.16, 7.7, QStringLiteral("1000"));
  panel::printAt(c, 6.72, 7.7, QStringLiteral("10000"));
  panel::printAt(c, 7.3, 7.7, QStringLiteral("100000"));

  // lgt ticks; each decade tick is drawn once more right before its label.
  for (int m = 1; m <= 10; ++m) {
    for (double d : {1.0, 10.0, 100.0}) {
      double v = m * d;
      const double x = 4.5 - form2::Log10(v);
      c.line(x, 7.5, x, m == 10 ? 7.3 : 7.4);
    }
  }
  const struct { double tickX, labelX; const char* text; } decades[] = {
      {3.5, 3.41, "10"}, {2.5, 2.4, "100"}, {1.5, 1.38, "1000"}};
  for (const auto& d : decades) {
    c.line(d.tickX, 7.5, d.tickX, 7.3);
    panel::printAt(c, d.labelX, 7.6, QString::fromLatin1(d.text));
  }
  panel::printAt(c, 0.7, 7, QStringLiteral("lgt(min)"));

  // Major displacement ticks with their labels: negative below the axis, positive above.
  for (int k = 1; k <= 4; ++k) {
    c.line(4.5, 7.5 + 0.9 * k, 4.62, 7.5 + 0.9 * k);
    panel::printAt(c, 3.87, 7.4 + 0.9 * k, formatFixed(float(-k) * ws.settlementScale, 1));
  }
  for (int k = 1; k <= 4; ++k) {
    c.line(4.5, 7.5 - 0.9 * k, 4.62, 7.5 - 0.9 * k);
    panel::printAt(c, 4.02, 7.5 - 0.9 * k, formatFixed(float(k) * ws.settlementScale, 1));
  }
}

// The s-lgQ polyline of one group: from the origin through the steps in order, each
// marked, up to the first step that carries the largest load. A step whose load is 0
// or below has no logarithm: it is left out and the line goes on from the last point
// drawn (never from the origin's mark, which stays unmarked).
void slgqPolyline(Form2& f, const std::vector<StepPoint>& steps, bool upward) {
  Canvas& c = f.Picture1;
  const Workspace& ws = f.ws;
  c.currentX = kOriginX;
  c.currentY = kOriginY;
  bool atPoint = false;  // the pen stands on a drawn step point
  const int last = std::min(ws.lastStepIndex, int(steps.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const StepPoint& s = steps[size_t(i)];
    if (const auto x = panel::lgqPosition(s.load)) {
      const double y = upward ? upY(ws, s.cumulativeSettlement) : downY(ws, s.cumulativeSettlement);
      if (i == 0) {
        c.line(kOriginX, kOriginY, *x, y);
        atPoint = true;
      }
      if (atPoint) c.circle(c.currentX, c.currentY, kMark, c.foreColor());
      c.line(c.currentX, c.currentY, *x, y);
      atPoint = true;
      c.circle(c.currentX, c.currentY, kMark, c.foreColor());
    }
    if (s.load == ws.maxStepLoad) {
      if (atPoint) c.circle(c.currentX, c.currentY, kMark, c.foreColor());
      return;
    }
  }
}

// The s-lgt curves of one group: one polyline per load step from its first timed
// reading, up to the step with the largest load. The minutes pass through Log10, which
// raises a value below 1 to 1 in the array itself.
void slgtCurves(Form2& f, std::vector<ReadingPoint>& readings, bool upward) {
  const Workspace& ws = f.ws;
  panel::stepPolylines(
      f.Picture1, ws, readings, kMark, [](ReadingPoint& r) { return kOriginX - form2::Log10(r.minutes); },
      [&](const ReadingPoint& r) { return upward ? upY(ws, r.settlement) : downY(ws, r.settlement); });
}

}  // namespace

namespace form2 {

void MenulgQcurve_Click(Form2& f) {
  f.redrawPicture1 = [&f] { MenulgQcurve_Click(f); };  // what a resized panel draws again
  Workspace& ws = f.ws;
  if (ws.curvePanelClosed) return;
  if (leadingNumber(ws.infoTable[54].value.str()) == 1) {
    plotSlgtLevels(f);
    return;
  }
  Canvas& c = f.Picture1;
  c.setForeColor(Qt::black);
  if (ws.loadScale == 0) ws.loadScale = 100;
  if (ws.settlementScale == 0) ws.settlementScale = 1;
  ws.qsCurveShown = false;
  ws.slgCurveShown = true;
  f.geometry[QStringLiteral("HScroll2")].visible = false;
  rebuildListAndPoints(ws);
  f.labels[QStringLiteral("Label18")] = QStringLiteral("自平衡试验曲线 ");
  ws.curveKind = 1;

  c.setFontSize(8);
  f.geometry[QStringLiteral("Picture1")].visible = true;
  c.cls();
  c.scale(0.5, 1.5, 8.5, 13);
  c.setFontSize(16);
  panel::printAt(c, 3.8, 2.5, QStringLiteral("s-lgt s-lgQ 曲线"));
  c.setFontSize(8);
  c.setDrawStyle(0);
  frame(f);
  if (ws.dataFilePath.isEmpty()) return;

  slgqPolyline(f, ws.downwardStepPoints, false);
  slgtCurves(f, ws.downwardReadingPoints, false);
  c.setDrawStyle(1);
  slgqPolyline(f, ws.upwardStepPoints, true);
  c.setDrawStyle(0);
  slgtCurves(f, ws.upwardReadingPoints, true);

  drawDisplacementKey(c);
}

}  // namespace form2

void drawDisplacementKey(Canvas& c) {
  c.setDrawStyle(1);
  c.line(6, 11.5, 6.5, 11.5);
  panel::printAt(c, c.currentX, c.currentY - 0.1, QStringLiteral("向上位移"));
  c.setDrawStyle(0);
  c.line(6, 12, 6.5, 12);
  panel::printAt(c, c.currentX, c.currentY - 0.1, QStringLiteral("向下位移"));
}

}  // namespace vkt
