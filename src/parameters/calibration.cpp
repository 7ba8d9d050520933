/*
 * Matches jack and sensor numbers against the stored calibration groups, and computes a new test's
 * calibration coefficient from typed entries. The lookup writes its results straight into the
 * parameter state. The two coefficient functions only parse text, and they return nullopt for any
 * entry they cannot use.
 */
#include "parameters/calibration.h"

#include <cmath>

#include "platform/vbconv.h"

namespace vkt {

void lookUpCalibration(ParameterState& ps, const QString& jackNumber, const QString& sensorNumber) {
  const QString jack = jackNumber.trimmed();
  const QString sensor = sensorNumber.trimmed();
  // Cleared first, so both early returns leave the calibration invalid.
  ps.calibrationValid = 0;
  if (jack.isEmpty() || sensor.isEmpty()) return;
  // The loop does not stop at a match, so a later matching group overwrites an earlier one's
  // results and currentJack ends on the last match.
  for (int i = 0; i < kJackFileRecords; ++i) {
    const JackCalibration& g = ps.jackTable[size_t(i)];
    if (g.jackNumber.trimmed() != jack || g.sensorNumber.trimmed() != sensor) continue;
    ps.currentJack = int16_t(i);
    ps.calibrationForces = g.standardForce;
    ps.calibrationReadings = g.measuredValue;
    ps.calibrationValid = 1;
    ps.sensorRange = g.sensorRange;
    ps.sensorSensitivityText = numberText(g.sensorSensitivity);
    ps.calibrationByPressure = g.pressureInput != 0;
  }
  if (!ps.calibrationValid) return;
  // At this point currentJack is the matched group, because a match was required just above.
  if (ps.jackTable[size_t(ps.currentJack)].sensorSensitivity == 0) ps.calibrationValid = 0;
  // Comparing every pair i < j is the same as requiring strict increase. For example, readings 1,
  // 2, 2, 3, 4, 5 fail because reading 1 is not below reading 2.
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 6; ++j)
      if (ps.calibrationReadings[size_t(i)] >= ps.calibrationReadings[size_t(j)] ||
          ps.calibrationForces[size_t(i)] >= ps.calibrationForces[size_t(j)])
        ps.calibrationValid = 0;
}

std::optional<float> oilPressureCoefficient(const QString& sensitivity, const QString& ratedPressure,
                                            const QString& sensorRange, const QString& ratedOutput,
                                            const QString& jacks) {
  const auto a = toSingle(sensitivity), p = toSingle(ratedPressure), r = toSingle(sensorRange),
             o = toSingle(ratedOutput);
  const auto n = toInt16(jacks);
  if (!a || !p || !r || !o || !n) return std::nullopt;
  if (*a == 0 || *p == 0 || *r == 0 || *o == 0 || *n == 0) return std::nullopt;
  // For example, sensitivity 2, pressure 60, range 80, output 2 and 1 jack give 2 * 60 * 1200 /
  // (80 * 2 * 1) = 900.
  const float value = (*a * *p * 1200.0f) / (*r * *o * float(*n));
  // Rejects a product too large for a float.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> forceSensorCoefficient(const QString& sensorCoefficient, const QString& jacks) {
  const auto c = toSingle(sensorCoefficient);
  const auto n = toInt16(jacks);
  if (!c || !n || *n <= 0) return std::nullopt;
  // For example, "12.6" with "3" jacks gives 4.2.
  return *c / float(*n);
}

}  // namespace vkt
