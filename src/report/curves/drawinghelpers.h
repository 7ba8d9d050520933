#pragma once
// Pieces the report's curve drawings share: scale defaults, the surface set-up, checked
// logarithms, tick lengths, legends and access to the point arrays.
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "documents/drawsurface.h"
#include "workspace/workspace.h"

namespace vkt::curvedrawing {

// loadScale 0 becomes 200 and settlementScale 0 becomes 1; both stay so.
void defaultScales(Workspace& ws);

// timeScale := maxStepMinutes / 5 rounded (halves to even), 12 when below 1.
void setTimeScale(Workspace& ws);

// Clears the surface and sets the frame, "Tahoma" 30, pen width 2, solid lines and the
// one text alignment every drawing uses (texts hang centred from their position).
void begin(DrawSurface& d, double left, double top, double width, double height);

// Decimal logarithm; nullopt for 0, below 0 or a value that is not finite.
std::optional<double> log10Of(double x);

// Tick length of the linear axes with ticks every 20 units: 15 on multiples of 200,
// 12 on the other multiples of 50, else 9.
inline double linearTick(int i) { return i % 200 == 0 ? 15 : i % 50 == 0 ? 12 : 9; }

// Step legend: "  (" step number ") " load "(kN)" or "(kPa)".
QString stepLegend(const Workspace& ws, int stepIndex, float load);

// "(kN)" for a pile test, "(kPa)" for a plate test.
QString loadUnit(const Workspace& ws);

// Element k of a point array, or nullptr when the array does not hold it.
template <typename T>
const T* at(const std::vector<T>& points, int k) {
  return k >= 0 && size_t(k) < points.size() ? &points[size_t(k)] : nullptr;
}

// Step index of reading k of an array; nullopt when the array has no such reading.
std::optional<int> stepOf(const std::vector<ReadingPoint>& points, int k);

// Draws the two-line key of the upward (dashed) and downward (solid) displacement at the
// bottom right of the -250..1150 frames.
void drawDisplacementKey(DrawSurface& d);

// --- s-lgt style passes over the timed readings -----------------------------------

// One pass of an s-lgt style drawing over the timed readings of a group: one polyline
// per load step, a circle on every reading, up to the step of the largest load.
struct ReadingPass {
  const std::vector<ReadingPoint>* points = nullptr;  // positions (and the current step)
  const std::vector<ReadingPoint>* steps = nullptr;   // stop and new-step tests
  std::function<std::optional<QPointF>(const ReadingPoint&)> place;  // nullopt: no position
  double radius = 5;
  std::function<void(int k)> newStepLegend;  // called with the last reading of a step
};

struct PassEnd {
  int index = 0;         // the reading at which the pass ended (last + 1 when it ran through)
  bool stopped = false;  // ended at a reading of a step after maxLoadStepIndex
};

// The current step is the step of the reading itself, so a step with a single reading
// keeps its own polyline and legend.
PassEnd runReadingPass(const Workspace& ws, DrawSurface& d, const ReadingPass& pass);

// Position of reading k of `pass`, when it has one.
std::optional<QPointF> placeReading(const ReadingPass& pass, int k);

// --- Frames of the -150..1150 drawings --------------------------------------------

// The axes of the -150..1150 frames with the plot 0..1000 x 0..1000:
// top axis (y = 1000) to the right, settlement axis (x = 0) down to -70, arrow heads.
void downwardFrameAxes(DrawSurface& d);
// bottom axis (y = 0) to the right, displacement axis (x = 0) up to 1070, arrow heads.
void upwardFrameAxes(DrawSurface& d);
// Ticks to the right of the axis x = 0 at y = 0, 20 ... 1000 (linearTick long).
void leftAxisTicks(DrawSurface& d);
// A logarithmic axis of `decades` decades over x = 0 to 1000 on the line y = axisY: minor
// ticks (10 long) at 2 to 9 of each decade, decade ticks (15 long) and the labels 1, 10,
// 100 ... at y = labelY. `inward` is +1 for ticks above the axis, -1 for ticks below it.
void logAxis(DrawSurface& d, int decades, double axisY, double inward, double labelY);

}  // namespace vkt::curvedrawing
