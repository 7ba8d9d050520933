#pragma once
// Drawing helpers shared by the curves of the curve panel: the axis-unit tables, the
// decade layouts of the logarithmic axes, pen moves, and the frames that several curves
// draw alike. Every position is in the user units the curve has set on the canvas.
#include <QString>

#include <cstdint>
#include <optional>

#include "platform/canvas.h"

namespace vkt::panel {

// --- Axis units -------------------------------------------------------------------

// Settlement unit (mm per major division) of the Q-s curve family for the largest
// absolute cumulative settlement m: 90 from 360 mm on, ... 1.5 from 3 mm, 0.8 below 3.
float settlementUnitFor(double m);
// Settlement unit of the converted curve before its factor 1.2: 70 from 360 mm on, ...
// 1 from 3 mm, 0.5 below 3.
float convertedUnitFor(double m);
// Decades of the s-lgQ load axis: 3 below a load unit of 200, 4 below 2000, else 5.
int loadDecades(float loadScale);
// Decades of the s-lgt time axis: 4 from 1000 minutes on, else 3.
int timeDecades(int32_t maxStepMinutes);
// A settlement unit of 0 is drawn as 1 wherever a curve divides by it.
inline float drawnUnit(float unit) { return unit == 0 ? 1.0f : unit; }

// --- Numbers and texts ------------------------------------------------------------

// "##0.0": one decimal, at least one digit before the point.
QString format0_0(float value);
// A coordinate computed in double precision as the single-precision value it is drawn
// with; nullopt when it does not fit a single (the drawing then ends there).
std::optional<double> single(double value);

// --- Pen moves --------------------------------------------------------------------

inline void moveTo(Canvas& c, double x, double y) {
  c.currentX = x;
  c.currentY = y;
}
inline void moveBy(Canvas& c, double dx, double dy) {
  c.currentX += dx;
  c.currentY += dy;
}
// A line from the current point; the current point moves to its end.
inline void lineTo(Canvas& c, double x, double y) { c.line(c.currentX, c.currentY, x, y); }
// A circle in the foreground colour around (x, y); the current point moves to it.
inline void circleAt(Canvas& c, double x, double y, double radius) { c.circle(x, y, radius, c.foreColor()); }
// A circle around the current point.
inline void mark(Canvas& c, double radius) { circleAt(c, c.currentX, c.currentY, radius); }

// --- Frame with the origin at (1.3, 3): time or load to the right, settlement down --

// The right-pointing axis along y = 3 from x = 1.3 to 7.6: the arrow head (its upper
// end at y = upperHeadY, the lower one at 3.05), the axis, then its caption at
// (captionX, 3.2).
void drawRightAxis(Canvas& c, double upperHeadY, const QString& caption, double captionX);
// The downward settlement axis along x = 1.3 from y = 3 to 12.4: the arrow head (its left
// end at x = leftHeadX, the right one at 1.35), the axis, then "s(mm)" at (1.5, 12.4).
void drawDownAxis(Canvas& c, double leftHeadX);
// The logarithmic axis of `decades` decades from 1 at x = 1.3 to 10^decades at x = 7.3:
// small ticks at every i * 10^d, then the major ticks with their numbers 10^k.
void drawDecadeTicks(Canvas& c, int decades);
// The settlement scale of the downward axis: major ticks k = 0 .. 5 at y = 3 + 1.8 k
// with "##0.0" labels of k * unit at (0.45, y - 0.1), then 50 small ticks 0.18 apart.
void drawDownSettlementScale(Canvas& c, float unit);
// The x position of a value on a logarithmic axis of `decades` decades.
inline double decadeX(int decades, double log10Value) { return 1.3 + 6.0 / decades * log10Value; }

// The 50 small ticks of the right-pointing axis, 0.12 apart from x = 1.3, then the 50 of
// the downward axis, 0.18 apart from y = 3.
void drawRightSmallTicks(Canvas& c);
void drawDownSmallTicks(Canvas& c);

// --- Frame with the origin at (1.5, 7.5): upward values above, downward below ------

// The displacement axis along x from y = 3 to 12 with arrow heads at both ends, then
// "s(mm)" at (x + 0.2, 3).
void drawBipolarSettlementAxis(Canvas& c, double x);
// The right-pointing axis along y = 7.5 from x = 1.5 to 7 with its arrow head, the title
// at (3.8, 2.5) in 16 points, the axis caption at (6.6, 7.25) in 8 points, then the
// displacement axis at x = 1.5.
void drawBipolarFrame(Canvas& c, const QString& title, const QString& caption);
// The 20 small ticks 0.18 apart below and above y = 7.5 on the displacement axis at x.
void drawBipolarSmallTicks(Canvas& c, double x);
// The origin label "0.0" at (1, 7.4) and the four major ticks below and above the
// horizontal axis with their labels k * unit ("##0.0" below, "#0.0" above).
void drawBipolarSettlementLabels(Canvas& c, float unit);

}  // namespace vkt::panel
