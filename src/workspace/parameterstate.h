#pragma once
// Shared state of test parameters, project information and user rights.
#include <array>
#include <cstdint>

#include "platform/fixedtext.h"

namespace vkt {

// One calibration point of a jack and its sensor.
struct CalibrationPoint {
  float load = 0;      // kN
  float pressure = 0;  // oil pressure, MPa
  float reading = 0;   // sensor reading
};

// One jack-and-sensor calibration record: 122 bytes in the jack calibration file
// (jack number 20, sensor number 20, date 10 GBK bytes, then six points of three
// little-endian floats).
struct JackCalibration {
  static constexpr int kFileSize = 122;
  FixedText<20> jackNumber;
  FixedText<20> sensorNumber;
  FixedText<10> calibrationDate;
  std::array<CalibrationPoint, 6> points{};
  bool loaded = false;  // filled from the file (memory only)

  void fromBytes(const char* in);
  void toBytes(char* out) const;
};

inline constexpr int kJackTableSize = 31;   // entries 0 to 30
inline constexpr int kJackFileRecords = 30;  // entries 0 to 29 persist

struct ParameterState {
  int16_t standardCode = 0;  // test standard; 0 is handled as 15
  float stepLoad = 0;        // load increment of one step
  int currentJack = 0;
  int16_t calibrationValid = 0;
  bool adminRights = false;
  bool operatorRights = false;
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
