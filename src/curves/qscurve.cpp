// The Q-s curve of the curve panel: load to the right along y = 7.5 from the origin
// (1.5, 7.5), the downward displacement below the load axis, the upward (and on request
// the pile-top) displacement above it, one point per load step.
#include <vector>

#include "curves/combinedcurves.h"
#include "curves/curvecommands.h"
#include "curves/curveframe.h"
#include "curves/stepcurves.h"
#include "loadsteps/recompute.h"
#include "platform/vbconv.h"

namespace vkt::form2 {

namespace {

using panel::lineTo;
using panel::mark;
using panel::moveBy;

void drawFrame(Canvas& c, float loadScale, float settlementScale) {
  panel::drawBipolarFrame(c, QStringLiteral("Q-s 曲线"), QStringLiteral("Q(kN)"));
  // Major load ticks with their values.
  for (int i = 1; i <= 4; ++i) {
    const double x = 1.5 + 1.2 * i;
    c.line(x, 7.5, x, 7.35);
    moveBy(c, -0.15, 0.33);
    c.print(panel::printedNumber(loadScale * float(i)));
  }
  // Small ticks, five per major division, on the load axis and both displacement halves.
  for (int i = 1; i <= 20; ++i) {
    const double x = 1.5 + 4.8 * i / 20;
    c.line(x, 7.5, x, 7.42);
    const double below = 7.5 + 3.6 * i / 20;
    c.line(1.5, below, 1.56, below);
    const double above = 7.5 - 3.6 * i / 20;
    c.line(1.5, above, 1.56, above);
  }
  panel::drawBipolarSettlementLabels(c, settlementScale);
}

// The polyline of one displacement group from the origin through every step point; each
// point but the last gets a circle of 0.04, the last one a circle of 0.03. Returns false
// when a point cannot be drawn (the drawing then ends there).
bool drawGroup(Canvas& c, const Workspace& ws, const std::vector<StepPoint>& points, bool below) {
  const int n = ws.lastStepIndex;
  auto point = [&](int k, double& x, double& y) {
    if (k < 0 || k >= int(points.size())) return false;
    const StepPoint& p = points[size_t(k)];
    const double s = 0.9 * double(p.cumulativeSettlement) / double(ws.settlementScale);
    const auto px = panel::single(1.5 + 1.2 * double(p.load) / double(ws.loadScale));
    const auto py = panel::single(below ? 7.5 + s : 7.5 - s);
    if (!px || !py) return false;
    x = *px;
    y = *py;
    return true;
  };
  double x = 0, y = 0;
  if (!point(0, x, y)) return false;
  c.line(1.5, 7.5, x, y);
  for (int i = 1; i <= n + 1; ++i) {
    mark(c, 0.04);
    if (!point(i - 1, x, y)) return false;
    lineTo(c, x, y);
  }
  mark(c, 0.03);
  return true;
}

bool anyGauge(const Workspace& ws, std::initializer_list<int> gauges) {
  for (int g : gauges)
    if (ws.gaugeSelected[size_t(g - 1)] == 1) return true;
  return false;
}

}  // namespace

void MenuQScurve_Click(Form2& f) {
  f.redrawPicture1 = [&f] { MenuQScurve_Click(f); };  // what a resized panel draws again
  Workspace& ws = f.ws;
  if (ws.curvePanelClosed) return;
  if (ws.loadScale == 0) ws.loadScale = 100;
  if (ws.settlementScale == 0) ws.settlementScale = 1;
  ws.qsCurveShown = true;
  ws.slgCurveShown = false;
  f.geometry[QStringLiteral("HScroll2")].visible = true;
  rebuildListAndPoints(ws);
  f.labels[QStringLiteral("Label18")] = QStringLiteral("自平衡试验曲线 ");
  ws.curveKind = 1;
  followZoomBars(f);

  Canvas& c = f.Picture1;
  c.setFontSize(8);
  f.geometry[QStringLiteral("Picture1")].visible = true;
  c.cls();
  c.scale(0.5, 1.5, 8.5, 13);
  c.setDrawStyle(0);
  drawFrame(c, ws.loadScale, ws.settlementScale);

  // Without a data file no point array has been built: the frame stays empty.
  if (ws.dataFilePath.isEmpty()) return;

  const bool code61 = ws.standardCode == 61;
  if (code61 ? anyGauge(ws, {1, 2, 3}) : anyGauge(ws, {1, 2})) {
    c.setDrawStyle(0);
    if (!drawGroup(c, ws, ws.downwardStepPoints, true)) return;
  }
  if (code61 ? anyGauge(ws, {4, 5, 6}) : anyGauge(ws, {3, 4})) {
    c.setDrawStyle(1);
    if (!drawGroup(c, ws, ws.upwardStepPoints, false)) return;
  }
  // The pile-top group only on request of the print settings; a setting that does not
  // read as a number ends the drawing here.
  const auto printPileTopGroup = parseNumber(ws.infoTable[53].text.str());
  if (!printPileTopGroup) return;
  if (pileTopGroupDrawn(ws)) {
    if (code61) c.setDrawStyle(0);  // other codes keep the style in force
    if (!drawGroup(c, ws, ws.pileTopStepPoints, false)) return;
  }
  drawDisplacementKey(c);
}

}  // namespace vkt::form2
