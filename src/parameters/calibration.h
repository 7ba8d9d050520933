#pragma once
// The jack calibration lookup and the calibration coefficient of a new test.
#include <QString>

#include <optional>

#include "workspace/parameterstate.h"

namespace vkt {

// Looks the jack and sensor numbers (trimmed, exact) up in jackTable(0..29): the last
// matching group wins; its points, range, sensitivity text and input mode are copied
// and the calibration is valid when both point columns strictly increase over all six
// points and the sensitivity is not 0. No match (or an empty number) leaves the copied
// results as they were and the calibration invalid.
void lookUpCalibration(ParameterState& ps, const QString& jackNumber, const QString& sensorNumber);

// Coefficient of an oil-pressure sensor:
// sensitivity * rated oil pressure * 1200 / (sensor range * rated output * jacks),
// in single precision, jacks as a whole number. nullopt when an entry is not a number,
// is 0, or the result is not a finite number.
std::optional<float> oilPressureCoefficient(const QString& sensitivity, const QString& ratedPressure,
                                            const QString& sensorRange, const QString& ratedOutput,
                                            const QString& jacks);
// Coefficient of a force sensor: sensor coefficient / jacks; nullopt when either is not
// a number or jacks (as a whole number) is not above 0.
std::optional<float> forceSensorCoefficient(const QString& sensorCoefficient, const QString& jacks);

}  // namespace vkt
