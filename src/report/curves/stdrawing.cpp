// The s-t drawing: settlement against linear time for each load step up to the step of
// the largest load, read from the load-settlement list.
#include <cmath>

#include "platform/vbconv.h"
#include "report/curves/curvedrawings.h"
#include "report/curves/drawinghelpers.h"

namespace vkt {

using namespace curvedrawing;

// Sets the time and default scales, draws the frame with its ticks and axis labels, then plots one
// point per load-settlement row. Each step starts at a row whose minutes are 0, and its last point
// is labelled with the step number and load.
void drawStCurve(Workspace& ws, DrawSurface& d) {
  setTimeScale(ws);
  defaultScales(ws);
  begin(d, -150, 1200, 1300, -1300);

  d.text(500, -50, QStringLiteral("s-t 曲线"));
  d.text(1060, 980, QStringLiteral("t(min)"));
  d.text(60, -40, QStringLiteral("s(mm)"));

  downwardFrameAxes(d);
  // Ticks every 20 units along the left edge (x 0) and the bottom edge (y 1000), each as long as
  // linearTick gives.
  for (int i = 0; i <= 1000; i += 20) {
    d.line(0, i, linearTick(i), i);
    d.line(i, 1000, i, 1000 - linearTick(i));
  }
  for (int i = 0; i <= 800; i += 200) d.text(-60, i + 15, formatFixed(ws.settlementScale * float(1000 - i) / 200.0f, 2));
  // With timeScale 30 the labels read 0, 30, 60 … 150, one per 200 units.
  for (int i = 0; i <= 1000; i += 200) d.text(i, 1042, QString::number(i / 200 * int(ws.timeScale)));

  if (ws.dataFilePath.isEmpty()) return;
  d.setLineStyle(DrawSurface::Solid);

  const int rows = std::min(ws.loadSettlementRowCount, kLastRow);
  const float timeScale = float(ws.timeScale);
  auto minutesOf = [&](int row) { return leadingNumber(ws.testRecords[row].lsMinutes.str()); };
  auto isListEnd = [&](int row) { return ws.testRecords[row].lsMinutes.trimmed() == QLatin1String(kLsListEnd); };

  float previousLoad = 0;      // the previous row's load, as stored: decides the end of loading
  double previousRounded = 0;  // the same, rounded to a whole number, for the step label
  bool largestMet = false;
  int stepNumber = 0;
  for (int i = 0; i < rows; ++i) {
    const DataRecord& row = ws.testRecords[i];
    // Once a row carries the largest step load, a later row with a smaller load ends the curve, so
    // unloading rows are not plotted: loads 100, 200, 300 (largest), 300, 200 stop at the 200.
    if (row.lsLoad == ws.maxStepLoad) largestMet = true;
    if (largestMet && row.lsLoad < previousLoad) return;
    previousLoad = row.lsLoad;
    // Holds this row's rounded load for the label below; a load toInt32 cannot convert counts as
    // 0.
    previousRounded = double(toInt32(double(row.lsLoad)).value_or(0));
    if (isListEnd(i)) return;

    const double m = minutesOf(i);
    const double whole = std::floor(m);
    // Only whole minutes count: m = 60.5 with timeScale 30 gives x = 60 × 200 / 30 = 400.
    const double x = whole * 200 / double(timeScale);
    const double y = double(1000.0f - row.settlement * 200.0f / ws.settlementScale);
    // A row at minute 0 opens a step: the pen moves there without a line, and the circle is drawn
    // only for finite coordinates (timeScale 0 makes x infinite).
    if (m == 0) {
      d.moveTo(x, y);
      if (std::isfinite(x) && std::isfinite(y)) d.circle(x, y, 7);
      ++stepNumber;
    } else if (d.lineTo(x, y)) {
      d.circleAtPen(7);
    }
    const bool nextOpensStep = isListEnd(i + 1) || minutesOf(i + 1) == 0;
    if (!nextOpensStep) continue;
    const QString label = QStringLiteral("(") + QString::number(stepNumber) + QStringLiteral(") ") +
                          numberText(previousRounded) + loadUnit(ws);
    // For a positive timeScale this test means x ≥ 1000, the right end of the time axis, so the
    // label goes above the point rather than 110 units further right.
    if (whole >= 5.0 * double(timeScale))
      d.text(x + 10, y - 20, label);
    else
      d.text(x + 110, y, label);
  }
}

}  // namespace vkt
