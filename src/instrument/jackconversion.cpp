/*
 * Converts the live load count into force. calibratedLoad checks the sensitivity text and derives
 * the oil pressure from the count and the sensor range. While the calibration is valid, it
 * interpolates in six calibration points through interpolateCalibration, either by oil pressure or
 * by the plain reading.
 */
#include "instrument/jackconversion.h"

#include <cmath>

#include "platform/vbconv.h"

namespace vkt {

float interpolateCalibration(const std::array<float, 6>& x, const std::array<float, 6>& y, float key,
                             float segmentKey) {
  // The segment is the first (x[k-1], x[k]] that holds segmentKey. Below x[0] the first segment is
  // used, and above x[5] the last. With x = 0, 10, 20, … and key 15, b is 2 and the result is y1 +
  // 0.5·(y2 − y1).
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

float calibratedLoad(Workspace& ws, float countLessZero, float reading) {
  const QString sensitivityText = ws.sensorSensitivityText.trimmed();
  if (!isNumeric(sensitivityText)) {
    ws.sensorSensitivityText = QStringLiteral("2");
    ws.calibrationValid = 0;
  } else {
    double sensitivity = parseNumber(sensitivityText).value_or(2);
    if (sensitivity == 0) {
      ws.sensorSensitivityText = QStringLiteral("2");
      ws.calibrationValid = 0;
      sensitivity = 2;
    }
    ws.sensorRange = float(leadingNumber(ws.testRecords[10].hdrLongText.trimmed()));
    // Pressure = count × range / (sensitivity × 1200). A non-numeric sensitivity skips this
    // update. A zero sensitivity is computed as 2. Both reset the text to "2" and clear
    // calibrationValid.
    ws.oilPressure = float(countLessZero * double(ws.sensorRange) / (sensitivity * 1200));
  }
  if (!ws.calibrationValid) return reading;
  std::array<float, 6> x{}, y{};
  for (size_t k = 0; k < 6; ++k) {
    x[k] = ws.calibrationReadings[k];
    y[k] = float(ws.calibrationForces[k]);
  }
  if (ws.calibrationByPressure) return interpolateCalibration(x, y, ws.oilPressure, ws.oilPressure);
  // By the reading: the segment by the reading rounded to a whole number (halves to even).
  return interpolateCalibration(x, y, reading, std::nearbyint(reading));
}

}  // namespace vkt
