// The s-lgQ, s-lgt and s-t curves of the curve panel. All three put the axes' origin at
// (1.3, 3): load or time to the right, the downward group's settlement downwards. They
// draw the data as the last recompute left them and change no test data.
#include <algorithm>
#include <cmath>

#include "curves/combinedcurves.h"
#include "curves/curvecommands.h"
#include "curves/curveframe.h"
#include "platform/vbconv.h"

namespace vkt::form2 {

namespace {

using panel::circleAt;
using panel::lineTo;
using panel::mark;
using panel::moveBy;
using panel::moveTo;
using panel::printAt;

// y of a settlement on the downward axis; nullopt when it does not fit a single.
std::optional<double> settlementY(double s, float unit) { return panel::single(3 + 1.8 * s / double(unit)); }

QString loadUnitText(const Workspace& ws) { return ws.pileTest ? QStringLiteral("(kN)") : QStringLiteral("(kPa)"); }

void showOnly(Workspace& ws, bool slgq) {
  ws.qsCurveShown = false;
  ws.slgCurveShown = !slgq;
  ws.slgqCurveShown = slgq;
}

}  // namespace

void MenuSLgQcurve_Click(Form2& f) {
  f.redrawPicture1 = [&f] { MenuSLgQcurve_Click(f); };  // what a resized panel draws again
  Workspace& ws = f.ws;
  if (ws.curvePanelClosed) return;
  f.labels[QStringLiteral("Label18")] = ws.pileTest ? QStringLiteral(" s-lgQ 曲线   ") : QStringLiteral(" s-lgp 曲线   ");
  Canvas& c = f.Picture1;
  f.geometry[QStringLiteral("Picture1")].visible = true;
  c.cls();
  showOnly(ws, true);
  c.setFontSize(8);
  ws.curveKind = 2;
  c.scale(0, 1, 8.5, 13);
  // Solid lines: a Q-s drawing that ended early (after its dashed upward group) would
  // otherwise leave the whole chart dashed.
  c.setDrawStyle(0);

  const int decades = panel::loadDecades(ws.loadScale);
  const float unit = panel::drawnUnit(ws.settlementScale);
  printAt(c, 1.3, 2.6, panel::printedNumber(1));
  panel::drawRightAxis(c, 2.93, ws.pileTest ? QStringLiteral("lgQ(kN)") : QStringLiteral("lgp(kPa)"), 7.5);
  panel::drawDownAxis(c, 1.24);
  panel::drawDecadeTicks(c, decades);
  panel::drawDownSettlementScale(c, unit);

  // The loading branch up to the first step with the largest load. A step whose load is
  // 0 or below has no logarithm: it is left out and the polyline goes on from the last
  // point drawn (the origin before the first one).
  if (ws.dataFilePath.isEmpty()) return;
  const auto& points = ws.downwardStepPoints;
  const int last = std::min(ws.lastStepIndex, int(points.size()) - 1);
  bool first = true;
  for (int j = 0; j <= last; ++j) {
    const StepPoint& p = points[size_t(j)];
    if (!(p.load > 0)) continue;
    const auto x = panel::single(panel::decadeX(decades, std::log10(double(p.load))));
    const auto y = settlementY(double(p.cumulativeSettlement), unit);
    if (!x || !y) return;
    if (first) c.line(1.3, 3, *x, *y);  // the curve starts at the axes' origin
    first = false;
    mark(c, 0.04);
    lineTo(c, *x, *y);
    if (decades == 4) circleAt(c, *x, *y, 0.04);
    if (p.load == ws.maxStepLoad) {
      circleAt(c, *x, *y, 0.04);
      return;
    }
  }
}

void MenuSLgtcurve_Click(Form2& f) {
  f.redrawPicture1 = [&f] { MenuSLgtcurve_Click(f); };  // what a resized panel draws again
  Workspace& ws = f.ws;
  if (ws.curvePanelClosed) return;
  f.geometry[QStringLiteral("Picture1")].visible = true;
  if (ws.slgtOption != 0) {
    plotStCurve(f);
    return;
  }
  f.labels[QStringLiteral("Label18")] = QStringLiteral(" s-lgt 曲线   ");
  showOnly(ws, false);
  Canvas& c = f.Picture1;
  c.cls();
  ws.curveKind = 3;
  c.scale(0, 1, 8.5, 13);
  c.setDrawStyle(0);  // solid, whatever style an earlier drawing left behind

  const int decades = panel::timeDecades(ws.maxStepMinutes);
  const float unit = panel::drawnUnit(ws.settlementScale);
  printAt(c, 1.3, 2.65, panel::printedNumber(1));
  panel::drawRightAxis(c, 2.93, QStringLiteral("lgt(min)"), 7.5);
  panel::drawDownAxis(c, 1.24);
  panel::drawDecadeTicks(c, decades);
  panel::drawDownSettlementScale(c, unit);

  // One polyline per loading step, from its first timed reading to its last; a step's
  // legend is written 0.1 below its last point when the next step begins.
  auto& points = ws.downwardReadingPoints;
  const int last = std::min<int>(ws.lastReadingIndex, int(points.size()) - 1);
  auto pointOf = [&](int j) -> std::optional<QPointF> {
    const auto x = panel::single(panel::decadeX(decades, Log10(points[size_t(j)].minutes)));
    const auto y = settlementY(double(points[size_t(j)].settlement), unit);
    if (!x || !y) return std::nullopt;
    return QPointF(*x, *y);
  };
  auto legend = [&](int r) {
    const ReadingPoint& p = points[size_t(r)];
    return QStringLiteral("  (") + numberText(p.stepIndex + 1) + QStringLiteral(") ") + numberText(p.load) +
           loadUnitText(ws);
  };
  if (points.empty()) return;
  float step = 0;
  auto first = pointOf(0);
  if (!first) return;
  moveTo(c, first->x(), first->y());
  mark(c, 0.03);
  int j = 0;
  for (; j <= last; ++j) {
    const ReadingPoint& p = points[size_t(j)];
    if (p.stepIndex > float(ws.maxLoadStepIndex)) break;
    const auto at = pointOf(j);
    if (!at) return;
    if (p.stepIndex == step) {
      lineTo(c, at->x(), at->y());
      circleAt(c, at->x(), at->y(), 0.03);
    } else {
      moveBy(c, 0, 0.1);
      if (j >= 1) c.print(legend(j - 1));
      step = std::nearbyint(p.stepIndex);
      moveTo(c, at->x(), at->y());
      mark(c, 0.03);
    }
  }
  // The last step drawn gets its legend on its last point when it holds the largest load.
  if (j < 1 || j - 1 >= int(points.size())) return;
  if (points[size_t(j - 1)].load == ws.maxStepLoad) c.print(legend(j - 1));
}

void plotStCurve(Form2& f) {
  f.redrawPicture1 = [&f] { plotStCurve(f); };  // what a resized panel draws again
  Workspace& ws = f.ws;
  f.labels[QStringLiteral("Label18")] = QStringLiteral(" s-t 曲线   ");
  showOnly(ws, false);
  ws.curveKind = 1;
  Canvas& c = f.Picture1;
  c.setFontSize(8);
  f.geometry[QStringLiteral("Picture1")].visible = true;
  c.cls();
  c.scale(0, 1, 8.5, 13);

  const float unit = panel::drawnUnit(ws.settlementScale);
  printAt(c, 0.8, 2.65, panel::printedNumber(0));
  panel::drawRightAxis(c, 2.95, QStringLiteral("lgt(min)"), 7.7);
  panel::drawDownAxis(c, 1.25);
  for (int i = 1; i <= 5; ++i) {
    const double x = 1.3 + 1.2 * i;
    c.line(x, 3, x, 3.15);
    const int32_t minutes = int32_t(ws.timeScale) * i;
    if (minutes > 32767) return;  // the label overflows a 16-bit whole number
    printAt(c, x - 0.4, 2.55, panel::printedNumber(float(minutes)));
  }
  for (int i = 1; i <= 5; ++i) {
    const double y = 3 + 1.8 * i;
    c.line(1.3, y, 1.45, y);
    printAt(c, 0.65, y - 0.1, panel::format0_0(float(i) * unit));
  }
  c.setDrawStyle(0);
  panel::drawRightSmallTicks(c);
  panel::drawDownSmallTicks(c);

  // One polyline per loading step from the load-settlement list; the first row with a
  // lower load than the one before ends the drawing.
  auto& t = ws.testRecords;
  const int count = std::min(ws.loadSettlementRowCount, kLastRow);
  int32_t load = 0;
  int step = 0;
  for (int i = 0; i < count; ++i) {
    const DataRecord& row = t[i];
    if (row.lsLoad < float(load)) break;
    const auto whole = toInt32(double(row.lsLoad));
    if (!whole) return;
    load = *whole;
    if (row.lsMinutes.is(kLsListEnd)) break;
    const auto minutes = parseNumber(row.lsMinutes.str());
    if (!minutes) return;
    if (ws.timeScale == 0) return;  // no time unit: the first point cannot be placed
    const auto x = panel::single(1.3 + std::floor(*minutes) * 1.2 / ws.timeScale);
    const auto y = settlementY(double(row.settlement), unit);
    if (!x || !y) return;
    if (*minutes != 0) {
      lineTo(c, *x, *y);
      circleAt(c, *x, *y, 0.04);
    } else {
      moveTo(c, *x, *y);
      ++step;
    }
    const DataRecord& next = t[i + 1];
    const bool stepEnds = next.lsMinutes.is(kLsListEnd) || [&] {
      const auto m = parseNumber(next.lsMinutes.str());
      return m && *m == 0;
    }();
    if (stepEnds) {
      moveBy(c, 0.1, 0);
      c.print(QStringLiteral("(") + numberText(step) + QStringLiteral(") ") + numberText(load) + loadUnitText(ws));
    }
  }
}

}  // namespace vkt::form2
