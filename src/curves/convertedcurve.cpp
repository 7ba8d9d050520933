#include "curves/convertedcurve.h"

#include "curves/combinedcurves.h"
#include "curves/curveframe.h"
#include "curves/curvecommands.h"
#include "loadsteps/conversion.h"
#include "platform/vbconv.h"

namespace vkt {

void convertToTopLoad(Workspace& ws) {
  if (readConversionParameters(ws)) fillConvertedPoints(ws, ws.lastStepIndex);
  else clearConvertedPoints(ws);
  genXY4(ws);  // the converted curve's load unit follows the new points
}

namespace form2 {

namespace {

constexpr double kOx = 1.3;   // plot origin
constexpr double kOy = 3.0;
constexpr double kDivX = 1.2;  // one major division
constexpr double kDivY = 1.8;

void frame(Canvas& c, const Workspace& ws) {
  panel::printAt(c, 0.8, 2.65, panel::printedNumber(0));
  panel::drawRightAxis(c, 2.93, QStringLiteral("Q(kN)"), 7.6);
  panel::drawDownAxis(c, 1.24);
  for (int i = 1; i <= 5; ++i) {
    c.line(kOx + kDivX * i, 3, kOx + kDivX * i, 3.15);
    panel::printAt(c, 0.95 + kDivX * i, 2.55, panel::printedNumber(float(i) * ws.convertedLoadScale));
  }
  for (int i = 1; i <= 5; ++i) {
    c.line(1.3, kOy + kDivY * i, 1.45, kOy + kDivY * i);
    panel::printAt(c, 0.45, 2.9 + kDivY * i, formatFixed(float(i) * ws.convertedScale, 2));
  }
  c.setDrawStyle(2);
  c.setDrawWidth(1);
  for (int i = 1; i <= 5; ++i) c.line(kOx + kDivX * i, 3, kOx + kDivX * i, 12);
  for (int i = 1; i <= 5; ++i) c.line(1.3, kOy + kDivY * i, 7.3, kOy + kDivY * i);
  c.setDrawStyle(0);
  panel::drawRightSmallTicks(c);
  panel::drawDownSmallTicks(c);
}

}  // namespace

void MenuQScurve_Click4(Form2& f) {
  f.redrawPicture1 = [&f] { MenuQScurve_Click4(f); };  // what a resized panel draws again
  Workspace& ws = f.ws;
  if (ws.curvePanelClosed) return;
  if (ws.convertedLoadScale == 0) ws.convertedLoadScale = 100;
  if (ws.convertedScale == 0) ws.convertedScale = 1;
  f.labels[QStringLiteral("Label18")] = QStringLiteral(" P-s 曲线   ");
  ws.curveKind = 4;

  Canvas& c = f.Picture1;
  c.setFontSize(8);
  f.geometry[QStringLiteral("Picture1")].visible = true;
  c.cls();
  c.scale(0, 1, 8.5, 13);
  c.setDrawStyle(0);  // the frame is drawn solid, as every chart of the panel leaves it
  frame(c, ws);
  if (ws.dataFilePath.isEmpty()) return;

  // From the origin through every step; an entry that was not computed ends the curve.
  double px = kOx, py = kOy;
  for (int k = 0; k <= ws.lastStepIndex; ++k) {
    if (size_t(k) >= ws.convertedPoints.size()) return;
    const ConvertedPoint& p = ws.convertedPoints[size_t(k)];
    if (!p.equivalentLoad || !p.equivalentSettlement) return;
    const double x = kOx + kDivX * double(*p.equivalentLoad) / double(ws.convertedLoadScale);
    const double y = kOy + kDivY * double(*p.equivalentSettlement) / double(ws.convertedScale);
    c.line(px, py, x, y);
    c.circle(x, y, 0.04, c.foreColor());
    px = x;
    py = y;
  }
}

}  // namespace form2
}  // namespace vkt
