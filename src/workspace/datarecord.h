#pragma once
// One row of the record table and of the two data file formats.
#include <array>
#include <cstdint>

#include "platform/fixedtext.h"

namespace vkt {

// One row of `testRecords`: a reading-list row, a load-settlement-list row, a raw-list
// row and, for rows 0 to 72, a header row, side by side. 311 bytes in a data file.
struct DataRecord {
  static constexpr int kFileSize = 311;
  static constexpr int kRawTimeOffset = 202;  // where rawTime lies in the record

  FixedText<5> readTime;          // "HH:MM"; "--:--" step header; "11111" ends the reading list
  float load = 0;                 // kN; in a "--:--" row the step's target load
  float oilPressure = 0;
  std::array<float, 8> gauge{};   // gauge1 .. gauge8 (gauges 1# to 8#)
  float downDisp = 0;             // gauge 9# as recorded / downward mean of the list row
  float upDisp = 0;               // gauge 10# as recorded / upward mean
  float topDisp = 0;              // gauge 11# as recorded / pile-top mean
  float gauge12 = 0;
  float spare1 = 0;
  float spare2 = 0;
  float settlement = 0;           // displacement of the load-settlement list row
  float lsLoad = 0;               // load of the list row's step
  FixedText<5> lsMinutes;         // minutes since the step began; "99999" ends the list
  FixedText<20> hdrText;          // header rows only
  FixedText<20> hdrValue;
  FixedText<60> hdrLongText;
  FixedText<20> spareText;
  FixedText<5> rawTime;           // "11111" ends the raw list
  float rawLoad = 0;
  float rawOilPressure = 0;
  std::array<float, 12> rawGauge{};  // rawGauge1 .. rawGauge12
  float rawSpare1 = 0;
  float rawSpare2 = 0;
  FixedText<20> hdrSnapshot;      // header rows 0 to 10: equipment snapshot
  FixedText<20> rawRemark;

  // Serialises into / from exactly kFileSize bytes (little-endian floats, GBK texts).
  void toBytes(char* out) const;
  void fromBytes(const char* in);
};

// The row of the legacy data file: 267 bytes.
struct LegacyDataRecord {
  static constexpr int kFileSize = 267;
  static constexpr int kRawTimeOffset = 170;

  FixedText<5> time;
  std::array<float, 15> numbers{};     // 1 load, 2-9 gauges 1#-8#, 10-12 gauges 9#-11#, 13 gauge 12#, 14 settlement, 15 list load
  FixedText<5> lsMinutes;
  FixedText<20> hdrText;
  FixedText<20> hdrValue;
  FixedText<60> hdrLongText;
  FixedText<5> rawTime;
  std::array<float, 13> rawNumbers{};  // 1 raw load, 2-13 raw gauges 1#-12#
  FixedText<20> hdrSnapshot;
  FixedText<20> rawRemark;

  void toBytes(char* out) const;
  void fromBytes(const char* in);
};

// The end markers of the three lists and the step-header mark.
inline constexpr const char* kListEnd = "11111";     // readTime, rawTime
inline constexpr const char* kLsListEnd = "99999";   // lsMinutes
inline constexpr const char* kStepHeader = "--:--";  // readTime
// The step-header mark as the time cell of a grid row shows it.
inline const QString kStepHeaderText = QString::fromLatin1(kStepHeader);

}  // namespace vkt
