#include "instrument/jackconversion.h"

namespace vkt {

float interpolateCalibration(const std::array<float, 6>& x, const std::array<float, 6>& y, float key,
                             float segmentKey) {
  int b = 1;  // segment (b - 1, b)
  if (segmentKey <= x[0]) {
    b = 1;
  } else if (segmentKey > x[5]) {
    b = 5;
  } else {
    for (int k = 1; k <= 5; ++k)
      if (segmentKey > x[size_t(k - 1)] && segmentKey <= x[size_t(k)]) {
        b = k;
        break;
      }
  }
  const int a = b - 1;
  return y[size_t(a)] + (key - x[size_t(a)]) * (y[size_t(b)] - y[size_t(a)]) / (x[size_t(b)] - x[size_t(a)]);
}

float calibratedLoad(Workspace&, float, float reading) {
  // The calibration lookup's results are not part of the shared state yet: the plain
  // reading stands until they are.
  return reading;
}

}  // namespace vkt
