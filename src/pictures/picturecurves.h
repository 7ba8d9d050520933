#pragma once
// Pieces the curve pictures share: whole positions rounded halves to even, a point that
// may not be computable, and the drawing of a marked polyline over the points that are.
#include <QString>

#include <cmath>
#include <optional>
#include <vector>

#include "pictures/picturesurface.h"

namespace vkt::pictures {

struct Pt {
  int x = 0, y = 0;
};
using MaybePt = std::optional<Pt>;

// A position rounded to the nearest whole unit, a half to the even neighbour; nullopt
// when it cannot be computed (not finite, or beyond the range of a whole number).
inline std::optional<int> whole(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 2.0e9) return std::nullopt;
  return int(std::nearbyint(v));
}
inline MaybePt point(std::optional<double> x, std::optional<double> y) {
  if (!x || !y) return std::nullopt;
  const auto wx = whole(*x), wy = whole(*y);
  if (!wx || !wy) return std::nullopt;
  return Pt{*wx, *wy};
}
// a / b, nullopt when b is 0.
inline std::optional<double> ratio(double a, double b) {
  if (b == 0) return std::nullopt;
  return a / b;
}

inline void line(PictureSurface& s, Pt a, Pt b) { s.drawLine(a.x, a.y, b.x, b.y); }
inline void mark(PictureSurface& s, Pt p) { s.drawPoint(p.x, p.y); }
inline void text(PictureSurface& s, int x, int y, int size, const QString& t) { s.drawText(t, x, y, size); }

// The points of a curve that can be computed, in order.
inline std::vector<Pt> computable(const std::vector<MaybePt>& points) {
  std::vector<Pt> out;
  for (const MaybePt& p : points)
    if (p) out.push_back(*p);
  return out;
}

// A line from `from` to the first point, then for every further point a marker on the
// current point and a line on to the next; a marker on the last point at the end.
inline void markedPolylineFrom(PictureSurface& s, Pt from, const std::vector<Pt>& pts) {
  if (pts.empty()) return;
  line(s, from, pts.front());
  for (size_t i = 1; i < pts.size(); ++i) {
    mark(s, pts[i - 1]);
    line(s, pts[i - 1], pts[i]);
  }
  mark(s, pts.back());
}

// The two axes from the corner (200, 100): the horizontal one to x 1500 along the top (or,
// mirrored, along the bottom at y 2000), the vertical one from y 100 to y 2000, in pen
// width 2; then, in pen width 1, their arrowheads.
void drawCornerAxes(PictureSurface& s, bool mirrored);
// The titles of a corner frame: the horizontal axis's at (axisX, 120) or, mirrored,
// (axisX, 1930); the picture's, `prefix` and "曲线   ", at the foot (or the top); "s(mm)"
// (mirrored "δ(mm) ") at the end of the vertical axis.
void drawCornerTitles(PictureSurface& s, bool mirrored, const QString& axis, int axisX, const QString& prefix);

}  // namespace vkt::pictures
