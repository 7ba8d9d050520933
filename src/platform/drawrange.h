#pragma once
// Drawing coordinates within what the paint devices hold. A PDF writes its numbers in a
// form of limited range, the raster engine and the metafiles work in integers: a
// position computed from an absurd reading (a corrupt file's 1e38 mm) is brought into a
// box well beyond the drawn area first, so that every device can write it and what
// shows inside the area stays as it was.
//
//   const QRectF box = reachBox(target);          // target grown by 8 of its larger sides
//   if (clipSegment(box, x1, y1, x2, y2)) ...     // a line keeps its direction
//   const QPointF at = clampedTo(centre, box);    // a circle's centre, a text's position
//   const double r = clampedLength(radius, box);  // a radius, pen width or text height
//   const int32_t i = roundedWithin(v, -30000, 30000);  // a metafile's integer
#include <QPointF>
#include <QRectF>

#include <cstdint>

namespace vkt {

// `v` within [lo, hi]: infinities go to the nearer bound, NaN to `lo`.
double clampedTo(double v, double lo, double hi);
// `v` rounded to a whole number within [lo, hi] (bounds inside the range of int32_t).
int32_t roundedWithin(double v, double lo, double hi);

// The box drawing coordinates are kept within when drawing into `area`: `area` grown on
// every side by kReachFactor times its larger side.
inline constexpr double kReachFactor = 8;
QRectF reachBox(const QRectF& area);
QPointF clampedTo(const QPointF& p, const QRectF& box);
// A length (a radius, a pen width, a text height) within 0 and the larger side of `box`.
double clampedLength(double length, const QRectF& box);

// The part of the segment (x1, y1)-(x2, y2) inside `box` (edges included), in place;
// false when no part of it is or an end is not finite. A segment inside the box is left
// exactly as it is. The cut is computed from the end nearer the box, so a segment from a
// point near the box to one 1e38 away keeps its direction.
bool clipSegment(const QRectF& box, double& x1, double& y1, double& x2, double& y2);

}  // namespace vkt
