#pragma once
// Shared state of test parameters, project information and user rights.
#include <array>
#include <cstdint>

#include <QSet>
#include <QString>

#include "platform/fixedtext.h"

namespace vkt {

// One jack-and-sensor calibration group: 122 bytes in the jack calibration file
// (jack number 20 and sensor number 20 GBK bytes, sensitivity and range as floats, the
// input mode as a 16-bit flag, six whole-number standard forces, six measured values,
// 24 reserved bytes carried through unchanged), all little-endian.
struct JackCalibration {
  static constexpr int kFileSize = 122;
  FixedText<20> jackNumber;    // compared after trimming
  FixedText<20> sensorNumber;  // compared after trimming
  float sensorSensitivity = 0;  // mV/V; 0 makes the group unusable
  float sensorRange = 0;        // MPa or kN; shown as 80 when 0
  int16_t pressureInput = 0;    // -1 measured values are oil pressures (MPa), 0 forces (kN)
  std::array<int32_t, 6> standardForce{};  // kN, whole numbers
  std::array<float, 6> measuredValue{};
  std::array<char, 24> reserved{};  // never interpreted
  bool loaded = false;  // filled from the file (memory only)

  void fromBytes(const char* in);
  void toBytes(char* out) const;
};

inline constexpr int kJackTableSize = 31;   // entries 0 to 30
inline constexpr int kJackFileRecords = 30;  // entries 0 to 29 persist

struct ParameterState {
  int16_t standardCode = 0;  // test standard; 0 is handled as 15
  float stepLoad = 0;        // load increment of one step
  int16_t currentJack = 0;       // calibration group shown in Form9 / found by the lookup
  int16_t calibrationValid = 0;  // the lookup found a usable calibration (1) or not (0)
  // Results of the calibration lookup, read by the live load conversion.
  std::array<int32_t, 6> calibrationForces{};
  std::array<float, 6> calibrationReadings{};
  bool calibrationByPressure = false;
  float sensorRange = 0;
  QString sensorSensitivityText;
  bool adminRights = false;
  bool operatorRights = false;
  // Stored password texts found unusable at a login and reported (each once).
  QSet<QString> reportedUnusablePasswords;
  // Working copies of settings entries 0 to 2, 5, 7 to 11 and 13 to 16 (the settings check).
  float calibrationCoefficient = 0;
  int16_t loadJog = 0, unloadJog = 0;
  int32_t reloadLowerLimit = 0, loadLimit = 0;
  int16_t maxSettlement = 0, maxUnevenSettlement = 0, loadingProtectionTime = 0, gaugeRangeAlarm = 0;
  int16_t holdingTime = 0, stabilityInterval = 0, stabilityCount = 0;
  float stableSettlement = 0;
  std::array<JackCalibration, kJackTableSize> jackTable;  // jack calibration records
};

}  // namespace vkt
