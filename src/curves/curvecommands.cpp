/*
 * Sets the curve panel's axis units and ties them to the two zoom bars, all through the form's
 * Workspace. genXY and genXY4 pick the units from the point arrays. The HScroll change handlers
 * write a bar position into a unit and redraw, through reDrawxy or MenuQScurve_Click4.
 * followZoomBars works the other way and moves a bar to a unit that changed elsewhere. The
 * hScroll1Moved and hScroll2Moved flags order this: the first change puts the bar at the unit, and
 * every later change reads the unit from the bar.
 */
#include "curves/curvecommands.h"

#include <algorithm>
#include <cmath>

#include "curves/combinedcurves.h"
#include "curves/convertedcurve.h"
#include "curves/curveframe.h"
#include "loadsteps/tableviews.h"
#include "platform/vbconv.h"

namespace vkt {

bool pileTopGroupDrawn(const Workspace& ws) {
  // The pile-top group needs infoTable entry 53 to read exactly 1; text that does not parse counts
  // as off.
  const auto on = parseNumber(ws.infoTable[53].text.str());
  if (!on || *on != 1) return false;
  const bool code61 = ws.standardCode == 61;
  // Gauges 5 to 8 are checked, or only 7 and 8 under standard code 61, at gaugeSelected indices g
  // - 1.
  for (int g = code61 ? 7 : 5; g <= 8; ++g)
    if (ws.gaugeSelected[size_t(g - 1)] == 1) return true;
  return false;
}

void genXY(Workspace& ws) {
  if (ws.manualAxisScale) return;
  if (ws.dataFilePath.isEmpty()) return;
  // A quarter of the largest step load, so 3000 gives 750. If the value does not fit an int32,
  // loadScale keeps its old value.
  if (auto unit = toInt32(double(ws.maxStepLoad / 4))) ws.loadScale = float(*unit);

  ws.settlementScale = 1;
  double m = 1;
  // Limited by both arrays, so a short array never reads past its end.
  const int last = std::min({ws.lastStepIndex, int(ws.downwardStepPoints.size()) - 1,
                             int(ws.upwardStepPoints.size()) - 1});
  for (int k = 0; k <= last; ++k) {
    const double down = std::fabs(double(ws.downwardStepPoints[size_t(k)].cumulativeSettlement));
    if (down > m) m = down;
    const double up = std::fabs(double(ws.upwardStepPoints[size_t(k)].cumulativeSettlement));
    if (up > m) m = up;
  }
  // The pile-top group counts too where the Q-s curve draws it, so that its curve stays
  // within the axes.
  if (pileTopGroupDrawn(ws)) {
    const int top = std::min(ws.lastStepIndex, int(ws.pileTopStepPoints.size()) - 1);
    for (int k = 0; k <= top; ++k) {
      const double s = std::fabs(double(ws.pileTopStepPoints[size_t(k)].cumulativeSettlement));
      if (s > m) m = s;
    }
  }
  // m is the largest absolute cumulative settlement and is at least 1. For example, 25 mm falls in
  // the band from 24, which gives a unit of 7.5.
  ws.settlementScale = panel::settlementUnitFor(m);

  if (ws.loadScale == 0) ws.loadScale = 1;
  if (ws.settlementScale == 0) ws.settlementScale = 1;
  // If a fifth of the longest step time does not fit an int16, timeScale is left as it was.
  if (auto t = toInt16(double(ws.maxStepMinutes) / 5)) ws.timeScale = *t;
}

void genXY4(Workspace& ws) {
  ws.convertedLoadScale = 1;
  ws.convertedScale = 1;
  int32_t c = 1;
  double m = 1;
  // c and m start at 1, so loads and settlements below 1 never lower them.
  for (int k = 0; k <= ws.lastStepIndex; ++k) {
    // A missing column or an empty entry ends the procedure with what it set so far.
    if (k >= int(ws.convertedPoints.size())) return;
    const ConvertedPoint& p = ws.convertedPoints[size_t(k)];
    if (!p.equivalentLoad || !p.equivalentSettlement) return;
    if (double(*p.equivalentLoad) > c) {
      const auto whole = toInt32(double(*p.equivalentLoad));
      if (!whole) return;
      c = *whole;
    }
    if (double(*p.equivalentSettlement) > m) m = double(*p.equivalentSettlement);
  }
  // The band unit is widened by 1.2; for example, m = 20 falls in the band from 18, which gives 4,
  // and the unit becomes 4.8.
  ws.convertedScale = panel::convertedUnitFor(m) * 1.2f;
  ws.maxConvertedLoad = c;
  // A fifth of the largest load, so on the converted frame's five divisions that load lands at the
  // last major tick (1200 gives 240). If the value does not fit an int32, the unit falls back to
  // 1.
  ws.convertedLoadScale = float(toInt32(c / 5.0).value_or(0));
  if (ws.convertedLoadScale == 0) ws.convertedLoadScale = 1;
}

namespace form2 {

// Both families are drawn in turn when both flags are set, and the bars then follow whatever units
// the drawing left.
void reDrawxy(Form2& f) {
  if (f.ws.qsCurveShown) MenuQScurve_Click(f);
  if (f.ws.slgCurveShown) MenulgQcurve_Click(f);
  followZoomBars(f);
}

namespace {

// Position of HScroll1 for a settlement unit: position p stands for (p + 1) / 10 mm.
std::optional<int> settlementPosition(float unit) {
  // This inverts the unit formula of HScroll1_Change: a unit of 0.5 gives position 4, and position
  // 4 gives back 4 / 10 + 0.1 = 0.5.
  if (auto p = toInt32(double(unit) * 10 - 1)) return *p;
  return std::nullopt;
}

// Arrow step of HScroll2 by the decade of the load unit; below 10 it stays.
void setLoadArrowStep(ScrollBar& bar, float unit) {
  if (unit >= 10 && unit < 100) bar.smallChange = 1;
  else if (unit >= 100 && unit < 1000) bar.smallChange = 10;
  else if (unit >= 1000 && unit < 10000) bar.smallChange = 100;
}

}  // namespace

void HScroll1_Change(Form2& f) {
  Workspace& ws = f.ws;
  ScrollBar& bar = f.HScroll1;
  const bool converted = ws.curveKind == 4;
  float& unit = converted ? ws.convertedScale : ws.settlementScale;
  // A zero unit is read as 0.2, which is bar position 1.
  if (unit == 0) unit = 0.2f;
  if (!ws.hScroll1Moved) {
    const auto p = settlementPosition(unit);
    if (!p) return;
    bar.setValue(*p);  // a unit beyond the bar's range puts it at its end
    ws.hScroll1Moved = true;
  }
  // Position 14 gives 1.5 mm.
  unit = float(bar.value / 10.0 + 0.1);
  if (converted) MenuQScurve_Click4(f);
  else reDrawxy(f);
}

void HScroll2_Change(Form2& f) {
  Workspace& ws = f.ws;
  ScrollBar& bar = f.HScroll2;
  // The handler acts only on the combined chart (kind 1) and the converted curve (kind 4).
  if (ws.curveKind != 1 && ws.curveKind != 4) return;
  const bool converted = ws.curveKind == 4;
  float& unit = converted ? ws.convertedLoadScale : ws.loadScale;
  if (!ws.hScroll2Moved) {
    // On first use the bar goes to a quarter of the largest load, not to the current unit; after
    // that the bar value is the unit one to one.
    const auto p = converted ? toInt32(ws.maxConvertedLoad / 4.0) : toInt32(double(ws.maxStepLoad / 4));
    if (!p) return;
    bar.setValue(*p);
    ws.hScroll2Moved = true;
  }
  unit = float(bar.value);
  setLoadArrowStep(bar, unit);
  if (unit == 0) unit = 1;
  if (converted) {
    MenuQScurve_Click4(f);
    return;
  }
  // In time mode the same bar drives timeScale. On its first pass the bar is moved to timeScale
  // before it is read.
  if (ws.timeScrollMode) {
    if (!ws.timeScrollSynced) {
      bar.setValue(ws.timeScale);
      ws.timeScrollSynced = true;
    }
    // The value is clamped into the int16 range. Zero then becomes 12 and anything above 400
    // becomes 400; for example, 500 gives 400.
    ws.timeScale = int16_t(std::clamp(bar.value, 0, 32767));
    if (ws.timeScale >= 10 && ws.timeScale < 60) bar.smallChange = 1;
    else if (ws.timeScale >= 60 && ws.timeScale < 400) bar.smallChange = 10;
    if (ws.timeScale == 0) ws.timeScale = 12;
    if (ws.timeScale > 400) ws.timeScale = 400;
  }
  reDrawxy(f);
}

void followZoomBars(Form2& f) {
  const Workspace& ws = f.ws;
  const bool converted = ws.curveKind == 4;
  // Only a bar that has already synchronised is moved, and a unit of 0 or below is left alone.
  if (ws.hScroll1Moved) {
    const float unit = converted ? ws.convertedScale : ws.settlementScale;
    if (unit > 0)
      if (auto p = settlementPosition(unit)) f.HScroll1.setValue(*p);
  }
  if (ws.hScroll2Moved) {
    const float unit = converted ? ws.convertedLoadScale : ws.loadScale;
    if (unit > 0)
      if (auto p = toInt32(double(unit))) {
        f.HScroll2.setValue(*p);
        setLoadArrowStep(f.HScroll2, unit);
      }
  }
}

void datTrans_Click(Form2& f) {
  // The command acts only when the first record is not the list end marker, that is, when readings
  // exist.
  if (!f.ws.testRecords[0].readTime.is(kListEnd)) MenuQScurve_Click(f);
}

void Picture1_DblClick(Form2&) {}

void Picture1_MouseDown(Form2&, int, int, double, double) {}

void Picture1_MouseMove(Form2&, int, int, double, double) {}

void Picture1_MouseUp(Form2& f, int, int, double, double) {
  Workspace& ws = f.ws;
  if (ws.curvePanelClosed) return;
  if (ws.dataFilePath.isEmpty()) return;
  // The flag is cleared before the refresh, so the next mouse-up does nothing until something sets
  // it again.
  if (!ws.pictureRefreshPending) return;
  ws.pictureRefreshPending = false;
  // Grid views other than 2 and 3 only get their header lines refreshed.
  if (ws.gridView == 2) MenuAssemble_Click(f);
  else if (ws.gridView == 3) souDat_Click(f);
  // The header lines from the project dialog's items, as a pointer move over the grid
  // refreshes them.
  f.refreshInfoLabels();
}

}  // namespace form2
}  // namespace vkt
