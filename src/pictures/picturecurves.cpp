/*
 * Draws the corner frame the curve pictures share: two thick axes from (200, 100) with thin
 * arrowheads, and their titles, placed at the top or the bottom depending on whether the picture
 * is mirrored.
 */
#include "pictures/picturecurves.h"

namespace vkt::pictures {

void drawCornerAxes(PictureSurface& s, bool mirrored) {
  const int y0 = mirrored ? 2000 : 100;
  s.penWidth(2);
  s.drawLine(200, y0, 1500, y0);
  s.drawLine(200, 100, 200, 2000);
  s.penWidth(1);
  s.drawLine(1460, y0 - 10, 1500, y0);
  s.drawLine(1460, y0 + 10, 1500, y0);
  // Mirrored, the vertical axis's arrow points up to y 100; otherwise it points down to y 2000.
  const int tipY = mirrored ? 100 : 2000, headY = mirrored ? 140 : 1960;
  s.drawLine(190, headY, 200, tipY);
  s.drawLine(210, headY, 200, tipY);
}

void drawCornerTitles(PictureSurface& s, bool mirrored, const QString& axis, int axisX, const QString& prefix) {
  s.drawText(axis, axisX, mirrored ? 1930 : 120, 12);
  s.drawText(prefix + QStringLiteral("曲线   "), 740, mirrored ? 100 : 1950, 11);
  if (mirrored) s.drawText(QStringLiteral("δ(mm) "), 220, 100, 12);
  else s.drawText(QStringLiteral("s(mm)"), 220, 2000, 12);
}

}  // namespace vkt::pictures
