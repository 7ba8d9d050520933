#include "platform/drawrange.h"

#include <algorithm>
#include <cmath>

namespace vkt {

double clampedTo(double v, double lo, double hi) {
  if (std::isnan(v)) return lo;
  return std::clamp(v, lo, hi);
}

int32_t roundedWithin(double v, double lo, double hi) { return int32_t(std::lround(clampedTo(v, lo, hi))); }

QRectF reachBox(const QRectF& area) {
  const QRectF a = area.normalized();
  const double m = kReachFactor * std::max(a.width(), a.height());
  return a.adjusted(-m, -m, m, m);
}

QPointF clampedTo(const QPointF& p, const QRectF& box) {
  const QRectF b = box.normalized();
  return {clampedTo(p.x(), b.left(), b.right()), clampedTo(p.y(), b.top(), b.bottom())};
}

double clampedLength(double length, const QRectF& box) {
  const QRectF b = box.normalized();
  return clampedTo(length, 0, std::max(b.width(), b.height()));
}

bool clipSegment(const QRectF& box, double& x1, double& y1, double& x2, double& y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
  const QRectF b = box.normalized();
  const auto inside = [&](double x, double y) {
    return x >= b.left() && x <= b.right() && y >= b.top() && y <= b.bottom();
  };
  if (inside(x1, y1) && inside(x2, y2)) return true;
  // Liang-Barsky from the end nearer the box (a cut computed from an end 1e38 away would
  // lose the line's position to rounding), on halved values (the difference of two far
  // ends cannot overflow; halving is exact).
  const double cx = b.center().x() / 2, cy = b.center().y() / 2;
  const auto away = [&](double x, double y) { return std::max(std::fabs(x / 2 - cx), std::fabs(y / 2 - cy)); };
  const bool reversed = away(x2, y2) < away(x1, y1);
  double& ax = reversed ? x2 : x1;
  double& ay = reversed ? y2 : y1;
  double& bx = reversed ? x1 : x2;
  double& by = reversed ? y1 : y2;
  const double hx = ax / 2, hy = ay / 2, dx = bx / 2 - hx, dy = by / 2 - hy;
  double t0 = 0, t1 = 1;
  const auto edge = [&](double p, double q) {  // inside where p * t <= q
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, hx - b.left() / 2) || !edge(dx, b.right() / 2 - hx) || !edge(-dy, hy - b.top() / 2) ||
      !edge(dy, b.bottom() / 2 - hy))
    return false;
  // Rounding can leave a cut a hair outside the box; it stays on the box.
  const auto cut = [&](double t, double& x, double& y) {
    x = std::clamp(2 * (hx + t * dx), b.left(), b.right());
    y = std::clamp(2 * (hy + t * dy), b.top(), b.bottom());
  };
  if (t0 > 0) cut(t0, ax, ay);
  if (t1 < 1) cut(t1, bx, by);
  return true;
}

}  // namespace vkt
