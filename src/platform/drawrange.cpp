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
  const auto inside = [&](double x, double y) { return x >= b.left() && x <= b.right() && y >= b.top() && y <= b.bottom(); };
  if (inside(x1, y1) && inside(x2, y2)) return true;
  // Liang-Barsky on halved values (the difference of two far ends cannot overflow; halving
  // is exact). t runs from end 1, s from end 2: [t0, t1] inside, and s0 = 1 - t1, s1 = 1 - t0.
  const double hx1 = x1 / 2, hy1 = y1 / 2, hx2 = x2 / 2, hy2 = y2 / 2;
  const double dx = hx2 - hx1, dy = hy2 - hy1;
  const double left = b.left() / 2, right = b.right() / 2, top = b.top() / 2, bottom = b.bottom() / 2;
  double t0 = 0, t1 = 1;
  // Inside where p * t <= q; [lo, hi] narrows to the parameters inside every edge.
  const auto edge = [](double p, double q, double& lo, double& hi) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > hi) return false;
      lo = std::max(lo, t);
    } else {
      if (t < lo) return false;
      hi = std::min(hi, t);
    }
    return true;
  };
  if (!edge(-dx, hx1 - left, t0, t1) || !edge(dx, right - hx1, t0, t1) || !edge(-dy, hy1 - top, t0, t1) ||
      !edge(dy, bottom - hy1, t0, t1))
    return false;
  double s0 = 0, s1 = 1;  // the same from end 2, along -d
  if (!edge(dx, hx2 - left, s0, s1) || !edge(-dx, right - hx2, s0, s1) || !edge(dy, hy2 - top, s0, s1) ||
      !edge(-dy, bottom - hy2, s0, s1))
    return false;
  // A new end at parameter t from end 1 (or s from end 2), from the end it lies nearer.
  const auto at = [&](double t, double s, double& x, double& y) {
    if (t <= s) x = 2 * (hx1 + t * dx), y = 2 * (hy1 + t * dy);
    else x = 2 * (hx2 - s * dx), y = 2 * (hy2 - s * dy);
    // Rounding can leave a far end's result a little outside; it stays on the box.
    x = std::clamp(x, b.left(), b.right());
    y = std::clamp(y, b.top(), b.bottom());
  };
  if (t0 > 0) at(t0, s1, x1, y1);
  if (t1 < 1) at(t1, s0, x2, y2);
  return true;
}

}  // namespace vkt
