#pragma once
// The combined s-lgt and s-lgQ chart of the curve panel (menu "s-lgt曲线", button q13)
// and the clamped base-10 logarithm of the panel's logarithmic charts.
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "workspace/form2.h"

namespace vkt {

namespace form2 {

// Draws the combined chart, or hands over to plotSlgtLevels while the print setting
// of the full-size s-lgt page (infoTable entry 54, value) reads 1. Rebuilds the
// load-settlement list and the point arrays first; nothing while the panel is closed.
void MenulgQcurve_Click(Form2& f);

// Base-10 logarithm; a value below 1 is first set to 1 in the caller's variable, so
// the result is never negative.
double Log10(double& x);
double Log10(float& x);

}  // namespace form2

namespace panel {

// Writes a text with its top-left corner at (x, y) of the curve panel.
void printAt(Canvas& c, double x, double y, const QString& text);
// A number as a picture box prints it: a blank for the sign of a positive value, the
// digits in general format, a blank after them.
QString printedNumber(float value);
// The x position of a step load on the lgQ half of the combined chart, on the axis
// labels whatever the load unit; nullopt for a load of 0 or below, whose logarithm
// does not exist.
std::optional<double> lgqPosition(float load);
// Draws one polyline per load step through the reading points 0 to ws.lastReadingIndex,
// each point marked with a circle of radius `mark`, and stops at the first point of a
// step after the one with the largest load. `stepEnds`, when given, runs with the index
// of the point that ends a step: a later step's first point, or the point that stops the
// drawing. `xOf` may change the point (a logarithm clamps its minutes).
void stepPolylines(Canvas& c, const Workspace& ws, std::vector<ReadingPoint>& points, double mark,
                   const std::function<double(ReadingPoint&)>& xOf,
                   const std::function<double(const ReadingPoint&)>& yOf,
                   const std::function<void(int)>& stepEnds = {});

}  // namespace panel

}  // namespace vkt
