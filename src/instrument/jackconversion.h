#pragma once
// The live load through the jack calibration: the oil pressure of the load count and,
// while the calibration is valid, the force interpolated in the six calibration points.
#include <array>
#include <cstdint>

#include "workspace/workspace.h"

namespace vkt {

// The force of a key in six calibration points (X strictly increasing): the segment
// around the key, the first and last extended beyond the ends. The segment is chosen
// by `segmentKey`, the formula uses `key`.
float interpolateCalibration(const std::array<float, 6>& x, const std::array<float, 6>& y, float key,
                             float segmentKey);

// Steps of the load conversion after the plain reading: the sensor sensitivity check,
// the oil pressure and, with a valid calibration, the calibrated force. `count` is the
// load count less the load channel's zero. Returns the reading to show.
float calibratedLoad(Workspace& ws, float countLessZero, float reading);

}  // namespace vkt
