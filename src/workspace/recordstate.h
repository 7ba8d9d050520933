#pragma once
// The shared state that the record subsystem owns: the test in memory, its lists and
// counts, the data file, the settings table and the time-helper variables.
#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "workspace/datarecord.h"
#include "workspace/recordtable.h"

namespace vkt {

inline constexpr int kSettingsCount = 89;

struct RecordState {
  RecordTable<DataRecord> testRecords;          // the test in memory
  RecordTable<DataRecord> bufferRecords;        // a second data set (append, range save)
  RecordTable<LegacyDataRecord> legacyRecords;  // conversion buffer of the legacy format

  int readingCount = 0;            // rows of the reading list
  int loadSettlementRowCount = 0;  // rows of the load-settlement list
  int rawReadingCount = 0;         // rows of the raw list

  int currentFormat = 0;  // 1 = 311-byte records, 0 = 267-byte legacy records
  int fileKind = 0;       // 1 legacy, 2 current with load cell, 3 current with oil-pressure sensor
  QString dataFilePath;   // current data file; empty when none
  bool dataModified = false;

  std::array<QString, kSettingsCount> settings;  // persistent test parameters as text

  bool emptyTableMode = false;    // the parameter dialog was opened by the empty-table command
  int16_t emptyTableStepCount = 0;
  bool newTest = false;           // a new test pile has been started and not yet recorded
  bool transferSavePending = false;

  bool pileTest = true;     // pile test (kN) when set, plate test (kPa) when clear
  float plateArea = 0;      // bearing-plate area, m²

  // Time helpers: input and outputs of ttt and kkk.
  int32_t secondOfDay = 0;
  QString hourText, minuteText, secondText;
  int32_t clockSeconds = 0;
  QString clockText;
  // Today's date, for a test date that is not filled in (tests set a fixed day).
  std::function<QDate()> today = [] { return QDate::currentDate(); };
};

}  // namespace vkt
