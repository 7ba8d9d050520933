#pragma once
// Opening a data file: the format decision and the read into testRecords. The open
// command itself is in commands/filecommands.h.
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <optional>

#include "workspace/form2.h"

namespace vkt {

// How a data file of a given length and name is to be read.
struct FormatDecision {
  bool recognised = false;  // false: neither record size fits and the name forces nothing
  bool readCurrent = false;     // read as 311-byte records first
  bool readLegacy = false;      // (then) read as 267-byte legacy records
  int currentFormat = -1;       // new value of currentFormat; -1 leaves it
  int fileKind = 0;             // 1 legacy; 0 = decided by header row 12 after the read
};

// The time test on the first three reading times of a file's records: passes when the
// last time before the first "11111" (of rows 0 to 2) has ':' as its third character.
bool timeTestPasses(const QByteArray& firstRecords, int recordSize);

// How many rows of a file the format decision looks at.
inline constexpr int kFormatTestRows = 6;

// Decides the format from the length, the name and the first records' times.
FormatDecision decideFormat(qint64 length, const QString& path, const QByteArray& head);

// A data file looked at before it is read: its length (-1 when it is no regular file or
// cannot be opened; only a regular file is read, a pipe or a device would hold the
// window) and the format decision on its first records.
struct InspectedDataFile {
  qint64 length = -1;
  FormatDecision decision;
  bool readable() const { return length > 0 && decision.recognised; }
};
InspectedDataFile inspectDataFile(const QString& path);

// Empties the tables and reads the file as decided; finds the counts. Returns the
// record count of the last read.
int readDataFile(Workspace& ws, const QString& path, qint64 length, const FormatDecision& d);

// Restores standard, gauges, plate area, test type and scales from the header rows.
void restoreFromHeaderRows(Workspace& ws);

// The pieces of that restore. Each first repairs a field that is not a number.
// Row 69 (standard, "0"): settings entry 65 := its whole number, which is returned.
std::optional<int16_t> restoreStandardSetting(Workspace& ws);
// Rows 31-34 hdrText and 21-28 hdrValue (gauges, "1"): settings entries 29-32 and 33-40.
void restoreGaugeSettings(Workspace& ws);
// Row 3 (plate area, "1"): plateArea and settings entry 3.
void restorePlateArea(Workspace& ws);
// Row 36 (test type, "1"): pileTest when its whole number is 1.
void restoreTestType(Workspace& ws);
// Rows 0-2 (coefficient and jogs, "1"): settings entry 0 := row 0 whole.
void restoreCoefficient(Workspace& ws);

}  // namespace vkt
